// The toolbox preference file "wtelo.ini": "section|key=value" lines in
// the preferences folder, rewritten whole through a temporary file.
#include "TestSupport.h"
#include "WinterSysPrefs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <dirent.h>
#include <string>
#include <sys/stat.h>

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
