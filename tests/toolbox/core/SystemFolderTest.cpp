// The search for the toolbox's system files when they are nowhere: the
// reasons reach stderr, the calls that can fail say so and the program
// goes on; only the toolbox's start ends the process, with status 1.
#include "Paths.h"
#include "Resources.h"
#include "TestSupport.h"
#include "ToolboxInit.h"
#include "WinterSysPrefs.h"
#include "WinterSysStartup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace system_folder_test {

namespace {

const char kEnglishLine[] = "Impossible to find the path containing the W-TELO system files on:";

// An executable folder and a standard data folder, both without the
// system files, and no WTELO: every place the search tries is empty
// (the scan of /usr/share finds nothing on a machine without the program).
std::string LoseTheSystemFolder()
{
    unsetenv("WTELO");
    std::string bin = TestPath("bin/"), std = TestPath("share/");
    mkdir(bin.c_str(), 0700);
    mkdir(std.c_str(), 0700);
    SystemDependantSetAppFileName((bin + "brevano").c_str());
    SystemDependantInitPref();
    SystemDependantSetPrefString("Chemin", "WTELO", std.c_str());
    return bin;
}

} // namespace

// One test: the scan of /usr/share that precedes the failure takes a while.
TEST(SystemFolder, MissingFolderIsReportedOnStderrTheCallsFailAndTheToolboxStartExits)
{
    std::string bin = LoseTheSystemFolder();
    ASSERT_EQ(0, chdir(TestPath("").c_str()));
    char before[1024];
    ASSERT_NE(nullptr, getcwd(before, sizeof before));

    testing::internal::CaptureStderr();
    EXPECT_EQ(fnfErr, telo_fixe_path_ressource(2));
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, said.find(kEnglishLine)) << said;
    EXPECT_NE(std::string::npos, said.find("\n" + bin + "\n")) << said;
    EXPECT_NE(std::string::npos, said.find(TestPath("share/"))) << said;
    char after[1024];
    ASSERT_NE(nullptr, getcwd(after, sizeof after));
    EXPECT_STREQ(before, after);

    // Later calls fail at once, without a second search or message.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(telo_init_path_ressource());
    EXPECT_EQ(nullptr, telo_ouvre_ressource("WInit.rsr", "rb", -1, nullptr, nullptr));
    EXPECT_EQ(fnfErr, telo_fixe_path_ressource(1));
    EXPECT_EQ("", testing::internal::GetCapturedStderr());

    // Nothing of the toolbox can start without them.
    EXPECT_EXIT(TeloInitToolbox(kTeloFullStart), testing::ExitedWithCode(1), "");
}

}  // namespace system_folder_test
