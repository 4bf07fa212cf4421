// The ALSA PCM driver against a `file` PCM over `null` declared in the
// test's own ~/.asoundrc: the bytes the timer task writes in real time equal
// the offline render, a missing device name fails the open, and a busy
// player gets silence.
#include "AlsaSortiePCM.h"
#include "BrePaletteJoue.h"
#include "ConfigMateriel.h"
#include "BreAlertes.h"
#include "BreFiles.h"
#include "BrePlayKit.h"
#include "BreLectureDocument.h"
#include "BreDriverSortie.h"
#include "LectureTestSupport.h"
#include "BreVerrous.h"
#include "RenduTestSupport.h"
#include "TimeManager.h"

#include <gtest/gtest.h>

#include <alsa/asoundlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace alsa_sortie_pcm_test {

namespace {

struct SortiePCM : ::testing::Test {
    std::string brut;
    Handle sample = nullptr;

    void SetUp() override
    {
        const std::string home = getenv("HOME");
        brut = home + "/sortie.raw";
        const char *bin = getenv("BREVANO_BINARY_DIR");
        // The real-time test PCM writes what it consumes into the file.
        std::ofstream(home + "/.asoundrc")
            << "pcm_type.brevtest { lib \"" << (bin ? bin : ".") << "/tests/alsa/libasound_module_pcm_brevtest.so\" }\n"
            << "pcm.brevtest {\n  type brevtest\n  file \"" << brut << "\"\n}\n"
            << "pcm.brev48 {\n  type brevtest\n  rate 48000\n}\n"
            << "pcm.brevpanne {\n  type brevtest\n  fail \"eio\"\n}\n"
            << "pcm.brevplein {\n  type brevtest\n  fail \"eagain\"\n}\n"
            << "pcm.brevfichier {\n  type file\n  slave.pcm \"null\"\n  file \"" << brut << "\"\n  format \"raw\"\n}\n"
            // A device whose file is on a full disk: ALSA takes one write
            // and refuses the next.
            << "pcm.brevdisque {\n  type file\n  slave.pcm \"null\"\n  file \"/dev/full\"\n  format \"raw\"\n}\n";
        SetNomSortiePCM(nullptr);
        sample = SinusLa440();
        TeloStartTimer1000(); // the application starts the timer thread at start-up
    }
    void TearDown() override
    {
        FermeSortieNumerique(true);
        TeloStopTimer1000();
        FermeMoteurTest();
        DisposeHandleMem(sample);
    }
    static void NommeSortie(const char *nom) { SetNomSortiePCM(nom); }
    static void Reglages()
    {
        InitConfigNumerique(&gConfigNumerique);
        gConfigNumerique.SampleRate = PackSampleRate(44100);
        gConfigNumerique.NbBits = 16;
        gConfigNumerique.Stereo = 1;
        gConfigNumerique.Qualite = 1;
        gConfigNumerique.NbVoix = 4;
        gConfigNumerique.NbTampons = 2;
        gConfigNumerique.TailleTampons = 1000; // 44000 frames in 2 periods
    }
};

TEST_F(SortiePCM, RealTimeBytesEqualTheOfflineRender)
{
    NommeSortie("brevtest");
    Reglages();
    ASSERT_TRUE(OuvreSortieNumerique(nullptr, &gConfigNumerique)) << GetErreurSortiePCM();
    EXPECT_EQ(gConfigNumerique.FramesParPeriode, 22000);
    EntreSectionLecteur();
    VoixTenue(0, sample, PasEchantillon(PackSampleRate(44100), 12, 0), 0, 44100);
    SortSectionLecteur();
    DemarreSortieNumerique();
    // The start fills the 44000-frame buffer; the task (every 498 ms) tops
    // it up as the null device consumes it in real time.
    std::this_thread::sleep_for(std::chrono::milliseconds(1300));
    FermeSortieNumerique(true);
    std::ifstream f(brut, std::ios::binary);
    const std::vector<uint8_t> reel((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    ASSERT_GT(reel.size(), (size_t)44000 * 4) << "the task wrote after the start";
    ASSERT_EQ(reel.size() % 880, 0u);

    PrepareMoteurTest(1);
    VoixTenue(0, sample, PasEchantillon(PackSampleRate(44100), 12, 0), 0, 44100);
    const std::vector<uint8_t> horsLigne = RendBlocs((int32_t)(reel.size() / 880));
    EXPECT_TRUE(reel == horsLigne);
    EXPECT_NE(reel, std::vector<uint8_t>(reel.size(), 0));
}

// The output's latency is what the device holds before the speaker: none
// without a stream, at most the 44000-frame buffer while it plays.
TEST_F(SortiePCM, LatencyIsTheDevicesDelayWhilePlaying)
{
    Reglages();
    EXPECT_EQ(GetLatenceSortiePCM(220, 100, 2), 0) << "no stream";
    NommeSortie("brevtest");
    ASSERT_TRUE(OuvreSortieNumerique(nullptr, &gConfigNumerique)) << GetErreurSortiePCM();
    EntreSectionLecteur();
    VoixTenue(0, sample, PasEchantillon(PackSampleRate(44100), 12, 0), 0, 44100);
    SortSectionLecteur();
    DemarreSortieNumerique();
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    const int32_t latence = GetLatenceSortiePCM(220, 100, 2);
    EXPECT_GT(latence, 0);
    EXPECT_LE(latence, 44000);
    FermeSortieNumerique(true);
    EXPECT_EQ(GetLatenceSortiePCM(220, 100, 2), 0) << "closed";
}

TEST_F(SortiePCM, OpenWithoutDeviceNameFails)
{
    Reglages();
    const int32_t alertes = GetNbRapportsErreurs();
    EXPECT_FALSE(OuvreSortieNumerique(nullptr, &gConfigNumerique));
    EXPECT_STREQ(GetErreurSortiePCM(), "Digital output device not defined");
    EXPECT_GT(GetNbRapportsErreurs(), alertes);
}

// A sound card that is not there: ALSA's default, which detection offers
// when nothing else is, names a missing card. Play says which device could
// not be opened and why, in ALSA's words, not that no device is defined.
TEST_F(SortiePCM, AMissingCardIsReportedWithTheDeviceAndAlsasReason)
{
    std::ofstream(std::string(getenv("HOME")) + "/.asoundrc", std::ios::app)
        << "pcm.!default {\n  type hw\n  card 9\n}\n";
    ChargeConfigMateriel(false);
    ASSERT_STREQ(GetNomSortiePCM(), "default");
    Reglages();
    RemetAZeroRapportsErreurs();
    EXPECT_FALSE(OuvreSortieNumerique(nullptr, &gConfigNumerique));
    const std::string texte = GetErreurSortiePCM();
    EXPECT_EQ(texte.rfind("default - ERR -", 0), 0u) << texte;
    EXPECT_NE(texte.find(" snd_pcm_open "), std::string::npos) << texte;
    const int code = atoi(texte.c_str() + strlen("default - ERR "));
    EXPECT_LT(code, 0) << texte;
    EXPECT_NE(texte.find(snd_strerror(code)), std::string::npos) << texte;
    ASSERT_EQ(GetNbRapportsErreurs(), 1);
    const std::string alerte = GetDernierRapportErreur() ? GetDernierRapportErreur() : "";
    EXPECT_NE(alerte.find("(" + texte + ")"), std::string::npos) << alerte;
    EXPECT_EQ(alerte.find("not defined"), std::string::npos) << alerte;
}

TEST_F(SortiePCM, RateOtherThanAskedFailsTheOpen)
{
    NommeSortie("brev48");
    Reglages();
    EXPECT_FALSE(OuvreSortieNumerique(nullptr, &gConfigNumerique));
    EXPECT_NE(std::string(GetErreurSortiePCM()).find("brev48 - ERR -1 Sample rate: tried 44100 got 48000"),
              std::string::npos)
        << GetErreurSortiePCM();
}

TEST_F(SortiePCM, BusyDeviceKeepsItsFramesWithoutSleepingTheTimerThread)
{
    NommeSortie("brevplein");
    Reglages();
    ASSERT_TRUE(OuvreSortieNumerique(nullptr, &gConfigNumerique)) << GetErreurSortiePCM();
    const auto debut = std::chrono::steady_clock::now();
    DemarreSortieNumerique();
    // -EAGAIN is retried on the next period, not slept on.
    EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::milliseconds(900));
    EXPECT_EQ(GetPositionSortiePCM() >= 0, true);
    EXPECT_FALSE(GetEchecSortiePCM());
}

TEST_F(SortiePCM, FourthFailedRecoveryMarksTheOutputFailed)
{
    NommeSortie("brevpanne");
    Reglages();
    ASSERT_TRUE(OuvreSortieNumerique(nullptr, &gConfigNumerique)) << GetErreurSortiePCM();
    const int32_t alertes = GetNbRapportsErreurs();
    DemarreSortieNumerique(); // the first failed write
    EXPECT_FALSE(GetEchecSortiePCM());
    // The task retries once per period (498 ms) and gives up at the fourth.
    for (int i = 0; i < 40 && !GetEchecSortiePCM(); i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(GetEchecSortiePCM());
    EXPECT_NE(std::string(GetErreurSortiePCM()).find("brevpanne - ERR -5 snd_pcm_writei"), std::string::npos)
        << GetErreurSortiePCM();
    EXPECT_EQ(GetNbRapportsErreurs(), alertes + 1) << "one alert for one dead device";
    int32_t ecrites = 7;
    EXPECT_EQ(EcritSortiePCM(nullptr, &ecrites), -1);
    EXPECT_EQ(ecrites, 0);
    EffaceEchecSortiePCM();
}

TEST_F(SortiePCM, FailedOutputStopsPlaybackFromTheIdleRoutine)
{
    DocumentLecture d(4, 1);
    NommeSortie("brevpanne");
    Reglages();
    ASSERT_TRUE(OuvreSortieNumerique(d.partition, &gConfigNumerique)) << GetErreurSortiePCM();
    ASSERT_TRUE(DemarreLecture(d.partition, kModeLectureJoue));
    RelanceSortiesLecture();
    for (int i = 0; i < 40 && !GetEchecSortiePCM(); i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(GetEchecSortiePCM());
    EXPECT_NE(GetEtatTransport(), 0);
    TacheLectureIdle();
    EXPECT_EQ(GetEtatTransport(), 0);
    EXPECT_FALSE(GetEchecSortiePCM());
}

// Playing a score into a device that fails mid-play, every other write
// refused (its file on a full disk): the output is given up within seconds
// with one alert naming the device and ALSA's reason, and the idle routine
// stops the playback.
TEST_F(SortiePCM, ADeviceFailingEveryOtherWriteStopsPlaybackWithOneAlert)
{
    DocumentLecture d(8, 1);
    NommeSortie("brevdisque");
    Reglages();
    ASSERT_TRUE(OuvreSortieNumerique(d.partition, &gConfigNumerique)) << GetErreurSortiePCM();
    const int32_t alertes = GetNbRapportsErreurs();
    ASSERT_TRUE(DemarreLecture(d.partition, kModeLectureJoue));
    RelanceSortiesLecture();
    for (int i = 0; i < 80 && !GetEchecSortiePCM(); i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(GetEchecSortiePCM()) << "the failing device was not given up";
    EXPECT_NE(std::string(GetErreurSortiePCM()).find("brevdisque - ERR -5 snd_pcm_writei Input/output error"),
              std::string::npos)
        << GetErreurSortiePCM();
    EXPECT_NE(GetEtatTransport(), 0);
    TacheLectureIdle();
    EXPECT_EQ(GetEtatTransport(), 0) << "playback goes on into a dead device";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(GetNbRapportsErreurs(), alertes + 1) << "one alert for one failed device";
}

TEST_F(SortiePCM, InputGainIsTheOnlyMissingFeature)
{
    for (int32_t code : {0x80, 0x100, 0x180 | 2048})
        EXPECT_FALSE(EstFonctionAudioDisponible(code)) << code;
    for (int32_t code : {8, 2048, 4096, 8192, 0x8000})
        EXPECT_TRUE(EstFonctionAudioDisponible(code)) << code;
}

TEST_F(SortiePCM, BusyPlayerGetsSilenceAndNoVoiceStep)
{
    PrepareMoteurTest(1);
    VoixNumerique *v = VoixTenue(0, sample, 65536, 0, 44100);
    std::vector<uint8_t> o(880 * 3, 0xAA);
    gLecteur.demarrage = 1;
    EXPECT_EQ(RemplitBlocsSortie(o.data(), 700, &gConfigNumerique), 660);
    gLecteur.demarrage = 0;
    EXPECT_EQ(o, std::vector<uint8_t>(880 * 3, 0));
    EXPECT_EQ(v->Position, 0);
    // Less than a block of room: nothing.
    EXPECT_EQ(RemplitBlocsSortie(o.data(), 219, &gConfigNumerique), 0);
    // Without a score the voices sound (an audition).
    EXPECT_EQ(RemplitBlocsSortie(o.data(), 220, &gConfigNumerique), 220);
    EXPECT_GT(v->Position, 0);
}

} // namespace

// A score played in real time through the test device against the same
// score rendered offline: the driver below starts a held voice per note
// (slot 1) and cuts it (slot 2), as the sound-base driver will.
namespace {

Handle gSinus;

void JoueNoteTest(PorteeHdl, LecteurPortee *, EltPortee *element, uint16_t, int8_t hauteur, int8_t, uint8_t, int32_t)
{
    const int16_t note = hauteur >= 0 ? hauteur : (element ? element->hauteur : 69);
    for (int32_t i = 0; i < GetNbVoixPool(); i++)
        if (GetPoolVoix()[i].EtatVoix == kVoixLibre) {
            VoixNumerique *v =
                VoixTenue(i, gSinus, PasEchantillon(PackSampleRate(44100), (int16_t)(note - 69), 0), 0, 44100);
            v->NoteCourante = (uint16_t)note;
            v->NoteSource = element;
            return;
        }
}

void ArreteNoteTest(PorteeHdl, LecteurPortee *, EltPortee *element, int16_t, uint8_t tout)
{
    for (int32_t i = 0; i < GetNbVoixPool(); i++)
        if (tout || GetPoolVoix()[i].NoteSource == element)
            GetPoolVoix()[i].EtatVoix = kVoixLibre;
}

Boolean OuvreTest(PorteeHdl, LecteurPortee *, EltPortee *, int32_t, Portee *) { return true; }

const DriverSortie kDriverVoix = {OuvreTest, JoueNoteTest, ArreteNoteTest, nullptr, nullptr,
                                  nullptr,   nullptr,      nullptr,        nullptr};

} // namespace

TEST_F(SortiePCM, ScorePlayedInRealTimeEqualsItsOfflineRender)
{
    DocumentLecture d(2, 1, 240); // two bars of 4/4 at 240: 2 s
    AjouteNotes(d.Portee(0), {{81, 40320, 0}, {57, 40320, 0}, {81, 40320, 0}, {57, 40320, 0},
                              {69, 40320, 0}, {81, 40320, 0}, {57, 40320, 0}, {69, 40320, 0}});
    gSinus = sample;
    FixeDriverSubstitution(&kDriverVoix);
    NommeSortie("brevtest");
    Reglages();
    ASSERT_TRUE(OuvreSortieNumerique(d.partition, &gConfigNumerique)) << GetErreurSortiePCM();
    ASSERT_TRUE(DemarreLecture(d.partition, kModeLectureJoue));
    RelanceSortiesLecture();
    std::this_thread::sleep_for(std::chrono::milliseconds(2300));
    FermeSortieNumerique(true);
    StopLecture(false, false);
    std::ifstream f(brut, std::ios::binary);
    const std::vector<uint8_t> reel((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    ASSERT_GE(reel.size(), (size_t)400 * 880) << "two seconds reached the device";

    Reglages();
    gConfigNumerique.FramesParBloc = 220;
    RetaillePoolVoix(&gConfigNumerique);
    PrepareRenduNumerique(d.partition, &gConfigNumerique);
    ASSERT_TRUE(DemarreRenduHorsLigne(d.partition));
    std::vector<uint8_t> horsLigne(reel.size());
    for (size_t b = 0; b < reel.size() / 880; b++) {
        AvanceBlocsHorsLigne(1);
        RenduVoixNumeriques(nullptr, horsLigne.data() + b * 880, 880);
    }
    StopLecture(false, false);
    FixeDriverSubstitution(nullptr);
    EXPECT_TRUE(reel == horsLigne);
    EXPECT_NE(reel, std::vector<uint8_t>(reel.size(), 0));
}

// Starting, restarting and stopping a score over and over, on the device
// that plays at the real rate and on a file device that takes frames as
// fast as they come: the main thread and the timer task never write the
// stream at once, and no write holds the timer thread for long. A hang
// fails on the watchdog.
namespace {

template <typename F> bool FiniAvant(std::chrono::seconds delai, F &&travail)
{
    std::atomic<bool> fini{false};
    std::thread t([&] {
        travail();
        fini = true;
    });
    const auto fin = std::chrono::steady_clock::now() + delai;
    while (!fini && std::chrono::steady_clock::now() < fin)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!fini) {
        t.detach();
        return false;
    }
    t.join();
    return true;
}

size_t TailleFichier(const std::string &chemin)
{
    std::ifstream f(chemin, std::ios::binary | std::ios::ate);
    return f ? (size_t)f.tellg() : 0;
}

} // namespace

TEST_F(SortiePCM, PlayAgainAndStopFiftyTimesNeverHang)
{
    for (const char *sortie : {"brevtest", "brevfichier"}) {
        SCOPED_TRACE(sortie);
        DocumentLecture d(8, 2, 240);
        AjouteNotes(d.Portee(0), {{69, 40320, 0}, {72, 40320, 0}, {76, 40320, 0}, {81, 40320, 0}});
        gSinus = sample;
        FixeDriverSubstitution(&kDriverVoix);
        NommeSortie(sortie);
        Reglages();
        // Each round: open and start (Play), start again while playing, stop.
        const bool fini = FiniAvant(std::chrono::seconds(10), [&] {
            for (int i = 0; i < 50; i++) {
                if (!OuvreSortieNumerique(d.partition, &gConfigNumerique))
                    return;
                if (!DemarreLecture(d.partition, kModeLectureJoue))
                    return;
                RelanceSortiesLecture();
                if (i % 5 == 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(30)); // let the task run
                RelanceSortiesLecture();
                StopLecture(true, false);
                FermeSortieNumerique(true);
            }
        });
        ASSERT_TRUE(fini) << "playing froze";
        FixeDriverSubstitution(nullptr);
        EXPECT_GT(TailleFichier(brut), (size_t)0);
        EXPECT_FALSE(GetEchecSortiePCM());
    }
}

TEST_F(SortiePCM, UnpacedDeviceGetsOneBufferPerWrite)
{
    NommeSortie("brevfichier");
    Reglages();
    ASSERT_TRUE(OuvreSortieNumerique(nullptr, &gConfigNumerique)) << GetErreurSortiePCM();
    EntreSectionLecteur();
    VoixTenue(0, sample, PasEchantillon(PackSampleRate(44100), 12, 0), 0, 44100);
    SortSectionLecteur();
    ASSERT_TRUE(FiniAvant(std::chrono::seconds(10), [] { DemarreSortieNumerique(); }));
    // The file device always has room: the start stops after one buffer
    // (44000 frames of 4 bytes) instead of writing for seconds.
    FermeSortieNumerique(true);
    EXPECT_EQ(TailleFichier(brut), (size_t)44000 * 4);
}

TEST_F(SortiePCM, CloseAtTheEndLetsTheQueuedAudioPlayWithoutWaiting)
{
    NommeSortie("brevtest");
    Reglages();
    ASSERT_TRUE(OuvreSortieNumerique(nullptr, &gConfigNumerique)) << GetErreurSortiePCM();
    DemarreSortieNumerique();
    // A second of audio is queued: the close hands it to the play-out task
    // and returns while it still plays.
    FermeSortieNumerique(false);
    EXPECT_TRUE(EstSortiePCMEnDrainage());
    EXPECT_EQ(GetPositionSortiePCM(), 0);
    for (int i = 0; i < 300 && EstSortiePCMEnDrainage(); i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(EstSortiePCMEnDrainage()) << "the stream is closed once played";
    // A new open meets no stream left open.
    ASSERT_TRUE(OuvreSortieNumerique(nullptr, &gConfigNumerique)) << GetErreurSortiePCM();
    DemarreSortieNumerique();
    FermeSortieNumerique(false);
    ASSERT_TRUE(OuvreSortieNumerique(nullptr, &gConfigNumerique)) << GetErreurSortiePCM();
    EXPECT_FALSE(EstSortiePCMEnDrainage()) << "an open ends the play-out of the last stream";
}

TEST_F(SortiePCM, MissingDeviceGivesOneAlert)
{
    NommeSortie("nosuchdevice_brev");
    Reglages();
    const int32_t alertes = GetNbRapportsErreurs();
    EXPECT_FALSE(OuvreSortieNumerique(nullptr, &gConfigNumerique));
    EXPECT_EQ(GetNbRapportsErreurs(), alertes + 1);
}

// The filler records the heard position and the levels on the timer
// thread while the main thread starts, pauses and stops: starts and stops
// one after the other on a device that always has room, so that the task
// fills through every start and stop. No ring is lost, freed under the
// recorder or written after it went (the address and leak checkers watch).
TEST_F(SortiePCM, StartsPausesAndStopsLeaveTheRecorderSound)
{
    DocumentLecture d(8, 2, 240);
    AjouteNotes(d.Portee(0), {{69, 40320, 0}, {72, 40320, 0}, {76, 40320, 0}, {81, 40320, 0}});
    gSinus = sample;
    FixeDriverSubstitution(&kDriverVoix);
    NommeSortie("brevfichier");
    Reglages();
    gConfigNumerique.TailleTampons = 50;
    const bool fini = FiniAvant(std::chrono::seconds(60), [&] {
        for (int i = 0; i < 150; i++) {
            // Opened first, so that the task fills while the start prepares.
            if (!OuvreSortieNumerique(d.partition, &gConfigNumerique) || !DemarreLecture(d.partition, kModeLectureJoue))
                return;
            RelanceSortiesLecture();
            std::this_thread::sleep_for(std::chrono::milliseconds(i % 7));
            SuspendLecture(d.partition);
            std::this_thread::sleep_for(std::chrono::milliseconds(i % 3));
            ReprendLecture(d.partition);
            std::this_thread::sleep_for(std::chrono::milliseconds(i % 5));
            StopLecture(i % 2 == 0, false);
        }
    });
    FixeDriverSubstitution(nullptr);
    ASSERT_TRUE(fini) << "playing froze";
}

}  // namespace alsa_sortie_pcm_test
