// The keyed text dictionary for PDF objects.
#include "PDFDict.h"

#include "Memory.h"

#include <gtest/gtest.h>

#include <string>

namespace pdf_dict_test {

// Drives the dictionary through a handle that starts null: PDFAddEntry and PDFAddDict take its
// address and create the block when needed, and PDFDisposeDict sets it back to null. Entries lie
// in the block one after another as PDFDictEntry records, which is why the merging test can index
// the dereferenced handle.
TEST(PDFDict, AddingAnIdAgainReplacesItsDataAndNumbers)
{
    Handle d = nullptr;
    EXPECT_EQ(PDFNbEntryDict(d), 0);
    EXPECT_EQ(PDFAddEntry(&d, "F1", "/Helvetica", 4, 0), 0u);
    EXPECT_EQ(PDFAddEntry(&d, "Im2", "<< /W 8 >>", 9, 1), 1u);
    // The result matches the count before each call, 0, 1 and then 2, so for a replaced id it is
    // not the entry's index: F1 stays at index 0.
    EXPECT_EQ(PDFAddEntry(&d, "F1", "/Times-Roman", 5, 2), 2u);
    ASSERT_EQ(PDFNbEntryDict(d), 2);
    PDFDictEntry *e = PDFSearchEntry(d, "F1");
    ASSERT_NE(e, nullptr);
    EXPECT_STREQ(e->data, "/Times-Roman");
    EXPECT_EQ(e->first, 5u);
    EXPECT_EQ(e->second, 2u);
    EXPECT_EQ(PDFSearchDataEntry(d, "<< /W 8 >>"), PDFSearchEntry(d, "Im2"));
    EXPECT_EQ(PDFSearchDataEntry(d, "/Helvetica"), nullptr);
    EXPECT_EQ(PDFGetDataFromId(d, "f1"), nullptr); // ids are case-sensitive
    EXPECT_EQ(PDFGetDataFromId(d, "missing"), nullptr);

    testing::internal::CaptureStdout();
    PDFDumpDict(d);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "0 F1 /Times-Roman 5 2\n1 Im2 << /W 8 >> 9 1\n");
    PDFDisposeDict(&d);
    EXPECT_EQ(d, nullptr);
}

TEST(PDFDict, MergingAndSorting)
{
    Handle src = nullptr, dst = nullptr;
    const char *ids[] = {"a", "B", "b", "A1", "Z"};
    for (int i = 0; i < 5; i++)
        PDFAddEntry(&src, ids[i], (std::string("v") + ids[i]).c_str(), (uint32_t)i, (uint32_t)(10 * i));
    PDFAddDict(src, &dst);
    ASSERT_EQ(PDFNbEntryDict(dst), 5);
    for (int i = 0; i < 5; i++) {
        const PDFDictEntry &s = ((PDFDictEntry *)*src)[i], &t = ((PDFDictEntry *)*dst)[i];
        EXPECT_STREQ(s.id, t.id);
        EXPECT_STREQ(s.data, t.data);
        EXPECT_NE(s.id, t.id); // copies, not shared texts
        EXPECT_EQ(s.first, t.first);
        EXPECT_EQ(s.second, t.second);
    }
    // A dictionary merged into itself stays as it was.
    PDFAddDict(dst, &dst);
    // Each id is already there, so the count stays 5 instead of growing to 10.
    EXPECT_EQ(PDFNbEntryDict(dst), 5);
    EXPECT_STREQ(PDFGetDataFromId(dst, "A1"), "vA1");

    PDFSortDictById(dst);
    const char *sorted[] = {"A1", "B", "Z", "a", "b"}; // byte order: capitals first
    for (int i = 0; i < 5; i++)
        EXPECT_STREQ(((PDFDictEntry *)*dst)[i].id, sorted[i]);
    // "b" was added third, with first 2, and now sits at index 4, so its numbers moved along with
    // its id.
    EXPECT_EQ(PDFSearchEntry(dst, "b")->first, 2u);

    PDFAddDict(nullptr, &dst); // an empty source does nothing
    EXPECT_EQ(PDFNbEntryDict(dst), 5);
    PDFDisposeDict(&src);
    PDFDisposeDict(&dst);
}

}  // namespace pdf_dict_test
