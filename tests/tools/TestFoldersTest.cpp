// The test main's folders: a test that ends without cleaning up (killed by
// a signal, or past its time bound) leaves nothing in the temporary folder
// the program was given; the run still reports it as failed.
#include "ChildProcess.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace test_folders_test {

namespace {

std::vector<std::string> Entries(const std::string &dir)
{
    std::vector<std::string> names;
    if (DIR *d = opendir(dir.c_str())) {
        while (dirent *e = readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                names.push_back(e->d_name);
        closedir(d);
    }
    return names;
}

std::string ThisProgram()
{
    char exe[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    return n > 0 ? std::string(exe, (size_t)n) : std::string();
}

// Run only from the test below, in a program of its own.
TEST(TestFoldersProbe, DISABLED_Killed)
{
    WriteFileBytes(TestPath("left.txt"), (const uint8_t *)"x", 1);
    raise(SIGKILL);
}

TEST(TestFoldersProbe, DISABLED_PastItsBound)
{
    WriteFileBytes(TestPath("left.txt"), (const uint8_t *)"x", 1);
    pause();
}

TEST(TestFolders, ATestThatDiesLeavesNoFolderBehind)
{
    for (const char *probe : {"Killed", "PastItsBound"}) {
        SCOPED_TRACE(probe);
        const std::string base = TestPath(std::string("base-") + probe);
        ASSERT_EQ(mkdir(base.c_str(), 0700), 0);
        int status = -1;
        const std::string out =
            RunProgram({"env", "TMPDIR=" + base, "BREVANO_TEST_TIMEOUT=2", "BREVANO_TEST_FORK=1", ThisProgram(),
                        "--gtest_also_run_disabled_tests", std::string("--gtest_filter=TestFoldersProbe.DISABLED_") + probe},
                       &status, 60000);
        EXPECT_NE(status, 0) << out;
        EXPECT_NE(out.find("0 passed, 1 failed"), std::string::npos) << out;
        EXPECT_EQ(Entries(base), std::vector<std::string>());
    }
}

} // namespace

}  // namespace test_folders_test
