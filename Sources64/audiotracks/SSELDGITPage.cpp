// The sample-set page of the instrument dialog (dialog 2002, items 27 to
// 55): the layer and sample pop-ups, the sample's fields, the waveform view
// with its scroll bar and zoom, the preview, the recording and the sample
// editor's two menus. The page works on the one edition of SSELDGIT.cpp.
#include "SSELDGIT.h"

#include "BreAlertes.h"
#include "BreAscenseurs.h"
#include "BreDialogue.h"
#include "BreDocument.h"
#include "BreDriverSortie.h"
#include "BreEditionPiste.h"
#include "BreEnregistrementSample.h"
#include "BreItems.h"
#include "BreLayersInstrument.h"
#include "BreMenusPopup.h"
#include "BreNomsNotes.h"
#include "BrePlayKit.h"
#include "BrePotard.h"
#include "BreRessources.h"
#include "BreSortieNum.h"
#include "SSELDGITCommandes.h"
#include "CompatAccessors.h"
#include "ColorManager.h"
#include "ConfigNumerique.h"
#include "DrawPicture.h"
#include "Events.h"
#include "MenuItems.h"
#include "Menus.h"
#include "PortText.h"
#include "QuickDrawText.h"
#include "TextState.h"
#include "Memory.h"
#include "MouseKeys.h"
#include "Preferences.h"
#include "QuickDraw.h"
#include "Regions.h"
#include "SCVTDGIT.h"
#include "SSELDGITVue.h"
#include "SSELINST.h"
#include "Scrap.h"
#include "Shapes.h"
#include "TimeManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

const char kSourceErreur[] = "SSELDGIT";
const OSType kTypeDonneesPressePapiers = TELO_FOURCC('D', 'A', 'T', 'A');
const int16_t kNbCouchesMax = 4;
const int16_t kElargissementMenuCouches = 64;
const int16_t kLargeurMenuEdition = 180;
const int16_t kLargeurMenuTraitements = 150;
const int16_t kNbItemsMenuEdition = 33;
const int16_t kNbItemsMenuTraitements = 16;
const int16_t kMenuEdition = 308;
const int16_t kMenuTraitements = 309;
const int16_t kListeEdition = 1031;
const int16_t kListeTraitements = 1032;
const int16_t kCommandeChercheBoucle = 3;
// Both lengths count 40320 units to a quarter note: 64 × 40320 = 2580480 here, 8 × 40320 = 322560
// on the next line.
const int32_t kDureeEcouteCommande = 2580480; // 64 quarter notes
const int32_t kDureeEcouteMaj = 322560;       // 8 quarter notes
const int16_t kNoteRacineImport = 60;
const int16_t kGainImport = 1000;
const int16_t kPoliceInfos = 3;
const int16_t kTailleInfos = 9;
const int16_t kHauteurLigneInfos = 10;

enum {
    kPictEcoute = 135,
    kPictEcouteEnCours = 138,
    kPictEnregistre = 628,
    kPictBoucle = 145,
    kPictBoucleActive = 146
};

EtatEditionSamples *E(void) { return GetEtatEditionSamples(); }

// Gives the slot's handle once it is known to hold a whole sample header, and null for a missing,
// purged or shorter block. The callers then read the header through LitEnteteEchantillon with no
// size test of their own.
Handle Entete(int16_t i)
{
    Handle h = EchantillonEdition(i);
    return h && *h && GetTailleHandle(h) >= kSurplusEchantillonDgit ? h : nullptr;
}

Handle Courant(void) { return E()->ensemble ? Entete(E()->courant) : nullptr; }

// The top key is stored in a byte and read as signed, so 0x80 and above come out negative. Zero or
// less marks an empty slot throughout this page, and a null handle gives 0, so a missing sample
// and an empty one are treated alike.
int32_t ToucheHaute(Handle h) { return h ? (int8_t)LitEnteteEchantillon(h).noteHaute : 0; }

// The zone record lies in the instrument model at the same index as the sample in the edit table.
// Null covers both a closed edition and an index outside the slots, so callers test the pointer
// and not the index.
ZoneEchantillon *ZoneCourante(void)
{
    Instrument *ins = E()->ensemble;
    return ins && E()->courant >= 0 && E()->courant < kNbSlotsSamples ? &ins->modele.zones[E()->courant] : nullptr;
}

// The name of a key as the page shows it (UTF-8).
void NomTouche(int16_t touche, char *nom)
{
    FormateNomNoteUTF(touche, 2, -1, nom);
}

void TitreSample(Handle h, char *titre, size_t taille)
{
    if (h && ToucheHaute(h) > 0) {
        char nom[kTailleMaxNomNote];
        NomTouche((int16_t)ToucheHaute(h), nom);
        snprintf(titre, taille, "%s%s", GetChaineApp(kChaineSampleJusqua), nom);
    } else {
        snprintf(titre, taille, "%s", GetChaineApp(kChaineNouveauSample));
    }
}

// Layers are numbered from 0 in the zones and from 1 on screen: couche 0 is shown as 1.
void TitreCouche(int16_t couche, char *titre, size_t taille)
{
    snprintf(titre, taille, GetChaineApp(kChaineCoucheSamples), couche + 1);
}

