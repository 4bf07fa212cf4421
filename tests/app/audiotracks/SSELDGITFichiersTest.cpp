// Sample files into and out of the sample set being edited: AIFF bytes
// against the format, WAV loops relative to the exported range read back
// by our reader and by libsndfile, raw words, the readers' conversions
// (channels, widths, byte orders, rates), the cascade by name, the damaged
// AIFF and failed writes. Files other programs read go through sox.
#include "SSELDGITFichiers.h"

#include "BreAlertes.h"
#include "BreDialogue.h"
#include "BreDriverSortie.h"
#include "BreItems.h"
#include "BreMP3.h"
#include "BrePlayKit.h"
#include "BreProgression.h"
#include "ChildProcess.h"
#include "EchantillonTestSupport.h"
#include "FenetresDocumentTestSupport.h"
#include "FenetresTestSupport.h"
#include "Memory.h"
#include "MpegTestSupport.h"
#include "SCVTDGIT.h"
#include "SINSTRUM.h"
#include "SSELDGIT.h"
#include "WavFiles.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace sseldgit_fichiers_test {

namespace {

typedef std::vector<uint8_t> Octets;

// The program's exit status, its standard output in *sortie.
int Lance(const std::vector<std::string> &args, std::string *sortie)
{
    int statut = -1;
    const std::string texte = RunProgram(args, &statut, 30000);
    if (sortie)
        *sortie += texte;
    return statut;
}

bool Existe(const std::string &chemin)
{
    struct stat s;
    return stat(chemin.c_str(), &s) == 0;
}

std::string Hex(const Octets &o, size_t de, size_t n)
{
    std::string s;
    char b[4];
    for (size_t i = de; i < de + n && i < o.size(); i++) {
        snprintf(b, sizeof b, "%02X", o[i]);
        s += b;
    }
    return s;
}

// The alerts the code shows, answered as a user would: questions by `oui`.
std::vector<std::string> gAlertes;
bool gOui = true;
int16_t RetientAlerte(int16_t genre, int16_t, const char *texte)
{
    gAlertes.push_back(texte ? texte : "");
    return genre == kReponseAlerteQuestion ? (gOui ? 1 : 2) : 1;
}

// An edition of an instrument's own set, sample 0 current.
struct Edition : ::testing::Test {
    std::unique_ptr<Instrument> ins{new Instrument()};
    void SetUp() override
    {
        gAlertes.clear();
        gOui = true;
        RemetAZeroRapportsErreurs();
        SetProcReponseAlerte(RetientAlerte);
        ins->echantillonsCharges = 1;
        ASSERT_TRUE(DebutEditionSamples(nullptr, ins.get()));
    }
    void TearDown() override
    {
        if (GetEtatEditionSamples()->ensemble)
            FinEditionSamples(nullptr, ins.get());
        LibereEchantillonsInstrument(ins.get());
        SetProcReponseAlerte(nullptr);
    }
    Handle Courant() const { return EchantillonEdition(GetEtatEditionSamples()->courant); }
    EchantillonDgit Entete() const { return EnteteDe(Courant()); }
    // Puts the given samples into the current sample.
    void Installe16(const std::vector<int16_t> &s, int32_t hz, uint32_t debutBoucle = 0, uint32_t finBoucle = 0)
    {
        ASSERT_TRUE(InstalleEchantillon(nullptr, s.data(), (uint32_t)s.size() * 2, 1, 1, hz, 16, 60, 127,
                                        (int32_t)s.size(), debutBoucle, finBoucle, 1, 0, 10000, 10000, 0));
    }
};

std::vector<int16_t> Rampe(size_t n)
{
    std::vector<int16_t> s(n);
    for (size_t i = 0; i < n; i++)
        s[i] = (int16_t)(i * 37 - 9000);
    return s;
}

// ---- AIFF ----

struct CasAiff {
    int16_t bits;
    uint32_t hz;
    const char *entete; // the 54 header bytes (and the pad byte's place)
    size_t taille;
};

// 1001 frames: 2002 data bytes (16 bits) or 1001 and a pad byte (8 bits);
// FORM counts 46 + data + pad; the rate's exponent is 16383 + its highest
// bit (22050: 14, 44100: 15, 96000: 16), its mantissa the rate moved up to
// bit 31.
const CasAiff kCasAiff[] = {
    {16, 22050,
     "464F524D0000080041494646434F4D4D000000120001000003E90010400DAC44000000000000"
     "53534E44000007DA0000000000000000",
     2056},
    {8, 22050,
     "464F524D0000041841494646434F4D4D000000120001000003E90008400DAC44000000000000"
     "53534E44000003F20000000000000000",
     1056},
    {16, 44100,
     "464F524D0000080041494646434F4D4D000000120001000003E90010400EAC44000000000000"
     "53534E44000007DA0000000000000000",
     2056},
    {16, 96000,
     "464F524D0000080041494646434F4D4D000000120001000003E90010400FBB80000000000000"
     "53534E44000007DA0000000000000000",
     2056},
};

TEST(AiffEchantillon, HeaderSamplesAndPadFollowTheFormat)
{
    for (const CasAiff &c : kCasAiff) {
        SCOPED_TRACE(std::to_string(c.bits) + " bits at " + std::to_string(c.hz));
        Octets donnees(c.bits == 8 ? 1001 : 2002);
        for (size_t i = 0; i < donnees.size(); i++)
            donnees[i] = (uint8_t)(i * 7);
        const std::string chemin = CheminTemporaire("a.aif");
        FILE *f = fopen(chemin.c_str(), "wb");
        ASSERT_TRUE(f);
        ASSERT_TRUE(EcritAiffEchantillon(f, donnees.data(), 1001, c.bits, c.hz));
        ASSERT_EQ(fclose(f), 0);
        const Octets o = LitOctetsFichier(chemin);
        ASSERT_EQ(o.size(), c.taille);
        EXPECT_EQ(Hex(o, 0, 54), c.entete);
        if (c.bits == 8) {
            // Unsigned 128 is signed 0; the file's odd length is padded.
            EXPECT_EQ(o[54], (uint8_t)(donnees[0] + 128));
            EXPECT_EQ(o[54 + 1000], (uint8_t)(donnees[1000] + 128));
            EXPECT_EQ(o.back(), 0);
        } else {
            // Host words written high byte first.
            EXPECT_EQ(o[54], donnees[1]);
            EXPECT_EQ(o[55], donnees[0]);
            EXPECT_EQ(o[54 + 2001], donnees[2000]);
        }
    }
}

TEST_F(Edition, AiffExportIsReadBySoxAtItsRateAndLength)
{
    const std::vector<int16_t> s = Rampe(1001);
    Installe16(s, 22050);
    const std::string nom = CheminTemporaire("export");
    ASSERT_TRUE(ExporteEchantillonFormat(14, nom.c_str(), 0, 0));
    const std::string chemin = nom + ".aif";
    const Octets o = LitOctetsFichier(chemin);
    ASSERT_EQ(o.size(), 2056u);
    EXPECT_EQ(Hex(o, 0, 54), kCasAiff[0].entete);
    EXPECT_FALSE(Existe(chemin + ".tmp~"));
    std::string sortie;
    ASSERT_EQ(Lance({"soxi", "-r", chemin}, &sortie), 0) << sortie;
    EXPECT_EQ(atoi(sortie.c_str()), 22050);
    sortie.clear();
    ASSERT_EQ(Lance({"soxi", "-s", chemin}, &sortie), 0) << sortie;
    EXPECT_EQ(atoi(sortie.c_str()), 1001);
    // sox's own reading of the samples: the ramp, big-endian in the file.
    const std::string brut = CheminTemporaire("relu.raw");
    ASSERT_EQ(Lance({"sox", chemin, "-t", "raw", "-e", "signed", "-b", "16", "-L", brut}, nullptr), 0);
    EXPECT_EQ(LitPcmFichier(brut), s);
}

// A write that fails part way leaves no file and says so.
TEST_F(Edition, AFailedWriteLeavesNoFileAndReportsIt)
{
    // Half a second of a tone: every format's file outgrows the limit.
    Installe16(Tons(22050, 1, 0.5, 440, 0, -6), 22050);
    const std::string nom = CheminTemporaire("plein");
    struct rlimit avant;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &avant), 0);
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit petit = avant;
    petit.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &petit), 0);
    const Boolean aiff = ExporteEchantillonFormat(14, nom.c_str(), 0, 0);
    const Boolean wav = ExporteEchantillonFormat(15, nom.c_str(), 0, 0);
    const Boolean brut = ExporteEchantillonFormat(18, nom.c_str(), 0, 0);
    const Boolean mp3 = ExporteEchantillonFormat(21, nom.c_str(), 0, 0);
    const Boolean ogg = ExporteEchantillonFormat(24, nom.c_str(), 0, 0);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &avant), 0);
    EXPECT_FALSE(aiff);
    EXPECT_FALSE(wav);
    EXPECT_FALSE(brut);
    EXPECT_FALSE(mp3);
    EXPECT_FALSE(ogg);
    for (const char *ext : {".aif", ".wav", ".brt", ".mp3", ".ogg"}) {
        EXPECT_FALSE(Existe(nom + ext)) << ext;
        EXPECT_FALSE(Existe(nom + ext + ".tmp~")) << ext;
    }
    EXPECT_EQ(GetNbRapportsErreurs(), 5);
    // A folder that cannot be written.
    EXPECT_FALSE(ExporteEchantillonFormat(15, "/nonexistent-folder/x", 0, 0));
    EXPECT_EQ(GetNbRapportsErreurs(), 6);
    EXPECT_NE(std::string(GetDernierRapportErreur()).find("write protected"), std::string::npos);
}

