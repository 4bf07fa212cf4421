// Name dialogs of staves and staff groups (see DialoguesNoms.h). The
// dialog being run keeps its angles and pop-up choices in the statics
// below, where its item procedures and wheel handler find them.
#include "DialoguesNoms.h"
#include "BreEditionTexte.h"
#include "BreOutilsTexte.h"
#include "BreMenusPopup.h"
#include "SMISEPAG.h"

#include "Annulation.h"
#include "BreAccesPortee.h"
#include "DialogueNumerosMesures.h"
#include "BreAlertes.h"
#include "BreChampsEdition.h"
#include "BreDialogue.h"
#include "BreItems.h"
#include "BreUserPanes.h"
#include "BrePalettes.h"
#include "BreDocument.h"
#include "Menus.h"
#include "TeloTypes.h"
#include "Windows.h"
#include "BreStyles.h"
#include "BreMenuDurees.h"
#include "BreGrilleCouleurs.h"
#include "RestaurePartiesPartition.h"
#include "GroupesPortees.h"
#include "Portees.h"
#include "SCONTENU.h"
#include "SDESSIN.h"
#include "TypesPortees.h"

#include <cstring>

namespace {

// The first two dialogs share the angle statics, the wheel handling and the preview with its saved
// copy. The third has no angles and no preview.
enum { kDialogueNomsPortee = 1147, kDialogueNomsGroupe = 1168, kDialogueNomPiste = 1125 };
// Number 3 is the preview switch only in dialogs 1147 and 1168. In dialog 1125 the same number is
// the name field, so that loop never tests kItemApercu.
enum { kItemOK = 1, kItemAnnuler = 2, kItemApercu = 3 };
// Dialog 1147.
enum {
    // The three mode buttons (11 to 13) and the two angle buttons (15 and 16) must stay
    // consecutive: the code turns an item number into a mode or an angle index by subtracting the
    // first one.
    kPorteeNom1 = 4, kPorteePosition = 5, kPorteeNom1X = 6, kPorteeNom1Y = 7, kPorteeNom2 = 8, kPorteeNom2X = 9,
    kPorteeNom2Y = 10, kPorteeModeAucun = 11, kPorteeModeTous = 13, kPorteePanneau = 14, kPorteeAngle1 = 15,
    kPorteeAngle2 = 16, kPorteeAlignement = 17
};
// Dialog 1168.
enum {
    // The two angle items must stay adjacent here as well, since item - kGroupeAngle1 is used as
    // the index into sAngles.
    kGroupeNom1 = 4, kGroupeNom1X = 5, kGroupeNom1Y = 6, kGroupeNom2 = 7, kGroupeNom2X = 8, kGroupeNom2Y = 9,
    kGroupeAngle1 = 10, kGroupeAngle2 = 11
};
// Dialog 1125.
enum {
    // The mode buttons are consecutive, but the colour items are 11, 12 and 14, with a switch
    // between them, so they go through a lookup table instead of a subtraction.
    kPisteNom = 3, kPistePosition = 4, kPisteModeAucun = 5, kPisteModeTous = 7, kPistePanneau = 8,
    kPisteParametres = 9, kPisteCadre = 10, kPisteCouleurCadre = 11, kPisteCouleurFond = 12, kPisteOnde = 13,
    kPisteCouleurOnde = 14, kPisteTemps = 15, kPisteStyleTemps = 16, kPisteToutes = 17
};
// The track's display bytes: the three switches and the colour numbers
// (0 for the drawing's default) of the frame, background and waveform.
enum { kOctetCadre = 0, kOctetCouleurCadre = 1, kOctetCouleurFond = 2, kOctetOnde = 3, kOctetCouleurOnde = 4,
       kOctetTemps = 5 };

// Every part of the score but its instruments and one part the names
// never touch.
const int32_t kMasqueCopieNoms = -262153;
const int16_t kAnnulationNomsPortee = 59, kAnnulationNomsGroupe = 170, kAnnulationNomPiste = 101;
const int32_t kMasqueNomPiste = 512;
// Size in bytes of every name buffer, terminator included. Names are copied as whole blocks of
// this size, so both source and destination must hold all 256 bytes.
const int16_t kTailleNom = 256;
const int16_t kEtendueAngle = 360;
const int16_t kGrilleCouleurs = 128;
const char kCouleurStyleTemps[] = "ffffff";
// The staff's name position and alignment bytes.
enum { kOctetPosition = 0, kOctetAlignement = 1 };

// Index 0 is the first (or long) name, index 1 the second (or short) one. The staff and group
// dialogs both load these on opening, so only one of them can run at a time.
int16_t sAngles[2];
// Signed, because the pop-up's first entry stands for -1: a value v is shown by list entry v + 2.
int8_t sPosition, sAlignement;
// The audio track dialog's colour numbers, by item 11, 12 and 14.
uint8_t sCouleursPiste[3];

// Brings an angle into 0 to 359 by one turn at most, so the argument must lie between -360 and
// 719: -90 gives 270 and 360 gives 0. Callers reading a stored angle take it modulo 360 first.
int16_t Ramene(int32_t angle)
{
    if (angle < 0)
        angle += 360;
    else if (angle > 359)
        angle -= 360;
    return (int16_t)angle;
}

void RedessineItem(DialogPtr dialogue, int16_t item, void (*dessin)(DialogPtr, int16_t))
{
    // The drawing procedures are called outside the dialog's own update here, so the dialog's port
    // is set for them and the previous one put back afterwards.
    GrafPtr ancien = qd.thePort;
    _SetPort(GetDialogPort(dialogue));
    dessin(dialogue, item);
    _SetPort(ancien);
}

// Shared wheel handling for two adjacent angle items, premier and the next one. With premier 15,
// item 16, an angle of 2 and a delta of -5, sAngles[1] becomes -3, then 357, and dessin2 redraws
// the button. Other items are answered with false and change nothing.
Boolean Molette(DialogPtr dialogue, int16_t item, int32_t delta, int16_t premier,
                void (*dessin1)(DialogPtr, int16_t), void (*dessin2)(DialogPtr, int16_t))
{
    if (item != premier && item != premier + 1)
        return false;
    const int k = item - premier;
    sAngles[k] = Ramene(sAngles[k] + delta);
    RedessineItem(dialogue, item, k == 0 ? dessin1 : dessin2);
    return true;
}

// A pop-up of its string list with the current value's entry marked; the
// value changes with a choice above 0.
void PopupValeur(DialogPtr dialogue, int16_t item, int16_t liste, int8_t *valeur,
                 void (*dessin)(DialogPtr, int16_t))
{
    // Entries count from 1, values from -1: a stored 0 marks entry 2, and choosing entry 1 stores
    // -1. A result of 0 or less leaves the value as it was.
    const int16_t choix = PopupMenuRessource(liste, (int16_t)(*valeur + 2));
    if (choix > 0)
        *valeur = (int8_t)(choix - 2);
    RedessineItem(dialogue, item, dessin);
}

// choisi is an item number, not an offset from premier. The other buttons of the range are cleared
// in the same pass, so a single one stays on.
void SelectRadio(DialogPtr dialogue, int16_t premier, int16_t dernier, int16_t choisi)
{
    for (int16_t i = premier; i <= dernier; i++)
        SetValeurItem(dialogue, i, i == choisi ? 1 : 0);
}

// Gives the offset from premier, which is the form the staff's name mode is stored in: item 13 of
// the range 11 to 13 gives 2. With no button on, the answer is 0, the same as for the first
// button.
int16_t RadioChoisi(DialogPtr dialogue, int16_t premier, int16_t dernier)
{
    for (int16_t i = premier; i <= dernier; i++)
        if (GetValeurItem(dialogue, i) == 1)
            return (int16_t)(i - premier);
    return 0;
}

// Reads an edit field's name into the block's text and style.
void LitNom(DialogPtr dialogue, int16_t item, char *nom, StyleTexte *style)
{
    // All 256 bytes go into the score, so the buffer starts zeroed; otherwise whatever the read
    // leaves untouched would be stack contents.
    char texte[kTailleNom] = {};
    StyleTexte s = *style;
    LitTexteChampEdition(dialogue, item, texte, kTailleNom, &s);
    memcpy(nom, texte, kTailleNom);
    // Guarantees a terminator even when the text fills the whole buffer.
    nom[kTailleNom - 1] = 0;
    *style = s;
}

// A preview keeps a copy of the score the first time, so that Cancel can
// put it back. Without a copy nothing could be put back: the preview is
// switched off rather than applied.
Boolean PrepareApercu(DialogPtr dialogue, PartitionHdl partition, PartitionHdl *copie)
{
    // Later previews keep the first copy. A new one would already contain previewed names, and
    // Cancel could no longer reach the original ones.
    if (*copie)
        return true;
    *copie = DupliquePartition(partition, kMasqueCopieNoms);
    if (*copie)
        return true;
    ActiveItem(dialogue, kItemApercu, 0);
    return false;
}

// Uses the same mask as the duplication, so exactly the parts that were copied are put back. The
// copy is then disposed of and the caller's pointer cleared, which lets the next test of the copy
// tell that none is left.
void RestaureCopie(PartitionHdl partition, PartitionHdl *copie)
{
    RestaurePartiesPartition(*copie, partition, kMasqueCopieNoms);
    DisposePartition(*copie);
    *copie = nullptr;
}

// The wheel handler goes first, because it reads the angles and draws into the dialog that is
// about to close.
void FinDialogue(ContexteDialogue *contexte)
{
    RetireMoletteDialogue();
    FermeDialogue(contexte);
    RedessineToutesPalettes();
}

PorteeHdl PorteeIndex(PartitionHdl partition, int16_t index)
{
    return index >= 0 && index < (*partition)->nbPortees ? (*partition)->portees[index] : nullptr;
}

} // namespace