// Items 29 to 31 with fewer than two layers, item 52 with two or more.
void ActiveSelonCouches(DialogPtr d)
{
    if (!d)
        return;
    const Boolean plusieurs = NbCouchesSamples() >= 2;
    // The loop counts from the first item number to the last, so the items from kItemPageCourbe to
    // kItemPageAvances must keep consecutive numbers with nothing unrelated between them.
    for (int16_t item = kItemPageCourbe; item <= kItemPageAvances; item++)
        ActiveItem(d, item, plusieurs ? 0 : 1);
    ActiveItem(d, kItemPageLayers, plusieurs ? 1 : 0);
}

void StoppeEcoute(DialogPtr d)
{
    EtatEditionSamples *e = E();
    // Read before the flags are cleared below: it decides whether the play button, which is drawn
    // from enEcoute, has to be redrawn. Stopping an idle preview thus causes no redraw.
    const Boolean jouait = e->enEcoute || e->ecoute.enCours;
    e->enEcoute = 0;
    // The preview is stopped before its converted sample is disposed of, as that handle was handed
    // to the player in the same record. The pointer is then nulled, so a second call finds nothing
    // left to free.
    ArreteEcoute(&e->ecoute);
    DisposeHandleMem(e->ecoute.echantillon);
    e->ecoute.echantillon = nullptr;
    EffaceCurseurLecture();
    if (jouait && d)
        RedessineItem(d, kItemPageEcoute);
}

// ---- Draw procedures ----

void DessineSeparateur(DialogPtr d, int16_t item)
{
    Rect r;
    GetRectItem(d, item, &r);
    const RGBColor gris = {0x8C00, 0x8C00, 0x9600};
    RGBForeColor(&gris);
    _MoveTo(r.left, r.top);
    // A QuickDraw rectangle does not include its right edge, so the line ends one pixel before it:
    // for left 10 and right 50 the last pixel drawn is 49. The colour goes back to black
    // afterwards, since it belongs to the port and would tint later drawing.
    _LineTo((int16_t)(r.right - 1), r.top);
    const RGBColor noir = {0, 0, 0};
    RGBForeColor(&noir);
}

void DessineBoutonSample(DialogPtr d, int16_t item)
{
    char titre[128];
    TitreSample(Courant(), titre, sizeof titre);
    DessineBoutonItem(d, item, titre);
}

void DessineBoutonLayer(DialogPtr d, int16_t item)
{
    char titre[128];
    TitreCouche((int16_t)E()->couche, titre, sizeof titre);
    DessineBoutonItem(d, item, titre);
}

void DessineBoutonEdition(DialogPtr d, int16_t item) { DessineBoutonItem(d, item, GetChaineApp(kChaineMenuEditionSample)); }

void DessineBoutonTraitements(DialogPtr d, int16_t item)
{
    DessineBoutonItem(d, item, GetChaineApp(kChaineMenuTraitementsSample));
}

// One procedure serves three buttons. The record image is the default, and the play and loop
// buttons replace it according to the live state, so whoever changes enEcoute or the loop bit must
// redraw the item for the picture to follow.
void DessineBoutonImageSample(DialogPtr d, int16_t item)
{
    int16_t image = kPictEnregistre;
    Boolean allume = false;
    if (item == kItemPageEcoute) {
        allume = E()->enEcoute != 0;
        image = allume ? kPictEcouteEnCours : kPictEcoute;
    } else if (item == kItemPageBoucleEcoute) {
        allume = (GetBoucleEcouteSample() & 1) != 0;
        image = allume ? kPictBoucleActive : kPictBoucle;
    }
    DessineBoutonImageItem(d, item, image, allume);
    if (!EstItemActif(d, item))
        GriseItem(d, item);
}

void DessineVue(DialogPtr d, int16_t item) { DessineVueSample(d, item); }

// Three lines of the panel, each erased and drawn on its own.
void DessineLignesInfos(DialogPtr d, int16_t item, const char lignes[3][128])
{
    Rect r;
    GetRectItem(d, item, &r);
    InsetRect(&r, 2, 2);
    TextFont(kPoliceInfos);
    TextSize(kTailleInfos);
    TeloFontInfo f;
    GetFontInfo(&f);
    RgnHandle clip = NewRgn();
    if (clip)
        GetClip(clip);
    // Ten pixels a line, or what the font needs to show whole.
    const int16_t hauteur = (int16_t)std::max<float>(kHauteurLigneInfos, std::ceil(f.ascent + f.descent));
    for (int16_t k = 0; k < 3; k++) {
        Rect l = {(int16_t)(r.top + k * hauteur), r.left, (int16_t)(r.top + (k + 1) * hauteur), r.right};
        EraseRect(&l);
        if (!lignes)
            continue;
        // Clipped to its line, so that nothing of it outlives the erasing
        // of the next text.
        ClipRect(&l);
        // Text is drawn from its baseline, placed one descent above the bottom of the line so that
        // the tails of letters stay inside the clipping.
        _MoveTo(l.left, (int16_t)(l.bottom - f.descent));
        TeloUTFDrawString(lignes[k]);
        if (clip)
            SetClip(clip);
    }
    if (clip)
        DisposeRgn(clip);
    TextFont(0);
    TextSize(0);
}

// Without a usable sample, null is passed in place of the texts: the three lines are then erased
// and left blank, so the previous sample's figures do not linger.
void DessineInfosFormat(DialogPtr d, int16_t item)
{
    Handle h = Courant();
    if (!h) {
        DessineLignesInfos(d, item, nullptr);
        return;
    }
    char lignes[3][128] = {};
    TexteInfosFormat(h, lignes[0], lignes[1], lignes[2], sizeof lignes[0]);
    DessineLignesInfos(d, item, lignes);
}

