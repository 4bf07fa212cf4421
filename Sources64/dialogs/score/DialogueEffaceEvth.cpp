// The erase dialog of the page-layout adjustments (see DialogueEffaceEvth.h).
#include "DialogueEffaceEvth.h"

#include "BreDialogue.h"
#include "BreDivers.h"
#include "BreDocument.h"
#include "BreItems.h"
#include "TableEvth.h"

namespace {

// Lets the user choose which kinds of page-layout adjustment to erase, then erases them in one
// call and recomputes the document's display. Box kPremiereCaseCode + i stands for code i of the
// model's table, both when the boxes are set and when they are read back. Any way of closing other
// than the confirm button leaves the score unchanged.
enum {
    kDialogueEffaceEvth = 1173,
    kItemConfirme = 1,
    kItemAnnuleEvth = 2,
    kPremiereCaseCode = 3,
    kCaseReglagesDocument = 13 // after the boxes of the codes, 3 to 12
};

} // namespace

Boolean DialogueEffaceReglagesEvth(SDoc *doc)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return false;
    ContexteDialogue contexte;
    DialogPtr d = OuvreDialogue(kDialogueEffaceEvth, 2, false, false, true, &contexte);
    if (!d)
        return false;
    // Only the kinds the score holds can be checked.
    for (int16_t i = 0; i < kNbCodesEvthEffacables; i++) {
        const Boolean present = PartitionPossedeCodeEvth(partition, GetCodeEvthEffacable(i));
        SetValeurItem(d, (int16_t)(kPremiereCaseCode + i), present ? 1 : 0);
        ActiveItem(d, (int16_t)(kPremiereCaseCode + i), present ? 1 : 0);
    }
    SetValeurItem(d, kCaseReglagesDocument, 0);
    int16_t item;
    do {
        item = 0;
        BoucleDialogueModale(&contexte, &item, nullptr, nullptr);
        // The loop reports clicks but does not toggle boxes; the test keeps the box of an absent
        // kind unchecked.
        if (item >= kPremiereCaseCode && item <= kCaseReglagesDocument && EstItemActif(d, item))
            InverseCaseItem(d, item);
    } while (item != kItemConfirme && item != kItemAnnuleEvth && item != kItemAnnule);
    // The boxes are read before FermeDialogue, while their items still exist.
    Boolean efface[kNbCodesEvthEffacables];
    for (int16_t i = 0; i < kNbCodesEvthEffacables; i++)
        efface[i] = GetValeurItem(d, (int16_t)(kPremiereCaseCode + i)) == 1;
    const Boolean reglages = GetValeurItem(d, kCaseReglagesDocument) == 1;
    FermeDialogue(&contexte);
    if (item == kItemConfirme) {
        EffaceReglagesEvth(doc, efface, reglages);
        RecalculeAffichageDocument(doc);
    }
    return item == kItemConfirme;
}
