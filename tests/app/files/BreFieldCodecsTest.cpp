// Field codecs: big-endian golden bytes, native strings at their length
// boundaries, old-version string rules and reading past the end.
#include "BreFieldCodecs.h"

#include "BreFiles.h"
#include "Memory.h"
#include "OctetsEcritsTestSupport.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

namespace bre_field_codecs_test {

namespace {

typedef std::vector<unsigned char> Octets;

// Runs `ecrit` on a growing handle and returns the bytes written.
template <typename F> Octets Ecrit(F ecrit) { return OctetsEcrits(ecrit); }

// Makes `octets` the current file for reading; CloseLecture ends it.
Handle sLecture;
void OuvreLecture(const Octets &octets)
{
    sLecture = NewHandleMem((Size)octets.size(), TELO_FOURCC('t', 'e', 's', 't'));
    if (!octets.empty())
        memcpy(*sLecture, octets.data(), octets.size());
    OpenHandleFileRead(sLecture);
}
void FermeLecture()
{
    CloseHandleFileRead();
    DisposeHandleMem(sLecture);
}

struct LongRectMemoire {
    int32_t left, right, top, bottom;
};

} // namespace

TEST(FieldCodecs, IntegersAreBigEndian)
{
    const Octets o = Ecrit([] {
        WriteShort(-2);
        WriteLong(0x01020304);
        WriteShortIntel(0x1234);
        WriteFloat(1.5f);
        const Rect r = {1, 2, 3, 4}; // top, left, bottom, right
        WriteRect(&r);
        const LongRectMemoire lr = {10, 30, 20, 40};
        WriteLongRect((const LongRect *)&lr);
    });
    // 1.5f is 0x3FC00000; a Rect is stored left, top, right, bottom and a
    // LongRect likewise, although it lies left, right, top, bottom in memory.
    const Octets attendu = {0xFF, 0xFE, 1, 2, 3, 4, 0x34, 0x12, 0x3F, 0xC0, 0, 0, 0, 2, 0, 1, 0, 4, 0, 3,
                            0, 0, 0, 10, 0, 0, 0, 20, 0, 0, 0, 30, 0, 0, 0, 40};
    EXPECT_EQ(o, attendu);

    OuvreLecture(o);
    EXPECT_EQ((int16_t)ReadShort(), -2);
    EXPECT_EQ(ReadLong(), 0x01020304);
    EXPECT_EQ(ReadShortIntel(), 0x1234);
    EXPECT_EQ(ReadFloat(), 1.5f);
    Rect r;
    ReadRect(&r);
    EXPECT_EQ(r.top, 1);
    EXPECT_EQ(r.right, 4);
    LongRectMemoire lr;
    ReadLongRect((LongRect *)&lr);
    EXPECT_EQ(lr.right, 30);
    EXPECT_EQ(lr.top, 20);
    // Past the end every byte reads as -1.
    EXPECT_EQ((uint16_t)ReadShort(), 0xFEFF);
    EXPECT_EQ(ReadULong(), 0xFEFFFEFFu);
    EXPECT_TRUE(ReadBool());
    FermeLecture();
}

// A length below 255 takes one byte; 255 and more take 255 and 16 bits.
TEST(FieldCodecs, StringLengthForms)
{
    struct {
        size_t longueur;
        Octets entete;
    } cas[] = {{0, {0}}, {254, {254}}, {255, {255, 0, 255}}, {300, {255, 1, 0x2C}}};
    for (auto &c : cas) {
        SCOPED_TRACE(c.longueur);
        const std::string texte(c.longueur, 'q');
        const Octets o = Ecrit([&] { WriteString(texte.c_str()); });
        ASSERT_EQ(o.size(), c.entete.size() + c.longueur);
        EXPECT_TRUE(std::equal(c.entete.begin(), c.entete.end(), o.begin()));
        OuvreLecture(o);
        std::vector<char> buf(400);
        EXPECT_TRUE(ReadString(buf.data(), 400));
        EXPECT_EQ(std::string(buf.data()), texte);
        FermeLecture();
    }
}

TEST(FieldCodecs, LongStringIsCutAndTheRestSkipped)
{
    const std::string texte(300, 'w');
    OuvreLecture(Ecrit([&] {
        WriteString(texte.c_str());
        WriteCar(0x77);
    }));
    char buf[100];
    EXPECT_TRUE(ReadString(buf, sizeof buf));
    EXPECT_EQ(strlen(buf), 99u);
    EXPECT_EQ(ReadCar(), 0x77);
    FermeLecture();
}

// Truncated or negative lengths give an empty string and false.
TEST(FieldCodecs, BadStringLengths)
{
    const Octets cas[] = {{}, {255}, {255, 0x80, 0}, {10, 'a', 'b'}};
    for (const Octets &o : cas) {
        OuvreLecture(o);
        char buf[20] = "x";
        EXPECT_FALSE(ReadString(buf, sizeof buf));
        EXPECT_LE(strlen(buf), 2u);
        FermeLecture();
    }
}

// Documents before 0x0920 hold Mac Roman strings whose bytes 1 to 8 are
// dropped; the text form converts them to UTF-8 (0x8E is e acute).
TEST(FieldCodecs, OldVersionStrings)
{
    const uint16_t avant = SetVersionLecture(2000);
    EXPECT_EQ(avant, kVersionFormatCourante);
    const Octets o = {4, 'a', 5, 'b', 0x8E};
    OuvreLecture(o);
    char buf[20];
    EXPECT_TRUE(ReadString(buf, sizeof buf));
    EXPECT_STREQ(buf, "ab\x8E");
    FermeLecture();
    OuvreLecture(o);
    EXPECT_TRUE(ReadStringTexte(buf, sizeof buf));
    EXPECT_STREQ(buf, "ab\xC3\xA9");
    FermeLecture();
    // The conversion never splits a character that does not fit.
    OuvreLecture(o);
    char court[4];
    EXPECT_TRUE(ReadStringTexte(court, sizeof court));
    EXPECT_STREQ(court, "ab");
    FermeLecture();

    EXPECT_EQ(SetVersionLecture(0), 2000);
    EXPECT_EQ(VersionLecture, kVersionFormatCourante);
    OuvreLecture(o);
    EXPECT_TRUE(ReadString(buf, sizeof buf));
    EXPECT_STREQ(buf, "a\x05" "b\x8E");
    FermeLecture();
    EXPECT_EQ(SetVersionEcriture(0x9500), kVersionFormatCourante);
    EXPECT_EQ(SetVersionEcriture(0), 0x9500);
}

TEST(FieldCodecs, CStringsBlocksAndFlags)
{
    OuvreLecture(Ecrit([] {
        WriteCString("hello world");
        WriteZeros(3);
        const char bloc[] = {1, 2, 3};
        EXPECT_TRUE(WriteBlock(bloc, 3));
        WriteCar(0xB7); // 1011 0111
    }));
    char court[6];
    ReadCString(court, sizeof court);
    EXPECT_STREQ(court, "hello");
    EXPECT_EQ(GetPos(), 12); // the whole text and its zero were read
    SkipBytes(3);
    char bloc[3];
    ReadBlock(bloc, 3);
    EXPECT_EQ(bloc[2], 3);
    uint8_t drapeaux[3] = {0xFC, 0x10, 0};
    LitDrapeauxOctet(drapeaux);
    // Bits 0-1 -> first bits 0-1, bit 3 -> first bit 2, bit 2 -> second
    // bit 1, bits 4-7 -> third.
    EXPECT_EQ(drapeaux[0], 0xFB);
    EXPECT_EQ(drapeaux[1], 0x12);
    EXPECT_EQ(drapeaux[2], 0x0B);
    FermeLecture();
}

TEST(FieldCodecs, VersionsAndPositions)
{
    EXPECT_EQ(NombreVersionsFormat(), 9);
    EXPECT_EQ(VersionApplicationCodee(), 0x100); // "1.0.0"
    Handle h = NewHandleMem(8, TELO_FOURCC('t', 'e', 's', 't'));
    OpenHandleFileRead(h);
    SkipBytes(3);
    SauvePositionFichier();
    SkipBytes(4);
    RestaurePositionFichier();
    EXPECT_EQ(GetPos(), 3);
    CloseHandleFileRead();
    DisposeHandleMem(h);
}

TEST(FieldCodecs, CollectionsRoundTrip)
{
    EXPECT_EQ(Ecrit([] { WriteCollection(nullptr); }), (Octets{0, 0, 0, 0}));
    OuvreLecture({0, 0, 0, 0});
    EXPECT_EQ(ReadCollection(), nullptr);
    FermeLecture();

    Collection c = NewCollection();
    AddCollectionItem(c, TELO_FOURCC('n', 'o', 't', 'e'), 7, 3, "abc");
    AddCollectionItem(c, TELO_FOURCC('e', 'm', 'p', 't'), -1, 0, nullptr);
    const Octets o = Ecrit([&] { EXPECT_TRUE(WriteCollection(c)); });
    DisposeCollection(c);
    // Count 2, then items in index order (sorted by tag): 'empt' -1 with no
    // data, then 'note' 7 with 3 bytes; each header is tag, id, size and
    // attributes (0 by default).
    const Octets attendu = {0, 0, 0, 2,
                            'e', 'm', 'p', 't', 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0,
                            'n', 'o', 't', 'e', 0, 0, 0, 7, 0, 0, 0, 3, 0, 0, 0, 0, 'a', 'b', 'c'};
    EXPECT_EQ(o, attendu);

    OuvreLecture(o);
    Collection lue = ReadCollection();
    FermeLecture();
    ASSERT_NE(lue, nullptr);
    EXPECT_EQ(CountCollectionItems(lue), 2);
    char donnees[4] = {};
    int32_t taille = 3;
    EXPECT_EQ(GetCollectionItem(lue, TELO_FOURCC('n', 'o', 't', 'e'), 7, &taille, donnees), noErr);
    EXPECT_STREQ(donnees, "abc");
    DisposeCollection(lue);

    // Data that end inside an item, and a hostile count, give no collection.
    for (size_t n : {(size_t)6, o.size() - 1}) {
        OuvreLecture(Octets(o.begin(), o.begin() + (long)n));
        EXPECT_EQ(ReadCollection(), nullptr);
        FermeLecture();
    }
    OuvreLecture({0x7F, 0xFF, 0xFF, 0xFF, 'x', 'x', 'x', 'x', 0, 0, 0, 0, 0x7F, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(ReadCollection(), nullptr);
    FermeLecture();
}

// Under LZW coding the bytes left are unknown, so an item's size from the
// file cannot be checked up front: a large item read across several growth
// steps comes back whole, and an item claiming almost 2 GB over a few bytes
// fails once the data end.
TEST(FieldCodecs, CollectionsInCompressedFile)
{
    const std::string chemin = std::string(getenv("TMPDIR")) + "/col.lzw";
    std::vector<char> grand(300000);
    for (size_t i = 0; i < grand.size(); i++)
        grand[i] = (char)(i * 7 % 251);
    ASSERT_TRUE(OpenFile(chemin.c_str(), "wb"));
    SetModeLZW(1);
    Collection c = NewCollection();
    AddCollectionItem(c, TELO_FOURCC('b', 'i', 'g', ' '), 1, (int32_t)grand.size(), grand.data());
    EXPECT_TRUE(WriteCollection(c));
    DisposeCollection(c);
    // A hostile item: count 1, size 0x7FFFFF00, then 4 data bytes.
    const unsigned char hostile[] = {0, 0, 0, 1, 'x', 'x', 'x', 'x', 0, 0, 0, 0,
                                     0x7F, 0xFF, 0xFF, 0x00, 0, 0, 0, 0, 1, 2, 3, 4};
    WriteBlock(hostile, sizeof hostile);
    ASSERT_TRUE(CloseFile());

    ASSERT_TRUE(OpenFile(chemin.c_str(), "rb"));
    SetModeLZW(1);
    Collection lue = nullptr;
    ASSERT_TRUE(LitCollection(&lue));
    ASSERT_NE(lue, nullptr);
    std::vector<char> donnees(grand.size());
    int32_t taille = (int32_t)donnees.size();
    EXPECT_EQ(GetCollectionItem(lue, TELO_FOURCC('b', 'i', 'g', ' '), 1, &taille, donnees.data()), noErr);
    EXPECT_EQ(donnees, grand);
    DisposeCollection(lue);
    EXPECT_FALSE(LitCollection(&lue));
    EXPECT_EQ(lue, nullptr);
    CloseFile();
}

}  // namespace bre_field_codecs_test
