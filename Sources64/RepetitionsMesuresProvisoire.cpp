// Provisional text font call: the port's font, face and size as given.
#include "RepetitionsMesuresProvisoire.h"

#include "TextState.h"

__attribute__((weak)) void SetPoliceTailleStyle(int16_t police, int16_t face, float taille)
{
    TextFont(police);
    TextFace(face);
    TextSize(taille);
}
