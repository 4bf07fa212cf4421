// LZW coding through the current file: golden bytes worked out by hand,
// agreement with a decoder written here from the stream format alone, round
// trips across dictionary restarts and raw stretches, truncated streams and
// failed allocations.
#include "BreFiles.h"
#include "BreFieldCodecs.h"
#include "BreLZW.h"

#include "TestSupport.h"
#include "WinterSysErrorBox.h"
#include "WinterSysMemory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bre_lzw_test {

namespace {

typedef std::vector<unsigned char> Octets;

Octets Compresse(const Octets &data, const std::string &path = TestPath("lzw.bin"))
{
    EXPECT_TRUE(OpenFile(path.c_str(), "wb"));
    SetModeLZW(1);
    for (unsigned char c : data)
        WriteCar(c);
    EXPECT_TRUE(CloseFile());
    return ReadFileBytes(path);
}

// Reads up to `max` bytes back (stops at the first -1).
Octets Decompresse(const std::string &path, size_t max)
{
    Octets out;
    EXPECT_TRUE(OpenFile(path.c_str(), "rb"));
    SetModeLZW(1);
    int c;
    while (out.size() < max && (c = ReadCar()) >= 0)
        out.push_back((unsigned char)c);
    CloseFile();
    return out;
}

// A decoder built only from the stream format: codes packed most significant
// bit first; within one dictionary the first 256 codes are 9 bits wide, the
// next 512 10 bits, the next 1024 11 bits, the next 2048 12 bits; after 3840
// codes the dictionary starts again. Padding bits at the end are ignored.
Octets DecodeurReference(const Octets &in, int *nbCodes = nullptr, size_t *dernierCode = nullptr)
{
    Octets out;
    int compte = 0;
    if (nbCodes)
        *nbCodes = 0;
    size_t bit = 0;
    const size_t totalBits = in.size() * 8;
    auto lit = [&](int largeur, int *code) {
        if (bit + (size_t)largeur > totalBits)
            return false;
        int v = 0;
        for (int i = 0; i < largeur; i++, bit++)
            v = (v << 1) | ((in[bit / 8] >> (7 - bit % 8)) & 1);
        *code = v;
        return true;
    };
    for (;;) {
        std::vector<std::string> dict;
        for (int i = 0; i < 256; i++)
            dict.push_back(std::string(1, (char)i));
        std::string prec;
        for (int k = 0; k < 3840; k++) {
            const int largeur = k < 256 ? 9 : k < 768 ? 10 : k < 1792 ? 11 : 12;
            int code;
            if (!lit(largeur, &code))
                return out;
            std::string s;
            if (code < (int)dict.size())
                s = dict[code];
            else if (code == (int)dict.size() && k > 0)
                s = prec + prec[0];
            else
                return out; // not a valid stream
            if (k > 0)
                dict.push_back(prec + s[0]);
            out.insert(out.end(), s.begin(), s.end());
            prec = s;
            if (nbCodes)
                *nbCodes = ++compte;
            if (dernierCode)
                *dernierCode = s.size();
        }
    }
}

// Text, runs, counting patterns and noise, so the dictionary fills and
// restarts many times with strings of every length.
Octets CorpusMixte(size_t taille)
{
    Octets d;
    uint32_t graine = 12345;
    auto hasard = [&]() { return graine = graine * 1103515245u + 12345u, (graine >> 16) & 0x7FFF; };
    static const char kTexte[] = "Allegro ma non troppo; the quick brown fox jumps over the lazy dog. ";
    while (d.size() < taille) {
        switch (hasard() % 4) {
        case 0:
            for (int i = 0; i < 400; i++)
                d.push_back((unsigned char)kTexte[(i + hasard() % 3) % (sizeof kTexte - 1)]);
            break;
        case 1:
            d.insert(d.end(), 1 + hasard() % 3000, (unsigned char)hasard());
            break;
        case 2:
            for (int i = 0; i < 1000; i++)
                d.push_back((unsigned char)(i * 7));
            break;
        default:
            for (int i = 0; i < 700; i++)
                d.push_back((unsigned char)hasard());
        }
    }
    d.resize(taille);
    return d;
}

Octets Texte(const char *s) { return Octets(s, s + strlen(s)); }

} // namespace

// Worked out by hand: A B A B A B A gives the 9-bit codes 65, 66, 256, 258;
// 001000001 001000010 100000000 100000010 + 4 zero bits = 20 90 A0 10 20.
// One byte A is the single code 65: 001000001 + 7 zero bits = 20 80.
TEST(BreLZW, GoldenBytes)
{
    EXPECT_EQ(Compresse(Texte("ABABABA")), (Octets{0x20, 0x90, 0xA0, 0x10, 0x20}));
    EXPECT_EQ(Decompresse(TestPath("lzw.bin"), 100), Texte("ABABABA"));
    EXPECT_EQ(Compresse(Texte("A")), (Octets{0x20, 0x80}));
    EXPECT_EQ(Decompresse(TestPath("lzw.bin"), 100), Texte("A"));
}

