// The sound-base driver on the General MIDI base built beside the program:
// scores rendered offline and through a `file` PCM in the test's HOME, the
// pitch of what is heard, silence after the release, percussion, the
// missing base, the four-group velocity rule, and held ties.
#include "AlsaSortiePCM.h"
#include "BreLectureDocument.h"
#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "BaseSon.h"
#include "BreAlertes.h"
#include "BreDriverNum.h"
#include "BreExpansion.h"
#include "BreFiles.h"
#include "BreLiaison.h"
#include "BreSignauxSon.h"
#include "BreSortieNum.h"
#include "ConfigMateriel.h"
#include "FFT.h"
#include "LectureTestSupport.h"
#include "ListeSonsBase.h"
#include "Paths.h"
#include "BreDossiers.h"
#include "BreProgression.h"
#include "BreRessources.h"
#include "RenduTestSupport.h"
#include "SoundCapture.h"
#include "SoundFontTestSupport.h"
#include "BreMarquesEffets.h"
#include "TestSupport.h"
#include "TimeManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <unistd.h>

namespace bre_driver_num_test {

namespace
{

const int kOctetsBloc = 880; // 220 stereo 16-bit frames

void OuvreBaseGM() { OuvreBaseGMConstruite(); }

void Reglages() { ReglagesLectureTest(64); }

// One staff playing a sound of the base.
int16_t PlaceSon(DocumentLecture &d, int32_t son, bool batterie = false)
{
    FixeDriverSubstitution(nullptr); // the real drivers, not the journal
    const int16_t i = CreeInstrument(d.partition, son, "son", kSortieZels);
    (*d.partition)->instruments[i].batterie = batterie ? 1 : 0;
    (*d.Portee(0))->indexInstrument = i;
    return i;
}

// The score rendered offline block by block; the release of the first
// voice started goes to *relache (blocks) when asked.
std::vector<uint8_t> RendHorsLigne(PartitionHdl partition, int32_t blocs, int32_t *relache = nullptr)
{
    Reglages();
    FixeSortiePCMFactice(true);
    std::vector<uint8_t> o((size_t)blocs * kOctetsBloc);
    EXPECT_TRUE(DemarreRenduHorsLigne(partition));
    for (int32_t b = 0; b < blocs; b++) {
        AvanceBlocsHorsLigne(1);
        if (relache && *relache < 0)
            for (int32_t v = 0; v < GetNbVoixPool(); v++)
                if (GetPoolVoix()[v].EtatVoix == kVoixJoue)
                    *relache = GetPoolVoix()[v].DureeRelache;
        RenduVoixNumeriques(nullptr, o.data() + (size_t)b * kOctetsBloc, kOctetsBloc);
    }
    StopLecture(false, false);
    FermeSortieNumerique(true);
    FixeSortiePCMFactice(false);
    return o;
}

std::vector<float> Gauche(const std::vector<uint8_t> &o, size_t debut, size_t n)
{
    std::vector<float> s(n);
    for (size_t i = 0; i < n; i++)
        s[i] = (float)Mot(o, 2 * (debut + i));
    return s;
}

// The strongest frequency of the samples (Hann window, zero padding to
// 2^log2n, parabolic interpolation of the log magnitude).
double Pic(std::vector<float> s, int16_t log2n)
{
    const size_t n = (size_t)1 << log2n;
    for (size_t i = 0; i < s.size(); i++)
        s[i] *= (float)(0.5 - 0.5 * std::cos(2.0 * M_PI * (double)i / (double)(s.size() - 1)));
    s.resize(n, 0.0f);
    std::vector<float> im(n, 0.0f);
    TeloFFT(s.data(), im.data(), log2n, 0);
    auto mag = [&](size_t k) { return std::log(std::hypot((double)s[k], (double)im[k]) + 1e-9); };
    size_t k = 1;
    for (size_t j = 2; j < n / 2 - 1; j++)
        if (mag(j) > mag(k))
            k = j;
    const double a = mag(k - 1), b = mag(k), c = mag(k + 1);
    const double delta = 0.5 * (a - c) / (a - 2 * b + c);
    return ((double)k + delta) * 44100.0 / (double)n;
}

double Equitempere(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

struct DriverNum : ::testing::Test {
    void SetUp() override { OuvreBaseGM(); }
    void TearDown() override
    {
        FermeSortieNumerique(true);
        FermeMoteurTest();
        SetNomSortiePCM(nullptr);
    }
};

// A4 quarter, three quarter rests, a bar of rests, then A4 again: 120 bpm.
void ScoreLa(DocumentLecture &d)
{
    PlaceSon(d, 0);
    AjouteNotes(d.Portee(0), {{69, kTicksNoire, 0}, {-1, 3 * kTicksNoire, 0}, {-1, kTicksRonde, 0}, {69, kTicksNoire, 0},
                              {-1, 3 * kTicksNoire, 0}});
}

TEST_F(DriverNum, PianoA4SoundsAt440AndIsSilentAfterItsRelease)
{
    DocumentLecture d(3, 1, 120);
    ScoreLa(d);
    int32_t relache = -1;
    const int32_t blocs = 800; // 4 s: the second note starts at block 800
    std::vector<uint8_t> o = RendHorsLigne(d.partition, blocs + 10, &relache);
    ASSERT_GE(relache, 0);
    EXPECT_NEAR(Pic(Gauche(o, 0, 22050), 15), 440.0, 2.0);
    // The note ends at tick 40320, after 40320 / (120 x 3.3524) = 100.2 blocks.
    const size_t silence = (size_t)(101 + relache + 2) * 220;
    ASSERT_LT(silence, (size_t)blocs * 220);
    size_t nonNuls = 0;
    for (size_t f = silence; f < (size_t)blocs * 220; f++)
        nonNuls += Mot(o, 2 * f) != 0 || Mot(o, 2 * f + 1) != 0;
    EXPECT_EQ(nonNuls, 0u) << "from frame " << silence;
    size_t sonores = 0;
    for (size_t f = (size_t)blocs * 220; f < (size_t)(blocs + 10) * 220; f++)
        sonores += Mot(o, 2 * f) != 0;
    EXPECT_GT(sonores, 0u) << "the second note sounds";
}

// What the engine tells whoever shows the sounding notes (the virtual
// keyboard draws from it): each A4 as it starts and as it ends (the second
// when the render stops it), on its staff, in the order they sound.
std::vector<std::string> gNotesVues;

void NoteVueAllumee(int16_t, int16_t portee, int16_t, int16_t note, int16_t, int16_t, uint32_t, int16_t)
{
    gNotesVues.push_back("on " + std::to_string(note) + " staff " + std::to_string(portee));
}

void NoteVueRelachee(int16_t, int16_t portee, int16_t, int16_t note, Boolean)
{
    gNotesVues.push_back("off " + std::to_string(note) + " staff " + std::to_string(portee));
}

TEST_F(DriverNum, TheSoundingNotesReachTheirObserverAsTheyStartAndEnd)
{
    static const ObservateurNotesJouees kEcoute = {NoteVueAllumee, NoteVueRelachee, nullptr, nullptr};
    const ObservateurNotesJouees *avant = InstalleObservateurNotesJouees(&kEcoute);
    gNotesVues.clear();
    DocumentLecture d(3, 1, 120);
    ScoreLa(d);
    RendHorsLigne(d.partition, 810);
    InstalleObservateurNotesJouees(avant);
    const std::vector<std::string> attendues = {"on 69 staff 0", "off 69 staff 0", "on 69 staff 0", "off 69 staff 0"};
    EXPECT_EQ(gNotesVues, attendues);
}

// The level of the left channel over frames [debut, debut + n), in dB of
// full scale (-200 for silence).
double NiveauDb(const std::vector<uint8_t> &o, size_t debut, size_t n)
{
    double somme = 0.0;
    for (size_t f = debut; f < debut + n; f++) {
        const double v = Mot(o, 2 * f) / 32768.0;
        somme += v * v;
    }
    return somme > 0.0 ? 10.0 * std::log10(somme / (double)n) : -200.0;
}

TEST_F(DriverNum, PianoReleaseFadesSmoothlyToSixtyDecibelsDown)
{
    // A4 loud for a sixteenth at 120: the note ends after 25.1 blocks and
    // the release starts with block 26, well above the 16-bit floor.
    DocumentLecture d(2, 1, 120);
    PlaceSon(d, 0);
    AjouteNotes(d.Portee(0), {{69, kTicksNoire / 4, 0}, {-1, kTicksNoire / 4, 0}, {-1, kTicksNoire / 2, 0},
                              {-1, 3 * kTicksNoire, 0}, {-1, kTicksRonde, 0}});
    ((EltPortee *)*(*d.Portee(0))->elements)[0].velocite = 127;
    const std::vector<uint8_t> o = RendHorsLigne(d.partition, 400);
    const size_t fenetre = 441, debut = 26 * 220; // 10 ms windows
    const double depart = NiveauDb(o, debut - fenetre, fenetre);
    ASSERT_GT(depart, -35.0) << "the note sounds up to its release";
    double precedent = depart;
    size_t f = debut;
    for (; f + fenetre <= o.size() / 4; f += fenetre) {
        const double niveau = NiveauDb(o, f, fenetre);
        EXPECT_LE(precedent - niveau, 6.0) << "window at " << (f - debut) / fenetre * 10 << " ms of the release, "
                                           << niveau - depart << " dB";
        precedent = niveau;
        if (niveau < depart - 60.0)
            break;
    }
    EXPECT_LT(precedent, depart - 60.0) << "the release reaches 60 dB down within the render";
    EXPECT_GT(f - debut, (size_t)10 * fenetre) << "the release lasts beyond 100 ms";
}

TEST_F(DriverNum, PcmDevicePlaysTheSameBytesAsTheOfflineRender)
{
    // Two bars at 240: two seconds, played at the real rate by the test
    // PCM, which writes what it consumes into a file of the test's HOME.
    DocumentLecture d(2, 1, 240);
    PlaceSon(d, 0);
    AjouteNotes(d.Portee(0), {{69, kTicksNoire, 0}, {-1, 3 * kTicksNoire, 0}, {72, kTicksRonde, 0}});
    const std::string home = getenv("HOME");
    const std::string brut = home + "/digitout.raw";
    const char *bin = getenv("BREVANO_BINARY_DIR");
    std::ofstream(home + "/.asoundrc")
        << "pcm_type.brevtest { lib \"" << (bin ? bin : ".") << "/tests/alsa/libasound_module_pcm_brevtest.so\" }\n"
        << "pcm.brevtest {\n  type brevtest\n  file \"" << brut << "\"\n}\n";
    SetNomSortiePCM("brevtest");
    Reglages();
    // Two periods of one second: the fill before the start writes the
    // whole score, so a starved timer thread cannot underrun it.
    gConfigNumerique.TailleTampons = 2000;
    TeloStartTimer1000();
    ASSERT_TRUE(OuvreSortieNumerique(d.partition, &gConfigNumerique)) << GetErreurSortiePCM();
    ASSERT_TRUE(DemarreLecture(d.partition, kModeLectureJoue));
    RelanceSortiesLecture();
    // Two seconds and a little more, however busy the machine.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::ifstream taille(brut, std::ios::binary | std::ios::ate);
        if ((taille && (size_t)taille.tellg() >= (size_t)420 * kOctetsBloc) ||
            std::chrono::steady_clock::now() > limite)
            break;
    }
    FermeSortieNumerique(true);
    StopLecture(false, false);
    TeloStopTimer1000();
    std::ifstream f(brut, std::ios::binary);
    const std::vector<uint8_t> reel((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    ASSERT_GE(reel.size(), (size_t)400 * kOctetsBloc) << "two seconds reached the device";

    const std::vector<uint8_t> horsLigne = RendHorsLigne(d.partition, (int32_t)(reel.size() / kOctetsBloc));
    ASSERT_EQ(horsLigne.size(), reel.size() / kOctetsBloc * kOctetsBloc);
    EXPECT_TRUE(std::equal(horsLigne.begin(), horsLigne.end(), reel.begin()));
    EXPECT_NE(horsLigne, std::vector<uint8_t>(horsLigne.size(), 0));
}

// What the real-rate test PCM wrote for the score, at least `blocs` blocks
// of it.
std::vector<uint8_t> JoueSurPeripherique(PartitionHdl partition, size_t blocs)
{
    const std::string home = getenv("HOME");
    const std::string brut = home + "/digitout.raw";
    remove(brut.c_str());
    const char *bin = getenv("BREVANO_BINARY_DIR");
    std::ofstream(home + "/.asoundrc")
        << "pcm_type.brevtest { lib \"" << (bin ? bin : ".") << "/tests/alsa/libasound_module_pcm_brevtest.so\" }\n"
        << "pcm.brevtest {\n  type brevtest\n  file \"" << brut << "\"\n}\n";
    SetNomSortiePCM("brevtest");
    Reglages();
    gConfigNumerique.TailleTampons = 2000;
    TeloStartTimer1000();
    EXPECT_TRUE(OuvreSortieNumerique(partition, &gConfigNumerique)) << GetErreurSortiePCM();
    EXPECT_TRUE(DemarreLecture(partition, kModeLectureJoue));
    RelanceSortiesLecture();
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::ifstream taille(brut, std::ios::binary | std::ios::ate);
        if ((taille && (size_t)taille.tellg() >= blocs * kOctetsBloc) || std::chrono::steady_clock::now() > limite)
            break;
    }
    FermeSortieNumerique(true);
    StopLecture(false, false);
    TeloStopTimer1000();
    std::ifstream f(brut, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// The largest magnitude of the left (0) or right (1) samples of frames
// [debut, fin).
int32_t Crete(const std::vector<uint8_t> &o, int cote, size_t debut, size_t fin)
{
    int32_t m = 0;
    for (size_t f = debut; f < fin && 4 * f + 3 < o.size(); f++)
        m = std::max(m, std::abs((int32_t)Mot(o, 2 * f + (size_t)cote)));
    return m;
}

TEST_F(DriverNum, InstrumentPanPlacesTheStaffAtTheDevice)
{
    // pan, then the peak expected on each side: none on the side away from
    // a hard pan, both sides alike in the centre.
    struct Cas {
        int16_t pan;
        bool gauche, droite;
    };
    for (const Cas &c : {Cas{0, true, false}, Cas{127, false, true}, Cas{64, true, true}}) {
        DocumentLecture d(1, 1, 240);
        const int16_t i = PlaceSon(d, 7300); // the flute: a steady tone
        (*d.partition)->instruments[i].panFixe = 1;
        (*d.partition)->instruments[i].pan = c.pan;
        AjouteNotes(d.Portee(0), {{69, kTicksRonde, 0}});
        const std::vector<uint8_t> o = JoueSurPeripherique(d.partition, 150);
        ASSERT_GE(o.size(), (size_t)150 * kOctetsBloc) << c.pan;
        const int32_t g = Crete(o, 0, 20 * 220, 150 * 220), dr = Crete(o, 1, 20 * 220, 150 * 220);
        EXPECT_EQ(g > 1000, c.gauche) << "pan " << c.pan << ": left " << g << ", right " << dr;
        EXPECT_EQ(dr > 1000, c.droite) << "pan " << c.pan << ": left " << g << ", right " << dr;
        EXPECT_LE(c.droite ? 0 : dr, 8) << "pan " << c.pan << ": the right side is silent";
        EXPECT_LE(c.gauche ? 0 : g, 8) << "pan " << c.pan << ": the left side is silent";
        FermeMoteurTest();
    }
}

// A4 tied over the beat to a second A4 at 120, then silence: a held tie
// (kind 2) goes on from the first note's voice, a slur strikes again. The
// level of the 20 ms after the second note's start against the 20 ms
// before it.
TEST_F(DriverNum, AHeldTieGoesOnAndASlurStrikesAgain)
{
    struct Cas {
        uint32_t genre;
        bool frappe;
    } const cas[] = {{2, false}, {1, true}};
    for (const Cas &c : cas) {
        DocumentLecture d(2, 1, 120);
        PlaceSon(d, 0);
        AjouteNotes(d.Portee(0), {{69, kTicksNoire, 0}, {69, kTicksNoire, 0}, {-1, 2 * kTicksNoire, 0},
                                  {-1, kTicksRonde, 0}});
        SetDebutLien(d.Portee(0), 0, 1, nullptr, kLienArc);
        SetFinLien(d.Portee(0), 1, 1, nullptr, kLienArc);
        GetAttributsElementIndex(d.Portee(0), 0)->coulee.type = c.genre;
        for (int i : {0, 1})
            ((EltPortee *)*(*d.Portee(0))->elements)[i].velocite = 127;
        const std::vector<uint8_t> o = RendHorsLigne(d.partition, 300);
        // The second note starts with block 101 (tick 40320 after 100.2 blocks).
        const size_t debut = 101 * 220, fenetre = 882;
        const double avant = NiveauDb(o, debut - fenetre, fenetre), apres = NiveauDb(o, debut, fenetre);
        ASSERT_GT(avant, -55.0) << "kind " << c.genre << ": the first note sounds up to its end";
        if (c.frappe)
            EXPECT_GT(apres - avant, 3.0) << "kind " << c.genre << ": the note is struck again";
        else
            EXPECT_LT(apres - avant, 1.0) << "kind " << c.genre << ": the note goes on";
    }
}

TEST_F(DriverNum, SquareLeadEighthsSoundAtTheirPitches)
{
    DocumentLecture d(2, 1, 120);
    PlaceSon(d, 8000);
    std::vector<ElementTest> notes;
    for (int n = 60; n <= 72; n++)
        notes.push_back({(int8_t)n, kTicksNoire / 2, 0});
    notes.push_back({-1, kTicksNoire * 3 / 2, 0});
    AjouteNotes(d.Portee(0), notes);
    const std::vector<uint8_t> o = RendHorsLigne(d.partition, 13 * 50 + 10);
    for (int n = 60; n <= 72; n++) {
        const size_t debut = (size_t)(n - 60) * 11025 + 441; // past the attack
        const double f = Pic(Gauche(o, debut, 8192), 15);
        EXPECT_NEAR(f, Equitempere(n), Equitempere(n) * 0.005) << "note " << n;
    }
}

TEST_F(DriverNum, SnareSoundsItsOwnNote)
{
    DocumentLecture d(1, 1, 120);
    const int16_t i = PlaceSon(d, 20038, true);
    AjouteNotes(d.Portee(0), {{60, kTicksNoire, 0}, {-1, 3 * kTicksNoire, 0}});
    const std::vector<uint8_t> o = RendHorsLigne(d.partition, 100);
    double energie = 0;
    for (size_t f = 0; f < 100 * 220; f++)
        energie += std::fabs((double)Mot(o, 2 * f));
    EXPECT_GT(energie / (100 * 220), 100.0);
    EXPECT_EQ((*d.partition)->instruments[i].numeroSonEffectif, 20038);
}

// A copy of the base whose piano sample has one flipped byte (the first
// letter of its packing's signature): the piano is refused and named in
// one alert, and the other staff plays.
TEST_F(DriverNum, DamagedPianoIsNamedOnceAndTheOtherStaffPlays)
{
    const std::string home = getenv("HOME");
    ASSERT_EQ(RunCommand({"cp", "-r", std::string(getenv("BREVANO_BINARY_DIR")) + "/REDedor", home + "/REDedor"}), 0);
    {
        std::fstream f(home + "/REDedor/Cobalt.sdb/00000.rsd", std::ios::in | std::ios::out | std::ios::binary);
        std::string debut(64, 0);
        f.read(&debut[0], 64);
        const size_t m = debut.find("MLAP");
        ASSERT_NE(m, std::string::npos);
        f.seekp((std::streamoff)m);
        f.put('m');
    }
    FixeDossierInstallation(home.c_str());
    InitCheminDigitUser();
    ASSERT_TRUE(FermeBaseSon());

    DocumentLecture d(2, 2, 120);
    FixeDriverSubstitution(nullptr);
    const int16_t piano = CreeInstrument(d.partition, 0, "piano", kSortieZels);
    const int16_t lead = CreeInstrument(d.partition, 8000, "lead", kSortieZels);
    (*d.Portee(0))->indexInstrument = piano;
    (*d.Portee(1))->indexInstrument = lead;
    AjouteNotes(d.Portee(0), {{69, kTicksRonde, 0}, {69, kTicksRonde, 0}});
    AjouteNotes(d.Portee(1), {{76, kTicksRonde, 0}, {76, kTicksRonde, 0}});
    RemetAZeroRapportsErreurs();
    const std::vector<uint8_t> o = RendHorsLigne(d.partition, 400);
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
    const std::string alerte = GetDernierRapportErreur();
    EXPECT_NE(alerte.find("damaged sound data"), std::string::npos) << alerte;
    EXPECT_NE(alerte.find("(0)"), std::string::npos) << "the piano is named: " << alerte;
    // The lead plays its E5 (the piano has no lower sound to stand in).
    EXPECT_NEAR(Pic(Gauche(o, 4410, 16384), 15), Equitempere(76), Equitempere(76) * 0.005);
    // A second start says nothing more.
    RendHorsLigne(d.partition, 10);
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
}

// No digital output configured: Play says so once, naming the device, and
// does not blame the staves' sounds as well.
TEST(DriverNumSansSortie, AMissingDeviceIsOneAlertOnPlay)
{
    OuvreBaseGM();
    DocumentLecture d(2, 2, 120);
    PlaceSon(d, 0);
    (*d.Portee(1))->indexInstrument = (*d.Portee(0))->indexInstrument;
    AjouteNotes(d.Portee(0), {{69, kTicksRonde, 0}});
    AjouteNotes(d.Portee(1), {{76, kTicksRonde, 0}});
    Reglages();
    NomsPeripheriques[kPeriphSortiePCM][0] = 0;
    RemetAZeroRapportsErreurs();
    EXPECT_FALSE(JoueDocument(d.doc));
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
    const std::string alerte = GetDernierRapportErreur() ? GetDernierRapportErreur() : "";
    EXPECT_NE(alerte.find("Digital output device not defined"), std::string::npos) << alerte;
}

TEST(DriverNumSansBase, WarnsWithString420AndTheStaffDoesNotStart)
{
    setenv("WTELO", (std::string(getenv("BREVANO_BINARY_DIR")) + "/Wtelo").c_str(), 1);
    ASSERT_EQ(chdir(TestPath("").c_str()), 0);
    ASSERT_FALSE(EstBaseSonInitialisee());
    DocumentLecture d(1, 1, 120);
    PlaceSon(d, 0);
    AjouteNotes(d.Portee(0), {{69, kTicksRonde, 0}});
    FixeSortiePCMFactice(true);
    Reglages();
    RemetAZeroRapportsErreurs();
    LecteurPortee *l = &(*d.Portee(0))->lecteur;
    l->instrument = &(*d.partition)->instruments[(*d.Portee(0))->indexInstrument];
    EXPECT_FALSE(GetDriverNumerique()->OuvreInstrument(d.Portee(0), l, nullptr, 0, *d.Portee(0)));
    EXPECT_STREQ(GetDernierRapportErreur(), GetChaineApp(420));
    l->instrument = nullptr;
    EXPECT_FALSE(DemarreRenduHorsLigne(d.partition));
    EXPECT_EQ(GetPoolVoix() ? GetPoolVoix()[0].EtatVoix : (uint16_t)kVoixLibre, (uint16_t)kVoixLibre);
    FixeSortiePCMFactice(false);
}

// A base made by mkbase from a soundfont whose flute has a soft layer
// (rooted at 60) and a loud one (rooted at 72, so an octave lower at the
// same key): a soft and a loud middle C play different layers, each at
// its own velocity.
TEST(DriverNumCouches, SoftAndLoudNotesPlayTheirOwnLayers)
{
    PetitSoundFont sf;
    sf.velocites = true;
    ASSERT_EQ(LanceMkbase(sf.Octets(), "inst/REDedor"), 0);
    setenv("WTELO", (std::string(getenv("BREVANO_BINARY_DIR")) + "/Wtelo").c_str(), 1);
    ASSERT_EQ(chdir(TestPath("").c_str()), 0);
    FixeDossierInstallation(TestPath("inst").c_str());
    InitCheminDigitUser();
    ASSERT_TRUE(FermeBaseSon());
    DocumentLecture d(2, 1, 120);
    PlaceSon(d, 7300);
    AjouteNotes(d.Portee(0), {{60, kTicksRonde, 0}, {60, kTicksRonde, 0}});
    ((EltPortee *)*(*d.Portee(0))->elements)[0].velocite = 30;
    ((EltPortee *)*(*d.Portee(0))->elements)[1].velocite = 110;
    const std::vector<uint8_t> o = RendHorsLigne(d.partition, 800); // 2 s each
    const size_t doux = 4410, fort = 88200 + 4410;
    EXPECT_NEAR(Pic(Gauche(o, doux, 22050), 15), 2205.0, 10.0) << "the soft layer";
    EXPECT_NEAR(Pic(Gauche(o, fort, 22050), 15), 1102.5, 10.0) << "the loud layer";
    // One voice each, at the note's velocity: 110 against 30 is 11 dB.
    EXPECT_NEAR(NiveauDb(o, fort, 22050) - NiveauDb(o, doux, 22050), 20.0 * std::log10(110.0 / 30.0), 1.5);
    FermeSortieNumerique(true);
    FermeMoteurTest();
}

// An instrument heard from a dialog (Listen, a sound's try) plays through
// the audition with no staff: its voice starts and nothing reads a staff.
TEST_F(DriverNum, AnInstrumentHeardWithoutAStaffSounds)
{
    DocumentLecture d(1, 1, 120);
    const int16_t i = PlaceSon(d, 0);
    Reglages();
    FixeSortiePCMFactice(true);
    ASSERT_TRUE(OuvreSortieNumerique(d.partition, &gConfigNumerique));
    LecteurPortee *l = &(*d.Portee(0))->lecteur;
    l->instrument = &(*d.partition)->instruments[i];
    ASSERT_TRUE(GetDriverNumerique()->OuvreInstrument(d.Portee(0), l, nullptr, 0, *d.Portee(0)));
    EltPortee e;
    InitElement(&e, 48, kTicksNoire);
    GetDriverNumerique()->JoueNote(nullptr, l, &e, 0, -1, -1, 0, 500);
    int32_t jouees = 0;
    for (int32_t v = 0; v < GetNbVoixPool(); v++)
        jouees += GetPoolVoix()[v].EtatVoix == kVoixJoue;
    EXPECT_GT(jouees, 0) << "the note sounds";
    GetDriverNumerique()->ArreteNote(nullptr, l, &e, 0, 0);
    l->instrument = nullptr;
    FixeSortiePCMFactice(false);
}

// The gains of one note from the sample to the device, on a base made by
// mkbase from a flute whose square wave peaks at 8000 with no attenuation:
// amplitude 2 x velocity x 127 (volume off), the voice's 16-bit level over
// 2^13 into the 18-bit mix, pan 64 folding 1/128 of the left into the
// right, the master volume 64 as (64 x 256 - 1) / 32768 and the 18-bit mix
// cut to 16 bits. A middle C at velocity 64 peaks at about 2000 on the
// right (-24.3 dBFS), at 127 twice that.
TEST(DriverNumNiveaux, ANotesPeakAtTheDeviceFollowsEachGain)
{
    PetitSoundFont sf;
    ASSERT_EQ(LanceMkbase(sf.Octets(), "gain/REDedor"), 0);
    setenv("WTELO", (std::string(getenv("BREVANO_BINARY_DIR")) + "/Wtelo").c_str(), 1);
    ASSERT_EQ(chdir(TestPath("").c_str()), 0);
    FixeDossierInstallation(TestPath("gain").c_str());
    InitCheminDigitUser();
    ASSERT_TRUE(FermeBaseSon());
    for (int velocite : {64, 127}) {
        DocumentLecture d(1, 1, 120);
        PlaceSon(d, 7300);
        AjouteNotes(d.Portee(0), {{60, kTicksNoire, 0}, {-1, 3 * kTicksNoire, 0}});
        ((EltPortee *)*(*d.Portee(0))->elements)[0].velocite = (uint8_t)velocite;
        const std::vector<uint8_t> o = JoueSurPeripherique(d.partition, 120);
        ASSERT_GE(o.size(), (size_t)120 * kOctetsBloc);
        const double voix = 8000.0 * (2.0 * velocite * 127.0) / 8192.0;
        const double gauche = (32768.0 - 16512.0) / 16384.0;
        const double maitre = (64.0 * 256.0 - 1.0) / 32768.0;
        const double attendu = voix * (1.0 + (1.0 - gauche)) * maitre / 4.0;
        const int32_t crete = Crete(o, 1, 0, 120 * 220);
        EXPECT_NEAR(crete, attendu, attendu * 0.03)
            << "velocity " << velocite << ": " << 20.0 * std::log10(crete / 32768.0) << " dBFS";
        FermeSortieNumerique(true);
        FermeMoteurTest();
        SetNomSortiePCM(nullptr);
    }
}

TEST(VelociteGroupe, FourGroupsShareTheVelocityRange)
{
    // A..N: A 40, B 10, C 100, D 80, E 100, F 90, G 110, H 120, I 110,
    // J 50, K 60, L 120, M 70, N 127.
    const uint8_t o[14] = {40, 10, 100, 80, 100, 90, 110, 120, 110, 50, 60, 120, 70, 127};
    struct Cas {
        int g, v, attendu;
    } cas[] = {
        {0, 40, 100}, {1, 40, -1},  {0, 20, 55},  {0, 60, 50},   {0, 80, -1}, {1, 60, 45},
        {1, 90, 100}, {1, 120, 0},  {1, 121, -1}, {2, 100, -1},  {2, 110, 25}, {2, 115, 37},
        {3, 110, -1}, {3, 120, 70}, {3, 127, 127}, {4, 100, -1},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(VelociteGroupe(c.g, c.v, o), c.attendu) << "group " << c.g << " velocity " << c.v;
}

} // namespace

}  // namespace bre_driver_num_test
