// The voice-fragment editor: its views, its window and its commands.
#include "BreEditeurFragments.h"

#include "BreAlertes.h"
#include "BreAscenseurs.h"
#include "BreDialogueSamplesVoix.h"
#include "CantolinDrapeaux.h"
#include "BreChantLecture.h"
#include "BreDivers.h"
#include "BreFieldCodecs.h"
#include "BreDialogue.h"
#include "BreDialoguesFichiers.h"
#include "BreDocument.h"
#include "BreFiles.h"
#include "BreItems.h"
#include "BreListes.h"
#include "BreMenusPopup.h"
#include "BrePlayKit.h"
#include "BreLectureDocument.h"
#include "BreSouris.h"
#include "BreStyles.h"
#include "CantolinFragmentsLangue.h"
#include "CantolinLangues.h"
#include "CantolinRessources.h"
#include "CantolinVoixFichier.h"
#include "ColorManager.h"
#include "CompatAccessors.h"
#include "EcransFenetres.h"
#include "Events.h"
#include "ExtendedTE.h"
#include "ExtendedTEDraw.h"
#include "Memory.h"
#include "MouseKeys.h"
#include "ParamVoix.h"
#include "Polygons.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "QuickDrawText.h"
#include "Resources.h"
#include "SSELECT.h"
#include "Shapes.h"
#include "StringResources.h"
#include "TextState.h"

#include <math.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

