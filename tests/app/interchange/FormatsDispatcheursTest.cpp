// Files of the smaller formats through the open and save dispatchers, as
// File > Open and File > Save As run them (and as a conversion does,
// without the program's start-up), read back with the outside tools:
// mido for MIDI.
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreManches.h"
#include "BreOuvreSauve.h"
#include "BreRenduAudio.h"
#include "BreAffichageExportAudio.h"
#include "BreSortieNum.h"
#include "ChildProcess.h"
#include "ConfigNumerique.h"
#include "LectureTestSupport.h"
#include "SoundCapture.h"
#include "DemosMuseScoreTestSupport.h"
#include "Flux.h"
#include "KitAnglaisTestSupport.h"
#include "TypesPortees.h"
#include "MidoTestSupport.h"
#include "OuvreSauveTestSupport.h"
#include "TempsElements.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace formats_dispatcheurs_test {

namespace {

std::string Dossier()
{
    const std::string d = TestPath("formats");
    mkdir(d.c_str(), 0700);
    return d + "/";
}

std::string Fixture(const std::string &nom)
{
    const char *source = getenv("BREVANO_SOURCE_DIR");
    return std::string(source ? source : ".") + "/tests/fixtures/" + nom;
}

std::string Texte(const std::string &chemin)
{
    std::ifstream in(chemin, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class Dispatcheurs : public AvecDocuments {
  protected:
    void SetUp() override
    {
        AvecDocuments::SetUp();
        ASSERT_TRUE(OuvreKitAnglaisInstalle());
    }
    void TearDown() override
    {
        if (doc)
            LibereDocumentNatif(doc);
        doc = nullptr;
        AvecDocuments::TearDown();
    }
    // Opens a file as a conversion does: the dispatcher alone, detection
    // by content and name.
    bool Ouvre(const std::string &chemin)
    {
        if (doc)
            LibereDocumentNatif(doc);
        doc = AlloueDocument();
        return doc && OuvreDocumentParType(doc, chemin.c_str(), -1, false, kTypeDetecte, 0, true, true) == 1;
    }
    bool Sauve(const std::string &chemin, int16_t type)
    {
        unlink(chemin.c_str());
        return SauveDocumentVersChemin(doc, chemin.c_str(), type, 0, false) == 1;
    }
    // The pitches of the file's note ons in their order of time.
    std::vector<int> HauteursMidi(const std::string &chemin)
    {
        std::vector<int> r;
        for (const mido_test::NoteJouee &n : mido_test::TrieNotesJouees(mido_test::NotesJouees(chemin)))
            r.push_back(n.hauteur);
        return r;
    }
    SDoc *doc = nullptr;
};

std::string Liste(const std::vector<int> &v)
{
    std::string s;
    for (int x : v)
        s += (s.empty() ? "" : " ") + std::to_string(x);
    return s;
}

// A two-bar riff in standard tuning (low E fret 3, A 2, D 0, G 2 | B 1,
// e 0, e 3, B 3), and a drop-D riff that names its strings D A D G B e.
const char kRiff[] = "Two-bar riff\n"
                     "\n"
                     "e|----------------|-----0---3------|\n"
                     "B|----------------|-1-----------3--|\n"
                     "G|-------------2--|----------------|\n"
                     "D|---------0------|----------------|\n"
                     "A|-----2----------|----------------|\n"
                     "E|-3--------------|----------------|\n";

// A MusicXML score at a quarter = 100, as MuseScore writes the mark.
const char kCent[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\"><part-list>"
    "<score-part id=\"P1\"><part-name>Flute</part-name></score-part></part-list><part id=\"P1\">"
    "<measure number=\"1\"><attributes><divisions>2</divisions><time><beats>4</beats><beat-type>4</beat-type></time>"
    "<clef><sign>G</sign><line>2</line></clef></attributes>"
    "<direction placement=\"above\"><direction-type><metronome><beat-unit>quarter</beat-unit>"
    "<per-minute>100</per-minute></metronome></direction-type><sound tempo=\"100\"/></direction>"
    "<note><pitch><step>G</step><octave>4</octave></pitch><duration>2</duration><type>quarter</type></note>"
    "<note><pitch><step>A</step><octave>4</octave></pitch><duration>1</duration><type>eighth</type></note>"
    "<note><pitch><step>B</step><octave>4</octave></pitch><duration>1</duration><type>eighth</type></note>"
    "<note><pitch><step>C</step><octave>5</octave></pitch><duration>4</duration><type>half</type></note></measure>"
    "<measure number=\"2\"><note><pitch><step>D</step><octave>5</octave></pitch><duration>3</duration>"
    "<type>quarter</type><dot/></note>"
    "<note><pitch><step>E</step><octave>5</octave></pitch><duration>1</duration><type>eighth</type></note>"
    "<note><rest/><duration>4</duration><type>half</type></note></measure></part></score-partwise>\n";

} // namespace

// Opened by the dispatcher alone (no neck read before) and saved as MIDI,
// the strings sound where a guitar's do; strings that match no neck keep
// their order from the lowest up; the tablature written back names the top
// string "e" and reads back to the same notes; the score ends with its
// last bar of music.
TEST_F(Dispatcheurs, TablatureOpensAtTheGuitarsPitchesAndSavesThemAsMidiAndText)
{
    ASSERT_EQ(GetNbManches(), 0);
    std::ofstream(Dossier() + "riff.tab") << kRiff;
    struct Cas {
        std::string source;
        const char *hauteurs;
        int16_t mesures;
    } cas[] = {
        {Dossier() + "riff.tab", "43 47 50 57 60 64 67 62", 2},
        {Fixture("tablature/dropd.tab"), "38 38 45 50", 1},
    };
    if (mido_test::PythonMido().empty())
        GTEST_SKIP() << "python3-mido is not installed";
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.source);
        ASSERT_TRUE(Ouvre(c.source));
        EXPECT_EQ((*doc->partitionCourante)->nbMesures, c.mesures);
        const std::string mid = Dossier() + "sortie.mid";
        ASSERT_TRUE(Sauve(mid, kTypeMidi));
        EXPECT_EQ(Liste(HauteursMidi(mid)), c.hauteurs);

        const std::string tab = Dossier() + "sortie.tab";
        ASSERT_TRUE(Sauve(tab, kTypeTablature));
        ASSERT_TRUE(Ouvre(tab));
        ASSERT_TRUE(Sauve(mid, kTypeMidi));
        EXPECT_EQ(Liste(HauteursMidi(mid)), c.hauteurs);
    }
    const std::string texte = Texte(Dossier() + "sortie.tab");
    EXPECT_NE(texte.find("\ne |"), std::string::npos) << texte;
    EXPECT_NE(texte.find("\nD |"), std::string::npos) << texte;

    ASSERT_TRUE(Ouvre(Dossier() + "riff.tab"));
    ASSERT_TRUE(Sauve(Dossier() + "riff-out.tab", kTypeTablature));
    const std::string riff = Texte(Dossier() + "riff-out.tab");
    EXPECT_NE(riff.find("\ne |"), std::string::npos) << riff;
    EXPECT_NE(riff.find("\nE |"), std::string::npos) << riff;
}

// A tempo-100 score saved as CMF: the header's speed is that tempo over
// the division, and the file opened again, saved again and opened once
// more plays the same notes at the same beats and tempo as the score did.
TEST_F(Dispatcheurs, CmfKeepsTheScoresTempoAndBeatsThroughOpenAndSave)
{
    if (mido_test::PythonMido().empty())
        GTEST_SKIP() << "python3-mido is not installed";
    const std::string abc = Dossier() + "cent.musicxml";
    std::ofstream(abc) << kCent;
    ASSERT_TRUE(Ouvre(abc));
    ASSERT_TRUE(Sauve(Dossier() + "reference.mid", kTypeMidi));
    mido_test::PistesJouees reference;
    ASSERT_TRUE(mido_test::LitPistesJouees(Dossier() + "reference.mid", &reference));
    ASSERT_NEAR(reference.tempo, 100, 0.01);
    ASSERT_FALSE(reference.pistes.empty());

    std::string source = abc;
    for (int tour = 0; tour < 2; tour++) {
        SCOPED_TRACE(tour);
        ASSERT_TRUE(Ouvre(source));
        const std::string cmf = Dossier() + "tour" + std::to_string(tour) + ".cmf";
        ASSERT_TRUE(Sauve(cmf, kTypeCMF));
        const std::vector<unsigned char> o = ReadFileBytes(cmf);
        ASSERT_GE(o.size(), 14u);
        const int parNoire = o[10] | o[11] << 8, parSeconde = o[12] | o[13] << 8;
        ASSERT_GT(parNoire, 0);
        EXPECT_EQ(parSeconde * 60, parNoire * 100) << parNoire << " " << parSeconde;

        ASSERT_TRUE(Ouvre(cmf));
        const std::string mid = Dossier() + "tour" + std::to_string(tour) + ".mid";
        ASSERT_TRUE(Sauve(mid, kTypeMidi));
        mido_test::PistesJouees lu;
        ASSERT_TRUE(mido_test::LitPistesJouees(mid, &lu));
        EXPECT_NEAR(lu.tempo, 100, 0.01);
        EXPECT_EQ(lu.pistes, reference.pistes);
        source = cmf;
    }
}

// evening-song.musicxml marks mf (sound dynamics 80) and, half-way, p
// (54): the MIDI export plays the notes under each at the velocity
// MuseScore gives them (dynamics × 0.9: 72, then 49).
TEST_F(Dispatcheurs, DynamicsMarksGiveTheVelocitiesOfTheMidiExport)
{
    if (mido_test::PythonMido().empty())
        GTEST_SKIP() << "python3-mido is not installed";
    ASSERT_TRUE(Ouvre(Fixture("musicxml/evening-song.musicxml")));
    const std::string mid = Dossier() + "soir.mid";
    ASSERT_TRUE(Sauve(mid, kTypeMidi));
    std::string sortie;
    ASSERT_TRUE(mido_test::Python("import sys, mido\n"
                                  "f = mido.MidiFile(sys.argv[1])\n"
                                  "for t in f.tracks:\n"
                                  "    n = 0\n"
                                  "    for m in t:\n"
                                  "        n += m.time\n"
                                  "        if m.type == 'note_on' and m.velocity > 0:\n"
                                  "            print(n / f.ticks_per_beat, m.velocity)\n",
                                  {mid}, &sortie));
    std::istringstream in(sortie);
    double temps;
    int velocite;
    std::vector<std::pair<double, int>> notes;
    while (in >> temps >> velocite)
        notes.push_back({temps, velocite});
    ASSERT_EQ(notes.size(), 32u) << sortie;
    std::sort(notes.begin(), notes.end());
    for (size_t i = 0; i < notes.size(); i++)
        EXPECT_EQ(notes[i].second, i < 16 ? 64 : 38) << i << " at " << notes[i].first;
}

// The same score rendered as WAV: the p half (bars 5 to 8) sounds softer
// than the mf half, as sox measures them.
TEST_F(Dispatcheurs, DynamicsMarksGiveTheLevelsOfTheAudioExport)
{
    ASSERT_NO_FATAL_FAILURE(OuvreBaseGMConstruite());
    ConfigNumeriqueStereo16(22050);
    ASSERT_TRUE(Ouvre(Fixture("musicxml/evening-song.musicxml")));
    SetExportSansDialogue(true);
    ReglagesExportAudio r;
    memset(&r, 0, sizeof r);
    r.sampleRate = PackSampleRate(22050);
    r.bits = 16;
    r.stereo = 1;
    r.volume = 64;
    r.qualite = 1;
    char nom[1024];
    snprintf(nom, sizeof nom, "%s", (Dossier() + "soir").c_str());
    const Boolean ok = SauveAudioRendu(doc, kTypeExportWav, &r, nom, sizeof nom, 0);
    SetExportSansDialogue(false);
    FermeSortieNumerique(true);
    ASSERT_TRUE(ok);
    // Eight 4/4 bars at a quarter = 100: the p mark comes at 9.6 s.
    auto Rms = [&](const char *debut) {
        const std::string brut = Dossier() + "moitie.raw";
        if (RunCommand({"sox", nom, "-t", "raw", "-e", "signed", "-b", "16", "-c", "1", "-L", brut, "trim", debut, "6"}) != 0)
            return -1.0;
        const std::vector<unsigned char> o = ReadFileBytes(brut);
        double somme = 0;
        const size_t n = o.size() / 2;
        for (size_t i = 0; i < n; i++) {
            const double x = (int16_t)(o[2 * i] | o[2 * i + 1] << 8) / 32768.0;
            somme += x * x;
        }
        return n ? sqrt(somme / (double)n) : -1.0;
    };
    const double mf = Rms("1.5"), p = Rms("11.1");
    ASSERT_GT(mf, 0.001);
    ASSERT_GT(p, 0);
    EXPECT_LT(p, 0.8 * mf) << "mf " << mf << " p " << p;
}

// Audio files given to File > Open (detection by content and name) become
// audio staves, one a channel, holding the file's samples as sox reads
// them: WAV, AIFF, Ogg and a default lame MP3 (as mpg123 plays it).
TEST_F(Dispatcheurs, AudioFilesOpenAsAudioStaves)
{
    const std::string source = Dossier() + "la.wav";
    ASSERT_EQ(RunCommand({"sox", "-n", "-r", "22050", "-b", "16", "-c", "2", source, "synth", "0.5", "sine", "440",
                          "sine", "660", "gain", "-6"}),
              0);
    struct Cas {
        std::string fichier;
        std::vector<std::string> fabrique;
    } cas[] = {
        {"la.wav", {}},
        {"la.aif", {"sox", source, Dossier() + "la.aif"}},
        {"la.ogg", {"sox", source, Dossier() + "la.ogg"}},
        {"la.mp3", {"lame", "--quiet", source, Dossier() + "la.mp3"}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.fichier);
        if (!c.fabrique.empty()) {
            ASSERT_EQ(RunCommand(c.fabrique), 0);
        }
        ASSERT_TRUE(Ouvre(Dossier() + c.fichier));
        PartitionHdl p = doc->partitionCourante;
        ASSERT_NE(p, nullptr);
        int16_t pistes = 0;
        for (int16_t s = 0; s < (*p)->nbPortees; s++) {
            PorteeHdl portee = (*p)->portees[s];
            if ((*portee)->type != kPortePisteAudio)
                continue;
            pistes++;
            // Half a second at 22.05 kHz, from the first sample.
            EXPECT_EQ(GetSampleRateFlux((*portee)->fluxPiste), PackSampleRate(22050));
            EXPECT_EQ(GetTailleFlux((*portee)->fluxPiste), 11025u);
        }
        EXPECT_EQ(pistes, 2);
    }
}

// MuseScore's Reunion.mid plays both hands on channel 1, a track each:
// saved again as MIDI the notes keep that channel, and the export leaves
// the document unmodified (closing it asks nothing).
TEST_F(Dispatcheurs, MidiExportKeepsTheChannelsOfTheFileOpened)
{
    if (mido_test::PythonMido().empty())
        GTEST_SKIP() << "python3-mido is not installed";
    const std::string source = demos_muse_score_test_support::DemoConvertie("Reunion", "mid");
    ASSERT_FALSE(source.empty()) << "mscore3 could not convert Reunion";
    std::vector<mido_test::NoteJouee> avant = mido_test::NotesJouees(source);
    ASSERT_FALSE(avant.empty());
    ASSERT_TRUE(Ouvre(source));
    EffaceDocumentModifie(doc);
    const std::string mid = Dossier() + "reunion.mid";
    ASSERT_TRUE(Sauve(mid, kTypeMidi));
    EXPECT_EQ(doc->modifie, 0);
    std::vector<mido_test::NoteJouee> apres = mido_test::NotesJouees(mid);
    ASSERT_EQ(apres.size(), avant.size());
    std::set<int> canaux;
    for (const mido_test::NoteJouee &n : apres)
        canaux.insert(n.canal);
    EXPECT_EQ(canaux, std::set<int>{0});
}

// The two-channel modules of the fixtures' scripts (channel 1 C E G C at
// rows 0, 4, 8, 12; channel 2 C an octave down at row 0 and G at row 8;
// speed 6, tempo 125; 16 rows): one staff a channel, each note at its row
// (a row a sixteenth), the score as long as openmpt123 plays the module,
// and no message when the open succeeded.
TEST_F(Dispatcheurs, ModulesOpenWithAStaffAChannelAndTheirNotesAtTheirRows)
{
    for (const char *fichier : {"tiny.mod", "tiny.s3m"}) {
        SCOPED_TRACE(fichier);
        const std::string script = Fixture(std::string("modules/mk") + (fichier + 5) + ".py");
        ASSERT_EQ(chdir(Dossier().c_str()), 0);
        ASSERT_EQ(RunCommand({"python3", script}), 0);
        const std::string chemin = Dossier() + fichier;
        double duree = -1;
        std::string info;
        if (RunCommand({"openmpt123", "--info", chemin}, &info) == 0) {
            const size_t i = info.find("Duration...: ");
            if (i != std::string::npos)
                duree = atoi(info.c_str() + i + 13) * 60 + atof(info.c_str() + i + 16);
        }
        RemetAZeroRapportsErreurs();
        ASSERT_TRUE(Ouvre(chemin));
        EXPECT_EQ(GetNbRapportsErreurs(), 0) << GetDernierRapportErreur();
        PartitionHdl p = doc->partitionCourante;
        std::vector<std::string> portees;
        uint32_t fin = 0;
        for (int16_t s = 0; s < (*p)->nbPortees; s++) {
            PorteeHdl portee = (*p)->portees[s];
            std::string notes;
            for (int32_t i = 0; i < (*portee)->nbElements; i++) {
                const EltPortee &e = ((const EltPortee *)*(*portee)->elements)[i];
                if (e.hauteur < 0)
                    continue;
                const uint32_t t = GetTempsElement(portee, i);
                fin = std::max(fin, t + (uint32_t)e.duree);
                notes += (notes.empty() ? "" : " ") + std::to_string(t / 10080) + ":" + std::to_string(e.hauteur);
            }
            if (!notes.empty())
                portees.push_back(notes);
        }
        ASSERT_EQ(portees.size(), 2u);
        // Channel 1's C is the pitch p: E p + 4, G p + 7, C p + 12; channel 2
        // plays p - 12 and p - 5.
        const int h = atoi(portees[0].c_str() + portees[0].find(':') + 1);
        const std::string c = std::to_string(h);
        EXPECT_EQ(portees[0], "0:" + c + " 4:" + std::to_string(h + 4) + " 8:" + std::to_string(h + 7) + " 12:" +
                                  std::to_string(h + 12));
        EXPECT_EQ(portees[1], "0:" + std::to_string(h - 12) + " 8:" + std::to_string(h - 5));
        EXPECT_EQ((*p)->tempo, 125);
        if (duree > 0) {
            EXPECT_NEAR(fin / 40320.0 * 60.0 / (*p)->tempo, duree, 0.01);
        }
    }
}

// A rolled chord (MusicXML <arpeggiate/>, as MuseScore writes Reunion's
// rolls) is played rolled: saved as MIDI, its notes start one after the
// other from the lowest up; the plain chord after it starts together.
TEST_F(Dispatcheurs, RolledChordsArePlayedRolled)
{
    if (mido_test::PythonMido().empty())
        GTEST_SKIP() << "python3-mido is not installed";
    std::string mesure = "<measure number=\"1\"><attributes><divisions>1</divisions><time><beats>4</beats>"
                         "<beat-type>4</beat-type></time><clef><sign>G</sign><line>2</line></clef></attributes>";
    for (int roule = 1; roule >= 0; roule--)
        for (const char *note : {"C", "E", "G"}) {
            mesure += std::string("<note>") + (note[0] != 'C' ? "<chord/>" : "") + "<pitch><step>" + note +
                      "</step><octave>4</octave></pitch><duration>2</duration><type>half</type>" +
                      (roule ? "<notations><arpeggiate/></notations>" : "") + "</note>";
        }
    mesure += "</measure>";
    const std::string chemin = Dossier() + "roule.musicxml";
    std::ofstream(chemin) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\">"
                             "<part-list><score-part id=\"P1\"><part-name>Piano</part-name></score-part>"
                             "</part-list><part id=\"P1\">"
                          << mesure << "</part></score-partwise>\n";
    ASSERT_TRUE(Ouvre(chemin));
    const std::string mid = Dossier() + "roule.mid";
    ASSERT_TRUE(Sauve(mid, kTypeMidi));
    const std::vector<mido_test::NoteJouee> notes = mido_test::TrieNotesJouees(mido_test::NotesJouees(mid));
    ASSERT_EQ(notes.size(), 6u);
    EXPECT_EQ(notes[0].hauteur, 60);
    EXPECT_EQ(notes[1].hauteur, 64);
    EXPECT_EQ(notes[2].hauteur, 67);
    EXPECT_LT(notes[0].temps, notes[1].temps);
    EXPECT_LT(notes[1].temps, notes[2].temps);
    EXPECT_NEAR(notes[2].temps - notes[0].temps, 2 * 20 / 256.0, 0.02);
    EXPECT_DOUBLE_EQ(notes[3].temps, 2.0);
    EXPECT_DOUBLE_EQ(notes[5].temps, 2.0);
}

// MuseScore's Dynamic_Strings.mid slows down in steps (tempo events at
// beats 68, 68.5, 69, 69.5 and 70): saved again as MIDI, the file's tempo
// events are where and what they were.
TEST_F(Dispatcheurs, MidiExportKeepsTheTempoEventsOfTheFileOpened)
{
    if (mido_test::PythonMido().empty())
        GTEST_SKIP() << "python3-mido is not installed";
    const std::string source = demos_muse_score_test_support::DemoConvertie("Dynamic_Strings", "mid");
    ASSERT_FALSE(source.empty()) << "mscore3 could not convert Dynamic_Strings";
    const char *script = "import sys, mido\n"
                         "f = mido.MidiFile(sys.argv[1])\n"
                         "for t in f.tracks:\n"
                         "    n = 0\n"
                         "    for m in t:\n"
                         "        n += m.time\n"
                         "        if m.type == 'set_tempo':\n"
                         "            print('%.3f %.1f' % (n / f.ticks_per_beat, mido.tempo2bpm(m.tempo)))\n";
    std::string avant, apres;
    ASSERT_TRUE(mido_test::Python(script, {source}, &avant));
    ASSERT_NE(avant.find("68.500 60.0"), std::string::npos) << avant;
    ASSERT_TRUE(Ouvre(source));
    const std::string mid = Dossier() + "strings.mid";
    ASSERT_TRUE(Sauve(mid, kTypeMidi));
    ASSERT_TRUE(mido_test::Python(script, {mid}, &apres));
    EXPECT_EQ(apres, avant);
}

// The cello of MuseScore's Dynamic_Strings.mid plays a 62 ms B3 right
// before a held F#4 (beat 4): it opens as the held note's grace note, on
// its staff, not as a note of its own with a rest after it.
TEST_F(Dispatcheurs, AShortNoteBeforeAHeldOneOpensAsItsGraceNote)
{
    const std::string source = demos_muse_score_test_support::DemoConvertie("Dynamic_Strings", "mid");
    ASSERT_FALSE(source.empty()) << "mscore3 could not convert Dynamic_Strings";
    ASSERT_TRUE(Ouvre(source));
    PartitionHdl p = doc->partitionCourante;
    int tenues = 0;
    for (int16_t s = 0; s < (*p)->nbPortees; s++) {
        PorteeHdl portee = (*p)->portees[s];
        for (int32_t i = 0; i < (*portee)->nbElements; i++) {
            const EltPortee &e = ((const EltPortee *)*(*portee)->elements)[i];
            if (GetTempsElement(portee, i) != 4 * 40320)
                continue;
            EXPECT_FALSE(e.hauteur == 59 && e.duree < 10080) << "the grace note stands alone on staff " << s;
            if (e.hauteur != 66)
                continue;
            tenues++;
            const AttributsElement *a = GetAttributsElementIndex(portee, i);
            ASSERT_NE(a, nullptr);
            EXPECT_EQ(a->chiffres[0].utilise, 1);
            EXPECT_EQ(a->chiffres[0].numero, -7) << "B3 before F#4";
        }
    }
    EXPECT_EQ(tenues, 1);
}

}  // namespace formats_dispatcheurs_test