void DessineInfosSelection(DialogPtr d, int16_t item)
{
    Handle h = Courant();
    if (!h) {
        DessineLignesInfos(d, item, nullptr);
        return;
    }
    char lignes[3][128] = {};
    TexteInfosSelection(h, lignes[0], lignes[1], lignes[2], sizeof lignes[0]);
    DessineLignesInfos(d, item, lignes);
}

void TexteAscenseur(ControlHandle c, char *texte) { TexteValeurAscenseur(c, texte); }

// ---- Menus ----

// The first slot whose sample is empty, given to the layer; -1 none.
int16_t PrendSlotVide(uint16_t couche)
{
    Instrument *ins = E()->ensemble;
    for (int16_t k = 0; ins && k < kNbSlotsSamples; k++) {
        Handle h = Entete(k);
        // Finding a slot does not fill it. Its top key stays at zero or below until a sample is
        // installed, so a second call returns the same slot, simply moved to the layer asked for.
        if (h && ToucheHaute(h) <= 0) {
            ins->modele.zones[k].couche = (uint8_t)couche;
            return k;
        }
    }
    return -1;
}

// Copies the current zone's stored values into the page's items; nothing is written back to the
// zone. The level shown is the low byte of mot16 alone, and the check boxes show 1 for whatever
// non-zero value is stored.
void MontreChampsSample(DialogPtr d)
{
    const ZoneEchantillon *z = ZoneCourante();
    if (!d || !z)
        return;
    SetValeurItem(d, kItemPageBoucle, z->valeurs[2] ? 1 : 0);
    SetValeurItem(d, kItemPageDrapeau, z->octet15 ? 1 : 0);
    SetNombreItem(d, kItemPageTaux2, (int16_t)z->valeurs[0]);
    SetNombreItem(d, kItemPageTaux3, (int16_t)z->valeurs[1]);
    SetNombreItem(d, kItemPageTaux1, (int16_t)z->limite);
    SetNombreItem(d, kItemPageNiveau, (int16_t)(z->mot16 & 0xFF));
}

// After a choice of layer or sample: the new current sample on the page.
void MontreNouveauCourant(DialogPtr d)
{
    MontreChampsSample(d);
    // Must follow the change of e->courant, since the loading reads that index. It also sets the
    // loop fraction that the next lines show, so it has to come before them.
    ChargeSampleCourant(d);
    if (d) {
        SetNombreItem(d, kItemPageFraction, (int16_t)PourMilleDeFraction(E()->fraction));
        RedessineVueSample(d);
        ActiveSelonCouches(d);
        RedessineItem(d, kItemPageBoutonLayer);
        RedessineItem(d, kItemPageBoutonSample);
    }
}

void CommandeMenuEdition(DialogPtr d)
{
    Rect r;
    GetRectItem(d, kItemPageEdition, &r);
    r.right = (int16_t)(r.left + kLargeurMenuEdition);
    MenuHandle m = CreeMenuTemporaire(&r, kMenuEdition);
    if (!m)
        return;
    RemplitMenuSTR(m, kListeEdition, 0);
    const int16_t n = CountMItems(m);
    const struct {
        int16_t item;
        char touche;
    } touches[] = {{1, 'Z'}, {2, 'C'}, {3, 'X'}, {4, 'V'}, {8, 'A'}, {11, 'R'}, {27, 'I'}, {28, 'E'}};
    // A shortcut is set just for items the list resource really provided, so a shorter list gets
    // no command on a missing item. The letters and numbers must agree with the table in
    // FiltreClavierSamples, which runs the same commands from the keyboard.
    for (const auto &t : touches)
        if (t.item <= n)
            SetItemCmd(m, t.item, t.touche);
    // Comes after the filling and the shortcuts, because it works on entries that must already
    // exist, and before the menu opens.
    PrepareMenuEditionSample(m);
    const int16_t choix = PopupMenuSouris(m, 0);
    // The menu is released before the command runs, so a command that opens a dialog of its own
    // does not do so with this temporary menu still alive. A choice of 0 means that nothing was
    // picked.
    DisposeMenuTemporaire(m);
    if (choix > 0)
        CommandeEditionSample(d, choix);
    RedessineItem(d, kItemPageEdition);
}

void CommandeMenuTraitements(DialogPtr d)
{
    Rect r;
    GetRectItem(d, kItemPageTraitements, &r);
    r.right = (int16_t)(r.left + kLargeurMenuTraitements);
    MenuHandle m = CreeMenuTemporaire(&r, kMenuTraitements);
    if (!m)
        return;
    RemplitMenuSTR(m, kListeTraitements, 0);
    // Setting the shortcut needs item 3 to exist, which is checked against the number of entries
    // loaded from the list.
    if (CountMItems(m) >= kCommandeChercheBoucle)
        SetItemCmd(m, kCommandeChercheBoucle, 'B');
    (void)kNbItemsMenuEdition;
    (void)kNbItemsMenuTraitements;
    const int16_t choix = PopupMenuSouris(m, 0);
    DisposeMenuTemporaire(m);
    if (choix > 0)
        EditeurSample(d, choix);
    RedessineItem(d, kItemPageTraitements);
}

// ---- Play and record ----

