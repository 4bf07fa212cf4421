// The surround speaker dialog: a listener in a room with nine speaker
// places, clicked to switch speakers in pairs, and a test that plays a
// generated piece while a ball circles the listener. The result is a
// speaker mask in the standard multichannel order. Main thread only.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

#include <stdint.h>

enum { kDialogueHautParleurs = 1186, kNbHautParleurs = 9 };

enum : uint32_t {
    kHPAvantGauche = 0x001,
    kHPAvantDroit = 0x002,
    kHPAvantCentre = 0x004,
    kHPBasses = 0x008,
    kHPArriereGauche = 0x010,
    kHPArriereDroit = 0x020,
    kHPArriereCentre = 0x100,
    kHPCoteGauche = 0x200,
    kHPCoteDroit = 0x400
};

uint32_t DialogueHautParleurs(uint32_t masque);
void DessineHautParleurs(const Rect *rect, uint32_t masque);
void AfficheItemHautParleurs(DialogPtr dialogue, int16_t item);
// Speaker k (0 to 8) of a drawing in r: its rectangle and bit.
uint32_t RectHautParleur(const Rect *r, int16_t k, Rect *hp);
// The mask after a click at p in a drawing in r: the first speaker hit
// toggles its bits (pairs together); a click elsewhere changes nothing.
uint32_t CliqueHautParleurs(const Rect *r, Point p, uint32_t masque);