// ---- WAV ----

struct CasBoucle {
    uint32_t debut, fin; // the sample's loop
    uint32_t attenduDebut, attenduFin; // in the WAV of frames 100..200
};

// Relative to frame 100; a loop past the range ends on its last frame
// (99); one starting past it is none.
const CasBoucle kCasBoucles[] = {{150, 180, 50, 80}, {150, 300, 50, 99}, {250, 300, 0, 0}};

TEST_F(Edition, WavLoopsFollowTheExportedRange)
{
    for (const CasBoucle &c : kCasBoucles) {
        SCOPED_TRACE(std::to_string(c.debut) + "-" + std::to_string(c.fin));
        Installe16(Rampe(1000), 44100, c.debut, c.fin | 128u << 24);
        const std::string nom = CheminTemporaire("boucle.wav");
        ASSERT_TRUE(EcritWavEchantillon(nom.c_str(), Courant(), 100, 100));
        FILE *f = fopen(nom.c_str(), "rb");
        ASSERT_TRUE(f);
        uint32_t octets = 0, hz = 0, masque = 0, debut = 9, fin = 9;
        uint16_t bits = 0, canaux = 0, cle = 0;
        ASSERT_TRUE(TeloReadWavHdr(f, &octets, &hz, &bits, &canaux, &masque, &debut, &fin, &cle));
        int16_t premier = 0;
        ASSERT_EQ(fread(&premier, 2, 1, f), 1u);
        fclose(f);
        EXPECT_EQ(octets, 200u);
        EXPECT_EQ(hz, 44100u);
        EXPECT_EQ(premier, Rampe(1000)[100]);
        EXPECT_EQ(debut, c.attenduDebut);
        EXPECT_EQ(fin & 0xFFFFFF, c.attenduFin);
        if (c.attenduFin) {
            EXPECT_EQ(fin >> 24, 128u) << "the fraction byte is kept";
        }
        std::string info;
        ASSERT_EQ(Lance({"sndfile-info", nom}, &info), 0) << info;
        if (c.attenduFin) {
            // libsndfile shows the smpl chunk's own form: the last frame
            // played, and the fraction of 2^32.
            const size_t debutLu = info.find("Start :", info.find("Loop Count")), finLu = info.find(':', info.find("End", debutLu));
            ASSERT_NE(debutLu, std::string::npos) << info;
            ASSERT_NE(finLu, std::string::npos) << info;
            EXPECT_EQ(atoi(info.c_str() + debutLu + 7), (int)c.attenduDebut);
            EXPECT_EQ(atoi(info.c_str() + finLu + 1), (int)c.attenduFin - 1);
            EXPECT_NE(info.find("Fraction : 2147483648"), std::string::npos) << info;
        } else {
            EXPECT_EQ(info.find("smpl"), std::string::npos) << info;
        }
    }
}

