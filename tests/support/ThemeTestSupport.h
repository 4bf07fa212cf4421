// Themes for tests: a command file written in the test's own folder and
// made the current theme, with no pieces beside it.
#pragma once

#include "Collections.h"
#include "TestSupport.h"
#include "ThemeFile.h"
#include "ThemeState.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// Writes "T/Setup.txt" with this text, reads it and installs it as the
// current theme.
inline void UseThemeFromText(const std::string &text)
{
    ASSERT_EQ(chdir(TestPath("").c_str()), 0);
    mkdir("T", 0755);
    FILE *f = fopen("T/Setup.txt", "w");
    ASSERT_TRUE(f);
    fwrite(text.data(), 1, text.size(), f);
    fclose(f);
    Collection theme = NewCollection();
    ASSERT_TRUE(ReadThemeConfigFile("T", theme));
    TeloSetCurrentTheme(theme, "T");
}
