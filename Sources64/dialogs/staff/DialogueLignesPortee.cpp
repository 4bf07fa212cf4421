// The staff lines dialog; see the header.
#include "DialogueLignesPortee.h"

#include "BREPOBJ.h"
#include "BreAccesPortee.h"
#include "BreDialogue.h"
#include "BreItems.h"
#include "ColorManager.h"
#include "ArithmetiqueMesures.h"
#include "MesuresPortee.h"
#include "MetriquesPortee.h"
#include "MiseAJourPartition.h"
#include "MouseKeys.h"
#include "Portees.h"
#include "SCLEGRAF.h"
#include "TablesMesures.h"
#include "SCONTENU.h"
#include "SIMAGES.h"
#include "SRESOLUT.h"
#include "TonalitesCles.h"
#include "Shapes.h"

#include <cstring>

namespace {

// Lets the user choose the lines, vertical range and stem direction of a staff on a live preview.
// Edits go to a working block, sBloc, which the drawing code reads on each redraw; the staff
// itself is written on OK. The preview draws a small sample score built from the staff's type and
// clef, and falls back to plain lines when that score could not be made. Opening the dialog loads
// the block first and then builds the sample, and both ways out of its loop free the sample.
enum {
    kItemOK = 1,
    kItemAnnuler = 2,
    kItemApercu = 3,
    kItemCinqLignes = 4,
    kItemUneLigne = 5,
    kItemUneLigneLarge = 6,
    kItemHampesAuto = 13, // 13, 14, 15: stem modes 0, 2, 1
    kItemHampesFin = 15,
    kPasDePosition = -99,
    kIconePoignee = 96,
    kTailleEchantillon = 108,
    kDoubleCroche = 10080,
    kLargeurMesureEchantillon = 2500 // thousandths of the bar's natural width
};

// Items kept for the sliders and options no field backs here.
const int16_t kItemsCaches[] = {7, 8, 9, 10, 11, 12, 16, 17};

// The block being edited, shared by the dialog loop and the item's draw procedure. That procedure
// receives just a dialog and an item number, so the settings have to reach it from here.
BlocLignesPortee sBloc;

int16_t BaseApercu(const Rect *item) { return (int16_t)(item->top + kBaseApercuLignes); }
int16_t GaucheApercu(const Rect *item) { return (int16_t)(item->left + kMargeApercuLignes); }
// The sample score drawn in the preview: one staff of the edited staff's
// kind and clef, with six notes below and above its lines.
PartitionHdl sEchantillon;

PorteeHdl PorteeEchantillon()
{
    return sEchantillon && (*sEchantillon)->nbPortees > 0 ? (*sEchantillon)->portees[0] : nullptr;
}

// Clearing the pointer makes a second call do nothing and makes PorteeEchantillon return null,
// which the drawing code takes as having no sample.
void LibereEchantillon()
{
    if (sEchantillon)
        DisposePartition(sEchantillon);
    sEchantillon = nullptr;
}

// Replaces any earlier sample. If the score or its staff cannot be made, no sample remains and the
// preview draws plain lines instead.
void CreeEchantillon(PorteeHdl modele)
{
    LibereEchantillon();
    sEchantillon = NouvellePartition(nullptr);
    if (!sEchantillon)
        return;
    PorteeHdl p = CreePortee(sEchantillon, (*modele)->type, 1, 1);
    if (!p) {
        LibereEchantillon();
        return;
    }
    // The default height comes first, then the sample's own size replaces the staff size;
    // DessineEchantillon relies on that size for its scale.
    AppliqueHauteurParDefautPortee(p);
    (*p)->taillePortee = kTailleEchantillon;
    (*p)->nom[0] = (*p)->nom2[0] = 0;
    Cle cle;
    GetClePortee(modele, 0, &cle);
    SetClePorteeInitiale(sEchantillon, p, &cle);
    // A clef whose reference pitch is zero has it calculated. The notes are offsets from this
    // pitch: with a reference of 60 they are 43, 46, 49, 65, 79 and 93.
    const int16_t reference = cle.hauteurReference ? cle.hauteurReference : CalculeHauteurReferenceCle(&cle);
    const int16_t ecarts[6] = {-17, -14, -11, 5, 19, 33};
    for (int k = 0; k < 6; k++) {
        const int32_t hauteur = reference + ecarts[k];
        // Pitches outside 0 to 127 are skipped, which also keeps the int8_t cast below in range. A
        // skipped note leaves its time slot empty, because times follow k.
        if (hauteur < 0 || hauteur > 127)
            continue;
        EltPortee e = {};
        InitElementPortee(p, &e, (int8_t)hauteur, k == 5 ? kDoubleCroche / 2 : kDoubleCroche);
        InsereElementAuTemps(p, &e, (uint32_t)(kDoubleCroche * (k + 1)), false, false, false);
    }
    RecalculeGeometriePortees(sEchantillon);
    SetLargeurMesureEtend(sEchantillon, 0, kLargeurMesureEchantillon);
    // The update is marked and carried out at once, so that the sample has its layout before the
    // first draw.
    MarqueMiseAJourPartition(sEchantillon, kMajLayout | kMajDebutsMesures | kMajTablesVues);
    ExecuteMiseAJourPartition(sEchantillon, kMajLayout | kMajDebutsMesures | kMajTablesVues);
}

// The sample staff with the dialog's lines, its bottom line on line
// position 0 of the preview, at the resolution that gives it the
// preview's line spacing.
void DessineEchantillon(const Rect *item)
{
    PorteeHdl p = PorteeEchantillon();
    if (!p)
        return;
    // The block is copied into the sample on each draw, so edits to sBloc show without building
    // the score again.
    memcpy((*p)->lignes, sBloc.lignes, kNbPositionsLignes);
    (*p)->reglagesLignes[0] = (uint16_t)sBloc.limiteBasse;
    (*p)->reglagesLignes[1] = (uint16_t)sBloc.limiteHaute;
    (*p)->SensHampesPortee = sBloc.directionHampes;
    const int16_t resolution = GetResolution();
    // With a spacing of 12 and a staff size of 108 this gives 12 * 864 / 108 = 96. The screen
    // metrics are calculated again after the change, and once more when the caller's resolution is
    // back.
    SetResolution((int16_t)(kEcartApercuLignes * 864 / kTailleEchantillon));
    CalculeMetriquesEcranPortee(p);
    const int32_t haut = BaseApercu(item) - (*p)->ligneBaseFenetre;
    SetRectFenetrePortee(p, haut, GaucheApercu(item), haut + (*p)->hauteurFenetre, item->right);
    // The draw normally ends where the second bar starts. The last note ends at 6 * 10080 + 5040 =
    // 65520, so a bar start at or before 70560 is replaced by a later limit.
    uint32_t fin = GetDebutMesure(sEchantillon, 1);
    if (fin <= (uint32_t)(kDoubleCroche * 7))
        fin = (uint32_t)(kDoubleCroche * 16);
    DessinePorteeAvecClip(p, item, 0, fin, 0, 1, 0, 1, 0);
    PenNormal();
    SetResolution(resolution);
    CalculeMetriquesEcranPortee(p);
}


// The handle's hit area, 16 pixels wide and one line spacing high, centred on its position. It
// ends 4 pixels left of the squares of ZonePosition, so the two columns do not overlap.
Rect ZonePoignee(const Rect *item, int16_t position)
{
    const int16_t y = (int16_t)(BaseApercu(item) - position * kEcartApercuLignes);
    Rect r;
    r.left = item->left;
    r.right = (int16_t)(item->left + kLargeurPoignee);
    r.top = (int16_t)(y - kEcartApercuLignes / 2);
    r.bottom = (int16_t)(r.top + kEcartApercuLignes);
    return r;
}

// The squares are as high as the line spacing, so neighbours meet without overlapping. With the
// item's top at 0, position 2 lies at y = 96 and its square runs from 90 to 102.
Rect ZonePosition(const Rect *item, int16_t position)
{
    const int16_t y = (int16_t)(BaseApercu(item) - position * kEcartApercuLignes);
    Rect r;
    r.right = GaucheApercu(item);
    r.left = (int16_t)(r.right - kEcartApercuLignes);
    r.top = (int16_t)(y - kEcartApercuLignes / 2);
    r.bottom = (int16_t)(r.top + kEcartApercuLignes);
    return r;
}

// Radio of each stem mode.
int16_t ItemHampes(uint8_t mode) { return (int16_t)(mode == 2 ? 14 : mode == 1 ? 15 : kItemHampesAuto); }
// The inverse of ItemHampes, and it must stay so: mode 2 selects item 14, and item 14 gives mode 2
// back.
uint8_t ModeHampes(int16_t item) { return (uint8_t)(item == 14 ? 2 : item == 15 ? 1 : 0); }

// Draws outside an update event, so the dialog's port is made current for the draw and the
// previous one put back afterwards.
void RedessineApercu(DialogPtr dialogue)
{
    GrafPtr ancien = qd.thePort;
    _SetPort(GetDialogPort(dialogue));
    DessineApercuLignesPortee(dialogue, kItemApercu);
    _SetPort(ancien);
}

// Follows the mouse while a handle is dragged.
void SuitPoignee(DialogPtr dialogue, const Rect *item, Boolean basse)
{
    Point souris;
    GetMouse(&souris);
    while (StillDown()) {
        GetMouse(&souris);
        // PositionPoignee does not limit its result; a mouse above or below the preview is brought
        // into range by DeplacePoigneeLignes.
        DeplacePoigneeLignes(&sBloc, basse, PositionPoignee(item, souris.v));
        RedessineApercu(dialogue);
    }
}

} // namespace