// A repeated byte makes every code equal to the next free code.
TEST(BreLZW, RepeatedByteAndReferenceDecoderAgree)
{
    const Octets run(100000, 'z');
    const Octets packed = Compresse(run);
    EXPECT_EQ(DecodeurReference(packed), run);
    EXPECT_EQ(Decompresse(TestPath("lzw.bin"), run.size() + 10), run);

    const Octets corpus = CorpusMixte(400000);
    const Octets packed2 = Compresse(corpus);
    EXPECT_LT(packed2.size(), corpus.size());
    EXPECT_EQ(DecodeurReference(packed2), corpus);
}

TEST(BreLZW, MultiMegabyteCorpusRoundTripsAcrossRestarts)
{
    const Octets corpus = CorpusMixte(5 * 1024 * 1024);
    Compresse(corpus);
    const Octets back = Decompresse(TestPath("lzw.bin"), corpus.size() + 10);
    ASSERT_EQ(back.size(), corpus.size());
    EXPECT_TRUE(back == corpus);
}

// Coding switched off and on again: the raw bytes between the two stretches
// and the bytes after them read back unchanged.
TEST(BreLZW, RawBytesBetweenStretches)
{
    const std::string path = TestPath("stretches.bin");
    const Octets a = CorpusMixte(20000), b = Texte("second stretch, second stretch");
    ASSERT_TRUE(OpenFile(path.c_str(), "wb"));
    WriteCar('H');
    EXPECT_EQ(SetModeLZW(1), 0);
    for (unsigned char c : a)
        WriteCar(c);
    EXPECT_EQ(SetModeLZW(0), 1);
    for (int c : {0xDE, 0xAD, 0xBE, 0xEF})
        WriteCar(c);
    SetModeLZW(1);
    for (unsigned char c : b)
        WriteCar(c);
    ASSERT_TRUE(CloseFile());

    ASSERT_TRUE(OpenFile(path.c_str(), "rb"));
    EXPECT_EQ(ReadCar(), 'H');
    SetModeLZW(1);
    Octets ra, rb;
    for (size_t i = 0; i < a.size(); i++)
        ra.push_back((unsigned char)ReadCar());
    SetModeLZW(0);
    EXPECT_EQ(ReadCar(), 0xDE);
    EXPECT_EQ(ReadCar(), 0xAD);
    EXPECT_EQ(ReadCar(), 0xBE);
    EXPECT_EQ(ReadCar(), 0xEF);
    SetModeLZW(1);
    for (size_t i = 0; i < b.size(); i++)
        rb.push_back((unsigned char)ReadCar());
    EXPECT_EQ(ReadCar(), -1);
    CloseFile();
    EXPECT_TRUE(ra == a);
    EXPECT_EQ(rb, b);
}

// A stretch in which nothing was written holds no byte of its own: the raw
// bytes after it read back whole.
TEST(BreLZW, EmptyStretchReadsBackAsNothing)
{
    const std::string path = TestPath("empty-stretch.bin");
    ASSERT_TRUE(OpenFile(path.c_str(), "wb"));
    WriteCar('H');
    SetModeLZW(1);
    SetModeLZW(0);
    WriteCar('X');
    WriteCar('Y');
    ASSERT_TRUE(CloseFile());
    EXPECT_EQ(ReadFileBytes(path), Octets({'H', 'X', 'Y'}));

    ASSERT_TRUE(OpenFile(path.c_str(), "rb"));
    EXPECT_EQ(ReadCar(), 'H');
    SetModeLZW(1);
    SetModeLZW(0);
    EXPECT_EQ(ReadCar(), 'X');
    EXPECT_EQ(ReadCar(), 'Y');
    EXPECT_EQ(ReadCar(), -1);
    CloseFile();
}

