// Bit streams over their byte sources and the MLAP codec: golden streams
// worked out bit by bit from the format, round trips at the block bounds,
// and damaged streams that must fail without reading past their bytes.
#include "FluxBitsMLAP.h"
#include "Memory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace flux_bits_mlap_test {

namespace {

typedef std::vector<uint8_t> Octets;

Octets Compresse(const Octets &entree)
{
    Handle h = NewHandleMem(0, TELO_FOURCC('t', 'e', 's', 't'));
    FluxBits *in = NewFluxBitsMemoire((void *)entree.data(), (uint32_t)entree.size(), 0, false);
    FluxBits *out = NewFluxBitsHandle(h, 0, true);
    EXPECT_TRUE(CompresseMLAP(in, (uint32_t)entree.size(), out));
    DisposeFluxBits(in);
    DisposeFluxBits(out);
    Octets o((const uint8_t *)*h, (const uint8_t *)*h + GetTailleHandle(h));
    DisposeHandleMem(h);
    return o;
}

// Decodes into a growing handle; the decoded bytes go to *sortie.
bool Decompresse(const Octets &flux, Octets *sortie)
{
    Handle h = NewHandleMem(0, TELO_FOURCC('t', 'e', 's', 't'));
    FluxBits *in = NewFluxBitsMemoire((void *)flux.data(), (uint32_t)flux.size(), 0, false);
    FluxBits *out = NewFluxBitsHandle(h, 0, true);
    const bool ok = DecompresseMLAP(in, out);
    DisposeFluxBits(in);
    DisposeFluxBits(out);
    sortie->assign((const uint8_t *)*h, (const uint8_t *)*h + GetTailleHandle(h));
    DisposeHandleMem(h);
    return ok;
}

// Header of a stream of n bytes: "MLAP", version 1, n, 600 samples a block,
// order 6.
Octets Entete(uint32_t n)
{
    return {'M', 'L', 'A', 'P', 0, 1, (uint8_t)(n >> 24), (uint8_t)(n >> 16), (uint8_t)(n >> 8), (uint8_t)n,
            0, 0, 0x02, 0x58, 6};
}

Octets Concat(Octets a, const Octets &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(FluxBitsMLAP, GoldenStreams)
{
    struct Cas {
        Octets entree;
        Octets blocs;
    } cas[] = {
        // Two zero samples: both byte orders cost 0, so big-endian (bit 0);
        // d = 0 costs 0 and ends the search: code 0, k 0; each residual is
        // a 1 bit and a 0 sign bit. Bits 0 0000000 10 10, then the checksum
        // 0 on 32 bits and 4 pad bits: 00000000 10100000 00 00 00 00.
        {{0, 0, 0, 0}, {0x00, 0xA0, 0x00, 0x00, 0x00, 0x00}},
        // Samples 1 and 3 big-endian (SB = 3 < SL = 768: bit 0). Costs 4,
        // 3, 2, 1 for d = 0..3 and 2 for d = 4: d = 3, best 1, k = 0, code
        // 51 = 0110011; residuals 1 ("01" then sign 0) and 0 ("1", sign 0);
        // checksum 4. Bits 0 0110011 010 10 then 29 zeros, 100, 3 pad bits.
        {{0, 1, 0, 3}, {0x33, 0x50, 0x00, 0x00, 0x00, 0x20}},
        // One byte: the block is the byte's 8 bits alone; checksum 0.
        {{0xA5}, {0xA5, 0x00, 0x00, 0x00, 0x00}},
    };
    for (const Cas &c : cas) {
        const Octets attendu = Concat(Entete((uint32_t)c.entree.size()), c.blocs);
        EXPECT_EQ(Compresse(c.entree), attendu);
        Octets sortie;
        EXPECT_TRUE(Decompresse(attendu, &sortie));
        EXPECT_EQ(sortie, c.entree);
    }
}

TEST(FluxBitsMLAP, RoundTripsAtBlockBoundsAndIsDeterministic)
{
    std::mt19937 alea(7);
    for (size_t n : {1u, 2u, 3u, 601u, 1199u, 1200u, 1201u, 2400u, 3001u, 7777u}) {
        Octets entree(n);
        // A sine in little-endian words with noise, then a stretch of noise.
        for (size_t i = 0; i + 1 < n; i += 2) {
            const int v = (int)(12000 * std::sin((double)i / 40)) + (int)(alea() % 64);
            entree[i] = (uint8_t)v;
            entree[i + 1] = (uint8_t)(v >> 8);
        }
        for (size_t i = n / 2; i < n; i += 3)
            entree[i] = (uint8_t)alea();
        if (n & 1)
            entree[n - 1] = 0x5A;
        const Octets flux = Compresse(entree);
        EXPECT_EQ(Compresse(entree), flux) << n;
        Octets sortie;
        EXPECT_TRUE(Decompresse(flux, &sortie)) << n;
        EXPECT_EQ(sortie, entree) << n;
    }
}

TEST(FluxBitsMLAP, AlteredChecksumFailsAfterWritingEveryBlock)
{
    Octets entree(2500);
    for (size_t i = 0; i < entree.size(); i++)
        entree[i] = (uint8_t)(i * 7);
    Octets flux = Compresse(entree);
    flux[flux.size() - 2] ^= 0x10; // inside the checksum (the last byte may hold pad bits only)
    Octets sortie;
    EXPECT_FALSE(Decompresse(flux, &sortie));
    EXPECT_EQ(sortie, entree);
}

TEST(FluxBitsMLAP, SilentBlockCodeDecodesToZeros)
{
    // Four bytes as one silent block: bit 0, code 127 (1111111), checksum 0.
    const Octets flux = Concat(Entete(4), {0x7F, 0x00, 0x00, 0x00, 0x00});
    Octets sortie;
    EXPECT_TRUE(Decompresse(flux, &sortie));
    EXPECT_EQ(sortie, Octets(4, 0));
}

TEST(FluxBitsMLAP, BadHeadersAndDamagedStreamsFailCleanly)
{
    Octets sortie;
    EXPECT_FALSE(Decompresse({'M', 'L', 'A', 'X', 0, 1}, &sortie));
    Octets v2 = Entete(4);
    v2[5] = 2;
    EXPECT_FALSE(Decompresse(v2, &sortie));
    EXPECT_FALSE(Decompresse(Entete(0), &sortie));
    Octets blocNul = Entete(4);
    blocNul[12] = blocNul[13] = 0;
    EXPECT_FALSE(Decompresse(blocNul, &sortie));
    Octets blocEnorme = Entete(4);
    blocEnorme[10] = 0x7F;
    EXPECT_FALSE(Decompresse(blocEnorme, &sortie));
    // A header that claims 4 GB over a few bytes stops where the bytes end.
    EXPECT_FALSE(Decompresse(Concat(Entete(0xFFFFFFFF), {0x7F, 0xFF}), &sortie));
    EXPECT_LT(sortie.size(), 100000u);

    Octets entree(3000);
    std::mt19937 alea(3);
    for (uint8_t &b : entree)
        b = (uint8_t)(alea() % 40);
    const Octets bon = Compresse(entree);
    for (size_t n = 0; n < bon.size(); n += 7) {
        const Octets tronque(bon.begin(), bon.begin() + (long)n);
        EXPECT_FALSE(Decompresse(tronque, &sortie)) << n;
    }
    for (int essai = 0; essai < 300; essai++) {
        Octets abime = bon;
        for (int k = 0; k < 1 + essai % 4; k++)
            abime[alea() % abime.size()] ^= (uint8_t)(1 + alea() % 255);
        Decompresse(abime, &sortie); // any answer, but within its bytes
    }
}

TEST(FluxBitsMLAP, SourcesReportTheirSizeAndHandleEndsAtLastByte)
{
    uint8_t bloc[10] = {};
    FluxBits *m = NewFluxBitsMemoire(bloc, sizeof bloc, 3, false);
    EXPECT_EQ(m->GetSize(m), 10u);
    EXPECT_EQ(m->position, 3u);
    EXPECT_EQ(LitOctetFluxBits(m), 0u);
    SeekFluxBits(m, 10);
    EXPECT_LT(m->ReadByte(m), 0); // past the block's end
    DisposeFluxBits(m);

    Handle h = NewHandleMem(0, TELO_FOURCC('t', 'e', 's', 't'));
    FluxBits *f = NewFluxBitsHandle(h, 0, true);
    for (int i = 0; i < 5; i++)
        f->WriteByte((uint8_t)i, f);
    EXPECT_GE(GetTailleHandle(h), 4096);
    // Three bits 1, 0, 1 collected, then a flush: 10100000.
    f->octet = 0xA0;
    f->masque = 16;
    ViderBitsFluxBits(f);
    EXPECT_EQ(f->masque, 128);
    DisposeFluxBits(f);
    ASSERT_EQ(GetTailleHandle(h), 6);
    EXPECT_EQ((uint8_t)(*h)[5], 0xA0);
    DisposeHandleMem(h);
}

TEST(FluxBitsMLAP, FileSourceRoundTrip)
{
    FILE *f = tmpfile();
    ASSERT_NE(f, nullptr);
    Octets entree(1500);
    for (size_t i = 0; i < entree.size(); i++)
        entree[i] = (uint8_t)(i / 3);
    const Octets flux = Compresse(entree);
    fwrite("XY", 1, 2, f);
    FluxBits *in = NewFluxBitsMemoire((void *)entree.data(), (uint32_t)entree.size(), 0, false);
    FluxBits *out = NewFluxBitsFichier(f, 2, true);
    EXPECT_TRUE(CompresseMLAP(in, (uint32_t)entree.size(), out));
    DisposeFluxBits(in);
    DisposeFluxBits(out);
    fflush(f);
    FluxBits *lu = NewFluxBitsFichier(f, 2, false);
    EXPECT_EQ(lu->GetSize(lu), flux.size() + 2);
    Handle h = NewHandleMem(0, TELO_FOURCC('t', 'e', 's', 't'));
    FluxBits *sortie = NewFluxBitsHandle(h, 0, true);
    EXPECT_TRUE(DecompresseMLAP(lu, sortie));
    DisposeFluxBits(lu);
    DisposeFluxBits(sortie);
    EXPECT_EQ(Octets((const uint8_t *)*h, (const uint8_t *)*h + GetTailleHandle(h)), entree);
    DisposeHandleMem(h);
    fclose(f);
}

} // namespace

}  // namespace flux_bits_mlap_test