void BasculeEcoute(DialogPtr d)
{
    // Starts the preview, or stops it when it runs. The sample is never played directly: a 16-bit
    // copy at the output's rate is made and kept in e->ecoute, where StoppeEcoute later finds and
    // frees it.
    EtatEditionSamples *e = E();
    if (e->enEcoute) {
        StoppeEcoute(d);
        return;
    }
    Handle h = Courant();
    if (!h)
        return;
    // Set before the redraw, as the button's picture is chosen from this flag. If the conversion
    // or the launch fails, the end of the method clears it and redraws, so the button does not
    // stay lit over silence.
    e->enEcoute = 1;
    if (d)
        RedessineItem(d, kItemPageEcoute);
    const uint32_t sortie = GetSampleRateSortie(nullptr);
    // A copy left by an earlier preview is freed first; otherwise the assignment below would lose
    // its handle.
    DisposeHandleMem(e->ecoute.echantillon);
    e->ecoute.echantillon = CvtBuffDugit(h, 16, sortie, 0);
    Boolean lance = false;
    if (e->ecoute.echantillon) {
        const uint32_t frequence = LitEnteteEchantillon(h).frequence;
        e->ecoute.enCours = 0;
        // The selection counts frames at the sample's own rate, while the copy runs at the
        // output's. The same instant has another index there: frame 22050 at 44100 Hz is half a
        // second in, which is frame 24000 at 48000 Hz.
        e->ecoute.debutSelection = ConvertitPositionFrequence(e->selectionDebut, frequence, sortie);
        e->ecoute.finSelection = ConvertitPositionFrequence(e->selectionFin, frequence, sortie);
        lance = LanceEcoute(&e->ecoute, sortie, 16);
    }
    if (!lance) {
        e->enEcoute = 0;
        DisposeHandleMem(e->ecoute.echantillon);
        e->ecoute.echantillon = nullptr;
        if (d)
            RedessineItem(d, kItemPageEcoute);
    }
}

void EcouteNoteRacine(DialogPtr d, int32_t duree)
{
    Instrument *ins = E()->ensemble;
    ContexteDialogue *c = GetContexteDialogueInstrument();
    if (!ins || !c)
        return;
    // A root item that gives a negative key falls back to 60, so that a note can still be played.
    const int16_t racine = GetDegreItem(d, kItemPageRacine);
    LitEtEcouteInstrument(c, ins, racine < 0 ? kNoteRacineImport : racine, duree, true);
}

// Records a new sample into the current slot. The recording dialog works from the slot's playable
// form, and its result is copied into the edit table while the slot keeps its root and top keys.
// The dialog is redrawn at the end even when nothing was recorded.
void Enregistre(DialogPtr d)
{
    EtatEditionSamples *e = E();
    Instrument *ins = e->ensemble;
    Handle jouable = ins ? ins->modele.echantillons[kTableJouable][e->courant] : nullptr;
    if (!jouable || !*jouable) {
        ErreurFichier(kSourceErreur, 1);
        return;
    }
    // The preview is ended before the recording dialog opens, which also frees the converted copy
    // it was playing.
    StoppeEcoute(d);
    Handle nouveau = DialogueEnregistrementSample(jouable, false);
    if (nouveau) {
        const EchantillonDgit n = LitEnteteEchantillon(nouveau);
        EchantillonDgit j = LitEnteteEchantillon(jouable);
        // The playable form's header takes the bit depth and the rate of the recording, and its
        // other fields stay as they were.
        j.nbBits = n.nbBits;
        j.frequence = n.frequence;
        EcritEnteteEchantillon(jouable, j);
        // The copy asks for the recording's own depth and rate, so neither changes. The recording
        // can then be disposed of at once, whether or not the copy succeeded.
        Handle copie = CvtBuffDugit(nouveau, n.nbBits, n.frequence, 0);
        DisposeHandleMem(nouveau);
        if (!copie) {
            ErreurGraveStr(kChaineCopieEnregistrement);
        } else {
            EchantillonDgit c = LitEnteteEchantillon(copie);
            const EchantillonDgit ancien = LitEnteteEchantillon(Courant());
            c.noteRacine = ancien.noteRacine;
            c.noteHaute = ancien.noteHaute;
            // A top key below 1 marks an empty slot, so a recording into a fresh slot would stay
            // out of the menus and the layer count. It is given the highest key instead, and the
            // item and button are brought up to date with it.
            if ((int8_t)c.noteHaute < 1) {
                c.noteHaute = kToucheHauteMax;
                SetNomNoteItem(d, kItemPageToucheHaute, kToucheHauteMax);
                RedessineItem(d, kItemPageBoutonSample);
            }
            // The loop of the replaced sample pointed into other audio, so it is not carried over.
            // Zero for both ends means no loop.
            c.debutBoucle = 0;
            c.finBoucle = 0;
            EcritEnteteEchantillon(copie, c);
            RemplaceEchantillonEdition(e->courant, copie);
            if (Prefs.IsEcraseRangeSonNumerique)
                RazChampsImport(d);
            ins->sonCharge = 0;
            ChargeSampleCourant(d);
            // Stores the fields after ChargeSampleCourant has filled them for the new sample; the
            // other way round it would take what the page showed for the old one.
            MemoriseChampsSample(d);
        }
    }
    InvalideRectDialogue(d, &GetDialogPort(d)->portRect);
    DrawDialog(d);
}

} // namespace

