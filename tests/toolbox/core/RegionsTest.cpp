// Regions: the inversion-row format, the set operations checked pixel for
// pixel against a plain pixel-set model, the tests, and the clean failure of
// results too complex for the format.
#include "PictureBytes.h"
#include "LegacyPort.h"
#include "Memory.h"
#include "Offscreen.h"
#include "Pictures.h"
#include "QuickDraw.h"
#include "Regions.h"
#include "WinterSysErrorBox.h"
#include "WinterSysMemory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace regions_test {

namespace {

RgnHandle RectRegion(int top, int left, int bottom, int right)
{
    RgnHandle r = NewRgn();
    _SetRectRgn(r, (int16_t)left, (int16_t)top, (int16_t)right, (int16_t)bottom);
    return r;
}

void ExpectBox(RgnHandle r, int top, int left, int bottom, int right)
{
    EXPECT_EQ((*r)->rgnBBox.top, top);
    EXPECT_EQ((*r)->rgnBBox.left, left);
    EXPECT_EQ((*r)->rgnBBox.bottom, bottom);
    EXPECT_EQ((*r)->rgnBBox.right, right);
}

std::vector<int16_t> Rows(RgnHandle r)
{
    int n = ((*r)->rgnSize - 10) / 2;
    const int16_t *p = (const int16_t *)((char *)*r + 10);
    return std::vector<int16_t>(p, p + n);
}

// Membership read straight from the stored bytes: a rectangle is its box;
// otherwise scanline v is the exclusive-or of every row with v' <= v.
bool Decode(RgnHandle r, int h, int v)
{
    const Rect &b = (*r)->rgnBBox;
    if ((*r)->rgnSize == 10)
        return h >= b.left && h < b.right && v >= b.top && v < b.bottom;
    std::vector<int16_t> rows = Rows(r);
    bool inside = false;
    size_t i = 0;
    while (rows[i] != 0x7FFF && rows[i] <= v) {
        for (i++; rows[i] != 0x7FFF; i++)
            if (rows[i] <= h)
                inside = !inside;
        i++;
    }
    return inside;
}

const int kGrid = 44; // model covers -2 .. 41 on both axes
const int kOrigin = 2;

struct Model {
    bool px[kGrid][kGrid] = {};
    bool At(int h, int v) const { return px[v + kOrigin][h + kOrigin]; }
};

Model RectModel(int top, int left, int bottom, int right)
{
    Model m;
    for (int v = top; v < bottom; v++)
        for (int h = left; h < right; h++)
            m.px[v + kOrigin][h + kOrigin] = true;
    return m;
}

template <typename F>
Model Combine(const Model &a, const Model &b, F f)
{
    Model m;
    for (int y = 0; y < kGrid; y++)
        for (int x = 0; x < kGrid; x++)
            m.px[y][x] = f(a.px[y][x], b.px[y][x]);
    return m;
}

// Every pixel of the grid agrees with the model, every inside pixel lies in
// the box, and the rows are well formed (increasing v and h, no empty row).
void ExpectMatches(RgnHandle r, const Model &m, const std::string &what)
{
    ASSERT_NE(r, nullptr);
    const Rect &b = (*r)->rgnBBox;
    for (int v = -kOrigin; v < kGrid - kOrigin; v++)
        for (int h = -kOrigin; h < kGrid - kOrigin; h++) {
            bool in = Decode(r, h, v);
            ASSERT_EQ(in, m.At(h, v)) << what << " at h=" << h << " v=" << v;
            if (in) {
                ASSERT_TRUE(h >= b.left && h < b.right && v >= b.top && v < b.bottom) << what << " box";
            }
            Point pt = {(int16_t)v, (int16_t)h};
            ASSERT_EQ(PtInRgn(pt, r) != 0, in) << what << " PtInRgn at h=" << h << " v=" << v;
        }
    if ((*r)->rgnSize > 10) {
        std::vector<int16_t> rows = Rows(r);
        int lastV = -32768;
        size_t i = 0;
        while (rows[i] != 0x7FFF) {
            ASSERT_GT(rows[i], lastV) << what;
            lastV = rows[i++];
            ASSERT_NE(rows[i], 0x7FFF) << what << " empty row";
            int lastH = -32768;
            for (; rows[i] != 0x7FFF; i++) {
                ASSERT_GT(rows[i], lastH) << what;
                lastH = rows[i];
            }
            i++;
        }
        ASSERT_EQ(i + 1, rows.size()) << what;
    }
}

} // namespace

