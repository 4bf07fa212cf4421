// The MIDI export of scores that jump: a D.S. al Coda written as MusicXML
// by the test and MuseScore 3's Brassed_Up, opened as File > Open opens
// them and saved as MIDI. Every note goes out with its written length, the
// coda after the D.S. pass included, and a syllable sung on a tied-over
// note goes out at that note's time. Read back by python3-mido.
#include "DemosMuseScoreTestSupport.h"
#include "DocumentOuvertTestSupport.h"
#include "MidoTestSupport.h"

#include "AlsaSeqMidi.h"
#include "BREPOBJ.h"
#include "BreHorloge.h"
#include "BrePlayKit.h"
#include "BreLectureDocument.h"
#include "BreSortieMidi.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreFiles.h"
#include "BreOuvreSauve.h"
#include "BreioMidSave.h"
#include "ConfigAvanceeMidi.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "OuvreSauveTestSupport.h"
#include "BreOrdreJeu.h"
#include "SINSTRUM.h"
#include "ArithmetiqueMesures.h"

#include <gtest/gtest.h>

#include <math.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace breio_mid_save_sauts_test {

namespace {

std::string Dossier()
{
    const char *d = getenv("TMPDIR");
    return d && *d ? d : "/tmp";
}

// A note of the file: track, pitch, onset and length in quarters.
struct NoteLue {
    int piste, hauteur;
    double temps, duree;
};

// A lyric event: its text and time in quarters.
struct SyllabeLue {
    std::string texte;
    double temps;
};

// Each note-on paired with the next note-off of its channel and pitch,
// and the lyric events.
bool LitMidi(const std::string &chemin, std::vector<NoteLue> *notes, std::vector<SyllabeLue> *syllabes)
{
    mido_test::NotesTenues f;
    if (!mido_test::LitNotesTenues(chemin, &f))
        return false;
    const double q = f.division;
    for (const mido_test::NoteTenue &n : f.notes)
        notes->push_back({n.piste, n.hauteur, n.debut / q, n.fin < 0 ? -1 : (n.fin - n.debut) / q});
    for (const auto &l : f.paroles)
        syllabes->push_back({mido_test::TexteDeHex(l.second), l.first / q});
    std::sort(notes->begin(), notes->end(), [](const NoteLue &a, const NoteLue &b) {
        return a.temps != b.temps ? a.temps < b.temps : a.piste != b.piste ? a.piste < b.piste : a.hauteur < b.hauteur;
    });
    return true;
}

std::string Decrit(const std::vector<NoteLue> &v)
{
    std::ostringstream o;
    for (const NoteLue &n : v)
        o << "[" << n.piste << " " << n.hauteur << " @" << n.temps << " +" << n.duree << "] ";
    return o.str();
}

// A 4/4 bar of one part, a quarter a division: its notes (step, octave,
// quarters, what goes inside the note after its type; no step for a
// rest), with `avant` before them and `apres` after.
struct NoteXml {
    const char *pas;
    int octave, noires;
    std::string dedans;
};

std::string Mesure(int numero, const std::vector<NoteXml> &notes, const std::string &avant = "",
                   const std::string &apres = "")
{
    std::string m = "<measure number=\"" + std::to_string(numero) + "\">";
    if (numero == 1)
        m += "<attributes><divisions>1</divisions><time><beats>4</beats><beat-type>4</beat-type></time>"
             "<clef><sign>G</sign><line>2</line></clef></attributes>"
             "<direction placement=\"above\"><direction-type><metronome><beat-unit>quarter</beat-unit>"
             "<per-minute>120</per-minute></metronome></direction-type><sound tempo=\"120\"/></direction>";
    m += avant;
    for (const NoteXml &n : notes) {
        const char *type = n.noires == 4 ? "whole" : n.noires == 2 ? "half" : "quarter";
        if (!n.pas) {
            m += "<note><rest/><duration>" + std::to_string(n.noires) + "</duration><type>" + type + "</type></note>";
            continue;
        }
        m += std::string("<note><pitch><step>") + n.pas + "</step><octave>" + std::to_string(n.octave) +
             "</octave></pitch><duration>" + std::to_string(n.noires) + "</duration>";
        // A tie's start or stop element goes before the type.
        const size_t lie = n.dedans.find("<tie ");
        if (lie != std::string::npos)
            m += n.dedans.substr(lie, n.dedans.find("/>", lie) + 2 - lie);
        m += std::string("<type>") + type + "</type>";
        m += lie != std::string::npos ? n.dedans.substr(0, lie) + n.dedans.substr(n.dedans.find("/>", lie) + 2)
                                      : n.dedans;
        m += "</note>";
    }
    return m + apres + "</measure>";
}

std::string Saut(const char *mots, const char *son)
{
    return std::string("<direction placement=\"above\"><direction-type><words>") + mots +
           "</words></direction-type><sound " + son + "/></direction>";
}

class SautsMidi : public AvecDocuments {
  protected:
    void SetUp() override
    {
        AvecDocuments::SetUp();
        // Lyrics rows are measured with the fonts.
        UsePrivateFontConfig();
        TeloGetFontList();
        if (mido_test::PythonMido().empty())
            GTEST_SKIP() << "python3-mido is not installed";
    }
    void TearDown() override
    {
        if (doc)
            LibereDocumentNatif(doc);
        doc = nullptr;
        AvecDocuments::TearDown();
    }
    // Opens a file as File > Open does and saves it as format-1 MIDI: what
    // mido reads back.
    bool OuvreEtExporte(const std::string &chemin, std::vector<NoteLue> *notes,
                        std::vector<SyllabeLue> *syllabes = nullptr)
    {
        const std::string sortie = Dossier() + "/export.mid";
        if (!document_ouvert_test_support::OuvreDocumentFichier(&doc, chemin) ||
            !document_ouvert_test_support::ExporteMidiFormat1(doc, sortie))
            return false;
        std::vector<SyllabeLue> sans;
        return LitMidi(sortie, notes, syllabes ? syllabes : &sans);
    }
    std::string EcritMusicXML(const std::string &nom, const std::string &mesures)
    {
        const std::string chemin = Dossier() + "/" + nom + ".musicxml";
        std::ofstream o(chemin);
        o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\"><part-list>"
             "<score-part id=\"P1\"><part-name>Flute</part-name></score-part></part-list><part id=\"P1\">"
          << mesures << "</part></score-partwise>\n";
        return chemin;
    }

