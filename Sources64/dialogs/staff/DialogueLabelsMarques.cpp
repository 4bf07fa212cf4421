// The named-mark labels dialog (see DialogueLabelsMarques.h).
#include "DialogueLabelsMarques.h"

#include "BREPOBJ.h"
#include "BreDialogue.h"
#include "BreDocumentModele.h"
#include "BreEditionTexte.h"
#include "BreItems.h"
#include "Dialogs.h"
#include "LabelsMarques.h"

#include <string.h>

namespace {

// Edits the mark label settings of the document's current score through a modal dialog. The
// score's values are copied into dialog items and locals, changed there, and written back on OK
// alone. The two check boxes and the offsets live in their items until the loop ends, while mode
// and style live in locals. Once the dialog is closed, the labels are made from those locals.
enum {
    kItemAutomatique = 3,
    kItemNom = 4,
    kItemLettres = 5,
    kItemNombres = 6,
    kItemEncadre = 7,
    kItemStyle = 8,
    kItemDecalageH = 9,
    kItemDecalageV = 10
};

} // namespace

Boolean DialogueLabelsMarques(DocumentModele *doc)
{
    PartitionHdl p = doc ? doc->partitionCourante : nullptr;
    if (!p)
        return false;
    ContexteDialogue contexte;
    memset(&contexte, 0, sizeof contexte);
    DialogPtr dialogue = OuvreDialogue(kDialogueLabelsMarques, 3, false, false, true, &contexte);
    if (!dialogue)
        return false;
    SetDialogCancelItem(dialogue, 2);
    uint8_t automatique = (*p)->labelsAutomatiques, encadre = (*p)->labelsEncadres;
    char mode = (char)(*p)->modeLabels;
    StyleTexte style = (*p)->styleLabels;
    SetValeurItem(dialogue, kItemAutomatique, automatique);
    SetValeurItem(dialogue, kItemEncadre, encadre);
    SetNombreItem(dialogue, kItemDecalageH, (*p)->decalageLabelsH);
    SetNombreItem(dialogue, kItemDecalageV, (*p)->decalageLabelsV);
    int16_t item = 0;
    do {
        // The radios are set again from mode on each turn, so a click has only to change mode. A
        // mode that is neither name nor numbers shows as letters.
        SetGroupeRadio(dialogue, kItemNom, kItemNombres,
                       mode == kModeLabelNom ? kItemNom : mode == kModeLabelNombres ? kItemNombres : kItemLettres);
        Point souris = {0, 0};
        BoucleDialogueModale(&contexte, &item, &souris, nullptr);
        switch (item) {
        case kItemAutomatique:
        case kItemEncadre:
            InverseCaseItem(dialogue, item);
            break;
        case kItemNom:
            mode = kModeLabelNom;
            break;
        case kItemLettres:
            mode = kModeLabelLettres;
            break;
        case kItemNombres:
            mode = kModeLabelNombres;
            break;
        case kItemStyle: {
            char exemple[kTailleTexteLabel] = "A";
            // The editor works on the local style, so cancelling this dialog drops the change. The
            // sample text is scratch and is not read back.
            EditeTexteDialogue("", exemple, &style, nullptr, nullptr, sizeof exemple, false, true, true, true, true, nullptr, true, -1, "ffffff");
            break;
        }
        default:
            break;
        }
    } while (item != 1 && item != 2 && item != kItemAnnule);
    const Boolean ok = item == 1;
    if (ok) {
        automatique = (uint8_t)(GetValeurItem(dialogue, kItemAutomatique) != 0);
        encadre = (uint8_t)(GetValeurItem(dialogue, kItemEncadre) != 0);
        const int16_t h = GetNombreItem(dialogue, kItemDecalageH), v = GetNombreItem(dialogue, kItemDecalageV);
        // The score is fetched from the document again after the modal loop rather than reusing
        // the handle taken before it. The offsets above are read while the dialog still exists.
        p = doc->partitionCourante;
        (*p)->labelsAutomatiques = automatique;
        (*p)->labelsEncadres = encadre;
        (*p)->modeLabels = (uint8_t)mode;
        (*p)->styleLabels = style;
        (*p)->decalageLabelsH = h;
        (*p)->decalageLabelsV = v;
    }
    FermeDialogue(&contexte);
    if (ok) {
        if (automatique)
            SupprimeLabelsMarques(doc);
        CreeLabelsMarques(doc, mode, encadre != 0, &style);
    }
    return ok;
}
