// The effects editor dialog.
#include "BrEEditeFx.h"

#include "BREPOBJ.h"
#include "BrEEditeFxGraphes.h"
#include "BreChoixPredefinis.h"
#include "BreAlertes.h"
#include "BreDialogue.h"
#include "BreDialoguesFichiers.h"
#include "BreDossiers.h"
#include "BreEditionTexte.h"
#include "BreItems.h"
#include "BreLangue.h"
#include "BrePlayKit.h"
#include "BreLectureDocument.h"
#include "BreRessources.h"
#include "BreStyles.h"
#include "BreUserPanes.h"
#include "ColorManager.h"
#include "ConfigNumerique.h"
#include "Dialogs.h"
#include "ExtendedTEDraw.h"
#include "MouseKeys.h"
#include "BreAccesPortee.h"
#include "ArithmetiqueMesures.h"
#include "BreDocument.h"
#include "Portees.h"
#include "SSELECT.h"
#include "TempsElements.h"
#include "TypesPortees.h"
#include "BreEditeurIcone.h"
#include "BreIconesCouleur.h"
#include "Paths.h"
#include "PortText.h"
#include "PresetsFx.h"
#include "BreSauveFx.h"
#include "Resources.h"
#include "Memory.h"
#include "SIMAGES.h"
#include "SNUANCES.h"
#include "Shapes.h"
#include "StringResources.h"
#include "TextState.h"

#include <cstddef>
#include <cstdio>
#include <initializer_list>
#include <cstdlib>
#include <cstring>

