// Files other programs wrote, trusted to the whole program under its own X
// server with a window manager, driven by xdotool only: a python3-mido file
// of three tracks (a conductor with tempo, time and key changes, a melody
// with its lyrics, a bass), read as File > Open reads it and kept in the
// native format, is opened by the program and saved again: the same score
// (only the dates and the opening count differ), every note and syllable
// in its place. Then a person's edits (Select All and Insert One Bar, Shift
// Pitches, Cut, Paste) are undone with Ctrl+Z to the score saved before
// them, and redone with Edit > Redo to a score that opens again with the
// same music. And the MIDI file itself, opened from the command line as a
// person opens it: once the staff of its lyrics is chosen, the unchanged
// import has nothing to save (Save is dimmed, Ctrl+S writes nothing), and
// Save As keeps it as a native score that opens again with the same notes
// and lyrics.
#include "AttenteTestSupport.h"
#include "BREPOBJ.h"
#include "BRETEXT.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreOuvreSauve.h"
#include "ChildProcess.h"
#include "EtatSauveTestSupport.h"
#include "MidoTestSupport.h"
#include "Portees.h"
#include "ProgrammeTestSupport.h"
#include "TempsElements.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

namespace confiance_program_test {

namespace {

using namespace programme;

const char *const kMido =
    "import sys, mido\n"
    "f = mido.MidiFile(type=1, ticks_per_beat=480)\n"
    "c = mido.MidiTrack(); f.tracks.append(c)\n"
    "c.append(mido.MetaMessage('set_tempo', tempo=600000, time=0))\n"
    "c.append(mido.MetaMessage('time_signature', numerator=4, denominator=4, time=0))\n"
    "c.append(mido.MetaMessage('key_signature', key='G', time=0))\n"
    "c.append(mido.MetaMessage('time_signature', numerator=3, denominator=4, time=4 * 480 * 2))\n"
    "c.append(mido.MetaMessage('key_signature', key='Eb', time=0))\n"
    "c.append(mido.MetaMessage('set_tempo', tempo=400000, time=0))\n"
    "m = mido.MidiTrack(); f.tracks.append(m)\n"
    "m.append(mido.MetaMessage('track_name', name='Voice', time=0))\n"
    "syll = ['Ah', 've', 'ma', 'ri', 'a', 'gra', 'ti', 'a', 'ple', 'na', 'do', 'mi', 'nus', 'te', 'cum']\n"
    "tune = [67, 69, 71, 72, 74, 72, 71, 69, 70, 72, 74, 75, 74, 72, 70]\n"
    "for k, n in enumerate(tune):\n"
    "    m.append(mido.MetaMessage('lyrics', text=syll[k], time=0))\n"
    "    m.append(mido.Message('note_on', note=n, velocity=70 + k, channel=0, time=0))\n"
    "    m.append(mido.Message('note_off', note=n, velocity=0, channel=0, time=480))\n"
    "b = mido.MidiTrack(); f.tracks.append(b)\n"
    "b.append(mido.MetaMessage('track_name', name='Bass', time=0))\n"
    "b.append(mido.Message('program_change', program=32, channel=1, time=0))\n"
    "for n in [43, 38, 43, 38, 39, 46, 39]:\n"
    "    b.append(mido.Message('note_on', note=n, velocity=90, channel=1, time=0))\n"
    "    b.append(mido.Message('note_off', note=n, velocity=0, channel=1, time=960))\n"
    "f.save(sys.argv[1])\n";

// What a saved score holds, read by the program's own reader: its bars,
// and each staff's notes (time, pitch) and lyrics items (bar start, text).
struct Contenu {
    int mesures = -1;
    std::vector<std::vector<std::pair<uint32_t, int>>> notes;
    std::vector<std::vector<std::pair<int32_t, std::string>>> paroles;
    bool operator==(const Contenu &o) const
    {
        return mesures == o.mesures && notes == o.notes && paroles == o.paroles;
    }
    bool operator!=(const Contenu &o) const { return !(*this == o); }
};

Contenu Lit(const std::string &chemin)
{
    Contenu c;
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return c;
    PartitionHdl p = doc->partitionCourante;
    c.mesures = (*p)->nbMesures;
    for (int16_t s = 0; s < (*p)->nbPortees; s++) {
        PorteeHdl portee = (*p)->portees[s];
        c.notes.emplace_back();
        for (int32_t i = 0; i < (*portee)->nbElements; i++) {
            const EltPortee e = ((const EltPortee *)*(*portee)->elements)[i];
            if (e.hauteur >= 0)
                c.notes.back().push_back({GetTempsElement(portee, i), e.hauteur});
        }
        c.paroles.emplace_back();
        for (int16_t k = 0; k < (*portee)->nbTextes; k++) {
            const TextePortee *t = (const TextePortee *)*(*portee)->textes + k;
            if (t->ligne == kLigneTexteParoles)
                c.paroles.back().push_back({t->debut, t->texte && *t->texte ? *t->texte : ""});
        }
    }
    LibereDocumentNatif(doc);
    return c;
}

class Confiance : public ProgrammeSurPartition {
  protected:
    // Runs a command and saves; a command the program did not take (a key
    // lost while it was busy) is given again, twice at most. The file's new
    // bytes, or `avant` when no attempt changed them.
    std::string CommandeEtSauve(const std::function<void()> &commande, const std::string &avant)
    {
        for (int essai = 0; essai < 3; essai++) {
            commande();
            const std::string apres = Sauve(avant);
            if (apres != avant)
                return apres;
        }
        return avant;
    }
};

} // namespace

TEST_F(Confiance, AMidoFileKeepsItsMusicThroughSavesAndEditsUndoneAndRedone)
{
    const std::string python = mido_test::PythonMido();
    if (python.empty())
        GTEST_SKIP() << "python3-mido is not installed";
    const std::string source = dossier_ + "/pistes.mid";
    std::string sortie;
    ASSERT_TRUE(mido_test::Python(kMido, {source}, &sortie)) << sortie;

    // The file as File > Open reads it, kept in the native format: a.zel.
    {
        SDoc *doc = AlloueDocument();
        ASSERT_EQ(OuvreDocumentParType(doc, source.c_str(), -1, false, kTypeDetecte, 0, true, true), 1);
        ASSERT_TRUE(SauveDocumentNatifChemin(doc, fichier_.c_str(), 0, false));
        LibereDocumentNatif(doc);
    }
    const Contenu lu = Lit(fichier_);
    ASSERT_EQ(lu.notes.size(), 2u) << "a staff for each track of notes";
    EXPECT_EQ(lu.notes[0].size(), 15u);
    EXPECT_EQ(lu.notes[1].size(), 7u);
    ASSERT_FALSE(lu.paroles[0].empty()) << "the melody's lyrics";

    // Opened in the program and saved, then opened again and saved again:
    // the same score.
    const std::string premiere = LanceEtSauveTel(10);
    ASSERT_FALSE(premiere.empty());
    Capture("Confiance-1-opened");
    EXPECT_EQ(Lit(fichier_), lu);
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0);
    const std::string a = LanceEtSauveTel(10);
    ASSERT_FALSE(a.empty());
    EXPECT_TRUE(MemeEtatSauve(premiere, a)) << "the save after reopening differs";
    EXPECT_EQ(Lit(fichier_), lu);

