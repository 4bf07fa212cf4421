// The desktop services the application reaches through the toolbox: each
// hands the call to the platform layer as it stands.

#include "SystemServices.h"

#include "WinterSysDefaults.h"
#include "WinterSysEvents.h"
#include "WinterSysFiles.h"
#include "WinterSysKeyboard.h"
#include "WinterSysMainScroll.h"
#include "WinterSysPort.h"
#include "WinterSysRasterise.h"
#include "WinterSysStartup.h"
#include "WinterSysText.h"

extern "C" {

// Gives the application plain entry points to desktop services, each a single step that returns
// the platform layer's answer unchanged. Nothing is checked, cached or converted on the way, so
// argument rules and failure results are those of the platform calls. The name comes straight from
// the shared settings, as their own text and not a copy.
const char *TeloGetApplicationName(void)
{
    return teloSettings.applicationName;
}

Boolean TeloOpenURL(const char *pathOrAddress)
{
    return SystemDependantOpenURL(pathOrAddress);
}

Boolean TeloLaunchProgram(const char *path)
{
    return SystemDependantLaunchProgram(path);
}

char TeloGetDecimalPoint(void)
{
    return WinterSysGetDecimalPoint();
}

void TeloSetReservedMargins(const Rect *rect)
{
    // A null rect goes through untested because it has a meaning of its own: clearing the margins.
    SystemDependantSetMDIReservedMargins(rect);
}

Handle TeloOffscreenToImageHandle(const char *type, GrafPort *offscreen, int16_t dpi, int32_t quality)
{
    return SystemDependantCvtOffscreenToHandle(type, offscreen, dpi, quality);
}

int32_t TeloPictureToImageFile(const char *type, Handle picture, const Rect *frame, const Rect *pictureFrame,
                               int16_t dpi, FILE *file, int32_t quality)
{
    return SystemDependantCvtPictToImage(type, picture, frame, pictureFrame, dpi, file, quality);
}

OSErr TeloInstallFontFile(const char *fileName, const char *folder, Boolean symbolFont)
{
    // The platform call takes an extra second argument, fixed at 0 here, ahead of the folder.
    return SystemDependantInstalleFonteLocale(fileName, 0, folder, symbolFont);
}

int32_t TeloCanDrawBezier(void)
{
    return SystemDependantCanDrawBezier();
}

int32_t TeloDoPlatformEvent(int32_t any)
{
    return SystemDependantDoEvent(any);
}

uint16_t TeloGetModifierKeys(void)
{
    return SystemDependantGetModifiers();
}

} // extern "C"