namespace {

// Runs a modal editor for one effect object, or for a bare parameter block wrapped in a temporary
// object. The user picks a kind in the chain and a variant for it; these select a table of rows
// that drives the graphs, the numeric fields and the check boxes. Edits go straight into the
// object being edited, and playback or a preview callback is told of them, while a copy taken at
// opening is put back on Cancel. The state is held in file-level variables, which must be set
// before any drawing or click routine runs and are restored when a nested editor closes.
enum {
    kItemOK = 1,
    kItemAnnuler = 2,
    kItemEcouter = 3,
    kItemSauver = 4,
    kItemCharger = 5,
    kItemPredefini = 6,
    kItemChaine = 7,
    kItemVariantes = 8,
    kItemPanneau = 9,
    kItemZone = 10,
    kItemNom = 11,
    kItemStyle = 12,
    kItemCommentaire = 13,
    kItemIcone = 14,
    kItemChoixIcone = 15,
    kItemEditeIcone = 16,
    kItemAffiche = 17,
    kItemCopier = 18,
    kItemColler = 19,
    kItemPressePapier = 20,
    kItemAction = 21,
    kItemSens = 22,
    // The row items run in groups of four: label, number field, range text and smoothing box.
    // Items 23 to 46 therefore make six groups, and MontreLignes, LitChamps and the dialog loop
    // all rely on this layout.
    kItemPremiereLigne = 23,
    kItemDerniereLigne = 46,
    kItemLibelleNom = 47,
    kItemLibelleCommentaire = 48,
    // The Copy and Paste pictures (910 and 911 are the jumps dialog's).
    kImageCopier = 10047,
    kImageColler = 10048,
    kImageEntree = 10001,
    kImageSortie = 10002,
    kImageGenre = 10003,
    kImageOmbre = 10043,
    kImageGenreCourant = 10044,
    kImageVarianteCourante = 10045,
    kImageGarde = 10046,
    kImageEcouter = 11010,
    kImageEcouterOn = 11011,
    kPremiereIconeCouleur = 10001,
    kDerniereIconeCouleur = 10030,
    kDialogueChoixIcone = 10001,
    kEntreeFichierFx = 5,
    kCurseurAttente = 40,
    kHauteurLigne = 21,
    // The chain diagram's step between kinds: the last caption stays above
    // the output picture.
    kPasChaine = 47
};

// Rows store a byte offset into ParamFx rather than a pointer, so one table serves whichever
// object is being edited; Octet turns the offset back into an address.
#define CHAMP(nom) ((int16_t)offsetof(ParamFx, nom))
#define SANS ((int16_t)kSansChampFx)

// The parameter rows of each kind and variant.
LigneParamFx sResonateurFixe[] = {
    {1, 30, 50, 4000, CHAMP(fixeFrequence), CHAMP(fixeFrequenceLisse), DessineCurseurResonateur, SourisCurseur, 0, {}, 0},
    {2, 31, 0, 100, CHAMP(fixeResonance), CHAMP(fixeResonanceLisse), DessineBarreGauche32, SourisBarre, 0, {}, 0},
    {3, 31, 0, 200, CHAMP(fixeGain), SANS, DessineBarreDroite48, SourisBarre, 0, {}, 0},
    {kFinLignesFx, 0, 0, 0, SANS, SANS, nullptr, nullptr, 0, {}, 0}};
// The first four rows share one drawing routine and must stay adjacent: DessinePanneau draws the
// graph once and gives its rectangle to the rows that follow. The closing row is also data, since
// it names the byte behind the direction check box.
LigneParamFx sResonateurLfo[] = {
    {4, 30, 50, 4000, CHAMP(lfoFrequence), SANS, DessineLfoResonateur, SourisLfoCentre, 0, {}, 0},
    {5, 30, 50, 4000, CHAMP(lfoFrequenceMin), SANS, DessineLfoResonateur, SourisLfoMinimum, 0, {}, 0},
    {6, 30, 50, 4000, CHAMP(lfoFrequenceMax), SANS, DessineLfoResonateur, SourisLfoMaximum, 0, {}, 0},
    {7, 32, 1, 5000, CHAMP(lfoPeriode), SANS, DessineLfoResonateur, SourisLfoPeriode, 0, {}, 0},
    {2, 31, 0, 100, CHAMP(lfoResonance), CHAMP(lfoResonanceLisse), DessineBarreGauche32, SourisBarre, 0, {}, 0},
    {3, 31, 0, 200, CHAMP(lfoGain), SANS, DessineBarreDroite48, SourisBarre, 0, {}, 0},
    {kLigneSensFx, 0, 0, 0, CHAMP(lfoSens), SANS, nullptr, nullptr, 0, {}, 0}};
// Two frequency limits and two volume limits are edited on the same graph, so these four rows also
// have to stay together. A unit of -1 shows no unit text.
LigneParamFx sWah[] = {
    {5, 30, 50, 4000, CHAMP(wahFrequenceMin), SANS, DessineZoneWah, SourisWah, 0, {}, 0},
    {6, 30, 50, 4000, CHAMP(wahFrequenceMax), SANS, DessineZoneWah, SourisWah, 0, {}, 0},
    {8, -1, 0, 100, CHAMP(wahVolumeMin), SANS, DessineZoneWah, SourisWah, 0, {}, 0},
    {9, -1, 0, 100, CHAMP(wahVolumeMax), SANS, DessineZoneWah, SourisWah, 0, {}, 0},
    {2, 31, 0, 100, CHAMP(wahResonance), CHAMP(wahResonanceLisse), DessineBarreGauche32, SourisBarre, 0, {}, 0},
    {3, 31, 0, 200, CHAMP(wahGain), SANS, DessineBarreDroite48, SourisBarre, 0, {}, 0},
    {kFinLignesFx, 0, 0, 0, SANS, SANS, nullptr, nullptr, 0, {}, 0}};
LigneParamFx sDistorsion[] = {
    {11, -1, 0, 100, CHAMP(distorsionTone), SANS, DessinePaveDistorsion, SourisPave, 0, {}, 0},
    {19, 31, 0, 100, CHAMP(distorsionPuissance), SANS, DessinePaveDistorsion, SourisPave, 0, {}, 0},
    {3, 31, 0, 100, CHAMP(distorsionGain), SANS, DessineBarreDroite48, SourisBarre, 0, {}, 0},
    {kFinLignesFx, 0, 0, 0, SANS, SANS, nullptr, nullptr, 0, {}, 0}};
LigneParamFx sOverdrive[] = {
    {11, -1, 0, 100, CHAMP(overdriveTone), SANS, DessinePaveDistorsion, SourisPave, 0, {}, 0},
    {19, 31, 0, 100, CHAMP(overdrivePuissance), SANS, DessinePaveDistorsion, SourisPave, 0, {}, 0},
    {3, 31, 0, 100, CHAMP(overdriveGain), SANS, DessineBarreDroite48, SourisBarre, 0, {}, 0},
    {kFinLignesFx, 0, 0, 0, SANS, SANS, nullptr, nullptr, 0, {}, 0}};
LigneParamFx sFlanger[] = {
    {12, 33, 0, 11000, CHAMP(flangerDelaiMin), SANS, DessineLfoFlanger, SourisLfoMinimum, 0, {}, 0},
    {13, 33, 0, 11000, CHAMP(flangerDelaiMax), SANS, DessineLfoFlanger, SourisLfoMaximum, 0, {}, 0},
    {7, 32, 0, 5000, CHAMP(flangerPeriode), SANS, DessineLfoFlanger, SourisLfoPeriode, 0, {}, 0},
    {19, 31, 0, 100, CHAMP(flangerPuissance), SANS, DessineBarreGauche32, SourisBarre, 0, {}, 0},
    {kFinLignesFx, 0, 0, 0, SANS, SANS, nullptr, nullptr, 0, {}, 0}};
// Uses the same fields as sFlanger but limits the period to 200. A period of 3000 set in the other
// variant is displayed as 200 here, and SynchroniseChamps then stores 200.
LigneParamFx sFlangerRapide[] = {
    {12, 33, 0, 11000, CHAMP(flangerDelaiMin), SANS, DessineLfoFlanger, SourisLfoMinimum, 0, {}, 0},
    {13, 33, 0, 11000, CHAMP(flangerDelaiMax), SANS, DessineLfoFlanger, SourisLfoMaximum, 0, {}, 0},
    {7, 32, 0, 200, CHAMP(flangerPeriode), SANS, DessineLfoFlanger, SourisLfoPeriode, 0, {}, 0},
    {19, 31, 0, 100, CHAMP(flangerPuissance), SANS, DessineBarreGauche32, SourisBarre, 0, {}, 0},
    {kFinLignesFx, 0, 0, 0, SANS, SANS, nullptr, nullptr, 0, {}, 0}};
LigneParamFx sGraveAigu[] = {
    {22, 31, 0, 100, CHAMP(grave), CHAMP(graveAiguLisse), DessinePaveEqualizer, SourisPave, 0, {}, 0},
    {23, 31, 0, 100, CHAMP(aigu), SANS, DessinePaveEqualizer, SourisPave, 0, {}, 0},
    {3, 31, 0, 200, CHAMP(equalizerGain), CHAMP(gainLisse), DessineBarreDroite112, SourisBarre, 0, {}, 0},
    {24, 31, 0, 200, CHAMP(limiter), SANS, DessineBarreDroite48, SourisBarre, 0, {}, 0},
    {kFinLignesFx, 0, 0, 0, SANS, SANS, nullptr, nullptr, 0, {}, 0}};
// The second row is flagged as having no dialog items: the band levels are changed on the graph
// alone, and the row loops skip it when they assign item groups.
LigneParamFx sMultiBandes[] = {
    {10, -1, -48, 48, CHAMP(multiBandeGain), CHAMP(gainLisse), DessineBarreGauche32, SourisBarre, 0, {}, 0},
    {10, -1, -24, 24, CHAMP(multiBandeNiveaux), SANS, DessineBandes, SourisBandes, 1, {}, 0},
    {kFinLignesFx, 0, 0, 0, SANS, SANS, nullptr, nullptr, 0, {}, 0}};
LigneParamFx sPanningFixe[] = {
    {14, -1, -100, 100, CHAMP(stereo), CHAMP(stereoLisse), DessineCurseurPanning, SourisCurseur, 0, {}, 0},
    {kFinLignesFx, 0, 0, 0, SANS, SANS, nullptr, nullptr, 0, {}, 0}};
LigneParamFx sPanningLfo[] = {
    {15, -1, -100, 100, CHAMP(lfoStereo), SANS, DessineLfoPanning, SourisLfoCentre, 0, {}, 0},
    {16, -1, -100, 100, CHAMP(lfoStereoMin), SANS, DessineLfoPanning, SourisLfoMinimum, 0, {}, 0},
    {17, -1, -100, 100, CHAMP(lfoStereoMax), SANS, DessineLfoPanning, SourisLfoMaximum, 0, {}, 0},
    {7, 32, 1, 5000, CHAMP(lfoPanningPeriode), SANS, DessineLfoPanning, SourisLfoPeriode, 0, {}, 0},
    {kLigneSensFx, 0, 0, 0, CHAMP(lfoPanningSens), SANS, nullptr, nullptr, 0, {}, 0}};
// The closing row of the delay and reverb tables carries the ping-pong byte, shown in the same
// check box item that the LFO tables use for direction.
LigneParamFx sDelai[] = {
    {18, 32, 10, 500, CHAMP(delaiTemps), SANS, DessineDelai, SourisPave, 0, {}, 0},
    {19, 31, 0, 100, CHAMP(delaiPuissance), SANS, DessineDelai, SourisPave, 0, {}, 0},
    {kLignePingPongFx, 0, 0, 0, CHAMP(delaiPingPong), SANS, nullptr, nullptr, 0, {}, 0}};
LigneParamFx sDelaiMultiple[] = {
    {18, 32, 10, 500, CHAMP(delaiMultTemps), SANS, DessineDelaiMultiple, SourisPave, 0, {}, 0},
    {19, 31, 0, 100, CHAMP(delaiMultPuissance), SANS, DessineDelaiMultiple, SourisPave, 0, {}, 0},
    {kLignePingPongFx, 0, 0, 0, CHAMP(delaiMultPingPong), SANS, nullptr, nullptr, 0, {}, 0}};
LigneParamFx sReverb[] = {
    {18, 32, 200, 5000, CHAMP(reverbTemps), SANS, DessineReverb, SourisReverb, 0, {}, 0},
    {19, 31, 0, 100, CHAMP(reverbPuissance), SANS, DessineReverb, SourisReverb, 0, {}, 0},
    {kLignePingPongFx, 0, 0, 0, CHAMP(reverbPingPong), SANS, nullptr, nullptr, 0, {}, 0}};

// The position in each list is the variant number stored in the parameters, and 0 ends the list.
// The id less 10000 is also the caption's index, so 10013 uses caption 13.
const int16_t kIconesResonateur[] = {10011, 10012, 10013, 10014, 10015, 0};
const int16_t kIconesDistorsion[] = {10011, 10012, 10016, 10017, 0};
const int16_t kIconesFlanger[] = {10011, 10012, 10018, 10024, 0};
const int16_t kIconesEqualizer[] = {10011, 10012, 10025, 10026, 0};
const int16_t kIconesPanning[] = {10011, 10012, 10019, 10020, 0};
const int16_t kIconesReverb[] = {10011, 10012, 10021, 10022, 10023, 0};
const int16_t *const kIcones[kNbGenresFx] = {kIconesResonateur, kIconesDistorsion, kIconesFlanger,
                                              kIconesEqualizer,  kIconesPanning,    kIconesReverb};

const RGBColor kFondsVariantes[kNbGenresFx] = {{52428, 65535, 44564}, {65535, 65535, 41942},
                                               {65535, 48496, 62258}, {52428, 57671, 63569},
                                               {65535, 52428, 28835}, {39321, 65535, 65535}};

// Process-wide state.
int16_t sGenre;
// A cached copy of the current kind's activity, refreshed by MontreLignes; the authoritative value
// is in the parameters.
int32_t sVariante;
// Null for variants 0 and 1, which have no rows, so loops over it test the pointer first.
LigneParamFx *sLignes;
// Outlives the dialog: an effect copied in one session can be pasted in the next until
// VidepressePapierFx is called.
ObjetFX sPressePapier;
Boolean sPressePapierPlein;
Boolean sEcoute;
DialogPtr sDialogue;
// The caller's own object, changed while the dialog is open rather than at OK.
ObjetFX *sFx;
PartitionHdl sPartition;
PorteeHdl sPortee;
RappelParamFx sApercu, sAction;
// sOuvertures counts the successful openings still held; the two files are closed when the last
// one is released.
int16_t sFichierLocal, sFichierCommun, sOuvertures;
// What Listen changes, noted at opening.
uint8_t sModeJeu, sOptionJeu;
LongRect sZone;
uint8_t sGenreZone;
Boolean sJoueeOuverture;

void Couleur(const RGBColor &c) { RGBForeColor(&c); }

void TexteA(int16_t x, int16_t y, const char *s, Boolean gras, float taille = 9)
{
    TextFont(GetPoliceStandard(0));
    TextSize(taille);
    TextFace(gras ? 1 : 0);
    _MoveTo(x, y);
    TeloDrawText(s, 0, (int32_t)strlen(s), false);
    TextFace(0);
}

int16_t LargeurTexte(const char *s)
{
    TextFont(GetPoliceStandard(0));
    TextSize(9);
    return (int16_t)FStringWidth(s);
}

int16_t NbLignes(const LigneParamFx *l)
{
    int16_t n = 0;
    while (l && l[n].libelle > 0)
        n++;
    return n;
}

// Walks to the row that ends the table and returns it if it describes a check box, otherwise null.
// Requires a table closed by a row whose label is not positive.
const LigneParamFx *LigneCase(const LigneParamFx *l)
{
    if (!l)
        return nullptr;
    while (l->libelle > 0)
        l++;
    return l->libelle == kLigneSensFx || l->libelle == kLignePingPongFx ? l : nullptr;
}

// Address of a field in the edited object. Check boxes use it as one byte, numeric rows as a
// 16-bit value; sFx must be set.
uint8_t *Octet(int16_t champ) { return (uint8_t *)&sFx->parametres + champ; }

// InvalRect acts on the current port, so the dialog's port is selected for the call and the
// previous one put back. The item is drawn later, at the next update.
void Redessine(int16_t item)
{
    if (!sDialogue)
        return;
    Rect r;
    GetRectItem(sDialogue, item, &r);
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(GetDialogPort(sDialogue));
    InvalRect(&r);
    _SetPort(avant);
}

void RedessinePanneau(void) { Redessine(kItemPanneau); }

// ---- Drawing of the user items ---------------------------------------------

void DessinePanneau(DialogPtr d, int16_t item)
{
    Rect r;
    GetRectItem(d, item, &r);
    DessineFondPanneauFx(&r);
    if (sLignes && sLignes[0].libelle > 0) {
        SetLignesGraphesFx(sLignes);
        for (int16_t i = 0; sLignes[i].libelle > 0; i++) {
            // A row using the same routine as the one before belongs to the same graph. Copying
            // the rectangle lets its own mouse routine work on that graph without drawing it
            // twice.
            if (i > 0 && sLignes[i].dessin == sLignes[i - 1].dessin) {
                sLignes[i].rectGraphe = sLignes[i - 1].rectGraphe;
                continue;
            }
            if (sLignes[i].dessin)
                sLignes[i].dessin(&sLignes[i], &r);
        }
        return;
    }
    Couleur({0, 0, 0});
    TexteA((int16_t)(r.left + 24), (int16_t)(r.top + 64), "Zelvor FX Processor", true, 24);
    // Without rows the panel shows a help text. The variant is added to the resource id, so
    // variants 0 and 1 each have their own text.
    Handle h = GetResource(TELO_FOURCC('T', 'E', 'X', 'T'), (int16_t)(kTexteAideEditeurFx + sVariante));
    if (h && *h) {
        Rect t = r;
        InsetRect(&t, 24, 0);
        t.top = (int16_t)(r.top + 80);
        TextFont(GetPoliceStandard(0));
        TextSize(12);
        TextBox(*h, GetHandleSize(h), &t, 0);
    }
}

// Draws the six kinds from top to bottom, 47 apart, with the signal line running through them.
// ClicChaine tests the same squares, so a change to the offsets has to be made in both.
void DessineChaine(DialogPtr d, int16_t item)
{
    Rect r;
    GetRectItem(d, item, &r);
    Couleur({65535, 63853, 51116});
    PaintRect(&r);
    Rect e = {(int16_t)(r.top + 2), (int16_t)(r.left + 39), (int16_t)(r.top + 26), (int16_t)(r.left + 71)};
    DessineImageId(&e, kImageEntree, false);
    Boolean sortie = false;
    const int16_t xLigne = (int16_t)(r.left + 55);
    for (int16_t k = 0; k < kNbGenresFx; k++) {
        const int32_t a = sFx ? GetActiviteFx(&sFx->parametres, k) : 0;
        // Activity 0 sends the line beside the kind and 1 only adds a small mark to it. The output
        // picture changes once at least one kind has an activity of 2 or more.
        if (a >= 2)
            sortie = true;
        const int16_t y = (int16_t)(r.top + 30 + kPasChaine * k);
        Rect c = {y, (int16_t)(r.left + 39), (int16_t)(y + 32), (int16_t)(r.left + 71)};
        // The signal goes through the kind when it is active, beside it
        // otherwise.
        const int16_t x = a ? xLigne : (int16_t)(r.left + 80);
        // The grey stroke, shifted by 4, is a shadow and has to be drawn before the red one. Each
        // segment runs from y - 20 to y + 47 and so overlaps the next by 20, which leaves no gap
        // between kinds.
        Couleur({50000, 50000, 50000});
        PenSize(2, 2);
        _MoveTo((int16_t)(x + 4), (int16_t)(y - 20 + 4));
        _LineTo((int16_t)(x + 4), (int16_t)(y + kPasChaine + 4));
        Couleur({65535, 0, 0});
        _MoveTo(x, (int16_t)(y - 20));
        _LineTo(x, (int16_t)(y + kPasChaine));
        PenSize(1, 1);
        DessineImageId(&c, (int16_t)(kImageGenre + k), false);
        if (k == sGenre) {
            DessineImageId(&c, kImageGenreCourant, false);
            // This green line reaches the right edge of the chain; DessineVariantes continues it
            // from its own left edge to the current variant.
            Couleur({0, 65535, 0});
            PenSize(2, 2);
            _MoveTo(c.right, (int16_t)(y + 16));
            _LineTo(r.right, (int16_t)(y + 16));
            PenSize(1, 1);
        }
        if (a == 1) {
            Rect g = {(int16_t)(y + 10), (int16_t)(r.left + 74), (int16_t)(y + 22), (int16_t)(r.left + 86)};
            DessineImageId(&g, kImageGarde, false);
        }
        const char *legende = GetIndChaineUTF(kListeLegendesEditeurFx, (int16_t)(3 + k));
        const int16_t lx = (int16_t)((r.left + r.right) / 2 - LargeurTexte(legende) / 2);
        Couleur({0, 0, 0});
        TexteA(lx, (int16_t)(y + 44), legende, false);
    }
    Rect s = {(int16_t)(r.bottom - 26), (int16_t)(r.left + 39), (int16_t)(r.bottom - 2), (int16_t)(r.left + 71)};
    DessineImageId(&s, sortie ? kImageSortie : kImageEntree, false);
}

// Draws one picture per variant of the current kind, 70 apart from 16 below the top. ClicVariantes
// repeats these figures for its hit test.
void DessineVariantes(DialogPtr d, int16_t item)
{
    Rect r;
    GetRectItem(d, item, &r);
    Couleur(kFondsVariantes[sGenre]);
    PaintRect(&r);
    const int16_t *icones = GetIconesVariantesFx(sGenre);
    for (int16_t v = 0; icones[v]; v++) {
        const int16_t y = (int16_t)(r.top + 16 + 70 * v);
        Rect c = {y, (int16_t)(r.left + 39), (int16_t)(y + 32), (int16_t)(r.left + 71)};
        Rect o = c;
        _OffsetRect(&o, 4, 4);
        DessineImageId(&o, kImageOmbre, false);
        DessineImageId(&c, icones[v], false);
        if (v == sVariante) {
            DessineImageId(&c, kImageVarianteCourante, false);
            Couleur({0, 65535, 0});
            PenSize(2, 2);
            _MoveTo(r.left, (int16_t)(y + 16));
            _LineTo(c.left, (int16_t)(y + 16));
            PenSize(1, 1);
        }
        const char *legende = GetIndChaineUTF(kListeLegendesEditeurFx, (int16_t)(icones[v] - 10000));
        Couleur({0, 0, 0});
        TexteA((int16_t)((r.left + r.right) / 2 - LargeurTexte(legende) / 2), (int16_t)(y + 46), legende,
               v == sVariante);
    }
}

void DessineEcouter(DialogPtr d, int16_t item)
{
    Rect r;
    GetRectItem(d, item, &r);
    DessineImageId(&r, sEcoute ? kImageEcouterOn : kImageEcouter, true);
}

void DessineIconeCadree(const ObjetFX *fx, DialogPtr d, int16_t item)
{
    Rect r;
    GetRectItem(d, item, &r);
    Couleur({65535, 65535, 65535});
    PaintRect(&r);
    if (fx)
        DessineIconeEffet(fx, &r);
    Couleur({0, 0, 0});
    _FrameRect(&r);
}

void DessineIconeFx(DialogPtr d, int16_t item) { DessineIconeCadree(sFx, d, item); }
void DessinePressePapier(DialogPtr d, int16_t item)
{
    DessineIconeCadree(sPressePapierPlein ? &sPressePapier : nullptr, d, item);
}

void DessineCopierColler(DialogPtr d, int16_t item)
{
    Rect r;
    GetRectItem(d, item, &r);
    DessineImageId(&r, item == kItemCopier ? kImageCopier : kImageColler, true);
}

// Shows a sample in the effect's own font and face, but at a fixed 12 points, so the size chosen
// in the style is not visible here.
void DessineStyle(DialogPtr d, int16_t item)
{
    Rect r;
    GetRectItem(d, item, &r);
    DessineItemFond(d, item);
    Couleur({0, 0, 0});
    _FrameRect(&r);
    if (sFx) {
        TextFont(sFx->style.police);
        TextSize(12);
        TextFace(sFx->style.face);
        const char *s = "Style";
        _MoveTo((int16_t)(r.left + 6), (int16_t)(r.bottom - 6));
        TeloDrawText(s, 0, (int32_t)strlen(s), false);
        TextFace(0);
    }
}

// ---- Rows ------------------------------------------------------------------

void MontreLignes(void)
{
    // Rebuilds everything that depends on the kind and variant. It rereads the variant from the
    // parameters, so a caller changing the activity must store it first and redraw afterwards.
    DialogPtr d = sDialogue;
    sVariante = GetActiviteFx(&sFx->parametres, sGenre);
    sLignes = GetLignesFx(sGenre, sVariante);
    SetLignesGraphesFx(sLignes);
    // All row items are hidden first, because the previous table may have used more groups than
    // the new one.
    for (int16_t i = kItemPremiereLigne; i <= kItemDerniereLigne; i++)
        MontreItem(d, i, 0);
    int16_t r = 0;
    for (int16_t i = 0; sLignes && sLignes[i].libelle > 0; i++) {
        LigneParamFx &l = sLignes[i];
        // Zero marks a row without a number field. SynchroniseChamps skips such rows, which keeps
        // it from reading an item that belongs to another row.
        l.itemNombre = 0;
        if (l.sansItems || r >= kNbLignesItemsFx)
            continue;
        // The second row shown (r = 1) starts at item 27: label 27, number 28, range 29, smoothing
        // box 30. r advances only for rows that have items, so it can lag behind i.
        const int16_t base = (int16_t)(kItemPremiereLigne + 4 * r);
        char s[256];
        snprintf(s, sizeof s, "%s :", GetIndChaineUTF(kListeTextesEditeurFx, l.libelle));
        SetTexteItem(d, base, s);
        char u[64];
        snprintf(u, sizeof u, "%s", l.unite > 0 ? GetIndChaineUTF(kListeTextesEditeurFx, l.unite) : "");
        char format[64];
        snprintf(format, sizeof format, "%s", GetIndChaineUTF(kListeTextesEditeurFx, 29));
        if (!format[0])
            snprintf(format, sizeof format, "%%d to %%d %%s");
        // The format is the kit's, filled with two numbers and a text.
        char plage[128];
        snprintf(plage, sizeof plage, "%d .. %d %s", l.minimum, l.maximum, u);
        const char *p = strstr(format, "%d");
        const char *q = p ? strstr(p + 2, "%d") : nullptr;
        const char *t = q ? strstr(q + 2, "%s") : nullptr;
        // The localized format is used only if it holds %d, %d and %s in that order with no
        // percent sign after them; it is cut into pieces, not passed to snprintf as a format. "%d
        // to %d %s" with 0, 100 and no unit gives "0 to 100 "; otherwise the plain form above
        // stays.
        if (p && q && t && !strchr(t + 2, '%')) {
            snprintf(plage, sizeof plage, "%.*s%d%.*s%d%.*s%s%s", (int)(p - format), format, l.minimum,
                     (int)(q - p - 2), p + 2, l.maximum, (int)(t - q - 2), q + 2, u, t + 2);
        }
        SetTexteItem(d, (int16_t)(base + 2), plage);
        int16_t v = GetValeurLigneFx(&l);
        // The field shows the value held within the row's limits. If that differs from the stored
        // value, the next SynchroniseChamps writes the limited one back.
        v = v < l.minimum ? l.minimum : v > l.maximum ? l.maximum : v;
        SetNombreItem(d, (int16_t)(base + 1), v);
        l.itemNombre = (int16_t)(base + 1);
        MontreItem(d, base, 1);
        MontreItem(d, (int16_t)(base + 1), 1);
        MontreItem(d, (int16_t)(base + 2), 1);
        if (l.lisse >= 0) {
            SetValeurItem(d, (int16_t)(base + 3), *Octet(l.lisse) ? 1 : 0);
            MontreItem(d, (int16_t)(base + 3), 1);
        }
        r++;
    }
    const LigneParamFx *c = LigneCase(sLignes);
    if (c) {
        SetTexteItem(d, kItemSens, GetIndChaineUTF(kListeTextesEditeurFx, c->libelle == kLigneSensFx ? 20 : 21));
        SetValeurItem(d, kItemSens, *Octet(c->champ) ? 1 : 0);
    }
    MontreItem(d, kItemSens, c ? 1 : 0);
    // The panel reaches down to the rows.
    Rect zone, panneau;
    GetRectItem(d, kItemZone, &zone);
    panneau = zone;
    // The direction or ping-pong box takes a band of its own below the rows.
    const int16_t n = NbLignes(sLignes);
    const int16_t bandes = (int16_t)(n + (c ? 1 : 0));
    // Four rows and a check box make five bands, so the panel stops 8 + 21 * 5 = 113 above the
    // bottom of the zone. With no band it fills the zone but for one pixel.
    panneau.bottom = bandes ? (int16_t)(zone.bottom - 8 - kHauteurLigne * bandes) : (int16_t)(zone.bottom - 1);
    SetRectItem(d, kItemPanneau, &panneau);
    for (int16_t i = 0; i < kNbLignesItemsFx; i++)
        for (int16_t k = 0; k < 4; k++)
            DeplaceItem(d, (int16_t)(kItemPremiereLigne + 4 * i + k), -1,
                        (int16_t)(panneau.bottom + 8 + kHauteurLigne * i));
    // Placed in band n, just after the last row, which is the extra band counted in bandes.
    if (c)
        DeplaceItem(d, kItemSens, -1, (int16_t)(panneau.bottom + 8 + kHauteurLigne * n));
    Redessine(kItemZone);
}

// Makes a change audible. When the score is playing, playback is refreshed, suspended and resumed,
// and the preview callback is not called; it is called in every other case if there is one.
void AppliqueChangement(void)
{
    if (sPartition && EstPartitionJouee(sPartition)) {
        RafraichitLectureStaff(sPartition);
        SuspendLecture(sPartition);
        ReprendLecture(sPartition);
        return;
    }
    if (sApercu)
        sApercu(&sFx->parametres);
}

// Numeric fields into the record; true when a value changed.
Boolean SynchroniseChamps(void)
{
    Boolean change = false;
    for (int16_t i = 0; sLignes && sLignes[i].libelle > 0; i++) {
        LigneParamFx &l = sLignes[i];
        if (l.itemNombre <= 0)
            continue;
        int32_t v = GetNombreItem(sDialogue, l.itemNombre);
        // Typing 9000 in a field limited to 50..4000 stores 4000 and leaves 9000 on screen. The
        // next pass limits it to 4000 again, finds no difference and reports no change.
        v = v < l.minimum ? l.minimum : v > l.maximum ? l.maximum : v;
        if (v != GetValeurLigneFx(&l)) {
            // Stored directly: the field keeps what was typed.
            *(int16_t *)(void *)Octet(l.champ) = (int16_t)v;
            change = true;
        }
    }
    // Redrawing and restarting playback happen once for the whole table, and not at all on the
    // passes where nothing changed.
    if (change) {
        RedessinePanneau();
        AppliqueChangement();
    }
    return change;
}

// A text cut to the record's 200 bytes, on a character boundary.
void CopieCoupee(char *dst, const char *src)
{
    // Stops one byte short of the field, so that a terminating zero always fits.
    size_t n = strnlen(src, kTailleNomFx - 1);
    // A byte of the form 10xxxxxx at the cut means a character is being split. Stepping back to
    // its first byte drops it whole: a two-byte letter cut in the middle disappears instead of
    // leaving half of itself.
    while (n > 0 && n < strlen(src) && ((uint8_t)src[n] & 0xC0) == 0x80)
        n--;
    memcpy(dst, src, n);
    // Clears the rest of the field, so no bytes of a longer earlier text remain in the record.
    memset(dst + n, 0, kTailleNomFx - n);
}

// Brings the object up to date with the dialog. It must run before the object is saved, copied,
// accepted or handed to the action callback, since texts and check boxes are not read by
// SynchroniseChamps.
void LitChamps(void)
{
    DialogPtr d = sDialogue;
    // Without a score these items are hidden, and the object keeps the values it came with.
    if (sPartition) {
        sFx->affiche = GetValeurItem(d, kItemAffiche) ? 1 : 0;
        char s[kTailleTexteItem];
        GetTexteItem(d, kItemNom, s);
        CopieCoupee(sFx->nom, s);
        GetTexteItem(d, kItemCommentaire, s);
        CopieCoupee(sFx->commentaire, s);
    }
    SynchroniseChamps();
    int16_t r = 0;
    for (int16_t i = 0; sLignes && sLignes[i].libelle > 0; i++) {
        // This test must match the one in MontreLignes, because r has to count the same rows for
        // each box to reach its own field.
        if (sLignes[i].sansItems || r >= kNbLignesItemsFx)
            continue;
        if (sLignes[i].lisse >= 0)
            *Octet(sLignes[i].lisse) = GetValeurItem(d, (int16_t)(kItemPremiereLigne + 4 * r + 3)) ? 1 : 0;
        r++;
    }
    if (const LigneParamFx *c = LigneCase(sLignes))
        *Octet(c->champ) = GetValeurItem(d, kItemSens) ? 1 : 0;
}

void RedessineTout(void)
{
    for (int16_t i : {kItemChaine, kItemVariantes, kItemZone, kItemIcone, kItemPressePapier})
        Redessine(i);
}

// Used after the whole object has been replaced. The items are refilled from it first, otherwise
// the next LitChamps would write the old texts back; MontreLignes then sets the variant and table
// that the redraw depends on.
void Rafraichit(void)
{
    SetTexteItem(sDialogue, kItemNom, sFx->nom);
    SetTexteItem(sDialogue, kItemCommentaire, sFx->commentaire);
    SetValeurItem(sDialogue, kItemAffiche, sFx->affiche ? 1 : 0);
    MontreLignes();
    AppliqueChangement();
    RedessineTout();
}

// The 32 by 32 square whose top is haut, 39 from the item's left edge, matching where the chain
// and variant pictures are drawn.
Boolean DansCarre(Point p, const Rect &r, int16_t haut)
{
    return p.h >= r.left + 39 && p.h < r.left + 71 && p.v >= haut && p.v < haut + 32;
}

// Choosing a kind only changes what is displayed. No parameter is touched, so playback is not
// restarted, and a click on the current kind does nothing.
void ClicChaine(Point p)
{
    Rect r;
    GetRectItem(sDialogue, kItemChaine, &r);
    for (int16_t k = 0; k < kNbGenresFx; k++)
        if (DansCarre(p, r, (int16_t)(r.top + 30 + kPasChaine * k)) && k != sGenre) {
            sGenre = k;
            MontreLignes();
            RedessineTout();
        }
}

void ClicVariantes(Point p)
{
    Rect r;
    GetRectItem(sDialogue, kItemVariantes, &r);
    const int16_t *icones = GetIconesVariantesFx(sGenre);
    for (int16_t v = 0; icones[v]; v++)
        if (DansCarre(p, r, (int16_t)(r.top + 16 + 70 * v)) && v != sVariante) {
            // Stored before MontreLignes, which reads the variant back from the parameters to pick
            // the table.
            SetActiviteFx(&sFx->parametres, sGenre, v);
            MontreLignes();
            RedessineTout();
        }
    AppliqueChangement();
}

void ClicPanneau(Point p)
{
    for (int16_t i = 0; sLignes && sLignes[i].libelle > 0; i++) {
        LigneParamFx *l = &sLignes[i];
        // Called with true, the mouse routine says whether the click belongs to its row. The first
        // row that accepts keeps the whole drag, so the order of rows decides between those
        // sharing a graph.
        if (!l->souris || !l->souris(l, p, true))
            continue;
        GrafPtr avant = nullptr;
        GetPort(&avant);
        // GetMouse answers in the current port's coordinates and the panel is drawn directly
        // below, so the dialog's port must stay selected for the whole drag.
        _SetPort(GetDialogPort(sDialogue));
        while (StillDown()) {
            Point m;
            GetMouse(&m);
            l->souris(l, m, false);
            Rect rp;
            GetRectItem(sDialogue, kItemPanneau, &rp);
            // The loop holds control until the button is released, so the panel is drawn at once
            // instead of being invalidated for a later update.
            DessinePanneau(sDialogue, kItemPanneau);
        }
        _SetPort(avant);
        break;
    }
    // Reached once, after the drag ends, so playback is not restarted at every mouse movement by
    // this routine.
    AppliqueChangement();
}

// A zone of the score selected and redrawn in its panes; a score outside
// any document only takes the values.
void FixeZone(int16_t genre, int32_t debut, int32_t premiere, int32_t fin, int32_t derniere)
{
    SDoc *doc = DocumentPane((*sPartition)->document);
    // Only the document's current score goes through RedessineZone; for another one the selection
    // fields are written without any redraw. sPartition must not be null.
    if (doc && doc->partitionCourante == sPartition) {
        RedessineZone(doc, genre, debut, premiere, fin, derniere, true);
        return;
    }
    (*sPartition)->genreSelection = (uint8_t)genre;
    (*sPartition)->selection = LongRect{debut, fin, premiere, derniere};
}

void RestaureZone(void)
{
    // The saved rectangle keeps times in left and right and staff indexes in top and bottom, hence
    // this argument order.
    FixeZone(sGenreZone, sZone.left, sZone.top, sZone.right, sZone.bottom);
}

// Where Listen starts: the mark's left edge, moved on a staff of notes to
// its first element at or after it that is not a special one.
uint32_t DebutEcoute(void)
{
    // A mark starting before time 0 is heard from 0.
    uint32_t debut = (uint32_t)(sFx->etendue.left < 0 ? 0 : sFx->etendue.left);
    if (!sPortee || (*sPortee)->type == kPortePisteAudio || !(*sPortee)->elements)
        return debut;
    const int32_t n = (*sPortee)->nbElements;
    int32_t i = GetElementAuTemps(sPortee, debut);
    while (i < n) {
        const uint8_t hauteur = (uint8_t)((const EltPortee *)*(*sPortee)->elements)[i].hauteur;
        if (hauteur != 254 && hauteur != 255)
            break;
        i++;
    }
    // If no ordinary element follows, the mark's own left edge is kept.
    if (i >= 0 && i < n)
        debut = GetTempsElement(sPortee, i);
    return debut;
}

// Switches Listen on or off. Switching on replaces the score's play modes and selection, so
// switching off puts back the values that EditeObjetFX noted.
void BasculeEcoute(void)
{
    sEcoute = !sEcoute;
    Redessine(kItemEcouter);
    if (!sPartition)
        return;
    if (sEcoute) {
        const uint32_t debut = DebutEcoute();
        const int32_t mesure = GetMesureAuTemps(sPartition, debut);
        // The end is the start of the sixth measure after the first: from measure 3 the range
        // stops where measure 9 begins, so it covers 3 to 8.
        const uint32_t fin = GetDebutMesure(sPartition, mesure + 6);
        (*sPartition)->modeJeu = 1;
        (*sPartition)->optionJeu = 1;
        // With a known staff the range is limited to it; otherwise it covers every staff, from 0
        // to nbPortees - 1.
        const int16_t k = sPortee ? GetIndexPortee(sPartition, sPortee) : -1;
        if (k >= 0)
            FixeZone((*sPartition)->genreSelection, (int32_t)debut, k, (int32_t)fin, k);
        else
            FixeZone((*sPartition)->genreSelection, (int32_t)debut, 0, (int32_t)fin,
                     (*sPartition)->nbPortees - 1);
        // The modes and the range are set before playback starts. A score that is already playing
        // is not started again.
        if (!EstPartitionJouee(sPartition) && (*sPartition)->document) {
            StopLecture(false, false);
            JoueDocument(DocumentPane((*sPartition)->document));
        }
    } else {
        (*sPartition)->modeJeu = sModeJeu;
        (*sPartition)->optionJeu = sOptionJeu;
        RestaureZone();
        // If the score was already playing when the dialog opened, playback goes on after Listen
        // is switched off.
        if (!sJoueeOuverture)
            StopLecture(false, false);
    }
}

void ChargeFichier(void)
{
    char nom[kTeloMaxFolderPath];
    PushPath("BrEEditeFx");
    // The file is read only when a name was chosen, and the dialog is refreshed only when the read
    // succeeds.
    if (DialogueOuvrirFichier(nom, sizeof nom, "fx", nullptr, TELO_FOURCC('F', 'X', '!', '!')) &&
        LitFichierFx(nom, sFx))
        Rafraichit();
    PopPath("BrEEditeFx");
}

void ChargePredefini(void)
{
    char chemin[kTeloMaxFolderPath];
    if (!DialogueChoixEffet(chemin, sizeof chemin))
        return;
    // FixeDossierFXs changes the folder that chemin is read from, so the change is enclosed
    // between PushPath and PopPath, with the same tag on both.
    PushPath("BrEEditeFx");
    FixeDossierFXs();
    if (LitFichierFx(chemin, sFx))
        Rafraichit();
    PopPath("BrEEditeFx");
}

// Replaces the object with the clipboard but keeps its own name, extent, selection flag and
// run-time link. The comment, style, icon and parameters all come from the copied effect.
void Colle(void)
{
    if (!sPressePapierPlein)
        return;
    ObjetFX garde = *sFx;
    *sFx = sPressePapier;
    memcpy(sFx->nom, garde.nom, sizeof sFx->nom);
    memcpy(&sFx->etendue, &garde.etendue, sizeof garde.etendue);
    sFx->selection = garde.selection;
    sFx->lienExecution = garde.lienExecution;
    Rafraichit();
}

void ItemLigne(int16_t item)
{
    InverseCaseItem(sDialogue, item);
    // LitChamps may already report a numeric change, but before it reads the boxes. The call that
    // follows is what passes on the new box state.
    LitChamps();
    AppliqueChangement();
    RedessinePanneau();
}

// The bare-block mode's link to its caller.
ParamFx *sBlocAppelant;
RappelParamFx sApercuAppelant;

// Preview used when a bare block is edited. The edited values are copied to the caller's block
// first, so the caller's preview receives its own pointer with the new content.
void ApercuBloc(ParamFx *param)
{
    if (!sBlocAppelant)
        return;
    *sBlocAppelant = *param;
    if (sApercuAppelant)
        sApercuAppelant(sBlocAppelant);
}

} // namespace

