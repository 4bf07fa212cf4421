// The least of the services the parameter curves call, until their owners
// exist: see the header. The output flags are weak so that the player's own
// definitions replace them.
#include "CourbesParamProvisoire.h"

#include "BREPOBJ.h"
#include "Portees.h"
#include "SINSTRUM.h"
#include "Scrap.h"
#include "Shapes.h"
#include "Memory.h"

#include <stdlib.h>

__attribute__((weak)) int64_t SortieMidiActive;
__attribute__((weak)) uint8_t SortieNumeriqueActive;

void FixeSortiesActivesCourbes(PartitionHdl partition)
{
    Boolean midi = false, numerique = false;
    for (int16_t s = 0; partition && s < (*partition)->nbPortees; s++) {
        const int16_t k = (*(*partition)->portees[s])->indexInstrument;
        if (!(*partition)->instruments || k < 0 || k >= (*partition)->nbInstruments)
            continue;
        if ((*partition)->instruments[k].sortie == kSortieMidi)
            midi = true;
        else
            numerique = true;
    }
    SortieMidiActive = midi;
    SortieNumeriqueActive = numerique;
}

#define C4(s) (((uint32_t)(s)[0] << 24) | ((uint32_t)(s)[1] << 16) | ((uint32_t)(s)[2] << 8) | (uint32_t)(s)[3])
static const uint32_t kSlotsEffets[kNbSlotsEffetsCourbes] = {
    C4("Resr"), C4("Resf"), C4("Ovep"), C4("Ovet"), C4("Flap"), C4("Equa"),
    C4("Equg"), C4("Ster"), C4("Revp"), C4("Volu"), C4("Freq"),
};

// The slot of a code in the block, null when it has none.
static int16_t *Slot(ValeursCourbes *bloc, uint32_t code)
{
    for (int16_t k = 0; k < kNbSlotsEffetsCourbes; k++)
        if (kSlotsEffets[k] == code)
            return &bloc->effets[k];
    // The VI codes are rows 16 to 38 of the type table, in slot order.
    for (int16_t k = 0; k < kNbSlotsVICourbes; k++)
        if (kTypesCourbes[16 + k].code == code)
            return &bloc->vi[k];
    return nullptr;
}

void StockeValeurCourbe(ValeursCourbes *bloc, uint32_t code, int16_t valeur)
{
    int16_t *slot = Slot(bloc, code);
    if (!slot)
        return;
    *slot = valeur;
    bloc->valeurPresente = 1;
}

int16_t LitValeurCourbe(const ValeursCourbes *bloc, uint32_t code)
{
    if (!bloc->valeurPresente)
        return kValeurCourbeAucune;
    const int16_t *slot = Slot(const_cast<ValeursCourbes *>(bloc), code);
    return slot ? *slot : (int16_t)kValeurCourbeAucune;
}

// No sung rendering is kept yet: nothing goes stale.
void InvalideChantPortee(PorteeHdl portee) { (void)portee; }
