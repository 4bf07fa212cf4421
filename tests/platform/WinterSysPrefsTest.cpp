// The toolbox preference file "wtelo.ini": "section|key=value" lines in
// the preferences folder, rewritten whole through a temporary file.
#include "AllocationFailures.h"
#include "TestSupport.h"
#include "WinterSysPrefs.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <sys/resource.h>
#include <string>
#include <sys/stat.h>

namespace winter_sys_prefs_test {

namespace {

std::string PrefFolder() { return std::string(getenv("HOME")) + "/.config/TELOPREF/"; }
std::string PrefFile() { return PrefFolder() + "wtelo.ini"; }
std::string Contents() { auto b = ReadFileBytes(PrefFile()); return std::string(b.begin(), b.end()); }

TEST(WinterSysPrefs, FirstEntryCreatesTheFileInAPrivateFolder)
{
    SystemDependantInitPref();
    EXPECT_EQ(SystemDependantSetPrefString("Fontes", "Arial", "E200"), 1);
    EXPECT_EQ(Contents(), "Fontes|Arial=E200\n");
    struct stat st;
    ASSERT_EQ(stat(PrefFolder().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(WinterSysPrefs, UpdateRewritesInPlaceAndNormalisesLines)
{
    SystemDependantInitPref();
    std::string old = "\r\n  A|x=1\r\nB|y=2\r\n\r\n\tA|z=3\n";
    mkdir((std::string(getenv("HOME")) + "/.config").c_str(), 0700);
    mkdir(PrefFolder().c_str(), 0700);
    ASSERT_TRUE(WriteFileBytes(PrefFile(), old.data(), old.size()));
    EXPECT_EQ(SystemDependantSetPrefString("B", "y", "changed"), 1);
    EXPECT_EQ(Contents(), "A|x=1\nB|y=changed\nA|z=3\n");
    EXPECT_EQ(SystemDependantSetPrefString("C", "new", "v"), 1);
    EXPECT_EQ(Contents(), "A|x=1\nB|y=changed\nA|z=3\nC|new=v\n");
    // Nothing but the file is left in the folder.
    DIR *d = opendir(PrefFolder().c_str());
    int entries = 0;
    while (struct dirent *e = readdir(d))
        entries += e->d_name[0] != '.';
    closedir(d);
    EXPECT_EQ(entries, 1);
}

// A setting that would write the bytes the file already holds leaves the
// file alone (the same file, not a new one renamed over it); any other
// setting rewrites it, a value set again in a file whose lines are not yet
// in their written form included.
TEST(WinterSysPrefs, SettingTheHeldValueLeavesTheFileAlone)
{
    SystemDependantInitPref();
    mkdir((std::string(getenv("HOME")) + "/.config").c_str(), 0700);
    mkdir(PrefFolder().c_str(), 0700);
    const struct {
        const char *before, *section, *key, *value, *after;
        bool rewritten;
    } cases[] = {
        {"A|x=1\nB|y=2\n", "B", "y", "2", "A|x=1\nB|y=2\n", false},
        {"A|x=1\nB|y=2\n", "B", "y", "3", "A|x=1\nB|y=3\n", true},
        {"A|x=1\nB|y=2\n", "B", "y", "", "A|x=1\nB|y=\n", true},
        {"A|x=1\nB|y=2\n", "C", "z", "2", "A|x=1\nB|y=2\nC|z=2\n", true},
        {"A|x=1\r\nB|y=2\r\n", "B", "y", "2", "A|x=1\nB|y=2\n", true},
        {"A|x=1\nB|y=2", "B", "y", "2", "A|x=1\nB|y=2\n", true},
        {"B|y=2\nB|y=2\n", "B", "y", "2", "B|y=2\nB|y=2\n", false},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(WriteFileBytes(PrefFile(), c.before, strlen(c.before)));
        struct stat before, after;
        ASSERT_EQ(stat(PrefFile().c_str(), &before), 0);
        EXPECT_EQ(SystemDependantSetPrefString(c.section, c.key, c.value), 1) << c.before;
        EXPECT_EQ(Contents(), c.after) << c.before;
        ASSERT_EQ(stat(PrefFile().c_str(), &after), 0);
        EXPECT_EQ(after.st_ino != before.st_ino, c.rewritten) << c.before << " " << c.value;
    }
}

// A file of forty keys, the one to change in the middle.
std::string FortyKeys()
{
    std::string text;
    for (int i = 0; i < 40; i++)
        text += "Section|key" + std::to_string(i) + "=value number " + std::to_string(i) + "\n";
    mkdir((std::string(getenv("HOME")) + "/.config").c_str(), 0700);
    mkdir(PrefFolder().c_str(), 0700);
    EXPECT_TRUE(WriteFileBytes(PrefFile(), text.data(), text.size()));
    return text;
}

// Memory running out while the new contents are built: the call fails and
// the file keeps every key; or it succeeds with every other key kept.
TEST(WinterSysPrefs, SettingIsWholeOrLeavesTheFile)
{
    SystemDependantInitPref();
    const std::string before = FortyKeys();
    std::string after = before;
    after.replace(after.find("key20=value number 20"), 21, "key20=new");
    int result = -1, failures = 0;
    ForEachAllocationFailure([&] { result = SystemDependantSetPrefString("Section", "key20", "new"); },
                             [&](int k, bool) {
                                 if (result == 0)
                                     failures++;
                                 EXPECT_EQ(Contents(), result == 1 ? after : before) << k;
                             });
    EXPECT_GT(failures, 0);
    EXPECT_EQ(result, 1);
}

// A disk that is full when the new file is written: the call fails and
// the old file stays, with nothing left beside it.
TEST(WinterSysPrefs, FullDiskLeavesTheFile)
{
    SystemDependantInitPref();
    const std::string before = FortyKeys();
    struct rlimit saved, small;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    small = saved;
    small.rlim_cur = 256;
    signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    int result = SystemDependantSetPrefString("Section", "key3", "x");
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Contents(), before);
    DIR *d = opendir(PrefFolder().c_str());
    int entries = 0;
    while (struct dirent *e = readdir(d))
        entries += e->d_name[0] != '.';
    closedir(d);
    EXPECT_EQ(entries, 1);
}

TEST(WinterSysPrefs, LookupsAndDefaults)
{
    SystemDependantInitPref();
    SystemDependantSetPrefString("App", "NbExec", "12 (executions)");
    SystemDependantSetPrefString("App", "Nb", "short key");
    char out[64];
    EXPECT_EQ(SystemDependantGetPrefString("App", "Nb", "none", out, sizeof out), 9);
    EXPECT_STREQ(out, "short key");
    EXPECT_EQ(SystemDependantGetPrefInt("App", "NbExec", -1), 12);
    EXPECT_EQ(SystemDependantGetPrefInt("app", "NbExec", -1), -1) << "sections compare with case";
    EXPECT_EQ(SystemDependantGetPrefInt("App", "Missing", 7), 7);
    // Values and defaults are cut to the caller's buffer.
    char small[5];
    EXPECT_EQ(SystemDependantGetPrefString("App", "Nb", "", small, sizeof small), 4);
    EXPECT_STREQ(small, "shor");
    EXPECT_EQ(SystemDependantGetPrefString("App", "Missing", "a long default", small, sizeof small), 4);
    EXPECT_STREQ(small, "a lo");
}

} // namespace

}  // namespace winter_sys_prefs_test