// Any argument other than 1 gives the first name's angle.
int16_t GetAngleNomDialogue(int16_t nom) { return nom == 1 ? sAngles[1] : sAngles[0]; }

// A drawing procedure receives only the dialog and the item, so each angle button needs its own
// function with the index into sAngles fixed in it.
void DessineAngleNom1Portee(DialogPtr dialogue, int16_t item) { DessineBoutonAngle(dialogue, item, sAngles[0], false); }
void DessineAngleNom2Portee(DialogPtr dialogue, int16_t item) { DessineBoutonAngle(dialogue, item, sAngles[1], false); }
void DessineAngleNom1Groupe(DialogPtr dialogue, int16_t item) { DessineBoutonAngle(dialogue, item, sAngles[0], false); }
void DessineAngleNom2Groupe(DialogPtr dialogue, int16_t item) { DessineBoutonAngle(dialogue, item, sAngles[1], false); }

void DessineBoutonPositionNoms(DialogPtr dialogue, int16_t item)
{
    DessineBoutonItemTexte(dialogue, item, GetIndChaineUTF(kListePositionNom, (int16_t)(sPosition + 2)));
}

void DessineBoutonAlignementNoms(DialogPtr dialogue, int16_t item)
{
    DessineBoutonItemTexte(dialogue, item, GetIndChaineUTF(kListeAlignementNom, (int16_t)(sAlignement + 2)));
}

