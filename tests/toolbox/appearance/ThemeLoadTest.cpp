// Theme folders into Collections: finding a sheet's cells by their marker
// runs, cutting pieces, masks and boxes (with the recolouring of the
// theme's colour family), and reading a whole theme folder.
#include "Collections.h"
#include "Memory.h"
#include "OffscreenTestSupport.h"
#include "Paths.h"
#include "PixelTestSupport.h"
#include "PngCodec.h"
#include "TestSupport.h"
#include "ThemeLoad.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace theme_load_test {

namespace {

const CollectionTag kValue = TELO_FOURCC('t', 'v', 'a', 'l');
const CollectionTag kColour = TELO_FOURCC('r', 'g', 'b', 'c');
const CollectionTag kPiece = TELO_FOURCC('t', 'i', 'c', 'o');
const CollectionTag kMask = TELO_FOURCC('t', 'i', 'c', 'l');
const CollectionTag kShape = TELO_FOURCC('t', 'w', 's', 'h');
const CollectionTag kPicture = TELO_FOURCC('t', 'p', 'c', 't');

const Px kKey = Rgba(255, 0, 255);
const Px kMarker = Rgba(1, 254, 3);
const Px kSecond = Rgba(3, 1, 254);

// A sheet in the marker layout: per row a height and its cells' widths.
// Cells are one key pixel apart, or touching when `touching` (their column
// runs then alternate the two markers).
struct TestSheet {
    OffPtr off;
    std::vector<std::vector<Rect>> cells;
};

TestSheet MakeSheet(const std::vector<std::pair<int16_t, std::vector<int16_t>>> &rows, Px fill,
                    bool touching = false)
{
    const int16_t gap = touching ? 0 : 1;
    int16_t w = 2, h = 2;
    for (const auto &row : rows) {
        int16_t x = 1;
        for (int16_t cw : row.second)
            x = (int16_t)(x + cw + gap);
        w = std::max(w, (int16_t)(x + 1));
        h = (int16_t)(h + row.first + 1);
    }
    TestSheet s{Image(w, h, kKey), {}};
    Set(s.off.get(), 0, 1, kMarker);
    Set(s.off.get(), 1, 1, kSecond);
    int16_t y = 2;
    for (const auto &row : rows) {
        std::vector<Rect> cells;
        int16_t x = 1;
        for (size_t c = 0; c < row.second.size(); c++) {
            const int16_t cw = row.second[c];
            const Px marker = touching && c % 2 ? kSecond : kMarker;
            for (int16_t dx = 0; dx < cw; dx++)
                Set(s.off.get(), x + dx, y, marker);
            for (int16_t cy = 1; cy <= row.first; cy++)
                for (int16_t dx = 0; dx < cw; dx++)
                    Set(s.off.get(), x + dx, y + cy, fill);
            cells.push_back(R(x, (int16_t)(y + 1), (int16_t)(x + cw), (int16_t)(y + 1 + row.first)));
            x = (int16_t)(x + cw + gap);
        }
        for (int16_t cy = 1; cy <= row.first; cy++)
            Set(s.off.get(), 0, y + cy, kMarker);
        s.cells.push_back(cells);
        y = (int16_t)(y + row.first + 1);
    }
    return s;
}

std::vector<uint8_t> Item(Collection c, CollectionTag tag, int32_t id)
{
    int32_t size = 0;
    if (GetCollectionItem(c, tag, id, &size, nullptr) != noErr)
        return {};
    std::vector<uint8_t> bytes((size_t)size);
    GetCollectionItem(c, tag, id, &size, bytes.data());
    return bytes;
}

int16_t I16(const uint8_t *p)
{
    int16_t v;
    memcpy(&v, p, 2);
    return v;
}

// The colour bytes (blue, green, red) of a piece's pixel (x, y).
std::vector<uint8_t> PieceColour(Handle piece, int x, int y)
{
    const AppearanceCicn *p = (const AppearanceCicn *)*piece;
    const uint8_t *c = (const uint8_t *)*piece + kAppearanceCicnHeader + (y * p->width + x) * 4;
    return {c[0], c[1], c[2]};
}

uint8_t PieceMask(Handle piece, int x, int y)
{
    const AppearanceCicn *p = (const AppearanceCicn *)*piece;
    return ((const uint8_t *)*piece)[kAppearanceCicnHeader + (p->width * p->height + y * p->width + x) * 4];
}

class ThemeLoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartPixelTests();
        theme = NewCollection();
        TeloSetupThemeRecolouring(theme);
    }
    void TearDown() override
    {
        DisposeCollection(theme);
        TeloSetupThemeRecolouring(nullptr);
    }
    Collection theme = nullptr;
};

