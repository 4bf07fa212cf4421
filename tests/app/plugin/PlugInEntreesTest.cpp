// The viewer's host entry points: a new viewer's getters, jukebox entries
// shown in the viewer (titles, durations written back, a failed load), the
// help box placement and the host services a host replaces.
#include "BreJukeboxListe.h"
#include "ResourceFileFixtures.h"
#include "Resources.h"
#include "Memory.h"
#include "Paths.h"
#include "PlugInChargement.h"
#include "PlugInDessinBoutons.h"
#include "PlugInEntrees.h"
#include "PlugInEtat.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <vector>
#include <string>

namespace plug_in_entrees_test {

namespace {

const char kDeuxMorceaux[] = "X:1\nT:First tune\nM:4/4\nL:1/4\nQ:1/4=120\nK:C\nCDEF|GABc|c4|]\n\n"
                             "X:2\nT:Second tune\nM:3/4\nL:1/4\nQ:1/4=60\nK:G\nGAB|d3|GAB|d3|]\n";

struct EntreesPlugInTest : ::testing::Test {
    EtatPlugIn *etat = GetEtatPlugIn();
    std::string dossier;
    EntreeJukebox entree;
    void SetUp() override
    {
        const char *tmp = getenv("TMPDIR");
        // An unset or an empty TMPDIR both fall back to /tmp. The slash is added here because
        // Fichier joins the file name on directly.
        dossier = std::string(tmp && *tmp ? tmp : "/tmp") + "/";
        PlugInCreeInstance(nullptr);
        memset(&entree, 0, sizeof entree);
        snprintf(entree.folder, sizeof entree.folder, "%s", dossier.c_str());
        // A value no load would write, so a test can see that the duration was left alone.
        entree.duration = -7;
    }
    void TearDown() override
    {
        // The viewer's state comes from GetEtatPlugIn and outlives the fixture, so what a test
        // loaded has to go here. The keep flag goes down before the release is asked for.
        etat->garderDocument = 0;
        PlugInRelacheDocument(etat);
        if (etat->listeItems) {
            // The entries are disposed first, while the list that leads to them still exists, then
            // the list's own block. The null pointer stops a later test from reaching freed
            // memory.
            DisposeEntreesJukebox(etat->listeItems);
            DisposePtrMem((Ptr)etat->listeItems);
            etat->listeItems = nullptr;
        }
        PlugInVideDocument();
        PlugInDisposeFenetre();
    }
    void Fichier(const char *nom, const char *texte)
    {
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before a load opens it.
        std::ofstream(dossier + nom, std::ios::binary) << texte;
        snprintf(entree.fileName, sizeof entree.fileName, "%s", nom);
    }
};

TEST_F(EntreesPlugInTest, ANewViewerAnswersZeroToEveryGetter)
{
    // The fields are set on purpose: the getters below must still answer 0, because no document is
    // shown.
    etat->deuxPages = 1;
    etat->metronome = 1;
    EXPECT_EQ(0, PlugInGetDeuxPages());
    EXPECT_EQ(0, PlugInGetBarres());
    EXPECT_EQ(0, PlugInGetRotation());
    EXPECT_EQ(0, PlugInGetMetronome());
    EXPECT_EQ(0, PlugInGetMesuresMetronome());
    EXPECT_FALSE(PlugInEstEnLecture());
    EXPECT_EQ(etat, PlugInGetCourant());
    // The fixed answers of the host services.
    EXPECT_EQ(-1, NPN_GetURL(nullptr, "http://example.org/", "_blank"));
    EXPECT_FALSE(PlugInTutoCharge(etat));
    EXPECT_STREQ("???", PlugInHoteAgent());
}

TEST_F(EntreesPlugInTest, AHostReplacesTheServicesItServes)
{
    static int appels;
    // A static keeps its count if the test is repeated in one run, hence the reset.
    appels = 0;
    ServicesHotePlugIn s = {};
    s.getURL = [](void *, const char *, const char *) -> int32_t { return ++appels, 0; };
    PlugInFixeServicesHote(&s);
    EXPECT_EQ(0, NPN_GetURL(nullptr, "x", "y"));
    EXPECT_EQ(1, appels);
    EXPECT_FALSE(PlugInHoteNavigateur(etat, nullptr, 0)); // not served: the fixed answer
    PlugInFixeServicesHote(nullptr);
    EXPECT_EQ(-1, NPN_GetURL(nullptr, "x", "y"));
}

TEST_F(EntreesPlugInTest, AWholeFileEntryShowsItsNameAndGetsItsDuration)
{
    Fichier("tunes.abc", kDeuxMorceaux);
    // Item 0 stands for the whole file; tunes count from 1, so the 2 in the next test is the
    // second tune.
    entree.itemIndex = 0;
    ASSERT_TRUE(PlugInChargeEntreeJukebox(&entree, false, false));
    // The band shows the document's own title once it is read.
    EXPECT_STREQ("First tune", etat->titre);
    EXPECT_EQ(6, entree.duration); // three bars of 4/4 at 120
    EXPECT_STREQ("First tune", entree.title);
    // The document stays: the entry asked to keep it.
    EXPECT_NE(nullptr, etat->document);
}

TEST_F(EntreesPlugInTest, AnItemEntryLoadsThatTune)
{
    Fichier("tunes.abc", kDeuxMorceaux);
    entree.itemIndex = 2;
    snprintf(entree.itemTitle, sizeof entree.itemTitle, "Second tune");
    ASSERT_TRUE(PlugInChargeEntreeJukebox(&entree, false, false));
    EXPECT_STREQ("Second tune", etat->document->titre);
    EXPECT_STREQ("Second tune", entree.title);
    EXPECT_EQ(12, entree.duration); // four bars of 3/4 at 60
}

TEST_F(EntreesPlugInTest, AFailedLoadKeepsTheEntryAndWritesNoDuration)
{
    // The fixture does not write this file. The band falls back to the file name, while the entry
    // keeps its own title.
    snprintf(entree.fileName, sizeof entree.fileName, "missing.zel");
    snprintf(entree.title, sizeof entree.title, "Kept title");
    EXPECT_FALSE(PlugInChargeEntreeJukebox(&entree, false, false));
    EXPECT_EQ(-7, entree.duration);
    EXPECT_STREQ("missing.zel", entree.fileName);
    EXPECT_STREQ("Kept title", entree.title);
    EXPECT_STREQ("missing.zel", etat->titre);
    EXPECT_EQ(nullptr, etat->document);
}

TEST_F(EntreesPlugInTest, TheHelpBoxStaysInsideTheWindow)
{
    Rect fenetre = {0, 0, 100, 300};
    PlugInSetRect(&fenetre);
    etat->barreTempsMontree = 0;
    // The box is 16 high and 8 wider than the text, its top 16 below the pointer and its middle on
    // it: at {10, 100} with width 40, left is 100 - 48 / 2 = 76 and top is 26. At v 73 the bottom
    // would be 105, so the box moves up by 8; at v 90 it would be 122, and the box goes above the
    // pointer instead.
    struct Cas {
        Point pt;
        int16_t largeur;
        Rect attendu; // top, left, bottom, right
    } cas[] = {
        {{10, 100}, 40, {26, 76, 42, 124}},   // under the pointer
        {{73, 100}, 40, {81, 76, 97, 124}},   // 5 below the bottom: up by 8
        {{90, 100}, 40, {74, 76, 90, 124}},   // far below: its bottom at the pointer
        {{10, 290}, 40, {26, 252, 42, 300}},  // past the right edge: moved left
        {{10, 5}, 40, {26, 0, 42, 48}},       // past the left edge: moved right
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(testing::Message() << c.pt.v << "," << c.pt.h);
        Rect b;
        ASSERT_TRUE(PlugInPlaceBoiteAide(etat, c.pt, c.largeur, &b));
        EXPECT_EQ(c.attendu.top, b.top);
        EXPECT_EQ(c.attendu.left, b.left);
        EXPECT_EQ(c.attendu.bottom, b.bottom);
        EXPECT_EQ(c.attendu.right, b.right);
    }
    EXPECT_EQ(-1, PlugInIconeCommande(32));
    EXPECT_EQ(847, PlugInIconeCommande(31));
}

// A 'STR#' of these strings.
std::vector<unsigned char> Liste(std::initializer_list<std::string> textes)
{
    // The count takes two bytes, the high one left at 0, so 255 strings at most. A length byte
    // precedes each text, and an empty string is that one 0 byte.
    std::vector<unsigned char> b = {0, (unsigned char)textes.size()};
    for (const std::string &t : textes) {
        b.push_back((unsigned char)t.size());
        b.insert(b.end(), t.begin(), t.end());
    }
    return b;
}

TEST_F(EntreesPlugInTest, EmptyLabelsAndHelpFallBackToTheDefaultLists)
{
    ASSERT_TRUE(UseScratchFolders());
    CreateResFile("Viewer.rsr");
    const int16_t ref = OpenResFile("Viewer.rsr");
    ASSERT_GT(ref, 0);
    UseResFile(ref);
    // The list numbers follow langue: 4 gives labels 204 and help 344, with 201 and 341 as the
    // defaults. The fallback is made string by string: label 1 is empty in 204 and comes from 201,
    // while label 2 stays "Rec" and does not become "Back".
    etat->langue = 4;
    // The language's lists leave play's label and help empty.
    ASSERT_TRUE(AddTestResource(TELO_FOURCC('S', 'T', 'R', '#'), 204, Liste({"Inf", "", "Rec"})));
    ASSERT_TRUE(AddTestResource(TELO_FOURCC('S', 'T', 'R', '#'), 201, Liste({"Info", "Play", "Back"})));
    ASSERT_TRUE(AddTestResource(TELO_FOURCC('S', 'T', 'R', '#'), 344, Liste({"i", "i", ""})));
    ASSERT_TRUE(AddTestResource(TELO_FOURCC('S', 'T', 'R', '#'), 341,
                                Liste({"Info", "Info", "Play the score", "Stop playing"})));
    EXPECT_STREQ("Inf", PlugInLibelleCommande(etat, 0));
    EXPECT_STREQ("Play", PlugInLibelleCommande(etat, 1));
    EXPECT_STREQ("Rec", PlugInLibelleCommande(etat, 2));
    // Help without a toolbar: string 3, the play button's.
    etat->menuMontre = 0;
    char texte[128];
    Point pt = {5, 5};
    ASSERT_TRUE(PlugInTexteAide(etat, pt, texte, sizeof texte));
    EXPECT_STREQ("Play the score", texte);
    // Without a toolbar the help is about playing; once the play command is off there is no text
    // to give.
    etat->commandeLecture = 0;
    EXPECT_FALSE(PlugInTexteAide(etat, pt, texte, sizeof texte));
    CloseResFile(ref);
}

} // namespace

}  // namespace plug_in_entrees_test