// ---------------------------------------------------------------------------

int16_t GetGenreCourantFx(void) { return sGenre; }
// An unknown kind falls back to 0, because sGenre is used as an index into the colour table
// without a further test.
void SetGenreCourantFx(int16_t genre) { sGenre = genre >= 0 && genre < kNbGenresFx ? genre : 0; }
void VidepressePapierFx(void) { sPressePapierPlein = false; }

const int16_t *GetIconesVariantesFx(int16_t genre) { return kIcones[genre >= 0 && genre < kNbGenresFx ? genre : 0]; }

// The activity doubles as the variant number: 0 and 1 have no parameter rows, and 2 to 4 select a
// table in GetLignesFx. An unknown kind reads as 0.
int32_t GetActiviteFx(const ParamFx *p, int16_t genre)
{
    switch (genre) {
    case 0: return p->activiteResonateur;
    case 1: return p->activiteDistorsion;
    case 2: return p->activiteFlanger;
    case 3: return p->activiteEqualizer;
    case 4: return p->activitePanning;
    case 5: return p->activiteReverb;
    default: return 0;
    }
}

void SetActiviteFx(ParamFx *p, int16_t genre, int32_t a)
{
    switch (genre) {
    case 0: p->activiteResonateur = a; break;
    case 1: p->activiteDistorsion = a; break;
    case 2: p->activiteFlanger = a; break;
    case 3: p->activiteEqualizer = a; break;
    case 4: p->activitePanning = a; break;
    case 5: p->activiteReverb = a; break;
    default: break;
    }
}