namespace {

// The dialog's item numbers. They also index sFenetre.initiaux, which is why kNbItemsEditeur sizes
// that array and has to cover the highest of them. Items 4, 5, 6 and 43 have no name here and
// appear as plain numbers in Ouvre and SuiviItem. kTailleIdMax is a length, not an item: a typed
// ID is cut to nine bytes before it is checked.
enum {
    kItemOK = 1,
    kItemAnnuler = 2,
    kItemTaille = 3,
    kItemRetablit = 8,
    kItemTexteSauve1 = 9,
    kItemTexteSauve2 = 10,
    kItemId = 11,
    kItemNom = 12,
    kItemVersion = 13,
    kItemType = 15,
    kItemCurseurSpectre = 19,
    kItemTitreFormants = 20,
    kItemPremierFormant = 21,
    kItemTexteEssai = 31,
    kItemTrace = 33,
    kItemLangue = 34,
    kItemEcoute = 35,
    kItemEchantillons = 36,
    kItemEgaliseur = 37,
    kItemSpectral = 38,
    kItemCopie = 39,
    kItemColle = 40,
    kItemRecharge = 41,
    kItemSauve = 42,
    kItemJoue = 44,
    kTailleIdMax = 9,
    kNbItemsEditeur = 44,
    kHauteurCurseurSpectre = 16,
};

// The share of the view's height taken by one unit of natural logarithm. CourbeSpectre uses it to
// go from value to pixel and DessineSpectreSouris to go back, so both must use the same one or the
// curve would not land under the mouse. At this scale a value of 1 lies on the bottom and one of
// about 3 million reaches the top.
const double kEchelleLogSpectre = 0.0670505406374469;
const int16_t kPasJauges = 18; // between two sliders of the bank

// What the window keeps beside gEditeurFragments. There is a single instance, which outlives the
// dialog: the closing code of EditeurFragmentsVoix resets the pointers and the flag that refer to
// items of the closed dialog, while the frame number and the trace stay until they are set again.
struct EtatFenetre {
    ListHandle liste = nullptr;
    int16_t trameSpectre = 0; // the frame the spectral view shows
    ControlHandle curseur = nullptr; // the frame slider of a spectral fragment
    Boolean vueReduite = false;      // the frequency view gave its bottom to it
    std::string trace;
    std::vector<uint8_t> marquesLangue; // per fragment, for display
    Boolean lectureEnMemoire = false;   // the voice handed to a playing document
    // The dialog's content (0) and its items (1 to 44) as first laid out:
    // every size is laid out from them.
    Rect initiaux[kNbItemsEditeur + 1] = {};
};

// sFenetre serves one window at a time; EditeurFragmentsVoix refuses to open a second one.
EtatFenetre sFenetre;
// Owns its copy of the spectra and survives the dialog, so a fragment copied in one session can be
// pasted in the next. A non-empty ID is the sign that it holds something: Colle and the state of
// the paste button both test it.
FragmentVoix sPressePapier = {};
// The language of the last session or the last one chosen in the menu, taken when the editor is
// opened with language 0.
uint16_t sLangueMemorisee = 0;
// Filled on first use by TableInverseSpectre; a last entry of zero means it was not built yet.
uint16_t sTableInverse[1000];

EtatEditeurFragments &E() { return gEditeurFragments; }

// Null outside 0 to n - 1, which also covers an empty voice. The pointer goes straight into the
// handle's block, so it must be fetched again after anything that may resize or replace the list.
FragmentVoix *Fragment(BaseVoix *voix, int32_t i)
{
    return i >= 0 && i < GetNbFragmentsVoix(voix) ? (FragmentVoix *)*voix->fragments + i : nullptr;
}

void Couleur(uint16_t r, uint16_t g, uint16_t b)
{
    const RGBColor c = {r, g, b};
    RGBForeColor(&c);
}

void Ligne(int16_t h1, int16_t v1, int16_t h2, int16_t v2)
{
    _MoveTo(h1, v1);
    _LineTo(h2, v2);
}

void Texte(int16_t h, int16_t v, const char *texte)
{
    _MoveTo(h, v);
    DrawString(texte);
}

void DessinePoignee(int16_t p, int16_t h, int16_t v)
{
    // A handle is drawn around its point, the icon from 7 pixels before it to 9 after. The
    // parameter being edited gets its red ring first, so that the icon covers the ring and not the
    // other way round.
    const DescParamFragment &d = gParamsFragment[p];
    const Boolean choisi = p == E().paramAffiche;
    if (choisi) {
        Couleur(0xFFFF, 0, 0);
        const Rect c = {(int16_t)(v - 8), (int16_t)(h - 8), (int16_t)(v + 8), (int16_t)(h + 8)};
        FrameOval(&c);
    }
    const int16_t icone = d.horizontal ? (choisi ? kIconePoigneeHorizontaleChoisie : kIconePoigneeHorizontale)
                                       : (choisi ? kIconePoigneeVerticaleChoisie : kIconePoigneeVerticale);
    const Rect r = {(int16_t)(v - 7), (int16_t)(h - 7), (int16_t)(v + 9), (int16_t)(h + 9)};
    // Without the icon resource a white 7-pixel square still shows where to grab.
    if (!DessineIconeCantolin(icone, &r)) {
        Couleur(0xFFFF, 0xFFFF, 0xFFFF);
        const Rect petit = {(int16_t)(v - 3), (int16_t)(h - 3), (int16_t)(v + 4), (int16_t)(h + 4)};
        PaintRect(&petit);
    }
}

// Drawing is also layout: each view records here where it put a handle, its item, its pixels per
// unit of the parameter and the distance from the view's edge to the point where the parameter
// counts from. The gauges and DessinePoignee read the position back, so this has to run before
// them.
void Enregistre(int16_t p, int16_t h, int16_t v, int16_t item, float echelle, float origine)
{
    DescParamFragment &d = gParamsFragment[p];
    d.poigneeH = h;
    d.poigneeV = v;
    d.item = item;
    d.echelle = echelle;
    d.origine = origine;
}

// A vertical slider of a parameter in r, its handle at x.
void JaugeVerticale(int16_t p, const Rect &r, int16_t x, int16_t item, const Rect &vue)
{
    const DescParamFragment &d = gParamsFragment[p];
    // Pixels per unit, the value growing upwards. A slider 100 pixels high for a range of 0 to 50
    // gives 2; a value of 10 then puts the handle 20 pixels above r.bottom.
    const float echelle = (float)(r.bottom - r.top) / (d.maximum - d.minimum);
    const float v = ValeurParametre(p);
    // Recorded before the slider is drawn, since DessineJaugeParametre takes the height of its
    // green fill from poigneeV.
    Enregistre(p, x, (int16_t)lroundf(r.bottom + (d.minimum - v) * echelle), item, echelle,
               (float)(vue.bottom - r.bottom));
    DessineJaugeParametre(p, &r);
}

// Draws the envelope of a formant fragment over time, with four handles on it and two sliders at
// each side. Parameters 25 and 26 are laid out from the left end, 30 and 29 from the right end, so
// changing one side's times moves the other side only through the common scale.
void VueTransition(const Rect &vue)
{
    FragmentVoix *f = FragmentCourantEditeur();
    if (!f)
        return;
    // The 48 pixels left free at each side hold two sliders of 12 pixels, and the 12 at the bottom
    // leave room for the handles that sit on the base line.
    const Rect in = {vue.top, (int16_t)(vue.left + 48), (int16_t)(vue.bottom - 12), (int16_t)(vue.right - 48)};
    const float A = ValeurParametre(25), D = ValeurParametre(26), Fi = ValeurParametre(29), P = ValeurParametre(30);
    const float total = A + f->Duree + P;
    // The whole width stands for the two outer times plus the duration. With 50, 100 and 50 over
    // 400 pixels the scale is 2: x25 falls 100 pixels from the left and x30 100 from the right. A
    // total of zero takes 1 to avoid the division.
    const float echelle = total > 0 ? (float)(in.right - in.left) / total : 1.0f;
    const int16_t x25 = (int16_t)(in.left + A * echelle), x26 = (int16_t)(x25 + D * echelle);
    const int16_t x30 = (int16_t)(in.right - P * echelle), x29 = (int16_t)(x30 - Fi * echelle);
    // Each origin is the point its time is counted from, as a distance from the view's left edge
    // for 25 and 26 and from its right edge for 29 and 30. The inner handles 26 and 29 sit 8
    // pixels higher, which keeps them apart from the outer ones when their time is near zero.
    Enregistre(25, x25, in.bottom, kItemVueTransition, echelle, (float)(in.left - vue.left));
    Enregistre(26, x26, (int16_t)(in.bottom - 8), kItemVueTransition, echelle, (float)(x25 - vue.left));
    Enregistre(29, x29, (int16_t)(in.bottom - 8), kItemVueTransition, echelle, (float)(vue.right - x30));
    Enregistre(30, x30, in.bottom, kItemVueTransition, echelle, (float)(vue.right - in.right));
    Couleur(0xFFFF, 0xFFFF, 0xFFFF);
    _MoveTo(in.left, in.bottom);
    _LineTo(x25, (int16_t)(in.bottom - 50));
    _LineTo(x26, (int16_t)(in.bottom - 80));
    _LineTo(x29, (int16_t)(in.bottom - 80));
    _LineTo(x30, (int16_t)(in.bottom - 50));
    _LineTo(in.right, in.bottom);
    Couleur(0x8000, 0x8000, 0xF000);
    Ligne(x25, in.bottom, x25, (int16_t)(in.bottom - 50));
    Ligne(x26, (int16_t)(in.bottom - 8), x26, (int16_t)(in.bottom - 80));
    Ligne(x29, (int16_t)(in.bottom - 8), x29, (int16_t)(in.bottom - 80));
    Ligne(x30, in.bottom, x30, (int16_t)(in.bottom - 50));
    for (int16_t p : {25, 26, 29, 30})
        DessinePoignee(p, gParamsFragment[p].poigneeH, gParamsFragment[p].poigneeV);
    // The sliders' rectangles stop 16 pixels above the view's bottom, because
    // DessineJaugeParametre writes the name 12 pixels below each of them.
    const int16_t haut = (int16_t)(vue.top + 8), bas = (int16_t)(vue.bottom - 16);
    JaugeVerticale(23, Rect{haut, (int16_t)(vue.left + 4), bas, (int16_t)(vue.left + 16)}, (int16_t)(vue.left + 10),
                   kItemVueTransition, vue);
    JaugeVerticale(24, Rect{haut, (int16_t)(vue.left + 22), bas, (int16_t)(vue.left + 34)}, (int16_t)(vue.left + 28),
                   kItemVueTransition, vue);
    JaugeVerticale(27, Rect{haut, (int16_t)(vue.right - 16), bas, (int16_t)(vue.right - 4)},
                   (int16_t)(vue.right - 10), kItemVueTransition, vue);
    JaugeVerticale(28, Rect{haut, (int16_t)(vue.right - 34), bas, (int16_t)(vue.right - 22)},
                   (int16_t)(vue.right - 28), kItemVueTransition, vue);
}

// Four neighbouring parameters starting at `premier`: 18 to 21 for a formant fragment, 31 to 34
// for a spectral one. Each slider is 12 pixels wide in a step of 18, which leaves 6 between two.
void BancJauges(const Rect &vue, int16_t premier)
{
    // Names that would run into each other under sliders so close are
    // drawn smaller, the whole bank alike.
    for (int16_t k = 0; k < 4; k++) {
        const char *nom = gParamsFragment[premier + k].nomCourt;
        // A name may take 14 of the 18 pixels. Once one is too wide the small size stays set, so
        // the remaining names are measured with it and all four are then drawn with it.
        if (TextWidth(nom, 0, (int16_t)strlen(nom)) > kPasJauges - 4)
            TextSize(7);
    }
    for (int16_t k = 0; k < 4; k++) {
        const Rect r = {(int16_t)(vue.top + 2), (int16_t)(vue.left + 8 + kPasJauges * k), (int16_t)(vue.bottom - 20),
                        (int16_t)(vue.left + 20 + kPasJauges * k)};
        JaugeVerticale((int16_t)(premier + k), r, (int16_t)(vue.left + 14 + kPasJauges * k), kItemJauges, vue);
    }
    // Back to the size DessineVueFragmentRect set for the view.
    TextSize(9);
}

// Draws one frame of the spectrum as a line from bin to bin. The guard matters because the frame
// number belongs to the window, not to the fragment, and may exceed what this fragment holds; a
// fragment just emptied has no spectra at all.
void CourbeSpectre(const Rect &vue, const FragmentVoix *f)
{
    const int16_t s = sFenetre.trameSpectre;
    if (!f->spectres || s < 0 || s >= f->NbSpectre || f->TailleSpectre < 1)
        return;
    const float *v = f->spectres + (size_t)s * (size_t)f->TailleSpectre;
    const int32_t largeur = vue.right - vue.left;
    const double hauteur = (vue.bottom - vue.top) * kEchelleLogSpectre;
    Couleur(0, 0xFFFF, 0);
    PenSize(2, 2);
    for (int32_t i = 0; i < f->TailleSpectre; i++) {
        // The logarithm needs a positive value, so zero and below go to the bottom. In a view 100
        // pixels high a value of 1000 has a logarithm of 6.9 and lands about 46 pixels up.
        const int16_t y = (int16_t)(vue.bottom - (v[i] > 0 ? log(v[i]) * hauteur : 0));
        if (i == 0) {
            _MoveTo(vue.left, y);
            continue;
        }
        // PositionAxeSpectre counts bins from 1 since it takes their logarithm, hence i + 1. Bin 0
        // is drawn at the left edge instead, as the start of the line.
        int32_t x = PositionAxeSpectre(i + 1, largeur);
        if (x > largeur)
            x = largeur;
        _LineTo((int16_t)(vue.left + x), y);
    }
    PenSize(1, 1);
}

// Copies the fragments flagged `modifie` into a new list. On success *liste is set and belongs to
// the caller, who releases it with LibereListeFragments; a voice without changes gives an empty
// list, not a failure. When memory runs out the partial list is released and *liste stays null,
// which is what ExporteFragmentsModifies tests.
std::string FragmentsModifiesTexte(const BaseVoix *voix, Handle *liste)
{
    *liste = nullptr;
    const int32_t n = GetNbFragmentsVoix(voix);
    Handle l = NewHandleMem(0, TELO_FOURCC('f', 'r', 'a', 'g'));
    if (!l)
        return "";
    for (int32_t i = 0; i < n; i++) {
        const FragmentVoix *f = (const FragmentVoix *)*voix->fragments + i;
        if (f->modifie && !AjouteCopieFragment(f, l)) {
            LibereListeFragments(l);
            return "";
        }
    }
    *liste = l;
    return "ok";
}

// The list of the editor's dialog ------------------------------------------------------------

void DessineLigneFragment(int16_t message, Boolean selectionne, Rect *rect, Cell cellule, int16_t, int16_t,
                          ListHandle liste)
{
    // Messages 1 and 2 are the List Manager's draw and highlight; a row is drawn whole for either,
    // the others need nothing here.
    if ((message != 1 && message != 2) || !rect || !liste)
        return;
    EffaceFondCellule(liste, CelluleListe(cellule.v, 0), selectionne);
    // The cell's own data is not used: the row number is the fragment's index, so the voice and
    // the list must be kept in the same order. ConstruitListe rebuilds both together.
    FragmentVoix *f = Fragment(&E().voix, cellule.v);
    if (!f)
        return;
    char texte[kTailleIdFragment + kTailleNomFragment + 8];
    snprintf(texte, sizeof texte, "%s : %s", f->ID, f->Nom);
    MacRomanVersUTF8(texte, (int32_t)sizeof texte);
    // Bold marks a fragment the current language uses. The size is tested because the marks are a
    // separate array, filled by TrieEtMarqueFragments.
    const Boolean gras = (size_t)cellule.v < sFenetre.marquesLangue.size() && sFenetre.marquesLangue[cellule.v];
    SauvePoliceListe police;
    SauveEtFixePoliceListe(&police);
    TextFace(gras ? 1 : 0);
    Couleur(0, 0, 0);
    Rect r = *rect;
    r.left = (int16_t)(r.left + 20);
    DessineTexteCellule(texte, &r);
    TextFace(0);
    RestaurePoliceListe(&police);
    int16_t x = (int16_t)(rect->left + 2);
    // Takes x by reference, so each call draws at the offset reached so far. The three marks have
    // fixed places, 2, 8 and 14 pixels from the left, whether or not the ones before them are
    // shown: the place tells the mark as much as the icon.
    const auto Marque = [&](int16_t icone) {
        const Rect r = {(int16_t)(rect->top + 2), x, (int16_t)(rect->top + 18), (int16_t)(x + 16)};
        DessineIconeCantolin(icone, &r);
    };
    if (f->octetEcriture)
        Marque(kIconeMarqueEdition);
    x = (int16_t)(x + 6);
    if (f->modifie)
        Marque(kIconeMarqueModifie);
    x = (int16_t)(x + 6);
    if (!f->tramesFormants)
        Marque(kIconeMarqueSpectral);
}

void DessineItemListe(DialogPtr d, int16_t) { DessineListeSiExiste(d, sFenetre.liste); }

} // namespace

// --- Pieces --------------------------------------------------------------------------------------

void TexteVersionVoix(int32_t v, char *texte, size_t taille)
{
    // One digit each for the last two parts and the rest in front: 123 gives "V 1.2.3" and 1045
    // gives "V 10.4.5".
    snprintf(texte, taille, "V %ld.%ld.%ld", (long)(v / 100), (long)((v / 10) % 10), (long)(v % 10));
}

// Gives 1 when another fragment already has this ID, 2 when the ID is empty and 0 when it can be
// used. Row `courant` is left out of the comparison, otherwise an unchanged ID would clash with
// itself.
int16_t ControleIdFragment(const BaseVoix *voix, int32_t courant, const char *id)
{
    const int32_t n = GetNbFragmentsVoix(voix);
    for (int32_t i = 0; i < n; i++)
        if (i != courant && strncmp(((const FragmentVoix *)*voix->fragments)[i].ID, id, kTailleIdFragment) == 0)
            return 1;
    return id[0] ? 0 : 2;
}

