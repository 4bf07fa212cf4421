// The standard fonts the program's texts are set in; see the header.
#include "BrePolices.h"

#include "BreChaines.h"
#include "TextState.h"

// The interface language whose texts need the fixed font.
static const int16_t kLanguePoliceFixe = 6;
// The size of the standard style.
static const int16_t kTailleStandard = 10;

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

void InitStyleStandard(StyleTexte *style)
{
    StyleTexte s = {};
    s.police = GetPoliceStandard(true);
    s.taille = kTailleStandard;
    *style = s;
}