// ---- What the page shows, as texts ----

int16_t NbCouchesSamples(void)
{
    int16_t couches = 0;
    Instrument *ins = E()->ensemble;
    // Gives the highest layer in use plus one, not the number of layers that hold samples: with
    // samples in layers 0 and 2 alone the result is 3. Empty slots are ignored whatever layer they
    // carry, and an empty set still counts as one layer.
    for (int16_t k = 0; ins && k < kNbSlotsSamples; k++)
        if (ToucheHaute(Entete(k)) > 0)
            couches = std::max<int16_t>(couches, (int16_t)(ins->modele.zones[k].couche + 1));
    return std::max<int16_t>(couches, 1);
}

// The lowest slot that both belongs to the layer and holds a sample, or -1. The test of the top
// key matters, since empty slots carry a layer number too.
int16_t PremierSampleCouche(uint16_t couche)
{
    Instrument *ins = E()->ensemble;
    for (int16_t k = 0; ins && k < kNbSlotsSamples; k++)
        if (ToucheHaute(Entete(k)) > 0 && ins->modele.zones[k].couche == couche)
            return k;
    return -1;
}

// Makes a layer current together with one of its samples, or with an empty slot given to it when
// it has none. Layers 0 to 3 are accepted.
Boolean ChangeCoucheSamples(uint16_t couche)
{
    EtatEditionSamples *e = E();
    if (!e->ensemble || couche >= kNbCouchesMax)
        return false;
    int16_t k = PremierSampleCouche(couche);
    if (k < 0)
        k = PrendSlotVide(couche);
    if (k < 0) {
        Collapse("Plus de samples disponibles");
        return false;
    }
    // Layer and slot are changed together, and not before a slot is found. A refusal therefore
    // leaves the previous choice whole, and callers may go on showing it.
    e->couche = couche;
    e->courant = k;
    return true;
}

Boolean NouveauSampleCouche(void)
{
    // Moves the current index to an empty slot of the current layer. The slot still has no top
    // key, so the sample button shows it as a new sample.
    EtatEditionSamples *e = E();
    const int16_t k = e->ensemble ? PrendSlotVide(e->couche) : -1;
    if (k < 0) {
        Collapse("Plus de samples disponibles");
        return false;
    }
    e->courant = k;
    return true;
}

void TexteInfosFormat(Handle h, char *ligne1, char *ligne2, char *ligne3, size_t taille)
{
    const EchantillonDgit e = LitEnteteEchantillon(h);
    snprintf(ligne1, taille, GetChaineApp(kChaineFormatSample), (int)UnpackSampleRate(e.frequence), (int)e.nbBits);
    // Size in kilobytes: bits × frames / 8 gives bytes, / 1024 gives kilobytes, hence 8192. For 16
    // bits and 44100 frames that is 705600 / 8192 = 86. The product is taken on 64 bits because a
    // long sample would overflow 32.
    snprintf(ligne2, taille, GetChaineApp(kChaineTailleSample), (int)((int64_t)e.nbBits * e.longueur / 8192));
    const Instrument *ins = E()->ensemble;
    snprintf(ligne3, taille, "%s", ins && ins->echantillonsCharges ? "Modif." : "");
}

void TexteInfosSelection(Handle h, char *ligne1, char *ligne2, char *ligne3, size_t taille)
{
    const EtatEditionSamples *e = E();
    // Equal ends are an insertion point, shown by its position alone, and the loop below follows
    // the same rule. An end equal to its start therefore reads as no loop.
    if (e->selectionFin > e->selectionDebut)
        snprintf(ligne1, taille, GetChaineApp(kChaineSelectionSample), (int)e->selectionDebut, (int)e->selectionFin);
    else
        snprintf(ligne1, taille, GetChaineApp(kChainePositionSample), (int)e->selectionDebut);
    if (e->finBoucle > e->debutBoucle)
        snprintf(ligne2, taille, GetChaineApp(kChaineBoucleSample), (int)e->debutBoucle, (int)e->finBoucle,
                 (int)(e->finBoucle - e->debutBoucle));
    else
        snprintf(ligne2, taille, "%s", GetChaineApp(kChaineSansBoucleSample));
    snprintf(ligne3, taille, GetChaineApp(kChaineFramesSample), (int)LitEnteteEchantillon(h).longueur);
}

// ---- The page ----