// Moves one fragment to another row and shifts those in between. An index out of range, which
// includes any index in an empty voice, changes nothing.
void DeplaceFragmentVoix(BaseVoix *voix, int32_t de, int32_t vers)
{
    const int32_t n = GetNbFragmentsVoix(voix);
    if (de < 0 || de >= n || vers < 0 || vers >= n)
        return;
    FragmentVoix *t = (FragmentVoix *)*voix->fragments;
    // A plain copy of the structure: its spectra pointer moves along with it and ends up in
    // exactly one row, so nothing is duplicated or released. From row 1 to row 3, rows 2 and 3
    // slide to 1 and 2, then the saved one takes row 3.
    const FragmentVoix deplace = t[de];
    if (de < vers)
        memmove(t + de, t + de + 1, sizeof *t * (size_t)(vers - de));
    else if (de > vers)
        memmove(t + vers + 1, t + vers, sizeof *t * (size_t)(de - vers));
    t[vers] = deplace;
    // Weights run from n for the first row down to 1 for the last, the numbering
    // EnregistreVoixEditeur gives before writing. They are renewed here because ConstruitListe
    // sorts the voice again right after a move.
    for (int32_t i = 0; i < n; i++)
        t[i].Poids = n - i;
}

// Switches formant k (1 to 6) off or on by the sign of its amplitude in the first column of row 11
// + k, that is parameters 12 to 17. The size of the value is kept, so 45 becomes -45 and then 45
// again. Returns true when the formant is now on, zero counting as on; an invalid k changes
// nothing and gives false.
Boolean BasculeFormantFragment(FragmentVoix *f, int16_t k, Boolean premier)
{
    if (!f || k < 1 || k > 6)
        return false;
    float &a = f->trames[(11 + k) * kValeursParTrame];
    a = -a;
    // The fragment at the top of the list does not take the edition mark here; the caller passes
    // `premier` for row 0.
    if (!premier)
        f->octetEcriture = 1;
    return a >= 0;
}

// Replaces the fragment by the one of the same ID in the voice file, read into a temporary voice.
// False when the file can't be read or has no such ID, the fragment then being left as it was.
Boolean RetablitFragmentInstalle(FragmentVoix *f)
{
    if (!f)
        return false;
    BaseVoix installe = {};
    const BaseVoix *enMemoire = GetBaseVoixChantee();
    // The voice in memory is set aside so that the file is read with none in place, and put back
    // whatever the result: a document may be playing with it.
    SetBaseVoixChantee(nullptr);
    const Boolean lu = LitFichierVoix(&installe);
    SetBaseVoixChantee(enMemoire);
    const int32_t n = lu ? GetNbFragmentsVoix(&installe) : 0;
    Boolean trouve = false;
    for (int32_t i = 0; i < n && !trouve; i++) {
        const FragmentVoix *s = (const FragmentVoix *)*installe.fragments + i;
        if (strncmp(s->ID, f->ID, kTailleIdFragment) != 0)
            continue;
        // Released before the copy overwrites the structure, which would lose the only pointer to
        // these spectra. The flag is cleared afterwards because the copy brings the source's own
        // flags.
        LibereSpectresFragment(f);
        CopieFragmentVoix(s, f);
        f->modifie = 0;
        trouve = true;
    }
    LibereBaseVoix(&installe);
    return trouve;
}

// Leaves the fragment without any spectral frame or transition setting, but with its ID, name,
// type and formant table. With NbSpectre at zero the curve and the mouse drawing both stop at
// their guards.
void VideFragmentSpectral(FragmentVoix *f)
{
    if (!f)
        return;
    LibereSpectresFragment(f);
    f->BeginTrans = f->EndTrans = f->NoiseRatio = 0;
    f->PowerStart = f->PowerMax = f->CloseLips = 0;
    f->NbSpectre = f->StepLength = f->TailleSpectre = 0;
    f->spectres = nullptr;
}

// Writes the changed fragments as text. The intermediate list is released as soon as the text
// exists, and the text on every path after that; false covers lack of memory as well as a failed
// write.
Boolean ExporteFragmentsModifies(const BaseVoix *voix, const char *chemin)
{
    Handle liste;
    FragmentsModifiesTexte(voix, &liste);
    if (!liste)
        return false;
    Handle texte = EcritListeFragments(liste);
    LibereListeFragments(liste);
    if (!texte)
        return false;
    EcritureSure e;
    FILE *f = OuvreEcritureSure(&e, chemin);
    Boolean ok = f != nullptr;
    if (f) {
        // The keyword writer opens every line with its line break: the file
        // starts with the list's keyword itself.
        // Without a modified fragment the text is empty, and so is the file.
        size_t debut = 0, n = (size_t)GetHandleSize(texte);
        while (debut < n && ((*texte)[debut] == '\n' || (*texte)[debut] == '\r'))
            debut++;
        n -= debut;
        // The handle is locked because fwrite works from a pointer into its block, which must not
        // move meanwhile.
        HLock(texte);
        ok = n == 0 || fwrite(*texte + debut, 1, n, f) == n;
        HUnlock(texte);
        // Called after a failed write too, with ok false, so the safe writing is closed in both
        // cases and its own result counts in the answer.
        ok = TermineEcritureSure(&e, ok);
    }
    DisposeHandleMem(texte);
    return ok;
}

// The order of the rows becomes the order of the weights before the voice is written. As in
// RetablitFragmentInstalle, the voice in memory is set aside for the call only. A null name is
// what the save button passes.
Boolean EnregistreVoixEditeur(BaseVoix *voix, const char *nom)
{
    const int32_t n = GetNbFragmentsVoix(voix);
    for (int32_t i = 0; i < n; i++)
        ((FragmentVoix *)*voix->fragments)[i].Poids = n - i;
    const BaseVoix *enMemoire = GetBaseVoixChantee();
    SetBaseVoixChantee(nullptr);
    const Boolean ok = EcritFichierVoix(voix, nom);
    SetBaseVoixChantee(enMemoire);
    return ok;
}

// True when a definition or an alias definition of the language names the fragment, by its Nom or
// its Alias. An empty ID is refused first, since it would match any definition with an empty
// field.
Boolean LangueUtiliseFragment(uint16_t langue, const char *id)
{
    const Langue *l = FindLangue(langue);
    if (!l || !id[0])
        return false;
    for (const Darray *a : {&l->definitions, &l->definitionsAlias})
        for (uint32_t i = 0; i < a->used; i++) {
            const DefFragment *d = (const DefFragment *)a->data + i;
            if (strncmp(d->Nom, id, sizeof d->Nom) == 0 || strncmp(d->Alias, id, sizeof d->Alias) == 0)
                return true;
        }
    return false;
}

void TrieEtMarqueFragments(BaseVoix *voix, uint16_t langue)
{
    // Sorted first: the marks go by row and would belong to other fragments if they were computed
    // before.
    TrieFragments(voix);
    const int32_t n = GetNbFragmentsVoix(voix);
    sFenetre.marquesLangue.assign((size_t)n, 0);
    for (int32_t i = 0; i < n; i++)
        sFenetre.marquesLangue[(size_t)i] = LangueUtiliseFragment(langue, ((FragmentVoix *)*voix->fragments)[i].ID);
}

// Adds a sung fragment to the trace, with an arrow telling which way the list was travelled: ">"
// when it lies below the previous one, "<" otherwise. Rows 4, 7 and 2 give "a>b<c" for fragments
// named so. An ID not found in the voice counts as row -1.
void AfficheFragmentChante(const char *id)
{
    int32_t index = -1;
    const int32_t n = GetNbFragmentsVoix(&E().voix);
    for (int32_t i = 0; i < n && index < 0; i++)
        if (strncmp(((FragmentVoix *)*E().voix.fragments)[i].ID, id, kTailleIdFragment) == 0)
            index = i;
    std::string &t = sFenetre.trace;
    // The editor opens with 9999 here, so the very first fragment gets no arrow.
    if (E().dernierChante < 9000)
        t += index > E().dernierChante ? ">" : "<";
    t += id;
    // The beginning is kept: once the trace is full, later fragments no longer show.
    if (t.size() > kTailleTraceChantee)
        t.resize(kTailleTraceChantee);
    E().dernierChante = index;
    if (E().dialogue)
        SetTexteItem(E().dialogue, kItemTrace, t.c_str());
}

// The text belongs to the window's state; the pointer holds until the trace is next changed or
// cleared.
const char *GetTraceFragmentsChantes(void) { return sFenetre.trace.c_str(); }
void VideTraceFragmentsChantes(void) { sFenetre.trace.clear(); }

void VidePressePapierFragment(void)
{
    // The spectra go first, then the structure is zeroed: its empty ID is what disables pasting.
    LibereSpectresFragment(&sPressePapier);
    memset(&sPressePapier, 0, sizeof sPressePapier);
}

// --- Views -----------------------------------------------------------------------------------------

int32_t PositionAxeSpectre(int32_t b, int32_t w)
{
    // Turns bin b, counted from 1, into a distance on an axis w pixels wide. Up to 127 it is the
    // mean of a linear and a logarithmic position, both of which would reach 6/7 of the width at
    // 128. From there bins 128 to 512 share the last seventh evenly. On 1000 pixels bin 2 falls at
    // 67 and bin 128 at 857.
    double x;
    if (b <= 127)
        x = (b * w * 0.006696428571428571 + trunc(log((double)b) * w * 0.17665653561905675)) * 0.5;
    else
        x = (b - 128) * w * 0.0003720238095238095 + w * 0.8571428571428571;
    const int32_t p = (int32_t)x;
    // Bins past 512 would run off the axis and are held at its end.
    return p > w ? w : p;
}

// For each thousandth of the axis, the last bin at or before it, counted from 0. As positions grow
// with the bin, b only moves forward and one pass fills the table. Bin 2 lies at 67, so entries 0
// to 66 hold 0 and entry 67 holds 1.
const uint16_t *TableInverseSpectre(void)
{
    if (sTableInverse[999] == 0) {
        int32_t b = 1;
        for (int32_t p = 0; p < 1000; p++) {
            while (b < 512 && PositionAxeSpectre(b + 1, 1000) <= p)
                b++;
            sTableInverse[p] = (uint16_t)(b - 1);
        }
    }
    return sTableInverse;
}

