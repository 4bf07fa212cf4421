// Where the selector's settings file goes: the user's preferences folder by
// default, the application's path once given, the default again when the
// path is taken back; a buffer too small gets nothing.
#include "TestSupport.h"
#include "Winter/WinterSelectorPrefs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace winter_selector_prefs_test {

TEST(SelectorPrefPath, DefaultForcedAndBackToDefault)
{
    const std::string defaut = std::string(getenv("HOME")) + "/.config/TELOPREF/WteloFileSelector.pref";
    const std::string force = TestPath("reglages/WinterFSTivaneSetup.txt");
    const struct {
        const char *donne;
        std::string attendu;
    } cas[] = {{nullptr, defaut}, {force.c_str(), force}, {"", defaut}, {force.c_str(), force}, {nullptr, defaut}};
    for (const auto &c : cas) {
        SetSelectorPrefPath(c.donne);
        char chemin[1024] = "x";
        ASSERT_TRUE(GetSelectorPrefPath(chemin, sizeof chemin));
        EXPECT_EQ(std::string(chemin), c.attendu) << (c.donne ? c.donne : "(null)");
    }
    char court[8] = "x";
    EXPECT_FALSE(GetSelectorPrefPath(court, sizeof court));
    EXPECT_STREQ(court, "");
}

}  // namespace winter_selector_prefs_test
