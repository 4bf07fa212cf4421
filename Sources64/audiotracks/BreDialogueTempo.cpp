// The score tempo dialog.
#include "BreDialogueTempo.h"

#include "Annulation.h"
#include "BrePotard.h"
#include "BreDialogue.h"
#include "BREPOBJ.h"
#include "BreListesClavier.h"
#include "BrePalettes.h"
#include "BreRessources.h"
#include "Dialogs.h"
#include "Events.h"
#include "BreItems.h"
#include "BrePlayKit.h"
#include "BreStyles.h"
#include "BreTempo.h"
#include "PorteeTempo.h"
#include "SDESSIN.h"
#include "TextState.h"
#include "StringResources.h"

#include <cstring>

// Edits a score's tempo live: each change is applied to the score while the dialog is still open.
// DialogueTempo sets sPartition for the drawing and slider callbacks, then runs the loop. Every
// change reads the former tempo, writes the new one and calls AppliqueTempo, in that order,
// because scaling the marks needs both. Cancel therefore has to put the old state back, through
// the undo unit prepared before the loop or by hand.
enum {
    kDialogueTempo = 1114,
    kItemOK = 1,
    kItemAnnuler = 2,
    kItemCurseurTempo = 3,
    kItemNombreTempo = 4,
    kItemCurseurFraction = 5,
    kItemEchelleMarques = 6,
    kItemNomTempo = 7
};
enum { kListeNomsTempo = 1015 };
// The undo unit keeps everything but the view state, as an edit command's.
const int32_t kMasqueUndoTempo = -262145;
enum { kUndoTempo = 37 };
// Full scale of tempoFraction, which the slider shows as a percentage: 32768 * 100 / 65535 = 50.
const int32_t kPasFraction = 65535;

namespace {
// The dialog's score while it runs: the live action has no other way to it.
PartitionHdl sPartition;
} // namespace

int16_t GetIndexNomTempo(int32_t tempo)
{
    // Highest tempo of each name, included. The index starts at 1, as 59 gives 1, 60 gives 2 and
    // 120 gives 5; above 197 it is 8.
    static const int32_t kBornes[] = {59, 71, 82, 101, 124, 176, 197};
    int16_t n = 1;
    for (const int32_t borne : kBornes) {
        if (tempo <= borne)
            return n;
        n++;
    }
    return n;
}

void DessineNomTempo(DialogPtr dialogue, int16_t item)
{
    if (!dialogue || !sPartition)
        return;
    Rect r;
    GetRectItem(dialogue, item, &r);
    TextFont(GetPoliceStandard(0));
    TextFace(1); // bold
    TextSize(9.0f);
    char nom[kTeloIndStringUTFBytes] = "";
    // Without a string the name is empty, and the old one is still erased.
    if (!GetIndStringUTF(nom, kListeNomsTempo, GetIndexNomTempo((*sPartition)->tempo)))
        nom[0] = 0;
    EffaceEtDessineElement(nom, (int32_t)strlen(nom), &r, teJustCenter);
    TextFace(0);
}

// The score takes the new tempo: the tempo marks follow when asked, the
// tempo map is rebuilt and the score redrawn, and the name with it.
static void AppliqueTempo(DialogPtr dialogue, float precedent)
{
    // Runs before the refresh so that the rebuilt map takes in the scaled marks.
    if (GetValeurItem(dialogue, kItemEchelleMarques))
        ChangeTempoPartition(sPartition, precedent);
    RafraichitPartitionTempo(sPartition);
    RedessineItem(dialogue, kItemNomTempo);
}

static ControlHandle Curseur(DialogPtr dialogue, int16_t item)
{
    ControlHandle c = nullptr;
    GetDialogItemAsControl(dialogue, item, &c);
    return c;
}