TEST(Regions, RectangleMinusCentredRectangleGivesFourRows)
{
    RgnHandle outer = RectRegion(0, 0, 100, 100), inner = RectRegion(25, 25, 75, 75), dst = NewRgn();
    DiffRgn(outer, inner, dst);
    EXPECT_EQ(QDError(), noErr);
    EXPECT_EQ((*dst)->rgnSize, 44);
    // Rows (v: positions): 0: 0 100 / 25: 25 75 / 75: 25 75 / 100: 0 100.
    std::vector<int16_t> expected = {0,  0,  100, 0x7FFF, 25, 25, 75,     0x7FFF, 75,
                                     25, 75, 0x7FFF, 100, 0, 100, 0x7FFF, 0x7FFF};
    EXPECT_EQ(Rows(dst), expected);
    ExpectBox(dst, 0, 0, 101, 100); // bottom one past the last row
    EXPECT_TRUE(PtInRgn(Point{10, 10}, dst));
    EXPECT_FALSE(PtInRgn(Point{50, 50}, dst));
    EXPECT_FALSE(PtInRgn(Point{100, 50}, dst));
    DisposeRgn(outer);
    DisposeRgn(inner);
    DisposeRgn(dst);
}

TEST(Regions, RectanglesStayTenBytesThroughUnionAndSect)
{
    RgnHandle a = RectRegion(0, 0, 10, 10), b = RectRegion(0, 10, 10, 25), dst = NewRgn();
    EXPECT_EQ((*a)->rgnSize, 10);
    _UnionRgn(a, b, dst);
    EXPECT_EQ((*dst)->rgnSize, 10);
    EXPECT_EQ(GetTailleHandle((Handle)dst), 10);
    ExpectBox(dst, 0, 0, 10, 25);

    // Touching only: the empty region.
    SectRgn(a, b, dst);
    EXPECT_EQ((*dst)->rgnSize, 10);
    EXPECT_TRUE(EmptyRgn(dst));
    ExpectBox(dst, 0, 0, 0, 0);

    // Operands may be the destination.
    _UnionRgn(a, b, a);
    EXPECT_EQ((*a)->rgnBBox.right, 25);

    // Points on the right and bottom edges are outside.
    EXPECT_TRUE(PtInRgn(Point{9, 24}, a));
    EXPECT_FALSE(PtInRgn(Point{10, 5}, a));
    EXPECT_FALSE(PtInRgn(Point{5, 25}, a));
    DisposeRgn(a);
    DisposeRgn(b);
    DisposeRgn(dst);
}

TEST(Regions, UnionWithEmptyIsAByteCopy)
{
    RgnHandle outer = RectRegion(0, 0, 30, 30), hole = RectRegion(10, 10, 20, 20), ring = NewRgn(), empty = NewRgn(),
              dst = NewRgn();
    DiffRgn(outer, hole, ring);
    _UnionRgn(empty, ring, dst);
    ASSERT_EQ((*dst)->rgnSize, (*ring)->rgnSize);
    EXPECT_EQ(memcmp(*dst, *ring, (*ring)->rgnSize), 0);
    _CopyRgn(ring, empty);
    EXPECT_EQ(memcmp(*empty, *ring, (*ring)->rgnSize), 0);
    DisposeRgn(outer);
    DisposeRgn(hole);
    DisposeRgn(ring);
    DisposeRgn(empty);
    DisposeRgn(dst);
}

TEST(Regions, OffsetMovesRowsAndKeepsWideOpen)
{
    RgnHandle wide = RectRegion(-32767, -32767, 32767, 32767);
    _OffsetRgn(wide, 40, -40);
    EXPECT_EQ((*wide)->rgnBBox.left, -32767);
    EXPECT_EQ((*wide)->rgnBBox.bottom, 32767);

    RgnHandle outer = RectRegion(0, 0, 100, 100), inner = RectRegion(25, 25, 75, 75), ring = NewRgn();
    DiffRgn(outer, inner, ring);
    _OffsetRgn(ring, 5, -3);
    std::vector<int16_t> expected = {-3, 5,  105, 0x7FFF, 22, 30, 80,     0x7FFF, 72,
                                     30, 80, 0x7FFF, 97, 5, 105, 0x7FFF, 0x7FFF};
    EXPECT_EQ(Rows(ring), expected);
    EXPECT_EQ((*ring)->rgnBBox.top, -3);
    EXPECT_EQ((*ring)->rgnBBox.left, 5);
    DisposeRgn(wide);
    DisposeRgn(outer);
    DisposeRgn(inner);
    DisposeRgn(ring);
}

