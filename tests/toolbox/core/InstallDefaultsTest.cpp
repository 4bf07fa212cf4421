// The font codes of the toolbox's preference file: every missing or
// damaged key of "Fontes" gets its default, values already set stay.
#include "InstallDefaults.h"
#include "TestSupport.h"
#include "WinterSysPrefs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace install_defaults_test {

namespace {

std::string Pref(const char *key)
{
    char value[81] = {0};
    SystemDependantGetPrefString("Fontes", key, "", value, sizeof value);
    return value;
}

} // namespace

TEST(InstallDefaults, EmptyFileGetsEveryCode)
{
    EXPECT_EQ(VerifieInstallationWtelo(), 1);
    const std::pair<const char *, const char *> all[] = {
        {"Wingdings", "E000"}, {"PT Dingbats 1", "E001"}, {"PT Dingbats 2", "E002"}, {"Marlett", "E003"},
        {"Times New Roman", "E100"}, {"Symbol", "E101"}, {"Arial", "E200"}, {"Bermuda Script", "E201"},
        {"PT Utah Condensed", "E202"}, {"Courier New", "E300"}, {"Arial Alternative", "E301"},
        {"Arial Alternative Symbol", "E302"}, {"Germany", "E400"}, {"San Diego", "E500"}, {"US", "E501"},
        {"Times", "E180"}, {"Bookman", "E181"}, {"Palatino", "E182"}, {"AvantGarde", "E280"},
        {"Helvetica", "E281"}, {"Helvetica-Narrow", "E282"}, {"NewCenturySchlbk", "E283"},
        {"ZapfChancery", "E480"}, {"ZapfDingbats", "E580"}, {"Lirenda", "F5FF"}, {"SLirenda", "F5FE"},
    };
    for (const auto &kv : all)
        EXPECT_EQ(Pref(kv.first), kv.second) << kv.first;
    // The file holds exactly these 26 lines.
    std::vector<unsigned char> bytes = ReadFileBytes(std::string(getenv("HOME")) + "/.config/TELOPREF/wtelo.ini");
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 26);
}

// A value shorter than four characters is damage and is rewritten; four
// characters or more stay, whatever they are.
TEST(InstallDefaults, DamagedCodesAreRewrittenOthersKept)
{
    SystemDependantInitPref();
    ASSERT_TRUE(SystemDependantSetPrefString("Fontes", "Symbol", "E10"));
    ASSERT_TRUE(SystemDependantSetPrefString("Fontes", "Arial", "ABCD"));
    ASSERT_TRUE(SystemDependantSetPrefString("Fontes", "Marlett", "F00000"));
    ASSERT_TRUE(SystemDependantSetPrefString("Fontes", "US", ""));
    VerifieInstallationWtelo();
    EXPECT_EQ(Pref("Symbol"), "E101");
    EXPECT_EQ(Pref("Arial"), "ABCD");
    EXPECT_EQ(Pref("Marlett"), "F00000");
    EXPECT_EQ(Pref("US"), "E501");
    EXPECT_EQ(Pref("SLirenda"), "F5FE");
}

}  // namespace install_defaults_test