Boolean InstallePageSamples(ContexteDialogue *contexte)
{
    DialogPtr d = contexte ? contexte->dialogue : nullptr;
    if (!d)
        return false;
    // The keyboard filter is installed on the dialog's context, so FiltreClavierSamples receives
    // the keys while this page is in use.
    contexte->filtre = FiltreClavierSamples;
    EtatEditionSamples *e = E();
    e->courant = 0;
    e->couche = 0;
    // The view is told its dialog before its controls are made, and FermePageSamples takes it away
    // again with null. The two calls go as a pair.
    SetDialogueVueSample(d);
    CreeControlePerso(d, kItemVueSample + 1, 0, 0, 0, TexteAscenseur, ActionAscenseurVue);
    // The action is attached just when the control was made; without it the page still opens, with
    // no zoom control to act on.
    if (ControlHandle z = InstallePotardItem(d, kItemZoomVue, 1))
        SetControlAction(z, ActionZoomVue);
    VueSample *v = GetVueSample();
    // The view keeps its own copy of the item's rectangle. ChargeSampleCourant reads it again at
    // each loading, so that it follows the item.
    GetRectItem(d, kItemVueSample, &v->rect);
    DefAfficheItemSurvol(d, kItemPageBoutonSample, DessineBoutonSample);
    DefAfficheItemSurvol(d, kItemPageBoutonLayer, DessineBoutonLayer);
    DefAfficheItemSurvol(d, kItemPageEdition, DessineBoutonEdition);
    DefAfficheItemSurvol(d, kItemPageTraitements, DessineBoutonTraitements);
    DefAfficheItem(d, kItemVueSample, DessineVue);
    DefAfficheItem(d, kItemInfosSelection, DessineInfosSelection);
    DefAfficheItem(d, kItemPageFormat, DessineInfosFormat);
    for (int16_t item : {kItemPageEcoute, kItemPageEnregistre, kItemPageBoucleEcoute})
        DefAfficheItemSurvol(d, item, DessineBoutonImageSample);
    DefAfficheItem(d, kItemPageSeparateurHaut, DessineSeparateur);
    DefAfficheItem(d, kItemPageSeparateurBas, DessineSeparateur);
    return true;
}

// Brings the whole page to the current slot: view range, loop, start position, fields, and an
// empty selection. The values flow from the header and the zone to the page, so edits not yet
// stored in the zone are overwritten; callers that must keep them validate the fields first.
void ChargeSampleCourant(DialogPtr dialogue)
{
    EtatEditionSamples *e = E();
    Handle h = Courant();
    if (!h)
        return;
    const EchantillonDgit entete = LitEnteteEchantillon(h);
    const uint32_t longueur = entete.longueur;
    // Frame counts are unsigned in the header and signed in the view, so a count beyond the signed
    // range is cut to the largest one instead of turning negative.
    const int32_t frames = (int32_t)std::min<uint32_t>(longueur, INT32_MAX);
    VueSample *v = GetVueSample();
    if (dialogue)
        GetRectItem(dialogue, kItemVueSample, &v->rect);
    v->ascenseur = 0;
    v->maxAscenseur = frames / UniteAscenseurVue(frames);
    e->debutBoucle = (uint32_t)entete.debutBoucle;
    // One word holds the loop end and its fraction: the low 24 bits are the frame, the top 8 the
    // fraction, moved to the high byte of a 16-bit value. For example 0x80001000 gives frame 4096
    // and fraction 0x8000.
    e->finBoucle = entete.finBoucle & 0xFFFFFF;
    e->fraction = (uint16_t)((entete.finBoucle >> 24) << 8);
    const ZoneEchantillon *z = ZoneCourante();
    e->positionDepart = z ? z->decalage : 0;
    CadreVueSample(0, frames);
    AfficheSampleCourant(dialogue, h);
    if (dialogue && z) {
        const Instrument *ins = e->ensemble;
        SetNombreItem(dialogue, kItemPageNiveau, (int16_t)(z->mot16 & 0xFF));
        SetNombreItem(dialogue, kItemPageTaux1, (int16_t)z->limite);
        SetNombreItem(dialogue, kItemPageTaux2, (int16_t)z->valeurs[0]);
        SetNombreItem(dialogue, kItemPageTaux3, (int16_t)z->valeurs[1]);
        SetNombreItem(dialogue, kItemPageFraction, (int16_t)PourMilleDeFraction(e->fraction));
        SetValeurItem(dialogue, kItemPageBoucle, z->valeurs[2] ? 1 : 0);
        SetValeurItem(dialogue, kItemPageDrapeau, z->octet15 ? 1 : 0);
        SetNombreItem(dialogue, kItemPagePedale, (int16_t)ins->pedale);
        SetNombreItem(dialogue, kItemPageGain, ins->gain);
        SetNombreItem(dialogue, kItemPageCourbe, ins->courbeVelocite);
        SetValeurItem(dialogue, kItemPageRendu, ins->variantesVelocite ? 1 : 0);
        ActiveSelonCouches(dialogue);
    }
    // The old selection belonged to another sample and could lie beyond this one's end. It is
    // reset before the two information items are redrawn, as the selection text reads it.
    FixeSelectionSample(0, 0);
    if (dialogue) {
        RedessineItem(dialogue, kItemInfosSelection);
        RedessineItem(dialogue, kItemPageFormat);
    }
}

void AfficheSampleCourant(DialogPtr dialogue, Handle sample)
{
    if (!dialogue || !sample || !*sample)
        return;
    const EchantillonDgit e = LitEnteteEchantillon(sample);
    SetNomNoteItem(dialogue, kItemPageToucheHaute, (int16_t)(int8_t)e.noteHaute);
    SetNomNoteItem(dialogue, kItemPageRacine, e.noteRacine);
    RedessineItem(dialogue, kItemPageBoutonSample);
}

void AfficheSampleSiPresent(DialogPtr dialogue, Handle sample)
{
    if (sample)
        AfficheSampleCourant(dialogue, sample);
}