// A stretch whose last code is the one that fills the dictionary: the
// reader that stops where the writer stopped finds the raw bytes after it.
TEST(BreLZW, StretchEndingOnAFullDictionary)
{
    // Words drawn at random: long matches, so the last code spans bytes.
    static const char *kMots[] = {"sonata ", "allegro ", "minuet ", "trio ", "coda ", "rondo ", "fugue ", "adagio "};
    Octets corpus;
    uint32_t graine = 7;
    while (corpus.size() < 200000) {
        graine = graine * 1103515245u + 12345u;
        const char *mot = kMots[(graine >> 16) % 8];
        corpus.insert(corpus.end(), mot, mot + strlen(mot));
    }
    auto codes = [&](size_t n, size_t *dernier) {
        int compte;
        DecodeurReference(Compresse(Octets(corpus.begin(), corpus.begin() + (long)n)), &compte, dernier);
        return compte;
    };
    size_t bas = 1, haut = corpus.size();
    while (bas < haut) { // first length that takes 3840 codes
        const size_t milieu = (bas + haut) / 2;
        size_t d;
        if (codes(milieu, &d) < 3840)
            bas = milieu + 1;
        else
            haut = milieu;
    }
    size_t longueur = bas, dernier = 0;
    while (codes(longueur, &dernier) == 3840 && dernier < 2)
        longueur++;
    ASSERT_EQ(codes(longueur, &dernier), 3840);
    ASSERT_GE(dernier, 2u);

    const std::string path = TestPath("full.bin");
    ASSERT_TRUE(OpenFile(path.c_str(), "wb"));
    SetModeLZW(1);
    for (size_t i = 0; i < longueur; i++)
        WriteCar(corpus[i]);
    SetModeLZW(0);
    WriteLong(0x54414C4C);
    ASSERT_TRUE(CloseFile());

    ASSERT_TRUE(OpenFile(path.c_str(), "rb"));
    SetModeLZW(1);
    Octets lu;
    for (size_t i = 0; i < longueur; i++)
        lu.push_back((unsigned char)ReadCar());
    SetModeLZW(0);
    EXPECT_EQ(ReadCar(), 'T');
    EXPECT_EQ(ReadCar(), 'A');
    EXPECT_EQ(ReadCar(), 'L');
    EXPECT_EQ(ReadCar(), 'L');
    CloseFile();
    EXPECT_TRUE(std::equal(lu.begin(), lu.end(), corpus.begin()));
}

// A stream cut anywhere decodes what its whole codes hold, then ends; the
// cut code may add one string of garbage at most.
TEST(BreLZW, TruncatedStreamsEndCleanly)
{
    const Octets corpus = CorpusMixte(60000);
    const Octets packed = Compresse(corpus);
    const std::string cut = TestPath("cut.bin");
    for (size_t longueur : {(size_t)0, (size_t)1, (size_t)2, (size_t)7, packed.size() / 3, packed.size() - 1}) {
        SCOPED_TRACE(longueur);
        WriteFileBytes(cut, packed.data(), longueur);
        const Octets back = Decompresse(cut, corpus.size() + 8000);
        ASSERT_LE(back.size(), corpus.size() + 3841);
        const size_t sur = back.size() > 3841 ? back.size() - 3841 : 0;
        EXPECT_TRUE(std::equal(back.begin(), back.begin() + (long)sur, corpus.begin()));
        if (longueur == packed.size() - 1) {
            EXPECT_GT(back.size(), corpus.size() - 4000);
        }
    }
}

// No memory for the coder: the operation fails through the file's error
// flag and the process goes on.
TEST(BreLZW, AllocationFailureFailsOnlyTheOperation)
{
    WinterSysSetErrorBoxProc([](const char *) {});
    const std::string path = TestPath("nomem.bin");
    ASSERT_TRUE(OpenFile(path.c_str(), "wb"));
    WriteCar('x');
    WinterSysFailAllocations(0, 100);
    SetModeLZW(1);
    WinterSysFailAllocations(0, 0);
    EXPECT_FALSE(WriteCar('y'));
    EXPECT_TRUE(GetFileError());
    EXPECT_FALSE(CloseFile());

    const Octets data = Texte("plain");
    WriteFileBytes(path, data.data(), data.size());
    ASSERT_TRUE(OpenFile(path.c_str(), "rb"));
    WinterSysFailAllocations(0, 100);
    SetModeLZW(1);
    WinterSysFailAllocations(0, 0);
    EXPECT_EQ(ReadCar(), -1);
    EXPECT_TRUE(GetFileError());
    CloseFile();

    // A later save works again.
    EXPECT_EQ(Compresse(Texte("A")), (Octets{0x20, 0x80}));
}

// Bytes that were never compressed decode to something or nothing, and the
// decoder stops at the end of the file.
TEST(BreLZW, GarbageInputEndsCleanly)
{
    uint32_t graine = 99;
    for (int essai = 0; essai < 20; essai++) {
        Octets bruit(1 + essai * 397);
        for (unsigned char &c : bruit)
            c = (unsigned char)((graine = graine * 1103515245u + 12345u) >> 24);
        const std::string path = TestPath("noise.bin");
        WriteFileBytes(path, bruit.data(), bruit.size());
        const Octets back = Decompresse(path, 10 * 1000 * 1000);
        EXPECT_LT(back.size(), 10u * 1000 * 1000);
    }
}

}  // namespace bre_lzw_test
