// Small leaf routines taken by address by the chord code, the digital
// track and the zip package's choice dialog. No state of their own.
#include "BreCallbacks.h"

#include "BREPOBJ.h"
#include "Flux.h"

void DecaleHauteurChromatique(EltPortee *note, Tonalite *tonalite, uint8_t monte, uint16_t pas)
{
    (void)tonalite;
    if (!note)
        return;
    // Computed in 32 bits so that a large step count clamps instead of
    // wrapping around the signed pitch byte.
    int32_t h = note->hauteur;
    h = monte ? h + pas : h - pas;
    if (h > 127)
        h = 127;
    if (h < 0)
        h = 0;
    note->hauteur = (int8_t)h;
}

int32_t CompareShort(const void *a, const void *b)
{
    return (int32_t) * (const int16_t *)a - (int32_t) * (const int16_t *)b;
}

int16_t GetNbOctetsFlux(int16_t index) { return (int16_t)(GetNbBitsFlux(index) / 8); }