    SDoc *doc = nullptr;
};

struct Attendue {
    int hauteur;
    double temps, duree;
};

// A score that jumps and the notes it plays, in order. D.S. al Coda: segno
// on bar 2, To Coda on bar 3, D.S. al Coda after bar 4, the coda on bars 5
// and 6, played 1 2 3 4 2 3 5 6. D.C. al Fine: Fine after bar 2, D.C. al
// Fine after bar 4, played 1 2 3 4 1 2.
std::string Sauts(bool alCoda, std::vector<Attendue> *attendu)
{
    const std::string segno = "<direction placement=\"above\"><direction-type><segno/></direction-type>"
                              "<sound segno=\"s\"/></direction>";
    const std::string coda = "<direction placement=\"above\"><direction-type><coda/></direction-type>"
                             "<sound coda=\"c\"/></direction>";
    const std::vector<NoteXml> b1 = {{"C", 4, 1, ""}, {"D", 4, 1, ""}, {"E", 4, 2, ""}};
    const std::vector<NoteXml> b2 = {{"F", 4, 2, ""}, {"G", 4, 1, ""}, {"A", 4, 1, ""}};
    const std::vector<NoteXml> b3 = {{"B", 4, 4, ""}};
    const std::vector<NoteXml> b4 = {{"C", 5, 1, ""}, {"D", 5, 2, ""}, {"C", 5, 1, ""}};
    const std::vector<NoteXml> b5 = {{"E", 5, 2, ""}, {"F", 5, 1, ""}, {"G", 5, 1, ""}};
    const std::vector<NoteXml> b6 = {{"C", 6, 4, ""}};
    const std::vector<std::vector<NoteXml>> ordre =
        alCoda ? std::vector<std::vector<NoteXml>>{b1, b2, b3, b4, b2, b3, b5, b6}
               : std::vector<std::vector<NoteXml>>{b1, b2, b3, b4, b1, b2};
    const int demiTons[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    double t = 0;
    for (const auto &mesure : ordre)
        for (const NoteXml &n : mesure) {
            attendu->push_back({12 * (n.octave + 1) + demiTons[n.pas[0] - 'A'], t, (double)n.noires});
            t += n.noires;
        }
    if (!alCoda)
        return Mesure(1, b1) + Mesure(2, b2, "", Saut("Fine", "fine=\"yes\"")) + Mesure(3, b3) +
               Mesure(4, b4, "", Saut("D.C. al Fine", "dacapo=\"yes\""));
    return Mesure(1, b1) + Mesure(2, b2, segno) + Mesure(3, b3, "", Saut("To Coda", "tocoda=\"c\"")) +
           Mesure(4, b4, "", Saut("D.S. al Coda", "dalsegno=\"s\"")) + Mesure(5, b5, coda) + Mesure(6, b6);
}

// What a live MIDI output is sent: each message at the player's position.
struct MessageJoue {
    int32_t position;
    std::vector<uint8_t> octets;
};
std::vector<MessageJoue> *gJournal;

void Journalise(void *, int32_t, int32_t n, const uint8_t *o)
{
    if (gJournal)
        gJournal->push_back({GetPositionLecture(), std::vector<uint8_t>(o, o + n)});
}

} // namespace

// A score just opened (no play order built yet), saved as MIDI: the notes
// come in their played order, each at its written length, those played
// after the written end too (the coda, the D.C. pass).
TEST_F(SautsMidi, JumpsPlayEveryNoteAtItsWrittenLength)
{
    for (bool alCoda : {true, false}) {
        SCOPED_TRACE(alCoda ? "D.S. al Coda" : "D.C. al Fine");
        std::vector<Attendue> attendu;
        const std::string chemin = EcritMusicXML("sauts", Sauts(alCoda, &attendu));
        std::vector<NoteLue> lu;
        ASSERT_TRUE(OuvreEtExporte(chemin, &lu)) << "the file did not open, save as MIDI or read back";
        ASSERT_EQ(lu.size(), attendu.size()) << Decrit(lu);
        const double debut = lu[0].temps;
        for (size_t i = 0; i < lu.size(); i++) {
            SCOPED_TRACE(i);
            EXPECT_EQ(lu[i].hauteur, attendu[i].hauteur) << Decrit(lu);
            EXPECT_NEAR(lu[i].temps - debut, attendu[i].temps, 1.0 / 32) << Decrit(lu);
            EXPECT_NEAR(lu[i].duree, attendu[i].duree, 1.0 / 32) << Decrit(lu);
        }
    }
}

// A jumping score just opened already knows how long it plays, before it
// is played or edited: the time display, the document band and the lyrics
// windows ask for the played length, not the written one.
TEST_F(SautsMidi, AJumpingScoreOpensWithItsPlayedLength)
{
    for (bool alCoda : {true, false}) {
        SCOPED_TRACE(alCoda ? "D.S. al Coda" : "D.C. al Fine");
        std::vector<Attendue> attendu;
        const std::string chemin = EcritMusicXML("longueur", Sauts(alCoda, &attendu));
        doc = AlloueDocument();
        ASSERT_TRUE(doc && OuvreDocumentParType(doc, chemin.c_str(), -1, false, kTypeDetecte, 0, true, true) == 1);
        PartitionHdl p = doc->partitionCourante;
        ASSERT_TRUE(p);
        // Eight or six 4/4 bars played, of the six or four written.
        const int32_t mesure = GetDureeMesure(p, 0);
        EXPECT_EQ(GetDernierTempsSequence(p) + 1, (alCoda ? 8 : 6) * mesure);
        LibereDocumentNatif(doc);
        doc = nullptr;
    }
}

// Brassed_Up as MuseScore writes it in MusicXML: its D.S. al Coda jumps
// back to the segno, then from the To Coda to the coda. Every note of the
// export sounds for a while, the coda's as long as their written length
// lets them (played length and swing shorten some, none goes out empty),
// and the coda comes after the D.S. pass.
TEST_F(SautsMidi, BrassedUpsCodaGoesOutWithItsNotesLengths)
{
    using demos_muse_score_test_support::DemoConvertie;
    if (demos_muse_score_test_support::SourceDemo("Brassed_Up").empty() ||
        !demos_muse_score_test_support::MuseScoreInstalle())
        GTEST_SKIP() << "MuseScore 3 and its demos are not installed";
    const std::string xml = DemoConvertie("Brassed_Up", "musicxml");
    ASSERT_FALSE(xml.empty()) << "mscore3 could not convert Brassed_Up";
    std::vector<NoteLue> lu;
    ASSERT_TRUE(OuvreEtExporte(xml, &lu)) << "the demo did not open, save as MIDI or read back";
    ASSERT_GT(lu.size(), 100u);
    std::vector<NoteLue> vides;
    for (const NoteLue &n : lu)
        if (!(n.duree >= 1.0 / 16))
            vides.push_back(n);
    vides.resize(std::min<size_t>(vides.size(), 12));
    EXPECT_TRUE(vides.empty()) << "notes without a length: " << Decrit(vides);
    // The file plays the D.S. pass and then the coda: its notes run past
    // the written end into the last bar played (the demo ends on rests).
    PartitionHdl p = doc->partitionCourante;
    const double ecrite = GetDebutMesure(p, (*p)->nbMesures) / 40320.0;
    const double jouee = (GetDernierTempsSequence(p) + 1) / 40320.0;
    ASSERT_GT(jouee, ecrite + 8);
    double finNotes = 0, dernierDebut = 0;
    for (const NoteLue &n : lu) {
        finNotes = std::max(finNotes, n.temps + n.duree);
        dernierDebut = std::max(dernierDebut, n.temps);
    }
    EXPECT_GT(dernierDebut, ecrite);
    EXPECT_LE(finNotes - lu[0].temps, jouee + 1.0 / 32);
    EXPECT_GT(finNotes - lu[0].temps, jouee - 4) << "written end " << ecrite;
}

// The D.S. al Coda played live to a MIDI output: each note-off is sent its
// note's length after its note-on, in the coda as before the jumps.
TEST_F(SautsMidi, LivePlaybackToAMidiOutputHoldsTheCodasNotes)
{
    std::vector<Attendue> attendu;
    const std::string chemin = EcritMusicXML("dsalcoda", Sauts(true, &attendu));
    doc = AlloueDocument();
    ASSERT_TRUE(doc && OuvreDocumentParType(doc, chemin.c_str(), -1, false, kTypeDetecte, 0, true, true) == 1);
    PartitionHdl p = doc->partitionCourante;
    for (int16_t i = 0; i < (*p)->nbInstruments; i++) {
        (*p)->instruments[i].sortie = kSortieMidi;
        (*p)->instruments[i].port = 0;
    }
    InstalleOperationsSeqMidi(nullptr);
    InitConfigAvanceeMidi();
    std::vector<MessageJoue> journal;
    gJournal = &journal;
    ASSERT_TRUE(JoueDocument(doc));
    // The start installs the sequencer's output; the test listens instead.
    FixeSortieOctetsMidi(Journalise, nullptr, nullptr);
    for (int k = 0; k < 100000 && !gLecteur.finAtteinte; k++)
        ASSERT_TRUE(JoueBlocLecture());
    for (int k = 0; k < 2000; k++)
        JoueBlocLecture();
    StopLecture(true, false);
    FixeSortieOctetsMidi(nullptr, nullptr, nullptr);
    gJournal = nullptr;

    struct Jouee {
        int hauteur;
        int32_t debut, fin;
    };
    std::vector<Jouee> notes;
    for (const MessageJoue &m : journal) {
        if (m.octets.size() < 3 || (m.octets[0] & 0xE0) != 0x80)
            continue;
        const bool debut = (m.octets[0] & 0xF0) == 0x90 && m.octets[2] > 0;
        if (debut) {
            notes.push_back({m.octets[1], m.position, -1});
            continue;
        }
        for (Jouee &n : notes)
            if (n.hauteur == m.octets[1] && n.fin < 0) {
                n.fin = m.position;
                break;
            }
    }
    std::ostringstream o;
    for (const Jouee &n : notes)
        o << "[" << n.hauteur << " @" << n.debut / 40320.0 << " +" << (n.fin - n.debut) / 40320.0 << "] ";
    ASSERT_EQ(notes.size(), attendu.size()) << o.str();
    for (size_t i = 0; i < notes.size(); i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(notes[i].hauteur, attendu[i].hauteur) << o.str();
        EXPECT_NEAR((notes[i].debut - notes[0].debut) / 40320.0, attendu[i].temps, 1.0 / 32) << o.str();
        EXPECT_NEAR((notes[i].fin - notes[i].debut) / 40320.0, attendu[i].duree, 1.0 / 32) << o.str();
    }
}

// A syllable MuseScore lets a person put on a tied-over note: the lyric
// events of the export sing each syllable at its note's time, the
// tied-over one too, whether a note or a rest follows it.
TEST_F(SautsMidi, ASyllableOnATiedOverNoteGoesOutAtItsNotesTime)
{
    auto mot = [](const char *texte, const char *lie = "") {
        std::string d;
        if (*lie)
            d = std::string("<tie type=\"") + lie + "\"/><notations><tied type=\"" + lie + "\"/></notations>";
        return d + "<lyric number=\"1\"><syllabic>single</syllabic><text>" + texte + "</text></lyric>";
    };
    struct Cas {
        const char *nom;
        std::string mesures;
        std::vector<double> temps; // of the syllables one, two, three, four, five
    } cas[] = {
        {"a note after the tie",
         Mesure(1, {{"C", 4, 1, mot("one")}, {"D", 4, 1, mot("two", "start")}, {"D", 4, 1, mot("three", "stop")},
                    {"E", 4, 1, mot("four")}}) +
             Mesure(2, {{"F", 4, 2, mot("five")}, {nullptr, 0, 2, ""}}),
         {0, 1, 2, 3, 4}},
        {"a rest after the tie, across the bar line",
         Mesure(1, {{"C", 4, 1, mot("one")}, {"D", 4, 1, mot("two")}, {"E", 4, 2, mot("three", "start")}}) +
             Mesure(2, {{"E", 4, 1, mot("four", "stop")}, {nullptr, 0, 1, ""}, {"F", 4, 2, mot("five")}}),
         {0, 1, 2, 4, 6}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        std::vector<NoteLue> notes;
        std::vector<SyllabeLue> syllabes;
        ASSERT_TRUE(OuvreEtExporte(EcritMusicXML("lie", c.mesures), &notes, &syllabes))
            << "the file did not open, save as MIDI or read back";
        ASSERT_FALSE(notes.empty());
        std::ostringstream o;
        for (const SyllabeLue &l : syllabes)
            o << "[" << l.texte << " @" << l.temps << "] ";
        const char *mots[] = {"one", "two", "three", "four", "five"};
        ASSERT_EQ(syllabes.size(), 5u) << o.str();
        for (size_t i = 0; i < 5; i++) {
            EXPECT_EQ(syllabes[i].texte.rfind(mots[i], 0), 0u) << o.str();
            EXPECT_NEAR(syllabes[i].temps - notes[0].temps, c.temps[i], 1.0 / 32) << i << ": " << o.str();
        }
    }
}

}  // namespace breio_mid_save_sauts_test