Boolean MoletteAngleNomsPortee(DialogPtr dialogue, int16_t item, int32_t delta)
{
    return Molette(dialogue, item, delta, kPorteeAngle1, DessineAngleNom1Portee, DessineAngleNom2Portee);
}

Boolean MoletteAngleNomsGroupe(DialogPtr dialogue, int16_t item, int32_t delta)
{
    return Molette(dialogue, item, delta, kGroupeAngle1, DessineAngleNom1Groupe, DessineAngleNom2Groupe);
}

// Serves both the preview and OK: it writes the dialog's current state into the staff, then lays
// out and redraws. It records no undo and keeps no copy; the caller must have done that before
// calling.
void LitDialogueNomsPortee(DialogPtr dialogue, SDoc *doc, PorteeHdl portee)
{
    if (!dialogue || !portee)
        return;
    char nom1[kTailleNom], nom2[kTailleNom];
    StyleTexte style1 = (*portee)->styleNom, style2 = (*portee)->styleNom2;
    LitNom(dialogue, kPorteeNom1, nom1, &style1);
    LitNom(dialogue, kPorteeNom2, nom2, &style2);
    const int32_t x1 = GetNombreChampEdition(dialogue, kPorteeNom1X), y1 = GetNombreChampEdition(dialogue, kPorteeNom1Y);
    const int32_t x2 = GetNombreChampEdition(dialogue, kPorteeNom2X), y2 = GetNombreChampEdition(dialogue, kPorteeNom2Y);
    const int32_t mode = RadioChoisi(dialogue, kPorteeModeAucun, kPorteeModeTous);
    // The handle is dereferenced only after all the dialog reads, since a call that allocates
    // memory could move the block and leave p stale. Only plain copies follow until the geometry
    // is recalculated.
    Portee *p = *portee;
    memcpy(p->nom, nom1, kTailleNom);
    memcpy(p->nom2, nom2, kTailleNom);
    p->styleNom = style1;
    p->styleNom2 = style2;
    p->octetsNom2[kOctetPosition] = (uint8_t)sPosition;
    p->octetsNom2[kOctetAlignement] = (uint8_t)sAlignement;
    p->modeNom = mode;
    // Offsets can be negative but the fields are unsigned: -12 is stored as 65524, and the cast to
    // int16_t on opening turns it back into -12.
    p->positionsNom[0] = (uint16_t)x1;
    p->positionsNom[1] = (uint16_t)y1;
    p->positionsNom2[0] = (uint16_t)x2;
    p->positionsNom2[1] = (uint16_t)y2;
    p->drapeauxNom = (uint16_t)sAngles[0];
    p->drapeauxNom2 = (uint16_t)sAngles[1];
    // The geometry is recalculated before the document is tested, so a staff whose score has no
    // document at hand still gets it.
    if (p->partition)
        RecalculeGeometriePortees(p->partition);
    if (!doc)
        return;
    MarqueDocumentModifie(doc, 0);
    ReorganiseMiseEnPage(doc, 1, 0);
    MetAJourFenetreDocument(doc, 9);
}

