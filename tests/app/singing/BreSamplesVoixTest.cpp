// User-sampled voices: the energy contour of a recording, sound files read
// as 16-bit mono 44100 Hz (WAV made by sox, Ogg by oggenc, damaged WAV
// built byte by byte), the automatic selection of the sung part by
// fragment class, and the spectra a selection gives a voice fragment.
#include "BreSamplesVoix.h"

#include "BreAlertes.h"
#include "BreDriverSortie.h"
#include "CantolinFragmentsLangue.h"
#include "ChildProcess.h"
#include "KitAnglaisTestSupport.h"
#include "Memory.h"
#include "ParamVoix.h"
#include "SCVTDGIT.h"
#include "StringResources.h"

#include <gtest/gtest.h>

#include <math.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace bre_samples_voix_test {

namespace {

// HOME must be set, since a std::string cannot be built from a null pointer. The sound files of
// these tests are written below it.
std::string Home() { return getenv("HOME"); }

// A tone of `n` samples at `hz` (amplitude 10000), after `silence` zeros.
std::vector<int16_t> Ton(int32_t silence, int32_t n, double hz, int32_t apres = 0)
{
    // The silence before and after the tone is whatever the loop leaves at the initial zeros. The
    // phase starts at 0 on sample `silence`, so the first sample of the tone is itself a zero.
    std::vector<int16_t> s((size_t)(silence + n + apres), 0);
    for (int32_t i = 0; i < n; i++)
        s[(size_t)(silence + i)] = (int16_t)lrint(10000.0 * sin(2.0 * M_PI * hz * i / 44100.0));
    return s;
}

// SampleSaisie becomes these samples.
void Saisit(const std::vector<int16_t> &s)
{
    // The allocation is in bytes, two per sample, while the header's `longueur` below counts
    // samples. A failed ASSERT here leaves this helper, not the calling test.
    ASSERT_TRUE(NouveauSampleSaisie((int32_t)(s.size() * 2)));
    // The header is read, given its new length and written back whole, so the other fields keep
    // what NouveauSampleSaisie put there.
    EchantillonDgit e = LitEnteteEchantillon(SampleSaisie);
    e.longueur = (uint32_t)s.size();
    EcritEnteteEchantillon(SampleSaisie, e);
    if (!s.empty())
        memcpy(EchantillonsSample(SampleSaisie), s.data(), s.size() * 2);
}

std::string Statut(int16_t n)
{
    // An entry that cannot be read gives an empty string, so a comparison with a real status text
    // fails instead of reading an unfilled buffer.
    char s[kTeloIndStringUTFBytes];
    return GetIndStringUTF(s, kListeStatutsSamples, n) ? s : "";
}

struct SamplesVoix : AvecKitAnglais {
    void SetUp() override
    {
        // The reports are reset after the base fixture is up, so one raised while it was being set
        // up does not count against a test.
        AvecKitAnglais::SetUp();
        RemetAZeroRapportsErreurs();
    }
    void TearDown() override
    {
        EffaceSampleSaisie();
        // The noise spectrum is a global that outlives the test. It is released here and then set
        // to null, so the next test neither uses it nor frees it a second time.
        if (SpectreBruit)
            DisposePtrMem((Ptr)SpectreBruit);
        SpectreBruit = nullptr;
    }
};

// --- Contour ------------------------------------------------------------------

TEST_F(SamplesVoix, ContourHasAnEntryEveryQuarterFrameButComputesOnlyWholeFrames)
{
    // 2048 samples give 2048 / 256 + 3 = 11 entries, one per hop of 256. A frame needs 1024
    // samples and the one ending exactly on the last sample is left out: (2048 - 1024) / 256 = 4
    // computed entries, the others staying 0.
    Saisit(Ton(0, 2048, 1000));
    EXPECT_GT(MesureNiveauSample(SampleSaisie), 0);
    ASSERT_EQ(NbTramesEnveloppe, 11);
    EXPECT_EQ(TailleTrameEnveloppe, 1024);
    for (int i = 0; i < 11; i++)
        EXPECT_EQ(EnveloppeSample[i] != 0, i < 4) << i;

    // One frame's worth of samples is the edge case: (1024 - 1024) / 256 = 0 frames are computed,
    // so the level is 0 although the tone is loud.
    Saisit(Ton(0, 1024, 1000));
    EXPECT_EQ(MesureNiveauSample(SampleSaisie), 0);
    for (int i = 0; i < NbTramesEnveloppe; i++)
        EXPECT_EQ(EnveloppeSample[i], 0);

    // Without a sample the contour is still rebuilt, as three zeros, so the entries of the
    // preceding sample cannot be taken for current ones.
    EXPECT_EQ(MesureNiveauSample(nullptr), 0);
    ASSERT_EQ(NbTramesEnveloppe, 3);
    EXPECT_EQ(EnveloppeSample[0] | EnveloppeSample[1] | EnveloppeSample[2], 0);
}

TEST_F(SamplesVoix, LevelOfAContourPeak)
{
    // The expected levels follow crete / 450, truncated and capped at 100: 44999 gives 99, 449
    // gives 0, and 2000000 would give 4444 but stays at 100.
    const struct {
        int32_t crete;
        int16_t niveau;
    } cas[] = {{45000, 100}, {45001, 100}, {44999, 99}, {449, 0}, {0, 0}, {2000000, 100}};
    for (const auto &c : cas)
        EXPECT_EQ(NiveauCreteEnveloppe(c.crete), c.niveau) << c.crete;
}

TEST_F(SamplesVoix, ThresholdKeepsOnlyFramesAboveTheQuietestAndSilencesASteadyLevel)
{
    // A tone of period 64 samples reads the same in every frame.
    Saisit(Ton(0, 44100, 44100.0 / 64));
    // When the computed frames share one peak M, the threshold described below becomes 2 x (M/64 +
    // M). That exceeds M, so a steady sound is silenced completely.
    ASSERT_NE(CalculeEnveloppeSample(SampleSaisie, 1, nullptr, 1), nullptr);
    for (int i = 0; i < NbTramesEnveloppe; i++)
        EXPECT_EQ(EnveloppeSample[i], 0) << i;
    // Without the threshold the same frames scale to 100000.
    CalculeEnveloppeSample(SampleSaisie, 0, nullptr, 1);
    EXPECT_EQ(EnveloppeSample[0], 100000);
    EXPECT_EQ(EnveloppeSample[100], 100000);

    // Normalised: max 1000, min 10, threshold 2 x (1000/64 + 10) x 100 = 5125.
    int32_t v[] = {1000, 10, 60, 52};
    // Values are scaled so that the maximum becomes 100000, here by 100, before the threshold
    // comes off. 10 becomes 1000, falls below it and is held at 0 rather than going negative; 52
    // becomes 5200 and just survives.
    NormaliseEnveloppe(v, 4, 1);
    EXPECT_EQ(v[0], 94876);
    EXPECT_EQ(v[1], 0);
    EXPECT_EQ(v[2], 876);
    EXPECT_EQ(v[3], 76);
}

TEST_F(SamplesVoix, NoiseSpectrumIsTakenOffEachFrame)
{
    Saisit(Ton(0, 8192, 1000));
    // This first pass leaves the contour without noise removal in EnveloppeSample. Entry 2 has to
    // be saved now, because the second pass overwrites the same array.
    MesureNiveauSample(SampleSaisie);
    const int32_t brut = EnveloppeSample[2];
    std::vector<float> bruit(1024, 0.0f);
    // Bins 4 to 511 get noise, which is 508 bins. The expected value below takes 508 x 1000 off
    // the frame's sum, or about 14941 once divided by 34, so this range and that count must change
    // together.
    for (int i = 4; i < 512; i++)
        bruit[(size_t)i] = 1000.0f;
    CalculeEnveloppeSample(SampleSaisie, 0, bruit.data(), 0);
    EXPECT_EQ(EnveloppeSample[2], (int32_t)((brut * 34.0f - 508 * 1000.0f) / 34.0f)) << brut;
}

TEST_F(SamplesVoix, WindowsOfTheSpectrumKit)
{
    // A constant frame's DC bin is the sum of its window.
    std::vector<float> un(512, 1.0f), s(512);
    // Window 2 ramps over 20 samples at each end in steps of 0.05. Each ramp sums to 0.05 x (0 + 1
    // + ... + 19) = 9.5 in place of 20, so the total is 512 - 40 + 19 = 491.
    const struct {
        int16_t fenetre;
        double somme;
    } cas[] = {{0, 512}, {1, 255}, {2, 512 - 2 * 20 + 2 * 0.05 * 190}, {4, 256}};
    for (const auto &c : cas) {
        // The size is passed as a power of two: 9 stands for the 512 points of both vectors. The
        // argument after the window selects the logarithm, which the call below the loop turns on.
        CalculeSpectreFenetre(un.data(), 9, c.fenetre, 0, s.data());
        EXPECT_NEAR(s[0], c.somme, 1e-3) << c.fenetre;
    }
    CalculeSpectreFenetre(un.data(), 9, 1, 1, s.data());
    EXPECT_NEAR(s[0], logf(255.0f), 1e-4);
    EXPECT_EQ(un[0], 1.0f); // the input is kept
    // The inverse of a flat spectrum is an impulse.
    std::vector<float> plat(16, 1.0f), x(16);
    // Order 4 means 16 points. Getting 1 and not 16 at x[0] shows that the inverse divides by the
    // length.
    CalculeFFTInverseReelle(plat.data(), 4, x.data());
    EXPECT_NEAR(x[0], 1.0f, 1e-6);
    EXPECT_NEAR(x[5], 0.0f, 1e-6);
}

// --- Import -------------------------------------------------------------------

std::string Sox(const std::vector<std::string> &format, const std::string &nom, const std::string &synth)
{
    // sox reads no input file (-n) and generates one second of sine. The format options must come
    // before the output name, because sox applies them to the file that follows, and the effect
    // must come after it.
    std::vector<std::string> argv = {"sox", "-n"};
    argv.insert(argv.end(), format.begin(), format.end());
    const std::string chemin = Home() + "/" + nom;
    argv.push_back(chemin);
    argv.insert(argv.end(), {"synth", "1", "sine", synth});
    // The status starts at -1 so that a program that never ran is not mistaken for one that
    // returned 0.
    int status = -1;
    RunProgram(argv, &status);
    EXPECT_EQ(status, 0) << nom;
    return chemin;
}

// The samples of SampleSaisie, checked to be 16-bit mono at 44100 Hz.
std::vector<int16_t> SamplesLus()
{
    // The rate is stored packed and has to go through UnpackSampleRate before it can be compared.
    // The header's own length is checked against the count from NbEchantillonsSample, so the two
    // cannot drift apart.
    const EchantillonDgit e = LitEnteteEchantillon(SampleSaisie);
    EXPECT_EQ(e.nbBits, 16);
    EXPECT_EQ(e.compactage, 0);
    EXPECT_EQ(UnpackSampleRate(e.frequence), 44100u);
    const int32_t n = NbEchantillonsSample(SampleSaisie);
    EXPECT_EQ((int64_t)e.longueur, n);
    // The samples are copied out, so the vector stays usable after the next import replaces
    // SampleSaisie.
    return std::vector<int16_t>(EchantillonsSample(SampleSaisie), EchantillonsSample(SampleSaisie) + n);
}

double Crete(const std::vector<int16_t> &s)
{
    // The maximum is kept as an int: the magnitude of -32768 is 32768, which an int16_t could not
    // hold.
    int m = 0;
    for (int16_t v : s)
        m = std::max(m, abs(v));
    return m;
}

TEST_F(SamplesVoix, ImportsAMonoWavAsItIs)
{
    const std::string f = Sox({"-r", "44100", "-c", "1", "-b", "16"}, "x.wav", "440");
    ASSERT_TRUE(LitFichierSample(f.c_str()));
    EXPECT_EQ(NbEchantillonsSample(SampleSaisie), 44100);
    // 44100 samples take 88200 bytes and the other 24 are the header in front of them.
    EXPECT_EQ(GetTailleHandle(SampleSaisie), 88224);
    const std::vector<int16_t> s = SamplesLus();
    // 3 dB below full scale is a peak of about 23200, so 20000 leaves room for rounding but not
    // for a halved signal.
    EXPECT_GT(Crete(s), 20000); // sox's sine, 3 dB below full scale
    EXPECT_EQ(GetNbRapportsErreurs(), 0);
}

TEST_F(SamplesVoix, ConvertsOtherLayoutsToMono16BitsAt44100)
{
    // The first three rows each depart from the target format in one way: channels, sample size,
    // or a rate that must come down. The last departs in all three, with a rate that must double.
    const struct {
        const char *nom;
        std::vector<std::string> format;
        int32_t compte;
    } cas[] = {
        {"stereo.wav", {"-r", "44100", "-c", "2", "-b", "16"}, 44100},
        {"huit.wav", {"-r", "44100", "-c", "1", "-b", "8"}, 44100},
        {"rapide.wav", {"-r", "48000", "-c", "1", "-b", "16"}, 44100},
        {"lent.wav", {"-r", "22050", "-c", "2", "-b", "8"}, 44100},
    };
    for (const auto &c : cas) {
        const std::string f = Sox(c.format, c.nom, "440");
        ASSERT_TRUE(LitFichierSample(f.c_str())) << c.nom;
        const std::vector<int16_t> s = SamplesLus();
        EXPECT_NEAR((double)s.size(), c.compte, 128) << c.nom; // the resampler's tail
        EXPECT_GT(Crete(s), 20000) << c.nom; // sox's sine, not silence or noise
        // 440 Hz: about 880 zero crossings in the second.
        int passages = 0;
        // A zero counts as positive, so a sample that lands on 0 between a negative and a positive
        // one is one crossing, not two. 440 periods with two crossings each make the 880.
        for (size_t i = 1; i < s.size(); i++)
            passages += (s[i - 1] < 0) != (s[i] < 0);
        EXPECT_NEAR(passages, 880, 4) << c.nom;
    }
}

TEST_F(SamplesVoix, ImportsOggByItsNameInAnyCase)
{
    const std::string wav = Sox({"-r", "22050", "-c", "1", "-b", "16"}, "source.wav", "440");
    // The capital extension is the point of this name. The source is at 22050 Hz, so the decoded
    // sound must also be resampled to twice as many samples.
    const std::string ogg = Home() + "/voice.OGG";
    int status = -1;
    RunProgram({"oggenc", "-Q", "-o", ogg, wav}, &status);
    ASSERT_EQ(status, 0);
    ASSERT_TRUE(LitFichierSample(ogg.c_str()));
    const std::vector<int16_t> s = SamplesLus();
    EXPECT_NEAR((double)s.size(), 44100, 64);
    EXPECT_GT(Crete(s), 20000);

    // A file named "ogg" is read as WAV: a WAV file there reads.
    std::ifstream in(wav, std::ios::binary);
    // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
    // before it is read on the next line.
    std::ofstream(Home() + "/ogg", std::ios::binary) << in.rdbuf();
    ASSERT_TRUE(LitFichierSample((Home() + "/ogg").c_str()));
    EXPECT_EQ(NbEchantillonsSample(SampleSaisie), 44100); // 22050 Hz converted
}

// Builds a WAV file chunk by chunk, with nothing checked, so a test can put chunks in any order or
// give them false lengths. The explicit 12 is needed because the literal contains zero bytes. The
// RIFF length stays 0, and the importer reads such files all the same.
struct Wav {
    std::string octets = std::string("RIFF\0\0\0\0WAVE", 12);
    // The default 0xFFFFFFFF means "use the size of the body"; another value goes into the header
    // as it is, even if the body is shorter. No padding byte is added after an odd body. The
    // returned reference allows the calls to be chained.
    Wav &Bloc(const char *id, const std::string &corps, uint32_t longueur = 0xFFFFFFFF)
    {
        octets += std::string(id, 4);
        const uint32_t l = longueur == 0xFFFFFFFF ? (uint32_t)corps.size() : longueur;
        // The length is written low byte first: 1000, or 0x3E8, becomes E8 03 00 00.
        for (int i = 0; i < 4; i++)
            octets += (char)((l >> (8 * i)) & 0xFF);
        octets += corps;
        return *this;
    }
    // Makes the 16-byte body of a format chunk. The byte rate at offsets 8 to 11 stays 0, so the
    // files that import correctly here also show that the importer does not depend on it.
    static std::string Fmt(uint16_t tag, uint16_t canaux, uint16_t bits)
    {
        std::string s(16, '\0');
        auto p16 = [&](int o, uint16_t v) { s[(size_t)o] = (char)(v & 0xFF), s[(size_t)o + 1] = (char)(v >> 8); };
        p16(0, tag);
        p16(2, canaux);
        // 44100 fits in 16 bits, so the upper half of the 32-bit rate is simply 0.
        p16(4, 44100 & 0xFFFF);
        p16(6, 0);
        p16(12, (uint16_t)(canaux * bits / 8));
        p16(14, bits);
        return s;
    }
    std::string Ecrit(const char *nom) const
    {
        // The stream is again a temporary, so the file is complete and closed when its path is
        // returned.
        const std::string chemin = Home() + "/" + nom;
        std::ofstream(chemin, std::ios::binary) << octets;
        return chemin;
    }
};

TEST_F(SamplesVoix, WavFilesReadOrReportWhatIsWrong)
{
    // The length 6 is given because the bytes include a zero, which would cut a plain literal
    // short. They are the three samples 1, 2 and 32767 expected below, low byte first.
    const std::string donnees("\x01\x00\x02\x00\xff\x7f", 6);
    // A null message means that no report is expected. This covers the file that reads and also
    // the last two, refused quietly: "tiny.wav" is one byte short of the 12-byte opening and
    // "aiff.wav" has the length but another signature.
    const struct {
        const char *nom;
        std::string octets;
        bool lu;
        const char *message; // null: none
    } cas[] = {
        {"data-first.wav", Wav().Bloc("data", donnees).Bloc("LIST", "abcd").Bloc("fmt ", Wav::Fmt(1, 1, 16)).octets,
         true, nullptr},
        {"no-fmt.wav", Wav().Bloc("data", donnees).octets, false, "Wav file : bad data"},
        {"cut-data.wav", Wav().Bloc("data", donnees, 1000).octets, false, "Wav File : no header found"},
        {"float.wav", Wav().Bloc("fmt ", Wav::Fmt(3, 1, 32)).Bloc("data", donnees).octets, false,
         "Wav File : Compression mode '3' not supported."},
        {"short-fmt.wav", Wav().Bloc("fmt ", "abcd").octets, false, "Wav file : bad chunk header size"},
        {"no-channel.wav", Wav().Bloc("fmt ", Wav::Fmt(1, 0, 16)).Bloc("data", donnees).octets, false,
         "Wav File : the file 'no-channel.wav' has 0 channels of 16-bit samples."},
        {"no-bits.wav", Wav().Bloc("fmt ", Wav::Fmt(1, 1, 0)).Bloc("data", donnees).octets, false,
         "Wav File : the file 'no-bits.wav' has 1 channels of 0-bit samples."},
        {"tiny.wav", std::string("RIFF\0\0\0\0WAV", 11), false, nullptr},
        {"aiff.wav", std::string("FORM\0\0\0\0AIFF", 12), false, nullptr},
    };
    for (const auto &c : cas) {
        // Both the reports and the sample are cleared for each file, so the count of 1 and the
        // null sample of a refused file say something about this file and not about the one
        // before.
        RemetAZeroRapportsErreurs();
        EffaceSampleSaisie();
        std::ofstream(Home() + "/" + c.nom, std::ios::binary) << c.octets;
        EXPECT_EQ(LitFichierSample((Home() + "/" + c.nom).c_str()), c.lu) << c.nom;
        EXPECT_EQ(GetNbRapportsErreurs(), c.message ? 1 : 0) << c.nom;
        if (c.message) {
            EXPECT_STREQ(GetDernierRapportErreur(), c.message) << c.nom;
        }
        if (c.lu)
            EXPECT_EQ(SamplesLus(), (std::vector<int16_t>{1, 2, 32767})) << c.nom;
        else
            EXPECT_EQ(SampleSaisie, nullptr) << c.nom;
    }
}

TEST_F(SamplesVoix, AHostileDataLengthReadsOnlyWhatTheFileHolds)
{
    // The data chunk announces almost 2 GB but holds 8 bytes, hence 4 samples. Unlike
    // "cut-data.wav" above, the format chunk has already been read here, so the short data is
    // accepted without a report.
    const std::string f = Wav().Bloc("fmt ", Wav::Fmt(1, 1, 16)).Bloc("data", std::string(8, '\x10'), 0x7FFFFFF0u).Ecrit("big.wav");
    RemetAZeroRapportsErreurs();
    ASSERT_TRUE(LitFichierSample(f.c_str()));
    EXPECT_EQ(NbEchantillonsSample(SampleSaisie), 4);
    EXPECT_EQ(GetNbRapportsErreurs(), 0);
}

// --- Selection ------------------------------------------------------------------

int32_t FramesVoisees()
{
    // Counts the entries above 0 in the global contour, so it describes whichever sample was
    // analysed last.
    int32_t v = 0;
    for (int i = 0; i < NbTramesEnveloppe; i++)
        v += EnveloppeSample[i] != 0;
    return v;
}

TEST_F(SamplesVoix, TooFewVoicedFramesAreNotEnoughSound)
{
    // Tones of these lengths between silences give 43 and 44 voiced frames.
    const struct {
        // The two lengths differ by one hop of 256 samples and so by one voiced frame. 43 frames
        // are refused for lack of sound; 44 pass that check, about a quarter of a second, and are
        // then refused by the rule for sustained fragments.
        int32_t longueur;
        int32_t voisees;
        int16_t statut;
    } cas[] = {{10240, 43, kStatutPasAssezDeSon}, {10496, 44, kStatutRienUtilisable}};
    for (const auto &c : cas) {
        Saisit(Ton(4410, c.longueur, 220, 4410));
        EXPECT_FALSE(SelectionAutomatique(kFragmentProlonge));
        EXPECT_EQ(FramesVoisees(), c.voisees) << c.longueur;
        EXPECT_EQ(GetNumeroStatut(), c.statut) << c.longueur;
        EXPECT_EQ(std::string(TexteStatut), Statut(c.statut));
    }
}

// The voiced range of the contour just built, in frames.
void Voise(int32_t *a, int32_t *b)
{
    *a = 0;
    // The contour must have at least one entry above 0: neither loop checks the array's bounds.
    while (EnveloppeSample[*a] == 0)
        (*a)++;
    *b = NbTramesEnveloppe - 1;
    while (EnveloppeSample[*b] == 0)
        (*b)--;
}

TEST_F(SamplesVoix, SelectionRulesByFragmentClass)
{
    // A sustained sound or diphthong loses half a second (22050 samples) at each end, which 0.9 s
    // cannot give. A long roll skips 2000 samples and takes 16384; a short roll takes the first
    // 8000. The refused rows with offsets 0 show that the whole voiced range stays selected even
    // when the status says it is unusable.
    const struct {
        int32_t classe;
        double secondes;
        bool succes;
        int32_t debut, fin; // from the voiced range's start and end (samples)
        bool depuisDebut;   // the end counts from the start
    } cas[] = {
        {kFragmentProlonge, 3.0, true, 22050, -22050, false},
        {kFragmentDiphtongue, 3.0, true, 22050, -22050, false},
        {kFragmentProlonge, 0.9, false, 0, 0, false},
        {kFragmentDebut, 1.5, false, 0, 0, false},
        {kFragmentDebut, 2.5, true, 0, 0, false},
        {kFragmentLongRoll, 0.7, true, 2000, 2000 + 16384, true},
        {kFragmentShortRoll, 0.5, true, 0, 8000, true},
        {kFragmentAspiration, 0.5, true, 0, 0, false},
        {kFragmentSilence, 3.0, false, 0, 0, false},
    };
    for (const auto &c : cas) {
        Saisit(Ton(22050, (int32_t)(c.secondes * 44100), 220, 22050));
        EXPECT_EQ(SelectionAutomatique(c.classe), c.succes) << c.classe << " " << c.secondes;
        int32_t a, b;
        Voise(&a, &b);
        // For silence just the refusal is checked; the selection and status it leaves are not.
        if (c.classe == kFragmentSilence)
            continue;
        EXPECT_EQ(DebutSelection, a * 256 + c.debut) << c.classe << " " << c.secondes;
        EXPECT_EQ(FinSelection, c.depuisDebut ? a * 256 + c.fin : b * 256 + c.fin) << c.classe << " " << c.secondes;
        EXPECT_EQ(GetNumeroStatut(), c.succes ? kStatutUtilisable : kStatutRienUtilisable);
    }
}

TEST_F(SamplesVoix, TheLongestOfTwoVoicedStretchesIsSelected)
{
    std::vector<int16_t> s = Ton(22050, 22050, 220, 13230);
    // The first stretch lasts half a second and this one two seconds, 0.3 s apart. The gap is long
    // enough for the contour to fall to 0 between them, without which they would be a single run.
    const std::vector<int16_t> deux = Ton(0, 2 * 44100, 220, 22050);
    s.insert(s.end(), deux.begin(), deux.end());
    Saisit(s);
    ASSERT_TRUE(SelectionAutomatique(kFragmentProlonge));
    int32_t a, b;
    Voise(&a, &b);
    // The run starts at the last silent frame before the second stretch.
    int32_t avant = (22050 + 22050 + 13230) / 256;
    // The walk starts at entry 57330 / 256 = 223, where the second tone begins. Frames are 1024
    // samples long, so entries a little earlier already hear the tone and the last silent one lies
    // before them.
    while (EnveloppeSample[avant] != 0)
        avant--;
    EXPECT_EQ(DebutSelection, avant * 256 + 22050);
    EXPECT_EQ(FinSelection, b * 256 - 22050);
    // The start lies beyond the onset of the second tone, so the first stretch was not chosen.
    EXPECT_GT(DebutSelection, 22050 + 22050 + 13230);
}

TEST_F(SamplesVoix, APlosiveKeepsTheVowelAfterItsBurst)
{
    // A 1.2 s burst (the longest run), 0.3 s of silence, then a 1 s vowel:
    // the selection starts where the vowel's frames begin and keeps at
    // most half a second of it, plus 441 samples.
    std::vector<int16_t> s = Ton(22050, 52920, 2000, 13230);
    // The vowel starts at 22050 + 52920 + 13230 = 88200.
    const int32_t voyelle = (int32_t)s.size();
    const std::vector<int16_t> v = Ton(0, 44100, 220, 22050);
    s.insert(s.end(), v.begin(), v.end());
    Saisit(s);
    ASSERT_TRUE(SelectionAutomatique(kFragmentPlosive));
    // A frame covers 1024 samples, so the first one to reach the vowel may start up to 1023
    // samples before it.
    EXPECT_GT(DebutSelection, voyelle - 1024);
    EXPECT_LE(DebutSelection, voyelle);
    EXPECT_EQ(DebutSelection % 256, 0);
    // Half a second is 22050 / 256 = 86.1 hops, taken as 87.
    EXPECT_EQ(FinSelection - DebutSelection, 87 * 256 + 441);
    EXPECT_EQ(GetNumeroStatut(), kStatutUtilisable);
}

// --- Spectra --------------------------------------------------------------------

DefFragment Definition(int32_t classe, int16_t type, int16_t taille = 100)
{
    DefFragment d;
    memset(&d, 0, sizeof d);
    strcpy(d.Nom, "a");
    d.genre = classe;
    d.TypeFragment = type;
    d.Taille = taille;
    // The three values differ so that a field copied from the wrong source shows up in the
    // comparisons.
    d.BeginTrans = 11, d.EndTrans = 12, d.Noise = 13;
    d.PowerStart = 0.5f, d.PowerMax = 0.75f, d.CloseLips = 0.25f;
    return d;
}

// Owns the spectra that the analysis allocates and frees them at the end of the scope, even when
// an ASSERT leaves the test early. It must not be copied, since both copies would free the same
// block. The zeroing matters: a fragment that was never analysed reaches the destructor with a
// null pointer.
struct Fragment {
    FragmentVoix f;
    Fragment()
    {
        memset(&f, 0, sizeof f);
        f.TypeFrag = 2;
    }
    ~Fragment() { LibereSpectresFragment(&f); }
    float Max() const
    {
        // The search starts from 0, so a fragment without spectra gives 0 and negative values go
        // unnoticed.
        float m = 0;
        for (int i = 0; i < f.NbSpectre * f.TailleSpectre; i++)
            m = std::max(m, f.spectres[i]);
        return m;
    }
};

TEST_F(SamplesVoix, SilenceGivesOneSpectrumOfZerosAndTheDefinitionsValues)
{
    const DefFragment d = Definition(kFragmentSilence, 2);
    // A real tone is passed in, so the zeros must come from the fragment's class and not from the
    // input.
    const std::vector<int16_t> s = Ton(0, 44100, 220);
    Fragment f;
    // Set beforehand so that the 0 expected below proves that the analysis clears it.
    f.f.tramesFormants = 1;
    AnalyseSampleFragment(&d, s.data(), (int32_t)s.size(), nullptr, &f.f, 220);
    ASSERT_EQ(f.f.NbSpectre, 1);
    EXPECT_EQ(f.f.TailleSpectre, 256);
    EXPECT_EQ(f.f.StepLength, 64);
    ASSERT_NE(f.f.spectres, nullptr);
    EXPECT_EQ(f.Max(), 0.0f);
    EXPECT_EQ(f.f.modifie, 1);
    EXPECT_EQ(f.f.tramesFormants, 0);
    EXPECT_EQ(f.f.BeginTrans, 11);
    EXPECT_EQ(f.f.EndTrans, 12);
    EXPECT_EQ(f.f.NoiseRatio, 13);
    EXPECT_EQ(f.f.PowerMax, 0.75f);
    EXPECT_EQ(f.f.CloseLips, 0.25f);
    EXPECT_FLOAT_EQ(f.f.Duree, 10.0f);
}

TEST_F(SamplesVoix, ASustainedFragmentAveragesEveryFrameIntoOneSpectrum)
{
    // 24 x 44100 / 1024 Hz falls on bin 24 of the 1024-point transform,
    // which is column 12 of the fragment (every second bin).
    const DefFragment d = Definition(kFragmentProlonge, 2);
    const std::vector<int16_t> s = Ton(0, 44100, 24 * 44100.0 / 1024);
    Fragment f;
    AnalyseSampleFragment(&d, s.data(), (int32_t)s.size(), nullptr, &f.f, 220);
    ASSERT_EQ(f.f.NbSpectre, 1);
    EXPECT_EQ(f.f.StepLength, 64);
    ASSERT_EQ(f.f.TailleSpectre, 256);
    EXPECT_FLOAT_EQ(f.Max(), 2500000.0f);
    EXPECT_FLOAT_EQ(f.f.spectres[12], 2500000.0f);
    // Column 13 is bin 26, two bins away from a tone that sits exactly on its own bin, so next to
    // nothing should leak into it.
    EXPECT_NEAR(f.f.spectres[13] / 2500000.0f, 0.0f, 1e-3);
}

TEST_F(SamplesVoix, SpectrumCountsAndHopsOfTheAnalysis)
{
    const std::vector<int16_t> s = Ton(0, 44100, 220);
    // Where the length applies, the count is taille x 44 / pas + 1 up to a limit: a breath of 10
    // gives 440 / 128 + 1 = 4, a plosive of 100 would give 69 but stops at 60, a long roll of 200
    // would give 138 but stops at 120.
    const struct {
        int32_t classe;
        int16_t type, taille;
        int16_t nb, pas;
    } cas[] = {
        {kFragmentPlosive, 3, 10, 7, 64},      // m = 10 x 44 / 64 = 6
        {kFragmentPlosive, 3, 100, 60, 64},
        {kFragmentProlonge, 0, 1, 100, 256},   // no length limit for vowels
        {kFragmentAspiration, 0, 1, 200, 128}, // nor for a breath of type 0
        {kFragmentAspiration, 1, 10, 4, 128},
        {kFragmentShortRoll, 1, 100, 40, 64},
        {kFragmentLongRoll, 1, 200, 120, 64},
        {kFragmentDebut, 2, 100, 1, 64},
    };
    for (const auto &c : cas) {
        const DefFragment d = Definition(c.classe, c.type, c.taille);
        Fragment f;
        AnalyseSampleFragment(&d, s.data(), (int32_t)s.size(), nullptr, &f.f, 220);
        EXPECT_EQ(f.f.NbSpectre, c.nb) << c.classe << "/" << c.type;
        EXPECT_EQ(f.f.StepLength, c.pas) << c.classe << "/" << c.type;
        // The loudest value is the same for each class, so the scaling to 2500000 does not depend
        // on how many spectra are made.
        EXPECT_FLOAT_EQ(f.Max(), 2500000.0f) << c.classe << "/" << c.type;
    }
    // Too few samples for a frame: no spectra; fewer frames than asked: as
    // many spectra as frames.
    const DefFragment d = Definition(kFragmentPlosive, 3);
    Fragment court, moyen;
    // The frames available are (samples - 512) / 64: 63 / 64 gives 0 here and 640 / 64 gives 10
    // below. Not even the first full window is analysed unless a complete hop follows it.
    AnalyseSampleFragment(&d, s.data(), 512 + 63, nullptr, &court.f, 220);
    EXPECT_EQ(court.f.NbSpectre, 0);
    EXPECT_EQ(court.f.spectres, nullptr);
    AnalyseSampleFragment(&d, s.data(), 512 + 64 * 10, nullptr, &moyen.f, 220);
    EXPECT_EQ(moyen.f.NbSpectre, 10);
}

TEST_F(SamplesVoix, VowelSpectraAreSmoothedByThePitch)
{
    // A tone, then silence: in the silent frames each spectrum keeps
    // (1 - alpha) of the one before.
    const std::vector<int16_t> s = Ton(0, 2048, 44100.0 / 64, 30000);
    const DefFragment d = Definition(kFragmentProlonge, 0);
    const struct {
        float hauteur, alpha;
    } cas[] = {{95, 0.15f}, {80, 0.1f}, {120, 0.2f}, {180, 0.3f}, {220, 0.35f}, {300, 0.45f}};
    for (const auto &c : cas) {
        Fragment f;
        AnalyseSampleFragment(&d, s.data(), (int32_t)s.size(), nullptr, &f.f, c.hauteur);
        ASSERT_EQ(f.f.NbSpectre, 100);
        EXPECT_EQ(f.f.StepLength, 256);
        // Spectrum 9 starts at sample 9 x 256 = 2304, after the 2048 samples of tone. From there
        // the input is zero, and the ratio of two neighbours is purely what the smoothing keeps.
        const float *r = f.f.spectres;
        const int col = 512 / 64; // bin 8 of the 512-point transform
        EXPECT_NEAR(r[10 * 256 + col] / r[9 * 256 + col], 1.0f - c.alpha, 1e-4) << c.hauteur;
    }
}

TEST_F(SamplesVoix, NoiseAboveTheSignalGivesZeroNeverLess)
{
    const std::vector<int16_t> s = Ton(0, 20000, 220);
    std::vector<float> bruit(1024, 1.0e9f);
    const DefFragment d = Definition(kFragmentPlosive, 3);
    Fragment f;
    AnalyseSampleFragment(&d, s.data(), (int32_t)s.size(), bruit.data(), &f.f, 220);
    ASSERT_EQ(f.f.NbSpectre, 60);
    // The comparison also catches a NaN, which a division by a peak of 0 would produce when the
    // scaling meets a fragment that is all zeros.
    for (int i = 0; i < 60 * 256; i++)
        ASSERT_EQ(f.f.spectres[i], 0.0f) << i;
}

TEST_F(SamplesVoix, AnAliasGetsAnEqualSeparateCopy)
{
    const std::vector<int16_t> s = Ton(0, 20000, 220);
    const DefFragment d = Definition(kFragmentPlosive, 3);
    DefFragment alias = Definition(kFragmentPlosive, 3);
    alias.BeginTrans = 21, alias.Noise = 23, alias.PowerStart = 2.0f;
    Fragment source, copie;
    AnalyseSampleFragment(&d, s.data(), (int32_t)s.size(), nullptr, &source.f, 220);
    // Duree is set so the test can show that it survives the copy, tramesFormants so it can show
    // that it is cleared.
    copie.f.Duree = 42;
    copie.f.tramesFormants = 1;
    CopieFragmentAlias(&alias, &copie.f, &source.f);
    ASSERT_EQ(copie.f.NbSpectre, source.f.NbSpectre);
    EXPECT_EQ(copie.f.StepLength, source.f.StepLength);
    EXPECT_EQ(copie.f.TailleSpectre, source.f.TailleSpectre);
    // The blocks must differ because each fragment frees its own when the test ends.
    ASSERT_NE(copie.f.spectres, source.f.spectres);
    EXPECT_EQ(memcmp(copie.f.spectres, source.f.spectres, 60 * 256 * sizeof(float)), 0);
    EXPECT_EQ(copie.f.BeginTrans, 21);
    EXPECT_EQ(copie.f.NoiseRatio, 23);
    EXPECT_EQ(copie.f.PowerStart, 2.0f);
    EXPECT_EQ(copie.f.Duree, 42);
    EXPECT_EQ(copie.f.modifie, 1);
    EXPECT_EQ(copie.f.tramesFormants, 0);
}

} // namespace

}  // namespace bre_samples_voix_test
