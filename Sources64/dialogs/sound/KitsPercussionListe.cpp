// The percussion kits shown in a dialog's list; see the header.
#include "KitsPercussionListe.h"
#include "BreListes.h"
#include "KitsPercussion.h"

ListHandle CreeListeKits(DialogPtr dialogue, int16_t item, TeloDialogItemProc dessinItem, ListDefProc dessinCellule)
{
    ListHandle liste = CreeListeItem(dialogue, item, dessinItem, dessinCellule, nullptr, nullptr, 0);
    if (!liste)
        return nullptr;
    const int16_t n = GetNbKits();
    for (int16_t i = 0; i < n; i++) {
        char nom[sizeof(EntreeKit::nom)];
        GetNomKit(i, nom);
        AjouteCelluleFin(liste, nom);
    }
    // A list made for an item draws nothing until it is told to.
    LDoDraw(true, liste);
    return liste;
}