    // A person's edits, each saved.
    const std::vector<std::pair<const char *, std::function<void()>>> editions = {
        {"insert a bar", [&] { Touche("ctrl+a"); Touche("ctrl+i"); }},
        {"shift the pitches", [&] { Touche("ctrl+a"); ChoisitSousMenuEdition(24, 1, 100, false); }},
        {"cut", [&] { Touche("ctrl+a"); Touche("ctrl+x"); }},
        {"paste", [&] { Touche("ctrl+v"); }},
    };
    std::vector<std::string> etats = {a};
    for (const auto &e : editions) {
        etats.push_back(CommandeEtSauve(e.second, etats.back()));
        EXPECT_NE(etats.back(), etats[etats.size() - 2]) << e.first << " saved nothing";
    }
    Capture("Confiance-3-edited");
    const Contenu edite = Lit(fichier_);
    EXPECT_NE(edite, lu);

    // Undone to the start: the score saved before the edits.
    for (size_t k = editions.size(); k-- > 0;) {
        const std::string s = CommandeEtSauve([&] { Touche("ctrl+z"); }, etats[k + 1]);
        EXPECT_TRUE(MemeEtatSauve(etats[k], s)) << "undoing " << editions[k].first;
    }
    Capture("Confiance-4-undone");
    EXPECT_EQ(Lit(fichier_), lu);