// The coded exports, as sox reads them: MP3 at 44100 Hz whatever the
// sample's rate, Ogg Vorbis at the sample's; the selection's length.
TEST_F(Edition, CodedExportsAreReadBySox)
{
    Installe16(Tons(22050, 1, 1.0, 440, 0, -6), 22050);
    const struct {
        int16_t code;
        const char *extension;
        int hz;
    } kCas[] = {{21, ".mp3", 44100}, {24, ".ogg", 22050}};
    for (const auto &c : kCas) {
        SCOPED_TRACE(c.extension);
        const std::string nom = CheminTemporaire("code");
        // The second half of the sound.
        ASSERT_TRUE(ExporteEchantillonFormat(c.code, nom.c_str(), 11025, 11025));
        std::string sortie;
        ASSERT_EQ(Lance({"soxi", "-r", nom + c.extension}, &sortie), 0) << sortie;
        EXPECT_EQ(atoi(sortie.c_str()), c.hz);
        sortie.clear();
        ASSERT_EQ(Lance({"soxi", "-D", nom + c.extension}, &sortie), 0) << sortie;
        EXPECT_NEAR(atof(sortie.c_str()), 0.5, 0.08);
    }
}

TEST_F(Edition, RawExportWritesTheWordsAsStored)
{
    Installe16({1, -2, 0x1234}, 22050);
    const std::string nom = CheminTemporaire("mots");
    ASSERT_TRUE(ExporteEchantillonFormat(18, nom.c_str(), 0, 0));
    EXPECT_EQ(LitOctetsFichier(nom + ".brt"), (Octets{0x01, 0x00, 0xFE, 0xFF, 0x34, 0x12}));
}