Boolean DialogueNomsPortee(SDoc *doc, PorteeHdl portee)
{
    PartitionHdl partition = portee ? (*portee)->partition : nullptr;
    if (!partition)
        return false;
    // The index is kept because a restore after a preview can leave the portee handle out of date;
    // the staff is then found again by its place in the score.
    const int16_t index = (*portee)->index;
    ContexteDialogue contexte;
    DialogPtr d = OuvreDialogue(kDialogueNomsPortee, 3, true, false, true, &contexte);
    if (!d)
        return false;
    {
        const Portee *p = *portee;
        // The cast must come before the modulo: a stored 65446 is -90 as a signed value and
        // becomes 270, whereas 65446 % 360 taken unsigned would give 286.
        sAngles[0] = Ramene((int16_t)p->drapeauxNom % 360);
        sAngles[1] = Ramene((int16_t)p->drapeauxNom2 % 360);
        sPosition = (int8_t)p->octetsNom2[kOctetPosition];
        sAlignement = (int8_t)p->octetsNom2[kOctetAlignement];
    }
    char nom[kTailleNom];
    StyleTexte style;
    // The fields are given local copies rather than pointers into the staff's block, which could
    // move while the fields are being created.
    memcpy(nom, (*portee)->nom, kTailleNom);
    style = (*portee)->styleNom;
    CreeChampEdition(d, kPorteeNom1, nom, &style, true, true, true, kTailleNom, 0);
    CreeChampEditionNombre(d, kPorteeNom1X, (int16_t)(*portee)->positionsNom[0]);
    CreeChampEditionNombre(d, kPorteeNom1Y, (int16_t)(*portee)->positionsNom[1]);
    memcpy(nom, (*portee)->nom2, kTailleNom);
    style = (*portee)->styleNom2;
    CreeChampEdition(d, kPorteeNom2, nom, &style, true, true, true, kTailleNom, 0);
    CreeChampEditionNombre(d, kPorteeNom2X, (int16_t)(*portee)->positionsNom2[0]);
    CreeChampEditionNombre(d, kPorteeNom2Y, (int16_t)(*portee)->positionsNom2[1]);
    DefAfficheItem(d, kPorteePosition, DessineBoutonPositionNoms);
    DefAfficheItem(d, kPorteeAlignement, DessineBoutonAlignementNoms);
    const int32_t mode = (*portee)->modeNom;
    // A mode outside 0 to 2 is shown as the last choice: mode 1 selects item 12, mode 7 selects
    // item 13. OK then stores the mode shown.
    SelectRadio(d, kPorteeModeAucun, kPorteeModeTous,
                (int16_t)(kPorteeModeAucun + (mode >= 0 && mode <= 2 ? mode : 2)));
    InstalleUserPane(d, kPorteePanneau);
    DefAfficheItemSurvol(d, kPorteeAngle1, DessineAngleNom1Portee);
    DefAfficheItemSurvol(d, kPorteeAngle2, DessineAngleNom2Portee);
    InstalleMoletteDialogue(d, MoletteAngleNomsPortee);
    EviteCadreFocusPalette(0);

    PartitionHdl copie = nullptr;
    int16_t item = 0;
    Point souris = {0, 0};
    EventRecord evenement;
    // Inside the loop, the angle, position and alignment items change only the statics and the
    // controls. The staff itself is written by the preview and, after the loop, by OK.
    while (item != kItemOK && item != kItemAnnuler) {
        BoucleDialogueModale(&contexte, &item, &souris, &evenement);
        switch (item) {
        case kItemApercu:
            if (PrepareApercu(d, partition, &copie))
                LitDialogueNomsPortee(d, doc, portee);
            break;
        case kPorteePosition:
            PopupValeur(d, item, kListePositionNom, &sPosition, DessineBoutonPositionNoms);
            break;
        case kPorteeAlignement:
            PopupValeur(d, item, kListeAlignementNom, &sAlignement, DessineBoutonAlignementNoms);
            break;
        case kPorteeAngle1:
        case kPorteeAngle2:
            // item - kPorteeAngle1 is 0 or 1, so the tracking works directly on the angle that
            // this button draws.
            SuitBoutonAngle(d, item, souris, &sAngles[item - kPorteeAngle1], kEtendueAngle);
            break;
        default:
            if (item >= kPorteeModeAucun && item <= kPorteeModeTous)
                SelectRadio(d, kPorteeModeAucun, kPorteeModeTous, item);
            break;
        }
    }
    if (item == kItemOK) {
        // The undo unit must hold the names from before the previews.
        if (copie) {
            // Restoring loses none of the user's input: the entries still sit in the dialog and
            // the statics, and are read again below.
            RestaureCopie(partition, &copie);
            // The restored score may hold another handle at this place, so the old one must not be
            // used any more. The lookup gives null if the index is no longer in range, and nothing
            // is written then.
            portee = PorteeIndex(partition, index);
        }
        if (portee) {
            PrepareUndoPortee(portee, kAnnulationNomsPortee);
            LitDialogueNomsPortee(d, doc, portee);
        }
    } else if (copie) {
        // Without a copy no preview was applied, so Cancel has nothing to undo and the window
        // needs no update.
        RestaureCopie(partition, &copie);
        if (doc)
            MetAJourFenetreDocument(doc, 9);
    }
    FinDialogue(&contexte);
    return item == kItemOK;
}