LigneParamFx *GetLignesFx(int16_t genre, int32_t variante)
{
    static LigneParamFx *const tables[kNbGenresFx][3] = {
        {sResonateurFixe, sResonateurLfo, sWah}, {sDistorsion, sOverdrive, nullptr},
        {sFlanger, sFlangerRapide, nullptr},     {sGraveAigu, sMultiBandes, nullptr},
        {sPanningFixe, sPanningLfo, nullptr},    {sDelai, sDelaiMultiple, sReverb}};
    if (genre < 0 || genre >= kNbGenresFx || variante < 2 || variante > 4)
        return nullptr;
    // Variants start at 2, so kind 0 with variant 4 gives column 2, sWah. Kinds with two tables
    // return null for variant 4. The tables are shared and writable, since rectangles and item
    // numbers are stored in them.
    return tables[genre][variante - 2];
}

Boolean OuvreRessourcesFx(void)
{
    // Already open: only the count goes up, and each successful call must be matched by one
    // FermeRessourcesFx.
    if (sOuvertures > 0 && sFichierLocal > 0 && sFichierCommun > 0) {
        sOuvertures++;
        return true;
    }
    PushPath("BrEEditeFx");
    FixeDossierRsrc();
    char nom[kTeloIndStringBytes];
    if (!GetIndString(nom, GetLangueInterface(), kEntreeFichierFx))
        nom[0] = 0;
    sFichierLocal = nom[0] ? OuvreFichierRessourceApp(nom) : -1;
    const char *commun = "SonTivFxUn.rsrc";
    // The common file is tried only once the localized one is open, so a failure is reported under
    // the name of the first file that could not be opened.
    sFichierCommun = sFichierLocal > 0 ? OuvreFichierRessourceApp(commun) : -1;
    if (sFichierLocal > 0 && sFichierCommun > 0 &&
        GetVersionFichierRessource(sFichierLocal) != GetVersionFichierRessource(sFichierCommun)) {
        SignaleErreurVersionKit();
        // The count is still 0 here, so this call closes the files for real, whichever of them
        // were opened.
        FermeRessourcesFx();
        PopPath("BrEEditeFx");
        return false;
    }
    if (sFichierLocal <= 0 || sFichierCommun <= 0) {
        Collapse("File '%s' not found, can't edit effects", sFichierLocal <= 0 ? nom : commun);
        FermeRessourcesFx();
        PopPath("BrEEditeFx");
        return false;
    }
    sOuvertures = 1;
    PopPath("BrEEditeFx");
    return true;
}