// Cells are found by the runs of column 0 and of the last column-marker
// row above them, whether separated or touching with alternating markers.
TEST_F(ThemeLoad, CellsAreFoundByTheirMarkerRuns)
{
    for (bool touching : {false, true}) {
        SCOPED_TRACE(touching ? "touching cells" : "separate cells");
        TestSheet s = MakeSheet({{10, {4, 7}}, {6, {5, 5, 5}}}, Rgba(200, 200, 200), touching);
        struct Case {
            int16_t row, column;
            bool found;
        } cases[] = {{1, 1, true}, {1, 2, true}, {2, 1, true}, {2, 3, true}, {1, 3, false}, {3, 1, false},
                     {0, 1, false}};
        for (const Case &k : cases) {
            Rect cell = {0, 0, 0, 0};
            const bool found = FindThemeSheetCell(s.off.get(), k.row, k.column, &cell);
            EXPECT_EQ(found, k.found) << k.row << "," << k.column;
            if (found && k.found) {
                const Rect &want = s.cells[k.row - 1][k.column - 1];
                EXPECT_EQ(cell.left, want.left) << k.row << "," << k.column;
                EXPECT_EQ(cell.top, want.top) << k.row << "," << k.column;
                EXPECT_EQ(cell.right, want.right) << k.row << "," << k.column;
                EXPECT_EQ(cell.bottom, want.bottom) << k.row << "," << k.column;
            }
        }
    }
}

// Pieces keep the cell's top-left 64 x 64; the key colour is clear, in the
// mask and the colour, and makes the piece not opaque.
TEST_F(ThemeLoad, PiecesAreCutToTheirLimitAndTheKeyColourIsClear)
{
    TestSheet s = MakeSheet({{70, {100, 8}}}, Rgba(10, 20, 30));
    const Rect &second = s.cells[0][1];
    Set(s.off.get(), second.left + 2, second.top + 3, kKey);

    Handle big = ExtractThemePiece(s.off.get(), 1, 1);
    ASSERT_NE(big, nullptr);
    const AppearanceCicn *p = (const AppearanceCicn *)*big;
    EXPECT_EQ(p->width, 64);
    EXPECT_EQ(p->height, 64);
    EXPECT_EQ(p->opaque, 1);
    EXPECT_EQ(GetHandleSize(big), kAppearanceCicnHeader + 64 * 64 * 8);
    EXPECT_EQ(PieceColour(big, 63, 63), (std::vector<uint8_t>{30, 20, 10}));
    EXPECT_EQ(PieceMask(big, 63, 63), 255);
    DisposeHandle(big);

    Handle keyed = ExtractThemePiece(s.off.get(), 1, 2);
    ASSERT_NE(keyed, nullptr);
    EXPECT_EQ(((const AppearanceCicn *)*keyed)->opaque, 0);
    EXPECT_EQ(PieceColour(keyed, 2, 3), (std::vector<uint8_t>{0, 0, 0}));
    EXPECT_EQ(PieceMask(keyed, 2, 3), 0);
    EXPECT_EQ(PieceMask(keyed, 3, 3), 255);
    DisposeHandle(keyed);

    // Masks copy every pixel, inverted for layer 0; brushes go to 128.
    Handle inverted = ExtractThemeMask(s.off.get(), 1, 2);
    ASSERT_NE(inverted, nullptr);
    const uint8_t *m = (const uint8_t *)*inverted + kAppearanceMaskHeader;
    EXPECT_EQ((std::vector<uint8_t>{m[0], m[1], m[2]}), (std::vector<uint8_t>{225, 235, 245}));
    DisposeHandle(inverted);
    Handle brush = ExtractThemeBrush(s.off.get(), 1);
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(((const ThemeBrushImage *)*brush)->width, 100);
    EXPECT_EQ(((const ThemeBrushImage *)*brush)->height, 70);
    DisposeHandle(brush);
    EXPECT_EQ(ExtractThemePiece(s.off.get(), 2, 1), nullptr);
}