void ActionTempo(ControlHandle controle, int16_t partie)
{
    (void)partie;
    if (!controle || !*controle || !sPartition)
        return;
    DialogPtr dialogue = (*controle)->contrlOwner;
    const int32_t valeur = GetControl32BitValue(controle);
    // An unchanged value ends here, so the extra call DialogueTempo makes after a drag costs
    // nothing when the live action has already applied it.
    if (!dialogue || valeur == (*sPartition)->tempo)
        return;
    GrafPtr avant = nullptr;
    GetPort(&avant);
    // The item is redrawn in the dialog's port; the caller's port is put back at the end.
    _SetPort(GetDialogPort(dialogue));
    const float precedent = GetTempoPartition(sPartition);
    (*sPartition)->tempo = (int16_t)valeur;
    SetNombreItem(dialogue, kItemNombreTempo, (int16_t)valeur);
    AppliqueTempo(dialogue, precedent);
    _SetPort(avant);
}

Boolean DialogueTempo(PartitionHdl partition)
{
    if (!partition)
        return false;
    ContexteDialogue contexte;
    DialogPtr dialogue = OuvreDialogue(kDialogueTempo, 2, false, false, true, &contexte);
    if (!dialogue)
        return false;
    sPartition = partition;
    SetDialogCancelItem(dialogue, kItemAnnuler);
    ControlHandle tempo = InstallePotardItem(dialogue, kItemCurseurTempo, (*partition)->tempo);
    if (tempo)
        SetControlAction(tempo, ActionTempo);
    SetNombreItem(dialogue, kItemNombreTempo, (*partition)->tempo);
    // Kept for a Cancel without a document, where no undo unit exists.
    const int16_t tempoAvant = (*partition)->tempo;
    const int32_t fraction = (*partition)->tempoFraction;
    InstallePotardItem(dialogue, kItemCurseurFraction, fraction * 100 / kPasFraction);
    DefAfficheItem(dialogue, kItemNomTempo, (ControlUserItemProcPtr)DessineNomTempo);
    SetValeurItem(dialogue, kItemEchelleMarques, 1);
    SDoc *doc = DocumentPane((*partition)->document);
    // Taken before the loop, since the first change already alters the score.
    if (doc)
        PrepareUndo(doc, kMasqueUndoTempo, kUndoTempo);
    int16_t item = 0;
    do {
        BoucleDialogueModale(&contexte, &item, nullptr, nullptr);
        if (item == kItemNombreTempo && tempo) {
            const float precedent = GetTempoPartition(partition);
            // The typed number passes through the slider and is read back, so score and slider
            // hold the same value.
            SetControl32BitValue(tempo, GetNombreItem(dialogue, kItemNombreTempo));
            (*partition)->tempo = (int16_t)GetControl32BitValue(tempo);
            AppliqueTempo(dialogue, precedent);
        } else if (item == kItemCurseurTempo && tempo) {
            // A drag of the thumb moves the value without the live action.
            ActionTempo(tempo, kControlIndicatorPart);
        } else if (item == kItemCurseurFraction) {
            ControlHandle c = Curseur(dialogue, kItemCurseurFraction);
            if (c) {
                // The percentage goes back to full scale, truncated: 25 gives 16383.
                const float precedent = GetTempoPartition(partition);
                (*partition)->tempoFraction = GetControl32BitValue(c) * kPasFraction / 100;
                AppliqueTempo(dialogue, precedent);
            }
        } else if (item == kItemEchelleMarques) {
            InverseCaseItem(dialogue, kItemEchelleMarques);
        }
    } while (item != kItemOK && item != kItemAnnuler);
    if (item == kItemAnnuler) {
        if (doc) {
            AnnuleDerniereAction(doc);
        } else {
            // No window to undo in: the tempo and its marks go back by hand.
            const float precedent = GetTempoPartition(partition);
            (*partition)->tempo = tempoAvant;
            (*partition)->tempoFraction = fraction;
            if (GetValeurItem(dialogue, kItemEchelleMarques))
                ChangeTempoPartition(partition, precedent);
            RafraichitPartitionTempo(partition);
        }
    }
    FermeDialogue(&contexte);
    // Cleared only after the dialog is closed; both callbacks test it and do nothing without a
    // score.
    sPartition = nullptr;
    return item == kItemOK;
}
