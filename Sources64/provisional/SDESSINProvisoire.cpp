// Weak stand-ins for the drawing kit's neighbours; see SDESSINProvisoire.h.
// Provisional.
#include "SDESSINProvisoire.h"

#include "CourbesLissees.h"
#include "ExtendedTEStyles.h"
#include "SPOLMUSI.h"
#include "Shapes.h"
#include "TeloAntiAlaisDraw.h"
#include "ColorManager.h"
#include "Memory.h"

#include <cmath>
#include <cstring>
#include "ExtendedTEDraw.h"



#include "Appearance.h"
#include "Windows.h"
#include "Collections.h"
#include "MenusBar.h"
#include "Regions.h"
#include "ThemeState.h"
#include "WindowProc.h"

// Sets the current port's background colour from the palette's own dialog port, so that what is
// erased next matches that dialog.
__attribute__((weak)) void SetFondDialoguePalette(DescripteurPalette *palette)
{
    DialogPtr dialogue = GetDialoguePalette(palette);
    if (dialogue) {
        RGBColor fond;
        GetPortBackColor(GetDialogPort(dialogue), &fond);
        RGBBackColor(&fond);
    } else {
        // Without a dialog there is no port to read a colour from, so a theme brush serves,
        // requested for a 32-bit colour device.
        SetThemeBackground(7, 32, true);
    }
}

