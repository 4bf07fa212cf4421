// Changing the attack velocity of the selected notes of a score: a fixed
// value, a percentage, an offset, or a linear ramp across the selection.
// Main thread only.
#pragma once

#include "BreDocumentModele.h"
struct DocumentModele;

struct Portee;
typedef Portee **PorteeHdl;

enum {
    kDialogueVelocite = 1014,
    kRegleVelociteFixe = 3,
    kRegleVelocitePourcentage = 5,
    kRegleVelociteRampe = 7,
    kRegleVelociteDecalage = 10
};

// The dialog's values, kept from one use to the next while the program runs.
struct ReglagesVelocite {
    int16_t fixe;
    int16_t pourcentage;
    int16_t debutRampe;
    int16_t finRampe;
    int16_t decalage;
};
extern ReglagesVelocite gReglagesVelocite;

// The rules: (ticks from the staff's first selected element, velocity) ->
// the new velocity, already within 0..127.
int16_t VelociteFixe(int32_t t, int16_t v);
int16_t VelocitePourcentage(int32_t t, int16_t v);
int16_t VelociteDecalage(int32_t t, int16_t v);
int16_t VelociteRampe(int32_t t, int16_t v);

// Forgets the staff last prepared, so that the next walk starts afresh.
void DebutChangementVelocite(void);
// Selection walker callback; the rule is one of the kRegleVelocite* items.
void AppliqueVelociteElement(PorteeHdl portee, int32_t i, intptr_t regle, uint8_t *change, int16_t *sortie);
// Applies a rule to the score's selected elements, with its own undo unit.
void AppliqueVelociteSelection(DocumentModele *doc, int16_t regle);