// The axes are 6000 Hz wide and 70 dB high, the same as in DessineFormant: the two must change
// together or the peaks would no longer match the lines. In a view 300 pixels wide, 1000 Hz falls
// at 50.
void DessineGrilleFormants(const Rect *r)
{
    const int16_t w = (int16_t)(r->right - r->left), h = (int16_t)(r->bottom - r->top);
    char texte[32];
    for (int f = 0; f <= 5000; f += 1000) {
        const int16_t x = (int16_t)(r->left + w * f / 6000);
        Couleur(0, 0, 0x5000);
        Ligne(x, (int16_t)(r->top + 5), x, (int16_t)(r->bottom - 4));
        Couleur(0, 0, 0xEF00);
        snprintf(texte, sizeof texte, "%dHz", f);
        Texte((int16_t)(x - 16), (int16_t)(r->top + 12), texte);
    }
    for (int db = 0; db <= 60; db += 10) {
        const int16_t y = (int16_t)(r->bottom - h * db / 70);
        Couleur(0, 0, 0x9000);
        Ligne(r->left, y, r->right, y);
        Couleur(0, 0, 0xE000);
        snprintf(texte, sizeof texte, "%ddB", db);
        Texte((int16_t)(r->right - 2 - TextWidth(texte, 0, (int16_t)strlen(texte))), (int16_t)(y - 4), texte);
    }
}

void DessineGrilleSpectre(const Rect *r)
{
    const int32_t w = r->right - r->left, h = r->bottom - r->top;
    // Bins whose positions part the axis into seven zones, A to G, the last one ending at the
    // right edge. Each letter goes halfway between the previous limit and its own.
    static const int32_t kBins[6] = {3, 5, 9, 17, 33, 65};
    Couleur(0xE000, 0, 0);
    int32_t avant = 0;
    for (int k = 0; k <= 6; k++) {
        const int32_t x = k < 6 ? PositionAxeSpectre(kBins[k], w) : w;
        if (k < 6)
            Ligne((int16_t)(r->left + x), (int16_t)(r->top + 2), (int16_t)(r->left + x), (int16_t)(r->bottom - 2));
        const char lettre[2] = {(char)('A' + k), 0};
        Texte((int16_t)(r->left + (avant + x) / 2 - 2), (int16_t)(r->top + h / 2), lettre);
        avant = x;
    }
    const uint16_t *inverse = TableInverseSpectre();
    char texte[32];
    // A step of an eighth of the width, but at least 1, for a view under 8 pixels would otherwise
    // loop forever. With no width the loop does not run, so the divisions by w are never reached
    // with zero.
    for (int32_t x = 0; x < w; x += w / 8 > 0 ? w / 8 : 1) {
        Couleur(0, 0, 0x9000);
        Ligne((int16_t)(r->left + x), (int16_t)(r->top + 5), (int16_t)(r->left + x), (int16_t)(r->bottom - 4));
        // From pixel to bin through the inverse table, then 44100 / 512 Hz a bin, rounded down to
        // tens under 100 and to hundreds above. Bin 10 is 861 Hz and shows as 800; bin 1 is 86 and
        // shows as 80.
        int32_t f = inverse[x * 1000 / w] * 44100 / 512;
        f = f < 10 ? f : f < 100 ? f / 10 * 10 : f / 100 * 100;
        snprintf(texte, sizeof texte, "%dHz", (int)f);
        Couleur(0, 0, 0xE000);
        Texte((int16_t)(r->left + x - 16), (int16_t)(r->top + 12), texte);
    }
    for (int db = 0; db <= 60; db += 10) {
        const int16_t y = (int16_t)(r->bottom - h * db / 70);
        Couleur(0, 0, 0xA000);
        Ligne(r->left, y, r->right, y);
    }
}

// One formant as a triangle, from its three parameter numbers: its peak at the frequency and
// amplitude, its foot one bandwidth to each side. At 0.1 pixel per Hz, 1000 Hz with a bandwidth of
// 200 gives a peak at 100 and feet at 80 and 120.
void DessineFormant(const Rect *r, int16_t F, int16_t B, int16_t A)
{
    const float a = ValeurParametre(A);
    // A negative amplitude is a formant switched off: nothing is drawn, yet its parameters are
    // still assigned to this view. Their positions and scales stay those of the last drawing.
    if (a < 0) {
        gParamsFragment[F].item = gParamsFragment[B].item = gParamsFragment[A].item = kItemVueFrequences;
        return;
    }
    const float sx = (float)(r->right - r->left) / 6000.0f, sy = (float)(r->bottom - r->top) / 70.0f;
    const int16_t xF = (int16_t)(r->left + ValeurParametre(F) * sx);
    const int16_t xB = (int16_t)(xF + ValeurParametre(B) * sx);
    const int16_t yA = (int16_t)(r->bottom - a * sy);
    // The frequency handle hangs halfway down the triangle because the amplitude handle sits at
    // the peak, on the same column. The bandwidth is counted from the peak, so its origin is the
    // peak's distance from the view's left edge.
    Enregistre(F, xF, (int16_t)((yA + r->bottom) / 2), kItemVueFrequences, sx, 0);
    Enregistre(B, xB, r->bottom, kItemVueFrequences, sx, (float)(xF - r->left));
    Enregistre(A, xF, yA, kItemVueFrequences, sy, 0);
    Couleur(0, 0xFFFF, 0);
    PolyHandle p = OpenPoly();
    _MoveTo((int16_t)(2 * xF - xB), r->bottom);
    _LineTo(xF, yA);
    _LineTo(xB, r->bottom);
    _LineTo((int16_t)(2 * xF - xB), r->bottom);
    ClosePoly();
    if (p) {
        PaintPoly(p);
        KillPoly(p);
    }
    Couleur(0xFFFF, 0xFFFF, 0xFFFF);
    Texte((int16_t)(xF - 4), (int16_t)(yA - 16), gParamsFragment[F].nomCourt);
    for (int16_t q : {F, B, A})
        DessinePoignee(q, gParamsFragment[q].poigneeH, gParamsFragment[q].poigneeV);
}

// Draws the slider from the position its caller has just recorded in gParamsFragment, so
// Enregistre must come first.
void DessineJaugeParametre(int16_t p, const Rect *r)
{
    // The name centred under its slider, in the size the caller chose.
    const char *nom = gParamsFragment[p].nomCourt;
    const int16_t largeur = TextWidth(nom, 0, (int16_t)strlen(nom));
    Couleur(0xFFFF, 0xFFFF, 0xFFFF);
    Texte((int16_t)((r->left + r->right - largeur) / 2), (int16_t)(r->bottom + 12), nom);
    Couleur(0xA000, 0xA000, 0xA000);
    PaintRect(r);
    Couleur(0, 0, 0);
    _FrameRect(r);
    Rect vert = *r;
    InsetRect(&vert, 1, 1);
    // A handle above the slider leaves the green at full height; one at the bottom or below leaves
    // none, which the next test checks.
    if (gParamsFragment[p].poigneeV > vert.top)
        vert.top = gParamsFragment[p].poigneeV;
    Couleur(0, 0xFFFF, 0);
    if (vert.top < vert.bottom)
        PaintRect(&vert);
    DessinePoignee(p, gParamsFragment[p].poigneeH, gParamsFragment[p].poigneeV);
}

void DessineJaugeDuree(const Rect *item)
{
    Rect r = *item;
    InsetRect(&r, 2, 2);
    const DescParamFragment &d = gParamsFragment[kParamDuree];
    // The duration runs from left to right. Over 200 pixels, a range of 0 to 100 gives 2 pixels a
    // unit, and a duration of 30 puts the handle 60 from the left edge. The same x ends the green
    // part.
    const float echelle = (float)(r.right - r.left) / (d.maximum - d.minimum);
    const int16_t x = (int16_t)(r.left + (ValeurParametre(kParamDuree) - d.minimum) * echelle);
    const int16_t y = (int16_t)(item->top + (r.bottom - r.top) / 2 + 2);
    Enregistre(kParamDuree, x, y, kItemJaugeDuree, echelle, 0);
    Couleur(0xA000, 0xA000, 0xA000);
    PaintRect(&r);
    Couleur(0xFFFF, 0xFFFF, 0xFFFF);
    _FrameRect(&r);
    InsetRect(&r, 1, 1);
    r.right = x;
    Couleur(0, 0xFFFF, 0);
    if (r.left < r.right)
        PaintRect(&r);
    DessinePoignee(kParamDuree, x, y);
}

// Draws one of the editor's four views in any rectangle of the current port. tramesFormants
// decides which fragment it is: formants get six triangles, sliders 18 on and the transition view;
// spectral ones get the curve and sliders 31 on, and no transition. Without a current fragment
// only the background and its bevel appear.
void DessineVueFragmentRect(int16_t item, const Rect *r)
{
    Couleur(0, 0, 0x5000);
    PaintRect(r);
    Couleur(0xFDE8, 0xFDE8, 0xFDE8);
    _MoveTo((int16_t)(r->left + 1), (int16_t)(r->bottom - 2));
    _LineTo((int16_t)(r->left + 1), (int16_t)(r->top + 1));
    _LineTo((int16_t)(r->right - 2), (int16_t)(r->top + 1));
    Couleur(30000, 30000, 30000);
    _LineTo((int16_t)(r->right - 2), (int16_t)(r->bottom - 2));
    _LineTo((int16_t)(r->left + 1), (int16_t)(r->bottom - 2));
    Couleur(0, 0, 0);
    _FrameRect(r);
    // Font and size are set before any view is drawn, as the grids and the sliders measure their
    // texts with them.
    TextFont(GetPoliceStandard(0));
    TextSize(9);
    FragmentVoix *f = FragmentCourantEditeur();
    if (!f)
        return;
    if (f->tramesFormants) {
        if (item == kItemVueFrequences) {
            DessineGrilleFormants(r);
            // Formant k uses parameters k, 6 + k and 12 + k: for the first one 0, 6 and 12, for
            // the last 5, 11 and 17.
            for (int16_t k = 0; k < 6; k++)
                DessineFormant(r, k, (int16_t)(6 + k), (int16_t)(12 + k));
        } else if (item == kItemJauges)
            BancJauges(*r, 18);
        else if (item == kItemJaugeDuree)
            DessineJaugeDuree(r);
        else if (item == kItemVueTransition)
            VueTransition(*r);
    } else {
        if (item == kItemVueFrequences) {
            DessineGrilleSpectre(r);
            CourbeSpectre(*r, f);
        } else if (item == kItemJauges)
            BancJauges(*r, 31);
        else if (item == kItemJaugeDuree)
            DessineJaugeDuree(r);
    }
    Couleur(0, 0, 0);
}

