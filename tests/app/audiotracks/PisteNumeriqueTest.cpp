// Digital tracks: their samples in a stream, the segment-wise edits bounded
// by markers, and the track chunk of the native score file, in golden bytes
// for the raw coding and in round trips for every coding.
#include "PisteNumerique.h"

#include "BreDocumentNatif.h"
#include "BreImportPisteNumerique.h"
#include "BreMarqueursPisteNumerique.h"
#include "ByteOrder.h"
#include "FichierNatifTestSupport.h"
#include "Flux.h"
#include "ModeleTestSupport.h"
#include "Portees.h"
#include "Preferences.h"
#include "BreAccesPortee.h"
#include "TempsEchantillons.h"
#include "TypesPortees.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace piste_numerique_test {

namespace {

// Builds small scores holding one audio track, writes that track as a chunk and checks the bytes,
// what a second track reads back, or the samples left after an edit. Samples travel as 32-bit
// values with the 16-bit amplitude in the top half, so expected values are shifted up and results
// shifted down. The chunk helpers set the format version only around a write or read. The block
// size and export quality live in the global Prefs, so a test that depends on them sets them
// before writing.
constexpr uint16_t kVersion = kVersionFormatPlusRecente;

struct Piste {
    PartitionHdl partition;
    PorteeHdl portee;
    // Constructors cannot use the ASSERT macros, which return from the function, so a failed setup
    // is reported here and the test still runs on.
    Piste(uint32_t hz = 44100, int16_t bits = 16)
    {
        partition = PartitionAvecMesures({{4, 4}});
        portee = NouvellePortee(partition, kPortePisteAudio);
        EXPECT_NE(portee, nullptr);
        EXPECT_TRUE(ChangeFormatPisteNumerique(portee, hz, bits));
    }
    // The score is disposed once, here, and the track is not released separately. A copied Piste
    // would dispose the same score again, so helpers take it by reference.
    ~Piste() { DisposePartition(partition); }
    void Ecrit32(const std::vector<int32_t> &s)
    {
        // A failed ASSERT leaves only this helper; the calling test continues with whatever the
        // track holds.
        ASSERT_TRUE(WriteData32bPisteNumerique(portee, 0, s.data(), (int32_t)s.size()));
    }
    // Reads one sample through the track's reader and returns its top 16 bits, so a stored 1000 <<
    // 16 comes back as 1000.
    int32_t At32(int i) const
    {
        int32_t v = 0;
        EXPECT_TRUE(ReadData32bPisteNumerique(portee, i, &v, 1));
        return v >> 16;
    }
    std::vector<int32_t> Lit32() const
    {
        std::vector<int32_t> s(GetLongueurFluxPiste(portee));
        if (!s.empty()) {
            EXPECT_TRUE(ReadData32bPisteNumerique(portee, 0, s.data(), (int32_t)s.size()));
        }
        return s;
    }
};

// Shifts through uint32_t because left-shifting a negative int is not defined in older C++
// standards; -2 becomes 0xFFFE0000.
std::vector<int32_t> Seize(const std::vector<int32_t> &valeurs)
{
    std::vector<int32_t> s;
    for (int32_t v : valeurs)
        s.push_back((int32_t)((uint32_t)v << 16));
    return s;
}

// Written into a file on disk, as a save writes it (the coders patch the
// chunk's byte length in place).
Octets Chunk(PorteeHdl p, int32_t codage, uint16_t version = kVersion)
{
    const std::string chemin = Chemin("chunk.bin");
    EXPECT_TRUE(OpenFile(chemin.c_str(), "wb"));
    // The writing version is global, so the previous one is put back straight after the chunk,
    // before any other write can pick it up.
    const uint16_t precedente = SetVersionEcriture(version);
    EXPECT_TRUE(EcritPisteNumerique(p, codage));
    SetVersionEcriture(precedente);
    EXPECT_TRUE(CloseFile());
    return LitFichier(chemin);
}

// The bytes after the header and the markers: the coding byte, the
// parameter and the data chunks.
Octets Donnees(PorteeHdl p, int32_t codage, uint16_t version = kVersion)
{
    Piste vide;
    // The header length is measured on an empty track: its whole chunk less the coding byte and
    // four parameter bytes, or less the coding byte alone before 0x9632. That track has no
    // markers, so the split is right only for a track without markers too.
    const size_t entete = Chunk(vide.portee, codage, version).size() - (version >= 0x9632 ? 5 : 1);
    const Octets o = Chunk(p, codage, version);
    return Octets(o.begin() + (ptrdiff_t)entete, o.end());
}

// Reads a chunk into a new track; false when the read fails.
bool Relit(const Octets &o, Piste &piste, uint16_t version = kVersion, Boolean silencieux = false)
{
    bool ok = false;
    const int32_t reste = LitOctetsAvec(o, version, [&] { ok = LitPisteNumerique(piste.portee, silencieux); });
    // Success also demands that no byte is left over, which catches a reader that stops short of
    // the chunk's end.
    return ok && reste == 0;
}

Octets Concat(std::initializer_list<Octets> l)
{
    Octets r;
    for (const Octets &o : l)
        r.insert(r.end(), o.begin(), o.end());
    return r;
}

// One chunk header: the tag, then the count with its high byte first. Morceau(0, 1000) gives 00 00
// 00 03 E8.
Octets Morceau(uint8_t tag, uint32_t n) { return {tag, (uint8_t)(n >> 24), (uint8_t)(n >> 16), (uint8_t)(n >> 8), (uint8_t)n}; }

// The chunk headers of raw data (tag, count), the samples skipped.
std::vector<std::pair<int, uint32_t>> Morceaux(const Octets &d, int32_t octets)
{
    std::vector<std::pair<int, uint32_t>> r;
    // Starts after the coding byte and its four parameter bytes, so it suits only versions that
    // store the parameter.
    for (size_t i = 5; i + 5 <= d.size();) {
        const uint32_t n = BE32(d.data() + i + 1);
        r.push_back({d[i], n});
        // Only tag 1 is followed by samples. With 2-byte samples a chunk of 4096 takes 5 + 8192
        // bytes, while a silence chunk is just its 5-byte header.
        i += 5 + (d[i] == 1 ? (size_t)n * octets : 0);
    }
    return r;
}

TEST(ChunkPisteBrut, ZeroRunsAboveTwoHundredFiftyFiveBecomeSilenceChunks)
{
    // The buffer size fixes the block length, and zero runs are measured inside one block, so the
    // expected bytes depend on it. The longest case, 1001 samples, fits in a single block.
    Prefs.tailleBufferNumerique = 16384;
    std::vector<int32_t> mille(1001, 0);
    mille[1000] = 0x1234;
    // The two sides of the threshold: 255 zeros before the 1 stay ordinary data, 256 zeros turn
    // into a silence chunk.
    std::vector<int32_t> v255(256, 0), v256(257, 0);
    v255[255] = 1;
    v256[256] = 1;
    Octets donnees255 = Concat({{0, 0, 0, 0, 0}, Morceau(1, 256)});
    // The 255 zeros are written out as 510 zero bytes, followed by the sample 1 with its low byte
    // first.
    donnees255.resize(donnees255.size() + 255 * 2, 0);
    donnees255.insert(donnees255.end(), {1, 0});
    const struct {
        const char *nom;
        std::vector<int32_t> echantillons;
        Octets attendu;
    } kCas[] = {
        {"1000 zeros, 0x1234", Seize(mille), Concat({{0, 0, 0, 0, 0}, Morceau(0, 1000), Morceau(1, 1), {0x34, 0x12}})},
        {"255 zeros stay data", Seize(v255), donnees255},
        {"256 zeros", Seize(v256), Concat({{0, 0, 0, 0, 0}, Morceau(0, 256), Morceau(1, 1), {1, 0}})},
        {"trailing run", Seize({5, 0, 0}), Concat({{0, 0, 0, 0, 0}, Morceau(1, 3), {5, 0, 0, 0, 0, 0}})},
    };
    for (const auto &c : kCas) {
        Piste p;
        p.Ecrit32(c.echantillons);
        EXPECT_EQ(Donnees(p.portee, kCodagePisteBrut), c.attendu) << c.nom;
    }
}

TEST(ChunkPisteBrut, RunsAreNotCarriedAcrossBlocks)
{
    Prefs.tailleBufferNumerique = 16384; // blocks of 4096 samples
    std::vector<int32_t> s(5000, 1 << 16);
    // 300 zeros straddle the block boundary at 4096: 150 in the first block (3946 to 4095) and 150
    // in the second (4096 to 4245). Neither half reaches 256, so both blocks stay data, though the
    // whole run would have qualified.
    for (int i = 3946; i <= 4245; i++)
        s[(size_t)i] = 0;
    Piste p;
    p.Ecrit32(s);
    const Octets d = Donnees(p.portee, kCodagePisteBrut);
    const std::vector<std::pair<int, uint32_t>> attendu = {{1, 4096}, {1, 904}};
    EXPECT_EQ(Morceaux(d, 2), attendu);
    Piste lue;
    ASSERT_TRUE(Relit(Chunk(p.portee, kCodagePisteBrut), lue));
    EXPECT_EQ(lue.Lit32(), s);
}

TEST(ChunkPisteBrut, SampleWidthsAndOldVersionsStoreTheirOwnForm)
{
    Prefs.tailleBufferNumerique = 16384;
    {
        // 8 bits: the signed top byte; silence (128) is a zero.
        Piste p(22050, 8);
        const uint8_t natif[] = {0xC0, 0x80, 0x00};
        ASSERT_TRUE(WriteDataNatifPisteNumerique(p.portee, 0, natif, 3));
        // Each stored byte is the native one less 128: 0xC0 becomes 0x40, 0x80 becomes 0, and 0x00
        // becomes 0x80, which is -128.
        EXPECT_EQ(Donnees(p.portee, kCodagePisteBrut), Concat({{0, 0, 0, 0, 0}, Morceau(1, 3), {0x40, 0x00, 0x80}}));
        // MLAP asks for 16 bits: an 8-bit track is written raw.
        EXPECT_EQ(Donnees(p.portee, kCodagePisteMLAP), Donnees(p.portee, kCodagePisteBrut));
        // This track starts at 44100 Hz and 16 bits, so the 22050 and 8 checked below can only
        // come from the chunk.
        Piste lue;
        ASSERT_TRUE(Relit(Chunk(p.portee, kCodagePisteMLAP), lue));
        uint8_t relu[3] = {};
        ASSERT_TRUE(ReadDataNatifPisteNumerique(lue.portee, 0, relu, 3));
        EXPECT_EQ(memcmp(relu, natif, 3), 0);
        EXPECT_EQ(GetBitsPisteNumerique(lue.portee), 8);
        EXPECT_EQ(GetFrequencePisteNumerique(lue.portee), 22050u);
    }
    {
        // 24 bits: three little-endian bytes.
        Piste p(48000, 24);
        // The lowest byte of the 32-bit sample falls outside 24 bits, leaving 0x030201, stored as
        // 1, 2, 3.
        p.Ecrit32({0x03020100});
        EXPECT_EQ(Donnees(p.portee, kCodagePisteBrut), Concat({{0, 0, 0, 0, 0}, Morceau(1, 1), {1, 2, 3}}));
    }
    {
        // 0x0963: no rate or width, big-endian 16-bit words, and a coding
        // byte without the parameter.
        Piste p;
        p.Ecrit32(Seize({0x1234, -2}));
        const Octets ancien = Chunk(p.portee, kCodagePisteBrut, 0x0963);
        EXPECT_EQ(Donnees(p.portee, kCodagePisteBrut, 0x0963), Concat({{0}, Morceau(1, 2), {0x12, 0x34, 0xFF, 0xFE}}));
        // Starts with a different rate and width on purpose: the old form stores neither, so the
        // reader has to set 44100 Hz itself.
        Piste lue(8000, 8);
        ASSERT_TRUE(Relit(ancien, lue, 0x0963));
        EXPECT_EQ(GetFrequencePisteNumerique(lue.portee), 44100u);
        EXPECT_EQ(lue.Lit32(), p.Lit32());
    }
}

TEST(ChunkPiste, RawAndMlapRoundTripAndResaveByteForByte)
{
    Prefs.tailleBufferNumerique = 16384;
    // The first 3000 samples stay zero and fit in the first 4096-sample block, so both codings
    // must open with one silence chunk of 3000.
    std::vector<int32_t> s(20000, 0);
    for (size_t i = 3000; i < s.size(); i++)
        s[i] = (int32_t)((uint32_t)(int16_t)(10000 * std::sin((double)i * 0.05) + (double)(i % 7)) << 16);
    for (int32_t codage : {kCodagePisteBrut, kCodagePisteMLAP}) {
        Piste p;
        p.Ecrit32(s);
        const Octets d = Donnees(p.portee, codage);
        ASSERT_GT(d.size(), 10u);
        EXPECT_EQ(d[0], codage);
        EXPECT_EQ(Octets(d.begin(), d.begin() + 10), Concat({{(uint8_t)codage, 0, 0, 0, 0}, Morceau(0, 3000)}));
        // The marker is added only after Donnees has run, because markers lengthen the header that
        // Donnees cuts off by a fixed size.
        AjouteMarqueur(p.portee, 3000);
        const Octets o = Chunk(p.portee, codage);
        Piste lue;
        ASSERT_TRUE(Relit(o, lue)) << codage;
        EXPECT_EQ(lue.Lit32(), s) << codage;
        EXPECT_EQ(GetMarqueur(lue.portee, 0), 3000u);
        EXPECT_EQ(Chunk(lue.portee, codage), o) << codage;
        // Written into memory (an undo copy, a staff list) it is the same.
        EXPECT_EQ(EcritOctets(kVersion, [&] { EXPECT_TRUE(EcritPisteNumerique(p.portee, codage)); }), o) << codage;
        // Opened without its audio: the chunk is passed over.
        Piste sans;
        // Relit requires nothing to be left, so this proves the reader skips exactly the whole
        // chunk; what the track then holds is not checked.
        EXPECT_TRUE(Relit(o, sans, kVersion, true)) << codage;
    }
    // An empty track: header, coding and parameter, no data chunk.
    Piste vide, lue;
    const Octets d = Donnees(vide.portee, kCodagePisteBrut);
    EXPECT_EQ(d, Octets(5, 0));
    ASSERT_TRUE(Relit(Chunk(vide.portee, kCodagePisteBrut), lue));
    EXPECT_EQ(GetLongueurFluxPiste(lue.portee), 0u);
}

// Sums the products of a[i] and b[i + decalage], so a positive shift tests whether b lags behind
// a. Positions outside b are skipped, and the sum is not normalised: it only serves to compare
// shifts of the same two signals.
double Correlation(const std::vector<int32_t> &a, const std::vector<int32_t> &b, int decalage)
{
    double s = 0;
    for (size_t i = 0; i < a.size(); i++) {
        const long j = (long)i + decalage;
        if (j >= 0 && (size_t)j < b.size())
            s += (double)(a[i] >> 16) * (double)(b[(size_t)j] >> 16);
    }
    return s;
}

TEST(ChunkPiste, CompressedCodingsReloadTheSineInPlace)
{
    Prefs.tailleBufferNumerique = 16384;
    std::vector<int32_t> s(44100);
    for (size_t i = 0; i < s.size(); i++)
        s[i] = (int32_t)((uint32_t)(int16_t)(16000 * std::sin(2 * M_PI * 440 * (double)i / 44100)) << 16);
    // Every quality: the lowest ones too keep the track's rate.
    for (int16_t qualite = 0; qualite < 5; qualite++)
        for (int32_t codage : {kCodagePisteMP3, kCodagePisteOgg}) {
            // Qualities 0 to 4 are written to the global preference in turn, and the last one
            // stays set after the test.
            Prefs.QualiteExportNumerique = qualite;
            Piste p;
            p.Ecrit32(s);
            Piste lue;
            ASSERT_TRUE(Relit(Chunk(p.portee, codage), lue)) << codage;
            const std::vector<int32_t> r = lue.Lit32();
            ASSERT_EQ(r.size(), 44100u) << codage;
            int meilleur = 0;
            // One period of 440 Hz is about 100 samples at this rate, so the 121 shifts tried
            // cover slightly more than a period. The best match must lie within 2 samples of zero.
            for (int d = -60; d <= 60; d++)
                if (Correlation(s, r, d) > Correlation(s, r, meilleur))
                    meilleur = d;
            EXPECT_LE(std::abs(meilleur), 2) << codage << " quality " << qualite;
            double signal = 0, bruit = 0;
            // The first 2000 and last 2100 samples are left out, which also keeps i + meilleur
            // inside the track for any shift up to 60.
            for (size_t i = 2000; i < 42000; i++) {
                const double a = s[i] >> 16, b = r[(size_t)((long)i + meilleur)] >> 16;
                signal += a * a;
                bruit += (a - b) * (a - b);
            }
            // 20 dB means the sine carries over 100 times the power of the error, a test of
            // closeness since these codings do not return equal samples.
            EXPECT_GT(10 * std::log10(signal / bruit), 20.0) << codage << " quality " << qualite;
        }
}

TEST(ChunkPiste, DamagedChunksStopAtTheDeclaredLengthOrFail)
{
    Piste modele;
    const Octets vide = Chunk(modele.portee, kCodagePisteBrut);
    // The header of an empty track with its length field set.
    auto entete = [&](uint32_t longueur) {
        // Drops the coding byte and parameter, writes the length big-endian at byte 10 of the
        // header, then puts the five zero bytes back so that chunks can be appended.
        Octets o(vide.begin(), vide.end() - 5);
        PutBE32(o.data() + 4 + 2 + 2 + 2, longueur);
        return Concat({o, {0, 0, 0, 0, 0}});
    };
    {
        // More data than declared: the track keeps the declared length and
        // the read goes on after the chunk.
        Octets o = Concat({entete(3), Morceau(1, 5), {1, 0, 2, 0, 3, 0, 4, 0, 5, 0}});
        Piste lue;
        ASSERT_TRUE(Relit(o, lue));
        // Samples 4 and 5 are dropped, yet Relit has already checked that their bytes were
        // consumed, so whatever follows the chunk would still be read from the right place.
        EXPECT_EQ(lue.Lit32(), Seize({1, 2, 3}));
    }
    {
        // A silence chunk of four billion samples in a ten-sample track.
        Piste lue;
        // The count is cut to the declared length, so the track ends at 10 samples and does not
        // grow to the size the chunk claims.
        ASSERT_TRUE(Relit(Concat({entete(10), Morceau(0, 0xFFFFFFF0u)}), lue));
        EXPECT_EQ(GetLongueurFluxPiste(lue.portee), 10u);
    }
    // An unknown tag, and data that end early.
    for (const Octets &o : {Concat({entete(3), Morceau(7, 3)}), Concat({entete(3), Morceau(1, 3), {1, 0}}),
                            Concat({entete(0x7FFFFFFF), Morceau(1, 0x7FFFFFFF)})}) {
        // The second input promises three 2-byte samples and holds one; the third promises
        // 0x7FFFFFFF and holds none, a byte count that would not fit in a signed 32-bit integer.
        Piste lue;
        EXPECT_FALSE(Relit(o, lue));
    }
}

// s[i] = i + 1, a marker at 300.
struct Rampe : Piste {
    Rampe()
    {
        std::vector<int32_t> s(500);
        // No value in the ramp is zero, so a zero found after an edit is always inserted silence.
        for (int i = 0; i < 500; i++)
            s[(size_t)i] = (i + 1) << 16;
        Ecrit32(s);
        AjouteMarqueur(portee, 300);
    }
    // Indexes a copy of the whole track without a bounds check, so i must lie inside the track;
    // At32 goes through the reader instead.
    int32_t At(int i) const { return Lit32()[(size_t)i] >> 16; }
};

TEST(EditionPiste, BoundedInsertAndDeleteKeepTheMarkerAndWhatFollows)
{
    {
        Rampe r;
        ASSERT_TRUE(InsereEspacePisteNumerique(r.portee, 100, 50, true));
        const std::vector<int32_t> s = r.Lit32();
        ASSERT_EQ(s.size(), 500u);
        for (int i = 0; i < 500; i++) {
            // The audio from 100 moves right by 50 but only up to the marker: index 150 holds 101
            // and index 299 holds 250. The values 251 to 300 are pushed out and lost, and index
            // 300 still holds 301.
            const int32_t attendu = i < 100 ? i + 1 : i < 150 ? 0 : i < 300 ? i - 50 + 1 : i + 1;
            ASSERT_EQ(s[(size_t)i] >> 16, attendu) << i;
        }
        EXPECT_EQ(GetMarqueur(r.portee, 0), 300u);
    }
    {
        Rampe r;
        ASSERT_TRUE(SupprimeDataPisteNumerique(r.portee, 100, 50, true));
        const std::vector<int32_t> s = r.Lit32();
        ASSERT_EQ(s.size(), 500u);
        for (int i = 0; i < 500; i++) {
            // The audio after the cut moves left as far as the marker: index 100 holds 151 and
            // index 249 holds 300. The 50 places freed before the marker become silence, so the
            // length stays 500.
            const int32_t attendu = i < 100 ? i + 1 : i < 250 ? i + 50 + 1 : i < 300 ? 0 : i + 1;
            ASSERT_EQ(s[(size_t)i] >> 16, attendu) << i;
        }
    }
    {
        // Inside the segment's last n samples the gap is only silenced.
        Rampe r;
        // Only 20 samples separate 280 from the marker, fewer than the 50 asked for, so 280 to 299
        // are silenced and nothing is shifted.
        ASSERT_TRUE(InsereEspacePisteNumerique(r.portee, 280, 50, true));
        EXPECT_EQ(r.At(279), 280);
        EXPECT_EQ(r.At(280), 0);
        EXPECT_EQ(r.At(299), 0);
        EXPECT_EQ(r.At(300), 301);
    }
}

TEST(EditionPiste, UnboundedEditsMoveTheAudioAndDropMarkersInsideACut)
{
    {
        Rampe r;
        ASSERT_TRUE(InsereEspacePisteNumerique(r.portee, 100, 50, false));
        EXPECT_EQ(GetLongueurFluxPiste(r.portee), 550u);
        EXPECT_EQ(r.At(149), 0);
        EXPECT_EQ(r.At(150), 101);
        EXPECT_EQ(GetMarqueur(r.portee, 0), 300u); // markers keep their places
        // Past the end nothing happens.
        ASSERT_TRUE(InsereEspacePisteNumerique(r.portee, 550, 50, false));
        EXPECT_EQ(GetLongueurFluxPiste(r.portee), 550u);
    }
    {
        Rampe r;
        // This marker lies inside the cut from 100 to 149 and must vanish; the one at 300 keeps
        // its number even though the audio under it has moved.
        AjouteMarqueur(r.portee, 120);
        ASSERT_TRUE(SupprimeDataPisteNumerique(r.portee, 100, 50, false));
        EXPECT_EQ(GetLongueurFluxPiste(r.portee), 450u);
        EXPECT_EQ(r.At(100), 151);
        ASSERT_EQ(GetNbMarqueurs(r.portee), 1);
        EXPECT_EQ(GetMarqueur(r.portee, 0), 300u);
        // A cut reaching past the end stops at the end.
        ASSERT_TRUE(SupprimeDataPisteNumerique(r.portee, 400, 1000, false));
        EXPECT_EQ(GetLongueurFluxPiste(r.portee), 400u);
    }
}

TEST(EditionPiste, ReadsPastTheEndAreSilenceAndWritesPastItFillTheGap)
{
    Piste p(44100, 8);
    const uint8_t un[] = {200};
    ASSERT_TRUE(WriteDataNatifPisteNumerique(p.portee, 3, un, 1));
    EXPECT_EQ(GetLongueurFluxPiste(p.portee), 4u);
    uint8_t lu[6] = {};
    // The six samples run from -1 to 4: one before the start, the three that the write at 3
    // skipped over, the written 200, and one past the end. All but the 200 read as 128, the 8-bit
    // silence.
    ASSERT_TRUE(ReadDataNatifPisteNumerique(p.portee, -1, lu, 6));
    const uint8_t attendu[] = {128, 128, 128, 128, 200, 128};
    EXPECT_EQ(memcmp(lu, attendu, 6), 0);
    // Position 10 is past the end, so it is refused unless the last argument allows the track to
    // be extended, which then sets its length to 10.
    EXPECT_FALSE(PositionnePisteNumerique(p.portee, 10, false));
    EXPECT_TRUE(PositionnePisteNumerique(p.portee, 10, true));
    EXPECT_EQ(GetLongueurFluxPiste(p.portee), 10u);
    // Erasing up to the end cuts; erasing inside silences.
    EXPECT_EQ(EraseDataPisteNumerique(p.portee, 3, 1), 1);
    ASSERT_TRUE(ReadDataNatifPisteNumerique(p.portee, 3, lu, 1));
    EXPECT_EQ(lu[0], 128);
    // The result tells the two cases apart: 1 above, where samples were silenced in place, and 0
    // here, where the range reached the end and the track was cut at 5.
    EXPECT_EQ(EraseDataPisteNumerique(p.portee, 5, 100), 0);
    EXPECT_EQ(GetLongueurFluxPiste(p.portee), 5u);
}

TEST(EditionPiste, CopyConvertsTheSourceAndMarksTheDestination)
{
    Piste p(22050, 16);
    p.Ecrit32(Seize(std::vector<int32_t>(100, 7)));
    // The rate is given as 16.16 fixed point. 44100 << 16 exceeds a signed 32-bit integer, hence
    // the unsigned constant.
    const int16_t source = NewFlux("Norm", 0, kStockageMemoire, 44100u << 16, 16);
    std::vector<int32_t> s = Seize(std::vector<int32_t>(200, 1000));
    ASSERT_EQ(WriteFlux32b(s.data(), 200, source), 200);
    // Overwrite from sample 50 with 200 samples at twice the track's rate.
    ASSERT_TRUE(CopieFluxDansPisteNumerique(nullptr, p.portee, source, 50, 0, false, 0, 200, -1));
    // 200 samples at 44100 Hz become 100 at the track's 22050 Hz, so the copy ends at 50 + 100 =
    // 150, past the old end at 100.
    EXPECT_EQ(GetLongueurFluxPiste(p.portee), 150u);
    EXPECT_EQ(p.At32(49), 7);
    EXPECT_EQ(p.At32(50), 1000);
    EXPECT_EQ(ChercheMarqueur(p.portee, 50), 0);
    // Mixing adds to what is there.
    ASSERT_TRUE(CopieFluxDansPisteNumerique(nullptr, p.portee, source, 0, 2, false, 0, 20, -1));
    EXPECT_EQ(p.At32(0), 1007);
    DisposeFlux(source);
}

TEST(EditionPiste, TheTrackEndsWhereItsSoundEndsAndItsSelectionIsAnAudioPosition)
{
    Piste p;
    PartitionHdl partition = p.partition;
    const uint32_t ticks = 3 * 40320;
    SetLongueurFluxPiste(p.portee, (uint32_t)TickToEchantillon(partition, 44100, ticks));
    // The length goes from ticks to whole samples and back to ticks, so up to 2 ticks of rounding
    // are allowed.
    EXPECT_NEAR(GetFinPortee(p.portee, false), (int32_t)ticks, 2);
    SetLongueurFluxPiste(p.portee, 0);
    EXPECT_EQ(GetFinPortee(p.portee, false), 0);
    const int16_t index = (int16_t)((*partition)->nbPortees - 1);
    (*partition)->selection.top = (*partition)->selection.bottom = index;
    EXPECT_TRUE(EstSelectionPositionAudio(partition));
    (*partition)->selection.top = (*partition)->selection.bottom = 0;
    // Staff 0 gives an audio position only when it is the audio track itself, so the expected
    // value is computed from index.
    EXPECT_EQ(EstSelectionPositionAudio(partition), index == 0);
}

}  // namespace

}  // namespace piste_numerique_test