// The block is cleared first, so a null staff gives no lines, a range of 0 to 0 and automatic
// stems.
void LitBlocLignesPortee(PorteeHdl portee, BlocLignesPortee *bloc)
{
    memset(bloc, 0, sizeof *bloc);
    if (!portee)
        return;
    memcpy(bloc->lignes, (*portee)->lignes, kNbPositionsLignes);
    // The handles are stored unsigned but may be negative. The cast restores the sign: -5 is kept
    // as 65531 and read back as -5.
    bloc->limiteBasse = (int16_t)(*portee)->reglagesLignes[0];
    bloc->limiteHaute = (int16_t)(*portee)->reglagesLignes[1];
    bloc->directionHampes = (*portee)->SensHampesPortee;
}

void EcritBlocLignesPortee(PorteeHdl portee, const BlocLignesPortee *bloc)
{
    if (!portee || !bloc)
        return;
    memcpy((*portee)->lignes, bloc->lignes, kNbPositionsLignes);
    (*portee)->reglagesLignes[0] = (uint16_t)bloc->limiteBasse;
    (*portee)->reglagesLignes[1] = (uint16_t)bloc->limiteHaute;
    (*portee)->SensHampesPortee = bloc->directionHampes;
    MarquePorteeModifiee(portee);
}

// Returns false and leaves the block alone for items that are not presets, which lets the dialog
// loop use the call as its test. A preset replaces the lines and the range but keeps the stem
// direction.
Boolean AppliquePresetLignes(BlocLignesPortee *bloc, int16_t item)
{
    if (item < kItemCinqLignes || item > kItemUneLigneLarge)
        return false;
    memset(bloc->lignes, 0, kNbPositionsLignes);
    if (item == kItemCinqLignes) {
        // Positions start at -5, so positions 0 to 4 are bytes 5 to 9, and the single line at
        // position 2 below is byte 7.
        for (int16_t p = 0; p <= 4; p++)
            bloc->lignes[p - kPremierePositionLigne] = 1;
        bloc->limiteBasse = 0;
        bloc->limiteHaute = 4;
    } else {
        bloc->lignes[2 - kPremierePositionLigne] = 1;
        bloc->limiteBasse = (int16_t)(item == kItemUneLigne ? 1 : 0);
        bloc->limiteHaute = (int16_t)(item == kItemUneLigne ? 3 : 4);
    }
    return true;
}