TEST(Regions, SetOperationsMatchAPixelModelOnRandomRectangles)
{
    srand(12345);
    auto randomRect = [](int &t, int &l, int &b, int &r) {
        t = rand() % 38;
        l = rand() % 38;
        b = t + 1 + rand() % (40 - t);
        r = l + 1 + rand() % (40 - l);
    };
    for (int round = 0; round < 60; round++) {
        // Each operand: (r1 union r2) xor r3, so that it has holes and
        // several runs per row.
        RgnHandle ops[2];
        Model models[2];
        for (int k = 0; k < 2; k++) {
            int t, l, b, r;
            randomRect(t, l, b, r);
            RgnHandle acc = RectRegion(t, l, b, r);
            Model m = RectModel(t, l, b, r);
            randomRect(t, l, b, r);
            RgnHandle r2 = RectRegion(t, l, b, r);
            _UnionRgn(acc, r2, acc);
            m = Combine(m, RectModel(t, l, b, r), [](bool x, bool y) { return x || y; });
            randomRect(t, l, b, r);
            RgnHandle r3 = RectRegion(t, l, b, r);
            XorRgn(acc, r3, acc);
            m = Combine(m, RectModel(t, l, b, r), [](bool x, bool y) { return x != y; });
            DisposeRgn(r2);
            DisposeRgn(r3);
            ExpectMatches(acc, m, "operand");
            ops[k] = acc;
            models[k] = m;
        }
        RgnHandle dst = NewRgn();
        _UnionRgn(ops[0], ops[1], dst);
        ExpectMatches(dst, Combine(models[0], models[1], [](bool x, bool y) { return x || y; }), "union");
        SectRgn(ops[0], ops[1], dst);
        ExpectMatches(dst, Combine(models[0], models[1], [](bool x, bool y) { return x && y; }), "sect");
        DiffRgn(ops[0], ops[1], dst);
        ExpectMatches(dst, Combine(models[0], models[1], [](bool x, bool y) { return x && !y; }), "diff");
        XorRgn(ops[0], ops[1], dst);
        ExpectMatches(dst, Combine(models[0], models[1], [](bool x, bool y) { return x != y; }), "xor");

        // Rectangle tests against the same model.
        int t, l, b, r;
        randomRect(t, l, b, r);
        Rect probe = {(int16_t)t, (int16_t)l, (int16_t)b, (int16_t)r};
        bool any = false, all = true;
        for (int v = t; v < b; v++)
            for (int h = l; h < r; h++) {
                any = any || models[0].At(h, v);
                all = all && models[0].At(h, v);
            }
        EXPECT_EQ(RectInRgn(&probe, ops[0]) != 0, any) << "round " << round;
        EXPECT_EQ(EntireRectInRgn(&probe, ops[0]) != 0, all) << "round " << round;
        DisposeRgn(dst);
        DisposeRgn(ops[0]);
        DisposeRgn(ops[1]);
        if (HasFatalFailure())
            return;
    }
}