void FermeRessourcesFx(void)
{
    // After two openings the first release only lowers the count to 1; the second one closes the
    // files. The positive tests below allow for a file that did not open.
    if (sOuvertures > 1) {
        sOuvertures--;
        return;
    }
    sOuvertures = 0;
    if (sFichierCommun > 0)
        CloseResFile(sFichierCommun);
    if (sFichierLocal > 0)
        CloseResFile(sFichierLocal);
    sFichierCommun = sFichierLocal = 0;
}

// Edits fx in place and returns true only for OK. partition and portee may be null: without a
// score the dialog is reduced to the parameters. On each early return the object is unchanged and
// the resources are released if they had been opened.
Boolean EditeObjetFX(PartitionHdl partition, PorteeHdl portee, ObjetFX *fx, RappelParamFx apercu,
                     RappelParamFx action)
{
    if (!fx)
        return false;
    sJoueeOuverture = partition && EstPartitionJouee(partition);
    // Noted before anything is opened, because Listen changes these values and the end of the
    // dialog has to put them back.
    if (partition) {
        sModeJeu = (*partition)->modeJeu;
        sOptionJeu = (*partition)->optionJeu;
        memcpy(&sZone, &(*partition)->selection, sizeof sZone);
        sGenreZone = (*partition)->genreSelection;
    }
    if (!OuvreRessourcesFx())
        return false;
    if (!gConfigNumerique.FX)
        AvertissementStr(kChaineFxCoupes);
    // The full copy is what Cancel restores; without it the live edits could not be undone, so the
    // editor does not open if it cannot be allocated.
    ObjetFX *garde = (ObjetFX *)malloc(sizeof(ObjetFX));
    if (!garde) {
        FermeRessourcesFx();
        return false;
    }
    *garde = *fx;
    ContexteDialogue contexte;
    memset(&contexte, 0, sizeof contexte);
    DialogPtr d = OuvreDialogue(kDialogueEditeurFx, 3, true, false, true, &contexte);
    if (!d) {
        free(garde);
        FermeRessourcesFx();
        return false;
    }
    // The editor is not re-entered: keep the outer state of a nested call.
    DialogPtr dialogueAvant = sDialogue;
    ObjetFX *fxAvant = sFx;
    PartitionHdl partitionAvant = sPartition;
    PorteeHdl porteeAvant = sPortee;
    RappelParamFx apercuAvant = sApercu, actionAvant = sAction;
    sDialogue = d;
    sFx = fx;
    sPartition = partition;
    sPortee = portee;
    sApercu = apercu;
    sAction = action;
    sEcoute = false;
    // The graphs get their target before MontreLignes and the first drawing, both of which use it.
    SetCibleGraphesFx(&fx->parametres, d, RedessinePanneau);
    SetDialogDefaultItem(d, kItemOK);
    SetDialogCancelItem(d, kItemAnnuler);
    if (portee) {
        char nom[256] = {0}, titre[256] = {0};
        GetNomPortee(portee, nom);
        GetWTitle(d, titre);
        if (nom[0]) {
            char complet[600];
            snprintf(complet, sizeof complet, "%s - %s", titre, nom);
            SetTitreDialogue(d, complet);
        }
    }
    DefAfficheItem(d, kItemChaine, DessineChaine);
    DefAfficheItem(d, kItemVariantes, DessineVariantes);
    DefAfficheItem(d, kItemPanneau, DessinePanneau);
    DefAfficheItem(d, kItemEcouter, DessineEcouter);
    DefAfficheItem(d, kItemIcone, DessineIconeFx);
    DefAfficheItem(d, kItemCopier, DessineCopierColler);
    DefAfficheItem(d, kItemColler, DessineCopierColler);
    DefAfficheItem(d, kItemPressePapier, DessinePressePapier);
    DefAfficheItemSurvol(d, kItemStyle, DessineStyle);
    InstalleUserPane(d, kItemZone);
    // The clipboard may still be filled from an earlier session, in which case Paste is available
    // at once.
    ActiveItem(d, kItemColler, sPressePapierPlein ? 1 : 0);
    SetTexteItem(d, kItemNom, fx->nom);
    SetTexteItem(d, kItemCommentaire, fx->commentaire);
    SetValeurItem(d, kItemAffiche, fx->affiche ? 1 : 0);
    // Hides items 11 to 20, Listen and the two labels, all of which concern an object placed in a
    // score. The action button appears only in this mode, and only if a callback was given.
    if (!partition) {
        for (int16_t i = kItemNom; i <= kItemPressePapier; i++)
            MontreItem(d, i, 0);
        MontreListeItemsVar(d, 0, (int)kItemEcouter, (int)kItemLibelleNom, (int)kItemLibelleCommentaire, -1);
        MontreItem(d, kItemAction, action ? 1 : 0);
    } else {
        MontreItem(d, kItemAction, 0);
    }
    MontreLignes();

    int16_t item = 0;
    Point souris = {0, 0};
    do {
        BoucleDialogueModale(&contexte, &item, &souris, nullptr);
        switch (item) {
        case kItemEcouter: BasculeEcoute(); break;
        case kItemSauver:
            // Brings the texts and boxes into the object first, so the file holds what the dialog
            // shows.
            LitChamps();
            SauveFichierFx(fx);
            break;
        case kItemCharger: ChargeFichier(); break;
        case kItemPredefini: ChargePredefini(); break;
        case kItemChaine: ClicChaine(souris); break;
        case kItemVariantes: ClicVariantes(souris); break;
        case kItemPanneau: ClicPanneau(souris); break;
        case kItemStyle: {
            uint8_t justification = 0;
            int16_t angle = 0;
            EditeTexteDialogue(nullptr, nullptr, &fx->style, &justification, &angle, 0, false, true, true, true,
                               true, nullptr, true, -1, nullptr);
            Redessine(kItemStyle);
            break;
        }
        case kItemIcone:
        case kItemEditeIcone:
            EditeIconeFX(kDialogueIconeFx, 32, 32, fx->couleurs, fx->icone);
            Redessine(kItemIcone);
            break;
        case kItemChoixIcone: {
            const int16_t choisie = DialogueIconeCouleur(sFichierCommun, kDialogueChoixIcone, kPremiereIconeCouleur,
                                                         (int16_t)(kDerniereIconeCouleur + 1), 32);
            if (choisie >= 0) {
                ChargeIconeFX(choisie, fx);
                Redessine(kItemIcone);
            }
            break;
        }
        case kItemAffiche: InverseCaseItem(d, item); break;
        case kItemCopier:
            LitChamps();
            // The whole record is copied; Colle decides at paste time which fields belong to the
            // target.
            sPressePapier = *fx;
            sPressePapierPlein = true;
            ActiveItem(d, kItemColler, 1);
            Redessine(kItemPressePapier);
            break;
        case kItemColler: Colle(); break;
        case kItemAction:
            LitChamps();
            if (sAction)
                sAction(&fx->parametres);
            break;
        case kItemSens: ItemLigne(item); break;
        default:
            // Recognises the smoothing boxes, the fourth item of each group: 26, 30, 34 and so on
            // up to 46. (26 - 23) % 4 is 3, as is (46 - 23) % 4.
            if (item >= kItemPremiereLigne + 3 && item <= kItemDerniereLigne && (item - kItemPremiereLigne) % 4 == 3)
                ItemLigne(item);
            break;
        }
        // Runs after every event, so a typed number takes effect without leaving its field. It
        // also runs on the pass that ends the loop, before Cancel restores the copy.
        SynchroniseChamps();
    } while (item != kItemOK && item != kItemAnnuler && item != kItemAnnule);
    // Both kItemAnnuler and kItemAnnule leave the loop, and both count as a cancellation.
    const Boolean ok = item == kItemOK;
    if (ok)
        LitChamps();
    else
        *fx = *garde;
    free(garde);
    FermeDialogue(&contexte);
    FermeRessourcesFx();
    // Done for OK as well as Cancel: the play modes and the selection belong to the score, not to
    // the effect being edited.
    if (partition) {
        (*partition)->modeJeu = sModeJeu;
        (*partition)->optionJeu = sOptionJeu;
        RestaureZone();
    }
    // Hands the graphs back to the outer editor if there is one, otherwise detaches them from the
    // dialog that has just closed.
    SetCibleGraphesFx(fxAvant ? &fxAvant->parametres : nullptr, dialogueAvant,
                      dialogueAvant ? RedessinePanneau : nullptr);
    sDialogue = dialogueAvant;
    sFx = fxAvant;
    sPartition = partitionAvant;
    sPortee = porteeAvant;
    sApercu = apercuAvant;
    sAction = actionAvant;
    return ok;
}