// Counterpart of LitDialogueNomsPortee for a group of the document's current score. It is given an
// index and not a pointer, so it stays usable after a restore.
void LitDialogueNomsGroupe(DialogPtr dialogue, SDoc *doc, int16_t groupe)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!dialogue || !partition || !GetGroupePortees(partition, groupe))
        return;
    char nom1[kTailleNom], nom2[kTailleNom];
    StyleTexte style1 = GetGroupePortees(partition, groupe)->styleNomLong;
    StyleTexte style2 = GetGroupePortees(partition, groupe)->styleNomCourt;
    LitNom(dialogue, kGroupeNom1, nom1, &style1);
    LitNom(dialogue, kGroupeNom2, nom2, &style2);
    const int16_t x1 = (int16_t)GetNombreChampEdition(dialogue, kGroupeNom1X);
    const int16_t y1 = (int16_t)GetNombreChampEdition(dialogue, kGroupeNom1Y);
    const int16_t x2 = (int16_t)GetNombreChampEdition(dialogue, kGroupeNom2X);
    const int16_t y2 = (int16_t)GetNombreChampEdition(dialogue, kGroupeNom2Y);
    // The group is fetched again after the dialog reads instead of keeping a pointer across them,
    // in case the groups' storage moved meanwhile.
    GroupePortees *g = GetGroupePortees(partition, groupe);
    memcpy(g->nomLong, nom1, kTailleNom);
    memcpy(g->nomCourt, nom2, kTailleNom);
    g->styleNomLong = style1;
    g->styleNomCourt = style2;
    g->nomLongX = x1;
    g->nomLongY = y1;
    g->nomCourtX = x2;
    g->nomCourtY = y2;
    g->rotationNomLong = sAngles[0];
    g->rotationNomCourt = sAngles[1];
    MarqueDocumentModifie(doc, 0);
    ReorganiseMiseEnPage(doc, 1, 0);
    MetAJourFenetreDocument(doc, 9);
}

