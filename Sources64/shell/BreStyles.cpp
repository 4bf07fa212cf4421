// The standard fonts of the interface. Main thread only.
#include "BreStyles.h"
#include "BreFormat.h"
#include "BreLangue.h"
#include "TextState.h"

#include <cstring>

// The interface language whose texts need the fixed font.
static const int16_t kLanguePoliceFixe = 6;

// The fixed font's number is one of the registry's standard numbers: the
// platform's font set-up maps it to an installed family. Otherwise the
// interface speaks in the theme's system font, as the menus and the
// buttons do.
int16_t GetPoliceStandard(int16_t force)
{
    if (force || GetLangueInterface() == kLanguePoliceFixe)
        return kPoliceFixe;
    return TeloGetStdFont();
}
