// The toolbox's start in its fixed order, run once per process, and the
// exit routines it registers. Until InitGraf no port, region or resource
// file exists; the memory calls and locks need no start.
#include "ToolboxInit.h"

#include "BitmapFonts.h"
#include "ColorCursors.h"
#include "ColorManager.h"
#include "CursorMouse.h"
#include "Diagnostics.h"
#include "Folders.h"
#include "FontRegistry.h"
#include "PluginInstances.h"
#include "InstallDefaults.h"
#include "Memory.h"
#include "ThemeState.h"
#include "ThemeSelect.h"
#include "MouseKeys.h"
#include "PhysicalWindows.h"
#include "QuickDraw.h"
#include "Resources.h"
#include "SoundManager.h"
#include "TimeManager.h"
#include "Video.h"
#include "WinterSysEvents.h"
#include "WinterSysMDI.h"
#include "WinterSysMemory.h"
#include "WinterSysStartup.h"

#include <cstdlib>
#include <cstring>

namespace {

const ResType kTypeKeyboard = TELO_FOURCC('K', 'C', 'H', 'R');
const int16_t kArrowCursor = 0;
// The effective clip before any port is current: everything.
const int16_t kWideOpen = 32000;
const int16_t kFirstUncachedRow = 32766;

// The mode as the caller gave it, written before TeloInitToolbox tests whether the start already
// ran. A later call therefore changes this flag but not the mode the toolbox really started in,
// and a direct call of TeloInitToolbox leaves it alone.
int32_t gGrafInited = 0;
bool gToolboxStarted = false;

void ResetResourcesAtExit(void)
{
    telo_fixe_path_ressource(0);
    telo_set_default_video_mode();
}

// Posts a kept command line to the frame window, once.
void PostKeptCommandLine(void)
{
    // The buffer itself is the mark: clearing its first byte after posting makes a later call,
    // such as the one from TeloReinitWindowSystem, find an empty line and post nothing.
    if (TeloCmdLine && TeloCmdLine[0]) {
        SystemDependantPosteLigneDeCommande(TeloCmdLine);
        TeloCmdLine[0] = 0;
    }
}

void VideoReinit(void) { TeloReinitWindowSystem(); }

} // namespace

