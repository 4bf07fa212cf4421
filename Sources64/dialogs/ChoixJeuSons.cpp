#include "ChoixJeuSons.h"

#include "BreDialogue.h"
#include "BreListes.h"
#include "BreListesClavier.h"
#include "Dialogs.h"
#include "KitsPercussion.h"
#include "Lists.h"

#include <cstring>

namespace {

enum { kItemOK = 1, kItemAnnuler = 2 };

ListHandle sListe = nullptr;

// The arrows and type-ahead move the list's selection; Return and Escape
// stay the dialog's.
Boolean FiltreTouches(ContexteDialogue *, EventRecord *evenement, int16_t *)
{
    if (!sListe || !evenement || (evenement->what != keyDown && evenement->what != autoKey))
        return false;
    const uint8_t c = (uint8_t)(evenement->message & 0xFF);
    if (c == 13 || c == 3 || c == 27)
        return false;
    return TraiteToucheListe(sListe, evenement);
}

void DessineListeJeux(DialogPtr dialogue, int16_t) { DessineListeSiExiste(dialogue, sListe); }

} // namespace

uint16_t DialogueChoixJeuSons(PartitionHdl partition, int16_t actuel, ProcAppliqueJeuSons applique)
{
    ContexteDialogue contexte;
    memset(&contexte, 0, sizeof contexte);
    DialogPtr d = OuvreDialogue(kDialogueJeuSons, 3, false, false, true, &contexte);
    if (!d)
        return kJeuSonsAnnule;
    SetDialogCancelItem(d, kItemAnnuler);
    if (!applique)
        HideDItem(d, kItemAppliquerJeuSons);
    ListHandle avant = sListe;
    ListHandle liste = CreeListeKits(d, kItemListeJeuSons, DessineListeJeux, nullptr);
    sListe = liste;
    contexte.filtre = FiltreTouches;
    if (liste) {
        (*liste)->selFlags = lOnlyOne;
        if (actuel >= 0) {
            const int16_t ligne = ChercheKitCle(actuel);
            if (ligne >= 0)
                SelectLigneAuto(liste, ligne);
        }
        DessineListe(d, liste);
    }
    int32_t jeu = actuel;
    int16_t item = 0;
    Point souris = {0, 0};
    EventRecord evenement;
    memset(&evenement, 0, sizeof evenement);
    for (;;) {
        BoucleDialogueModale(&contexte, &item, &souris, &evenement);
        if (item == kItemListeJeuSons && liste) {
            const Boolean double_ = ClicListe(liste, kItemListeJeuSons, false, souris);
            // A double click applies; without an apply routine it chooses.
            if (double_ && GetLigneSelectionnee(liste) >= 0)
                item = applique ? (int16_t)kItemAppliquerJeuSons : (int16_t)kItemOK;
        }
        // The selection is read after every event, a scripted one too.
        if (liste && GetLigneSelectionnee(liste) >= 0)
            jeu = GetCleKit(true, GetLigneSelectionnee(liste));
        if (item == kItemAnnuler)
            break;
        if (item == kItemOK || item == kItemAppliquerJeuSons) {
            if (applique && jeu >= 0)
                applique(partition, (int16_t)jeu);
            if (item == kItemOK)
                break;
        }
        item = 0;
    }
    sListe = avant;
    DisposeListe(&liste);
    FermeDialogue(&contexte);
    if (item == kItemAnnuler || jeu < 0)
        return kJeuSonsAnnule;
    return (uint16_t)jeu;
}

int16_t ChoisitKitBatterie(void *proprietaire, int16_t preselection, ProcAppliqueJeuSons rappel)
{
    const uint16_t jeu = DialogueChoixJeuSons(static_cast<PartitionHdl>(proprietaire), preselection, rappel);
    return jeu == kJeuSonsAnnule ? (int16_t)-1 : (int16_t)jeu;
}
