// Conversion without a document window: a ten-second native score of two
// staves (A4 on a piano, A3 on a bass) written by the native writer is
// converted to every target and the outputs are read back by outside
// readers (soxi and sox, oggdec, mido) or by the native reader; the player
// calls of the embedded viewer are checked on the loaded score, their
// out-of-range part, bar and record numbers included.
#include "BreConversion.h"

#include "BreConversionMixage.h"

#include "Annulation.h"
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BaseSon.h"
#include "BreConversionPane.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreDocumentSeul.h"
#include "BreDossiers.h"
#include "BreMetronome.h"
#include "BreParoles.h"
#include "BreProtection.h"
#include "BreRapports.h"
#include "BreRenduAudio.h"
#include "BreAlertes.h"
#include "BreSortieNum.h"
#include "BreTransfert.h"
#include "BreVoix.h"
#include "ConfigNumerique.h"
#include "ParamVoix.h"
#include "FichierNatifTestSupport.h"
#include "LectureTestSupport.h"
#include "MidoTestSupport.h"
#include "ModeleTestSupport.h"
#include "PorteeTempo.h"
#include "Portees.h"
#include "Preferences.h"
#include "SoundCapture.h"
#include "SonEntenduTestSupport.h"
#include "TestSupport.h"
#include "VuesDocument.h"
#include "Windows.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace bre_conversion_test {