Boolean DialogueNomsGroupe(SDoc *doc, int16_t groupe)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || !GetGroupePortees(partition, groupe))
        return false;
    ContexteDialogue contexte;
    DialogPtr d = OuvreDialogue(kDialogueNomsGroupe, 3, true, false, true, &contexte);
    if (!d)
        return false;
    InstalleMenuVuesDialogue(d, doc, 6);
    // A copy by value, so that creating the fields does not depend on a pointer into the score
    // staying valid.
    const GroupePortees g = *GetGroupePortees(partition, groupe);
    // A name stored at -90 is shown as 270, and OK writes 270, the same direction.
    sAngles[0] = Ramene(g.rotationNomLong % 360);
    sAngles[1] = Ramene(g.rotationNomCourt % 360);
    CreeChampEdition(d, kGroupeNom1, g.nomLong, &g.styleNomLong, true, true, true, kTailleNom, 0);
    CreeChampEditionNombre(d, kGroupeNom1X, g.nomLongX);
    CreeChampEditionNombre(d, kGroupeNom1Y, g.nomLongY);
    CreeChampEdition(d, kGroupeNom2, g.nomCourt, &g.styleNomCourt, true, true, true, kTailleNom, 0);
    CreeChampEditionNombre(d, kGroupeNom2X, g.nomCourtX);
    CreeChampEditionNombre(d, kGroupeNom2Y, g.nomCourtY);
    SelectTexteItem(d, kGroupeNom1);
    DefAfficheItemSurvol(d, kGroupeAngle1, DessineAngleNom1Groupe);
    DefAfficheItemSurvol(d, kGroupeAngle2, DessineAngleNom2Groupe);
    InstalleMoletteDialogue(d, MoletteAngleNomsGroupe);
    EviteCadreFocusPalette(0);

    PartitionHdl copie = nullptr;
    int16_t item = 0;
    Point souris = {0, 0};
    EventRecord evenement;
    while (item != kItemOK && item != kItemAnnuler) {
        BoucleDialogueModale(&contexte, &item, &souris, &evenement);
        if (item == kItemApercu) {
            if (PrepareApercu(d, partition, &copie))
                LitDialogueNomsGroupe(d, doc, groupe);
        } else if (item == kGroupeAngle1 || item == kGroupeAngle2) {
            SuitBoutonAngle(d, item, souris, &sAngles[item - kGroupeAngle1], kEtendueAngle);
        }
    }
    if (item == kItemOK) {
        // Unlike the staff dialog, nothing has to be looked up again here: the group is known by
        // its index, and the writer fetches it itself. The restore must still precede PrepareUndo,
        // or the undo would record previewed names.
        if (copie)
            RestaureCopie(partition, &copie);
        PrepareUndo(doc, 0, kAnnulationNomsGroupe);
        LitDialogueNomsGroupe(d, doc, groupe);
    } else if (copie) {
        RestaureCopie(partition, &copie);
        MetAJourFenetreDocument(doc, 9);
    }
    FinDialogue(&contexte);
    return item == kItemOK;
}

// ---- Audio track staves -----------------------------------------------------