// Edits a bare parameter block by placing it in a zeroed temporary object and opening the editor
// without a score. During the dialog the caller's block follows the edits through ApercuBloc.
Boolean EditeParamFx(ParamFx *bloc, RappelParamFx apercu, RappelParamFx action)
{
    if (!bloc)
        return false;
    ObjetFX *local = (ObjetFX *)calloc(1, sizeof(ObjetFX));
    if (!local)
        return false;
    local->parametres = *bloc;
    // Kept for Cancel: the caller's block follows every change.
    const ParamFx avant = *bloc;
    // The link to the caller is saved and put back at the end, so that an editor opened from
    // within another one leaves the outer link intact.
    ParamFx *blocAvant = sBlocAppelant;
    RappelParamFx apercuAvant = sApercuAppelant;
    sBlocAppelant = bloc;
    sApercuAppelant = apercu;
    // Only the preview goes through ApercuBloc. The action callback receives the temporary
    // object's block, not the caller's pointer.
    const Boolean ok = EditeObjetFX(nullptr, nullptr, local, ApercuBloc, action);
    // On Cancel the caller's block differs only if a preview wrote to it. It is then restored and
    // the preview called once more, so that what is heard matches the block again.
    if (ok) {
        *bloc = local->parametres;
    } else if (memcmp(bloc, &avant, sizeof avant) != 0) {
        *bloc = avant;
        if (apercu)
            apercu(bloc);
    }
    sBlocAppelant = blocAvant;
    sApercuAppelant = apercuAvant;
    free(local);
    return ok;
}