void DessineVueEditeurFragment(DialogPtr dialogue, int16_t item)
{
    Rect r;
    GetRectItem(dialogue, item, &r);
    // The views may draw past their item, as a triangle's foot does near an edge. The former clip
    // is put back afterwards and its region, which belongs to this procedure, is disposed of.
    RgnHandle clip = SauveClipRect(&r);
    DessineVueFragmentRect(item, &r);
    SetClip(clip);
    DisposeRgn(clip);
}

void DessineLegendeFragment(DialogPtr dialogue, int16_t item)
{
    Rect r;
    GetRectItem(dialogue, item, &r);
    // The same three icons as in the list's rows, next to their explanations: item 4 for edited, 5
    // for modified, and 6 for spectral.
    const int16_t icone = item == 4 ? kIconeMarqueEdition : item == 5 ? kIconeMarqueModifie : kIconeMarqueSpectral;
    const Rect i = {(int16_t)(r.top + 2), (int16_t)(r.left + 2), (int16_t)(r.top + 18), (int16_t)(r.left + 18)};
    DessineIconeCantolin(icone, &i);
}

void DessineLibelleParametre(DialogPtr dialogue, int16_t item)
{
    Rect r;
    GetRectItem(dialogue, item, &r);
    // Erased first, since the label changes with the chosen parameter and a shorter one would
    // leave part of the last behind.
    EraseRect(&r);
    const char *t = gParamsFragment[E().paramAffiche].libelle;
    TextBox(t, (int32_t)strlen(t), &r, teJustRight);
}

void DessineBoutonTypeFragment(DialogPtr dialogue, int16_t item)
{
    FragmentVoix *f = FragmentCourantEditeur();
    char titre[256] = "";
    if (f)
        GetIndString(titre, kListeTypesFragment, (int16_t)(f->TypeFrag + 1));
    // Types count from 0 and the strings of the list from 1, hence TypeFrag + 1; the popup of
    // ActionItem converts the same way. Without a fragment the button stays blank.
    DessineBoutonItem(dialogue, item, titre);
}

void DessineBoutonLangue(DialogPtr dialogue, int16_t item)
{
    char nom[kTailleNomLangue] = "", credit[1024], commentaire[1024];
    GetInfosLangue(E().langue, nom, credit, commentaire);
    DessineBoutonItem(dialogue, item, nom);
}

// A dashed line from x1 to x2, 2 pixels out of every 6 with the last dash cut at x2, then the nth
// separator text. The pen colour is restored at the end, the font and the size are not.
void DessineSeparateurTexte(int16_t tx, int16_t y, int16_t n, int16_t x1, int16_t x2)
{
    RGBColor avant;
    GetForeColor(&avant);
    Couleur(0xA000, 0xA000, 0xA000);
    PenSize(1, 1);
    for (int16_t x = x1; x < x2; x = (int16_t)(x + 6))
        Ligne(x, y, (int16_t)(x + 2 < x2 ? x + 2 : x2), y);
    Couleur(0xFFFF, 0xFFFF, 0xFFFF);
    TextFont(3);
    TextSize(9);
    char texte[256] = "";
    GetIndString(texte, kListeSeparateursVoix, n);
    int16_t v = y;
    for (char *p = texte; p && *p;) {
        char *fin = strchr(p, '\r');
        if (fin)
            *fin = 0;
        Texte(tx, v, p);
        v = (int16_t)(v + 10);
        p = fin ? fin + 1 : nullptr;
    }
    RGBForeColor(&avant);
}

// --- The window ------------------------------------------------------------------------------------

