// The toolbox start: once per process, in full or reduced mode, leaving the
// drawing globals, the keyboard layout and the arrow cursor set; the exit
// routines it registers, with ExitToShell in a child process.
#include "ColorCursors.h"
#include "CursorMouse.h"
#include "Diagnostics.h"
#include "Memory.h"
#include "MouseKeys.h"
#include "QuickDraw.h"
#include "TestSupport.h"
#include "ToolboxInit.h"
#include "Video.h"
#include "WinterSysErrorBox.h"
#include "WinterSysPrefs.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace toolbox_init_test {

namespace {

// The system files the build compiled from data/WInit.r.
void UseBuiltSystemFiles()
{
    setenv("WTELO", (std::string(getenv("BREVANO_BINARY_DIR")) + "/Wtelo/").c_str(), 1);
    ASSERT_EQ(chdir(TestPath("").c_str()), 0);
}

std::string FontCode(const char *key)
{
    SystemDependantInitPref();
    char value[81] = {0};
    SystemDependantGetPrefString("Fontes", key, "", value, sizeof value);
    return value;
}

} // namespace

// A reduced start: no installation defaults; the effective clip wide open,
// the random seed 1, layout 'KCHR' 0 installed and the arrow from cursor 0.
// A second start only changes the mode flag.
TEST(ToolboxInit, ReducedStartSetsGlobals)
{
    UseBuiltSystemFiles();
    EXPECT_EQ(TeloIsGrafInited(), 0);
    qd.randSeed = 99;
    TeloInitGraf(nullptr, 2);
    EXPECT_EQ(TeloIsGrafInited(), 2);
    ASSERT_NE(TeloRgnClip, nullptr);
    const Rect &clip = (*TeloRgnClip)->rgnBBox;
    EXPECT_EQ(clip.left, -32000);
    EXPECT_EQ(clip.top, -32000);
    EXPECT_EQ(clip.right, 32000);
    EXPECT_EQ(clip.bottom, 32000);
    EXPECT_EQ(qd.randSeed, 1u);
    EXPECT_EQ(vect_mouse, lit_mouse);
    ASSERT_NE(telo_Kchr, nullptr);
    EXPECT_EQ(TeloIdClavier, 0);
    // Virtual key 3 is f, shifted F; 36 Return; 125 the down arrow.
    uint32_t state = 0;
    EXPECT_EQ(KeyTrans(*telo_Kchr, 3, &state) & 0xFF, 'f');
    EXPECT_EQ(KeyTrans(*telo_Kchr, 0x0200 | 3, &state) & 0xFF, 'F');
    EXPECT_EQ(KeyTrans(*telo_Kchr, 36, &state) & 0xFF, 13);
    EXPECT_EQ(KeyTrans(*telo_Kchr, 125, &state) & 0xFF, 31);
    Handle arrow = _GetCursor(0);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(memcmp(&qd.arrow, *arrow, sizeof(Cursor)), 0);
    EXPECT_EQ(FontCode("SLirenda"), "");

    qd.randSeed = 7;
    InitGraf(nullptr);
    EXPECT_EQ(TeloIsGrafInited(), 1);
    EXPECT_EQ(qd.randSeed, 7u);
    EXPECT_EQ(FontCode("SLirenda"), "");
}

TEST(ToolboxInit, KeyboardLayoutById)
{
    UseBuiltSystemFiles();
    TeloInitGraf(nullptr, 2);
    Handle before = telo_Kchr;
    EXPECT_FALSE(TeloFixeKCHR(4321));
    EXPECT_EQ(telo_Kchr, before);
    EXPECT_EQ(TeloIdClavier, 0);
    EXPECT_TRUE(TeloFixeKCHR(0));
    EXPECT_NE(telo_Kchr, nullptr);
}

// The full start opens the window system and writes the installation
// defaults; a second InitGraf runs nothing again.
TEST(ToolboxInit, FullStartOnceWithDefaults)
{
    // The server outlives the exit routines the start registers, which
    // close the main window.
    static XvfbDisplay x;
    ASSERT_TRUE(x.Start());
    UseBuiltSystemFiles();
    InitGraf(nullptr);
    EXPECT_EQ(TeloIsGrafInited(), 1);
    EXPECT_EQ(FontCode("SLirenda"), "F5FE");
    EXPECT_EQ(FontCode("Wingdings"), "E000");
    ASSERT_TRUE(SystemDependantSetPrefString("Fontes", "SLirenda", "E"));
    InitGraf(nullptr);
    EXPECT_EQ(FontCode("SLirenda"), "E");
    EXPECT_NE(video[0], nullptr);
}

// ExitToShell ends the process with status 0, and the exit routine the
// start registered prints the diagnostics collected meanwhile.
TEST(ToolboxInit, ExitToShellShowsCollectedDiagnostics)
{
    UseBuiltSystemFiles();
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    fflush(stdout);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(out[1], 1);
        close(out[0]);
        WinterSysSetErrorBoxProc([](const char *) {});
        TeloInitGraf(nullptr, 2);
        TeloCollecteErreur("first line");
        TeloCollecteErreur("second line");
        ExitToShell();
        _exit(3); // not reached
    }
    close(out[1]);
    std::string text;
    char buffer[512];
    ssize_t n;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, (size_t)n);
    close(out[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(text.find("TeloErreur:[first line\r\nsecond line]"), std::string::npos) << text;
}

}  // namespace toolbox_init_test
