// A score rendered into audio files with a settings record and no dialog,
// on the General MIDI base built beside the program: ten seconds of A4 on
// a piano staff. soxi reads the files' length and format, sox their
// samples, and the pitch is the spectral peak of a window of them.
#include "BreRenduAudio.h"
#include "BreAffichageExportAudio.h"

#include "ArithmetiqueMesures.h"
#include "BreAlertes.h"
#include "BaseSon.h"
#include "BreDialogue.h"
#include "BreDialogueExportAudio.h"
#include "BreOuvreSauve.h"
#include "FenetresDocumentTestSupport.h"
#include "XvfbDisplay.h"
#include "BrePaletteJoue.h"
#include "BreMixMaitre.h"
#include "BreSortieNum.h"
#include "ConfigMateriel.h"
#include "ConfigNumerique.h"
#include "LectureTestSupport.h"
#include "Preferences.h"
#include "BreProgression.h"
#include "TeloTypes.h"
#include "RenduTestSupport.h"
#include "ServicesLecture.h"
#include "SonEntenduTestSupport.h"
#include "SoundCapture.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>

namespace bre_rendu_audio_test {

namespace {

typedef std::vector<unsigned char> Octets;

uint32_t LE32(const Octets &o, size_t i) { return o[i] | o[i + 1] << 8 | o[i + 2] << 16 | (uint32_t)o[i + 3] << 24; }

struct RenduAudio : ::testing::Test {
    // Five 4/4 bars of A4 quarters at 120: ten seconds.
    DocumentLecture d{5, 1, 120};
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(OuvreBaseGMConstruite());
        FixeDriverSubstitution(nullptr);
        (*d.Portee(0))->indexInstrument = CreeInstrument(d.partition, 0, "piano", kSortieZels);
        AjouteNotes(d.Portee(0), std::vector<ElementTest>(20, ElementTest{69, kTicksNoire, 0}));
        ConfigNumeriqueStereo16(44100);
        SetExportSansDialogue(true);
    }
    void TearDown() override
    {
        SetExportSansDialogue(false);
        FermeSortieNumerique(true);
    }
    static ReglagesExportAudio Reglages()
    {
        ReglagesExportAudio r;
        memset(&r, 0, sizeof r);
        r.sampleRate = PackSampleRate(44100);
        r.bits = 16;
        r.stereo = 1;
        r.volume = 64;
        r.tailleStricte = 0;
        r.qualite = 2;
        return r;
    }
    // Renders into "a4" in the test folder; the name written.
    std::string Rend(int16_t type, ReglagesExportAudio r, Boolean *ok, int32_t max = 0)
    {
        char nom[1024];
        snprintf(nom, sizeof nom, "%s", TestPath("a4").c_str());
        *ok = SauveAudioRendu(d.doc, type, &r, nom, sizeof nom, max);
        return nom;
    }
};

std::string Soxi(const std::string &option, const std::string &chemin)
{
    std::string sortie;
    EXPECT_EQ(RunCommand({"soxi", option, chemin}, &sortie), 0) << chemin;
    while (!sortie.empty() && (sortie.back() == '\n' || sortie.back() == ' '))
        sortie.pop_back();
    return sortie;
}

// The file's samples as sox reads them, at 44100 Hz 16-bit stereo, mixed
// to one signal.
std::vector<double> Signal(const std::string &chemin)
{
    const std::string brut = TestPath("lu.raw");
    EXPECT_EQ(RunCommand({"sox", chemin, "-t", "raw", "-r", "44100", "-e", "signed", "-b", "16", "-c", "2", "-L", brut}),
              0);
    const Octets o = ReadFileBytes(brut);
    return programme::SignalStereo16(std::string(o.begin(), o.end()));
}

double Hauteur(const std::vector<double> &s, double seconde)
{
    return programme::HauteurFenetre(s, (size_t)(seconde * 44100), 16384, 200, 1000);
}

} // namespace