namespace plug_in_entrees_test {

namespace {

// The commands' bounds, on a viewer that shows a document (its pages and
// lyric staves counted) without a pane to draw in.
struct CommandesEntrees : ::testing::Test {
    EtatPlugIn *etat = GetEtatPlugIn();
    void SetUp() override
    {
        PlugInCreeInstance(nullptr);
        // The flag alone makes the commands act. No document is loaded, so a test sets by hand the
        // counts it needs.
        etat->documentAffiche = 1;
    }
    void TearDown() override
    {
        etat->documentAffiche = 0;
        PlugInDisposeFenetre();
    }
};

TEST_F(CommandesEntrees, GoToPageIsKeptInsideThePagesOrTheLyricStaves)
{
    etat->nbPages = 3;
    etat->page = 2;
    PlugInFixeVoletMontre(true);
    EXPECT_TRUE(PlugInCmdAllerPage(0));
    EXPECT_EQ(1, etat->page);
    EXPECT_TRUE(PlugInCmdAllerPage(40));
    EXPECT_EQ(3, etat->page);
    // With both flags up the same command moves through the staves, counted from 0: 99 ends on 5 -
    // 1 = 4 and -3 on 0, whereas pages start at 1.
    etat->vueParolesPresente = etat->vueParolesActive = 1;
    etat->nbPorteesParoles = 5;
    PlugInCmdAllerPage(99);
    EXPECT_EQ(4, etat->porteeParolesCourante);
    PlugInCmdAllerPage(-3);
    EXPECT_EQ(0, etat->porteeParolesCourante);
    PlugInFixeVoletMontre(false);
}

TEST_F(CommandesEntrees, TheTempoStepsByTenBetweenTenAndThreeHundred)
{
    // A step that would pass a bound stops on it instead of being refused: 15 - 10 is 5 and gives
    // 10, 295 + 10 is 305 and gives 300.
    struct Cas {
        int16_t depuis;
        bool plus;
        int16_t attendu;
    } cas[] = {{300, true, 300}, {10, false, 10}, {15, false, 10}, {120, true, 130}, {295, true, 300}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.depuis);
        etat->tempo = c.depuis;
        PlugInCmdTempo(c.plus);
        EXPECT_EQ(c.attendu, etat->tempo);
    }
    // Without a document nothing changes.
    etat->documentAffiche = 0;
    etat->tempo = 100;
    PlugInCmdTempo(true);
    EXPECT_EQ(100, etat->tempo);
}

TEST_F(CommandesEntrees, TheRotationWrapsAndTheGettersAnswerZeroWithoutADocument)
{
    // This is not a remainder by 4: a value below 0 gives 3, so -2 gives 3 and not 2, and one
    // above 3 gives 0, so 5 gives 0 and not 1.
    const int16_t valeurs[][2] = {{-2, 3}, {5, 0}, {4, 0}, {2, 2}};
    for (const auto &v : valeurs) {
        PlugInSetRotation(v[0]);
        EXPECT_EQ(v[1], PlugInGetRotation()) << v[0];
    }
    PlugInSetDeuxPages(true);
    EXPECT_TRUE(PlugInGetDeuxPages());
    EXPECT_EQ(2, etat->modeAjustement) << "two pages fit the page";
    // The getter hides the setting while no document is shown, but the field keeps its value.
    etat->documentAffiche = 0;
    EXPECT_FALSE(PlugInGetDeuxPages());
    EXPECT_TRUE(etat->deuxPages);
    PlugInSetBarres(false);
    EXPECT_EQ(0, etat->titreMontre + etat->menuMontre + etat->barreTempsMontree);
}

} // namespace

}  // namespace plug_in_entrees_test
