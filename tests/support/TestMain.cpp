// Test entry point: every test process gets a fresh HOME and TMPDIR under
// the caller's temporary folder, removed again when the process ends, so
// tests never see each other's settings files or the developer's own.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ftw.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

static std::string gRoot;

// fontconfig keeps a few blocks from parsing the system's configuration
// files without a pointer to them; they are its own, not ours.
extern "C" const char *__lsan_default_suppressions(void) { return "leak:libfontconfig.so\n"; }

static int RemoveEntry(const char *path, const struct stat *, int, struct FTW *)
{
    return remove(path);
}

static void RemoveRoot()
{
    if (!gRoot.empty())
        nftw(gRoot.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

const char *TestRootDir() { return gRoot.c_str(); }

std::string TestPath(const std::string &leaf) { return gRoot + "/tmp/" + leaf; }

int main(int argc, char **argv)
{
    const char *base = getenv("TMPDIR");
    std::string templ = std::string(base && *base ? base : "/tmp") + "/brevano-test-XXXXXX";
    std::string buf = templ;
    if (!mkdtemp(&buf[0])) {
        perror("mkdtemp");
        return 2;
    }
    gRoot = buf;
    std::string home = gRoot + "/home";
    std::string tmp = gRoot + "/tmp";
    mkdir(home.c_str(), 0700);
    mkdir(tmp.c_str(), 0700);
    setenv("HOME", home.c_str(), 1);
    setenv("TMPDIR", tmp.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    setenv("BREVANO_SOURCE_DIR", BREVANO_SOURCE_DIR_BUILT, 0);
    setenv("BREVANO_BINARY_DIR", BREVANO_BINARY_DIR_BUILT, 0);
    // The toolbox's system folder as the build lays it out, so that code
    // reaching for system resources (colour icons, sounds) finds it the way
    // an installed program does.
    setenv("WTELO", (std::string(BREVANO_BINARY_DIR_BUILT) + "/Wtelo").c_str(), 0);
    unsetenv("XDG_DATA_HOME");
    atexit(RemoveRoot);

    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
