// Least forms of the Menu Manager hooks, theme, language, system file
// and dialog edit calls the menu tracking and start-up need; weak, so the
// real modules replace them.
#include "MenuTrackingProvisional.h"

#include "Diagnostics.h"
#include "MenusBar.h"
#include "Resources.h"
#include "ToolboxInit.h"
#include "WinterSysStubs.h"

#define PROVISIONAL __attribute__((weak))

extern "C" {

PROVISIONAL TeloMenuHookProc MenuHook = nullptr;
PROVISIONAL TeloMBarHookProc MBarHook = nullptr;

PROVISIONAL void TeloMajSkinDir(void) {}
// Without themes the start-up still needs the bar's height from the
// menu-title font, as the theme selection gives it.
PROVISIONAL void InitTheme(void) { TeloCalculeMBarHeight(); }
PROVISIONAL void TeloFixeLangue(int16_t) {}
PROVISIONAL int16_t TeloGetSystemLanguage(void) { return 0; }

PROVISIONAL void telo_ouvreFichierRessSys(void)
{
    if (OpenResFile("WInit.rsr") < 0) {
        TeloCollecteErreur("WInit.rsr: the toolbox's system resource file is missing, reinstall the program");
        ExitToShell();
        return;
    }
    OpenResFile("WAdd.rsr");
}

} // extern "C"
