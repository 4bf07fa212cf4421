// The theme command file: each command's items, the comment and "#~"
// forms, the words that stop the reading and what is kept when they do.
#include "Collections.h"
#include "TestSupport.h"
#include "ThemeFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace theme_file_test {

namespace {

// Tag of the single-value items. The tests tell them apart by id: 4 is there even for an empty
// file, 5 follows DRAWBYHAND, 7 NBFLASHESMENU, 8 DARKMODE and 9 MACOSVERS.
const CollectionTag kValue = TELO_FOURCC('t', 'v', 'a', 'l');

struct Item {
    CollectionTag tag;
    int32_t id;
    std::vector<uint8_t> bytes;
};

// Writes "T/Setup.txt" in the test's folder, reads it; items in order.
std::vector<Item> Read(const std::string &text, bool *ok = nullptr)
{
    // Both the file written here and the "T" given to the reader are relative paths, so the
    // current folder has to be the test's own first.
    EXPECT_EQ(chdir(TestPath("").c_str()), 0);
    // The result is ignored because several tests call Read in a loop and the folder then exists
    // already; opening with "w" drops the text of the previous round.
    mkdir("T", 0755);
    FILE *f = fopen("T/Setup.txt", "w");
    fwrite(text.data(), 1, text.size(), f);
    fclose(f);
    Collection c = NewCollection();
    // A false result does not end the function: the items are gathered all the same, which lets
    // the tests see what a stopped reading kept.
    const Boolean result = ReadThemeConfigFile("T", c);
    if (ok)
        *ok = result != 0;
    std::vector<Item> items;
    // Collection indexes run from 1 to the count, inclusive.
    for (int32_t i = 1; i <= CountCollectionItems(c); i++) {
        Item item;
        int32_t size = 0;
        // The first call only asks for tag, id and size; the buffer must have that size before the
        // second call fills it.
        GetIndexedCollectionItemInfo(c, i, &item.tag, &item.id, &size, nullptr);
        item.bytes.resize((size_t)size);
        GetIndexedCollectionItem(c, i, &size, item.bytes.data());
        items.push_back(item);
    }
    DisposeCollection(c);
    return items;
}

// The pointer leads into the given vector, so a caller that reads through it must keep the vector
// in a local. On a temporary it can only be compared with nullptr in the same expression.
const Item *Find(const std::vector<Item> &items, CollectionTag tag, int32_t id)
{
    for (const Item &i : items)
        if (i.tag == tag && i.id == id)
            return &i;
    return nullptr;
}

// A missing item gives an empty vector, so a comparison with the expected words fails instead of
// reading through null.
std::vector<uint16_t> Words(const Item *item)
{
    std::vector<uint16_t> w(item ? item->bytes.size() / 2 : 0);
    if (item)
        memcpy(w.data(), item->bytes.data(), w.size() * 2);
    return w;
}

} // namespace

TEST(ThemeFile, AnEmptyFileHoldsOnlyTheAntialiasingValue)
{
    bool ok = false;
    std::vector<Item> items = Read("", &ok);
    EXPECT_TRUE(ok);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].tag, kValue);
    EXPECT_EQ(items[0].id, 4);
    EXPECT_EQ(Words(&items[0]), std::vector<uint16_t>{1});
}

TEST(ThemeFile, ColoursAreScaledOnlyWhenAllBytesFit)
{
    const CollectionTag rgbb = TELO_FOURCC('r', 'g', 'b', 'b');
    struct Case {
        const char *line;
        int32_t id;
        std::vector<uint16_t> want;
    };
    // When all three numbers are at most 255 each is multiplied by 257: 255 gives 0xFFFF and 1, 2,
    // 3 give 257, 514, 771. One 256 leaves the whole colour unscaled, so its 255 stays 0x00FF. An
    // unknown colour name lands on id 1, the same as DialogActive.
    const Case cases[] = {
        {"THEMECOLOR DialogActive 255 0 0\n", 1, {0xFFFF, 0, 0}},
        {"THEMECOLOR DialogActive 255 0 256\n", 1, {0x00FF, 0, 0x0100}},
        {"themecolor MenuPane 0x00FF 0 16\n", 103, {0xFFFF, 0, 16 * 257}},
        {"THEMECOLOR Nonsense 1 2 3\n", 1, {257, 514, 771}},
    };
    for (const Case &c : cases) {
        std::vector<Item> items = Read(c.line);
        EXPECT_EQ(Words(Find(items, rgbb, c.id)), c.want) << c.line;
    }
    std::vector<Item> items = Read("KNOBARROWCOLOR FF8000\n");
    // Six hex digits are widened differently: each byte becomes the high byte, so FF gives 0xFF00
    // and not 0xFFFF.
    EXPECT_EQ(Words(Find(items, TELO_FOURCC('t', 'k', 'a', 'c'), 0)), (std::vector<uint16_t>{0xFF00, 0x8000, 0}));
}

