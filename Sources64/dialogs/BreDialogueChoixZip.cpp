// The package reader's choice dialog.
#include "BreDialogueChoixZip.h"

#include "BreDialogue.h"
#include "BreListes.h"

#include <string.h>

namespace {

const int16_t kDialogueChoixZip = 1074;
const int16_t kItemListeZip = 3;
const int16_t kItemAnnulerZip = 2;

ListHandle sListe = nullptr;

} // namespace

void InstalleChoixEntreeZipDialogue(void) { InstalleChoixEntreeZip(ChoisitEntreeZip); }

ListHandle GetListeCandidatsZip(void) { return sListe; }

void DessineListeZip(DialogPtr dialogue, int16_t item)
{
    (void)item;
    DessineListeSiExiste(dialogue, sListe);
}

// Dialog 1074: the user picks one of the candidate names. The index in
// candidate order, or -1 on cancel.
int32_t ChoisitEntreeZip(const char (*noms)[kLongueurNomEntreeZip + 1], int32_t n)
{
    ContexteDialogue contexte;
    memset(&contexte, 0, sizeof contexte);
    DialogPtr dialogue = OuvreDialogue(kDialogueChoixZip, 3, false, false, true, &contexte);
    if (!dialogue)
        return -1;
    SetDialogCancelItem(dialogue, kItemAnnulerZip);
    HideDItem(dialogue, 4);
    HideDItem(dialogue, 5);
    sListe = CreeListeItem(dialogue, kItemListeZip, DessineListeZip, nullptr, nullptr, nullptr, 0);
    int32_t choix = -1;
    if (sListe) {
        for (int32_t i = 0; i < n; i++)
            AjouteCelluleFin(sListe, noms[i]);
        SelectLigne(sListe, 0);
        // A list made for an item draws nothing until it is told to.
        LDoDraw(true, sListe);
        DessineListeZip(dialogue, kItemListeZip);
        int16_t item = 0;
        do {
            Point souris = {0, 0};
            BoucleDialogueModale(&contexte, &item, &souris, nullptr);
        } while (item != 1 && item != kItemAnnulerZip && item != kItemAnnule);
        if (item == 1)
            choix = GetLigneSelectionnee(sListe);
        DisposeListe(&sListe);
    }
    FermeDialogue(&contexte);
    return choix >= 0 && choix < n ? choix : -1;
}
