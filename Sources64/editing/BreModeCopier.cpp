// The paste mode dialog.
#include "BreModeCopier.h"

#include "BreClavierEtat.h"
#include "BreDialogue.h"
#include "BreItems.h"
#include "BreRessources.h"
#include "Dialogs.h"
#include "Preferences.h"

#include <cstring>

namespace {

// Edits the paste mask as a row of check boxes, box item k + 3 standing for bit k. The boxes are
// filled from ModeCopierCollerBak, the modal loop changes only the boxes, and both masks are
// rebuilt from them after OK, so cancelling leaves the preferences as they were.
enum { kItemOK = 1, kItemAnnuler = 2, kPremiereCase = 3, kListeTitres = 1120 };

int16_t CaseDuBit(int16_t k) { return (int16_t)(kPremiereCase + k); }

} // namespace

Boolean DialogueModeCopierColler(void)
{
    ContexteDialogue contexte;
    memset(&contexte, 0, sizeof contexte);
    DialogPtr d = OuvreDialogue(kDialogueModeCopier, 3, false, false, true, &contexte);
    if (!d)
        return false;
    SetDialogDefaultItem(d, kItemOK);
    SetDialogCancelItem(d, kItemAnnuler);
    for (int16_t k = 0; k < kNbBitsModeCopier; k++) {
        SetTexteItem(d, CaseDuBit(k), GetIndChaineUTF(kListeTitres, (int16_t)(k + 1)));
        SetValeurItem(d, CaseDuBit(k), (Prefs.ModeCopierCollerBak >> k) & 1);
    }
    // Items from 15 to the end of the dialog's list have no bit behind them and are hidden.
    for (int16_t item = (int16_t)(CaseDuBit(kNbBitsModeCopier)); item <= CountDITL(d); item++)
        MontreItem(d, item, 0);
    int16_t item = 0;
    do {
        BoucleDialogueModale(&contexte, &item, nullptr, nullptr);
        if (item >= kPremiereCase && item < CaseDuBit(kNbBitsModeCopier)) {
            InverseCaseItem(d, item);
            // Shift or the command key: all twelve follow the box clicked.
            if (GetEtatShift() || IsCommandKeyDown()) {
                // Read after the flip, so the other boxes copy the clicked box's new state.
                const int32_t valeur = GetValeurItem(d, item);
                for (int16_t k = 0; k < kNbBitsModeCopier; k++)
                    SetValeurItem(d, CaseDuBit(k), valeur);
            }
        }
    } while (item != kItemOK && item != kItemAnnuler && item != kItemAnnule);
    const Boolean ok = item == kItemOK;
    if (ok) {
        uint32_t masque = 0;
        // Boxes 3 and 5 ticked alone give bits 0 and 2, a mask of 5.
        for (int16_t k = 0; k < kNbBitsModeCopier; k++)
            if (GetValeurItem(d, CaseDuBit(k)) == 1)
                masque |= 1u << k;
        Prefs.ModeCopierColler = Prefs.ModeCopierCollerBak = masque;
    }
    FermeDialogue(&contexte);
    return ok;
}