TEST_F(RenduAudio, TenSecondsOfA4BecomeTheirPlannedWavWithTheTail)
{
    Boolean ok = false;
    const std::string chemin = Rend(kTypeExportWav, Reglages(), &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(chemin, TestPath("a4.wav")) << "the extension is forced";
    EXPECT_EQ(Soxi("-s", chemin), "529200") << "(10000 + 2000) ms at 44100 Hz";
    EXPECT_EQ(Soxi("-r", chemin), "44100");
    EXPECT_EQ(Soxi("-b", chemin), "16");
    EXPECT_EQ(Soxi("-c", chemin), "2");
    const Octets o = ReadFileBytes(chemin);
    ASSERT_EQ(o.size(), 2116844u);
    EXPECT_EQ(LE32(o, 4), 2116836u);
    EXPECT_EQ(LE32(o, 16), 16u);
    EXPECT_EQ(LE32(o, 40), 2116800u);
    const std::vector<double> s = Signal(chemin);
    EXPECT_NEAR(Hauteur(s, 1.0), 440, 2);
    EXPECT_NEAR(Hauteur(s, 8.0), 440, 2);
    EXPECT_EQ(access((chemin + ".part0").c_str(), F_OK), -1) << "no temporary file is left";
}

TEST_F(RenduAudio, PlannedSizes)
{
    struct Cas {
        const char *nom;
        uint8_t strict;
        int16_t decompte;
        int32_t avant, apres;
        int32_t selection[2]; // -1: the whole score
        int32_t attendu;
    } cas[] = {
        {"whole score and the tail", 0, 0, 0, 0, {-1, -1}, 2116800},
        {"exact length", 1, 0, 0, 0, {-1, -1}, 1764000},
        {"a bar of count-in", 0, 1, 0, 0, {-1, -1}, 2469600},
        {"times before and after", 0, 0, 500, 250, {-1, -1}, 2249100},
        {"bars 1 and 2 selected", 0, 0, 0, 0, {3 * (int32_t)kTicksRonde, (int32_t)kTicksRonde}, 1058400},
        {"a point selected: to the end", 0, 0, 0, 0, {(int32_t)kTicksRonde, (int32_t)kTicksRonde + 100}, 1764000},
    };
    for (const Cas &c : cas) {
        Prefs.TailleStricte = c.strict;
        (*d.partition)->modeJeu = c.selection[0] < 0 ? 0 : 1;
        (*d.partition)->selection.left = c.selection[0];
        (*d.partition)->selection.right = c.selection[1];
        EXPECT_EQ(CalculeTailleExport(d.partition, c.decompte, c.avant, c.apres), c.attendu) << c.nom;
    }
    Prefs.TailleStricte = 0;
    (*d.partition)->modeJeu = 0;
    gConfigNumerique.SampleRate = PackSampleRate(22050);
    gConfigNumerique.NbBits = 8;
    gConfigNumerique.SpeakerMask = 4;
    CompteCanauxMasque(&gConfigNumerique);
    EXPECT_EQ(CalculeTailleExport(d.partition, 0, 0, 0), 264600) << "8-bit mono at 22050 Hz";
}

TEST_F(RenduAudio, SettingsShapeTheFile)
{
    // Silence before: the first 500 ms of data are zeros, then the note.
    {
        ReglagesExportAudio r = Reglages();
        r.msAvant = 500;
        Boolean ok = false;
        const std::string chemin = Rend(kTypeExportWav, r, &ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(Soxi("-s", chemin), "551250");
        const Octets o = ReadFileBytes(chemin);
        ASSERT_GT(o.size(), 44u + 88200 + 8820);
        size_t premier = 44;
        while (premier < o.size() && o[premier] == 0)
            premier++;
        EXPECT_GE(premier - 44, 88200u);
        EXPECT_LT(premier - 44, 88200u + 8820) << "the note starts right after";
    }
    // A bar of count-in: the file is a bar longer and the music a bar late.
    {
        ReglagesExportAudio r = Reglages();
        r.mesuresDecompte = 1;
        Boolean ok = false;
        const std::string chemin = Rend(kTypeExportWav, r, &ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(Soxi("-s", chemin), "617400");
        const std::vector<double> s = Signal(chemin);
        EXPECT_NE(Hauteur(s, 0.5), 440) << "no A4 in the count-in";
        EXPECT_NEAR(Hauteur(s, 2.5), 440, 2);
        EXPECT_NEAR(Hauteur(s, 11.0), 440, 2);
    }
    // 8-bit mono at 22050 Hz.
    {
        ReglagesExportAudio r = Reglages();
        r.sampleRate = PackSampleRate(22050);
        r.bits = 8;
        r.stereo = 0;
        Boolean ok = false;
        const std::string chemin = Rend(kTypeExportWav, r, &ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(Soxi("-r", chemin), "22050");
        EXPECT_EQ(Soxi("-b", chemin), "8");
        EXPECT_EQ(Soxi("-c", chemin), "1");
        EXPECT_EQ(Soxi("-s", chemin), "264600");
        EXPECT_NEAR(Hauteur(Signal(chemin), 3.0), 440, 2);
    }
    // A maximum below the planned size is the exact data size.
    {
        Boolean ok = false;
        const std::string chemin = Rend(kTypeExportWav, Reglages(), &ok, 100000);
        ASSERT_TRUE(ok);
        const Octets o = ReadFileBytes(chemin);
        EXPECT_EQ(LE32(o, 40), 100000u);
        EXPECT_EQ(o.size(), 100044u);
    }
    // A 48000 Hz configuration is resampled into a 44100 Hz file.
    {
        ReglagesExportAudio r = Reglages();
        r.sampleRate = PackSampleRate(48000);
        Boolean ok = false;
        const std::string chemin = Rend(kTypeExportWav, r, &ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(Soxi("-r", chemin), "44100");
        EXPECT_EQ(Soxi("-s", chemin), "529200");
        EXPECT_NEAR(Hauteur(Signal(chemin), 2.0), 440, 2);
    }
    // AIFF and raw samples hold the same music.
    {
        Boolean ok = false;
        const std::string aiff = Rend(kTypeExportAiff, Reglages(), &ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(aiff, TestPath("a4.aif"));
        EXPECT_EQ(Soxi("-s", aiff), "529200");
        EXPECT_NEAR(Hauteur(Signal(aiff), 3.0), 440, 2);
        const std::string brut = Rend(kTypeExportBrut, Reglages(), &ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(brut, TestPath("a4.brt"));
        const Octets o = ReadFileBytes(brut);
        EXPECT_EQ(o.size(), 2116800u);
        EXPECT_NEAR(programme::HauteurFenetre(programme::SignalStereo16(std::string(o.begin(), o.end())), 44100,
                                              16384, 200, 1000),
                    440, 2);
    }
}

TEST_F(RenduAudio, EveryPathPutsTheSettingsBack)
{
    gConfigNumerique.SampleRate = PackSampleRate(22050);
    gConfigNumerique.NbBits = 8;
    gConfigNumerique.SpeakerMask = 4;
    gConfigNumerique.NbVoix = 32;
    gConfigNumerique.Qualite = 2;
    CompteCanauxMasque(&gConfigNumerique);
    const ConfigNumerique avant = gConfigNumerique;
    (*d.partition)->optionJeu = 1;
    (*d.partition)->modeJeu = 0;
    Prefs.TailleStricte = 1;
    const Instrument ins = (*d.partition)->instruments[(*d.Portee(0))->indexInstrument];
    const int16_t volume = GetVolumeMaitreDocument(d.doc);
    auto verifie = [&](const char *cas) {
        SCOPED_TRACE(cas);
        EXPECT_EQ(memcmp(&gConfigNumerique, &avant, offsetof(ConfigNumerique, CarteHautParleurs)), 0);
        EXPECT_FALSE(GetRenduEnCours());
        EXPECT_FALSE(EstEnLecture());
        EXPECT_EQ((*d.partition)->optionJeu, 1);
        EXPECT_EQ((*d.partition)->modeJeu, 0);
        EXPECT_EQ(Prefs.TailleStricte, 1) << "the preferences come back after a settings record";
        EXPECT_EQ((*d.partition)->instruments[(*d.Portee(0))->indexInstrument].sortie, ins.sortie);
        EXPECT_EQ(GetVolumeMaitreDocument(d.doc), volume);
        EXPECT_EQ(GetEtatTransport(), 0);
    };
    Boolean ok = false;
    ReglagesExportAudio r = Reglages();
    r.volume = 200;
    Rend(kTypeExportWav, r, &ok);
    EXPECT_TRUE(ok);
    verifie("after a render");

    // A file that cannot be opened.
    char nom[256];
    snprintf(nom, sizeof nom, "%s", TestPath("absent/a4").c_str());
    EXPECT_FALSE(SauveAudioRendu(d.doc, kTypeExportWav, &r, nom, sizeof nom, 0));
    verifie("after a failed open");

    // MP3 renders at 44100 Hz 16-bit whatever the configuration; the
    // configuration comes back after it and after Ogg.
    for (int16_t type : {kTypeExportMP3, kTypeExportOgg}) {
        const std::string chemin = Rend(type, Reglages(), &ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(access(chemin.c_str(), F_OK), 0) << chemin;
        verifie("after a compressed kind");
    }
}

// OK in the options dialog, as soon as it shows.
void ConfirmeOptions(ContexteDialogue *c, int16_t *, Point *, EventRecord *)
{
    if (c->idDialogue == kDialogueExportAudio || c->idRessource == kDialogueExportAudio)
        SetChoixDialogueForce(kItemExportOK, 0);
}

// Saving the document under the WAVE type goes through the export's
// options and writes the file whole under the name the save chose.
TEST_F(RenduAudio, SaveUnderTheWaveTypeRendersTheScore)
{
    XvfbDisplay x;
    OuvreFenetresDocuments(x);
    ProcIdleDialogue = ConfirmeOptions;
    const std::string chemin = TestPath("take.wav");
    EXPECT_EQ(SauveDocumentVersChemin(d.doc, chemin.c_str(), kTypeExportWav, 0, false), 1);
    ProcIdleDialogue = nullptr;
    EXPECT_EQ(Soxi("-s", chemin), "529200");
    EXPECT_NEAR(Hauteur(Signal(chemin), 2.0), 440, 2);
    std::string reste;
    RunCommand({"find", TestPath(""), "-iname", "*.tmp"}, &reste);
    EXPECT_EQ(reste, "") << "the save's temporary file is gone";
    EXPECT_EQ(GetDialogueExportAudio(), nullptr);
}

// With "ShowResultFile" the desktop opens the folder of the new file.
TEST_F(RenduAudio, ShowsTheFolderWhenAsked)
{
    const std::string bin = TestPath("bin");
    RunCommand({"mkdir", "-p", bin});
    const std::string journal = TestPath("ouvert.txt");
    std::ofstream(bin + "/xdg-open") << "#!/bin/sh\necho \"$1\" >> " << journal << "\n";
    RunCommand({"chmod", "+x", bin + "/xdg-open"});
    setenv("PATH", (bin + ":" + getenv("PATH")).c_str(), 1);
    Prefs.ShowResultFile = 1;
    Boolean ok = false;
    Rend(kTypeExportWav, Reglages(), &ok, 1000);
    ASSERT_TRUE(ok);
    const Octets o = ReadFileBytes(journal);
    EXPECT_EQ(std::string(o.begin(), o.end()), TestPath("") + "\n");
    unlink(journal.c_str());
    Prefs.ShowResultFile = 0;
    Rend(kTypeExportWav, Reglages(), &ok, 1000);
    EXPECT_EQ(access(journal.c_str(), F_OK), -1) << "not asked, not shown";
}

// A render that fails half way (the disk refuses more bytes) leaves the
// file that was there untouched, and no partial file beside it; one
// message gives the reason the system gave and says the old file is kept.
TEST_F(RenduAudio, FailedRenderKeepsTheExistingFile)
{
    const std::string chemin = TestPath("a4.wav");
    std::ofstream(chemin) << "the old take";
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit limite = {500000, 500000};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
    Boolean ok = true;
    RemetAZeroRapportsErreurs();
    Rend(kTypeExportWav, Reglages(), &ok);
    EXPECT_FALSE(ok);
    const Octets o = ReadFileBytes(chemin);
    EXPECT_EQ(std::string(o.begin(), o.end()), "the old take");
    EXPECT_EQ(access((chemin + ".part0").c_str(), F_OK), -1);
    EXPECT_FALSE(GetRenduEnCours());
    EXPECT_EQ(GetNbRapportsErreurs(), 1) << "one message";
    const std::string message = GetDernierRapportErreur();
    EXPECT_NE(message.find("a4.wav"), std::string::npos) << message;
    EXPECT_NE(message.find(strerror(EFBIG)), std::string::npos) << "the reason: " << message;
    EXPECT_NE(message.find("existing file was kept unchanged"), std::string::npos) << message;
    EXPECT_NE(message.find("another folder"), std::string::npos) << message;

    // With no file in the way the part written so far stays under the name.
    unlink(chemin.c_str());
    RemetAZeroRapportsErreurs();
    Rend(kTypeExportWav, Reglages(), &ok);
    EXPECT_FALSE(ok);
    EXPECT_GT(ReadFileBytes(chemin).size(), 44u);
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
    EXPECT_NE(std::string(GetDernierRapportErreur()).find("written so far is kept"), std::string::npos)
        << GetDernierRapportErreur();
}

// The normalisation pass brings the score's peak to full scale; a silent
// score keeps the volume it has.
TEST_F(RenduAudio, NormalisationMeasuresThePeak)
{
    const int16_t v = MesureCreteRendu(d.doc, [](int16_t, uint32_t, uint32_t, int32_t) -> Boolean { return true; });
    ASSERT_GT(v, 64) << "a piano A4 is below full scale at volume 64";
    EXPECT_EQ(GetVolumeMaitreDocument(d.doc), v);
    EXPECT_FALSE(GetRenduEnCours());

    // A normalised export plays at that volume: louder than one at the
    // document's 64 by v / 64; the document keeps its own volume.
    SetVolumeMaitreDocument(d.doc, 64);
    auto crete = [&](uint8_t normalise) {
        ReglagesExportAudio r = Reglages();
        r.normalise = normalise;
        Boolean ok = false;
        const std::string chemin = Rend(kTypeExportWav, r, &ok);
        EXPECT_TRUE(ok);
        double c = 0;
        for (double x : Signal(chemin))
            c = std::max(c, std::fabs(x));
        return c;
    };
    const double simple = crete(0), normalisee = crete(1);
    ASSERT_GT(simple, 0);
    EXPECT_NEAR(normalisee / simple, v / 64.0, 0.05 * v / 64.0);
    EXPECT_EQ(GetVolumeMaitreDocument(d.doc), 64);

    DocumentLecture silence{2, 1, 120};
    (*silence.Portee(0))->indexInstrument = CreeInstrument(silence.partition, 0, "piano", kSortieZels);
    SetVolumeMaitreDocument(silence.doc, 90);
    EXPECT_EQ(MesureCreteRendu(silence.doc, nullptr), 0);
    EXPECT_EQ(GetVolumeMaitreDocument(silence.doc), 90);
}

}  // namespace bre_rendu_audio_test
