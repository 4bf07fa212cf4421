// Weak stand-in for the user's icon-set folder; see SIMAGESProvisoire.h.
// Provisional.
#include "SIMAGESProvisoire.h"

#include "BreFiles.h"

#include <cstdio>


#include "Appearance.h"
#include "Icons.h"

__attribute__((weak)) void DessineFondBoutonTheme(const Rect *rect, Boolean on)
{
    if (!rect)
        return;
    // This branch returns even when the icon cannot be loaded, so the theme button never appears
    // under the mouse.
    if (DessinSousSouris()) {
        CIconHandle icone = GetCIcon(on ? 132 : 131);
        if (icone) {
            PlotCIcon(rect, icone);
            // GetCIcon allocates a new icon at each call, so it is released as soon as it is
            // plotted.
            DisposCIcon(icone);
        }
        return;
    }
    ThemeButtonDrawInfo etat = {};
    etat.state = on ? kThemeStateActive : kThemeStateInactive;
    etat.value = on ? 2 : 1;
    DrawThemeButton(rect, 8, &etat, nullptr, nullptr, nullptr, nullptr);
}