void ChoisitLayer(DialogPtr dialogue)
{
    EtatEditionSamples *e = E();
    // The fields still describe the sample about to be left, so they are validated while it is
    // current. If they are refused, no menu opens and nothing changes.
    if (!e->ensemble || !ValideChampsSamples(dialogue, e->ensemble, 0, false))
        return;
    Rect r;
    GetRectItem(dialogue, kItemPageBoutonLayer, &r);
    r.right = (int16_t)(r.right + kElargissementMenuCouches);
    MenuHandle m = CreeMenuTemporaire(&r, kMenuEdition);
    if (!m)
        return;
    const int16_t couches = NbCouchesSamples();
    for (int16_t k = 0; k < kNbCouchesMax; k++) {
        char titre[128];
        TitreCouche(k, titre, sizeof titre);
        InsereItemMenuUTF(m, titre, k);
        // Layers in use can be chosen, plus the first one after them, so that layers are added in
        // order. With 2 in use, the entries 1 to 3 are open and 4 is greyed.
        if (k + 1 > couches + 1)
            DesactiveItemMenu(m, (int16_t)(k + 1));
    }
    const int16_t choix = PopupMenuSouris(m, (int16_t)(e->couche + 1));
    DisposeMenuTemporaire(m);
    if (choix < 1 || choix > kNbCouchesMax) {
        RedessineItem(dialogue, kItemPageBoutonLayer);
        return;
    }
    // Stopped after the choice is known, so closing the menu without choosing leaves the preview
    // running.
    StoppeEcoute(dialogue);
    if (ChangeCoucheSamples((uint16_t)(choix - 1)))
        MontreNouveauCourant(dialogue);
    RedessineItem(dialogue, kItemPageBoutonLayer);
}

void ChoisitSample(DialogPtr dialogue)
{
    EtatEditionSamples *e = E();
    if (!e->ensemble || !ValideChampsSamples(dialogue, e->ensemble, 0, false))
        return;
    Rect r;
    GetRectItem(dialogue, kItemPageBoutonSample, &r);
    MenuHandle m = CreeMenuTemporaire(&r, kMenuEdition);
    if (!m)
        return;
    // Maps menu rows to slots, as the menu leaves out empty slots and other layers. With samples
    // in slots 0, 3 and 7, row 2 leads to slots[1] = 3, and row 4, one past the samples, asks for
    // a new one.
    int16_t slots[kNbSlotsSamples];
    // coche is a row counted from 1. It stays 0, with no row marked, when the current slot is
    // empty and so not listed.
    int16_t n = 0, coche = 0;
    for (int16_t k = 0; k < kNbSlotsSamples; k++) {
        Handle h = Entete(k);
        if (ToucheHaute(h) > 0 && e->ensemble->modele.zones[k].couche == e->couche) {
            char titre[128];
            TitreSample(h, titre, sizeof titre);
            InsereItemMenuUTF(m, titre, n);
            slots[n++] = k;
            if (k == e->courant)
                coche = n;
        }
    }
    InsereItemMenuUTF(m, GetChaineApp(kChaineNouveauSample), n);
    const int16_t choix = PopupMenuSouris(m, coche);
    DisposeMenuTemporaire(m);
    if (choix < 1 || choix > n + 1) {
        RedessineItem(dialogue, kItemPageBoutonSample);
        return;
    }
    StoppeEcoute(dialogue);
    Boolean change = true;
    if (choix <= n)
        e->courant = slots[choix - 1];
    else
        change = NouveauSampleCouche();
    if (change)
        MontreNouveauCourant(dialogue);
    RedessineItem(dialogue, kItemPageBoutonSample);
}

// Puts the page's items back to the values of a plain import: root 60, gain 1000, the rest 0. It
// changes the items, not the zone or the header.
void RazChampsImport(DialogPtr dialogue)
{
    if (!dialogue)
        return;
    SetNomNoteItem(dialogue, kItemPageRacine, kNoteRacineImport);
    SetNombreItem(dialogue, kItemPageTaux2, 0);
    SetNombreItem(dialogue, kItemPageTaux3, 0);
    SetNombreItem(dialogue, kItemPagePedale, 0);
    SetNombreItem(dialogue, kItemPageGain, kGainImport);
    SetValeurItem(dialogue, kItemPageBoucle, 0);
    SetValeurItem(dialogue, kItemPageDrapeau, 0);
    SetValeurItem(dialogue, kItemPageRendu, 0);
}

void ArreteEcouteSample(void)
{
    // Null in place of a dialog stops the sound and frees the copy with no button redrawn, for
    // callers that have no page at hand.
    StoppeEcoute(nullptr);
}

Boolean FermePageSamples(DialogPtr dialogue, SDoc *doc)
{
    (void)dialogue;
    if (E()->ensemble) {
        // The score's playback is suspended while the preview is taken down and resumed
        // afterwards, and left alone when no document or score is given. The undo data and the
        // view's dialog are released even if no edition is open.
        PartitionHdl p = doc ? doc->partitionCourante : nullptr;
        if (p)
            SuspendLecture(p);
        StoppeEcoute(nullptr);
        if (p)
            ReprendLecture(p);
    }
    LibereAnnulationSample();
    SetDialogueVueSample(nullptr);
    return true;
}