void DeplacePoigneeLignes(BlocLignesPortee *bloc, Boolean basse, int16_t position)
{
    const int16_t plusHaute = kPremierePositionLigne + kNbPositionsLignes - 1;
    if (position < kPremierePositionLigne)
        position = kPremierePositionLigne;
    if (position > plusHaute)
        position = plusHaute;
    if (basse)
        bloc->limiteBasse = position;
    else
        bloc->limiteHaute = position;
    // The check covers both handles. With the lower one at 3, dragging the upper one to 1 leaves
    // it at 4. Equal handles are allowed.
    if (bloc->limiteBasse > bloc->limiteHaute)
        bloc->limiteHaute = (int16_t)(bloc->limiteBasse + 1);
}

// Positions outside the array are ignored, and the range handles do not follow the lines.
void BasculeLigne(BlocLignesPortee *bloc, int16_t position)
{
    const int i = position - kPremierePositionLigne;
    if (i >= 0 && i < kNbPositionsLignes)
        bloc->lignes[i] = bloc->lignes[i] ? 0 : 1;
}

int16_t PositionSousPoint(const Rect *item, Point point)
{
    for (int16_t p = kPremierePositionLigne; p < kPremierePositionLigne + kNbPositionsLignes; p++) {
        Rect r = ZonePosition(item, p);
        if (_PtInRect(point, &r))
            return p;
    }
    return kPasDePosition;
}

