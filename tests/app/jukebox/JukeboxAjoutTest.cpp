// Entries reaching the jukebox list: every tune of an ABC file after the
// selected row, every item of an album archive (a damaged one stops at the
// last whole item), a declined duplicate, the counting pass's display,
// the rebuild's folders skipped by name, and removal.
#include "BreAlertes.h"
#include "BreArchiveAlbum.h"
#include "BreJukeboxAjout.h"
#include "BreJukeboxFenetre.h"
#include "BreJukeboxListe.h"
#include "BreJukeboxVueListe.h"
#include "Paths.h"
#include "Preferences.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace jukebox_ajout_test {

namespace {

// Builds one ABC tune. With L:1/4 each letter is a quarter note, and at 120 a minute four of them
// last 2 seconds. The blank line ends the tune, so several results can be joined into one file.
std::string Tune(int x, const char *titre, const char *notes)
{
    return "X:" + std::to_string(x) + "\nT:" + titre + "\nM:4/4\nL:1/4\nQ:1/4=120\nK:C\n" + notes + "|\n\n";
}

// The tests share the program's single jukebox list, so it is emptied both before and after each
// one. Questions are answered yes unless a test changes that, and TearDown puts the yes back.
struct Ajout : ::testing::Test {
    ListeJukebox *liste = GetListeJukebox();
    void SetUp() override
    {
        InitPreferences();
        InitListeJukebox(liste);
        SetReponseQuestions(true);
        // The tests pass bare file names, which resolve against the current folder, so that has to
        // be the test's own folder.
        ASSERT_EQ(chdir(TestPath("").c_str()), 0);
    }
    void TearDown() override
    {
        SetReponseQuestions(true);
        InitListeJukebox(liste);
    }
    void Ecrit(const std::string &nom, const std::string &texte)
    {
        ASSERT_TRUE(WriteFileBytes(TestPath(nom.c_str()), texte.data(), texte.size()));
    }
    void Entree(const char *nom)
    {
        // Appends a bare row marked as present. No file is created, so these names need not exist
        // on disk.
        EntreeJukebox e;
        memset(&e, 0, sizeof e);
        snprintf(e.fileName, sizeof e.fileName, "%s", nom);
        e.present = 1;
        ASSERT_TRUE(InsereEntreeListe(liste->count, &e, liste));
    }
    std::vector<std::string> Noms() const
    {
        // A row with an item index reads as "index:title" and a plain file, whose index is 0, as
        // its name. One list of strings thus checks order, numbering and titles together.
        std::vector<std::string> v;
        for (int16_t i = 0; i < liste->count; i++) {
            const EntreeJukebox *e = GetEntreeJukebox(liste, i);
            v.push_back(e->itemIndex ? std::to_string(e->itemIndex) + ":" + e->itemTitle : e->fileName);
        }
        return v;
    }
};

// A missing file reads as an empty string, so callers have to check that they got something.
std::string LitFichierTexte(const std::string &chemin)
{
    FILE *f = fopen(chemin.c_str(), "rb");
    if (!f)
        return "";
    std::string s;
    char b[4096];
    size_t n;
    while ((n = fread(b, 1, sizeof b, f)) > 0)
        s.append(b, n);
    fclose(f);
    return s;
}

} // namespace

TEST_F(Ajout, AnAbcFileOfFourTunesAddsFourEntriesAfterTheSelectedRow)
{
    Ecrit("four.abc", Tune(1, "Alpha", "CDEF") + Tune(2, "Beta", "GABc") + Tune(3, "Gamma", "cBAG") +
                          Tune(4, "Delta", "FEDC"));
    Entree("first.zel");
    Entree("last.zel");
    // With row 0 selected the four tunes must land between the two rows, which leaves last.zel at
    // the end. An addition at the end of the list would put it second.
    SelectionneLigne(0);
    ASSERT_GE(AjouteFichierJukebox("four.abc", true, true), 0);
    EXPECT_EQ(Noms(), (std::vector<std::string>{"first.zel", "1:Alpha", "2:Beta", "3:Gamma", "4:Delta", "last.zel"}));
    const EntreeJukebox *e = GetEntreeJukebox(liste, 2);
    EXPECT_EQ(e->present, 1);
    EXPECT_EQ(e->duration, 2); // four quarter notes at 120 a minute
    EXPECT_STREQ(e->fileName, "four.abc");
    EXPECT_TRUE(liste->modified);
}