// Pixels of the theme's colour family move towards the application's
// colour; a colour given in bytes, another family or no family leave them.
TEST_F(ThemeLoad, RecolouringFollowsTheFamilyAndTheColour)
{
    struct Case {
        const char *what;
        int16_t family; // 0: none stored
        RGBColor colour;
        Px pixel;
        std::vector<uint8_t> result; // blue, green, red
    } cases[] = {
        {"blue towards blue", 409, {0, 0x8000, 0xFFFF}, Rgba(50, 100, 200), {255, 128, 64}},
        {"colour in bytes", 409, {255, 128, 0}, Rgba(50, 100, 200), {200, 100, 50}},
        {"not of the family", 409, {0, 0x8000, 0xFFFF}, Rgba(200, 100, 50), {50, 100, 200}},
        {"no family", 0, {0, 0x8000, 0xFFFF}, Rgba(50, 100, 200), {200, 100, 50}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        EmptyCollection(theme);
        if (k.family)
            AddCollectionItem(theme, kValue, 1, 2, &k.family);
        AddCollectionItem(theme, kColour, 0, sizeof k.colour, &k.colour);
        TeloSetupThemeRecolouring(theme);
        TestSheet s = MakeSheet({{2, {2}}}, k.pixel);
        Handle piece = ExtractThemePiece(s.off.get(), 1, 1);
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(PieceColour(piece, 1, 1), k.result);
        DisposeHandle(piece);
    }
}

// A box's shape is measured from its pieces; margins the command file gave
// stay while the roundings are measured.
TEST_F(ThemeLoad, BoxShapesAreMeasuredAndGivenMarginsStay)
{
    // Top pieces 6 high with their lowest 2 rows clear; sides 8 wide, 3 of
    // them opaque on the outside; the top-left corner's first 2 pixels clear.
    TestSheet s = MakeSheet({{6, {8, 8, 8}}, {8, {8, 8, 8}}, {8, {8, 8, 8}}}, Rgba(90, 90, 90));
    auto clear = [&](int row, int column, int16_t l, int16_t t, int16_t r, int16_t b) {
        const Rect &c = s.cells[row][column];
        for (int16_t y = t; y < b; y++)
            for (int16_t x = l; x < r; x++)
                Set(s.off.get(), c.left + x, c.top + y, kKey);
    };
    for (int column = 0; column < 3; column++)
        clear(0, column, 0, 4, 8, 6);
    clear(0, 0, 0, 0, 2, 1);
    clear(1, 0, 3, 0, 8, 8);
    clear(1, 2, 0, 0, 5, 8);
    clear(2, 1, 0, 0, 8, 5);
    ExtractThemeBox(s.off.get(), theme, 1, 1, 0, 1, false);
    EXPECT_TRUE(Item(theme, TELO_FOURCC('t', 'b', 'e', 'd'), GetThemeBoxEdgeID(0, kThemeBoxCentre, 1)).empty());
    std::vector<uint8_t> shape = Item(theme, kShape, 0);
    ASSERT_EQ(shape.size(), 20u);
    // top, left, bottom, right, four roundings, two shadows.
    const int16_t want[10] = {4, 3, 3, 3, 4, 4, 0, 0, 0, 0};
    for (int i = 0; i < 10; i++)
        EXPECT_EQ(I16(&shape[i * 2]), want[i]) << "value " << i;

    const int16_t given[4] = {20, 1, 2, 1};
    AddCollectionItem(theme, kShape, 2, 8, given);
    ExtractThemeBox(s.off.get(), theme, 1, 1, 2, 0, false);
    shape = Item(theme, kShape, 2);
    ASSERT_EQ(shape.size(), 20u);
    EXPECT_EQ(I16(&shape[0]), 20);
    EXPECT_EQ(I16(&shape[6]), 1);
    EXPECT_EQ(I16(&shape[8]), 4) << "the rounding is still measured";
}

// Writes an image of the given pixels as a PNG file.
void WritePng(const std::string &path, Offscreen *off)
{
    const int w = PhysW(off), h = PhysH(off);
    std::vector<uint8_t> rgba((size_t)w * h * 4);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            const Px p = Get(off, x, y);
            uint8_t *d = &rgba[((size_t)y * w + x) * 4];
            d[0] = p.r;
            d[1] = p.g;
            d[2] = p.b;
            d[3] = 255;
        }
    Handle png = TeloPngEncodeRGBA(rgba.data(), w, h);
    ASSERT_NE(png, nullptr);
    ASSERT_TRUE(WriteFileBytes(path, *png, (size_t)GetHandleSize(png)));
    DisposeHandle(png);
}