TEST(ThemeFile, CommentsAndTheSystemsOwnCommands)
{
    struct Case {
        const char *text;
        int drawByHand; // -1: no item
    };
    const Case cases[] = {
        {"#~ DRAWBYHAND 1\n", 1},     {"#~DRAWBYHAND 1\n", 1},      {"#DRAWBYHAND 1\n", -1},
        {"# DRAWBYHAND 1\n", -1},     {"drawbyhand 1\n", 1},        {"DRAWBYHAND yes\n", 0},
        {"DRAWBYHAND 1 DARKMODE 1\n", 1},
    };
    for (const Case &c : cases) {
        std::vector<Item> items = Read(c.text);
        const Item *item = Find(items, kValue, 5);
        // No item and an item holding 0 are different results: "yes" still stores a 0, while a
        // commented line stores nothing.
        if (c.drawByHand < 0) {
            EXPECT_EQ(item, nullptr) << c.text;
        } else {
            ASSERT_NE(item, nullptr) << c.text;
            ASSERT_EQ(item->bytes.size(), 1u);
            EXPECT_EQ(item->bytes[0], c.drawByHand) << c.text;
        }
    }
    // A skipping command ignores the rest of its line.
    EXPECT_EQ(Find(Read("DRAWBYHAND 1 DARKMODE 1\n"), kValue, 8), nullptr);
    // THEMECOLOR does not: the next word of its line is a command.
    EXPECT_NE(Find(Read("THEMECOLOR Document 1 2 3 DARKMODE 1\n"), kValue, 8), nullptr);
}

TEST(ThemeFile, AlertEffectsServeTheSheetsToo)
{
    std::vector<Item> items = Read("WINDOWEFFECT ALERTWINDOW fade 12 FROMTOP 8 50 3\nWINDOWEFFECT DOCUMENTWINDOW "
                                   "FROMLEFT 5 NONE 0 100\nMACOSVERS 11\n");
    const CollectionTag ttra = TELO_FOURCC('t', 't', 'r', 'a');
    const Item *alert = Find(items, ttra, 101), *sheet = Find(items, ttra, 102);
    ASSERT_TRUE(alert && sheet);
    EXPECT_EQ(alert->bytes, sheet->bytes);
    WindowClassEffect e;
    memcpy(&e, alert->bytes.data(), sizeof e);
    EXPECT_EQ((int)e.openEffect, 7);
    EXPECT_EQ(e.openDuration, 12);
    EXPECT_EQ((int)e.closeEffect, 1);
    EXPECT_EQ(e.closeDuration, 8);
    EXPECT_EQ(e.translucency, 50);
    EXPECT_EQ(e.blurRadius, 3);
    const Item *document = Find(items, ttra, 106);
    ASSERT_TRUE(document);
    memcpy(&e, document->bytes.data(), sizeof e);
    EXPECT_EQ(e.blurRadius, 0) << "no blur word on the line: the next line is not taken";
    // MACOSVERS still runs as a command, which shows that the search for a blur number did not
    // swallow it.
    EXPECT_EQ(Words(Find(items, kValue, 9)), std::vector<uint16_t>{11});
}

TEST(ThemeFile, ASixthDisplayStopsTheReading)
{
    std::string text = "EFFECT MENUITEM SELECTED\n";
    // The lines run from "000010 0 -1" to "000015 5 -1", so colour and horizontal offset both tell
    // which entry was kept.
    for (int i = 0; i < 6; i++)
        text += "DISPLAY 0000" + std::to_string(10 + i) + " " + std::to_string(i) + " -1\n";
    text += "NBFLASHESMENU 3\n";
    bool ok = true;
    std::vector<Item> items = Read(text, &ok);
    EXPECT_FALSE(ok);
    const Item *effect = Find(items, TELO_FOURCC('t', 't', 'x', 'e'), (1004 << 8) + 1);
    ASSERT_TRUE(effect);
    ThemeTextEffect e;
    ASSERT_EQ(effect->bytes.size(), sizeof e);
    memcpy(&e, effect->bytes.data(), sizeof e);
    EXPECT_EQ(e.count, 5);
    EXPECT_EQ(e.entries[4].horizontal, 4);
    EXPECT_EQ(e.entries[4].vertical, -1);
    // The fifth line's colour is 000014, read as hex: blue 0x14 becomes 0x1400.
    EXPECT_EQ(e.entries[4].colour.blue, 0x1400);
    // The command after the sixth DISPLAY was never carried out, though the five entries before it
    // were stored.
    EXPECT_EQ(Find(items, kValue, 7), nullptr);
}

