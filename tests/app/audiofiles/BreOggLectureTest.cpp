// Ogg Vorbis reading against oggdec: mono and stereo files made by oggenc,
// a chained file, the buffers handed to the output, the refusals with their
// reports, a damaged setup header, and a chunk decoded into a sample stream.
#include "BreAlertes.h"
#include "BreFiles.h"
#include "BreOggLecture.h"
#include "Flux.h"
#include "Memory.h"
#include "MpegTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace bre_ogg_lecture_test {

namespace {

// Both tools are needed: oggenc makes the files and oggdec the reference they are compared with.
bool Outils() { return HaveCommand("oggenc") && HaveCommand("oggdec"); }

// An Ogg Vorbis file of two tones peaking near -8 dBFS, and oggdec's
// decoding of it (which rounds where the decoder truncates, at a scale one
// part in 32768 larger: within 1 below half scale).
struct Fichier {
    std::vector<uint8_t> ogg;
    std::vector<int16_t> reference;
};

// When a step fails both vectors stay empty, so callers assert on them before using the result.
// The temporary files are named after nom: two calls with the same name overwrite each other's
// files.
Fichier FaitOgg(const std::string &nom, int hz, int canaux, double secondes)
{
    Fichier f;
    const std::string wav = CheminTemporaire(nom + ".wav"), ogg = CheminTemporaire(nom + ".ogg"),
                      raw = CheminTemporaire(nom + ".raw");
    // Two tones at -14 dBFS reach about 0.2 of full scale each, so their sum peaks near 0.4. That
    // is below half scale, where the tolerance of 1 used by Ecarts holds.
    if (!EcritWav(wav, Tons(hz, canaux, secondes, 440, 2500, -14), canaux, hz))
        return f;
    if (RunCommand({"oggenc", "-Q", "-q", "3", "-o", ogg, wav}) != 0)
        return f;
    // With -R the output has no WAV header, so the file can be read straight as 16-bit samples.
    if (RunCommand({"oggdec", "-Q", "-R", "-b", "16", "-o", raw, ogg}) != 0)
        return f;
    f.ogg = LitOctetsFichier(ogg);
    f.reference = LitPcmFichier(raw);
    return f;
}

// Counts the samples that differ by more than 1. The comparison ends at the shorter of n and a,
// and a difference in length is not counted, so callers check the sizes separately. b must hold at
// least as many samples as are compared.
size_t Ecarts(const std::vector<int16_t> &a, const int16_t *b, size_t n)
{
    size_t e = 0;
    for (size_t i = 0; i < n && i < a.size(); i++)
        e += std::abs(a[i] - b[i]) > 1;
    return e;
}

// An input in memory with its read position. The vector is only pointed to and must outlive the
// decoding.
struct Source {
    const std::vector<uint8_t> *o;
    size_t position;
};

// Reads like a file: near the end it gives fewer bytes than asked, and at the end 0, which tells
// the decoder that the input is over.
int32_t Lit(void *source, char *tampon, int32_t n)
{
    Source *s = (Source *)source;
    size_t k = std::min((size_t)n, s->o->size() - s->position);
    memcpy(tampon, s->o->data() + s->position, k);
    s->position += k;
    return (int32_t)k;
}

// What the decoder delivered: all the samples in one sequence, and the byte and channel counts of
// each call, so that the division into buffers can be checked too.
struct Collecte {
    std::vector<int16_t> pcm;
    std::vector<int32_t> octets, canaux;
    size_t arret = 0; // call that answers false (1-based), 0 none
};

// octets is a byte count, hence octets / 2 samples. The samples are stored before the answer is
// given, so a refused buffer is still counted. Once arret is reached each later call answers false
// as well: with arret 2, calls 2, 3 and so on.
Boolean Recoit(void *destination, const int16_t *pcm, int32_t octets, int32_t canaux)
{
    Collecte *c = (Collecte *)destination;
    c->pcm.insert(c->pcm.end(), pcm, pcm + octets / 2);
    c->octets.push_back(octets);
    c->canaux.push_back(canaux);
    return !(c->arret && c->octets.size() >= c->arret);
}

// Decodes from memory through Lit and Recoit. The sample size and format are checked only on
// success, since a refused stream need not have set them. hz and stereo may be null.
Boolean Decode(const std::vector<uint8_t> &o, Collecte *c, uint32_t *hz, uint8_t *stereo)
{
    Source s = {&o, 0};
    int16_t bits = 0;
    uint8_t format = 0;
    Boolean r = DecodeOggVorbis(&s, Lit, c, Recoit, hz, stereo, &bits, &format);
    if (r) {
        EXPECT_EQ(bits, 16);
        EXPECT_EQ(format, 1);
    }
    return r;
}

TEST(BreOggLecture, MonoAndStereoMatchOggdec)
{
    if (!Outils())
        GTEST_SKIP() << "vorbis-tools missing";
    struct Cas {
        int hz, canaux;
        size_t tampon; // largest buffer, bytes
    } cas[] = {{44100, 1, 16384}, {48000, 2, 16384}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.canaux);
        const Fichier f = FaitOgg("ton" + std::to_string(c.canaux), c.hz, c.canaux, 2.0);
        ASSERT_FALSE(f.ogg.empty());
        ASSERT_FALSE(f.reference.empty());
        Collecte col;
        uint32_t hz = 0;
        uint8_t stereo = 9;
        ASSERT_TRUE(Decode(f.ogg, &col, &hz, &stereo));
        EXPECT_EQ(hz, (uint32_t)c.hz);
        EXPECT_EQ(stereo, c.canaux == 2 ? 1 : 0);
        ASSERT_EQ(col.pcm.size(), f.reference.size());
        EXPECT_EQ(Ecarts(f.reference, col.pcm.data(), col.pcm.size()), 0u);
        // A buffer holds whole frames only, 2 bytes each in mono and 4 in stereo, so that no frame
        // is split between two calls.
        for (size_t i = 0; i < col.octets.size(); i++) {
            EXPECT_LE((size_t)col.octets[i], c.tampon);
            EXPECT_EQ(col.octets[i] % (2 * c.canaux), 0);
            EXPECT_EQ(col.canaux[i], c.canaux);
        }
        // The memory entry point: the handle holds the same output.
        uint8_t deux = 9;
        // The negative size is an upper limit far above these two seconds of sound, so nothing is
        // cut or filled.
        Handle h = DecodeOggMemoire(f.ogg.data(), (int32_t)f.ogg.size(), -100000000, &hz, &deux, nullptr, nullptr);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ((size_t)GetTailleHandle(h), f.reference.size() * 2);
        EXPECT_EQ(Ecarts(f.reference, (const int16_t *)*h, f.reference.size()), 0u);
        DisposeHandleMem(h);
        // The stdio entry point: from the file's current position into a
        // temporary file.
        const std::string chemin = CheminTemporaire("fichier.ogg");
        // Fifty bytes that are not Ogg come first. The file is positioned after them, and the
        // decoder must start there rather than at the beginning.
        std::vector<uint8_t> precede(50, 0x20);
        precede.insert(precede.end(), f.ogg.begin(), f.ogg.end());
        ASSERT_TRUE(EcritOctetsFichier(chemin, precede));
        FILE *fichier = fopen(chemin.c_str(), "rb");
        ASSERT_NE(fichier, nullptr);
        ASSERT_EQ(fseek(fichier, 50, SEEK_SET), 0);
        TempInitDossier();
        const int16_t temp = TempNew("ogg", 0);
        ASSERT_GT(temp, 0);
        hz = 0;
        EXPECT_TRUE(DecodeOggFichier(fichier, temp, &hz, &deux, nullptr, nullptr));
        fclose(fichier);
        EXPECT_EQ(hz, (uint32_t)c.hz);
        ASSERT_EQ(TempGetSize(temp), (int32_t)(f.reference.size() * 2));
        std::vector<int16_t> lu(f.reference.size());
        // Back to the start, wherever the decoding left the position.
        TempSetPos(temp, 0);
        ASSERT_EQ(TempRead(lu.data(), 2, (int32_t)lu.size(), temp), (int32_t)lu.size());
        EXPECT_EQ(Ecarts(f.reference, lu.data(), lu.size()), 0u);
        TempDispose(temp);
        // Stopped by the output: what the stopping packet held is still
        // delivered, then nothing more, and the result is 0.
        Collecte arrete;
        arrete.arret = 2;
        EXPECT_FALSE(Decode(f.ogg, &arrete, nullptr, nullptr));
        // At least 2 rather than exactly 2, because the rest of the stopping packet may arrive in
        // further calls.
        EXPECT_GE(arrete.octets.size(), 2u);
        EXPECT_LT(arrete.pcm.size(), f.reference.size());
    }
}

