// Least forms of the Menu Manager globals, theme, language, system file
// and dialog edit calls the menu tracking and start-up need; weak, so the
// real modules replace them.
#include "MenuTrackingProvisional.h"

#include "Diagnostics.h"
#include "Resources.h"
#include "ToolboxInit.h"
#include "WinterSysStubs.h"

// Finds the menu whose title lies under a global point and opens two resource files for the
// toolbox. The remaining calls do nothing or answer zero, and the globals start at zero or null,
// so no hook is set at first.
#define PROVISIONAL __attribute__((weak))

extern "C" {

PROVISIONAL int16_t TheMenu = 0;
PROVISIONAL uint32_t MenuDisable = 0;
PROVISIONAL TeloMenuHookProc MenuHook = nullptr;
PROVISIONAL TeloMBarHookProc MBarHook = nullptr;

PROVISIONAL MenuHandle telo_find_menu_bar(Point globalPoint)
{
    if (!MenuList || !*MenuList)
        return nullptr;
    Rect bar;
    SystemDependantGetRectMenu(&bar);
    // Titles are tested relative to the bar's corner: with bar.left 100, a global h of 130 becomes
    // 30.
    Point pt = {(int16_t)(globalPoint.v - bar.top), (int16_t)(globalPoint.h - bar.left)};
    MenuListHeader *list = (MenuListHeader *)*MenuList;
    for (int32_t i = 0; i < list->barCount; i++) {
        MenuHandle m = list->entries[i].menu;
        if (m && *m && _PtInRect(pt, &(*m)->titleRect))
            return m;
    }
    return nullptr;
}

PROVISIONAL int16_t TeloGetNbFlashesMenu(void) { return 0; }
PROVISIONAL void TeloMajSkinDir(void) {}
PROVISIONAL void InitTheme(void) {}
PROVISIONAL void TeloFixeLangue(int16_t) {}
PROVISIONAL int16_t TeloGetSystemLanguage(void) { return 0; }

PROVISIONAL void telo_ouvreFichierRessSys(void)
{
    // A negative result is fatal here; the return skips the second file should ExitToShell come
    // back.
    if (OpenResFile("WInit.rsr") < 0) {
        TeloCollecteErreur("WInit.rsr: the toolbox's system resource file is missing, reinstall the program");
        ExitToShell();
        return;
    }
    // The result is ignored, so this file may be absent.
    OpenResFile("WAdd.rsr");
}

PROVISIONAL void DlgCut(WindowPtr) {}
PROVISIONAL void DlgCopy(WindowPtr) {}
PROVISIONAL void DlgPaste(WindowPtr) {}
PROVISIONAL void DlgDelete(WindowPtr) {}
PROVISIONAL void DlgSelectAll(WindowPtr) {}

} // extern "C"