TEST(ThemeFile, UnknownWordsStopTheReadingAndKeepWhatCameBefore)
{
    // Each line is a known command with a word it does not know, unlike FLY below, where the
    // command itself is unknown.
    const char *stops[] = {"BACKGROUNDTYPE TILED\n", "MARGIN NOWINDOW 1 2 3 4\n", "EXTRAMARGIN NOTHING 1 2 3 4\n",
                           "FONT NOKIND DejaVu Sans,12\n", "EFFECT NOWIDGET ACTIVE\n", "EFFECT PUSHBUTTON SLEEPY\n"};
    for (const char *line : stops) {
        bool ok = true;
        // The bad line sits between two good ones: id 7 must survive from before it and id 5 must
        // not appear from after it.
        std::vector<Item> items = Read(std::string("NBFLASHESMENU 2\n") + line + "DRAWBYHAND 1\n", &ok);
        EXPECT_FALSE(ok) << line;
        EXPECT_NE(Find(items, kValue, 7), nullptr) << line;
        EXPECT_EQ(Find(items, kValue, 5), nullptr) << line;
    }
    // Unknown commands are passed over.
    bool ok = false;
    std::vector<Item> items = Read("FLY away\nDRAWBYHAND 1\n", &ok);
    EXPECT_TRUE(ok);
    EXPECT_NE(Find(items, kValue, 5), nullptr);
}

TEST(ThemeFile, MarginsTextsAndIconSettings)
{
    std::vector<Item> items = Read("MARGIN DOCUMENTWINDOW 1 24 2\n3 NOTACOMMAND\nVERSION FR 1.0 beta  \n"
                                   "THEMEBMP  sheet.png\nSYSTEMICONS THEME SYSTEM NO_ZOOM SHADOW\n");
    const Item *shape = Find(items, TELO_FOURCC('t', 'w', 's', 'h'), 0);
    ASSERT_TRUE(shape);
    ASSERT_EQ(shape->bytes.size(), 20u);
    // The fourth number came from the next line: top, left, bottom, right.
    EXPECT_EQ(Words(shape)[0], 24);
    // The line gives left, top, right, bottom as 1, 24, 2, 3, but the item stores 24, 1, 3, 2.
    EXPECT_EQ(Words(shape)[1], 1);
    EXPECT_EQ(Words(shape)[2], 3);
    EXPECT_EQ(Words(shape)[3], 2);
    const Item *version = Find(items, TELO_FOURCC('t', 'h', 's', 't'), (1 << 8) + 3);
    ASSERT_TRUE(version);
    // Blanks at the end of a text are kept, whereas the two blanks before "sheet.png" are dropped.
    EXPECT_STREQ((const char *)version->bytes.data(), "1.0 beta  ");
    const Item *sheet = Find(items, TELO_FOURCC('t', 'h', 's', 't'), 0);
    ASSERT_TRUE(sheet);
    EXPECT_STREQ((const char *)sheet->bytes.data(), "sheet.png");
    const Item *icons = Find(items, TELO_FOURCC('t', 's', 't', 'g'), 3);
    ASSERT_TRUE(icons);
    ThemeIconSetting s;
    memcpy(&s, icons->bytes.data(), sizeof s);
    EXPECT_EQ(s.zoom, 0);
    EXPECT_EQ(s.shadow, 1);
    // No word on the line speaks of the overlay, so 1 is what it holds when nothing is said.
    EXPECT_EQ(s.overlay, 1);
    // THEME gives 2 and SYSTEM 1, in the order written; the third source has no word and stays 0.
    EXPECT_EQ((int)s.sources[0], 2);
    EXPECT_EQ((int)s.sources[1], 1);
    EXPECT_EQ((int)s.sources[2], 0);
}

TEST(ThemeFile, AMissingFileLeavesTheCollectionAlone)
{
    ASSERT_EQ(chdir(TestPath("").c_str()), 0);
    Collection c = NewCollection();
    EXPECT_FALSE(ReadThemeConfigFile("NoSuchTheme", c));
    // Not even the antialiasing value is added, though an empty file that exists does get it.
    EXPECT_EQ(CountCollectionItems(c), 0);
    DisposeCollection(c);
}

}  // namespace theme_file_test