namespace {

const uint32_t kMesure = 4 * kTicksNoire;

struct Conversion : ::testing::Test {
    std::string source;
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(OuvreBaseGMConstruite());
        FixeDriverSubstitution(nullptr);
        InitConfigConversion();
        // Five 4/4 bars at 120: ten seconds, a tempo mark of 90 in bar 3.
        DocumentLecture d{5, 2, 120};
        (*d.Portee(0))->indexInstrument = CreeInstrument(d.partition, 0, "piano", kSortieZels);
        (*d.Portee(1))->indexInstrument = CreeInstrument(d.partition, 3300, "bass", kSortieZels);
        AjouteNotes(d.Portee(0), std::vector<ElementTest>(20, ElementTest{69, kTicksNoire, 0}));
        AjouteNotes(d.Portee(1), std::vector<ElementTest>(20, ElementTest{57, kTicksNoire, 0}));
        ASSERT_GE(AjouteMarqueTempo(d.Portee(0), 2 * kMesure, 120.0f), 0);
        source = TestPath("source.zel");
        ASSERT_TRUE(SauveDocumentNatifChemin(d.doc, source.c_str(), 0, false));
    }
    void TearDown() override
    {
        FermeDocumentConversion(0);
        SetHorlogeConversion(nullptr);
        FermeSortieNumerique(true);
    }
    Boolean Convertit(const char *cible, const std::string &depuis = std::string(), int16_t volume = -1)
    {
        return ConvertitDocument((depuis.empty() ? source : depuis).c_str(), false, TestPath("").c_str(), "sortie",
                                 cible, volume, 0, 0, nullptr);
    }
    PartitionHdl Charge()
    {
        EXPECT_TRUE(ChargeDocumentConversion(source.c_str(), false, nullptr, 0));
        return GetPartitionConversion();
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

// The peak of a file as sox reads it, 0..1.
double Crete(const std::string &chemin)
{
    const std::string brut = TestPath("crete.raw");
    EXPECT_EQ(RunCommand({"sox", chemin, "-t", "raw", "-e", "signed", "-b", "16", "-c", "2", "-L", brut}), 0);
    const std::vector<unsigned char> o = ReadFileBytes(brut);
    int32_t max = 0;
    for (size_t i = 0; i + 1 < o.size(); i += 2) {
        const int32_t v = (int16_t)(o[i] | o[i + 1] << 8);
        max = std::max(max, v < 0 ? -v : v);
    }
    return max / 32768.0;
}

// The names in a folder.
std::vector<std::string> Noms(const std::string &dossier)
{
    std::vector<std::string> noms;
    if (DIR *d = opendir(dossier.c_str())) {
        while (dirent *e = readdir(d))
            if (strcmp(e->d_name, ".") != 0 && strcmp(e->d_name, "..") != 0)
                noms.push_back(e->d_name);
        closedir(d);
    }
    return noms;
}

// Names in the test folder that start with "sortie".
std::vector<std::string> Sorties()
{
    std::vector<std::string> noms;
    if (DIR *d = opendir(TestPath("").c_str())) {
        while (dirent *e = readdir(d))
            if (strncmp(e->d_name, "sortie", 6) == 0)
                noms.push_back(e->d_name);
        closedir(d);
    }
    return noms;
}

std::string LitTexte(const std::string &chemin)
{
    std::ifstream f(chemin);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

struct CasAudio {
    const char *cible;
    const char *extension;
};

struct ConversionAudio : Conversion, ::testing::WithParamInterface<CasAudio> {};

} // namespace

// Every audio target: 44100 Hz 16-bit stereo of the ten seconds and the
// 2000 ms tail, normalised (the peak at half scale, the level the render's
// normalisation pass aims for), under the target's extension and with no
// temporary file left; sox reads each one, oggdec the Vorbis file.
TEST_P(ConversionAudio, WritesANormalisedFileThatSoxReads)
{
    const CasAudio c = GetParam();
    ASSERT_TRUE(Convertit(c.cible));
    const std::string chemin = TestPath(std::string("sortie.") + c.extension);
    ASSERT_TRUE(Existe(chemin));
    EXPECT_EQ(Sorties(), std::vector<std::string>{std::string("sortie.") + c.extension}) << "no partial file is left";
    EXPECT_EQ(Soxi("-r", chemin), "44100");
    EXPECT_EQ(Soxi("-c", chemin), "2");
    EXPECT_NEAR(std::stod(Soxi("-D", chemin)), 12.0, 0.1);
    if (strcmp(c.extension, "wav") == 0 || strcmp(c.extension, "aif") == 0) {
        EXPECT_EQ(Soxi("-b", chemin), "16");
    }
    EXPECT_NEAR(Crete(chemin), 0.5, 0.03) << "normalised: the loudest sample at the level the normalisation aims for";
    if (strcmp(c.extension, "ogg") == 0) {
        std::string sortie;
        EXPECT_EQ(RunCommand({"oggdec", "-Q", "-o", TestPath("decode.wav"), chemin}, &sortie), 0) << sortie;
        EXPECT_NEAR(std::stod(Soxi("-D", TestPath("decode.wav"))), 12.0, 0.1);
    }
    if (strcmp(c.extension, "wav") == 0) {
        const std::vector<double> s = programme::SignalStereo16([&] {
            const std::string brut = TestPath("la.raw");
            EXPECT_EQ(RunCommand({"sox", chemin, "-t", "raw", "-e", "signed", "-b", "16", "-c", "2", "-L", brut}), 0);
            const std::vector<unsigned char> o = ReadFileBytes(brut);
            return std::string(o.begin(), o.end());
        }());
        EXPECT_NEAR(programme::HauteurFenetre(s, 44100, 16384, 400, 1000), 440, 3) << "A4 over the bass's A3";
    }
}

INSTANTIATE_TEST_SUITE_P(Cibles, ConversionAudio,
                         ::testing::Values(CasAudio{"WAV", "wav"}, CasAudio{"aif", "aif"}, CasAudio{"mp3", "mp3"},
                                           CasAudio{"ogg", "ogg"}),
                         [](const ::testing::TestParamInfo<CasAudio> &i) { return std::string(i.param.extension); });

// A normalised conversion renders once: the pass keeps its mix (in memory,
// or in a file under TMPDIR past the memory cap) and finishes it at the
// volume found. The file must be byte for byte the one the pass followed by
// a second render gives, and so must the fallback to two renders when the
// store cannot be opened (TMPDIR missing). No file is left under TMPDIR.
TEST_F(Conversion, KeptMixGivesTheBytesOfTwoRenders)
{
    SetGardeMixageNormalisation(false);
    ASSERT_TRUE(Convertit("wav"));
    SetGardeMixageNormalisation(true);
    const std::vector<unsigned char> deuxRendus = ReadFileBytes(TestPath("sortie.wav"));
    ASSERT_GT(deuxRendus.size(), 1700000u);
    const std::string tmp = getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp";
    const size_t avant = Noms(tmp).size();
    const struct {
        int64_t plafond;
        const char *tmpdir;
    } cas[] = {{-1, nullptr}, {0, nullptr}, {0, "/nonexistent-brevano-tmp"}};
    for (const auto &c : cas) {
        SetPlafondMixageMemoire(c.plafond);
        if (c.tmpdir)
            setenv("TMPDIR", c.tmpdir, 1);
        ASSERT_EQ(unlink(TestPath("sortie.wav").c_str()), 0);
        const Boolean ok = Convertit("wav");
        setenv("TMPDIR", tmp.c_str(), 1);
        SetPlafondMixageMemoire(-1);
        ASSERT_TRUE(ok) << c.plafond;
        EXPECT_TRUE(ReadFileBytes(TestPath("sortie.wav")) == deuxRendus) << c.plafond << " " << (c.tmpdir != nullptr);
        EXPECT_EQ(Noms(tmp).size(), avant);
    }
    EXPECT_NEAR(Crete(TestPath("sortie.wav")), 0.5, 0.02);
}

// Normalised, the file's level does not depend on the volume asked for.
TEST_F(Conversion, NormalisationSetsTheLevelWhateverTheVolumeAsked)
{
    ASSERT_TRUE(Convertit("wav", std::string(), 10));
    const double doux = Crete(TestPath("sortie.wav"));
    ASSERT_TRUE(Convertit("wav", std::string(), 250));
    const double fort = Crete(TestPath("sortie.wav"));
    EXPECT_NEAR(doux, fort, 0.01);
    EXPECT_GT(doux, 0.4);
}

// A render without its dialog reports through the transfer window: here,
// with no display, the window's one failed opening shows that the render
// announced its transfer and polled it once it outlasted its delay, and
// that the transfer ended with it.
uint32_t gTicksRendu = 0;
TEST_F(Conversion, AudioRenderReportsThroughTheTransferWindow)
{
    SetHorlogeTransfert([]() -> uint32_t { return gTicksRendu += 61; });
    const int32_t avant = GetNbRapportsErreurs();
    ASSERT_TRUE(Convertit("wav"));
    EXPECT_EQ(GetNbRapportsErreurs() - avant, 1);
    EXPECT_FALSE(EstTransfertActif());
    SetHorlogeTransfert(nullptr);
}

// "mid" and "kar" are Standard MIDI Files of the same notes: mido counts
// twenty A4 and twenty A3 in each and finds the tempo of 120 then 120.
TEST_F(Conversion, MidiAndKaraokeTargetsHoldTheScoresNotes)
{
    for (const char *cible : {"mid", "KAR"}) {
        ASSERT_TRUE(Convertit(cible)) << cible;
        EXPECT_EQ(Sorties(), std::vector<std::string>{"sortie"}) << "the name is the caller's; no partial file";
        std::string sortie;
        ASSERT_TRUE(mido_test::Python("import mido,sys\n"
                                      "m=mido.MidiFile(sys.argv[1])\n"
                                      "n=[x.note for t in m.tracks for x in t if x.type=='note_on' and x.velocity>0]\n"
                                      "print(n.count(69), n.count(57), round(m.length))\n",
                                      {TestPath("sortie")}, &sortie))
            << sortie;
        EXPECT_EQ(sortie, "20 20 10\n") << cible;
        unlink(TestPath("sortie").c_str());
    }
}

// "zel" writes a compact native file that the native reader opens again
// with both staves and the metronome's bell and click slots.
TEST_F(Conversion, CompactNativeTargetKeepsTheMetronomeInstruments)
{
    ASSERT_TRUE(Convertit("zel"));
    const std::vector<unsigned char> o = ReadFileBytes(TestPath("sortie"));
    ASSERT_GE(o.size(), 17u);
    EXPECT_EQ(std::string(o.begin(), o.begin() + 4), "BREV");
    EXPECT_EQ(o[16], 1) << "the compact form is compressed (after magic, version and line-end signature)";
    SDoc *lu = LitDocumentNatifSeul(TestPath("sortie"));
    ASSERT_NE(lu, nullptr);
    PartitionHdl p = lu->partitionCourante;
    EXPECT_EQ((*p)->nbPortees, 2);
    std::vector<std::string> noms;
    for (int16_t i = 0; i < (*p)->nbInstruments; i++)
        if ((*p)->instruments[i].alloue)
            noms.push_back((*p)->instruments[i].nom);
    EXPECT_NE(std::find(noms.begin(), noms.end(), "Metronome Bell"), noms.end());
    EXPECT_NE(std::find(noms.begin(), noms.end(), "Metronome Click"), noms.end());
    EXPECT_NE(std::find(noms.begin(), noms.end(), "piano"), noms.end());
    LibereDocumentNatif(lu);
}

// Refusals write nothing and leave a file already at the target as it was;
// a source that cannot be read adds one line to the error log, with the
// time of the injected clock and the file's path.
TEST_F(Conversion, RefusalsWriteNothingAndUnreadableSourcesAreLogged)
{
    SetHorlogeConversion([]() -> time_t {
        struct tm t = {};
        t.tm_year = 2026 - 1900;
        t.tm_mon = 1;
        t.tm_mday = 3;
        t.tm_hour = 4;
        t.tm_min = 5;
        t.tm_sec = 6;
        t.tm_isdst = -1;
        return mktime(&t);
    });
    const std::string journal = std::string(GetDossierReglages()) + "ZelvorError.txt";
    EXPECT_FALSE(Convertit("xyz"));
    EXPECT_TRUE(Sorties().empty());
    EXPECT_FALSE(Existe(journal)) << "an unknown target is no read failure";

    ASSERT_TRUE(WriteFileBytes(TestPath("sortie"), "garde", 5));
    const std::string absent = TestPath("absent.zel");
    EXPECT_FALSE(Convertit("mid", absent));
    std::vector<unsigned char> tronque = ReadFileBytes(source);
    tronque.resize(tronque.size() / 2);
    const std::string abime = TestPath("abime.zel");
    ASSERT_TRUE(WriteFileBytes(abime, tronque.data(), tronque.size()));
    EXPECT_FALSE(Convertit("mid", abime));
    const std::string texte = TestPath("notes.txt");
    ASSERT_TRUE(WriteFileBytes(texte, "abc", 3));
    EXPECT_FALSE(Convertit("wav", texte));
    EXPECT_EQ(ReadFileBytes(TestPath("sortie")), (std::vector<unsigned char>{'g', 'a', 'r', 'd', 'e'}));
    EXPECT_EQ(Sorties(), std::vector<std::string>{"sortie"});
    EXPECT_EQ(LitTexte(journal), "3/2/2026 04:05:06:[" + absent + "]:The file could not be read\n" +
                                     "3/2/2026 04:05:06:[" + abime + "]:The file could not be read\n" +
                                     "3/2/2026 04:05:06:[" + texte + "]:The file is not a score this program reads\n");
}

// A batch conversion reports through the standard error sink: a damaged
// source gives its reason there, and nothing asks for a window: no window
// is in the list, and a display that does not exist is never asked for.
TEST_F(Conversion, ADamagedSourceGivesItsReasonOnStandardErrorWithoutAWindow)
{
    std::vector<unsigned char> tronque = ReadFileBytes(source);
    tronque.resize(tronque.size() / 2);
    // A MIDI file whose track claims far more bytes than it holds.
    const std::string midi = std::string("MThd\0\0\0\6\0\1\0\1\1\xE0", 14) + "MTrk\x7F\xFF\xFF\xF0\0\x90\x3C";
    const struct {
        const char *nom;
        std::vector<unsigned char> octets;
        const char *raison;
    } cas[] = {
        {"abime.zel", tronque, "The file could not be read"},
        {"hostile.mid", std::vector<unsigned char>(midi.begin(), midi.end()),
         "The file is not a score this program reads"},
        {"midi-renomme.zel", std::vector<unsigned char>(midi.begin(), midi.end()), "The file could not be read"},
    };
    const char *affichage = getenv("DISPLAY");
    const std::string garde = affichage ? affichage : "";
    setenv("DISPLAY", ":987", 1);
    const PuitsRapports avant = InstallePuitsRapports(PuitsRapportsErreurStandard);
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        const std::string chemin = TestPath(c.nom);
        ASSERT_TRUE(WriteFileBytes(chemin, c.octets.data(), c.octets.size()));
        ::testing::internal::CaptureStderr();
        const Boolean converti = Convertit("mid", chemin);
        const std::string erreurs = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(converti);
        EXPECT_NE(erreurs.find("Echec: " + chemin + ": " + c.raison + "\n"), std::string::npos) << erreurs;
        EXPECT_EQ(erreurs.find("display"), std::string::npos) << erreurs;
        EXPECT_EQ(FrontWindow(), nullptr);
        EXPECT_TRUE(Sorties().empty());
    }
    InstallePuitsRapports(avant);
    if (affichage)
        setenv("DISPLAY", garde.c_str(), 1);
    else
        unsetenv("DISPLAY");
}

// The area's record is the model's alone, which no pane holds: a source
// whose file keeps views and undo units converts to every kind of target
// and plays (ASan sees every read of a pane's fields past the record), and
// the native target written from it holds the source's view.
TEST_F(Conversion, ASourceWithViewsConvertsThroughARecordNoPaneHolds)
{
    const std::string vues = TestPath("vues.zel");
    {
        DocumentLecture d{3, 2, 120};
        (*d.Portee(0))->indexInstrument = CreeInstrument(d.partition, 0, "piano", kSortieZels);
        AjouteNotes(d.Portee(0), std::vector<ElementTest>(12, ElementTest{69, kTicksNoire, 0}));
        const int16_t vue = CreeVue(d.doc);
        ASSERT_GE(vue, 0);
        ASSERT_GE(AjoutePorteeVue(d.doc, vue, d.Portee(1)), 0);
        ASSERT_EQ(GetNbVues(d.doc), 1);
        ASSERT_TRUE(PrepareUndo(d.doc, kPartiePortees, 1));
        d.doc->natif.modeAnnulations = 1;
        ASSERT_TRUE(OpenFile(vues.c_str(), "wb"));
        ASSERT_NE(SauveDocumentNatif(d.doc, false, 0, 0, false, true), 0);
        ASSERT_TRUE(CloseFile());
    }
    ASSERT_TRUE(ChargeDocumentConversion(vues.c_str(), false, nullptr, 0));
    EXPECT_TRUE(EstDocumentSeul(GetDocumentConversion()));
    EXPECT_EQ(DocumentPane(GetDocumentConversion()), nullptr);
    EXPECT_EQ(GetNbVuesHandle(GetDocumentConversion()->vues), 1) << "the source's view, in the model record";
    ASSERT_NE(GetPartitionConversion(), nullptr);
    EXPECT_EQ((*GetPartitionConversion())->nbPortees, 2);

    for (const char *cible : {"mid", "wav", "zel"}) {
        SCOPED_TRACE(cible);
        ASSERT_TRUE(Convertit(cible, vues));
        EXPECT_GT(ReadFileBytes(TestPath("sortie")).size(), 100u);
    }
    {
        DocumentModele *m = AlloueDocumentModele();
        ASSERT_TRUE(OpenFile(TestPath("sortie").c_str(), "rb"));
        EXPECT_NE(ChargeDocumentModele(m, false, false, false), 0);
        CloseFile();
        EXPECT_EQ(GetNbVuesHandle(m->vues), 1) << "the view written from the model record";
        LibereDocumentModele(m);
    }
    SDoc *compact = OuvreDocumentNatifChemin(TestPath("sortie").c_str());
    ASSERT_NE(compact, nullptr);
    ASSERT_NE(compact->partitionCourante, nullptr);
    EXPECT_EQ((*compact->partitionCourante)->nbPortees, 2);
    LibereDocumentNatif(compact);

    PrepareLectureConversion(vues.c_str(), false, nullptr, 0, "DIGIT_VITESSE", 80, 0, 0, true, 0);
    EXPECT_TRUE(JoueDepuisMesure(1, 50));
    EXPECT_TRUE(SetTempoConversion(90));
    FermeDocumentConversion(0);
    EXPECT_EQ(GetPartitionConversion(), nullptr);
    EXPECT_EQ(FrontWindow(), nullptr);
}

// A window's document takes the area's score through the pane's entry
// points, which answer as the model's.
TEST_F(Conversion, APaneTakesTheAreasScore)
{
    PartitionHdl p = Charge();
    ASSERT_NE(p, nullptr);
    SDoc *pane = AlloueDocument();
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(DocumentPane(pane), pane);
    FixePartitionConversion(pane);
    EXPECT_EQ(pane->partitionCourante, p);
    EXPECT_EQ(GetPorteePartie(pane, 1), (*p)->portees[1]);
    EXPECT_EQ(GetPorteePartie(pane, 2), nullptr);
    FixePartitionConversion(nullptr);
    EXPECT_FALSE(JoueDocumentConversion(nullptr));
    pane->partitionCourante = nullptr;
    FermeDocumentConversion(0);
    EXPECT_FALSE(JoueDocumentConversion(pane)) << "an empty area plays nothing";
    EXPECT_EQ(pane->partitionCourante, nullptr);
    DisposePtrMem((Ptr)pane);
}

// A score protected by its author cannot be converted, since nothing here
// can ask the password: guarded against opening (any target), against
// saving (the MIDI, karaoke and native targets) or against audio export
// (the audio targets). Each refusal writes nothing, leaves a file already
// at the target as it was, and logs why; what the author left free still
// converts.
TEST_F(Conversion, AProtectedScoreIsRefusedAndNothingIsWritten)
{
    struct Cas {
        const char *nom;
        int garde; // the permission row guarded
        const char *cible;
        bool refuse;
    } const cas[] = {
        {"opening", kPermissionOuverture, "mid", true},
        {"opening", kPermissionOuverture, "zel", true},
        {"saving", kPermissionSauvegarde, "mid", true},
        {"saving", kPermissionSauvegarde, "kar", true},
        {"audio export", kPermissionExportAudio, "wav", true},
        {"audio export", kPermissionExportAudio, "mid", false},
        {"editing", kPermissionEdition, "mid", false},
    };
    const std::string journal = std::string(GetDossierReglages()) + "ZelvorError.txt";
    for (const Cas &c : cas) {
        SCOPED_TRACE(std::string(c.nom) + " guarded, to " + c.cible);
        const std::string protege = TestPath("protege.zel");
        {
            DocumentLecture d{2, 1, 120};
            AjouteNotes(d.Portee(0), std::vector<ElementTest>(8, ElementTest{69, kTicksNoire, 0}));
            d.doc->natif.protege = 1;
            memset(d.doc->natif.permissions, 0, sizeof d.doc->natif.permissions);
            d.doc->natif.permissions[c.garde] = 1;
            d.doc->natif.codeMotDePasse = EmpreinteMotDePasse("secret");
            d.doc->deverrouille = 1; // the author's own session
            ASSERT_TRUE(SauveDocumentNatifChemin(d.doc, protege.c_str(), 0, false));
        }
        unlink(journal.c_str());
        const std::string sortie = TestPath("sortie");
        ASSERT_TRUE(WriteFileBytes(sortie, "garde", 5));
        EXPECT_EQ(Convertit(c.cible, protege), !c.refuse);
        if (c.refuse) {
            EXPECT_EQ(ReadFileBytes(sortie), (std::vector<unsigned char>{'g', 'a', 'r', 'd', 'e'}));
            EXPECT_EQ(Sorties(), std::vector<std::string>{"sortie"});
            const std::string texte = LitTexte(journal);
            EXPECT_NE(texte.find("[" + protege + "]:The score is protected by a password"), std::string::npos)
                << texte;
        } else {
            EXPECT_GT(ReadFileBytes(sortie).size(), 5u) << "the conversion wrote the file";
        }
        unlink(sortie.c_str());
    }
}

// The play range by bar numbers: bar number 2 to bar number 3 is the start
// of the second bar to the start of the fourth, in play mode 1 over both
// staves; all -1 clears it. Parts and bars the score does not have change
// nothing.
TEST_F(Conversion, BarRangeIsBoundedByTheLoadedScore)
{
    PartitionHdl p = Charge();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(SetPlageMesuresConversion(0, 1, 2, 3));
    int32_t a, b, debut, fin;
    EXPECT_TRUE(GetPlageConversion(&a, &b, &debut, &fin));
    EXPECT_EQ(debut, (int32_t)kMesure);
    EXPECT_EQ(fin, (int32_t)(3 * kMesure));
    EXPECT_EQ((*p)->modeJeu, 1);
    EXPECT_EQ((*p)->selection.top, 0);
    EXPECT_EQ((*p)->selection.bottom, 1);

    const int32_t horsLimites[][4] = {{0, 1, 0, 3}, {0, 1, 2, 6}, {0, 1, 4, 3}, {0, 2, 2, 3}, {-5, 1, 2, 3},
                                      {0, 1, -1, 3}, {0, 1, 2, 99999}};
    for (const auto &c : horsLimites) {
        EXPECT_FALSE(SetPlageMesuresConversion(c[0], c[1], c[2], c[3])) << c[0] << " " << c[1] << " " << c[2];
        EXPECT_TRUE(GetPlageConversion(&a, &b, &debut, &fin));
        EXPECT_EQ(debut, (int32_t)kMesure);
        EXPECT_EQ(fin, (int32_t)(3 * kMesure));
        EXPECT_EQ((*p)->modeJeu, 1);
    }
    EXPECT_FALSE(SetPlageConversion(0, 7, 0, 1000));
    EXPECT_TRUE(GetPlageActiveConversion());

    EXPECT_TRUE(SetPlageMesuresConversion(-1, -1, -1, -1));
    EXPECT_FALSE(GetPlageConversion(&a, &b, &debut, &fin));
    EXPECT_EQ(debut, -1);
    EXPECT_EQ(fin, -1);
    EXPECT_EQ((*p)->modeJeu, 0);
}

// A bar-ranges text replaces the play order the file has: its bars, in
// order, and the duration they take; the default order comes back as text.
TEST_F(Conversion, BarRangesTextSetsThePlayOrder)
{
    EXPECT_EQ(DureeDocumentSecondes(source.c_str(), "1-2,1-5", 0), 14) << "seven bars of 2 s";
    EXPECT_EQ(GetPartitionConversion(), nullptr) << "the area is emptied";
    EXPECT_EQ(DureeDocumentSecondes(TestPath("absent.zel").c_str(), nullptr, 0), -1);
    ASSERT_TRUE(ChargeDocumentConversion(source.c_str(), false, "1-2,1-5", 0));
    Handle ordre = GetOrdreMesures(false, nullptr);
    ASSERT_NE(ordre, nullptr);
    std::vector<uint16_t> mesures((size_t)GetHandleSize(ordre) / 2);
    memcpy(mesures.data(), *ordre, mesures.size() * 2);
    DisposeHandleMem(ordre);
    EXPECT_EQ(mesures, (std::vector<uint16_t>{0, 1, 0, 1, 2, 3, 4}));
    Handle texte = GetTexteOrdreMesures(false);
    ASSERT_NE(texte, nullptr);
    EXPECT_STREQ(*texte, "1-5");
    DisposeHandleMem(texte);
    EXPECT_EQ(GetPartitionConversion(), nullptr);
}

// The player's render modes: "MIDI" prepares nothing and refuses to start;
// a digital mode sets the output format before playing.
TEST_F(Conversion, RenderModesSetTheOutputBeforePlaying)
{
    gConfigNumerique.SampleRate = PackSampleRate(44100);
    EXPECT_FALSE(PrepareLectureConversion(source.c_str(), false, nullptr, 0, "midi", -1, 0, 0, false, 0));
    EXPECT_FALSE(EstEnLecture());
    EXPECT_EQ(UnpackSampleRate(gConfigNumerique.SampleRate), 44100u);
    PrepareLectureConversion(source.c_str(), false, nullptr, 0, "DIGIT_VITESSE", 80, 0, 0, false, 0);
    EXPECT_EQ(UnpackSampleRate(gConfigNumerique.SampleRate), 22050u);
    EXPECT_EQ(gConfigNumerique.NbBits, 16);
    EXPECT_EQ(GetVolumeConversion(), 80);
    FermeDocumentConversion(0);
    EXPECT_FALSE(EstEnLecture());
    EXPECT_EQ(GetPartitionConversion(), nullptr);
    EXPECT_FALSE(PrepareLectureConversion(TestPath("absent.zel").c_str(), false, nullptr, 0, "DIGIT_QUALITE", -1, 0,
                                          0, false, 0));
}

// The metronome's volume: up to 127 as it stands, above it 127 and the
// rest as a boost the sample voices add; the voices' amplitude follows.
TEST_F(Conversion, MetronomeVolumeAboveFullBecomesABoost)
{
    PartitionHdl p = Charge();
    ASSERT_NE(p, nullptr);
    AjouteInstrumentMetronome(p);
    const ReglagesMetronome *r = GetReglagesMetronome(p);
    ASSERT_GE(r->instrumentClic, 0);
    ASSERT_GE(r->instrumentCloche, 0);
    const struct {
        int16_t demande, volume, renfort;
    } cas[] = {{200, 127, 73}, {100, 100, 0}, {127, 127, 0}, {128, 127, 1}};
    for (const auto &c : cas) {
        ASSERT_TRUE(SetVolumeMetronome(c.demande));
        for (int16_t k : {r->instrumentClic, r->instrumentCloche}) {
            const Instrument &ins = (*p)->instruments[k];
            EXPECT_EQ(ins.volumeFixe, 1);
            EXPECT_EQ(ins.volume, c.volume) << c.demande;
            EXPECT_EQ(ins.renfortVolume, c.renfort) << c.demande;
        }
    }
    SetVolumeMetronome(200);
    const uint16_t fort = AmplitudeVelocite(&(*p)->instruments[r->instrumentClic], 127);
    SetVolumeMetronome(100);
    const uint16_t moyen = AmplitudeVelocite(&(*p)->instruments[r->instrumentClic], 127);
    EXPECT_EQ(fort, 2 * 127 * 200);
    EXPECT_EQ(moyen, 2 * 127 * 100);
    EXPECT_FALSE(SetVolumeMetronome(-1));
}

// Transposing the whole score twice keeps the first untransposed value:
// each slot ends at that value plus the last request.
TEST_F(Conversion, TransposeTwiceAddsToTheStoredValue)
{
    PartitionHdl p = Charge();
    ASSERT_NE(p, nullptr);
    const int16_t piano = (*(*p)->portees[0])->indexInstrument;
    const int16_t basse = (*(*p)->portees[1])->indexInstrument;
    (*p)->instruments[basse].transposition = -12;
    EXPECT_EQ(GetTranspositionOrigineConversion(piano), 9999);
    ASSERT_TRUE(TransposeConversion(2));
    ASSERT_TRUE(TransposeConversion(2));
    EXPECT_EQ((*p)->instruments[piano].transposition, 2);
    EXPECT_EQ((*p)->instruments[basse].transposition, -10);
    EXPECT_EQ(GetTranspositionOrigineConversion(basse), -12);
    EXPECT_FALSE(TransposeConversion(100));
    EXPECT_EQ((*p)->instruments[piano].transposition, 2);
}

// A new tempo scales every tempo mark by new / old; 0 changes nothing.
TEST_F(Conversion, TempoHalvesEveryTempoMark)
{
    PartitionHdl p = Charge();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(GetTempoConversion(), 120);
    const int32_t avant = GetDureeMsConversion();
    EXPECT_NEAR(avant, 10000, 5);
    ASSERT_TRUE(SetTempoConversion(60));
    EXPECT_EQ(GetTempoConversion(), 60);
    const DynamiquePortee *m = (const DynamiquePortee *)*(*(*p)->portees[0])->nuances;
    ASSERT_EQ(m->genre, 22) << "a tempo mark";
    EXPECT_FLOAT_EQ(GetTempoMarque(m), 60.0f);
    EXPECT_NEAR(GetDureeMsConversion(), 20000, 10) << "the whole score plays at half speed";
    EXPECT_FALSE(SetTempoConversion(0));
    EXPECT_EQ(GetTempoConversion(), 60);
}

// Parts, bars and lyrics records the viewer names: one past the last does
// nothing and answers false, null or -1, as does every call on an empty
// area.
TEST_F(Conversion, PartAndRecordNumbersOutOfRangeDoNothing)
{
    EXPECT_FALSE(SetVolumePartie(0, 90)) << "no score loaded";
    EXPECT_FALSE(SetTempoConversion(60));
    EXPECT_EQ(GetTempoConversion(), -1);
    EXPECT_EQ(GetDureeMsConversion(), 0);
    PartitionHdl p = Charge();
    ASSERT_NE(p, nullptr);
    const int16_t basse = (*(*p)->portees[1])->indexInstrument;
    EXPECT_TRUE(SetVolumePartie(1, 90));
    EXPECT_EQ((*p)->instruments[basse].volume, 90);
    EXPECT_FALSE(SetVolumePartie(2, 10));
    EXPECT_FALSE(SetVolumePartie(-1, 10));
    EXPECT_FALSE(SetPanoramiquePartie(2, 10));
    EXPECT_FALSE(SetEffetPartie(2, 10));
    EXPECT_FALSE(SetActivePartie(2, false));
    EXPECT_FALSE(SetTranspositionPartie(5, 2));
    EXPECT_FALSE(ChangeInstrumentPartie(2, 100));
    EXPECT_EQ(GetPorteePartieModele(GetDocumentConversion(), 2), nullptr);
    EXPECT_EQ(GetPorteePartieModele(GetDocumentConversion(), 1), (*p)->portees[1]);
    EXPECT_FALSE(JoueDepuisMesure(5, 0));
    EXPECT_FALSE(JoueDepuisMesure(1, 101));
    EXPECT_EQ((*p)->instruments[basse].volume, 90);
    EXPECT_TRUE(SetActivePartie(1, false));
    EXPECT_EQ((*(*p)->portees[1])->lectureActive, 0);

    // Lyrics records: one record whose syllables start at 0, 1000, 2000.
    Handle syllabes = NewHandleMem(3 * sizeof(EntreeIndexParoles), TELO_FOURCC('t', 'k', 'a', 'r'));
    for (int k = 0; k < 3; k++) {
        EntreeIndexParoles e = {};
        e.debut = 1000 * k;
        e.offset = (uint32_t)(4 * k);
        memcpy(*syllabes + k * sizeof e, &e, sizeof e);
    }
    ParolesPartie r = {0, 0, nullptr, syllabes};
    Handle paroles = NewHandleMem(sizeof r, TELO_FOURCC('t', 't', 'e', 'x'));
    memcpy(*paroles, &r, sizeof r);
    const struct {
        int32_t record, temps, attendu;
    } cas[] = {{0, 1500, 1}, {0, 2000, 1}, {0, 1, 0}, {0, 0, -1}, {0, 5000, -1}, {1, 1500, -1}, {-1, 1500, -1}};
    for (const auto &c : cas)
        EXPECT_EQ(GetIndexSyllabeTemps(paroles, c.record, c.temps), c.attendu) << c.record << " " << c.temps;
    int32_t longueur = -1;
    EXPECT_EQ(GetSyllabeParolesConversion(paroles, 0, 1500, &longueur), 4);
    EXPECT_EQ(longueur, 4);
    EXPECT_EQ(GetSyllabeParolesConversion(paroles, 3, 1500, &longueur), -1);
    EXPECT_EQ(GetIndexSyllabeTemps(nullptr, 0, 10), -1);
    LibereParolesParties(paroles);
}

// The voice preset of a sung staff: by the instrument's voice sound, else
// by the middle of the range the part sounds in.
TEST_F(Conversion, VoicePresetFollowsTheSoundOrTheRange)
{
    PartitionHdl p = Charge();
    ASSERT_NE(p, nullptr);
    Instrument &ins = (*p)->instruments[(*(*p)->portees[0])->indexInstrument];
    const struct {
        int32_t son;
        int16_t basse, haute;
        const char *preset;
    } cas[] = {{kSonVoixAlto, 30, 40, "Alto.prv"},     {kSonVoixBasse, 70, 80, "Bass.prv"},
               {kSonVoixSoprano, 40, 50, "Soprano.prv"}, {kSonVoixTenor, 60, 70, "Tenor.prv"},
               {0, 60, 66, "Alto.prv"},               {0, 40, 60, "Bass.prv"},
               {0, 50, 66, "Tenor.prv"},              {0, 54, 54, "Bass.prv"},
               {0, 59, 60, "Tenor.prv"},              {0, 65, 65, "Soprano.prv"}};
    for (const auto &c : cas) {
        ins.numeroSon = c.son;
        EXPECT_STREQ(GetNomPresetVoixChant(p, 0, c.basse, c.haute), c.preset) << c.son << " " << c.basse;
    }
    EXPECT_EQ(GetNomPresetVoixChant(p, 2, 60, 66), nullptr);
    EXPECT_FALSE(ChargePresetVoixChant(p, 2, 60, 66));
    EXPECT_FALSE(ChargePresetVoixChant(nullptr, 0, 60, 66));
}

// The preset is loaded into a sung staff's voice unless the staff holds a
// voice of its own (its voice-prepared mark: read with the score, or given
// by an earlier call); a record found without the mark is reset and
// loaded. A preset that cannot be read leaves no voice behind.
TEST_F(Conversion, VoicePresetLeavesAStaffsOwnVoiceAlone)
{
    // An installation whose singing-voice folder holds the classical presets.
    const std::string racine = TestPath("installation");
    ASSERT_EQ(mkdir(racine.c_str(), 0755), 0);
    const std::string binaire = getenv("BREVANO_BINARY_DIR");
    for (const std::string &nom : Noms(binaire)) {
        if (nom != "Cantolin") {
            ASSERT_EQ(symlink((binaire + "/" + nom).c_str(), (racine + "/" + nom).c_str()), 0) << nom;
        }
    }
    for (const char *d : {"/Cantolin", "/Cantolin/Voices", "/Cantolin/Voices/Classical"})
        ASSERT_EQ(mkdir((racine + d).c_str(), 0755), 0);
    {
        std::ofstream f(racine + "/Cantolin/Voices/Classical/Alto.prv");
        f << "DebutParamVoix\nFinParamVoix\n";
    }
    FixeDossierInstallation(racine.c_str());
    PartitionHdl p = Charge();
    ASSERT_NE(p, nullptr);
    PorteeHdl portee = (*p)->portees[0];
    (*portee)->champVoix = 1; // sung
    ASSERT_EQ((*portee)->reglagesVoix, nullptr);

    // No voice yet: made, loaded, marked.
    EXPECT_TRUE(ChargePresetVoixChant(p, 0, 60, 66));
    ASSERT_NE((*portee)->reglagesVoix, nullptr);
    EXPECT_TRUE(EstVoixPrepareePortee(portee));
    ParamVoix *voix = (ParamVoix *)*(*portee)->reglagesVoix;
    const float defaut = voix->amplificationVoix;

    // Its own voice now: a second call changes nothing.
    voix->amplificationVoix = defaut + 3.5f;
    EXPECT_TRUE(ChargePresetVoixChant(p, 0, 60, 66));
    EXPECT_EQ(((ParamVoix *)*(*portee)->reglagesVoix)->amplificationVoix, defaut + 3.5f);

    // A record without the mark is reset and loaded.
    (*portee)->etatChant[sizeof (*portee)->etatChant - 1] = 0; // the voice-prepared byte
    EXPECT_TRUE(ChargePresetVoixChant(p, 0, 60, 66));
    EXPECT_EQ(((ParamVoix *)*(*portee)->reglagesVoix)->amplificationVoix, defaut);
    EXPECT_TRUE(EstVoixPrepareePortee(portee));

    // Bass.prv is not installed: no voice is left on a staff that had none.
    PorteeHdl autre = (*p)->portees[1];
    (*autre)->champVoix = 1;
    EXPECT_FALSE(ChargePresetVoixChant(p, 1, 40, 60));
    EXPECT_EQ((*autre)->reglagesVoix, nullptr);
    FermeDocumentConversion(0);
    FixeDossierInstallation(getenv("BREVANO_BINARY_DIR"));
}

}  // namespace bre_conversion_test