TEST(BreOggLecture, ChainedStreamsAreOneSequence)
{
    if (!Outils())
        GTEST_SKIP() << "vorbis-tools missing";
    // The two streams differ in both rate and channel count, so the results show which of them the
    // reported format describes.
    const Fichier a = FaitOgg("mono22", 22050, 1, 1.0), b = FaitOgg("stereo44", 44100, 2, 1.0);
    ASSERT_FALSE(a.ogg.empty());
    ASSERT_FALSE(b.ogg.empty());
    std::vector<uint8_t> chaine = a.ogg;
    chaine.insert(chaine.end(), b.ogg.begin(), b.ogg.end());
    Collecte col;
    uint32_t hz = 0;
    uint8_t stereo = 9;
    ASSERT_TRUE(Decode(chaine, &col, &hz, &stereo));
    // The format reported is that of the last stream, although the sequence begins with mono at
    // 22050 Hz.
    EXPECT_EQ(hz, 44100u);
    EXPECT_EQ(stereo, 1);
    // Nothing is converted: the mono samples come first, then the interleaved stereo ones, which
    // therefore begin at a.reference.size().
    ASSERT_EQ(col.pcm.size(), a.reference.size() + b.reference.size());
    EXPECT_EQ(Ecarts(a.reference, col.pcm.data(), a.reference.size()), 0u);
    EXPECT_EQ(Ecarts(b.reference, col.pcm.data() + a.reference.size(), b.reference.size()), 0u);
    EXPECT_EQ(col.canaux.front(), 1);
    EXPECT_EQ(col.canaux.back(), 2);
}

