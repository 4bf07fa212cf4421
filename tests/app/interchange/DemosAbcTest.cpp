// MuseScore 3's demos, opened from their MusicXML (converted by mscore3)
// and saved as ABC as File > Save in Another Format saves them: abcm2ps
// reads the file without an error, and abc2midi plays every note of each
// voice at the pitch and onset our own MIDI export of the score plays it,
// repeats and endings taken as the ABC writes them.
#include "DemosMuseScoreTestSupport.h"
#include "DocumentOuvertTestSupport.h"
#include "MidoTestSupport.h"

#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreFiles.h"
#include "BreOuvreSauve.h"
#include "BreioMidSave.h"
#include "ConfigAvanceeMidi.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "OuvreSauveTestSupport.h"
#include "Preferences.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace demos_abc_test {

namespace {

using demos_muse_score_test_support::DemoConvertie;

// A played note: onset in 48ths of a quarter, pitch.
typedef mido_test::NoteEn48 Note;

// Every note-on of each track that plays (mido), sorted.
bool LitMidi(const std::string &chemin, std::vector<std::vector<Note>> *pistes)
{
    mido_test::PistesJouees lu;
    if (!mido_test::LitPistesJouees(chemin, &lu))
        return false;
    pistes->insert(pistes->end(), lu.pistes.begin(), lu.pistes.end());
    return true;
}

std::vector<Note> Toutes(const std::vector<std::vector<Note>> &pistes)
{
    std::vector<Note> v;
    for (const auto &p : pistes)
        v.insert(v.end(), p.begin(), p.end());
    std::sort(v.begin(), v.end());
    return v;
}

// Pairs each note of `nous` with a note of `abc` of the same pitch at most
// `ecart` 48ths away (the nearest first); the notes left unpaired on each
// side, for the message, and their numbers.
std::pair<std::vector<Note>, std::vector<Note>> NonApparies(const std::vector<Note> &nous, std::vector<Note> abc,
                                                            long ecart)
{
    std::vector<Note> manque;
    std::vector<bool> pris(abc.size(), false);
    for (const Note &n : nous) {
        long meilleur = -1;
        for (size_t k = 0; k < abc.size(); k++) {
            if (pris[k] || abc[k].second != n.second || labs(abc[k].first - n.first) > ecart)
                continue;
            if (meilleur < 0 || labs(abc[k].first - n.first) < labs(abc[(size_t)meilleur].first - n.first))
                meilleur = (long)k;
        }
        if (meilleur < 0)
            manque.push_back(n);
        else
            pris[(size_t)meilleur] = true;
    }
    std::vector<Note> trop;
    for (size_t k = 0; k < abc.size(); k++)
        if (!pris[k])
            trop.push_back(abc[k]);
    return {manque, trop};
}

std::string Liste(const std::vector<Note> &v)
{
    std::ostringstream o;
    for (size_t i = 0; i < v.size() && i < 10; i++)
        o << " " << v[i].second << "@" << v[i].first / 48.0;
    return o.str();
}

class DemosAbc : public AvecDocuments {
  protected:
    void SetUp() override
    {
        AvecDocuments::SetUp();
        UsePrivateFontConfig();
        TeloGetFontList();
        if (demos_muse_score_test_support::SourceDemo("Fugue_1").empty() ||
            !demos_muse_score_test_support::MuseScoreInstalle())
            GTEST_SKIP() << "MuseScore 3 and its demos are not installed";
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
    bool Ouvre(const std::string &chemin) { return document_ouvert_test_support::OuvreDocumentFichier(&doc, chemin); }
    bool ExporteMidi(const std::string &chemin) { return document_ouvert_test_support::ExporteMidiFormat1(doc, chemin); }
    SDoc *doc = nullptr;
};

} // namespace

// Each demo saved as ABC: abcm2ps finds no error in it, abc2midi none
// (chord names it has no chord for aside: they are not played here), and
// abc2midi plays each note our MIDI export plays, at its pitch and within a
// sixteenth of its onset (our export swings Brassed_Up's eighths and rolls
// arpeggios; grace notes take their time from the note in both), and no
// other note.
TEST_F(DemosAbc, EachDemoSavedAsAbcPlaysInAbc2midiAsOurMidiExportPlaysIt)
{
    int statut = -1;
    RunProgram({"sh", "-c", "command -v abc2midi"}, &statut);
    ASSERT_EQ(statut, 0) << "abc2midi (abcmidi) is not installed";
    RunProgram({"sh", "-c", "command -v abcm2ps"}, &statut);
    ASSERT_EQ(statut, 0) << "abcm2ps is not installed";
    // What our MIDI export plays that the ABC does not say: Brassed_Up's
    // D.S. al Coda, a jump the ABC writes as text only (compared up to
    // it); notes held over a repeat or into a final held chord, which our
    // export strikes again.
    struct Cas {
        const char *nom;
        long jusqua;     // in 48ths; 0: the whole piece
        size_t reprises; // our notes struck again where the ABC holds them
    } cas[] = {{"Brassed_Up", 80 * 48, 0}, {"Dynamic_Strings", 0, 0}, {"Fugue_1", 0, 0},
               {"Reunion", 0, 4},          {"Unclaimed_Gift", 0, 1}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        const std::string xml = DemoConvertie(c.nom, "musicxml");
        ASSERT_FALSE(xml.empty()) << "mscore3 could not convert " << c.nom;
        ASSERT_TRUE(Ouvre(xml));
        const std::string abc = TestPath(std::string(c.nom) + ".abc");
        ASSERT_EQ(1, SauveDocumentVersChemin(doc, abc.c_str(), kTypeABC, 0, false));
        std::string journal =
            RunProgram({"sh", "-c", "abcm2ps -q -O /dev/null \"$1\" 2>&1", "sh", abc}, &statut, 60000);
        EXPECT_EQ(journal.find("error"), std::string::npos) << journal;
        const std::string joue = TestPath(std::string(c.nom) + "-abc.mid");
        journal = RunProgram({"sh", "-c", "abc2midi \"$1\" 1 -NGUI -NFER -o \"$2\" 2>&1 | grep -v 'chord name\\|chordname'",
                              "sh", abc, joue},
                             &statut, 60000);
        EXPECT_EQ(journal.find("Error"), std::string::npos) << journal;
        std::vector<std::vector<Note>> abcPistes, nous;
        ASSERT_TRUE(LitMidi(joue, &abcPistes)) << journal;
        const std::string mid = TestPath(std::string(c.nom) + ".mid");
        ASSERT_TRUE(ExporteMidi(mid));
        ASSERT_TRUE(LitMidi(mid, &nous));
        std::vector<Note> a = Toutes(abcPistes), n = Toutes(nous);
        if (c.jusqua > 0) {
            a.erase(std::remove_if(a.begin(), a.end(), [&](const Note &x) { return x.first >= c.jusqua; }), a.end());
            n.erase(std::remove_if(n.begin(), n.end(), [&](const Note &x) { return x.first >= c.jusqua; }), n.end());
        }
        ASSERT_GT(n.size(), 100u);
        const auto r = NonApparies(n, a, 12);
        EXPECT_EQ(r.first.size(), c.reprises) << "not played:" << Liste(r.first);
        EXPECT_EQ(r.second.size(), 0u) << "played besides:" << Liste(r.second);
    }
}

}  // namespace demos_abc_test
