// The tune list of an ABC file that holds several tunes: each tune under
// its "X:" number and title, one of them played in an untitled document of
// its own as a preview, the one chosen read by the import.
#include "BreDialogueMorceauxAbc.h"

#include "BreAbcLecture.h"
#include "BreDialogue.h"
#include "BreDocument.h"
#include "BreItems.h"
#include "BreListes.h"
#include "BreListesClavier.h"
#include "BrePlayKit.h"
#include "BreLectureDocument.h"
#include "Dialogs.h"
#include "SASSINST.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

enum { kItemOuvrir = 1, kItemAnnuler = 2, kItemListe = 3, kItemEcouter = 4, kItemArreter = 5 };

ListHandle sListe = nullptr;
const std::vector<MorceauIndexeABC> &Index(void) { return GetEtatImportABC().index; }
SDoc *sApercu = nullptr;

void DessineListeMorceaux(DialogPtr dialogue, int16_t item)
{
    (void)item;
    DessineListeSiExiste(dialogue, sListe);
}

void FermeApercu(void)
{
    if (!sApercu)
        return;
    StopLecture(true, false);
    DemandeFermetureDocument(sApercu);
    sApercu = nullptr;
}

// Plays the selected tune in an untitled document of its own; the tune is
// read from the file for it, so the real build reads it afresh.
void EcouteMorceauABC(void)
{
    const int16_t ligne = sListe ? GetLigneSelectionnee(sListe) : -1;
    if (ligne < 0 || ligne >= (int32_t)Index().size())
        return;
    FermeApercu();
    sApercu = CreeFenetreDocument(0);
    if (!sApercu)
        return;
    ConstruitMorceauIndexeABC(sApercu, ligne);
    VerifieSortiesInstruments(sApercu, true);
    JoueDocument(sApercu);
}

} // namespace

ListHandle GetListeMorceauxABC(void) { return sListe; }

int32_t ChoisitMorceauABC(void)
{
    ContexteDialogue contexte;
    memset(&contexte, 0, sizeof contexte);
    DialogPtr dialogue = OuvreDialogue(kDialogueMorceauxABC, 3, false, false, true, &contexte);
    if (!dialogue)
        return -1;
    SetDialogCancelItem(dialogue, kItemAnnuler);
    sListe = CreeListeItem(dialogue, kItemListe, DessineListeMorceaux, nullptr, nullptr, nullptr, 0);
    int32_t choisi = -1;
    if (sListe) {
        // A list holds at most 32 767 rows.
        const size_t lignes = Index().size() < 0x7FFF ? Index().size() : 0x7FFF;
        for (size_t k = 0; k < lignes; k++) {
            // Each row under the tune's own "X:" number.
            const MorceauIndexeABC &morceau = Index()[k];
            char titre[kTailleChampABC];
            ConvertitTexteABC(morceau.titre.c_str(), titre, sizeof titre);
            char texte[kTailleChampABC + 16];
            snprintf(texte, sizeof texte, "%d %s", (int)morceau.numero, titre);
            for (char *c = texte; *c; c++)
                if ((uint8_t)*c < 32)
                    *c = ' ';
            AjouteCelluleFin(sListe, texte);
        }
        (*sListe)->selFlags = lOnlyOne;
        SelectLigne(sListe, 0);
        // A list made for an item draws nothing until it is told to.
        LDoDraw(true, sListe);
        ActiveControleItem(dialogue, kItemArreter, 0);
        DessineListeMorceaux(dialogue, kItemListe);
        int16_t item = 0;
        for (;;) {
            Point souris = {0, 0};
            EventRecord evenement;
            BoucleDialogueModale(&contexte, &item, &souris, &evenement);
            if (item == kItemEcouter) {
                EcouteMorceauABC();
                ActiveControleItem(dialogue, kItemArreter, 1);
                ActiveControleItem(dialogue, kItemEcouter, 0);
            } else if (item == kItemArreter) {
                FermeApercu();
                ActiveControleItem(dialogue, kItemArreter, 0);
                ActiveControleItem(dialogue, kItemEcouter, 1);
            } else if (item == kItemListe) {
                if (ClicListe(sListe, kItemListe, false, souris))
                    item = kItemOuvrir;
                else if (sApercu)
                    EcouteMorceauABC();
            }
            if (item == kItemOuvrir || item == kItemAnnuler || item == kItemAnnule)
                break;
        }
        FermeApercu();
        const int16_t ligne = GetLigneSelectionnee(sListe);
        if (item == kItemOuvrir && ligne >= 0 && ligne < (int32_t)Index().size())
            choisi = ligne;
        DisposeListe(&sListe);
    }
    FermeDialogue(&contexte);
    return choisi;
}

namespace {
// The import asks this list when a file holds several tunes.
[[maybe_unused]] const ChoixMorceauABC sChoixAvantListe = InstalleChoixMorceauABC(ChoisitMorceauABC);
} // namespace