void WriteText(const std::string &path, const std::string &text)
{
    ASSERT_TRUE(WriteFileBytes(path, text.data(), text.size()));
}

// A folder of the Themes folder becomes a theme with its sheet's pieces and
// its background's bytes; file names that leave the folder are refused,
// and the current folder is left where it was.
TEST_F(ThemeLoad, ThemeFoldersLoadAndNamesStayInside)
{
    ASSERT_TRUE(SetThemeDir());
    char themes[1024];
    ASSERT_NE(TeloGetCurrentDir(themes, sizeof themes), nullptr);
    mkdir("Slate", 0755);
    mkdir("Escape", 0755);
    TestSheet s = MakeSheet({{4, {4, 4, 4, 4, 4, 4}}}, Rgba(40, 50, 60));
    WritePng("Slate/Sheet.png", s.off.get());
    WriteText("Slate/Back.bin", "background bytes");
    WriteText("Slate/Setup.txt", "THEMEBMP Sheet.png\nBACKGROUNDPICTURE Back.bin\n");
    WriteText("Escape/Setup.txt", "THEMEBMP ../Slate/Sheet.png\nBACKGROUNDPICTURE /etc/hostname\n");
    ASSERT_EQ(chdir(TestPath("").c_str()), 0);
    char before[1024];
    ASSERT_NE(TeloGetCurrentDir(before, sizeof before), nullptr);

    // The application's hook sees the theme before its sheet is cut: its
    // colour recolours the sheet's blue pixels (40, 50, 60 as r, g, b).
    TeloSetDefaultTheme("Slate", [](Collection theme) {
        const int16_t blue = 409;
        const RGBColor colour = {0, 0x8000, 0xFFFF};
        AddCollectionItem(theme, kValue, 1, 2, &blue);
        AddCollectionItem(theme, kColour, 0, sizeof colour, &colour);
    });
    Collection slate = ReadTheme("Slate", true);
    TeloSetDefaultTheme("", nullptr);
    ASSERT_NE(slate, nullptr);
    for (int16_t state : {0, 1, 2, 4})
        EXPECT_EQ(Item(slate, kPiece, (33 << 8) + state).size(), (size_t)(kAppearanceCicnHeader + 4 * 4 * 8));
    const std::vector<uint8_t> piece = Item(slate, kPiece, 33 << 8);
    ASSERT_FALSE(piece.empty());
    EXPECT_EQ(std::vector<uint8_t>(piece.begin() + kAppearanceCicnHeader, piece.begin() + kAppearanceCicnHeader + 3),
              (std::vector<uint8_t>{77, 64, 51}));
    EXPECT_FALSE(Item(slate, kMask, (33 << 8) + 0).empty());
    EXPECT_FALSE(Item(slate, kMask, (33 << 8) + 1).empty());
    const std::vector<uint8_t> back = Item(slate, kPicture, 0);
    EXPECT_EQ(std::string(back.begin(), back.end()), "background bytes");
    DisposeCollection(slate);
    char after[1024];
    ASSERT_NE(TeloGetCurrentDir(after, sizeof after), nullptr);
    EXPECT_STREQ(after, before);

    Collection escape = ReadTheme("Escape", true);
    ASSERT_NE(escape, nullptr) << "the command file itself was read whole";
    EXPECT_TRUE(Item(escape, kPiece, (33 << 8) + 0).empty());
    EXPECT_TRUE(Item(escape, kPicture, 0).empty());
    DisposeCollection(escape);

    EXPECT_EQ(ReadTheme("Missing", true), nullptr);
}

} // namespace

}  // namespace theme_load_test
