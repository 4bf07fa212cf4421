// Key handling of dialog lists, until the dialog kit's own routine lands:
// arrow keys move the selection by one row.
#include "AssignationMidi.h"
#include "Events.h"
#include "BreListes.h"

#define FAIBLE __attribute__((weak))

enum { kFlecheHaut = 0x1E, kFlecheBas = 0x1F };

FAIBLE Boolean TraiteToucheListe(ListHandle liste, EventRecord *evenement)
{
    if (!liste || !evenement)
        return false;
    const uint8_t c = (uint8_t)(evenement->message & 0xFF);
    if (c != kFlecheHaut && c != kFlecheBas)
        return false;
    const int16_t n = GetNbLignesListe(liste);
    int16_t ligne = GetLigneSelectionnee(liste);
    ligne = (int16_t)(c == kFlecheHaut ? (ligne <= 0 ? 0 : ligne - 1) : (ligne < 0 ? 0 : ligne + 1));
    if (ligne >= n)
        ligne = (int16_t)(n - 1);
    if (ligne >= 0) {
        DeselectToutesLignes(liste);
        SelectLigne(liste, ligne);
    }
    return true;
}