TEST(Regions, SegmentListOperations)
{
    const int16_t E = 0x7FFF;
    int16_t a[] = {0, 10, 20, 30, E}, b[] = {5, 20, 25, 40, E}, out[kTeloSeglistCapacity];
    ASSERT_TRUE(telo_init_seglist());
    struct Case {
        void (*op)(const int16_t *, const int16_t *, int16_t *);
        std::vector<int16_t> expected;
    } cases[] = {
        {telo_add_seglist, {0, 40, E}}, // [0,10) and [5,20) overlap, [20,30) touches
        {telo_sub_seglist, {0, 5, 20, 25, E}},
        {telo_and_seglist, {5, 10, 25, 30, E}},
    };
    for (const Case &c : cases) {
        c.op(a, b, out);
        EXPECT_EQ(std::vector<int16_t>(out, out + c.expected.size()), c.expected);
    }
    const int16_t *next = telo_xor_seglist(a, b, out);
    EXPECT_EQ(next, a + 5);
    std::vector<int16_t> x = {0, 5, 10, 25, 30, 40, E}; // 20 cancels
    EXPECT_EQ(std::vector<int16_t>(out, out + x.size()), x);
    int16_t joined[] = {0, 10, 10, 20, 30, 40, E};
    telo_reduit_liste(joined);
    std::vector<int16_t> j = {0, 20, 30, 40, E};
    EXPECT_EQ(std::vector<int16_t>(joined, joined + j.size()), j);
    EXPECT_EQ(telo_size_seglist(a), 10);
    EXPECT_TRUE(telo_intersect_seglist(9, 12, a));
    EXPECT_FALSE(telo_intersect_seglist(10, 20, a));
    EXPECT_TRUE(telo_contenu_dans_seglist(20, 30, a));
    EXPECT_FALSE(telo_contenu_dans_seglist(5, 21, a));
}

static std::string gBoxText;

TEST(Regions, TooComplexResultFailsCleanlyWithAnEmptyRegion)
{
    WinterSysSetErrorBoxProc([](const char *text) { gBoxText = text; });
    // A comb of 150 columns meeting a comb of 150 bands: 300 rows of 300
    // positions, far beyond the 32767 bytes a region can hold.
    RgnHandle cols = NewRgn(), bands = NewRgn(), strip = NewRgn(), dst = RectRegion(1, 2, 3, 4);
    for (int i = 0; i < 150; i++) {
        _SetRectRgn(strip, (int16_t)(2 * i), 0, (int16_t)(2 * i + 1), 300);
        _UnionRgn(cols, strip, cols);
        _SetRectRgn(strip, 0, (int16_t)(2 * i), 300, (int16_t)(2 * i + 1));
        _UnionRgn(bands, strip, bands);
    }
    ASSERT_EQ(QDError(), noErr);
    ASSERT_GT((*cols)->rgnSize, 10);
    SectRgn(cols, bands, dst);
    EXPECT_EQ(QDError(), rgnTooBigErr);
    EXPECT_EQ((*dst)->rgnSize, 10);
    EXPECT_TRUE(EmptyRgn(dst));
    EXPECT_EQ(gBoxText, ""); // the caller's to handle: nothing is shown

    // The next operation starts clean; xor only changes where the bands do.
    XorRgn(cols, bands, dst);
    EXPECT_EQ(QDError(), noErr);
    EXPECT_FALSE(PtInRgn(Point{0, 0}, dst));
    EXPECT_TRUE(PtInRgn(Point{0, 1}, dst));
    EXPECT_TRUE(PtInRgn(Point{1, 0}, dst));
    WinterSysSetErrorBoxProc(nullptr);
    DisposeRgn(cols);
    DisposeRgn(bands);
    DisposeRgn(strip);
    DisposeRgn(dst);
}

