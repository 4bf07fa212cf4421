// The jukebox list in memory: the random order's rounds, the status line's
// totals, the document texts cut for the columns, and entries that find
// their document again after it moved under the list's folder.
#include "BREPOBJ.h"
#include "BreAbcLecture.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreFiles.h"
#include "BreioMidImport.h"
#include "BreJukeboxListe.h"
#include "Memory.h"
#include "MidoTestSupport.h"
#include "Paths.h"
#include "PlugInMixer.h"
#include "Portees.h"
#include "Preferences.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace bre_jukebox_liste_test {

namespace {

// Every test gets a private list here. Tests that also touch the list from GetListeJukebox must
// reset that one themselves, because this fixture only resets its own.
struct ListeTest : ::testing::Test {
    ListeJukebox liste;
    void SetUp() override
    {
        // The member has no initializer, so the zero fill keeps InitListeJukebox from meeting
        // leftover bytes, such as a stray entries pointer.
        memset(&liste, 0, sizeof liste);
        InitListeJukebox(&liste);
    }
    // Tests leave their rows in place and rely on this reset as their only cleanup.
    void TearDown() override { InitListeJukebox(&liste); }
    // Inserting at index count appends the row. The entry is a local that dies on return, so the
    // list has to keep its own copy. A failed ASSERT_TRUE leaves only this helper; the calling
    // test goes on, marked as failed.
    void Ajoute(const char *nom, int32_t duree = 0, int32_t taille = 0, int32_t travail = 0)
    {
        EntreeJukebox e;
        // Fields the helper doesn't set, such as played and mixer, must be zero rather than stack
        // garbage, since the list code reads them.
        memset(&e, 0, sizeof e);
        snprintf(e.fileName, sizeof e.fileName, "%s", nom);
        e.duration = duree;
        e.fileSize = taille;
        e.workTime = travail;
        ASSERT_TRUE(InsereEntreeListe(liste.count, &e, &liste));
    }
};

TEST_F(ListeTest, TheRandomOrderGivesEveryRowOnceARound)
{
    // An empty list has no row to draw and answers -1.
    EXPECT_EQ(TireEntreeAuHasard(&liste), -1);
    Ajoute("a.zel");
    Ajoute("b.zel");
    Ajoute("c.zel");
    // One round could succeed by luck: three independent draws from three rows all differ 6 times
    // in 27. Twenty rounds in a row make such luck negligible.
    for (int tour = 0; tour < 20; tour++) {
        // A set drops duplicates, so it equals {0, 1, 2} only if the three draws were all
        // different.
        std::set<int16_t> lignes;
        for (int i = 0; i < 3; i++)
            lignes.insert(TireEntreeAuHasard(&liste));
        EXPECT_EQ(lignes, (std::set<int16_t>{0, 1, 2})) << tour;
        // Every row is marked now; the next draw starts a new round.
        for (int16_t i = 0; i < 3; i++)
            EXPECT_EQ(GetEntreeJukebox(&liste, i)->played, 1);
        // The fourth draw finds no unmarked row, clears the marks and marks its own pick, so the
        // sum below is 1. Without the clearing it would still be 3.
        const int16_t suivante = TireEntreeAuHasard(&liste);
        ASSERT_GE(suivante, 0);
        int marquees = 0;
        for (int16_t i = 0; i < 3; i++)
            marquees += GetEntreeJukebox(&liste, i)->played;
        EXPECT_EQ(marquees, 1);
        // The mark left by that fourth draw must go, or the next pass would have only two fresh
        // rows for its three draws. The result is true because a mark was cleared.
        EXPECT_TRUE(EffaceMarquesJoue(&liste));
    }
    // The last pass already cleared the marks, so there is nothing left to clear and the answer is
    // false.
    EXPECT_FALSE(EffaceMarquesJoue(&liste));
}

TEST_F(ListeTest, TotalsLeaveOutHourLongDurationsAndCountWorkOnlyWhenShown)
{
    CalculeTotauxJukebox(&liste);
    EXPECT_EQ(liste.totalDuration + liste.totalSize + liste.totalWorkTime, 0u);
    Ajoute("a.zel", 3599, 1000, 60);
    // The limit is exactly 3600: this row adds no duration, giving 3599 + 1 = 3600, yet its size
    // and work time still count, giving 1000 + 2000 + 3 = 3003 and 60 + 70 + 5 = 135.
    Ajoute("b.zel", 3600, 2000, 70);
    Ajoute("c.zel", 1, 3, 5);
    CalculeTotauxJukebox(&liste);
    EXPECT_EQ(liste.totalDuration, 3600u);
    EXPECT_EQ(liste.totalSize, 3003u);
    EXPECT_EQ(liste.totalWorkTime, 0u); // the work-time column is hidden by default
    // The column is looked up by its kind, so the test doesn't depend on the order of the columns.
    for (int i = 0; i < kNbColonnesJukebox; i++)
        if (liste.columns[i].kind == kGenreColonneTempsTravail)
            liste.columns[i].shown = 1;
    // The totals are stored in the list, so showing the column changes nothing until they are
    // computed again.
    CalculeTotauxJukebox(&liste);
    EXPECT_EQ(liste.totalWorkTime, 135u);
}

TEST_F(ListeTest, InsertedEntriesTakeTheirPlaceAndCopiesOwnTheirMixer)
{
    Ajoute("b.zel");
    EntreeJukebox e;
    memset(&e, 0, sizeof e);
    snprintf(e.fileName, sizeof e.fileName, "A.ZEL");
    e.mixer = NewHandleMemClear(2 * sizeof(EntreeMixer), kTagMixer);
    // A negative index is accepted and the row goes to the front, pushing b.zel to row 1. The list
    // now refers to the mixer handle made above, so the test doesn't dispose of it.
    ASSERT_TRUE(InsereEntreeListe(-5, &e, &liste));
    Ajoute("c.zel");
    // The stored name is A.ZEL, so the search ignores case.
    EXPECT_EQ(IndexDansListe("a.zel", &liste), 0);
    EXPECT_EQ(IndexDansListe("c.zel", &liste), 2);
    EXPECT_FALSE(EstDansListe("d.zel", &liste));
    // The caller owns the returned block and the mixer handle inside it. That handle must differ
    // from the row's, otherwise disposing of the copy would leave the row with a dead handle.
    Ptr p = CopieEntreeJukebox(0, &liste);
    ASSERT_NE(p, nullptr);
    const EntreeJukebox *copie = (const EntreeJukebox *)p;
    ASSERT_NE(copie->mixer, nullptr);
    EXPECT_NE(copie->mixer, e.mixer);
    EXPECT_EQ(NbEntreesMixer(copie->mixer), 2);
    // The handle goes first, because it is read through the block that the next line frees.
    DisposeHandleMem(copie->mixer);
    DisposePtrMem(p);
    // The rows behind the removed one move up, so b.zel becomes row 0 and index 2 is now past the
    // end, which is why copying it gives null.
    SupprimeEntreeListe(0, &liste);
    EXPECT_EQ(liste.count, 2);
    EXPECT_STREQ(GetEntreeJukebox(&liste, 0)->fileName, "b.zel");
    EXPECT_EQ(CopieEntreeJukebox(2, &liste), nullptr);
}

TEST_F(ListeTest, TheJukeboxListStartsEmptyAndRowsMarkItModified)
{
    // This is the application's shared list, not the fixture's, and the row functions below work
    // on it without being passed a list.
    ListeJukebox *globale = GetListeJukebox();
    EXPECT_EQ(globale->count, 0);
    EXPECT_EQ(globale->sortKind, kPasDeTriJukebox);
    EXPECT_EQ(globale->listWidth, kLargeurListeDefaut);
    EXPECT_EQ(globale->columns[2].kind, 1);
    EntreeJukebox e;
    memset(&e, 0, sizeof e);
    e.duration = 30;
    InsereLigneJukebox(0, &e);
    EXPECT_EQ(globale->modified, 1);
    MetAJourTotauxJukebox();
    EXPECT_EQ(globale->totalDuration, 30u);
    // The flag is cleared by hand so that the next checks show which removal sets it.
    globale->modified = 0;
    SupprimeLigneJukebox(3); // no such row
    EXPECT_EQ(globale->modified, 0);
    SupprimeLigneJukebox(0);
    EXPECT_EQ(globale->modified, 1);
    EXPECT_EQ(globale->count, 0);
    // The shared list outlives this test and TearDown doesn't reach it, so it is put back to its
    // empty state here.
    InitListeJukebox(globale);
}

TEST_F(ListeTest, DocumentTextsAreCutForTheColumns)
{
    SDoc *doc = AlloueDocument();
    ASSERT_NE(doc, nullptr);
    const std::string titre(130, 't');
    snprintf(doc->natif.titres[0].texte, sizeof doc->natif.titres[0].texte, "%s", titre.c_str());
    snprintf(doc->natif.titres[1].texte, sizeof doc->natif.titres[1].texte, "J. S. Bach");
    snprintf(doc->natif.titres[2].texte, sizeof doc->natif.titres[2].texte, "%s", std::string(600, 'c').c_str());
    EntreeJukebox e;
    memset(&e, 0, sizeof e);
    CopieTextesDocument(doc, &e);
    // A cut title holds 124 characters plus three dots, 127 in all; the comment below holds 508
    // plus three, 511 in all.
    EXPECT_EQ(std::string(e.title), std::string(124, 't') + "...");
    EXPECT_STREQ(e.author, "J. S. Bach");
    EXPECT_EQ(std::string(e.comment), std::string(508, 'c') + "...");
    // A title of exactly 124 characters is kept whole.
    snprintf(doc->natif.titres[0].texte, sizeof doc->natif.titres[0].texte, "%s", std::string(124, 'u').c_str());
    // The same entry is filled again, so the dots of the earlier, longer title must not survive.
    CopieTextesDocument(doc, &e);
    EXPECT_EQ(std::string(e.title), std::string(124, 'u'));
    LibereDocumentNatif(doc);
}

TEST_F(ListeTest, AMovedDocumentIsFoundThroughItsRelativeFolder)
{
    const std::string racine = TestPath("jb");
    ASSERT_EQ(system(("mkdir -p '" + racine + "/old' '" + racine + "/new/sub'").c_str()), 0);
    ASSERT_TRUE(WriteFileBytes(racine + "/new/sub/song.zel", "0123456789", 10));
    // SaisitChemin records the current folder, so the test has to move there before the list's
    // folder is taken from it.
    ASSERT_EQ(chdir(racine.c_str()), 0);
    int16_t v = 0;
    int32_t id = 0;
    SaisitChemin(&v, liste.folder, &id);
    liste.volume = v;
    liste.folderId = id;
    EntreeJukebox e;
    memset(&e, 0, sizeof e);
    snprintf(e.fileName, sizeof e.fileName, "song.zel");
    // The stored folder exists but doesn't hold the song. Only the list's folder joined with
    // new/sub/ leads to it, so success proves the relative path was used.
    snprintf(e.folder, sizeof e.folder, "%s/old/", racine.c_str());
    snprintf(e.relativeFolder, sizeof e.relativeFolder, "new/sub/");
    ASSERT_TRUE(FixeDossierEntree(&e, &liste));
    // The entry now points at the folder it was found in.
    EXPECT_NE(strstr(e.folder, "/new/sub"), nullptr) << e.folder;
    ListeJukebox *globale = GetListeJukebox();
    *globale = liste;
    // The structure copy also carried over the entries pointer. Clearing it and the count keeps
    // two lists from holding the same rows when each is reset.
    globale->entries = nullptr;
    globale->count = 0;
    // TailleFichierEntree receives no list, so the shared one was given the same folder first. The
    // file was written with 10 bytes.
    EXPECT_EQ(TailleFichierEntree(&e), 10);
    snprintf(e.fileName, sizeof e.fileName, "gone.zel");
    EXPECT_FALSE(FixeDossierEntree(&e, &liste));
    EXPECT_EQ(TailleFichierEntree(&e), 0);
    InitListeJukebox(globale);
}

// Two tunes of one ABC file, the second loaded by its position: the entry
// filled from it takes its texts and its playing time.
TEST_F(ListeTest, AnEntryIsFilledFromTheTuneItNames)
{
    InitPreferences();
    const std::string chemin = TestPath("tunes.abc");
    const std::string abc = "X:1\nT:First\nM:4/4\nL:1/4\nQ:1/4=120\nK:C\nCDEF|GABc|\n\n"
                            "X:2\nT:Second\nC:Trad.\nM:4/4\nL:1/4\nQ:1/4=60\nK:G\nGABc|dcBA|\n";
    ASSERT_TRUE(WriteFileBytes(chemin, abc.data(), abc.size()));
    // The title search finds the second tune past the empty line.
    const int16_t morceau = ChercheMorceauParTitre(chemin.c_str(), "Second");
    // Positions count from 0, so the second tune is 1, and the loader below takes the same number.
    EXPECT_EQ(morceau, 1);
    SDoc *doc = AlloueDocument();
    // The loader gets no file argument: it reads the file OpenFile has made current, so it must
    // run before CloseFile.
    ASSERT_TRUE(OpenFile(chemin.c_str(), "rb"));
    ASSERT_EQ(ChargeFichierABC(doc, morceau), 1);
    CloseFile();
    EntreeJukebox e;
    memset(&e, 0, sizeof e);
    RemplitEntreeDepuisDocument(doc, &e);
    EXPECT_EQ(e.present, 1);
    EXPECT_STREQ(e.title, "Second");
    EXPECT_STREQ(e.author, "Trad.");
    EXPECT_EQ(e.duration, 8); // eight quarter notes at 60 a minute
    EXPECT_EQ(e.hasLyrics, 0);
    PartitionHdl p = doc->partitionCourante;
    (*GetPortee(p, (int16_t)((*p)->nbPortees - 1)))->champVoix = 1; // a sung staff
    // Filling again recomputes the lyrics flag from the document's staves as they are now.
    RemplitEntreeDepuisDocument(doc, &e);
    EXPECT_EQ(e.hasLyrics, 1);
    // A null document is allowed and marks the entry as not present.
    RemplitEntreeDepuisDocument(nullptr, &e);
    EXPECT_EQ(e.present, 0);
    LibereDocumentNatif(doc);
}

// A MIDI file another program wrote: twelve quarter notes at 120 a
// minute play six seconds.
TEST_F(ListeTest, AnEntryIsFilledFromAnImportedMidiFile)
{
    if (mido_test::PythonMido().empty())
        GTEST_SKIP() << "python3-mido is missing";
    InitPreferences();
    const std::string chemin = TestPath("twelve.mid");
    // Each note lasts 480 ticks, one beat at 480 ticks per beat, and a beat takes 500000
    // microseconds, so 12 × 0.5 s = 6 s. The notes follow each other without gaps.
    const char *script = "import sys, mido\n"
                         "f = mido.MidiFile(ticks_per_beat=480)\n"
                         "t = mido.MidiTrack(); f.tracks.append(t)\n"
                         "t.append(mido.MetaMessage('set_tempo', tempo=500000))\n"
                         "t.append(mido.MetaMessage('time_signature', numerator=4, denominator=4))\n"
                         "for i in range(12):\n"
                         "    t.append(mido.Message('note_on', note=60 + i % 5, velocity=80, time=0))\n"
                         "    t.append(mido.Message('note_off', note=60 + i % 5, velocity=0, time=480))\n"
                         "f.save(sys.argv[1])\n";
    std::string sortie;
    ASSERT_TRUE(mido_test::Python(script, {chemin}, &sortie)) << sortie;
    SDoc *doc = AlloueDocument();
    ASSERT_TRUE(OpenFile(chemin.c_str(), "rb"));
    ASSERT_TRUE(ChargeFichierMidi(doc, false, 0, false, false));
    CloseFile();
    EntreeJukebox e;
    memset(&e, 0, sizeof e);
    RemplitEntreeDepuisDocument(doc, &e);
    EXPECT_EQ(e.duration, 6);
    EXPECT_EQ(e.present, 1);
    LibereDocumentNatif(doc);
}

} // namespace

}  // namespace bre_jukebox_liste_test
