// String resources: indexed strings of a 'STR#' list, their UTF-8 form,
// and single 'STR ' strings turned into C strings once. The resources are
// built in code in a scratch resource file.
#include "StringResources.h"

#include "Memory.h"
#include "ResourceFileFixtures.h"
#include "Resources.h"

#include <gtest/gtest.h>

#include <string.h>
#include <vector>

namespace string_resources_test {

namespace {

const ResType kStrList = TELO_FOURCC('S', 'T', 'R', '#');
const ResType kStr = TELO_FOURCC('S', 'T', 'R', ' ');

class Strings : public ::testing::Test {
protected:
    int16_t ref = -1;
    void SetUp() override
    {
        ASSERT_TRUE(UseScratchFolders());
        CreateResFile("Strings.rsr");
        ref = OpenResFile("Strings.rsr");
        ASSERT_GT(ref, 0);
        // count 2, then 3 "Yes" and 2 "No"
        Add(kStrList, 128, {0, 2, 3, 'Y', 'e', 's', 2, 'N', 'o'});
        Add(kStrList, 129, {0, 1, 1, 0x8E}); // Mac Roman e acute
        Add(kStr, 130, {5, 'H', 'e', 'l', 'l', 'o'});
        UpdateResFile(ref);
    }
    void TearDown() override
    {
        StringMode = 0;
        CloseResFile(ref);
    }
    static void Add(ResType type, int16_t id, const std::vector<uint8_t> &bytes)
    {
        Handle h = NewHandleMem((Size)bytes.size(), TELO_FOURCC('t', 'e', 's', 't'));
        memcpy(*h, bytes.data(), bytes.size());
        AddResource(h, type, id, "");
        ASSERT_EQ(ResError(), noErr);
    }
};

} // namespace

TEST_F(Strings, IndexedStringsAndTheirBounds)
{
    char buffer[kTeloIndStringBytes];
    EXPECT_TRUE(GetIndString(buffer, 128, 2));
    EXPECT_STREQ(buffer, "No");
    EXPECT_TRUE(GetIndString(buffer, 128, 1));
    EXPECT_STREQ(buffer, "Yes");
    for (int16_t index : {0, 3, -1}) {
        strcpy(buffer, "x");
        EXPECT_FALSE(GetIndString(buffer, 128, index)) << index;
        EXPECT_STREQ(buffer, "") << index;
    }
    strcpy(buffer, "x");
    EXPECT_FALSE(GetIndString(buffer, 999, 1));
    EXPECT_STREQ(buffer, "");
}

TEST_F(Strings, UTFFormConvertsFromMacRoman)
{
    char buffer[kTeloIndStringUTFBytes];
    EXPECT_TRUE(GetIndStringUTF(buffer, 129, 1));
    EXPECT_STREQ(buffer, "\xC3\xA9");
    EXPECT_FALSE(GetIndStringUTF(buffer, 129, 2));
    EXPECT_STREQ(buffer, "");
}

// The data is shared: asking twice must not strip the first character.
TEST_F(Strings, SingleStringIsConvertedOnce)
{
    Handle h = GetSring(130);
    ASSERT_NE(h, nullptr);
    EXPECT_STREQ(*h, "Hello");
    Handle again = GetSring(130);
    EXPECT_EQ(again, h);
    EXPECT_STREQ(*again, "Hello");
    // Released and read again from the file: converted afresh.
    ReleaseResource(h);
    Handle reloaded = GetSring(130);
    ASSERT_NE(reloaded, nullptr);
    EXPECT_STREQ(*reloaded, "Hello");
    EXPECT_EQ(GetSring(999), nullptr);
}

TEST_F(Strings, StringModeLeavesTheDataAsStored)
{
    StringMode = 1;
    Handle h = GetSring(130);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ((*h)[0], 5);
}

}  // namespace string_resources_test
