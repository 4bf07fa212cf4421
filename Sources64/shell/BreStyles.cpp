// Default text styles until the preference files are read. Main thread only.
#include "BreStyles.h"
#include "BreFormat.h"
#include "ReglagesProvisoire.h"

#include <cstring>

// Classic font number of the interface's standard text font.
static const int16_t kPoliceStandard = 20;

// The interface language whose texts need the fixed font.
static const int16_t kLanguePoliceFixe = 6;

// The fixed font's number is one of the registry's standard numbers: the
// platform's font set-up maps it to an installed family.
int16_t GetPoliceStandard(int16_t force)
{
    if (force || GetLangueInterface() == kLanguePoliceFixe) {
        return kPoliceFixe;
    }
    return kPoliceStandard;
}

void InitStyleStandard(StyleTexte *style)
{
    memset(style, 0, sizeof *style);
    style->police = kPoliceStandard;
    style->taille = 10;
}

void GetStylePref(int16_t n, StyleTexte *style)
{
    InitStyleStandard(style);
    style->taille = (n == 2) ? 12 : 10;
}
