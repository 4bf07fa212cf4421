// The implode-format decoder: the published example stream, the header's
// refusals, broken streams, and long streams written here bit by bit
// (literals and copies with the format's fixed codes) that cross the
// 2048-byte input chunks and the 8192-byte output area.
#include "BreExplode.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace bre_explode_test {

namespace {

struct Resultat {
    int32_t code;
    std::string sortie;
};

Resultat Explose(const std::vector<uint8_t> &entree)
{
    FILE *f = tmpfile();
    Resultat r{ExplodeVersFichier(entree.data(), (int32_t)entree.size(), f), ""};
    rewind(f);
    int c;
    while ((c = fgetc(f)) != EOF)
        r.sortie += (char)c;
    fclose(f);
    return r;
}

// Bits least significant first, as the format reads them.
struct Bits {
    std::vector<uint8_t> octets;
    int n = 0;
    void Un(int b)
    {
        if (n % 8 == 0)
            octets.push_back(0);
        if (b)
            octets.back() |= (uint8_t)(1 << (n % 8));
        n++;
    }
    void Valeur(int v, int nb)
    {
        for (int i = 0; i < nb; i++)
            Un((v >> i) & 1);
    }
    // A literal in mode 0: flag 0 and eight raw bits.
    void Litteral(uint8_t c)
    {
        Un(0);
        Valeur(c, 8);
    }
    // Length symbol 15 (base 264, 8 extra bits) is the last 7-bit code of
    // the length table: canonical 1111111, stored inverted as seven 0s.
    void LongueurLongue(int longueur)
    {
        Un(1);
        Valeur(0, 7);
        Valeur(longueur - 264, 8);
    }
    // Distance 1 with a 1024-byte dictionary: distance symbol 0 (the only
    // 2-bit code, canonical 00, stored as 11) and four low bits 0.
    void DistanceUn()
    {
        Valeur(3, 2);
        Valeur(0, 4);
    }
    void Fin() { LongueurLongue(519); }
};

std::vector<uint8_t> Flux(const Bits &b)
{
    std::vector<uint8_t> v = {0, 4};
    v.insert(v.end(), b.octets.begin(), b.octets.end());
    return v;
}

} // namespace

TEST(Explode, ThePublishedExampleDecodes)
{
    const Resultat r = Explose({0x00, 0x04, 0x82, 0x24, 0x25, 0x8F, 0x80, 0x7F});
    EXPECT_EQ(r.code, kExplodeFini);
    EXPECT_EQ(r.sortie, "AIAIAIAIAIAIA");
}

TEST(Explode, HeaderAndLengthRefusalsWriteNothing)
{
    const struct {
        std::vector<uint8_t> entree;
        int32_t code;
    } cas[] = {
        {{0x00, 0x07, 0x82, 0x24, 0x25, 0x8F, 0x80, 0x7F}, kExplodeDictionnaireInvalide},
        {{0x02, 0x04, 0x82, 0x24, 0x25, 0x8F, 0x80, 0x7F}, kExplodeModeLitteralInvalide},
        {{0x00, 0x04, 0x82, 0x24}, kExplodeQuatreOctets},
        {{0x00, 0x04, 0x82}, kExplodeFluxCasse},
        {{0x00, 0x04, 0x82, 0x24, 0x25}, kExplodeFluxCasse},
    };
    for (const auto &c : cas) {
        const Resultat r = Explose(c.entree);
        EXPECT_EQ(r.code, c.code) << c.entree.size();
        EXPECT_EQ(r.sortie, "");
    }
}

TEST(Explode, ACopyFromBeforeTheFirstByteIsABrokenStream)
{
    Bits b;
    b.LongueurLongue(300);
    b.DistanceUn();
    b.Fin();
    EXPECT_EQ(Explose(Flux(b)).code, kExplodeFluxCasse);
}

TEST(Explode, AStreamLongerThanOneChunkIsReadWhole)
{
    // 2660 literals of 9 bits and the 16-bit end code: 2995 bytes with the
    // header, padded to 3000, read as 2048 + 952.
    Bits b;
    std::string attendu;
    for (int i = 0; i < 2660; i++) {
        const uint8_t c = (uint8_t)('a' + i % 26);
        b.Litteral(c);
        attendu += (char)c;
    }
    b.Fin();
    std::vector<uint8_t> flux = Flux(b);
    flux.resize(3000, 0);
    const Resultat r = Explose(flux);
    EXPECT_EQ(r.code, kExplodeFini);
    EXPECT_EQ(r.sortie, attendu);
    flux.resize(2100);
    EXPECT_EQ(Explose(flux).code, kExplodeFluxCasse) << "input ending before the end code";
}

TEST(Explode, OutputPastTheAreaKeepsItsWindow)
{
    // "A", then 40 copies of 518 bytes at distance 1, then "B": 20722 bytes,
    // written through the 8192-byte area several times.
    Bits b;
    b.Litteral('A');
    for (int i = 0; i < 40; i++) {
        b.LongueurLongue(518);
        b.DistanceUn();
    }
    b.Litteral('B');
    b.Fin();
    const Resultat r = Explose(Flux(b));
    EXPECT_EQ(r.code, kExplodeFini);
    EXPECT_EQ(r.sortie, std::string(1 + 40 * 518, 'A') + "B");
}

}  // namespace bre_explode_test