TEST(Regions, MalformedRegionIsRefusedNotOverread)
{
    // A region whose size claims rows its handle does not hold, and one
    // whose rows lack their terminators.
    RgnHandle liar = (RgnHandle)NewHandleMem(16, TELO_FOURCC('t', 'e', 's', 't'));
    (*liar)->rgnSize = 400;
    _SetRect(&(*liar)->rgnBBox, 0, 0, 10, 10);
    int16_t *rows = (int16_t *)((char *)*liar + 10);
    rows[0] = 0;
    rows[1] = 0;
    rows[2] = 10;
    RgnHandle open = (RgnHandle)NewHandleMem(16, TELO_FOURCC('t', 'e', 's', 't'));
    memcpy(*open, *liar, 16);
    (*open)->rgnSize = 16;
    RgnHandle other = RectRegion(0, 0, 5, 5), dst = NewRgn();
    for (RgnHandle bad : {liar, open}) {
        _UnionRgn(bad, other, dst);
        EXPECT_EQ(QDError(), paramErr);
        EXPECT_TRUE(EmptyRgn(dst));
        EXPECT_FALSE(PtInRgn(Point{1, 1}, bad));
        _OffsetRgn(bad, 3, 3); // moves only the box
    }
    DisposeHandleMem((Handle)liar);
    DisposeHandleMem((Handle)open);

    // A handle too short for the header is never read.
    RgnHandle stub = (RgnHandle)NewHandleMem(4, TELO_FOURCC('t', 'e', 's', 't'));
    memset(*stub, 0x7F, 4);
    SectRgn(stub, other, dst);
    EXPECT_EQ(QDError(), paramErr);
    EXPECT_TRUE(EmptyRgn(dst));
    EXPECT_TRUE(EmptyRgn(stub));
    EXPECT_FALSE(PtInRgn(Point{1, 1}, stub));
    Rect r = {0, 0, 5, 5};
    EXPECT_FALSE(RectInRgn(&r, stub));
    EXPECT_FALSE(EntireRectInRgn(&r, stub));
    _OffsetRgn(stub, 3, 3);
    EXPECT_EQ(GetTailleHandle((Handle)stub), 4);
    EXPECT_EQ(std::string(*(char **)stub, 4), std::string(4, '\x7F'));
    DisposeHandleMem((Handle)stub);

    // No rectangle: the region is left as it was.
    RectRgn(other, nullptr);
    EXPECT_EQ((*other)->rgnBBox.right, 5);
    DisposeRgn(other);
    DisposeRgn(dst);
}

TEST(Regions, OffscreenMaskBecomesAClosedRegion)
{
    // An 8-bit 6 x 4 offscreen, pixels non-zero in an L:
    //   row 0: x 1..2   row 1: x 1..2   row 2: x 1..4   row 3: x 1..4
    GrafPort *off = TeloCreatePortOffscreen(6, 4, 8);
    ASSERT_NE(off, nullptr);
    uint32_t rowBytes = 0;
    uint8_t *px = (uint8_t *)TeloGetInfoOffscreen(off, nullptr, &rowBytes, nullptr);
    ASSERT_NE(px, nullptr);
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 6; x++)
            px[y * rowBytes + x] = (x >= 1 && x <= (y < 2 ? 2 : 4)) ? 7 : 0;
    RgnHandle rgn = TeloCreateRgnFromOffscreen(off);
    ASSERT_NE(rgn, nullptr);
    // Rows: 0: 1 3 / 2: 3 5 / 4: 1 5 (closing the last scanline).
    std::vector<int16_t> expected = {0, 1, 3, 0x7FFF, 2, 3, 5, 0x7FFF, 4, 1, 5, 0x7FFF, 0x7FFF};
    EXPECT_EQ(Rows(rgn), expected);
    EXPECT_EQ((*rgn)->rgnBBox.right, 6);
    EXPECT_EQ((*rgn)->rgnBBox.bottom, 4);

    // Combined with a rectangle further down, the L keeps its extent.
    RgnHandle far = RectRegion(10, 0, 12, 2), dst = NewRgn();
    _UnionRgn(rgn, far, dst);
    for (int v = 0; v < 14; v++)
        for (int h = 0; h < 7; h++) {
            bool inL = v < 4 && h >= 1 && h <= (v < 2 ? 2 : 4);
            bool inFar = v >= 10 && v < 12 && h < 2;
            EXPECT_EQ(PtInRgn(Point{(int16_t)v, (int16_t)h}, dst) != 0, inL || inFar) << h << "," << v;
        }
    TeloClosePortOffscreen(off);
    DisposeRgn(rgn);
    DisposeRgn(far);
    DisposeRgn(dst);
}

TEST(Regions, OutOfMemoryLeavesTheDestinationEmpty)
{
    RgnHandle outer = RectRegion(0, 0, 30, 30), hole = RectRegion(10, 10, 20, 20), dst = RectRegion(1, 1, 5, 5);
    TeloSetMemErrorBox(false);
    WinterSysFailAllocations(0, 2); // the engine's work area
    DiffRgn(outer, hole, dst);
    WinterSysFailAllocations(0, 0);
    EXPECT_EQ(QDError(), memFullErr);
    EXPECT_TRUE(EmptyRgn(dst));
    EXPECT_EQ((*dst)->rgnSize, 10);

    WinterSysFailAllocations(0, 2);
    EXPECT_EQ(NewRgn(), nullptr);
    WinterSysFailAllocations(0, 0);
    TeloSetMemErrorBox(true);
    DiffRgn(outer, hole, dst);
    EXPECT_EQ(QDError(), noErr);
    EXPECT_FALSE(PtInRgn(Point{15, 15}, dst));
    DisposeRgn(outer);
    DisposeRgn(hole);
    DisposeRgn(dst);
}

