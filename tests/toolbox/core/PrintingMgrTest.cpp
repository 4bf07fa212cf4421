// Printing Manager calls: the resolution requests of PrGeneral worked out by
// hand, the page maximum, and whole jobs through PrOpenDoc .. PrCloseDoc
// with logging stand-ins of the print commands first on PATH.
#include "PrintingMgr.h"

#include "Memory.h"
#include "PictureBits.h"
#include "Pictures.h"
#include "PixelTestSupport.h"
#include "Shapes.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace printing_mgr_test {

namespace {

// A record at 600 dpi whose rectangles have odd coordinates, so that halving
// them shows the rounding (half away from zero).
Handle RecordAt600()
{
    Handle h = NewHandleMemClear((Size)sizeof(WinterPrRecord), TELO_FOURCC('t', 'e', 's', 't'));
    WinterPrRecord *r = (WinterPrRecord *)*h;
    r->vRes = r->hRes = 600;
    r->page = Rect{-75, -51, 6525, 5049};
    r->paper = Rect{-151, -101, 6601, 5099};
    return h;
}

// Logging stand-ins of the print commands first on PATH, offering one
// printer "P"; their folder, where lp leaves its arguments and document.
std::string UseStubPrinter()
{
    std::string stubs = TestPath("print-stubs");
    EXPECT_EQ(mkdir(stubs.c_str(), 0700), 0);
    setenv("PRINT_STUB_DIR", stubs.c_str(), 1);
    std::string bin = std::string(getenv("BREVANO_SOURCE_DIR")) + "/tests/support/printstubs";
    setenv("PATH", (bin + ":" + getenv("PATH")).c_str(), 1);
    EXPECT_TRUE(WriteFileBytes(stubs + "/lpstat-a", "P accepting requests\n", 21));
    mkdir(TestPath("ppd").c_str(), 0700);
    WinterPrSetPPDFolder(TestPath("ppd").c_str());
    return stubs;
}

bool SameRect(const Rect &a, const Rect &b)
{
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

} // namespace

TEST(PrintingMgr, GetResolutionDataFillsTheOneOfferedResolution)
{
    TGetRslBlk b;
    memset(&b, 0x55, sizeof b);
    b.iOpCode = kPrGetRslData;
    PrSetError(7);
    EXPECT_EQ(PrGeneral((Ptr)&b), 0);
    EXPECT_EQ(PrError(), 0);
    EXPECT_EQ(b.iError, 0);
    // Range type, x range, y range, count, then the one record: 8 words from
    // byte 8 of the block.
    int16_t words[8];
    memcpy(words, (char *)&b + 8, sizeof words);
    const int16_t want[8] = {1, 15, 1540, 15, 1540, 1, 600, 600};
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(words[i], want[i]) << "word " << i;
}

TEST(PrintingMgr, SetResolutionRescalesOrRefuses)
{
    Handle h = RecordAt600();
    TSetRslBlk b = {kPrSetRsl, 9, 0, h, 300, 300};
    PrGeneral((Ptr)&b);
    const WinterPrRecord *r = (const WinterPrRecord *)*h;
    EXPECT_EQ(b.iError, 0);
    EXPECT_EQ(r->vRes, 300);
    EXPECT_EQ(r->hRes, 300);
    // -75/2 = -37.5 -> -38, -51/2 -> -26, 6525/2 -> 3263, 5049/2 -> 2525.
    EXPECT_TRUE(SameRect(r->page, Rect{-38, -26, 3263, 2525}));
    EXPECT_TRUE(SameRect(r->paper, Rect{-76, -51, 3301, 2550}));

    // Out of range, or a record without resolutions to scale from: the
    // record is left alone and 72 x 72 goes back with error 1.
    struct Case {
        int16_t x, y, recordRes;
    } cases[] = {{10, 300, 600}, {300, 1541, 600}, {300, 300, 0}};
    for (const Case &c : cases) {
        DisposeHandleMem(h);
        h = RecordAt600();
        ((WinterPrRecord *)*h)->hRes = c.recordRes;
        WinterPrRecord before = *(WinterPrRecord *)*h;
        TSetRslBlk refused = {kPrSetRsl, 0, 0, h, c.x, c.y};
        PrGeneral((Ptr)&refused);
        EXPECT_EQ(refused.iError, 1);
        EXPECT_EQ(refused.iXRsl, 72);
        EXPECT_EQ(refused.iYRsl, 72);
        EXPECT_EQ(memcmp(&before, *h, sizeof before), 0) << c.x << " x " << c.y;
    }
    DisposeHandleMem(h);
}

TEST(PrintingMgr, UnsupportedOpcodesAndPageMaximum)
{
    for (int16_t op : {6, 7, 8}) {
        TGnlData b = {op, 0, 0};
        EXPECT_EQ(PrGeneral((Ptr)&b), 2);
        EXPECT_EQ(PrError(), 2);
    }
    TGnlData other = {3, 5, 0};
    EXPECT_EQ(PrGeneral((Ptr)&other), 0);
    EXPECT_EQ(other.iError, 0);

    EXPECT_EQ(TeloGetPageMaxImprimante(), 9999);
    TeloFixePageMaxImprimante(12);
    EXPECT_EQ(TeloGetPageMaxImprimante(), 12);
    TeloFixePageMaxImprimante(0);
    EXPECT_EQ(TeloGetPageMaxImprimante(), 9999);
}

TEST(PrintingMgr, RefusedJobReturnsNullAndFreesThePort)
{
    // No record: the platform refuses the job. The sanitizer's leak check at
    // exit catches a port or record copy left behind.
    StartPixelTests();
    PrSetError(5);
    EXPECT_EQ(PrOpenDoc(nullptr, nullptr), nullptr);
    EXPECT_EQ(PrError(), 0);
    Handle tooSmall = NewHandleMem(4, TELO_FOURCC('t', 'e', 's', 't'));
    EXPECT_EQ(PrOpenDoc(tooSmall, nullptr), nullptr);
    DisposeHandleMem(tooSmall);
}

TEST(PrintingMgr, JobRecordsPagesAndHandsThemToLp)
{
    std::string stubs = UseStubPrinter();
    StartPixelTests();

    PrOpen();
    Handle h = NewHandleMem(16, TELO_FOURCC('t', 'e', 's', 't'));
    PrintDefault(h);
    ASSERT_EQ(PrError(), 0);
    Rect page = ((WinterPrRecord *)*h)->page;
    TeloSetPrJobName("Sonata");

    TPPrPort port = PrOpenDoc(h, nullptr);
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(qd.thePort, &port->port);
    for (int i = 0; i < 2; i++) {
        PrOpenPage(port, nullptr);
        ASSERT_NE(port->pagePicture, nullptr);
        // Without a frame the page is recorded on the page rectangle.
        EXPECT_TRUE(SameRect(port->port.portRect, page));
        Rect r = {10, 10, 200, 300};
        PaintRect(&r);
        PrClosePage(port);
    }
    EXPECT_EQ(port->pagesClosed, 2);
    PrCloseDoc(port);
    EXPECT_EQ(PrError(), 0);
    PrClose();

    std::vector<unsigned char> args = ReadFileBytes(stubs + "/lp-args");
    std::string text(args.begin(), args.end());
    EXPECT_NE(text.find("-t\nSonata\n-d\nP\n"), std::string::npos) << text;
    std::vector<unsigned char> ps = ReadFileBytes(stubs + "/lp-job.ps");
    std::string doc(ps.begin(), ps.end());
    EXPECT_NE(doc.find("%%Pages: 2"), std::string::npos);
    DisposeHandleMem(h);
}

TEST(PrintingMgr, JobMergeCopiesTheJobFieldsAndOrientationFollowsThePort)
{
    UseStubPrinter(); // records for a printer that exists stay valid
    StartPixelTests();
    Handle source = NewHandleMem(16, TELO_FOURCC('t', 'e', 's', 't'));
    Handle destination = NewHandleMem(16, TELO_FOURCC('t', 'e', 's', 't'));
    PrintDefault(source);
    PrintDefault(destination);
    WinterPrRecord *s = (WinterPrRecord *)*source;
    s->firstPage = 3;
    s->lastPage = 7;
    s->copies = 2;
    PrJobMerge(source, destination);
    // Validation may recompute the page range from the record's values;
    // whatever the source then holds goes across.
    s = (WinterPrRecord *)*source;
    const WinterPrRecord *d = (const WinterPrRecord *)*destination;
    EXPECT_EQ(d->firstPage, s->firstPage);
    EXPECT_EQ(d->lastPage, s->lastPage);
    EXPECT_EQ(d->copies, 2);

    TPrPort mine;
    TPPrPort port = PrOpenDoc(source, &mine);
    ASSERT_EQ(port, &mine);
    EXPECT_EQ(port->allocated, 0);
    int16_t before = 0;
    EXPECT_EQ(PrSetOrientation(port, destination, 2, &before), 2);
    EXPECT_EQ(before, 1); // a fresh record is upright
    int16_t now = 0;
    PrSetOrientation(port, destination, 0, &now);
    EXPECT_EQ(now, 2);
    // The port's record went back into the caller's, turned.
    const WinterPrRecord *turned = (const WinterPrRecord *)*destination;
    EXPECT_GT(turned->paper.right - turned->paper.left, turned->paper.bottom - turned->paper.top);
    PrCloseDoc(port);
    DisposeHandleMem(source);
    DisposeHandleMem(destination);
}

}  // namespace printing_mgr_test