namespace {

DialogPtr D() { return E().dialogue; }

void RafraichitPanneau();

void TexteNumeroSpectre(ControlHandle c, char *texte)
{
    const FragmentVoix *f = FragmentCourantEditeur();
    // Frames count from 0 in the control and from 1 on screen: value 0 of 12 frames shows "1/12".
    // The buffer must hold 256 bytes.
    snprintf(texte, 256, "%d/%d", (int)GetControl32BitValue(c) + 1, f ? (int)f->NbSpectre : 0);
}

// The arrows step one frame, the pages too; the view shows the frame.
void ActionCurseurSpectre(ControlHandle c, int16_t partie)
{
    if (partie == kControlUpButtonPart || partie == kControlPageUpPart)
        SetControl32BitValue(c, GetControl32BitValue(c) - 1);
    else if (partie == kControlDownButtonPart || partie == kControlPageDownPart)
        SetControl32BitValue(c, GetControl32BitValue(c) + 1);
    // The frame is read back from the control rather than computed, so that the view and the
    // slider agree whatever value the control settled on.
    sFenetre.trameSpectre = (int16_t)GetControl32BitValue(c);
    RedessineItem(D(), kItemVueFrequences);
}

// The frame slider shows under the frequency view of a spectral fragment
// only, the view 16 pixels shorter meanwhile; it runs over the fragment's
// frames. Made once, it becomes item 19 (the dialog disposes of it) and
// moves with it.
void InstalleCurseurSpectre()
{
    DialogPtr d = D();
    const FragmentVoix *f = FragmentCourantEditeur();
    const Boolean spectral = f && !f->tramesFormants;
    Rect vue;
    GetRectItem(d, kItemVueFrequences, &vue);
    // vueReduite remembers whether the height was already taken, so the view changes size only
    // when the kind of fragment does. Without it each call would take another 16 pixels.
    if (spectral != sFenetre.vueReduite) {
        TailleItem(d, kItemVueFrequences, (int16_t)(vue.right - vue.left),
                   (int16_t)(vue.bottom - vue.top + (spectral ? -kHauteurCurseurSpectre : kHauteurCurseurSpectre)));
        sFenetre.vueReduite = spectral;
        InvalideItem(d, kItemCurseurSpectre);
    }
    MontreItem(d, kItemCurseurSpectre, spectral);
    if (!spectral)
        return;
    // Values go from 0 to the number of frames less one; with one frame or none the slider can't
    // move.
    const int32_t dernier = f->NbSpectre > 1 ? f->NbSpectre - 1 : 0;
    if (!sFenetre.curseur)
        sFenetre.curseur = CreeControlePerso(d, kItemCurseurSpectre, sFenetre.trameSpectre, 0, dernier,
                                             TexteNumeroSpectre, (ControlActionProcPtr)ActionCurseurSpectre);
    else {
        // The maximum is set before the value, or a frame beyond the old maximum would be held
        // back to it.
        SetControl32BitMaximum(sFenetre.curseur, dernier);
        SetControl32BitValue(sFenetre.curseur, sFenetre.trameSpectre);
        InvalideItem(d, kItemCurseurSpectre);
    }
}

void RappelFragmentChanteEditeur(const char *id)
{
    // Singing may still report fragments when the window is gone; they are then ignored.
    if (E().dialogue)
        AfficheFragmentChante(id);
}

void AfficheExemples(uint16_t langue)
{
    FragmentVoix *f = FragmentCourantEditeur();
    const Langue *l = f ? FindLangue(langue) : nullptr;
    std::string exemples;
    for (uint32_t i = 0; l && i < l->definitions.used; i++) {
        const DefFragment *d = (const DefFragment *)l->definitions.data + i;
        // The first definition whose Nom is the fragment's ID gives the test line; aliases are not
        // searched here. With no example found, the text already in the field stays.
        if (strncmp(d->Nom, f->ID, sizeof d->Nom) == 0) {
            exemples = d->LibExemple;
            break;
        }
    }
    if (!exemples.empty() && D())
        SetTexteItem(D(), kItemTexteEssai, exemples.c_str());
}

// Makes the list again from the voice, after opening, a move or a reload. The sort comes first so
// that rows and fragments agree, then the current row is brought back into range: the last row if
// it was beyond, 0 for an empty voice.
void ConstruitListe(uint16_t langue)
{
    DisposeListe(&sFenetre.liste);
    TrieEtMarqueFragments(&E().voix, langue);
    sFenetre.liste = CreeListeItem(D(), kItemListeFragments, DessineItemListe, DessineLigneFragment, nullptr,
                                   nullptr, 0);
    const int32_t n = GetNbFragmentsVoix(&E().voix);
    for (int32_t i = 0; sFenetre.liste && i < n; i++)
        AjouteCelluleFin(sFenetre.liste, ((FragmentVoix *)*E().voix.fragments)[i].ID);
    if (E().courant >= n)
        E().courant = n - 1;
    if (E().courant < 0)
        E().courant = 0;
    if (sFenetre.liste) {
        LDoDraw(true, sFenetre.liste);
        SelectLigne(sFenetre.liste, (int16_t)E().courant);
        InvalideItem(D(), kItemListeFragments);
    }
}

// Takes the current fragment from the list's selection and brings the whole panel in line with it.
// With no row selected the panel keeps the fragment it had. Anything that changes the fragment
// behind the panel's back ends here, mostly through RafraichitPanneau.
void SelectionneCourant(uint16_t langue)
{
    if (sFenetre.liste) {
        const int16_t l = GetLigneSelectionnee(sFenetre.liste);
        if (l < 0)
            return;
        E().courant = l;
    }
    FragmentVoix *f = FragmentCourantEditeur();
    if (!f)
        return;
    DialogPtr d = D();
    SetValeurItem(d, kItemSpectral, f->tramesFormants ? 0 : 1);
    char texte[kTailleNomFragment + 1];
    snprintf(texte, sizeof texte, "%s", f->ID);
    SetTexteItem(d, kItemId, texte);
    snprintf(texte, sizeof texte, "%s", f->Nom);
    SetTexteItem(d, kItemNom, texte);
    const Boolean formants = f->tramesFormants != 0;
    // Items 20 to 27 and the transition view belong to formant fragments, the equalizer to
    // spectral ones; the recordings also need a staff to go to.
    MontreListeItems(d, formants, kItemTitreFormants, kItemPremierFormant + 6);
    MontreItem(d, kItemVueTransition, formants);
    MontreItem(d, kItemEchantillons, !formants && E().portee);
    MontreItem(d, kItemEgaliseur, !formants);
    // Put right before the slider is installed, which takes the frame as its value: frame 8 of the
    // last fragment may not exist in this one.
    if (sFenetre.trameSpectre >= f->NbSpectre)
        sFenetre.trameSpectre = 0;
    InstalleCurseurSpectre();
    // The switches show the sign of amplitudes 12 to 17, the same test as in
    // BasculeFormantFragment.
    for (int16_t k = 1; k <= 6; k++)
        SetValeurItem(d, (int16_t)(kItemPremierFormant + k - 1), f->trames[(11 + k) * kValeursParTrame] >= 0);
    ChoisitParametre(kParamDuree);
    AfficheExemples(langue);
    for (int16_t i : {(int16_t)kItemJaugeDuree, (int16_t)kItemVueFrequences, (int16_t)kItemVueTransition, (int16_t)kItemJauges,
                      (int16_t)kItemType})
        InvalideItem(d, i);
}

void RafraichitPanneau()
{
    SelectionneCourant(E().langue);
    InvalideItem(D(), kItemListeFragments);
}

// Reads the voice file with no voice in memory, then lays the staff's own fragments over it when
// there is a staff. The reload command clears E().portee for the call, which gives the file's
// fragments alone.
Boolean ChargeVoixEditeur()
{
    const BaseVoix *enMemoire = GetBaseVoixChantee();
    SetBaseVoixChantee(nullptr);
    const Boolean ok = LitFichierVoix(&E().voix);
    SetBaseVoixChantee(enMemoire);
    if (ok && E().portee)
        FusionneFragmentsPortee(E().portee, &E().voix);
    return ok;
}

Boolean Question(const char *texte) { return AlerteQuestion(nullptr, true, texte); }

// Drawing a spectrum with the mouse in the spectral view.
void DessineSpectreSouris()
{
    FragmentVoix *f = FragmentCourantEditeur();
    const int16_t s = sFenetre.trameSpectre;
    if (!f || !f->spectres || s < 0 || s >= f->NbSpectre)
        return;
    // Sets the edition mark once, and not for the first row; the list is redrawn only when the
    // mark appears.
    if (!f->octetEcriture && E().courant > 0) {
        f->octetEcriture = 1;
        InvalideItem(D(), kItemListeFragments);
    }
    f->modifie = 1;
    Rect r;
    GetRectItem(D(), kItemVueFrequences, &r);
    const int32_t w = r.right - r.left;
    const double k = (r.bottom - r.top) * kEchelleLogSpectre;
    const uint16_t *inverse = TableInverseSpectre();
    float *v = f->spectres + (size_t)s * (size_t)f->TailleSpectre;
    Point p;
    do {
        GetMouse(&p);
        // In a do loop `continue` goes on to the condition, so leaving the view with the button
        // held pauses the drawing and coming back resumes it.
        if (p.h < r.left || p.h >= r.right || p.v < r.top || p.v >= r.bottom || w < 1)
            continue;
        // The inverse of CourbeSpectre: the height above the bottom becomes a value through the
        // exponential. In a view 100 pixels high, 46 pixels up gives about 950 and the bottom
        // gives 1.
        const float valeur = (float)exp((r.bottom - p.v > 0 ? r.bottom - p.v : 0) / k);
        const int32_t px = p.h - r.left;
        if (px >= 1) {
            // The bins between the previous column and this one. On the left a bin spans many
            // columns, on the right a column covers several bins. With 1000 pixels, column 67 sets
            // bin 1, while column 68 runs from 2 to 1 and sets none.
            const int32_t de = inverse[(px - 1) * 1000 / w] + 1, a = inverse[px * 1000 / w];
            for (int32_t b = de; b <= a && b < f->TailleSpectre; b++)
                v[b] = valeur;
        } else
            v[0] = valeur;
        RedessineItem(D(), kItemVueFrequences);
    } while (BoutonEncoreEnfonce());
    E().modifie = true;
}

void Ecoute()
{
    // The typed ID and name are taken into the voice before it is sung; a refused ID cancels the
    // test. The trace is emptied next, as the callback fills it while singing.
    if (!ValideIdFragment())
        return;
    VideTraceFragmentsChantes();
    SetTexteItem(D(), kItemTrace, "");
    char texte[kTailleTexteItem + 2] = "";
    GetTexteItemTaille(D(), kItemTexteEssai, texte, 251);
    ChanteVoixEditeur(E().portee, E().langue, &E().voix, texte, RappelFragmentChanteEditeur);
}

// Without a staff the whole voice is saved and the edition marks are cleared, but only after a
// successful write; each fragment's `modifie` stays. With a staff only the changed fragments are
// exported, to a file of the user's choice, and the editor still counts as modified.
void SauveOuExporte()
{
    if (!E().portee) {
        if (EnregistreVoixEditeur(&E().voix, nullptr)) {
            E().modifie = false;
            const int32_t n = GetNbFragmentsVoix(&E().voix);
            for (int32_t i = 0; i < n; i++)
                ((FragmentVoix *)*E().voix.fragments)[i].octetEcriture = 0;
            InvalideItem(D(), kItemListeFragments);
        }
        return;
    }
    char nom[1024] = "Fragments.frag";
    if (!DialogueEnregistrerSous(nom, sizeof nom - 8, TELO_FOURCC('C', 'T', 'l', 'g')))
        return;
    std::string chemin = nom;
    const size_t point = chemin.rfind('.'), barre = chemin.rfind('/');
    // A dot before the last slash belongs to a folder, not to an extension: "/a.b/voix" becomes
    // "/a.b/voix.frag", while "/a/voix.txt" becomes "/a/voix.frag".
    if (point == std::string::npos || (barre != std::string::npos && point < barre))
        chemin += ".frag";
    else
        chemin = chemin.substr(0, point) + ".frag";
    if (!ExporteFragmentsModifies(&E().voix, chemin.c_str()))
        Collapse("Write error.");
}

// Stops the document being played, or plays the front one with the edited voice. Stopping needs no
// valid ID, playing does.
void JoueOuArrete()
{
    if (GetDocumentJoue()) {
        StopLecture(false, false);
        return;
    }
    if (!ValideIdFragment())
        return;
    if (!E().portee) {
        // The front document's sung staves take the edited voice in memory
        // for as long as it plays; the installed file is never touched.
        SetBaseVoixChantee(&E().voix);
        // Remembers that the editor's voice is lent out: FinLectureEnMemoire has to withdraw it
        // before E().voix is released. The score's singing is invalidated before playing so that
        // it is made again with this voice.
        sFenetre.lectureEnMemoire = true;
        if (SDoc *doc = GetFrontDocument())
            if (doc->partitionCourante)
                InvalideChantPartition(doc->partitionCourante);
        JoueDocumentDevant();
        return;
    }
    Handle h = (*E().portee)->reglagesVoix;
    if (!h)
        return;
    // With a staff, the edited fragments are placed in its settings for this playing only. The
    // copy is taken first and put back once JoueDocumentDevant returns, so trying a change does
    // not commit it: that is left to OK.
    ParamVoix copie;
    memset(&copie, 0, sizeof copie);
    CopieParamVoix((const ParamVoix *)*h, &copie);
    ReprendFragmentsModifiesPortee(E().portee, &E().voix);
    InvalideChantPortee(E().portee);
    JoueDocumentDevant();
    HLock(h);
    // The fragments placed for the trial are released before the saved settings overwrite their
    // pointers; the copy's own ones are released last.
    LibereFragmentsParamVoix((ParamVoix *)*h);
    CopieParamVoix(&copie, (ParamVoix *)*h);
    HUnlock(h);
    LibereFragmentsParamVoix(&copie);
}

// The voice stays handed over while the front document plays.
void FinLectureEnMemoire(Boolean toujours)
{
    // Called with false after each pass of the dialog's loop, it withdraws the voice once playing
    // has ended by itself. With true, on closing, it stops the playing first, for the voice is
    // released soon after.
    if (sFenetre.lectureEnMemoire && (toujours || !GetDocumentJoue())) {
        if (toujours && GetDocumentJoue())
            StopLecture(false, false);
        SetBaseVoixChantee(nullptr);
        sFenetre.lectureEnMemoire = false;
    }
}

void ClicListe(Point souris, EventRecord *evenement)
{
    // The fields of the row being left are checked first; a refused ID keeps the selection where
    // it is, so that it can be corrected.
    if (!ValideIdFragment() || !sFenetre.liste)
        return;
    const Rect vue = (*sFenetre.liste)->rView;
    const int16_t hauteur = (*sFenetre.liste)->cellSize.v > 0 ? (*sFenetre.liste)->cellSize.v : 12;
    const int32_t n = GetNbFragmentsVoix(&E().voix);
    // The first visible row plus the whole rows above the click: with row 10 on top and rows of 20
    // pixels, 45 pixels down is row 12.
    const int32_t avant = (*sFenetre.liste)->visible.top + (souris.v - vue.top) / hauteur;
    // A simple click chooses a row; a press held past the double-click
    // time drags the row under it to where the button is released.
    const Boolean dansLignes =
        souris.h >= vue.left && souris.h < vue.right && souris.v >= vue.top && souris.v < vue.bottom;
    if (dansLignes && avant >= 0 && avant < n && AttendDoubleClic()) {
        Point p = souris;
        while (BoutonEncoreEnfonce())
            AttendMouvementSouris(&p);
        int32_t vers = (*sFenetre.liste)->visible.top + (p.v - vue.top) / hauteur;
        // Released above or below the rows, the fragment goes to the first or the last one.
        vers = vers < 0 ? 0 : vers >= n ? n - 1 : vers;
        if (vers != avant) {
            DeplaceFragmentVoix(&E().voix, avant, vers);
            // Set before the list is rebuilt, because ConstruitListe selects this row and
            // SelectionneCourant then reads it back.
            E().courant = vers;
            E().modifie = true;
            ConstruitListe(E().langue);
        }
    } else
        LClick(souris, evenement ? evenement->modifiers : 0, sFenetre.liste);
    SelectionneCourant(E().langue);
}

void BasculeSpectral()
{
    FragmentVoix *f = FragmentCourantEditeur();
    if (!f)
        return;
    if (!f->tramesFormants) {
        // The installed fragment of that ID, as installed; without one only
        // the flag changes.
        if (!RetablitFragmentInstalle(f)) {
            f->tramesFormants = 1;
            f->modifie = 1;
            Avertissement(nullptr, true, "%s", "This fragment don't exist in the original base");
        }
    } else {
        // Turning to spectral empties the fragment's spectral part, so it starts with no frame.
        // The formant table is left in the structure.
        f->tramesFormants = 0;
        VideFragmentSpectral(f);
        f->modifie = 1;
    }
    E().modifie = true;
    RafraichitPanneau();
}

void Colle()
{
    FragmentVoix *f = FragmentCourantEditeur();
    if (!f || !sPressePapier.ID[0] || !Question("Do you confirm you want to paste data here ?"))
        return;
    // The clipboard takes the target's ID and name before the copy, so that the target keeps its
    // own and two fragments never share an ID. The target's spectra are released before they are
    // overwritten.
    memcpy(sPressePapier.ID, f->ID, sizeof f->ID);
    memcpy(sPressePapier.Nom, f->Nom, sizeof f->Nom);
    LibereSpectresFragment(f);
    CopieFragmentVoix(&sPressePapier, f);
    f->modifie = 1;
    E().modifie = true;
    RafraichitPanneau();
}

void Ouvre(uint16_t langue, PorteeHdl portee, ContexteDialogue *contexte)
{
    // Centred on the screen's usable area, its title bar below the menu bar.
    DialogPtr d = OuvreDialogue(kDialogueEditeurFragments, 1, true, false, true, contexte);
    E().dialogue = d;
    if (!d)
        return;
    // Recorded before SelectionneCourant, which may already shorten the frequency view for the
    // frame slider; every later size is computed from these rectangles.
    sFenetre.initiaux[0] = GetDialogPort(d)->portRect;
    for (int16_t i = 1; i <= kNbItemsEditeur; i++)
        GetRectItem(d, i, &sFenetre.initiaux[i]);
    for (int16_t i : {4, 5, 6})
        DefAfficheItem(d, i, DessineLegendeFragment);
    for (int16_t i : {(int16_t)kItemJaugeDuree, (int16_t)kItemVueFrequences, (int16_t)kItemJauges,
                      (int16_t)kItemVueTransition})
        DefAfficheItem(d, i, DessineVueEditeurFragment);
    DefAfficheItem(d, kItemLibelleParametre, DessineLibelleParametre);
    DefAfficheItem(d, kItemTaille, DessineBoiteAgrandir);
    DefAfficheItemSurvol(d, kItemType, DessineBoutonTypeFragment);
    DefAfficheItemSurvol(d, kItemLangue, DessineBoutonLangue);
    ConstruitListe(langue);
    SelectionneCourant(langue);
    char version[32];
    TexteVersionVoix(E().voix.version, version, sizeof version);
    SetTexteItem(d, kItemVersion, version);
    E().modifie = false;
    EventRecord e;
    EventAvail(0, &e);
    // For a staff the save button and its texts are hidden, unless Shift is held while the window
    // opens. They are relabelled in any case, as the button then exports.
    if (portee && !(e.modifiers & shiftKey))
        MontreListeItemsVar(d, 0, kItemSauve, kItemTexteSauve1, kItemTexteSauve2, kFinListeItems);
    if (portee) {
        SetTexteItem(d, kItemSauve, "Export...");
        SetTexteItem(d, kItemTexteSauve1, "Writes the changed fragments");
    }
}

// How an item follows a new size of the window: each of its edges moves by
// the change of the width (left, right) or of the height (top, bottom), or
// stays where it was laid out.
struct Suivi {
    // Factors of 0 or 1, multiplied by the change of width for gauche and droite and of height for
    // haut and bas. With 100 pixels more in width and 50 in height, {0, 0, 1, 1} stretches an item
    // by both and {1, 1, 1, 1} moves it without stretching.
    int8_t gauche, haut, droite, bas;
};

Suivi SuiviItem(int16_t item)
{
    switch (item) {
    // The legend, "Fragments", the ID, the name and the version stay.
    case 4: case 5: case 6: case kItemId: case kItemNom: case kItemVersion: case 43: return {0, 0, 0, 0};
    // The type and language buttons stay over the right column.
    case kItemType: case kItemLangue: return {1, 0, 1, 0};
    case kItemListeFragments: return {0, 0, 0, 1};
    case kItemVueFrequences: return {0, 0, 1, 1};
    case kItemJauges: return {1, 0, 1, 1};
    // Under the frequency view, as wide as it.
    case kItemJaugeDuree: case kItemCurseurSpectre: case kItemVueTransition: return {0, 1, 1, 1};
    // Revert and the save button with its texts under the list; the
    // formant switches and the spectral box under the transition view.
    case kItemRetablit: case kItemTexteSauve1: case kItemTexteSauve2: case kItemSauve: case kItemSpectral:
        return {0, 1, 0, 1};
    default:
        // The title of the formants and their six switches, items 20 to 26.
        if (item >= kItemTitreFormants && item <= kItemPremierFormant + 5)
            return {0, 1, 0, 1};
        // OK, Cancel, the grow box, the parameter's field, the test line
        // and its trail, Test, Play and the right column's buttons keep
        // their distance to the bottom-right corner.
        return {1, 1, 1, 1};
    }
}

// Lays the items out for a content of W x H from their first layout; the
// hidden ones stay hidden, the list's rows follow its new view.
void PlaceItemsEditeur(int16_t W, int16_t H)
{
    DialogPtr d = D();
    const Rect &initial = sFenetre.initiaux[0];
    // Differences from the first layout, not from the current size, so repeated resizing can't add
    // up errors and the first size gives the first layout back.
    const int16_t dW = (int16_t)(W - (initial.right - initial.left)), dH = (int16_t)(H - (initial.bottom - initial.top));
    Rect listeAvant;
    // Taken before the items move: the list's view later grows by the difference between its
    // item's two heights.
    GetRectItem(d, kItemListeFragments, &listeAvant);
    for (int16_t item = 1; item <= kNbItemsEditeur; item++) {
        const Suivi s = SuiviItem(item);
        const Rect &a = sFenetre.initiaux[item];
        const Rect r = {(int16_t)(a.top + s.haut * dH), (int16_t)(a.left + s.gauche * dW),
                        (int16_t)(a.bottom + s.bas * dH), (int16_t)(a.right + s.droite * dW)};
        // Moved as the kit moves items: a hidden one stays hidden, the text
        // being typed in a field goes with it.
        DeplaceItem(d, item, r.left, r.top);
        TailleItem(d, item, (int16_t)(r.right - r.left), (int16_t)(r.bottom - r.top));
    }
    // The frequency view is laid out whole: the frame slider takes its
    // bottom again.
    sFenetre.vueReduite = false;
    InstalleCurseurSpectre();
    if (sFenetre.liste) {
        // The list keeps its width: its view grows as its item does.
        Rect r;
        GetRectItem(d, kItemListeFragments, &r);
        const Rect vue = (*sFenetre.liste)->rView;
        LSize((int16_t)(vue.right - vue.left),
              (int16_t)(vue.bottom - vue.top + (r.bottom - r.top) - (listeAvant.bottom - listeAvant.top)),
              sFenetre.liste);
    }
    GrafPtr port;
    GetPort(&port);
    _SetPort(GetDialogPort(d));
    const Rect tout = GetDialogPort(d)->portRect;
    EraseRect(&tout);
    InvalRect(&tout);
    _SetPort(port);
}

// The grow box: the window follows the mouse, no smaller than its first
// layout and no further than the main screen's usable area.
void Redimensionne(Point souris)
{
    DialogPtr d = D();
    WindowPtr w = GetDialogWindow(d);
    const Rect &initial = sFenetre.initiaux[0];
    const int16_t W0 = (int16_t)(initial.right - initial.left), H0 = (int16_t)(initial.bottom - initial.top);
    Rect contenu, marges, ecran;
    CarboniseGetWindowContRect(w, &contenu);
    CarboniseGetWindowMargins(w, &marges);
    GetRectEcranPrincipal(&ecran);
    const int16_t Wmax = (int16_t)(ecran.right - marges.right - contenu.left);
    const int16_t Hmax = (int16_t)(ecran.bottom - marges.bottom - contenu.top);
    // A Rect used as limits: top and left hold the smallest height and width, bottom and right the
    // largest. The largest is never under the smallest, even for a window close to the screen's
    // edge.
    const Rect limites = {H0, W0, Hmax > H0 ? Hmax : H0, Wmax > W0 ? Wmax : W0};
    Point global = souris;
    GrafPtr port;
    GetPort(&port);
    _SetPort(GetDialogPort(d));
    LocalToGlobal(&global);
    _SetPort(port);
    const int32_t taille = CarboniseGrowDialog(d, global, &limites);
    if (!taille)
        return;
    // The size comes packed, width in the low word and height in the high one: 0x02580320 is 800
    // by 600. Zero means that nothing changed.
    const int16_t W = (int16_t)(taille & 0xFFFF), H = (int16_t)(taille >> 16);
    CarboniseSizeWindow(w, W, H, true);
    PlaceItemsEditeur(W, H);
}

// Carries out the command of an item that was hit. `fini` ends the dialog's loop; `accepte` is set
// by OK alone and lets the changes reach the staff.
void ActionItem(int16_t item, Point souris, EventRecord *evenement, Boolean *fini, Boolean *accepte)
{
    DialogPtr d = D();
    FragmentVoix *f = FragmentCourantEditeur();
    switch (item) {
    case kItemOK:
        if (ValideIdFragment())
            *fini = *accepte = true;
        break;
    case kItemAnnuler:
    case kItemAnnule:
        if (!E().modifie || Question("Change will be lost... Do you confirm ?"))
            *fini = true;
        break;
    case kItemTaille: Redimensionne(souris); break;
    case kItemCurseurSpectre:
        if (sFenetre.curseur) {
            SuitControleAction(d, kItemVueFrequences, souris);
            sFenetre.trameSpectre = (int16_t)GetControl32BitValue(sFenetre.curseur);
            RedessineItem(d, kItemVueFrequences);
        }
        break;
    case kItemListeFragments: ClicListe(souris, evenement); break;
    case kItemRetablit:
        if (f && Question("Revert this fragment to standard value ?")) {
            if (!RetablitFragmentInstalle(f))
                Avertissement(nullptr, true, "%s", "This fragment doesn't exist in the original base");
            RafraichitPanneau();
        }
        break;
    case kItemJaugeDuree:
    case kItemVueFrequences:
    case kItemJauges:
    case kItemVueTransition:
        // In the frequency view of a spectral fragment the mouse draws the spectrum itself; in the
        // other cases it drags the handles recorded when the view was drawn.
        if (f && !f->tramesFormants && item == kItemVueFrequences)
            DessineSpectreSouris();
        else
            SuitPoigneeParametre(souris, item);
        break;
    case kItemType:
        if (f) {
            const int16_t n = PopupMenuRessource(kListeTypesFragment, (int16_t)(f->TypeFrag + 1));
            if (n >= 1 && n - 1 != f->TypeFrag) {
                f->TypeFrag = n - 1;
                f->modifie = 1;
                if (E().courant > 0)
                    f->octetEcriture = 1;
                E().modifie = true;
                RedessineItem(d, kItemType);
            }
        }
        break;
    case kItemValeurParametre:
        if (f)
            SetValParam(E().paramAffiche, GetFloatItem(d, kItemValeurParametre));
        break;
    case kItemLangue: {
        Point souris;
        GetMouse(&souris);
        const uint16_t l = MenuLangues(souris, E().langue);
        if (l > 0 && l != E().langue) {
            E().langue = l;
            sLangueMemorisee = l;
            AfficheExemples(E().langue);
            // The bold marks depend on the language and are computed again; the voice itself does
            // not change.
            TrieEtMarqueFragments(&E().voix, E().langue);
            InvalideItem(d, kItemListeFragments);
        }
        InvalideItem(d, kItemLangue);
        break;
    }
    case kItemEcoute: Ecoute(); break;
    case kItemEchantillons:
        // The user's own recordings of the current fragment, for the staff.
        if (E().portee) {
            // The staff receives the editor's changes before the recording dialog works on it, and
            // they are merged back afterwards together with the new recordings. Without the first
            // step the merge would work from the staff's older fragments.
            ReprendFragmentsModifiesPortee(E().portee, &E().voix);
            if (EditeFragmentsLangue(E().langue, E().portee, E().courant)) {
                if (FragmentVoix *f = FragmentCourantEditeur())
                    f->modifie = 1;
                E().modifie = true;
                FusionneFragmentsPortee(E().portee, &E().voix);
                RafraichitPanneau();
            }
        }
        break;
    case kItemEgaliseur:
        if (DialogueEgaliseurVoix(E().portee, E().langue, &E().voix, E().courant)) {
            E().modifie = true;
            RafraichitPanneau();
        }
        break;
    case kItemSpectral: BasculeSpectral(); break;
    case kItemCopie:
        if (f) {
            // Releases the spectra of the former copy before a new one takes their place.
            VidePressePapierFragment();
            CopieFragmentVoix(f, &sPressePapier);
        }
        break;
    case kItemColle: Colle(); break;
    case kItemRecharge:
        if (!E().modifie || Question("Last changes will be lost... Do you confirm ?")) {
            // Hidden from ChargeVoixEditeur for the call, so that the staff's fragments are not
            // merged in, then put back.
            PorteeHdl portee = E().portee;
            E().portee = nullptr;
            ChargeVoixEditeur();
            E().portee = portee;
            ConstruitListe(E().langue);
            SelectionneCourant(E().langue);
            E().modifie = false;
        }
        break;
    case kItemSauve: SauveOuExporte(); break;
    case kItemJoue: JoueOuArrete(); break;
    default:
        if (f && item >= kItemPremierFormant && item < kItemPremierFormant + 6) {
            // Item 21 gives 1 and item 26 gives 6, the numbering BasculeFormantFragment expects.
            const int16_t k = (int16_t)(item - kItemTitreFormants);
            const Boolean avait = f->octetEcriture;
            SetValeurItem(d, item, BasculeFormantFragment(f, k, E().courant == 0));
            f->modifie = 1;
            E().modifie = true;
            if (!avait && f->octetEcriture)
                InvalideItem(d, kItemListeFragments);
            RedessineItem(d, kItemVueFrequences);
        }
        break;
    }
}

} // namespace