// ---------------------------------------------------------------------------
// Regions recorded by drawing, drawn with the five verbs, and scrolling.

namespace {

class RegionDrawing : public ::testing::Test {
protected:
    GrafPort *port = nullptr;
    uint8_t white = 0, black = 0;
    void SetUp() override
    {
        port = OpenLegacyPort(120, 120);
        ASSERT_NE(port, nullptr);
        white = (uint8_t)port->bkColorIndex;
        black = (uint8_t)port->fgColorIndex;
    }
    void TearDown() override { CloseLegacyPort(port); }
    uint8_t Pixel(int x, int y) { return PortPixel(port, x, y); }
    // Every pixel of the port against the region's own membership.
    void ExpectPainted(RgnHandle rgn, uint8_t inside, uint8_t outside)
    {
        for (int y = 0; y < 120; y++)
            for (int x = 0; x < 120; x++)
                ASSERT_EQ(Pixel(x, y), Decode(rgn, x, y) ? inside : outside) << x << "," << y;
    }
    std::vector<uint8_t> Pixels()
    {
        std::vector<uint8_t> all;
        for (int y = 0; y < 120; y++)
            for (int x = 0; x < 120; x++)
                all.push_back(Pixel(x, y));
        return all;
    }
};

Rect RectOf(int left, int top, int right, int bottom)
{
    Rect r;
    _SetRect(&r, (int16_t)left, (int16_t)top, (int16_t)right, (int16_t)bottom);
    return r;
}

} // namespace

// Two nested frames outline a ring: four rows of one pair each, 10 + 4 x 8
// + 2 = 44 bytes, the same bytes as the difference of the two rectangles.
// Nothing is drawn while recording.
TEST_F(RegionDrawing, TwoFramesRecordTheirDifference)
{
    RgnHandle rgn = NewRgn(), outer = RectRegion(0, 0, 100, 100), inner = RectRegion(25, 25, 75, 75), diff = NewRgn();
    Rect a = RectOf(0, 0, 100, 100), b = RectOf(25, 25, 75, 75);
    OpenRgn();
    _FrameRect(&a);
    _FrameRect(&b);
    CloseRgn(rgn);
    EXPECT_EQ(QDError(), noErr);
    EXPECT_EQ((*rgn)->rgnSize, 44);
    EXPECT_EQ(Rows(rgn), (std::vector<int16_t>{0, 0, 100, 0x7FFF, 25, 25, 75, 0x7FFF, 75, 25, 75, 0x7FFF, 100, 0,
                                               100, 0x7FFF, 0x7FFF}));
    DiffRgn(outer, inner, diff);
    ASSERT_EQ((*diff)->rgnSize, 44);
    EXPECT_EQ(memcmp(*rgn, *diff, 44), 0);
    EXPECT_EQ(Pixel(0, 0), white);
    EXPECT_EQ(port->pnVis, 0);
    EXPECT_EQ(port->legacyQD, 1);
    EXPECT_EQ(port->picSave, nullptr);

    // A lone frame is a rectangle; so is a closed path of lines.
    OpenRgn();
    _FrameRect(&b);
    CloseRgn(rgn);
    EXPECT_EQ((*rgn)->rgnSize, 10);
    ExpectBox(rgn, 25, 25, 75, 75);
    OpenRgn();
    _MoveTo(10, 10);
    _LineTo(50, 10);
    _LineTo(50, 40);
    _LineTo(10, 40);
    _LineTo(10, 10);
    CloseRgn(rgn);
    EXPECT_EQ((*rgn)->rgnSize, 10);
    ExpectBox(rgn, 10, 10, 40, 50);
    // One row high: its top and bottom edges toggle the same span on
    // consecutive rows, and both must count.
    Rect strip = RectOf(5, 7, 15, 8);
    OpenRgn();
    _FrameRect(&strip);
    CloseRgn(rgn);
    EXPECT_EQ((*rgn)->rgnSize, 10);
    ExpectBox(rgn, 7, 5, 8, 15);
    for (RgnHandle r : {rgn, outer, inner, diff})
        DisposeRgn(r);
}

