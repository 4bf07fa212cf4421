// The singing-synthesis palette.
#include "BrePaletteCantolin.h"

#include "BrePalettes.h"
#include "CompatAccessors.h"
#include "Windows.h"

void RedessinePaletteCantolin(void)
{
    if (!EstPaletteOuverte(kPaletteCantolin))
        return;
    DescripteurPalette *p = GetPaletteParId(kPaletteCantolin);
    if (!p || !p->dialogue)
        return;
    WindowPtr w = GetDialogWindow(p->dialogue);
    InvalWindowRect(w, &w->port.portRect);
}