// ---- Import ----

TEST_F(Edition, StereoWavIsMixedToTheTruncatedMean)
{
    std::vector<int16_t> s;
    for (int i = 0; i < 1000; i++)
        s.insert(s.end(), {(int16_t)-3, (int16_t)0});
    const std::string chemin = CheminTemporaire("stereo.wav");
    ASSERT_TRUE(EcritWav(chemin, s, 2, 22050));
    ASSERT_TRUE(ImporteCheminEchantillon(nullptr, chemin.c_str()));
    EXPECT_EQ(Entete().longueur, 1000u);
    EXPECT_EQ(Entete().nbBits, 16);
    EXPECT_EQ(Mots16(Courant()), std::vector<int16_t>(1000, -1));
    EXPECT_EQ(UnpackSampleRate(Entete().frequence), 22050u);
}

TEST_F(Edition, RatesAreBroughtToTheStandardOneAbove)
{
    const struct {
        uint32_t hz, standard;
    } kCas[] = {{32000, 22050}, {46001, 48000}, {72001, 96000}, {22050, 22050}};
    for (const auto &c : kCas) {
        SCOPED_TRACE(c.hz);
        const std::string chemin = CheminTemporaire("rate.wav");
        ASSERT_TRUE(EcritWav(chemin, Rampe(3200), 1, (int)c.hz));
        ASSERT_TRUE(ImporteCheminEchantillon(nullptr, chemin.c_str()));
        EXPECT_EQ(UnpackSampleRate(Entete().frequence), c.standard);
        const double attendues = 3200.0 * c.standard / c.hz;
        EXPECT_NEAR((double)Entete().longueur, attendues, 8.0) << "the resampler's length";
    }
}

// The 24- and 32-bit widths keep their two most significant bytes.
TEST_F(Edition, WideSamplesKeepTheirHighBytes)
{
    const struct {
        int16_t bits;
        uint8_t petitBout;
        Octets octets;
    } kCas[] = {{24, 0, {0x12, 0x34, 0x56}},
                {24, 1, {0x56, 0x34, 0x12}},
                {32, 0, {0x12, 0x34, 0x56, 0x78}},
                {32, 1, {0x78, 0x56, 0x34, 0x12}},
                {16, 0, {0x12, 0x34}}};
    for (const auto &c : kCas) {
        SCOPED_TRACE(std::to_string(c.bits) + (c.petitBout ? " LE" : " BE"));
        ASSERT_TRUE(InstalleEchantillon(nullptr, c.octets.data(), (uint32_t)c.octets.size(), 1, c.petitBout, 22050,
                                        c.bits, 60, -1, 1, 0, 0, 0xFFFF, 0, 10000, 10000, 1));
        EXPECT_EQ(Mots16(Courant()), std::vector<int16_t>{0x1234});
    }
}