    // Redone to the end: the edited score, which opens again as it was.
    for (size_t k = 0; k < editions.size(); k++) {
        const std::string s = CommandeEtSauve([&] { Menu(2, 2); }, LitFichier(fichier_));
        EXPECT_TRUE(MemeEtatSauve(etats[k + 1], s)) << "redoing " << editions[k].first;
    }
    Capture("Confiance-5-redone");
    EXPECT_EQ(Lit(fichier_), edite);
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0);
    // Reopened, it holds the same music and saves the same score.
    const std::string b = LanceEtSauveTel(10);
    ASSERT_FALSE(b.empty());
    EXPECT_EQ(Lit(fichier_), edite);
    EXPECT_TRUE(MemeEtatSauve(etats.back(), b)) << "the redone score reopened";
}

TEST_F(Confiance, AMidoFileOpenedFromTheCommandLineIsKeptThroughSaveAs)
{
    const std::string python = mido_test::PythonMido();
    if (python.empty())
        GTEST_SKIP() << "python3-mido is not installed";
    const std::string source = dossier_ + "/pistes.mid";
    std::string sortie;
    ASSERT_TRUE(mido_test::Python(kMido, {source}, &sortie)) << sortie;
    // The music as the program's reader imports it.
    Contenu lu;
    {
        SDoc *doc = AlloueDocument();
        ASSERT_EQ(OuvreDocumentParType(doc, source.c_str(), -1, false, kTypeDetecte, 0, true, true), 1);
        ASSERT_TRUE(SauveDocumentNatifChemin(doc, fichier_.c_str(), 0, false));
        LibereDocumentNatif(doc);
        lu = Lit(fichier_);
        ASSERT_EQ(unlink(fichier_.c_str()), 0);
    }
    ASSERT_EQ(lu.notes.size(), 2u);
    ASSERT_FALSE(lu.paroles[0].empty());

    // Started on the file, the program asks which staff takes the lyrics
    // before it says it is ready; Return keeps the one it offers.
    SansDocumentAuDemarrage();
    ASSERT_TRUE(p_.Start(bin_ + "/brevano", {"brevano", "pistes.mid"}, {"ASAN_OPTIONS=detect_leaks=0"}));
    fenetre_ = FenetreProgramme(2400);
    ASSERT_NE(fenetre_, 0u) << p_.Stderr();
    std::vector<int> lignes;
    for (int question = 0; question < 2 && lignes.size() < 10; question++) {
        Repos(0, 1000, 240000);
        Capture(question ? "Confiance-mid-2-asked-again" : "Confiance-mid-1-asked");
        Touche("Return", 1000000);
        AttendQue([&] { return (lignes = LignesPortee(EcranFenetre(fenetre_), 250, 600)).size() >= 10; }, 30000);
    }
    ASSERT_GE(lignes.size(), 10u) << "both staves show";
    std::string pret;
    ASSERT_TRUE(ReadLineStartingWith(p_, "*** Brevano Init time", pret, 60000)) << p_.Stderr();
    ASSERT_TRUE(AttendCalme(fenetre_));
    // The pointer on the empty desk below the score, where no help shows.
    Souris(600, 800);
    Capture("Confiance-mid-3-opened");

    // Nothing changed: Ctrl+S writes nothing.
    Touche("ctrl+s", 1000000);
    EXPECT_EQ(Cherche(home_, "pistes.zel"), "");

    // Save As offers the native name; Return keeps it there.
    const ScreenImage partition = EcranImmobile(fenetre_);
    Touche("ctrl+shift+s", 300000);
    ASSERT_TRUE(AttendChangement(fenetre_, partition)) << "the Save As dialog shows";
    Repos(0, 300, 10000);
    Capture("Confiance-mid-4-save-as");
    Touche("Return", 500000);
    std::string sauve;
    EXPECT_TRUE(AttendQue([&] { return !(sauve = Cherche(home_, "pistes.zel")).empty(); }, 30000))
        << "Save As wrote no pistes.zel";
    Repos(0, 300, 10000);
    Capture("Confiance-mid-5-saved");
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0);
    ASSERT_FALSE(sauve.empty());
    EXPECT_EQ(Lit(sauve), lu) << "the saved score holds the imported notes and lyrics";

    // Opened again in the program and saved: the same music.
    ASSERT_EQ(rename(sauve.c_str(), fichier_.c_str()), 0);
    ASSERT_FALSE(LanceEtSauveTel(10).empty());
    EXPECT_EQ(Lit(fichier_), lu);
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0);
}

}  // namespace confiance_program_test