// Outlines of every kind keep their even-odd interior: a triangle of
// lines, an oval, a rounded rectangle, a wedge and a recorded polygon.
TEST_F(RegionDrawing, RecordedShapesBecomeTheirInteriors)
{
    RgnHandle rgn = NewRgn();
    OpenRgn();
    _MoveTo(0, 0);
    _LineTo(40, 0);
    _LineTo(0, 40);
    _LineTo(0, 0);
    CloseRgn(rgn);
    EXPECT_TRUE(PtInRgn(Point{1, 1}, rgn));
    EXPECT_TRUE(PtInRgn(Point{30, 5}, rgn));  // v 30, h 5
    EXPECT_FALSE(PtInRgn(Point{30, 30}, rgn));
    EXPECT_FALSE(PtInRgn(Point{0, 45}, rgn));

    Rect r = RectOf(10, 20, 90, 60);
    OpenRgn();
    FrameOval(&r);
    CloseRgn(rgn);
    ExpectBox(rgn, 20, 10, 61, 90); // the box ends one row past the last
    EXPECT_TRUE(PtInRgn(Point{40, 50}, rgn));
    EXPECT_TRUE(PtInRgn(Point{40, 11}, rgn));
    EXPECT_FALSE(PtInRgn(Point{21, 11}, rgn)); // a corner of the box
    for (int y = 20; y < 60; y++)
        for (int x = 10; x < 50; x++)
            ASSERT_EQ(PtInRgn(Point{(int16_t)y, (int16_t)x}, rgn), PtInRgn(Point{(int16_t)y, (int16_t)(99 - x)}, rgn))
                << x << "," << y;

    OpenRgn();
    FrameRoundRect(&r, 20, 20);
    CloseRgn(rgn);
    EXPECT_FALSE(PtInRgn(Point{20, 10}, rgn));
    EXPECT_TRUE(PtInRgn(Point{20, 50}, rgn));
    EXPECT_TRUE(PtInRgn(Point{40, 10}, rgn));

    OpenRgn();
    FrameArc(&r, 90, 90); // the lower right quarter
    CloseRgn(rgn);
    EXPECT_TRUE(PtInRgn(Point{45, 60}, rgn));
    EXPECT_FALSE(PtInRgn(Point{30, 60}, rgn));
    EXPECT_FALSE(PtInRgn(Point{45, 30}, rgn));
    DisposeRgn(rgn);
}

// Paint, erase, invert and fill cover exactly the region's pixels, frame
// stays inside them, and each records its action with the region's bytes.
TEST_F(RegionDrawing, VerbsCoverTheRegionAndRecordIt)
{
    RgnHandle ring = RectRegion(10, 10, 90, 90), hole = RectRegion(30, 40, 60, 70);
    DiffRgn(ring, hole, ring);
    _PaintRgn(ring);
    ExpectPainted(ring, black, white);
    EraseRgn(ring);
    ExpectPainted(ring, white, white);
    std::vector<uint8_t> before = Pixels();
    _InvertRgn(ring);
    ExpectPainted(ring, black, white);
    _InvertRgn(ring);
    EXPECT_EQ(Pixels(), before);
    _FillRgn(ring, &qd.black);
    ExpectPainted(ring, black, white);
    Rect all = port->portRect;
    EraseRect(&all);
    _FrameRgn(ring);
    int framed = 0;
    for (int y = 0; y < 120; y++)
        for (int x = 0; x < 120; x++)
            if (Pixel(x, y) == black) {
                framed++;
                ASSERT_TRUE(Decode(ring, x, y)) << x << "," << y;
            }
    EXPECT_EQ(Pixel(10, 10), black);
    EXPECT_EQ(Pixel(89, 89), black);
    EXPECT_EQ(Pixel(39, 29), black); // around the hole's corner, inside the ring
    EXPECT_EQ(Pixel(40, 30), white);
    EXPECT_EQ(Pixel(50, 50), white);
    EXPECT_EQ(framed, 4 * 79 + 4 * 31); // both outlines, one pixel wide

    Handle pic = OpenPicture(&all);
    _PaintRgn(ring);
    _FillRgn(hole, &qd.gray);
    ClosePicture();
    const uint8_t *p = RecordedActions(pic);
    int16_t size = (*ring)->rgnSize;
    EXPECT_EQ(p[0] * 256 + p[1], 129);
    EXPECT_EQ(memcmp(p + 2, *ring, (size_t)size), 0);
    p += 2 + size;
    EXPECT_EQ(p[0] * 256 + p[1], 10); // the fill pattern, then the region
    EXPECT_EQ(memcmp(p + 2, &qd.gray, 8), 0);
    EXPECT_EQ(p[10] * 256 + p[11], 132);
    KillPicture(pic);
    DisposeRgn(ring);
    DisposeRgn(hole);
}