Boolean FiltreClavierSamples(ContexteDialogue *contexte, EventRecord *evenement, int16_t *item)
{
    (void)item;
    DialogPtr d = contexte ? contexte->dialogue : nullptr;
    if (!d || !evenement || (evenement->what != keyDown && evenement->what != autoKey) || !E()->ensemble)
        return false;
    char c = (char)(evenement->message & 0xFF);
    // Letters are folded to capitals, so the tables below need one entry a letter and Command-c
    // works with Caps Lock on or off.
    if (c >= 'a' && c <= 'z')
        c = (char)(c - 'a' + 'A');
    if (!(evenement->modifiers & cmdKey)) {
        // Space toggles the preview, yet false is returned as for the other keys typed without
        // Command: the event goes on to the dialog's usual handling.
        if (c == ' ')
            BasculeEcoute(d);
        return false;
    }
    const struct {
        char touche;
        int16_t commande;
    } edition[] = {{8, 7}, {'A', 8}, {'C', 2}, {'E', 28}, {'I', 27}, {'R', 11}, {'V', 4}, {'X', 3}, {'Z', 1}};
    EffaceCurseurInsertion(d);
    for (const auto &t : edition)
        if (c == t.touche) {
            CommandeEditionSample(d, t.commande);
            return true;
        }
    if (c == 'B') {
        EditeurSample(d, kCommandeChercheBoucle);
        return true;
    }
    if (c == '+' || c == '=' || c == '-') {
        VueSample *v = GetVueSample();
        // The zoom's fraction is dropped before the step, so keys move between whole values: from
        // 3.6, plus gives 4 and minus gives 2. It never goes below 1. The equals key counts as
        // plus, which shares its key on many keyboards.
        const int32_t zoom = (int32_t)GetZoomVue() + (c == '-' ? -1 : 1);
        EffaceCurseurLecture();
        SetZoomVue((float)std::max<int32_t>(zoom, 1));
        // The scroll range depends on the zoom, so it is worked out after the new zoom is set and
        // before the view is drawn with it.
        v->maxAscenseur = MaxAscenseurVue();
        RedessineVueSample(d);
        return true;
    }
    return false;
}

void TraitePageSamples(ContexteDialogue *contexte, EventRecord *evenement, int16_t item, Instrument *instrument)
{
    DialogPtr d = contexte ? contexte->dialogue : nullptr;
    EtatEditionSamples *e = E();
    if (!d || !e->ensemble)
        return;
    (void)instrument;
    // These steps run on calls with no item as well, so the return for item <= 0 must stay below
    // them: they move the playback cursor, notice that a preview has ended, which relights the
    // button and frees its copy, and blink the insertion cursor.
    SuitCurseurLecture();
    if (e->enEcoute && EcouteFinie(&e->ecoute))
        StoppeEcoute(d);
    ClignoteCurseurInsertion(d);
    if (item <= 0)
        return;
    EffaceCurseurInsertion(d);
    const uint16_t modificateurs = evenement ? evenement->modifiers : 0;
    Instrument *ins = e->ensemble;
    switch (item) {
    case kItemPageRendu:
    case kItemPageBoucle:
    case kItemPageDrapeau:
        InverseCaseItem(d, item);
        break;
    case kItemPageAvances:
        // The box is ticked before the validation, which reads the page's items, and the layer
        // dialog opens just when the fields are accepted.
        SetValeurItem(d, kItemPageRendu, 1);
        if (ValideChampsSamples(d, ins, 0, false))
            DialogueCouchesInstrument(ins);
        break;
    case kItemPageBoutonSample:
        ChoisitSample(d);
        break;
    case kItemVueSample: {
        Point p = evenement ? evenement->where : Point{0, 0};
        GrafPtr avant = nullptr;
        GetPort(&avant);
        // GlobalToLocal converts into the current port, so the dialog's port is made current for
        // the conversion and the caller's is put back before the click is handled.
        _SetPort(GetDialogPort(d));
        GlobalToLocal(&p);
        _SetPort(avant);
        CliqueVueSample(d, p, modificateurs);
        break;
    }
    case kItemAscenseurVue:
        EffaceCurseurLecture();
        CliqueAscenseurVue(d);
        break;
    case kItemZoomVue:
        EffaceCurseurLecture();
        RedessineVueSample(d);
        break;
    case kItemPageEdition:
        CommandeMenuEdition(d);
        // A command may have changed the instrument's own fields, so the page is refreshed after
        // it, as it is after a treatment or a recording.
        RafraichitPageInstrument(contexte, GetInstrumentDialogue());
        break;
    case kItemPageTraitements:
        CommandeMenuTraitements(d);
        RafraichitPageInstrument(contexte, GetInstrumentDialogue());
        break;
    case kItemPageEcoute:
        // Command is tested first and wins when Shift is held too. Both play the root note through
        // the instrument for a fixed length; a plain click toggles the preview of the sample
        // itself.
        if (modificateurs & cmdKey)
            EcouteNoteRacine(d, kDureeEcouteCommande);
        else if (modificateurs & shiftKey)
            EcouteNoteRacine(d, kDureeEcouteMaj);
        else
            BasculeEcoute(d);
        break;
    case kItemPageEnregistre:
        Enregistre(d);
        RafraichitPageInstrument(contexte, GetInstrumentDialogue());
        break;
    case kItemPageBoucleEcoute:
        // Flips the low bit and keeps the others; this is the bit the button's drawing tests to
        // choose its picture.
        SetBoucleEcouteSample((uint8_t)(GetBoucleEcouteSample() ^ 1));
        RedessineItem(d, kItemPageBoucleEcoute);
        break;
    case kItemPageBoutonLayer:
        ChoisitLayer(d);
        break;
    case kItemPageLayers:
        if (ValideChampsSamples(d, ins, 0, false))
            DialogueLayersInstrument(ins);
        break;
    default:
        break;
    }
}
