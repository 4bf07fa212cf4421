// The Unicode switches over a platform with and without Unicode support
// (the platform's answer is replaced here).
#include "UnicodeMode.h"

#include "WinterSysDefaults.h"

#include <gtest/gtest.h>

static int32_t gPlatformUnicode = 1;
extern "C" int32_t SystemDependantIsSupportUnicode(void) { return gPlatformUnicode; }

TEST(UnicodeMode, ModeAndPlatformBothDecide)
{
    EXPECT_TRUE(TeloIsUnicodeEnabled());
    EXPECT_EQ(TeloSetUnicodeMode(0), 1);
    EXPECT_EQ(TeloSetUnicodeMode(0), 0);
    EXPECT_FALSE(TeloIsUnicodeEnabled());
    EXPECT_EQ(TeloSetUnicodeMode(1), 0);
    EXPECT_TRUE(TeloIsUnicodeEnabled());
    gPlatformUnicode = 0;
    EXPECT_FALSE(TeloIsSystemSupportUnicode());
    EXPECT_FALSE(TeloIsUnicodeEnabled());
}

TEST(UnicodeMode, FileNamesAndJapanese)
{
    EXPECT_TRUE(TeloIsUTFFileNames());
    TeloSetUTFFileNames(0);
    EXPECT_FALSE(TeloIsUTFFileNames());
    EXPECT_FALSE(TeloCanAllFontsDisplayJapanese()); // no script group is installed here
}