// Takes the ID and name fields into the current fragment. False means that the caller should stay
// where it is: the ID is empty, already used, or its change was declined. True also when there is
// no fragment or no window to check. Commands that leave, play or accept the fragment go through
// it.
Boolean ValideIdFragment(void)
{
    FragmentVoix *f = FragmentCourantEditeur();
    DialogPtr d = D();
    if (!f || !d)
        return true;
    char id[kTailleTexteItem] = "";
    GetTexteItem(d, kItemId, id);
    id[kTailleIdMax] = 0;
    switch (ControleIdFragment(&E().voix, E().courant, id)) {
    case 1: Avertissement(nullptr, true, "%s", "Error : this id already exist"); return false;
    case 2: Avertissement(nullptr, true, "%s", "Please, give an ID to this fragment"); return false;
    default: break;
    }
    Boolean change = false;
    if (strncmp(f->ID, id, sizeof f->ID) != 0) {
        // Giving a first ID needs no confirmation, replacing one does. When declined, the name
        // field is not read either.
        if (f->ID[0] && !Question("Do you REALLY want to change this Id ?"))
            return false;
        // Zeroed before the copy, which brings no terminator, so that nothing of a longer former
        // ID remains behind a shorter one.
        memset(f->ID, 0, sizeof f->ID);
        memcpy(f->ID, id, strlen(id)); // at most kTailleIdMax bytes
        f->modifie = 1;
        E().modifie = true;
        change = true;
    }
    char nom[kTailleTexteItem] = "";
    GetTexteItem(d, kItemNom, nom);
    nom[kTailleNomFragment - 1] = 0;
    if (strncmp(nom, f->Nom, sizeof f->Nom) != 0) {
        memset(f->Nom, 0, sizeof f->Nom);
        memcpy(f->Nom, nom, strlen(nom)); // at most 63 bytes
        f->octetEcriture = 1;
        f->modifie = 1;
        E().modifie = true;
        change = true;
    }
    if (change)
        InvalideItem(d, kItemListeFragments);
    return true;
}