namespace {

// Parallel tables: the same k links a dialog item, its byte in affichagePiste and, for colours,
// its entry in sCouleursPiste. Item 14 is k = 2, hence byte 4. Reordering one table means
// reordering its partners.
const int16_t kItemsCouleurs[3] = {kPisteCouleurCadre, kPisteCouleurFond, kPisteCouleurOnde};
const int kOctetsCouleurs[3] = {kOctetCouleurCadre, kOctetCouleurFond, kOctetCouleurOnde};
const int16_t kItemsSwitches[3] = {kPisteCadre, kPisteOnde, kPisteTemps};
const int kOctetsSwitches[3] = {kOctetCadre, kOctetOnde, kOctetTemps};

// Returns -1 for an item that is not a colour frame; the event loop and the drawing procedure both
// rely on it to skip other items.
int IndexCouleur(int16_t item)
{
    for (int k = 0; k < 3; k++)
        if (kItemsCouleurs[k] == item)
            return k;
    return -1;
}

// What the dialog gives every audio track staff with "apply to all".
void CopieAffichagePiste(const Portee *source, Portee *cible)
{
    // The name text and its position are left out, so each track keeps its own. The second name's
    // style is copied too, although the dialog does not edit it.
    cible->styleNom = source->styleNom;
    cible->styleNom2 = source->styleNom2;
    cible->modeNom = source->modeNom;
    for (int k = 0; k < 3; k++) {
        cible->affichagePiste[kOctetsSwitches[k]] = source->affichagePiste[kOctetsSwitches[k]];
        cible->affichagePiste[kOctetsCouleurs[k]] = source->affichagePiste[kOctetsCouleurs[k]];
    }
    cible->stylePiste = source->stylePiste;
}

} // namespace

void DessineBoutonPositionNom(DialogPtr dialogue, int16_t item)
{
    DessineBoutonItemTexte(dialogue, item, GetIndChaineUTF(kListePositionNom, (int16_t)(sPosition + 2)));
}

void DessineCadresCouleurNom(DialogPtr dialogue, int16_t item)
{
    const int k = IndexCouleur(item);
    if (k >= 0)
        DessineCadreElement(dialogue, item, sCouleursPiste[k]);
}

