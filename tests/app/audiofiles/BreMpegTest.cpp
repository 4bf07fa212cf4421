// The MPEG audio decoder against other programs: Layer III files made by
// lame and Layer II files made by twolame decode to what mpg123 gives
// within rounding; the blocks, the reported format, stops, unsupported
// streams, the streams with no Layer II table, and damaged data.
#include "BreAlertes.h"
#include "BreFiles.h"
#include "BreMpeg.h"
#include "Flux.h"
#include "MpegTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace bre_mpeg_test {

namespace {

struct Decodage {
    std::vector<int16_t> pcm;
    std::vector<int32_t> canaux; // of each block
    int32_t arret = 0;           // the block whose answer stops (1-based), 0 none
};

Decodage *gDecodage;

int32_t Collecte(const void *pcm, int32_t canaux, int32_t trames)
{
    gDecodage->canaux.push_back(canaux);
    const int16_t *s = (const int16_t *)pcm;
    gDecodage->pcm.insert(gDecodage->pcm.end(), s, s + trames * canaux);
    return gDecodage->arret && (int32_t)gDecodage->canaux.size() >= gDecodage->arret ? 1 : 0;
}

int16_t Decode(const std::vector<uint8_t> &octets, Decodage *d, uint32_t *hz, uint16_t *stereo)
{
    gDecodage = d;
    return DecodeMpegMemoire(octets.data(), (uint32_t)octets.size(), Collecte, hz, stereo);
}

bool OutilsPresents(std::initializer_list<const char *> noms)
{
    for (const char *n : noms)
        if (!HaveCommand(n))
            return false;
    return true;
}

// Encodes tones with the given encoder arguments (the input WAV and the
// output file are appended); the encoded bytes, or nothing.
std::vector<uint8_t> Encode(const std::string &nom, const std::vector<std::string> &encodeur,
                            const std::vector<int16_t> &s, int canaux, int hz)
{
    const std::string wav = CheminTemporaire(nom + ".wav"), sortie = CheminTemporaire(nom);
    if (!EcritWav(wav, s, canaux, hz))
        return {};
    std::vector<std::string> argv = encodeur;
    argv.push_back(wav);
    argv.push_back(sortie);
    if (RunCommand(argv) != 0)
        return {};
    return LitOctetsFichier(sortie);
}

std::vector<int16_t> Mpg123(const std::vector<uint8_t> &octets, const std::string &nom)
{
    const std::string chemin = CheminTemporaire(nom + ".ref");
    if (!EcritOctetsFichier(chemin, octets))
        return {};
    std::string sortie;
    if (RunCommand({"mpg123", "--no-gapless", "-s", "-q", chemin}, &sortie) != 0)
        return {};
    std::vector<int16_t> s(sortie.size() / 2);
    memcpy(s.data(), sortie.data(), s.size() * 2);
    return s;
}

struct Cas {
    const char *nom;
    int hz, canaux;
    double f2;
    std::vector<std::string> encodeur;
    uint32_t hzAttendu;
    uint16_t stereoAttendu;
};

void VerifieContreMpg123(const Cas &c)
{
    SCOPED_TRACE(c.nom);
    const std::vector<int16_t> tons = Tons(c.hz, c.canaux, 2.0, 1000, c.f2, c.f2 > 0 ? -7 : -1);
    const std::vector<uint8_t> octets = Encode(c.nom, c.encodeur, tons, c.canaux, c.hz);
    ASSERT_GT(octets.size(), 1000u);
    const std::vector<int16_t> reference = Mpg123(octets, c.nom);
    ASSERT_GT(reference.size(), 10000u);
    Decodage d;
    uint32_t hz = 0;
    uint16_t stereo = 9;
    ASSERT_EQ(Decode(octets, &d, &hz, &stereo), 0);
    EXPECT_EQ(hz, c.hzAttendu);
    EXPECT_EQ(stereo, c.stereoAttendu);
    EXPECT_EQ(d.pcm.size(), reference.size());
    EXPECT_GE(RapportSignalBruit(reference, d.pcm), 80.0);
}

TEST(BreMpeg, LayerThreeMatchesMpg123)
{
    if (!OutilsPresents({"lame", "mpg123"}))
        GTEST_SKIP() << "lame or mpg123 missing";
    const std::vector<Cas> cas = {
        {"cbr128.mp3", 44100, 2, 0, {"lame", "-t", "--quiet", "--cbr", "-b", "128", "-m", "j", "--resample", "44.1"},
         44100, 1},
        {"cbr128two.mp3", 44100, 2, 3000, {"lame", "-t", "--quiet", "--cbr", "-b", "128", "-m", "j", "--resample", "44.1"},
         44100, 1},
        {"v0.mp3", 44100, 2, 0, {"lame", "-t", "--quiet", "-V0", "--resample", "44.1"}, 44100, 1},
        {"v0two.mp3", 44100, 2, 440, {"lame", "-t", "--quiet", "-V0", "--resample", "44.1"}, 44100, 1},
        {"mono48.mp3", 48000, 1, 0, {"lame", "-t", "--quiet", "--cbr", "-b", "64", "-m", "m", "--resample", "48"}, 48000,
         0},
        {"dual.mp3", 44100, 2, 3000, {"lame", "-t", "--quiet", "--cbr", "-b", "128", "-m", "d", "--resample", "44.1"},
         44100, 1},
        {"lsf22.mp3", 22050, 2, 0, {"lame", "-t", "--quiet", "--cbr", "-b", "64", "-m", "j", "--resample", "22.05"},
         22050, 1},
        {"lsf22two.mp3", 22050, 2, 3000, {"lame", "-t", "--quiet", "--cbr", "-b", "64", "-m", "j", "--resample", "22.05"},
         22050, 1},
        // MPEG-2.5 (its sync's last bit clear), with the 8 kHz bands.
        {"m25-8.mp3", 8000, 2, 0, {"lame", "-t", "--quiet", "-b", "16", "--resample", "8"}, 8000, 1},
        {"m25-11.mp3", 11025, 1, 0, {"lame", "-t", "--quiet", "--cbr", "-b", "32", "-m", "m", "--resample", "11.025"},
         11025, 0},
        {"m25-12two.mp3", 12000, 2, 1500, {"lame", "-t", "--quiet", "-b", "24", "-m", "j", "--resample", "12"}, 12000,
         1},
    };
    for (const Cas &c : cas)
        VerifieContreMpg123(c);
}

// Files as lame writes them by default, with the Info frame and the LAME
// tag: decoded from a file without gaps, they equal plain `mpg123 -s`
// sample for sample from the first on (the encoder's frame, its delay and
// its padding cut), at every version.
TEST(BreMpeg, DefaultLameFilesDecodeAsMpg123PlaysThem)
{
    if (!OutilsPresents({"lame", "mpg123"}))
        GTEST_SKIP() << "lame or mpg123 missing";
    struct Defaut {
        const char *nom;
        int hz, canaux;
        std::vector<std::string> encodeur;
        bool resample; // lame's resampler delays the tone by its own filter
    } cas[] = {
        {"defaut.mp3", 44100, 2, {"lame", "--quiet"}, false},
        {"vbr.mp3", 44100, 2, {"lame", "--quiet", "-V", "2"}, false},
        {"lsf.mp3", 22050, 1, {"lame", "--quiet", "-b", "32", "-m", "m"}, true},
        {"m25.mp3", 8000, 2, {"lame", "--quiet", "-b", "16", "--resample", "8"}, true},
    };
    for (const Defaut &c : cas) {
        SCOPED_TRACE(c.nom);
        const std::vector<uint8_t> octets = Encode(c.nom, c.encodeur, Tons(c.hz, c.canaux, 1.3, 660, 0, -6), c.canaux, c.hz);
        ASSERT_GT(octets.size(), 500u);
        const std::string chemin = CheminTemporaire(c.nom);
        std::string sortie;
        ASSERT_EQ(RunCommand({"mpg123", "-s", "-q", chemin}, &sortie), 0);
        std::vector<int16_t> reference(sortie.size() / 2);
        memcpy(reference.data(), sortie.data(), reference.size() * 2);
        ASSERT_GT(reference.size(), 1000u);
        FILE *f = fopen(chemin.c_str(), "rb");
        ASSERT_NE(f, nullptr);
        Decodage d;
        gDecodage = &d;
        uint32_t hz = 0;
        uint16_t deux = 9;
        EXPECT_EQ(DecodeMpegFichier(f, Collecte, &hz, &deux, true), 0);
        fclose(f);
        EXPECT_EQ(d.pcm.size(), reference.size());
        EXPECT_GE(RapportSignalBruit(reference, d.pcm), 80.0);
        // The source's first samples: a tone that starts at full level, not
        // 51 ms of silence.
        if (c.resample)
            continue;
        size_t premier = 0;
        while (premier < d.pcm.size() && std::abs(d.pcm[premier]) < 500)
            premier++;
        EXPECT_LT(premier, (size_t)(c.hz / 200 * c.canaux)) << "the first loud sample";
    }
}

TEST(BreMpeg, LayerTwoMatchesMpg123)
{
    if (!OutilsPresents({"twolame", "mpg123"}))
        GTEST_SKIP() << "twolame or mpg123 missing";
    const std::vector<Cas> cas = {
        {"s48.mp2", 48000, 2, 0, {"twolame", "--quiet", "-b", "192", "-m", "s"}, 48000, 1},
        {"s44.mp2", 44100, 2, 0, {"twolame", "--quiet", "-b", "256", "-m", "s"}, 44100, 1},
        {"j44.mp2", 44100, 2, 3000, {"twolame", "--quiet", "-b", "256", "-m", "j"}, 44100, 1},
        {"m48.mp2", 48000, 1, 0, {"twolame", "--quiet", "-b", "48", "-m", "m"}, 48000, 0},
        {"lsf22.mp2", 22050, 2, 0, {"twolame", "--quiet", "-b", "64", "-m", "j"}, 22050, 1},
    };
    for (const Cas &c : cas)
        VerifieContreMpg123(c);
}

// A full-scale square wave overshoots after coding: the samples saturate
// instead of wrapping round to the other sign.
TEST(BreMpeg, FullScaleSaturates)
{
    if (!OutilsPresents({"lame", "mpg123"}))
        GTEST_SKIP() << "lame or mpg123 missing";
    std::vector<int16_t> tons = Tons(44100, 1, 1.0, 440, 0, 0);
    for (int16_t &v : tons)
        v = v > 0 ? 32400 : v < 0 ? -32400 : 0;
    const std::vector<uint8_t> octets =
        Encode("plein.mp3", {"lame", "-t", "--quiet", "--cbr", "-b", "128", "-m", "m"}, tons, 1, 44100);
    ASSERT_FALSE(octets.empty());
    const std::vector<int16_t> reference = Mpg123(octets, "plein.mp3");
    Decodage d;
    ASSERT_EQ(Decode(octets, &d, nullptr, nullptr), 0);
    ASSERT_EQ(d.pcm.size(), reference.size());
    int16_t haut = 0, bas = 0;
    size_t ecart = 0;
    for (size_t i = 0; i < d.pcm.size(); i++) {
        haut = std::max(haut, d.pcm[i]);
        bas = std::min(bas, d.pcm[i]);
        ecart = std::max(ecart, (size_t)std::abs(d.pcm[i] - reference[i]));
    }
    EXPECT_EQ(haut, 32767);
    EXPECT_EQ(bas, -32768);
    EXPECT_LE(ecart, 2u);
}

TEST(BreMpeg, BlocksChannelsAndStops)
{
    if (!OutilsPresents({"lame"}))
        GTEST_SKIP() << "lame missing";
    const std::vector<uint8_t> mono = Encode("bloc-mono.mp3", {"lame", "-t", "--quiet", "--cbr", "-b", "64", "-m", "m"},
                                             Tons(44100, 1, 0.5, 440, 0, -6), 1, 44100);
    const std::vector<uint8_t> stereo = Encode(
        "bloc-stereo.mp3", {"lame", "-t", "--quiet", "--cbr", "-b", "128", "-m", "j"}, Tons(44100, 2, 0.5, 440, 0, -6),
        2, 44100);
    ASSERT_FALSE(mono.empty());
    ASSERT_FALSE(stereo.empty());
    // Frames of a CBR 64 kbit/s 44.1 kHz stream without padding: 208 or 209
    // bytes; count them by their headers.
    size_t trames = 0;
    for (size_t i = 0; i + 1 < mono.size(); i++)
        if (mono[i] == 0xFF && (mono[i + 1] & 0xFE) == 0xFA)
            trames++, i += 200;
    Decodage d;
    uint16_t deux = 9;
    ASSERT_EQ(Decode(mono, &d, nullptr, &deux), 0);
    EXPECT_EQ(deux, 0);
    EXPECT_EQ(d.canaux.size(), 2 * trames);
    EXPECT_EQ(d.pcm.size(), 576 * d.canaux.size());
    for (int32_t c : d.canaux)
        EXPECT_EQ(c, 1);

    Decodage s;
    ASSERT_EQ(Decode(stereo, &s, nullptr, &deux), 0);
    EXPECT_EQ(deux, 1);
    ASSERT_FALSE(s.canaux.empty());
    EXPECT_EQ(s.pcm.size(), 1152 * s.canaux.size());
    // Left and right hold the same tone.
    size_t differents = 0;
    for (size_t i = 0; i < s.pcm.size(); i += 2)
        differents += std::abs(s.pcm[i] - s.pcm[i + 1]) > 2;
    EXPECT_EQ(differents, 0u);

    // The same stream from a stdio file, from its current position on.
    const std::string chemin = CheminTemporaire("bloc-stereo-fichier.mp3");
    std::vector<uint8_t> precede(333, 0x00);
    precede.insert(precede.end(), stereo.begin(), stereo.end());
    ASSERT_TRUE(EcritOctetsFichier(chemin, precede));
    FILE *f = fopen(chemin.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(fseek(f, 333, SEEK_SET), 0);
    Decodage parFichier;
    gDecodage = &parFichier;
    uint32_t hz = 0;
    EXPECT_EQ(DecodeMpegFichier(f, Collecte, &hz, &deux, false), 0);
    fclose(f);
    EXPECT_EQ(hz, 44100u);
    EXPECT_EQ(parFichier.pcm, s.pcm);

    Decodage arret;
    arret.arret = 3;
    EXPECT_EQ(Decode(stereo, &arret, nullptr, nullptr), -1);
    EXPECT_EQ(arret.canaux.size(), 3u);
}

TEST(BreMpeg, StreamsWithoutFramesAndUnsupported)
{
    uint32_t hz = 7;
    uint16_t deux = 7;
    Decodage d;
    const std::vector<uint8_t> vide;
    EXPECT_EQ(Decode(vide, &d, &hz, &deux), -1);
    EXPECT_EQ(hz, 0u);
    EXPECT_EQ(deux, 0);
    std::vector<uint8_t> bruit(20000);
    std::mt19937 alea(5);
    for (uint8_t &o : bruit)
        o = (uint8_t)(alea() & 0x7F); // never a sync byte
    EXPECT_EQ(Decode(bruit, &d, nullptr, nullptr), -1);
    // A free-format header (bitrate index 0) gives no frame length: it is
    // passed over like any other byte.
    std::vector<uint8_t> libre = {0xFF, 0xFB, 0x00, 0x44};
    libre.resize(5000, 0);
    EXPECT_EQ(Decode(libre, &d, nullptr, nullptr), -1);
    EXPECT_TRUE(d.canaux.empty());
}

// Starts of the frames of an MPEG-1 Layer III stream, by their lengths.
std::vector<size_t> DebutsTrames(const std::vector<uint8_t> &o)
{
    static const int kDebits[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    static const int kHz[4] = {44100, 48000, 32000, 0};
    std::vector<size_t> d;
    for (size_t i = 0; i + 4 <= o.size();) {
        if (o[i] != 0xFF || (o[i + 1] & 0xFE) != 0xFA || !kDebits[o[i + 2] >> 4] || !kHz[(o[i + 2] >> 2) & 3])
            break;
        d.push_back(i);
        i += 144000 * kDebits[o[i + 2] >> 4] / kHz[(o[i + 2] >> 2) & 3] + ((o[i + 2] >> 1) & 1);
    }
    return d;
}

// A stream cut in the middle: the frames whose main data begin before the
// cut are dropped, without output; from the first frame whose main data
// are all there on, the output is the uncut stream's.
TEST(BreMpeg, CutStreamDropsFramesUntilTheReservoirFills)
{
    if (!OutilsPresents({"lame"}))
        GTEST_SKIP() << "lame missing";
    const std::vector<uint8_t> vbr =
        Encode("coupe.mp3", {"lame", "-t", "--quiet", "-V0"}, Tons(44100, 2, 1.0, 440, 6000, -7), 2, 44100);
    const std::vector<size_t> debuts = DebutsTrames(vbr);
    ASSERT_GT(debuts.size(), 30u);
    Decodage entier;
    ASSERT_EQ(Decode(vbr, &entier, nullptr, nullptr), 0);
    ASSERT_EQ(entier.canaux.size(), 2 * debuts.size());
    // The first frame after the cut whose main data start in an earlier
    // frame.
    size_t coupe = 20;
    while (coupe < debuts.size() && ((vbr[debuts[coupe] + 4] << 1) | (vbr[debuts[coupe] + 5] >> 7)) == 0)
        coupe++;
    ASSERT_LT(coupe, debuts.size() - 5);
    const std::vector<uint8_t> reste(vbr.begin() + (long)debuts[coupe], vbr.end());
    Decodage d;
    ASSERT_EQ(Decode(reste, &d, nullptr, nullptr), 0);
    const size_t trames = debuts.size() - coupe;
    ASSERT_LT(d.canaux.size(), 2 * trames) << "the first frame is dropped";
    ASSERT_GE(d.canaux.size(), 2 * trames - 8);
    const size_t decalage = entier.pcm.size() - d.pcm.size();
    // The first granule lacks the overlap of the one before it.
    size_t differents = 0;
    for (size_t i = 2 * 1152; i < d.pcm.size(); i++)
        differents += d.pcm[i] != entier.pcm[decalage + i];
    EXPECT_EQ(differents, 0u);
}

struct Questions {
    std::vector<std::string> textes;
    int16_t reponse = 1;
} gQuestions;

int16_t Repond(int16_t genre, int16_t, const char *texte)
{
    if (genre == kReponseAlerteQuestion)
        gQuestions.textes.push_back(texte ? texte : "");
    return gQuestions.reponse;
}

// Streams Layer II has no table for ask, frame by frame, whether to skip.
TEST(BreMpeg, LayerTwoStreamsWithoutTableAsk)
{
    if (!OutilsPresents({"twolame"}))
        GTEST_SKIP() << "twolame missing";
    // twolame refuses mono at 224 kbit/s: its 192 kbit/s frames are given
    // 224 kbit/s headers and padded to that frame length (731 bytes).
    const std::vector<uint8_t> mono192 = Encode("m192.mp2", {"twolame", "--quiet", "-b", "192", "-m", "m"},
                                                Tons(44100, 1, 0.3, 440, 0, -6), 1, 44100);
    const std::vector<uint8_t> s32 = Encode("s32.mp2", {"twolame", "--quiet", "-b", "128", "-m", "s"},
                                            Tons(32000, 2, 0.2, 440, 0, -6), 2, 32000);
    ASSERT_FALSE(mono192.empty());
    ASSERT_FALSE(s32.empty());
    std::vector<uint8_t> mono224;
    size_t trames = 0;
    for (size_t i = 0; i + 4 <= mono192.size();) {
        ASSERT_EQ(mono192[i], 0xFF);
        ASSERT_EQ(mono192[i + 2] >> 4, 10); // 192 kbit/s
        const size_t longueur = 626 + ((mono192[i + 2] >> 1) & 1);
        std::vector<uint8_t> trame(mono192.begin() + (long)i,
                                   mono192.begin() + (long)std::min(mono192.size(), i + longueur));
        trame[2] = (uint8_t)((11 << 4) | (trame[2] & 0x0C)); // 224 kbit/s, no padding
        trame.resize(731, 0);
        mono224.insert(mono224.end(), trame.begin(), trame.end());
        trames++;
        i += longueur;
    }
    SetProcReponseAlerte(Repond);
    struct Attente {
        const std::vector<uint8_t> *octets;
        int16_t reponse;
        const char *question;
        int16_t resultat;
    } cas[] = {
        {&mono224, 1, "Impossible to process this frame (unknown bitrate#1). Skip ?", 0},
        {&mono224, 2, "Impossible to process this frame (unknown bitrate#1). Skip ?", -1},
        {&s32, 1, "Impossible to process this frame  (unknown sample rate). Skip ?", 0},
        {&s32, 2, "Impossible to process this frame  (unknown sample rate). Skip ?", -1},
    };
    for (const Attente &a : cas) {
        gQuestions = Questions();
        gQuestions.reponse = a.reponse;
        Decodage d;
        testing::internal::CaptureStderr();
        EXPECT_EQ(Decode(*a.octets, &d, nullptr, nullptr), a.resultat);
        const std::string erreurs = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(d.canaux.empty());
        ASSERT_FALSE(gQuestions.textes.empty());
        for (const std::string &t : gQuestions.textes) {
            EXPECT_EQ(t, a.question);
        }
        if (a.reponse == 2) {
            EXPECT_EQ(gQuestions.textes.size(), 1u);
        } else if (a.octets == &mono224) {
            EXPECT_EQ(gQuestions.textes.size(), trames);
        }
        if (a.octets == &s32) {
            EXPECT_NE(erreurs.find("sampling freq. not ok/n"), std::string::npos);
        }
    }
    SetProcReponseAlerte(nullptr);
}

// Damage: hand-made side information at its limits, then copies of real
// files with bytes changed at random. Each decodes or fails, quickly,
// without a sanitizer report.
TEST(BreMpeg, DamagedStreams)
{
    if (!OutilsPresents({"lame", "twolame"}))
        GTEST_SKIP() << "lame or twolame missing";
    const std::vector<uint8_t> l3 = Encode("dmg.mp3", {"lame", "-t", "--quiet", "--cbr", "-b", "128", "-m", "j"},
                                           Tons(44100, 2, 0.15, 440, 5000, -7), 2, 44100);
    const std::vector<uint8_t> lsf = Encode(
        "dmg22.mp3", {"lame", "-t", "--quiet", "--cbr", "-b", "64", "-m", "j", "--resample", "22.05"},
        Tons(22050, 2, 0.25, 440, 3000, -7), 2, 22050);
    const std::vector<uint8_t> l2 = Encode("dmg.mp2", {"twolame", "--quiet", "-b", "192", "-m", "j"},
                                           Tons(48000, 2, 0.15, 440, 5000, -7), 2, 48000);
    ASSERT_FALSE(l3.empty());
    ASSERT_FALSE(lsf.empty());
    ASSERT_FALSE(l2.empty());

    // Side information with every field at its top: main_data_begin 511,
    // big_values 511, regions past the band table, table 31 everywhere,
    // over main data of all ones (every code the longest escape).
    std::vector<uint8_t> extreme;
    for (int t = 0; t < 20; t++) {
        const uint8_t entete[4] = {0xFF, 0xFB, 0x90, 0x64}; // 128 kbit/s 44.1 kHz mid/side, no CRC
        extreme.insert(extreme.end(), entete, entete + 4);
        std::vector<uint8_t> reste(417 - 4, 0xFF);
        extreme.insert(extreme.end(), reste.begin(), reste.end());
    }
    Decodage d;
    EXPECT_EQ(Decode(extreme, &d, nullptr, nullptr), 0);
    EXPECT_FALSE(d.canaux.empty());
    for (int16_t v : d.pcm)
        ASSERT_TRUE(v >= -32768 && v <= 32767);

    SetReponseQuestions(true);
    std::mt19937 alea(224);
    for (const std::vector<uint8_t> *source : {&l3, &lsf, &l2}) {
        double pire = 0;
        for (int copie = 0; copie < 2000; copie++) {
            std::vector<uint8_t> abime = *source;
            const int changes = 1 + (int)(alea() % 8);
            for (int k = 0; k < changes; k++)
                abime[alea() % abime.size()] ^= (uint8_t)(1 + alea() % 255);
            Decodage e;
            auto debut = std::chrono::steady_clock::now();
            const int16_t r = Decode(abime, &e, nullptr, nullptr);
            pire = std::max(pire, std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count());
            ASSERT_TRUE(r == 0 || r == -1);
        }
        EXPECT_LT(pire, 1.0);
    }
}

// A single-channel chunk of the current file decoded into a sample stream:
// the leading samples skipped, the fade-in, and the stream fitted to the
// expected count either way.
TEST(BreMpeg, ChunkIntoSampleStream)
{
    if (!OutilsPresents({"lame"}))
        GTEST_SKIP() << "lame missing";
    const std::vector<uint8_t> mono = Encode("flux.mp3", {"lame", "-t", "--quiet", "--cbr", "-b", "64", "-m", "m"},
                                             Tons(44100, 1, 0.5, 440, 0, -3), 1, 44100);
    ASSERT_FALSE(mono.empty());
    Decodage d;
    ASSERT_EQ(Decode(mono, &d, nullptr, nullptr), 0);
    const std::vector<int16_t> &ref = d.pcm;
    ASSERT_GT(ref.size(), 5000u);
    const std::string chemin = CheminTemporaire("flux.mp3");
    const uint32_t saut = 1000;
    const uint32_t produits = (uint32_t)ref.size() - saut;
    struct Cas {
        int32_t ecart; // expected count minus what the chunk gives
    } cas[] = {{0}, {3000}, {-2000}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.ecart);
        const int16_t flux = NewFlux("Mpg", 0, kStockageFichier, PackSampleRate(44100), 16);
        ASSERT_NE(flux, 0);
        ASSERT_TRUE(OpenFile(chemin.c_str(), "rb"));
        const uint32_t attendus = (uint32_t)((int64_t)produits + c.ecart);
        EXPECT_EQ(DecodeMpegFlux(flux, (uint32_t)mono.size(), attendus, saut), 0);
        CloseFile();
        EXPECT_EQ(GetPosFlux(flux), attendus);
        std::vector<int32_t> lus(produits + (c.ecart > 0 ? c.ecart : 0));
        SetPosFlux(flux, 0);
        ReadFlux32b(lus.data(), (int32_t)lus.size(), flux);
        EXPECT_EQ(lus[0], 0);
        size_t faux = 0;
        for (uint32_t i = 0; i < produits; i++) {
            // The fade works on 32-bit samples; the 16-bit stream keeps
            // their top halves.
            int64_t v = (int64_t)ref[saut + i] * 65536;
            if (i < 104)
                v = v * (int64_t)i / 104;
            faux += (lus[i] >> 16) != (int32_t)(v >> 16);
        }
        EXPECT_EQ(faux, 0u);
        for (size_t i = produits; i < lus.size(); i++)
            ASSERT_EQ(lus[i], 0) << i;
        DisposeFlux(flux);
    }
}

} // namespace

}  // namespace bre_mpeg_test