// Runs the editor from loading to release, and returns at once when it is already open. With a
// staff, OK passes the changed fragments to it; without one, closing writes nothing and only the
// save button does.
void EditeurFragmentsVoix(uint16_t langue, PorteeHdl portee)
{
    if (E().dialogue)
        return;
    if (langue == 0)
        langue = sLangueMemorisee;
    else
        sLangueMemorisee = langue;
    LibereBaseVoix(&E().voix);
    E().voix = {};
    E().portee = portee;
    E().langue = langue;
    E().courant = 0;
    E().trameChoisie = 0;
    E().dernierChante = 9999;
    VideTraceFragmentsChantes();
    // Both early exits release the voice and forget the staff, leaving the state as if the editor
    // had never been opened.
    if (!ChargeVoixEditeur()) {
        LibereBaseVoix(&E().voix);
        E().portee = nullptr;
        return;
    }
    if (!OuvreRessourcesCantolin(false)) {
        LibereBaseVoix(&E().voix);
        E().portee = nullptr;
        return;
    }
    // The Cantolin resources are made current while the dialog lives, since its layout, strings
    // and icons are looked up there; the former resource file is put back once it is closed.
    const int16_t ressourcesAvant = CurResFile();
    UseResFile(GetRefLangueCantolin());
    ContexteDialogue contexte;
    Ouvre(langue, portee, &contexte);
    Boolean fini = false, accepte = false;
    // If the dialog could not be opened the loop is skipped and the clean-up below still runs.
    while (E().dialogue && !fini) {
        FragmentVoix *f = FragmentCourantEditeur();
        ActiveItem(D(), kItemRetablit, f && f->modifie);
        int16_t item = 0;
        Point souris;
        EventRecord evenement;
        BoucleDialogueModale(&contexte, &item, &souris, &evenement);
        FinLectureEnMemoire(false);
        // kItemAnnule is tested apart because it is not a positive item number, yet has to reach
        // ActionItem to ask about lost changes.
        if (item > 0 || item == kItemAnnule)
            ActionItem(item, souris, &evenement, &fini, &accepte);
        ActiveItem(D(), kItemColle, sPressePapier.ID[0] != 0);
    }
    // Before everything else: a document still playing would go on using a voice about to be
    // released.
    FinLectureEnMemoire(true);
    if (portee && accepte) {
        ReprendFragmentsModifiesPortee(portee, &E().voix);
        MarquePorteeModifiee(portee);
    }
    DisposeListe(&sFenetre.liste);
    // The dialog disposes of the slider, so the pointer is dropped here; a value left in it would
    // keep the next window from creating its own.
    sFenetre.curseur = nullptr;
    sFenetre.vueReduite = false;
    if (E().dialogue)
        FermeDialogue(&contexte);
    UseResFile(ressourcesAvant);
    E().dialogue = nullptr;
    LibereBaseVoix(&E().voix);
    E().voix = {};
    E().portee = nullptr;
    FermeRessourcesCantolin();
}