// Has no preview: its own edits stay in locals, statics and controls until OK, so Cancel needs no
// copy of the score. The parameters button runs a separate dialog on the staff itself.
Boolean DialogueNomPortee(PorteeHdl portee)
{
    PartitionHdl partition = portee ? (*portee)->partition : nullptr;
    SDoc *doc = partition ? DocumentPane((*partition)->document) : nullptr;
    if (!portee)
        return false;
    ContexteDialogue contexte;
    DialogPtr d = OuvreDialogue(kDialogueNomPiste, 3, true, false, true, &contexte);
    if (!d)
        return false;
    char nom[kTailleNom];
    memcpy(nom, (*portee)->nom, kTailleNom);
    nom[kTailleNom - 1] = 0;
    SetTitreDialogue(d, nom);
    StyleTexte styleNom = (*portee)->styleNom;
    CreeChampEdition(d, kPisteNom, nom, &styleNom, true, true, false, kTailleNom, 0);
    // This static is shared with the staff names dialog, so it must be loaded before the button
    // that draws it is installed.
    sPosition = (int8_t)(*portee)->octetsNom2[kOctetPosition];
    DefAfficheItem(d, kPistePosition, DessineBoutonPositionNom);
    const int32_t mode = (*portee)->modeNom;
    SelectRadio(d, kPisteModeAucun, kPisteModeTous, (int16_t)(kPisteModeAucun + (mode >= 0 && mode <= 2 ? mode : 2)));
    InstalleUserPane(d, kPistePanneau);
    for (int k = 0; k < 3; k++) {
        // Any nonzero byte shows as a checked box; OK writes it back as exactly 1.
        SetValeurItem(d, kItemsSwitches[k], (*portee)->affichagePiste[kOctetsSwitches[k]] ? 1 : 0);
        sCouleursPiste[k] = (*portee)->affichagePiste[kOctetsCouleurs[k]];
        DefAfficheItem(d, kItemsCouleurs[k], DessineCadresCouleurNom);
    }
    StyleTexte styleTemps = (*portee)->stylePiste;
    SetValeurItem(d, kPisteToutes, 0);

    int16_t item = 0;
    Point souris = {0, 0};
    EventRecord evenement;
    while (item != kItemOK && item != kItemAnnuler) {
        BoucleDialogueModale(&contexte, &item, &souris, &evenement);
        const int k = IndexCouleur(item);
        if (item == kPistePosition) {
            PopupValeur(d, item, kListePositionNom, &sPosition, DessineBoutonPositionNom);
        } else if (item >= kPisteModeAucun && item <= kPisteModeTous) {
            SelectRadio(d, kPisteModeAucun, kPisteModeTous, item);
        } else if (item == kPisteParametres) {
            DialogueParametresPortee(doc, portee, false);
        } else if (item == kPisteCadre || item == kPisteOnde || item == kPisteTemps || item == kPisteToutes) {
            InverseCaseItem(d, item);
        } else if (k >= 0) {
            // The picker works on an int16_t while the colour is kept as a byte, hence the
            // temporary. The stored colour changes only when the picker reports a choice.
            int16_t couleur = sCouleursPiste[k];
            if (SuitSourisCadreGris(kGrilleCouleurs, &couleur)) {
                sCouleursPiste[k] = (uint8_t)couleur;
                RedessineItem(d, item, DessineCadresCouleurNom);
            }
        } else if (item == kPisteStyleTemps) {
            // Sample text for the style editor. Only styleTemps is kept afterwards; edits to the
            // sample, its justification or its rotation are dropped with these locals.
            char exemple[kTailleNom] = "0:00.000";
            uint8_t justification = 0;
            int16_t rotation = 0;
            EditeTexteDialogue(nom, exemple, &styleTemps, &justification, &rotation, kTailleNom, false, true, true, true, true, nullptr, true, -1, kCouleurStyleTemps);
        }
    }
    if (item == kItemOK) {
        char nouveau[kTailleNom] = {};
        LitTexteChampEdition(d, kPisteNom, nouveau, kTailleNom, &styleNom);
        const int16_t mode2 = RadioChoisi(d, kPisteModeAucun, kPisteModeTous);
        uint8_t switches[3];
        for (int k = 0; k < 3; k++)
            switches[k] = GetValeurItem(d, kItemsSwitches[k]) == 1 ? 1 : 0;
        const Boolean toutes = GetValeurItem(d, kPisteToutes) == 1;
        PrepareUndo(doc, kMasqueNomPiste, kAnnulationNomPiste);
        // Dereferenced after the controls are read and the undo prepared, so that no such call
        // comes between taking p and the writes through it.
        Portee *p = *portee;
        memcpy(p->nom, nouveau, kTailleNom);
        p->nom[kTailleNom - 1] = 0;
        p->styleNom = styleNom;
        p->octetsNom2[kOctetPosition] = (uint8_t)sPosition;
        p->modeNom = mode2;
        for (int k = 0; k < 3; k++) {
            p->affichagePiste[kOctetsSwitches[k]] = switches[k];
            p->affichagePiste[kOctetsCouleurs[k]] = sCouleursPiste[k];
        }
        p->stylePiste = styleTemps;
        // Must follow the writes above, because the edited staff is the source of the copy. Empty
        // entries, the staff itself and staves that are not audio tracks are passed over.
        if (toutes && partition) {
            for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
                PorteeHdl autre = (*partition)->portees[i];
                if (autre && autre != portee && (*autre)->type == kPortePisteAudio)
                    CopieAffichagePiste(*portee, *autre);
            }
        }
        if (doc)
            MarqueDocumentModifie(doc, 0);
    }
    // FinDialogue is not used here, as this dialog installs no wheel handler to remove.
    FermeDialogue(&contexte);
    return item == kItemOK;
}

// Returns the position byte as a signed value, so a stored 255 reads as -1; a null staff gives 0.
int8_t GetJustificationNomPortee(PorteeHdl portee)
{
    return portee ? (int8_t)(*portee)->octetsNom2[kOctetPosition] : 0;
}

int8_t GetAlignementNomPortee(PorteeHdl portee)
{
    return portee ? (int8_t)(*portee)->octetsNom2[kOctetAlignement] : 0;
}

// Returns the stored angle as signed but not brought into 0 to 359: 65446 comes back as -90, while
// an angle written by the names dialog comes back as 270. court selects the second name's angle.
int16_t GetRotationNomPortee(PorteeHdl portee, Boolean court)
{
    if (!portee)
        return 0;
    return (int16_t)(court ? (*portee)->drapeauxNom2 : (*portee)->drapeauxNom);
}
