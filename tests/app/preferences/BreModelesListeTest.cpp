// The models library without its dialog: both areas scanned into one tree,
// the user's copy of an application model, empty folders, the list file
// (which copy is read, the version written back, labels with quotes), the
// renaming of an entry, and the recursive copy and deletion of folders on
// disk, links included.
#include "BreModelesListe.h"
#include "BreModelesListeUI.h"

#include "BreAlertes.h"
#include "BreDossiers.h"
#include "Paths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace bre_modeles_liste_test {

namespace {

// Runs the models library on real folders built under TMPDIR, one standing for the application's
// area and one for the user's. SetUp makes both, Cree scans them into the list l_, and the tests
// then read, save, rename or move entries and check the list and the disk together. Positions and
// entry pointers belong to one state of the list, so they are looked up again after a new scan.
// The folder copy and deletion tests work on the disk alone, without a list.
bool Ecrit(const std::string &chemin, const std::string &octets)
{
    FILE *f = fopen(chemin.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = fwrite(octets.data(), 1, octets.size(), f) == octets.size();
    return fclose(f) == 0 && ok;
}

// Reads the bytes unchanged. A file that can't be opened gives an empty string, so a comparison
// with real contents also proves that the file exists.
std::string Lit(const std::string &chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// lstat looks at the link itself, so a link whose target is gone still counts as present. The
// deletion test relies on this.
bool Existe(const std::string &chemin)
{
    struct stat st;
    return lstat(chemin.c_str(), &st) == 0;
}

// Model files are the ".zel" ones, shown under their name without it.
Boolean Filtre(const char *nom, FichierModele *, char *nomAffiche)
{
    // The last dot decides and the comparison is case-sensitive, so "readme.txt" is refused.
    const char *point = strrchr(nom, '.');
    if (!point || strcmp(point, ".zel") != 0)
        return false;
    // The precision cuts the name at the dot: for "Piano.zel" the dot is at offset 5 and "Piano"
    // is shown.
    snprintf(nomAffiche, kTailleNomAffiche, "%.*s", (int)(point - nom), nom);
    return true;
}

// The questions a move asks, answered by the test; their texts kept.
std::vector<std::string> gQuestions;
// 1 answers yes and 2 answers no.
int16_t gReponse = 1;
// Takes the place of the alert and returns gReponse at once. A null text is kept as an empty
// string, since a std::string can't be built from null.
int16_t Repond(int16_t, int16_t, const char *texte)
{
    gQuestions.push_back(texte ? texte : "");
    return gReponse;
}

// Each test starts from the same two areas. Nothing here removes them afterwards and SetUp insists
// on creating them, so each test needs a TMPDIR without "app" and "user".
class Bibliotheque : public ::testing::Test {
protected:
    void SetUp() override
    {
        tmp_ = std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/";
        app_ = tmp_ + "app/";
        user_ = tmp_ + "user/";
        // Parents come before their children in this list, because mkdir makes a single level.
        for (const std::string &d : {app_, user_, app_ + "Strings/", user_ + "Strings/", app_ + "Empty/",
                                     app_ + "Nested/", app_ + "Nested/Deeper/"})
            ASSERT_EQ(mkdir(d.c_str(), 0755), 0) << d;
        ASSERT_TRUE(Ecrit(app_ + "Quartet.zel", "quartet"));
        ASSERT_TRUE(Ecrit(app_ + "Piano.zel", "piano"));
        ASSERT_TRUE(Ecrit(app_ + "readme.txt", "not a model"));
        ASSERT_TRUE(Ecrit(app_ + "Strings/Violin.zel", "application violin"));
        // Same folder and same name as the application's file but for the case of the V; the scan
        // must see one model in the two.
        ASSERT_TRUE(Ecrit(user_ + "Strings/violin.zel", "user violin"));
        // The pointer is checked before it is turned into a std::string, which must not be built
        // from null.
        ASSERT_NE(GetDossierReglages(), nullptr);
        reglages_ = GetDossierReglages();
    }
    void TearDown() override { DisposeListeFichiers(&l_); }
    bool Cree(Boolean garderVides = false)
    {
        // Frees the previous scan, so a test may call Cree several times. On the first call l_ is
        // still all zero.
        DisposeListeFichiers(&l_);
        return CreeListeFichiers(nullptr, 0, &l_, nullptr, kTeloVolume, RegisterFolderPath(app_.c_str()),
                                 kTeloVolume, RegisterFolderPath(user_.c_str()), Filtre, nullptr, nullptr, true,
                                 true, false, garderVides);
    }
    // Gives the first entry with this name in either case, or -1. When two folders hold the same
    // file name, the later entry can't be reached this way.
    int32_t Index(const char *nomFichier)
    {
        for (int16_t i = 0; i < GetNbFichiersListeModeles(&l_); i++)
            if (strcasecmp(GetFichierModele(&l_, i)->nomFichier, nomFichier) == 0)
                return i;
        return -1;
    }
    // Zeroed because it is disposed of before any scan in Cree, and in TearDown of the tests that
    // make no list.
    ListeFichiers l_{};
    std::string tmp_, app_, user_, reglages_;
};

} // namespace

TEST_F(Bibliotheque, BothAreasMakeOneTreeAndTheUsersCopyReplacesTheApplicationsModel)
{
    ASSERT_TRUE(Cree());
    ASSERT_EQ(GetNbFichiersListeModeles(&l_), 3) << "Piano, Quartet and one Violin";
    const int32_t v = Index("violin.zel");
    ASSERT_GE(v, 0);
    EXPECT_TRUE(GetFichierModele(&l_, v)->utilisateur);
    char chemin[kTailleCheminModele];
    // Starts as true so that the false expected below can come only from the call.
    Boolean application = true;
    ASSERT_TRUE(GetCheminFichierModele(&l_, v, chemin, sizeof chemin, &application));
    EXPECT_EQ(std::string(chemin), user_ + "Strings/violin.zel");
    EXPECT_FALSE(application);
    // One root for both areas and "Strings/"; the empty folders are gone.
    EXPECT_EQ(l_.nbDossiers, 2);
    // The folder is found although its case differs from "Strings/" on the disk.
    EXPECT_GE(ChercheDossierParChemin(&l_, "strings/"), 0);
    EXPECT_LT(ChercheDossierParChemin(&l_, "Empty/"), 0);
    // Nested holds a folder but no model at any depth, so it goes along with Deeper.
    EXPECT_LT(ChercheDossierParChemin(&l_, "Nested/"), 0);
    // Kept when asked.
    ASSERT_TRUE(Cree(true));
    // The root, Strings, Empty, Nested and Nested/Deeper.
    EXPECT_EQ(l_.nbDossiers, 5);
    EXPECT_GE(ChercheDossierParChemin(&l_, "Nested/Deeper/"), 0);
}

TEST_F(Bibliotheque, TheListFileOfTheNewerVersionIsReadAndWrittenBackOneRevisionUp)
{
    struct Cas {
        const char *reglages, *application, *lu, *ecrit;
    } const cas[] = {
        {"3 7", "5 5", "application", "Version 5 6 "},
        {"3 7", "3 3", "settings", "Version 3 8 "},
        {nullptr, "2 2", "application", "Version 2 3 "},
        {nullptr, nullptr, "", "Version 0 1 "},
    };
    // The first number decides and the second settles a tie: 5 5 beats 3 7 although 5 is below 7,
    // while 3 7 beats 3 3. The second number then goes up by one in the file written.
    for (const Cas &c : cas) {
        // Both copies are removed because every case ends by writing one into the settings folder,
        // which the next case would otherwise read.
        remove((reglages_ + "Staves.cfg").c_str());
        remove((app_ + "Staves.cfg").c_str());
        for (auto [chemin, version, qui] : {std::make_tuple(reglages_, c.reglages, "settings"),
                                            std::make_tuple(app_, c.application, "application")}) {
            if (!version)
                continue;
            // The label names the area the file lies in, so the label read back tells which copy
            // was chosen.
            ASSERT_TRUE(Ecrit(chemin + "Staves.cfg", std::string("\nVersion ") + version +
                                                         " \nModelsBeginV102 \nName \"\" \"Quartet.zel\" \"" + qui +
                                                         "\" 40 \nModelsEnd \n"));
        }
        ASSERT_TRUE(Cree());
        LitListeModeles(&l_, "Staves.cfg");
        const FichierModele *q = GetFichierModele(&l_, Index("Quartet.zel"));
        ASSERT_NE(q, nullptr);
        EXPECT_STREQ(q->libelle, c.lu) << c.ecrit;
        // With no list file the entry keeps its empty label and order 0.
        EXPECT_EQ(q->ordre, c.lu[0] ? 40 : 0) << c.ecrit;
        ASSERT_TRUE(SauveListeModeles(&l_, nullptr, "Staves.cfg"));
        // The list is saved in the settings folder even when the application's copy was the one
        // read.
        const std::string ecrit = Lit(reglages_ + "Staves.cfg");
        EXPECT_EQ(ecrit.find(std::string("\n") + c.ecrit + "\n"), 0u) << ecrit;
        EXPECT_FALSE(Existe(reglages_ + "Staves.cfg.tmp"));
    }
}

TEST_F(Bibliotheque, LabelsOrdersAndOpenFoldersComeBackFromTheListFile)
{
    ASSERT_TRUE(Cree());
    const int32_t piano = Index("Piano.zel");
    SetLabelModele(&l_, piano, "The \"grand\" one");
    GetFichierModele(&l_, piano)->ordre = 50;
    DossierModele *cordes = GetDossierModele(&l_, GetIndexDossierLigne(&l_, ChercheDossierParChemin(&l_, "Strings/")));
    ASSERT_NE(cordes, nullptr);
    cordes->ouvert = 1;
    ASSERT_TRUE(SauveListeModeles(&l_, nullptr, "Staves.cfg"));
    // A quote inside a label is written twice, so that it can't be taken for the end of the label.
    EXPECT_NE(Lit(reglages_ + "Staves.cfg").find("\"The \"\"grand\"\" one\""), std::string::npos);

    // The new scan frees the old entries, so the label, order and open state checked below can
    // come only from the file. The pointer cordes is stale from here until it is fetched again.
    ASSERT_TRUE(Cree());
    LitListeModeles(&l_, "Staves.cfg");
    TrieListeFichiers(&l_, false);
    const FichierModele *p = GetFichierModele(&l_, Index("Piano.zel"));
    EXPECT_STREQ(p->libelle, "The \"grand\" one");
    EXPECT_EQ(p->ordre, 50);
    EXPECT_EQ(Index("Piano.zel"), 0) << "first of the top folder by its order";
    cordes = GetDossierModele(&l_, GetIndexDossierLigne(&l_, ChercheDossierParChemin(&l_, "Strings/")));
    EXPECT_TRUE(cordes->ouvert);
}

TEST_F(Bibliotheque, ARenameKeepsTheExtensionAndNeverLeavesTheLibrary)
{
    ASSERT_TRUE(Cree());
    const int32_t q = Index("Quartet.zel");
    // Names with a slash, the parent folder and a name of blanks alone are refused before anything
    // changes on the disk or in the list.
    for (const char *tape : {"../x", "..", "a/b", "/tmp/x", "   "})
        EXPECT_FALSE(RenommeFichierModele(&l_, q, tape)) << tape;
    // This is where "../x" would land if it were joined to either area, as both lie directly under
    // tmp_.
    EXPECT_FALSE(Existe(tmp_ + "x.zel"));
    EXPECT_FALSE(Existe(user_ + "../x.zel"));
    EXPECT_STREQ(GetFichierModele(&l_, q)->nomFichier, "Quartet.zel");

    // An application model: copied into the user area under the new name.
    ASSERT_TRUE(RenommeFichierModele(&l_, q, "My quartet.txt"));
    // The typed ".txt" gives way to the entry's own ".zel".
    EXPECT_EQ(Lit(user_ + "My quartet.zel"), "quartet");
    EXPECT_TRUE(Existe(app_ + "Quartet.zel"));
    const FichierModele *f = GetFichierModele(&l_, q);
    EXPECT_STREQ(f->nomFichier, "My quartet.zel");
    EXPECT_STREQ(f->nomAffiche, "My quartet");
    EXPECT_TRUE(f->utilisateur);
    // A user model: renamed in place.
    ASSERT_TRUE(RenommeFichierModele(&l_, q, "Trio"));
    // After the first rename the entry at q is the user's, so this time the old file must be gone.
    // "Trio" was typed without an extension and still gets ".zel".
    EXPECT_FALSE(Existe(user_ + "My quartet.zel"));
    EXPECT_EQ(Lit(user_ + "Trio.zel"), "quartet");

    char nom[64];
    // The outer blanks, the colon and the question mark go; the blank between the words stays.
    EXPECT_TRUE(NomEntreeValide(" Solo: two? ", nom, sizeof nom));
    EXPECT_STREQ(nom, "Solo two");
}

TEST_F(Bibliotheque, AFolderCopyCopiesEveryFileOfTheTree)
{
    const std::string source = tmp_ + "source/";
    ASSERT_EQ(mkdir(source.c_str(), 0755), 0);
    ASSERT_EQ(mkdir((source + "inner").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((source + "empty").c_str(), 0755), 0);
    std::string binaire;
    // As 7 and 256 have no common factor, every byte value turns up within 256 steps, zero
    // included, so a copy that stopped at a zero or changed line ends would show.
    for (int i = 0; i < 5000; i++)
        binaire += (char)(i * 7 % 256);
    ASSERT_TRUE(Ecrit(source + "a.zel", binaire));
    // The length is given because the string would otherwise end at the zero byte.
    ASSERT_TRUE(Ecrit(source + "inner/b.zel", std::string("b\0b", 3)));
    ASSERT_EQ(symlink(app_.c_str(), (source + "link").c_str()), 0);
    ASSERT_TRUE(CopieDossierRecursif(source.c_str(), user_.c_str(), "Copy"));
    // readlink adds no terminator. The buffer starts zeroed and one byte is held back, so the text
    // read is terminated.
    char lien[512] = "";
    EXPECT_GT(readlink((user_ + "Copy/link").c_str(), lien, sizeof lien - 1), 0) << "a link copied as a link";
    EXPECT_EQ(std::string(lien), app_);
    EXPECT_EQ(Lit(user_ + "Copy/a.zel"), binaire);
    EXPECT_EQ(Lit(user_ + "Copy/inner/b.zel"), std::string("b\0b", 3));
    struct stat st;
    EXPECT_TRUE(stat((user_ + "Copy/empty").c_str(), &st) == 0 && S_ISDIR(st.st_mode));
    EXPECT_EQ(Lit(source + "a.zel"), binaire) << "the source stays";
}

TEST_F(Bibliotheque, AFolderDeletionRemovesALinkWithoutEnteringIt)
{
    // Another folder's files, reached from the folder by links.
    const std::string ailleurs = tmp_ + "elsewhere/", cible = user_ + "Strings/";
    ASSERT_EQ(mkdir(ailleurs.c_str(), 0755), 0);
    ASSERT_TRUE(Ecrit(ailleurs + "keep.zel", "keep"));
    ASSERT_EQ(symlink(ailleurs.c_str(), (cible + "link").c_str()), 0);
    ASSERT_EQ(symlink((ailleurs + "keep.zel").c_str(), (cible + "file-link.zel").c_str()), 0);
    ASSERT_EQ(mkdir((cible + "sub").c_str(), 0755), 0);
    // A folder must be empty before it can be removed, so the deletion has to find names starting
    // with a dot too.
    ASSERT_TRUE(Ecrit(cible + "sub/.hidden", "x"));
    // The folder to be deleted is also the current one, and the deletion must succeed all the
    // same.
    ASSERT_EQ(FixeChemin(0, cible.c_str()), noErr);
    ASSERT_TRUE(SupprimeDossierRecursif(cible.c_str()));
    EXPECT_FALSE(Existe(cible));
    EXPECT_EQ(Lit(ailleurs + "keep.zel"), "keep");
    EXPECT_TRUE(Existe(ailleurs));
    // A folder of the library that is itself a link.
    ASSERT_EQ(symlink(ailleurs.c_str(), (user_ + "Linked").c_str()), 0);
    // The final slash makes the system resolve the link to its target, so the function has to
    // remove the link itself and leave the target's files alone.
    ASSERT_TRUE(SupprimeDossierRecursif((user_ + "Linked/").c_str()));
    // Asked without the slash, since with it lstat would follow the link.
    EXPECT_FALSE(Existe(user_ + "Linked"));
    EXPECT_EQ(Lit(ailleurs + "keep.zel"), "keep");
}

TEST_F(Bibliotheque, AnApplicationModelMovedIntoAUserFolderIsCopiedAndAUsersModelMoves)
{
    ASSERT_TRUE(Cree());
    const int32_t cordes = ChercheDossierParChemin(&l_, "Strings/");
    ASSERT_GE(cordes, 0);
    // The hook is shared by the whole program, so it is taken off again at the end of the test.
    SetProcReponseAlerte(Repond);
    // "No" to taking the application's model out: nothing changes.
    gReponse = 2;
    EXPECT_FALSE(DeplaceFichierModele(&l_, Index("Quartet.zel"), cordes, 5));
    EXPECT_FALSE(Existe(user_ + "Strings/Quartet.zel"));
    // Exactly one question was asked, and the refusal left the user's folder as it was.
    ASSERT_EQ(gQuestions.size(), 1u);
    // "Yes": a user copy joins the folder, the application's record stays.
    gReponse = 1;
    ASSERT_TRUE(DeplaceFichierModele(&l_, Index("Quartet.zel"), cordes, 5));
    EXPECT_EQ(Lit(user_ + "Strings/Quartet.zel"), "quartet");
    EXPECT_TRUE(Existe(app_ + "Quartet.zel"));
    ASSERT_EQ(GetNbFichiersListeModeles(&l_), 4);
    // The copy is appended at position 3. Index would not do here, as the application's record has
    // the same name and comes first.
    const FichierModele *copie = GetFichierModele(&l_, 3);
    EXPECT_STREQ(copie->nomFichier, "Quartet.zel");
    EXPECT_STREQ(copie->cheminDossier, "Strings/");
    EXPECT_TRUE(copie->utilisateur);
    EXPECT_EQ(copie->ordre, 5);
    // The user's model moved to the top folder: it leaves its old place.
    gQuestions.clear();
    // The empty path is the top folder. The application's Quartet.zel is listed there already, so
    // the moved copy takes its place and the count falls from 4 to 3.
    ASSERT_TRUE(DeplaceFichierModele(&l_, 3, ChercheDossierParChemin(&l_, ""), 2));
    EXPECT_TRUE(gQuestions.empty()) << "a user's model moves without a question";
    EXPECT_FALSE(Existe(user_ + "Strings/Quartet.zel"));
    EXPECT_EQ(Lit(user_ + "Quartet.zel"), "quartet");
    ASSERT_EQ(GetNbFichiersListeModeles(&l_), 3) << "listed once, as the user's";
    const FichierModele *q = GetFichierModele(&l_, Index("Quartet.zel"));
    EXPECT_STREQ(q->cheminDossier, "");
    EXPECT_TRUE(q->utilisateur);
    SetProcReponseAlerte(nullptr);
}

TEST(AnimationListe, TheSlideStepsFollowTheHeightAndGrowWhenTicksAreMissed)
{
    // A height of 480 is covered by 15 steps of 32, and a height of 16 by 8 steps of 2.
    EXPECT_EQ(PasAnimationListe(30 * 16), 32);
    EXPECT_EQ(PasAnimationListe(16), 2);
    // One elapsed tick leaves the step as it is. With two ticks 9 grows by 1 and 32 by 6, so the
    // increase follows the size of the step.
    EXPECT_EQ(PasSuivantAnimationListe(2, 1), 2);
    EXPECT_EQ(PasSuivantAnimationListe(2, 3), 3);
    EXPECT_EQ(PasSuivantAnimationListe(9, 2), 10);
    EXPECT_EQ(PasSuivantAnimationListe(32, 2), 38);
}

}  // namespace bre_modeles_liste_test