int16_t PositionPoignee(const Rect *item, int16_t v)
{
    // The cast drops the fraction toward zero. With the base at y = 120, a mouse at 96 gives 2 and
    // one at 100 gives 1.
    return (int16_t)((float)(BaseApercu(item) - v) / (float)kEcartApercuLignes);
}

// Copies the block into the shared working block, so later changes to the caller's block do not
// show until this is called again. False means there is no staff or block, or no sample could be
// made.
Boolean PrepareApercuLignes(PorteeHdl portee, const BlocLignesPortee *bloc)
{
    if (!portee || !bloc)
        return false;
    sBloc = *bloc;
    CreeEchantillon(portee);
    return PorteeEchantillon() != nullptr;
}

void LibereApercuLignes(void) { LibereEchantillon(); }

void DessineApercuLignesPortee(DialogPtr dialogue, int16_t item)
{
    Rect r;
    GetRectItem(dialogue, item, &r);
    RgnHandle clip = NewRgn();
    GetClip(clip);
    ClipRect(&r);
    EraseRect(&r);
    const RGBColor noir = {0, 0, 0}, gris = {0xA000, 0xA000, 0xA000}, bleu = {0x2000, 0x4000, 0xC000};
    const int16_t gauche = GaucheApercu(&r);
    const Boolean echantillon = PorteeEchantillon() != nullptr;
    // The sample goes first, so the squares, handles and guides are drawn over it.
    if (echantillon)
        DessineEchantillon(&r);
    for (int16_t p = kPremierePositionLigne; p < kPremierePositionLigne + kNbPositionsLignes; p++) {
        const int16_t y = (int16_t)(BaseApercu(&r) - p * kEcartApercuLignes);
        Rect zone = ZonePosition(&r, p);
        InsetRect(&zone, 2, 2);
        const Boolean tracee = sBloc.lignes[p - kPremierePositionLigne] != 0;
        RGBForeColor(tracee ? &noir : &gris);
        if (tracee) {
            PaintRect(&zone);
            // The sample staff already shows its own lines; they are drawn by hand only when it is
            // absent.
            if (!echantillon) {
                _MoveTo(gauche, y);
                _LineTo((int16_t)(r.right - 8), y);
            }
        } else {
            _FrameRect(&zone);
        }
    }
    // The handles, their guides and the range between them.
    for (int k = 0; k < 2; k++) {
        const int16_t position = k == 0 ? sBloc.limiteBasse : sBloc.limiteHaute;
        const Rect poignee = ZonePoignee(&r, position);
        DessineIcone32(kIconePoignee, poignee.left, poignee.top);
        RGBForeColor(&bleu);
        // Each guide lies one pixel outside the range so that it does not cover a staff line. With
        // the item's top at 0 and a range of 0 to 4, the guides are at y = 121 and y = 71.
        const int16_t y = (int16_t)(BaseApercu(&r) - position * kEcartApercuLignes + (k == 0 ? 1 : -1));
        _MoveTo((int16_t)(r.left + kLargeurPoignee), y);
        _LineTo(r.right, y);
    }
    RGBForeColor(&noir);
    const int16_t x = (int16_t)(r.left + 250);
    _MoveTo(x, (int16_t)(BaseApercu(&r) - sBloc.limiteHaute * kEcartApercuLignes + 1));
    _LineTo(x, (int16_t)(BaseApercu(&r) - sBloc.limiteBasse * kEcartApercuLignes + 1));
    // The caller's clip returns before the frame is drawn, so the frame is not limited to the
    // item's rectangle. The saved region belongs to this function and is disposed of here.
    SetClip(clip);
    DisposeRgn(clip);
    DessineItemCadreGrave(dialogue, item);
}