extern "C" {

void InitGraf(void *)
{
    gGrafInited = kTeloFullStart;
    TeloInitToolbox(kTeloFullStart);
}

void TeloInitGraf(void *, int32_t mode)
{
    gGrafInited = mode;
    TeloInitToolbox(mode & 255);
}

int32_t TeloIsGrafInited(void) { return gGrafInited; }

void TeloInitToolbox(int32_t mode)
{
    if (gToolboxStarted)
        return;
    // Set before any work, so a nested call made during the start returns at once instead of
    // starting over.
    gToolboxStarted = true;
    const bool full = mode == kTeloFullStart;
    // Exit routines run in reverse order of registration. This one comes first here, so it runs
    // after out_telo and ResetResourcesAtExit and can still show errors collected while they ran.
    atexit(TeloShowCollectedErreurs);

    TeloInitCache();
    telo_get_default_video_mode();
    // Nothing of the toolbox works without its system files.
    if (!telo_init_path_ressource())
        exit(1);
    if (full) {
        atexit(ResetResourcesAtExit);
        VerifieInstallationWtelo();
    }
    SetAntiAliasedTextEnabled(true, 1);

    Point mouse = {0, 0};
    lit_mouse(&mouse);
    qd.randSeed = 1;
    vect_mouse = lit_mouse;
    static const Pattern kDkGray = {{0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD}};
    static const Pattern kLtGray = {{0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22}};
    static const Pattern kGray = {{0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA}};
    static const Pattern kBlack = {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
    static const Pattern kWhite = {{0, 0, 0, 0, 0, 0, 0, 0}};
    qd.dkGray = kDkGray;
    qd.ltGray = kLtGray;
    qd.gray = kGray;
    qd.black = kBlack;
    qd.white = kWhite;

    InitSoundHp();

    if (!TeloRgnClip)
        TeloRgnClip = NewRgn();
    _SetRectRgn(TeloRgnClip, -kWideOpen, -kWideOpen, kWideOpen, kWideOpen);
    TeloIsRecalculeRgnClip = 0;
    premLigneSeg = kFirstUncachedRow;
    if (!rgnDesk)
        rgnDesk = NewRgn();
    TeloFrameGrafPort.visRgn = NewRgn();
    TeloFrameGrafPort.clipRgn = NewRgn();

    TeloGetFontList();

    // A plug-in skips the system resource file, the Color Manager start and the language choice,
    // and only sets up the video vector and window system.
    if (!TeloIsPlugin()) {
        telo_ouvreFichierRessSys();
        if (!TeloInitColorManager()) {
            TeloCollecteErreur("The Color Manager could not start");
            ExitToShell();
        }
        TeloInitGrafHardware(mode);
        TeloFixeLangue(TeloGetSystemLanguage());
    } else {
        TeloInitGrafHardware(mode);
    }
    if (full) {
        TeloMajSkinDir();
        InitTheme();
    }

    TeloFixeKCHR(TeloIdClavier);
    Handle arrow = _GetCursor(kArrowCursor);
    // The size is checked first so that the copy never reads past a short resource. When the
    // cursor is missing or short, qd.arrow keeps its value and no cursor is set here.
    if (arrow && *arrow && GetHandleSize(arrow) >= (Size)sizeof(Cursor)) {
        memcpy(&qd.arrow, *arrow, sizeof(Cursor));
        _SetCursor(&qd.arrow);
    }

    // Registered only now, so an exit earlier in the start does not try to close the main window.
    atexit(out_telo);
    TeloInitTimeMgr();
    init_telo();
}

void TeloInitGrafHardware(int32_t mode)
{
    video[0] = VideoReinit;
    video[1] = (TeloVideoProc)WindowRectangleHardAss;
    video[2] = (TeloVideoProc)WindowGetPixelAss;
    video[3] = (TeloVideoProc)WindowMoveLineAss;
    if (SystemDependantInitWindowSystem((uint8_t)mode))
        PostKeptCommandLine();
    SystemDependantWaitAndDoEvent(0);
}

Boolean TeloFixeKCHR(int16_t id)
{
    Handle layout = GetResource(kTypeKeyboard, id);
    if (!layout || !*layout)
        return false;
    // The new layout is checked before anything changes, so a missing id leaves the old layout in
    // use. Detaching takes the handle from the Resource Manager, which makes telo_Kchr its owner
    // and lets the next call dispose of it.
    DetachResource(layout);
    telo_KeyState.deadKeyState = 0;
    telo_KeyState.lastRepeatTick = 0;
    telo_KeyState.lastKey = 255;
    if (telo_Kchr)
        DisposeHandle(telo_Kchr);
    telo_Kchr = layout;
    TeloIdClavier = id;
    return true;
}

void ExitToShell(void)
{
    // In a plug-in this returns to the caller, so code after a call must be ready to go on.
    if (TeloIsPlugin())
        return;
    exit(0);
}

void MaxApplZone(void) { SystemDependantInitMemory(); }

void out_telo(void) { SystemDependantCloseMainWindow(); }

Boolean TeloReinitWindowSystem(void)
{
    SystemDependantInitWindowSystem(1);
    PostKeptCommandLine();
    SystemDependantWaitAndDoEvent(0);
    return true;
}

void AST_AciaVect(void) {}
void telo_call_old_timer(void) {}
void init_telo(void) {}
void telo_set_default_video_mode(void) {}
void telo_get_default_video_mode(void) {}
void teloDebuteTrace(void) {}
void teloTermineTrace(void) {}
int32_t GetPcConfig(void) { return 0; }

} // extern "C"