// An AIFF whose COMM names more frames than SSND holds installs only the
// frames there are; an offset past the chunk is refused.
Octets Aiff(int16_t bits, uint32_t framesComm, const Octets &donnees, uint32_t decalage = 0,
            const char *compression = nullptr)
{
    Octets o;
    auto id = [&](const char *s) { o.insert(o.end(), s, s + 4); };
    auto u32 = [&](uint32_t v) {
        for (int k = 3; k >= 0; k--)
            o.push_back((uint8_t)(v >> (8 * k)));
    };
    auto u16 = [&](uint16_t v) { o.insert(o.end(), {(uint8_t)(v >> 8), (uint8_t)v}); };
    id("FORM");
    u32(0);
    id(compression ? "AIFC" : "AIFF");
    id("COMM");
    u32(compression ? 22 : 18);
    u16(1);
    u32(framesComm);
    u16((uint16_t)bits);
    o.insert(o.end(), {0x40, 0x0D, 0xAC, 0x44, 0, 0, 0, 0, 0, 0});
    if (compression)
        id(compression);
    id("SSND");
    u32((uint32_t)donnees.size() + 8);
    u32(decalage);
    u32(0);
    o.insert(o.end(), donnees.begin(), donnees.end());
    const uint32_t forme = (uint32_t)o.size() - 8;
    for (int k = 0; k < 4; k++)
        o[4 + k] = (uint8_t)(forme >> (8 * (3 - k)));
    return o;
}

TEST_F(Edition, AiffReadsItsWidthsAndBoundsTheFramesByItsData)
{
    const std::string chemin = CheminTemporaire("a.aif");
    // 24-bit big-endian 12 34 56: the high word.
    ASSERT_TRUE(EcritOctetsFichier(chemin, Aiff(24, 1, {0x12, 0x34, 0x56})));
    ASSERT_TRUE(ImporteCheminEchantillon(nullptr, chemin.c_str()));
    EXPECT_EQ(Mots16(Courant()), std::vector<int16_t>{0x1234});
    EXPECT_EQ(UnpackSampleRate(Entete().frequence), 22050u);

    // Signed 8-bit -1, 0, 127 kept unsigned.
    ASSERT_TRUE(EcritOctetsFichier(chemin, Aiff(8, 3, {0xFF, 0x00, 0x7F})));
    ASSERT_TRUE(ImporteCheminEchantillon(nullptr, chemin.c_str()));
    EXPECT_EQ(DonneesDe(Courant()), (Octets{127, 128, 255}));

    // COMM says 1000 frames; SSND holds 10.
    ASSERT_TRUE(EcritOctetsFichier(chemin, Aiff(16, 1000, Octets(20, 1))));
    ASSERT_TRUE(ImporteCheminEchantillon(nullptr, chemin.c_str()));
    EXPECT_EQ(Entete().longueur, 10u);
    EXPECT_EQ(GetTailleHandle(Courant()), 10 * 2 + kSurplusEchantillonDgit);
    EXPECT_TRUE(gAlertes.empty());

    // An SSND claiming 2 GB of a 4-byte file: the question, then what the
    // file holds, without reserving what it claims.
    Octets menteur = Aiff(16, 2, {0x00, 0x05, 0x00, 0x06});
    const uint32_t annonce = 0x7FFFFFF0;
    for (int k = 0; k < 4; k++)
        menteur[42 + k] = (uint8_t)(annonce >> (8 * (3 - k))); // the SSND size
    ASSERT_TRUE(EcritOctetsFichier(chemin, menteur));
    ASSERT_TRUE(ImporteCheminEchantillon(nullptr, chemin.c_str()));
    ASSERT_EQ(gAlertes.size(), 1u);
    EXPECT_EQ(gAlertes[0], GetChaineApp(233)) << "the short-file question";
    EXPECT_EQ(Mots16(Courant()), (std::vector<int16_t>{5, 6}));
}

// ---- Through the raw dialog ----

// The dialogs the import opens, answered by a script on the test's display.
struct Tour {
    std::string debut, fin; // typed into the offsets (empty: left)
    int16_t item;
};
std::vector<Tour> gTours;
size_t gTour;
std::vector<int16_t> gDialogues;

void JoueTour(ContexteDialogue *c, int16_t *, Point *, EventRecord *)
{
    if (gTour == 0)
        gDialogues.push_back(c->idDialogue);
    const Tour t = gTour < gTours.size() ? gTours[gTour] : Tour{"", "", 2};
    gTour++;
    if (!t.debut.empty())
        SetTexteItem(c->dialogue, 13, t.debut.c_str());
    if (!t.fin.empty())
        SetTexteItem(c->dialogue, 15, t.fin.c_str());
    SetChoixDialogueForce(t.item, 0);
}

