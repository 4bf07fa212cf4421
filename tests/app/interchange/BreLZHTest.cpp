// The -lh5- codec: round trips, a hand-made stream decoded to known bytes,
// interchange with lhasa (our stream inside an LHA level-0 archive), data
// that cannot be packed, and damaged or short streams.
#include "BreLZH.h"

#include "ChildProcess.h"
#include "TestSupport.h"
#include "ZipHandles.h"

#include <gtest/gtest.h>

#include <stdint.h>
#include <string>
#include <vector>

namespace bre_lzh_test {

namespace {

typedef std::vector<uint8_t> Octets;

// Text with the repetitions and variety of real data: numbered lines of a
// small vocabulary.
Octets TexteEssai(size_t taille)
{
    static const char *const mots[] = {"note", "staff", "measure", "slur", "beam", "lyric", "voice", "pitch"};
    std::string t;
    uint32_t x = 12345;
    for (int ligne = 0; t.size() < taille; ligne++) {
        t += std::to_string(ligne) + ":";
        for (int m = 0; m < 8; m++) {
            x = x * 1103515245u + 12345u;
            t += " ";
            t += mots[(x >> 16) % 8];
        }
        t += "\n";
    }
    t.resize(taille);
    return Octets(t.begin(), t.end());
}

Octets Encode(const Octets &entree)
{
    Octets sortie(entree.size());
    const uint32_t n = EncodeLZH(0, entree.data(), (uint32_t)entree.size(), 0, sortie.data(), (uint32_t)sortie.size());
    sortie.resize(n);
    return sortie;
}

Octets Decode(const Octets &paquet, size_t taille, uint32_t *produits = nullptr)
{
    Octets sortie(taille);
    const uint32_t n = DecodeLZH(0, paquet.data(), (uint32_t)paquet.size(), 0, sortie.data(), (uint32_t)taille);
    if (produits)
        *produits = n;
    return sortie;
}

// CRC-16 of LHA (reflected polynomial 0xA001, start 0).
uint16_t Crc16(const Octets &o)
{
    uint16_t crc = 0;
    for (uint8_t b : o) {
        crc ^= b;
        for (int i = 0; i < 8; i++)
            crc = (crc & 1) ? (uint16_t)((crc >> 1) ^ 0xA001) : (uint16_t)(crc >> 1);
    }
    return crc;
}

void Ajoute32(Octets &o, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        o.push_back((uint8_t)(v >> (8 * i)));
}

// An LHA archive of one -lh5- member stored at header level 0.
Octets ArchiveLha(const std::string &nom, const Octets &original, const Octets &paquet)
{
    Octets h;
    for (char c : std::string("-lh5-"))
        h.push_back((uint8_t)c);
    Ajoute32(h, (uint32_t)paquet.size());
    Ajoute32(h, (uint32_t)original.size());
    Ajoute32(h, 0x00210000); // DOS date 1980-01-01, time 00:00
    h.push_back(0x20);       // attribute
    h.push_back(0);          // level 0
    h.push_back((uint8_t)nom.size());
    for (char c : nom)
        h.push_back((uint8_t)c);
    const uint16_t crc = Crc16(original);
    h.push_back((uint8_t)crc);
    h.push_back((uint8_t)(crc >> 8));
    uint8_t somme = 0;
    for (uint8_t b : h)
        somme = (uint8_t)(somme + b);
    Octets a;
    a.push_back((uint8_t)h.size()); // the header's size counts from here on
    a.push_back(somme);
    a.insert(a.end(), h.begin(), h.end());
    a.insert(a.end(), paquet.begin(), paquet.end());
    a.push_back(0); // end of archive
    return a;
}

TEST(LZH, TextRoundTripsAndPacks)
{
    for (size_t taille : {size_t(1), size_t(300), size_t(8192), size_t(8193), size_t(65536), size_t(200000)}) {
        const Octets texte = TexteEssai(taille);
        const Octets paquet = Encode(texte);
        if (taille < 300) {
            EXPECT_TRUE(paquet.empty()) << taille; // no gain on so little
            continue;
        }
        ASSERT_FALSE(paquet.empty()) << taille;
        EXPECT_LT(paquet.size(), texte.size() / 2) << taille;
        uint32_t produits = 0;
        EXPECT_EQ(Decode(paquet, taille, &produits), texte) << taille;
        EXPECT_EQ(produits, taille);
        EXPECT_FALSE(LZHEntreeDepassee());
    }
    // Long runs take matches of the longest length, from every distance.
    Octets runs(50000);
    for (size_t i = 0; i < runs.size(); i++)
        runs[i] = (uint8_t)((i / 700) % 3 == 0 ? 'z' : 'a' + (i % 7));
    EXPECT_EQ(Decode(Encode(runs), runs.size()), runs);
}

TEST(LZH, AHandMadeBlockOfOneSymbolDecodesWithoutBits)
{
    // 16 bits: 3 codes; 5 + 5 bits: no code-length table, symbol 0; 9 + 9
    // bits: no literal table, its only symbol 65; 4 + 4 bits: no position
    // table, symbol 0; then padding.
    const Octets flux = {0x00, 0x03, 0x00, 0x00, 0x04, 0x10, 0x00};
    uint32_t produits = 0;
    EXPECT_EQ(Decode(flux, 3, &produits), Octets({'A', 'A', 'A'}));
    EXPECT_EQ(produits, 3u);
    EXPECT_FALSE(LZHEntreeDepassee());
    // Past its data a stream decodes from zero bits: zero bytes, and the
    // decoder says it read past its input.
    EXPECT_EQ(Decode(flux, 5), Octets({'A', 'A', 'A', 0, 0}));
    EXPECT_TRUE(LZHEntreeDepassee());
    EXPECT_EQ(DecodeLZH(0, flux.data(), (uint32_t)flux.size(), 0, nullptr, 0), 0u);
}

TEST(LZH, LhasaReadsOurStream)
{
    const Octets texte = TexteEssai(65536);
    const Octets paquet = Encode(texte);
    ASSERT_FALSE(paquet.empty());
    const std::string archive = TestPath("texte.lzh");
    const Octets a = ArchiveLha("texte.txt", texte, paquet);
    ASSERT_TRUE(WriteFileBytes(archive, a.data(), a.size()));
    int statut = -1;
    const std::string test = RunProgram({"lha", "t", archive}, &statut, 30000);
    EXPECT_EQ(statut, 0) << test;
    const std::string imprime = RunProgram({"lha", "p", archive}, &statut, 30000);
    EXPECT_EQ(statut, 0);
    // The member's text follows a banner with its name.
    EXPECT_NE(imprime.find("texte.txt"), std::string::npos);
    EXPECT_NE(imprime.find(std::string(texte.begin(), texte.end())), std::string::npos)
        << "lha p printed " << imprime.size() << " bytes";
}

TEST(LZH, PackedDataDoNotPackAgain)
{
    const Octets texte = TexteEssai(65536);
    // zlib's deflate output.
    uint32_t n = (uint32_t)texte.size() + 1024;
    Octets z(n);
    ASSERT_EQ(TeloZipCompress(z.data(), &n, texte.data(), (uint32_t)texte.size()), 0);
    z.resize(n);
    ASSERT_LT(n, texte.size());
    EXPECT_TRUE(Encode(z).empty());
}

TEST(LZH, ADamagedTableEndsTheDecoding)
{
    // 0xFF everywhere: the code-length table announces 31 lengths of 19.
    const Octets flux(64, 0xFF);
    uint32_t produits = 99;
    Decode(flux, 1000, &produits);
    EXPECT_EQ(produits, 0u);
    // Random bytes never make the decoder run past its tables.
    uint32_t x = 7;
    for (int essai = 0; essai < 200; essai++) {
        Octets bruit(200);
        for (uint8_t &b : bruit) {
            x = x * 1664525u + 1013904223u;
            b = (uint8_t)(x >> 24);
        }
        Decode(bruit, 20000, &produits);
        EXPECT_LE(produits, 20000u);
    }
}

} // namespace

}  // namespace bre_lzh_test