TEST_F(Ajout, AnAlbumOfThreeItemsAddsThreeAndADamagedThirdTwo)
{
    Ecrit("a.abc", Tune(1, "One", "CDEF"));
    Ecrit("b.abc", Tune(1, "Two", "GABc"));
    Ecrit("c.abc", Tune(1, "Three", "cBAG"));
    ListeJukebox album;
    // A list on the stack starts with undefined bytes. It is zeroed before InitListeJukebox, which
    // these tests also call to empty lists that are already filled.
    memset(&album, 0, sizeof album);
    InitListeJukebox(&album);
    for (const char *n : {"a.abc", "b.abc", "c.abc"}) {
        EntreeJukebox e;
        memset(&e, 0, sizeof e);
        snprintf(e.fileName, sizeof e.fileName, "%s", n);
        SaisitDossierEntree(&e);
        e.present = 1;
        ASSERT_TRUE(InsereEntreeListe(album.count, &e, &album));
    }
    ASSERT_TRUE(EcritArchiveAlbum(TestPath("three.zea").c_str(), &album));
    // From here on only the archive on disk carries the three items; the shared list is still
    // empty.
    InitListeJukebox(&album);

    AjouteFichierJukebox("three.zea", false, true);
    ASSERT_EQ(liste->count, 3) << "three items, three entries";
    // Items count from 1, and every row keeps the archive's name as its file name.
    for (int16_t i = 0; i < 3; i++) {
        EXPECT_EQ(GetEntreeJukebox(liste, i)->itemIndex, i + 1);
        EXPECT_STREQ(GetEntreeJukebox(liste, i)->fileName, "three.zea");
    }
    // The title comes from the score's own T: line, while itemTitle holds the document name. For
    // tunes of an ABC file itemTitle is the tune's title instead.
    EXPECT_STREQ(GetEntreeJukebox(liste, 2)->title, "Three");
    EXPECT_STREQ(GetEntreeJukebox(liste, 2)->itemTitle, "c.abc") << "the item's document name";

    // The same archive cut inside its third item's data.
    struct stat s;
    ASSERT_EQ(stat(TestPath("three.zea").c_str(), &s), 0);
    ASSERT_EQ(truncate(TestPath("three.zea").c_str(), s.st_size - 20), 0);
    // The list is emptied first, so the count of 2 comes from the cut archive alone.
    InitListeJukebox(liste);
    AjouteFichierJukebox("three.zea", false, true);
    EXPECT_EQ(liste->count, 2);
}

TEST_F(Ajout, ADeclinedDuplicateAddsNothingAndAFileThatDoesNotLoadNeither)
{
    Ecrit("one.abc", Tune(1, "One", "CDEF"));
    Ecrit("broken.zel", "not a score");
    Entree("one.abc");
    // The answer no makes the duplicate's question a refusal, which returns -1.
    SetReponseQuestions(false);
    EXPECT_EQ(AjouteFichierJukebox("one.abc", true, true), -1);
    EXPECT_EQ(liste->count, 1);
    // The result is not negative although nothing was added, so a caller cannot take it as proof
    // of a new row; the count tells.
    EXPECT_GE(AjouteFichierJukebox("broken.zel", false, true), 0);
    EXPECT_EQ(liste->count, 1) << "a file that cannot be loaded is not added";
}