// Ogg's page checksum (polynomial 0x04C11DB7, no reflection).
uint32_t SommeOgg(const std::vector<uint8_t> &o, size_t debut, size_t n)
{
    uint32_t crc = 0;
    for (size_t i = 0; i < n; i++) {
        // The byte enters at the top of the register. A single byte 1 gives 0x01000000, seven
        // shifts bring it to 0x80000000, and the eighth pushes the bit out and leaves 0x04C11DB7.
        crc ^= (uint32_t)o[debut + i] << 24;
        for (int k = 0; k < 8; k++)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

TEST(BreOggLecture, RefusalsAndTheirReports)
{
    RemetAZeroRapportsErreurs();
    // Fewer than 8192 bytes without a page: nothing to decode, no report.
    const std::vector<uint8_t> court(5000, 0x41);
    Collecte c;
    uint32_t hz = 7;
    EXPECT_FALSE(Decode(court, &c, &hz, nullptr));
    // hz started at 7, so the 0 shows that a refusal writes it too.
    EXPECT_EQ(hz, 0u);
    EXPECT_EQ(DecodeOggMemoire(court.data(), (int32_t)court.size(), -1000, nullptr, nullptr, nullptr, nullptr),
              nullptr);
    EXPECT_EQ(GetNbRapportsErreurs(), 0);
    const std::vector<uint8_t> long_(20000, 0x41);
    EXPECT_FALSE(Decode(long_, &c, nullptr, nullptr));
    EXPECT_STREQ(GetDernierRapportErreur(), "Input does not appear to be an Ogg bitstream.\n");
    EXPECT_TRUE(c.octets.empty());
    if (!Outils())
        GTEST_SKIP() << "vorbis-tools missing";
    const Fichier f = FaitOgg("entetes", 44100, 1, 0.5);
    ASSERT_FALSE(f.ogg.empty());
    // Cut inside the headers.
    std::vector<uint8_t> coupe(f.ogg.begin(), f.ogg.begin() + 200);
    RemetAZeroRapportsErreurs();
    EXPECT_FALSE(Decode(coupe, &c, nullptr, nullptr));
    EXPECT_STREQ(GetDernierRapportErreur(), "End of file before finding all Vorbis Ogg headers!\n");
    // The second page (comment and setup headers) with its setup packet's
    // type byte changed and the page's checksum made good again: the
    // stream is refused rather than decoded without a setup.
    size_t page2 = 0;
    // The search starts at 4 to pass over the mark of the first page.
    for (size_t i = 4; i + 4 < f.ogg.size(); i++)
        if (memcmp(&f.ogg[i], "OggS", 4) == 0) {
            page2 = i;
            break;
        }
    ASSERT_GT(page2, 0u);
    std::vector<uint8_t> abime = f.ogg;
    // Byte 26 of a page header gives the number of lacing values, which follow from byte 27. The
    // packets' data come right after them.
    const size_t segments = abime[page2 + 26];
    // The page is 27 header bytes, the lacing values, and the data whose length is their sum,
    // added in the loop below.
    size_t taillePage = 27 + segments, debutPaquet = page2 + 27 + segments, premier = 0;
    for (size_t s = 0; s < segments; s++)
        taillePage += abime[page2 + 27 + s];
    // The comment packet's length: its lacing values up to one below 255.
    for (size_t s = 0; s < segments; s++) {
        // A packet of 300 bytes is laced as 255 and 45, and one of 510 as 255, 255 and 0, so the
        // first value below 255 is always the packet's last.
        premier += abime[page2 + 27 + s];
        if (abime[page2 + 27 + s] < 255)
            break;
    }
    ASSERT_EQ(abime[debutPaquet + premier], 5); // the setup header's type
    ASSERT_EQ(memcmp(&abime[debutPaquet + premier + 1], "vorbis", 6), 0);
    // The letter after the type byte changes, so the packet no longer bears the "vorbis"
    // signature.
    abime[debutPaquet + premier + 1] = 'X';
    // The checksum is computed with its own four bytes at zero, then stored low byte first. With a
    // wrong checksum the page would be dropped as a whole and the setup packet would never be
    // examined.
    memset(&abime[page2 + 22], 0, 4);
    const uint32_t crc = SommeOgg(abime, page2, taillePage);
    for (int k = 0; k < 4; k++)
        abime[page2 + 22 + (size_t)k] = (uint8_t)(crc >> (8 * k));
    RemetAZeroRapportsErreurs();
    Collecte d;
    EXPECT_FALSE(Decode(abime, &d, nullptr, nullptr));
    EXPECT_TRUE(d.octets.empty());
    EXPECT_STREQ(GetDernierRapportErreur(), "Corrupt secondary Ogg header.  Exiting.\n");
}

// Copies with bytes changed at random decode or fail, quickly, without a
// sanitizer report.
TEST(BreOggLecture, DamagedCopies)
{
    if (!Outils())
        GTEST_SKIP() << "vorbis-tools missing";
    const Fichier f = FaitOgg("abime", 22050, 2, 0.3);
    ASSERT_FALSE(f.ogg.empty());
    // The fixed seed gives the same damaged copies in each run.
    std::mt19937 alea(124);
    double pire = 0;
    for (int copie = 0; copie < 1000; copie++) {
        std::vector<uint8_t> abime = f.ogg;
        // One to six changes, each an XOR with 1 to 255, never 0, so that each one really alters
        // its byte.
        const int changes = 1 + (int)(alea() % 6);
        for (int k = 0; k < changes; k++)
            abime[alea() % abime.size()] ^= (uint8_t)(1 + alea() % 255);
        Collecte c;
        const auto debut = std::chrono::steady_clock::now();
        Decode(abime, &c, nullptr, nullptr);
        // The slowest single copy is kept, not the total, so one decoding that hangs on shows up.
        pire = std::max(pire, std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count());
        ASSERT_LE(c.pcm.size(), f.reference.size() + 100000);
    }
    EXPECT_LT(pire, 1.0);
}

TEST(BreOggLecture, ChunkIntoSampleStream)
{
    if (!Outils())
        GTEST_SKIP() << "vorbis-tools missing";
    const Fichier f = FaitOgg("flux", 44100, 1, 0.5);
    ASSERT_FALSE(f.ogg.empty());
    // The chunk sits between other bytes of the file.
    std::vector<uint8_t> fichier(100, 0x55);
    fichier.insert(fichier.end(), f.ogg.begin(), f.ogg.end());
    fichier.resize(fichier.size() + 300, 0x66);
    const std::string chemin = CheminTemporaire("chunk.bin");
    ASSERT_TRUE(EcritOctetsFichier(chemin, fichier));
    const uint32_t n = (uint32_t)f.reference.size();
    // The expected count is in turn what the chunk gives, 10 samples more, and 10 fewer.
    for (int32_t ecart : {0, 10, -10}) {
        SCOPED_TRACE(ecart);
        const int16_t flux = NewFlux("Ogg", 0, kStockageFichier, PackSampleRate(44100), 16);
        ASSERT_NE(flux, 0);
        ASSERT_TRUE(OpenFile(chemin.c_str(), "rb"));
        std::vector<uint8_t> avant(100);
        // Reading the leading bytes leaves the current file at the chunk, where DecodeOggFlux
        // starts.
        ReadBlock(avant.data(), 100);
        EXPECT_EQ(DecodeOggFlux(flux, (uint32_t)f.ogg.size(), (uint32_t)((int32_t)n + ecart)), 0);
        uint8_t suivant = 0;
        ReadBlock(&suivant, 1);
        CloseFile();
        // The next byte is the first one after the chunk: the decoder must leave the file exactly
        // there, even when fewer samples are expected than the chunk gives.
        EXPECT_EQ(suivant, 0x66);
        EXPECT_EQ(GetPosFlux(flux), (uint32_t)((int32_t)n + ecart));
        std::vector<int32_t> lus(n + 10);
        SetPosFlux(flux, 0);
        ReadFlux32b(lus.data(), (int32_t)lus.size(), flux);
        size_t faux = 0;
        // The 16-bit samples come back in the top halves of 32-bit values, hence the shift. All n
        // are compared even for -10: the stream's position then ends at n - 10, but the last ten
        // samples must still read back as decoded.
        for (uint32_t i = 0; i < n; i++)
            faux += std::abs((lus[i] >> 16) - f.reference[i]) > 1;
        EXPECT_EQ(faux, 0u);
        if (ecart > 0) {
            // The ten samples added to reach the expected count are silence.
            for (uint32_t i = n; i < n + 10; i++)
                EXPECT_EQ(lus[i], 0);
        }
        DisposeFlux(flux);
    }
}

} // namespace

}  // namespace bre_ogg_lecture_test