struct EditionAffichee : Edition {
    XvfbDisplay x;
    void SetUp() override
    {
        OuvreFenetresDocuments(x);
        SetProgressionMasquee(true);
        ProcIdleDialogue = JoueTour;
        Edition::SetUp();
    }
    void TearDown() override
    {
        Edition::TearDown();
        ProcIdleDialogue = nullptr;
        FermeToutesFenetres();
    }
    bool Importe(const std::string &chemin, std::vector<Tour> tours)
    {
        gTours = std::move(tours);
        gTour = 0;
        gDialogues.clear();
        return ImporteCheminEchantillon(nullptr, chemin.c_str());
    }
};

TEST_F(EditionAffichee, HeaderlessDataIsConvertedAsDescribed)
{
    // 16 bits big-endian (item 6), unsigned (format 0): 80 00 is 0.
    const std::string chemin = CheminTemporaire("donnees.bin");
    ASSERT_TRUE(EcritOctetsFichier(chemin, {0x80, 0x00, 0x80, 0x10, 0x7F, 0xFF}));
    ASSERT_TRUE(Importe(chemin, {{"", "", 6}, {"", "", 8}, {"", "", 1}}));
    EXPECT_EQ(gDialogues, std::vector<int16_t>{1070});
    EXPECT_EQ(Mots16(Courant()), (std::vector<int16_t>{0, 0x10, -1}));
    EXPECT_EQ(UnpackSampleRate(Entete().frequence), 44100u);

    // A first byte above the last one cancels; the sample stays.
    ASSERT_FALSE(Importe(chemin, {{"5", "2", 1}}));
    EXPECT_EQ(Mots16(Courant()), (std::vector<int16_t>{0, 0x10, -1}));
}

TEST_F(EditionAffichee, OnlyMpegExtensionsReachTheMpegDecoder)
{
    const std::vector<int16_t> ton = Tons(44100, 1, 0.5, 440, 0, -6);
    Handle mp3 = CompresseMP3EnMemoire(ton.data(), (int32_t)ton.size() * 2, 44100, 2);
    ASSERT_TRUE(mp3);
    const Octets o((uint8_t *)*mp3, (uint8_t *)*mp3 + GetTailleHandle(mp3));
    DisposeHandleMem(mp3);
    for (const char *nom : {"a.Mp3", "b.MPGA", "c.mp2", "d.mpg"}) {
        SCOPED_TRACE(nom);
        const std::string chemin = CheminTemporaire(nom);
        ASSERT_TRUE(EcritOctetsFichier(chemin, o));
        ASSERT_TRUE(Importe(chemin, {}));
        EXPECT_TRUE(gDialogues.empty()) << "no raw dialog";
        EXPECT_NEAR((double)Entete().longueur, ton.size(), 1200.0);
        EXPECT_EQ(UnpackSampleRate(Entete().frequence), 44100u);
    }
    const std::string autre = CheminTemporaire("a.mpeg");
    ASSERT_TRUE(EcritOctetsFichier(autre, o));
    EXPECT_FALSE(Importe(autre, {{"", "", 2}}));
    EXPECT_EQ(gDialogues, std::vector<int16_t>{1070});
}

TEST_F(EditionAffichee, CompressedAifcIsRefusedWithItsWarning)
{
    Installe16({7, 7}, 22050);
    const std::string chemin = CheminTemporaire("c.aifc");
    ASSERT_TRUE(EcritOctetsFichier(chemin, Aiff(16, 2, {1, 2, 3, 4}, 0, "ulaw")));
    EXPECT_FALSE(Importe(chemin, {{"", "", 2}}));
    EXPECT_GE(GetNbRapportsErreurs(), 1);
    EXPECT_NE(std::string(GetDernierRapportErreur()).find("compressed AIFF Type C"), std::string::npos);
    EXPECT_EQ(Mots16(Courant()), (std::vector<int16_t>{7, 7})) << "nothing installed";

    // An SSND offset beyond its chunk is no sound either.
    ASSERT_TRUE(EcritOctetsFichier(chemin, Aiff(16, 2, {1, 2, 3, 4}, 100)));
    EXPECT_FALSE(Importe(chemin, {{"", "", 2}}));
    EXPECT_EQ(Mots16(Courant()), (std::vector<int16_t>{7, 7}));
}

} // namespace

}  // namespace sseldgit_fichiers_test
