// Fixed platform answers that callers build on: the system language in its
// 3-byte form, the capability table and the decimal point.
#include "WinterSysDefaults.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(WinterSysDefaults, LanguageIsTheFirstTwoLettersOfLang)
{
    struct Case {
        const char *lang, *code;
    } cases[] = {{"de_DE.UTF-8", "de"}, {"fr", "fr"}, {"C", "en"}, {"", "en"}, {nullptr, "en"}};
    for (const Case &c : cases) {
        if (c.lang)
            setenv("LANG", c.lang, 1);
        else
            unsetenv("LANG");
        char code[3] = {'x', 'x', 'x'};
        EXPECT_EQ(1, SystemDependantGetOSLanguage(code));
        EXPECT_STREQ(c.code, code) << (c.lang ? c.lang : "(unset)");
    }
}

TEST(WinterSysDefaults, CapabilitiesAndDecimalPoint)
{
    const int32_t expected[] = {1, 1, 0, 0, 0, 0};
    for (int n = 0; n < 6; n++)
        EXPECT_EQ(expected[n], WinterSysCapability(n)) << n;
    EXPECT_EQ(0, WinterSysCapability(-1));
    EXPECT_EQ(1, SystemDependantIsSupportUnicode());
    EXPECT_EQ('.', SystemDependantGetDecimalPoint());
    char theme[32];
    SystemDependantGetDefaultTheme(theme);
    EXPECT_STREQ("Ubuntu 9.1", theme);
}
