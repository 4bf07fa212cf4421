// Cached platform settings, the main window's place and the run
// statistics, kept in the toolbox preference file under the
// application's name.
#include "TestSupport.h"
#include "WindowSettings.h"
#include "WinterSysPrefs.h"
#include "WinterSysStartup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace window_settings_test {

namespace {

// Reads the file from disk on each call, so the tests check what has really been written, not
// values held in memory. HOME must be set, because a std::string can't be built from a null
// pointer.
std::string PrefFile()
{
    auto b = ReadFileBytes(std::string(getenv("HOME")) + "/.config/TELOPREF/wtelo.ini");
    return std::string(b.begin(), b.end());
}

const char *App() { return teloSettings.applicationName; }

TEST(WindowSettings, TimingsComeFromThePlatformInTicks)
{
    // At 60 ticks a second, 250 * 60 / 1000 = 15.
    EXPECT_EQ(TeloWindowsGetDblTime(), 15) << "250 ms";
    EXPECT_EQ(TeloWindowsGetCaretTime(), 15);
    EXPECT_EQ(TeloWindowsGetBorderWidth(), 0) << "a 1-pixel platform border less one";
    EXPECT_EQ(TeloResetWindowsSystemSettings(), -1);
}

// A stored place of 1900 100 2500 700 on a 1920 x 1080 screen moves left
// by 580 to fit.
TEST(WindowSettings, MainWindowPlaceIsKeptOnTheScreen)
{
    Rect r = {1, 2, 3, 4};
    // A value other than 0, so that the reset to 0 by the failing call shows.
    uint8_t state = 9;
    EXPECT_FALSE(TeloWindowsGetRectMainWindow(&r, &state));
    EXPECT_EQ(state, 0);
    SystemDependantInitPref();
    // The stored order is left, top, right, bottom, state. The right edge 2500 is 900 past 1600,
    // so both sides move by 900 and the width stays 600.
    SystemDependantSetPrefString(App(), "Aire", "1900 100 2500 700 1");
    ASSERT_TRUE(TeloWindowsGetRectMainWindow(&r, &state));
    // Without a display the screen is 1600 x 1200: moved left by 900.
    EXPECT_EQ(r.left, 1000);
    EXPECT_EQ(r.top, 100);
    EXPECT_EQ(r.right, 1600);
    EXPECT_EQ(r.bottom, 700);
    EXPECT_EQ(state, 1);

    // Rect lists top, left, bottom, right, while the stored text starts with left, so the numbers
    // come out in pairs swapped: 10 20 610 420, then the state 0.
    Rect placed = {20, 10, 420, 610};
    TeloWindowsSetRectMainWindow(&placed, 0);
    EXPECT_NE(PrefFile().find(std::string(App()) + "|Aire=10 20 610 420 0\n"), std::string::npos);
}

TEST(WindowSettings, RunStatisticsPersist)
{
    SystemDependantInitPref();
    // A total from earlier runs: 1 * 3600 + 2 * 60 + 5 = 3725 seconds.
    SystemDependantSetPrefString(App(), "Duree", "3725 (1h 2mn 5sec d'utilisation)");
    TeloStartRunStatistics();
    // Read between start and save. The start already writes Crash=1 and the save turns it to 0, so
    // a run that dies in between leaves the 1 for the next start to count.
    std::string during = PrefFile();
    EXPECT_NE(during.find("|NbExec=1 (executions de l'application)\n"), std::string::npos);
    EXPECT_NE(during.find("|Crash=1 (Derniere execution incomplete)\n"), std::string::npos);
    EXPECT_EQ(during.find("NbCrash"), std::string::npos);

    // A second start without a clean end counts a crash.
    TeloStartRunStatistics();
    uint32_t seconds;
    int32_t runs, crashes;
    EXPECT_EQ(TeloGetInfoApplication(&seconds, &runs, &crashes), 1);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(crashes, 1);
    // At least, because time spent since the start may be added to the stored total.
    EXPECT_GE(seconds, 3725u);

    TeloSaveRunStatistics();
    std::string after = PrefFile();
    // An exact match: it holds as long as this short run adds no whole second to 3725.
    EXPECT_NE(after.find("|Duree=3725 (1h 2mn 5sec d'utilisation)\n"), std::string::npos) << after;
    EXPECT_NE(after.find("|Crash=0 (Derniere execution complete)\n"), std::string::npos);
}

TEST(WindowSettings, ToolboxPathKeyIsReadFromSectionChemin)
{
    char path[256];
    EXPECT_FALSE(TeloWindowsGetPathTelo(path));
    SystemDependantSetPrefString("Chemin", "WTELO", "/opt/brevano/Wtelo/");
    EXPECT_TRUE(TeloWindowsGetPathTelo(path));
    EXPECT_STREQ(path, "/opt/brevano/Wtelo/");
}

TEST(WindowSettings, ApplicationNameFromTheExecutablePath)
{
    // The name is empty until a path is set, so this check must come before the call below.
    EXPECT_STREQ(LMGetCurApName(), "");
    SystemDependantSetAppFileName("/usr/lib/brevano/bin/brevano");
    EXPECT_STREQ(LMGetCurApName(), "brevano");
    char folder[256] = "kept";
    EXPECT_STREQ(TeloGetApplicationExePath(folder), "/usr/lib/brevano/bin/");
}

} // namespace

}  // namespace window_settings_test