Boolean DialogueLignesPortee(PorteeHdl portee)
{
    if (!portee)
        return false;
    // Loaded before the dialog opens, since the draw procedure and the stem radios both depend on
    // it.
    LitBlocLignesPortee(portee, &sBloc);
    const uint8_t hampesAvant = sBloc.directionHampes;
    ContexteDialogue contexte;
    DialogPtr d = OuvreDialogue(kDialogueLignesPortee, 3, true, false, true, &contexte);
    if (!d)
        return false;
    SetDialogCancelItem(d, kItemAnnuler);
    SetTitreDialogueTextData(d, (*portee)->nom);
    CacheItemsPresents(d, kItemsCaches);
    DefAfficheItem(d, kItemApercu, DessineApercuLignesPortee);
    SetGroupeRadio(d, kItemHampesAuto, kItemHampesFin, ItemHampes(sBloc.directionHampes));
    CreeEchantillon(portee);

    int16_t item = 0;
    Point souris = {0, 0};
    EventRecord evenement;
    while (item != kItemOK && item != kItemAnnuler) {
        BoucleDialogueModale(&contexte, &item, &souris, &evenement);
        if (item == kItemApercu) {
            Rect r;
            GetRectItem(d, kItemApercu, &r);
            // The squares are tested before the handles. When both handles share a position, the
            // lower one takes the drag.
            const int16_t position = PositionSousPoint(&r, souris);
            if (position != kPasDePosition) {
                BasculeLigne(&sBloc, position);
            } else {
                Rect basse = ZonePoignee(&r, sBloc.limiteBasse), haute = ZonePoignee(&r, sBloc.limiteHaute);
                if (_PtInRect(souris, &basse))
                    SuitPoignee(d, &r, true);
                else if (_PtInRect(souris, &haute))
                    SuitPoignee(d, &r, false);
            }
            RedessineApercu(d);
        } else if (AppliquePresetLignes(&sBloc, item)) {
            RedessineApercu(d);
        } else if (item >= kItemHampesAuto && item <= kItemHampesFin) {
            SetGroupeRadio(d, kItemHampesAuto, kItemHampesFin, item);
            sBloc.directionHampes = ModeHampes(item);
        }
    }
    const Boolean ok = item == kItemOK;
    if (ok) {
        EcritBlocLignesPortee(portee, &sBloc);
        if (hampesAvant != sBloc.directionHampes)
            MarquePorteeModifiee(portee);
    }
    LibereEchantillon();
    FermeDialogue(&contexte);
    return ok;
}
