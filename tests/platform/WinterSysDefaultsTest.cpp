// Fixed platform answers that callers build on: the system language in its
// 3-byte form, the capability table and the decimal point.
#include "WinterSysDefaults.h"

#include <gtest/gtest.h>
#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

#include <clocale>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>

namespace winter_sys_defaults_test {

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

// The user's separator comes from the environment's locale even though
// the process's numeric locale stays "C". The German locale is compiled
// from the system's locale sources into this test's own folder.
TEST(WinterSysDefaults, DecimalPointOfTheUsersLocale)
{
    const std::string folder = std::string(getenv("TMPDIR")) + "/locales";
    mkdir(folder.c_str(), 0700);
    const std::string target = folder + "/de_DE.UTF-8";
    char *argv[] = {(char *)"localedef", (char *)"-i", (char *)"de_DE", (char *)"-f", (char *)"UTF-8",
                    (char *)target.c_str(), nullptr};
    pid_t pid;
    int status = -1;
    ASSERT_EQ(0, posix_spawnp(&pid, "localedef", nullptr, nullptr, argv, environ));
    ASSERT_EQ(pid, waitpid(pid, &status, 0));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "cannot compile the de_DE locale";
    setenv("LOCPATH", folder.c_str(), 1);
    unsetenv("LC_ALL");
    setenv("LC_NUMERIC", "de_DE.UTF-8", 1);
    setlocale(LC_NUMERIC, "C");
    // glibc keeps a copy of LOCPATH, which only tests set, where the leak
    // check cannot see it.
#ifdef __SANITIZE_ADDRESS__
    __lsan_disable();
#endif
    char point = WinterSysGetDecimalPoint();
#ifdef __SANITIZE_ADDRESS__
    __lsan_enable();
#endif
    EXPECT_EQ(',', point);
    EXPECT_EQ('.', SystemDependantGetDecimalPoint());
    setenv("LC_NUMERIC", "C", 1);
    EXPECT_EQ(',', WinterSysGetDecimalPoint()); // read once and kept
}

}  // namespace winter_sys_defaults_test