// A 100 x 100 area scrolled right by 10: the pixels move, the uncovered
// strip is erased and handed back; scrolling by nothing changes nothing and
// empties the update region.
TEST_F(RegionDrawing, ScrollMovesPixelsAndReportsWhatItUncovered)
{
    Rect area = RectOf(0, 0, 100, 100), mark = RectOf(20, 30, 25, 60);
    PaintRect(&mark);
    RgnHandle update = RectRegion(1, 2, 3, 4);
    ScrollRect(&area, 10, 0, update);
    EXPECT_EQ((*update)->rgnSize, 10);
    ExpectBox(update, 0, 0, 100, 10);
    for (int y = 0; y < 120; y++)
        for (int x = 0; x < 120; x++) {
            bool marked = x >= 30 && x < 35 && y >= 30 && y < 60;
            ASSERT_EQ(Pixel(x, y), marked ? black : white) << x << "," << y;
        }
    // Up by 20 with a column of ink at the top edge: rows move in order.
    Rect column = RectOf(50, 0, 51, 100);
    PaintRect(&column);
    ScrollRect(&area, 0, -20, update);
    ExpectBox(update, 80, 0, 100, 100);
    EXPECT_EQ(Pixel(50, 79), black);
    EXPECT_EQ(Pixel(50, 80), white);
    EXPECT_EQ(Pixel(32, 10), black);
    EXPECT_EQ(Pixel(32, 40), white);

    // Down by 30 and left by 5 over itself: rows are moved from the bottom
    // up, so the ink is not smeared down the column.
    Rect dot = RectOf(60, 10, 61, 11);
    EraseRect(&area);
    PaintRect(&dot);
    ScrollRect(&area, -5, 30, update);
    int ink = 0;
    for (int y = 0; y < 100; y++)
        for (int x = 0; x < 100; x++)
            ink += Pixel(x, y) == black;
    EXPECT_EQ(ink, 1);
    EXPECT_EQ(Pixel(55, 40), black);
    EXPECT_FALSE(EmptyRgn(update));
    EXPECT_TRUE(PtInRgn(Point{5, 50}, update));   // the strip above
    EXPECT_TRUE(PtInRgn(Point{50, 97}, update));  // the strip at the right
    EXPECT_FALSE(PtInRgn(Point{50, 50}, update));

    std::vector<uint8_t> before = Pixels();
    ScrollRect(&area, 0, 0, update);
    EXPECT_TRUE(EmptyRgn(update));
    EXPECT_EQ(Pixels(), before);
    DisposeRgn(update);
}

// 2100 separate one-pixel squares need two rows of 8 bytes each, past the
// 32511 bytes a recording may grow to: an incomplete set of toggles would
// be a wrong region, so the result is empty and QDError says why.
TEST_F(RegionDrawing, RecordingTooLargeFailsCleanly)
{
    RgnHandle rgn = RectRegion(1, 2, 3, 4);
    OpenRgn();
    for (int i = 0; i < 2100; i++) {
        Rect dot = RectOf(i % 100, 2 * i, i % 100 + 1, 2 * i + 1);
        _FrameRect(&dot);
    }
    CloseRgn(rgn);
    EXPECT_EQ(QDError(), rgnTooBigErr);
    EXPECT_TRUE(EmptyRgn(rgn));
    EXPECT_EQ((*rgn)->rgnSize, 10);
    EXPECT_EQ(port->pnVis, 0);
    DisposeRgn(rgn);
}

}  // namespace regions_test
