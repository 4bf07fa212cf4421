// Mapped regions of the platform layer: alignment, zeroed writable pages,
// pre-faulting that keeps contents and brings the pages in, unmapping, and
// the refusals of bad arguments.
#include "WinterSysMemory.h"

#include <gtest/gtest.h>

#include <errno.h>
#include <stdint.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>

#include <vector>

namespace winter_sys_memory_test {

namespace {

// Read at run time, so the sizes below stay whole pages on systems whose pages are not 4 KiB.
const size_t kPage = (size_t)sysconf(_SC_PAGESIZE);
const size_t kHuge = 2 * 1024 * 1024;

// How many pages of [p, p + n) are resident; -1 when part of it is not mapped.
long ResidentPages(void *p, size_t n)
{
    // Rounds up, because mincore writes one byte for each page, a partly covered last one
    // included.
    std::vector<unsigned char> v((n + kPage - 1) / kPage);
    // mincore reports ENOMEM for an unmapped range; -2 keeps other failures apart from that
    // answer.
    if (mincore(p, n, v.data()) != 0)
        return errno == ENOMEM ? -1 : -2;
    long count = 0;
    for (unsigned char c : v)
        count += c & 1;
    return count;
}

} // namespace

TEST(WinterSysMemory, MappedRegionIsAlignedZeroedWritableAndGoesBack)
{
    struct Case {
        size_t size;
        size_t alignment;
        Boolean huge;
    };
    // In the last case the size is no multiple of the 16 MiB alignment: it only has to be whole
    // pages.
    const Case cases[] = {
        {8 * 1024 * 1024, kHuge, true},
        {3 * kPage, kPage, false},
        {kHuge + kPage, 16 * 1024 * 1024, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.size << " alignment " << c.alignment);
        char *r = (char *)WinterSysMapRegion(c.size, c.alignment, c.huge);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ((uintptr_t)r % c.alignment, 0u);
        EXPECT_EQ(r[0], 0);
        EXPECT_EQ(r[c.size / 2], 0);
        EXPECT_EQ(r[c.size - 1], 0);
        memset(r, 0x5A, kPage);
        r[c.size - 1] = 0x33;
        EXPECT_EQ(r[kPage - 1], 0x5A);
        EXPECT_EQ(r[c.size - 1], 0x33);
        ASSERT_TRUE(WinterSysUnmapRegion(r, c.size));
        EXPECT_EQ(ResidentPages(r, c.size), -1) << "the region is still mapped";
    }
}

TEST(WinterSysMemory, PrefaultBringsPagesInAndKeepsContents)
{
    const size_t size = 8 * 1024 * 1024;
    // Asks for ordinary pages, so that touching one byte does not bring in a large stretch and
    // upset the resident counts below.
    char *r = (char *)WinterSysMapRegion(size, kHuge, false);
    ASSERT_NE(r, nullptr);
    r[0] = 7;
    const size_t from = 1024 * 1024, length = 1024 * 1024;
    r[from + 5] = 9;
    // An offset inside a page still covers that page.
    const Boolean done = WinterSysPrefaultRegion(r, from + 100, length - 100);
#ifdef MADV_POPULATE_WRITE
    // The running kernel may refuse the request even when the headers define it, so residency is
    // checked only after success. The contents must hold either way.
    if (done) {
        EXPECT_EQ(ResidentPages(r + from, length), (long)(length / kPage));
    }
#endif
    EXPECT_EQ(r[0], 7);
    EXPECT_EQ(r[from + 5], 9);
    EXPECT_EQ(r[from + 6], 0);
    EXPECT_EQ(r[from + length - 1], 0);
    // Pages past the range are left alone (on ordinary pages).
    if (done) {
        EXPECT_LT(ResidentPages(r + 4 * 1024 * 1024, 4 * 1024 * 1024), (long)(4 * 1024 * 1024 / kPage));
    }
    EXPECT_TRUE(WinterSysUnmapRegion(r, size));
}

TEST(WinterSysMemory, BadArgumentsAreRefused)
{
    EXPECT_EQ(WinterSysMapRegion(0, kPage, false), nullptr);
    // Not a whole number of pages.
    EXPECT_EQ(WinterSysMapRegion(kPage + 1, kPage, false), nullptr);
    // Three pages is not a power of two.
    EXPECT_EQ(WinterSysMapRegion(kPage, 3 * kPage, false), nullptr);
    // An alignment smaller than a page is refused too.
    EXPECT_EQ(WinterSysMapRegion(kPage, kPage / 2, false), nullptr);
    // The largest whole-page size there is: adding room for the alignment would wrap around.
    EXPECT_EQ(WinterSysMapRegion(SIZE_MAX / kPage * kPage, kPage, false), nullptr);
    // This size passes the arithmetic but exceeds any address space, so the mapping itself has to
    // fail.
    EXPECT_EQ(WinterSysMapRegion((size_t)1 << 62, kPage, false), nullptr);

    char *r = (char *)WinterSysMapRegion(kPage, kPage, false);
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(WinterSysPrefaultRegion(nullptr, 0, kPage));
    EXPECT_FALSE(WinterSysPrefaultRegion(r, 0, 0));
    // Offset plus length wraps to 89, which would look like a small valid end if the sum were not
    // checked.
    EXPECT_FALSE(WinterSysPrefaultRegion(r, SIZE_MAX - 10, 100));
    EXPECT_FALSE(WinterSysUnmapRegion(nullptr, kPage));
    EXPECT_FALSE(WinterSysUnmapRegion(r, 0));
    // The refused calls must have left the region mapped, so this one still succeeds.
    EXPECT_TRUE(WinterSysUnmapRegion(r, kPage));
}

}  // namespace winter_sys_memory_test