TEST_F(Ajout, TheCountingPassShowsItsTextForTheFirstNinetyNineAndEveryHundredth)
{
    // Numbers 1 to 99 give 99 displays, then 100 and 200 give two more, so 101 in all. Index 98 is
    // the 99th.
    std::vector<int32_t> montres;
    for (int32_t n = 1; n <= 250; n++)
        if (CompteScanAffiche(n))
            montres.push_back(n);
    ASSERT_EQ(montres.size(), 101u);
    EXPECT_EQ(montres[98], 99);
    EXPECT_EQ(montres[99], 100);
    EXPECT_EQ(montres[100], 200);
}

TEST_F(Ajout, TheRebuildSkipsFoldersInBracketsButAFolderFromOutsideDoesNot)
{
    EXPECT_TRUE(EstDocumentJukebox("x.MusicXML"));
    EXPECT_TRUE(EstDocumentJukebox("x.kar"));
    EXPECT_FALSE(EstDocumentJukebox("x.abc")) << "the scans take ABC files only when added by hand";
    EXPECT_FALSE(EstDocumentJukebox("x.txt"));
    const char *source = getenv("BREVANO_SOURCE_DIR");
    ASSERT_TRUE(source);
    const std::string zel = LitFichierTexte(std::string(source) + "/tests/fixtures/lyrics/lyrics-bars.zel");
    ASSERT_FALSE(zel.empty());
    // The parent comes first because mkdir creates one level at a time.
    for (const char *d : {"songs", "songs/(old)", "songs/new"})
        ASSERT_EQ(mkdir(TestPath(d).c_str(), 0700), 0);
    Ecrit("songs/(old)/old.zel", zel);
    Ecrit("songs/new/new.zel", zel);
    Ecrit("songs/notes.txt", "text");
    ASSERT_EQ(chdir(TestPath("songs").c_str()), 0);
    char dossier[1024];
    ASSERT_TRUE(TeloGetCurrentDir(dossier, sizeof dossier));
    const std::string avecBarre = std::string(dossier) + "/";
    // The folder is stored with its final slash, and the extra byte copies the terminator. The id
    // is then registered from the same text, so the two agree.
    memcpy(liste->folder, avecBarre.c_str(), avecBarre.size() + 1);
    liste->folderId = RegisterFolderPath(liste->folder);
    // This row matches no file in the folder, so the rebuild has to drop it.
    Entree("stale.zel");
    ReconstruitListeDossier();
    EXPECT_EQ(Noms(), (std::vector<std::string>{"new.zel"}));
    EXPECT_EQ(GetEntreeJukebox(liste, 0)->present, 1);
    InitListeJukebox(liste);
    // The current folder is set again so that the second scan starts from songs wherever the
    // rebuild ended. It finds both new.zel and the old.zel in brackets.
    ASSERT_EQ(chdir(TestPath("songs").c_str()), 0);
    AjouteDossierCourantJukebox();
    EXPECT_EQ(liste->count, 2) << "a folder opened from outside is scanned whole";
}

TEST_F(Ajout, RemovingTheLastRowSelectsTheNewLastAndAnEmptyListRemovesNothing)
{
    // An index into an empty list is refused without harm.
    EXPECT_FALSE(SupprimeEntreeJukebox(0, false));
    Entree("a.zel");
    Entree("b.zel");
    Entree("c.zel");
    SelectionneLigne(2);
    EXPECT_TRUE(SupprimeEntreeJukebox(2, true));
    EXPECT_EQ(Noms(), (std::vector<std::string>{"a.zel", "b.zel"}));
    EXPECT_EQ(GetLigneSelectionneeJukebox(), 1);
    // With true the removal asks first, and the answer no stops it. With false it does not ask, so
    // the next call succeeds under the same answer.
    SetReponseQuestions(false);
    EXPECT_FALSE(SupprimeEntreeJukebox(0, true)) << "declined";
    EXPECT_TRUE(SupprimeEntreeJukebox(0, false));
    EXPECT_EQ(Noms(), (std::vector<std::string>{"b.zel"}));
}

}  // namespace jukebox_ajout_test
