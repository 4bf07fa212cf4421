// Help pages: the path of a page for each interface language, the page
// handed to the browser as one file:// address with its anchor, what the
// user is told when it cannot be opened, and the dialogs' page and help
// button (its place, mirrored right to left, and which clicks open it).
#include "BreAide.h"

#include "BreAlertes.h"
#include "BreDialogue.h"
#include "BreDossiers.h"
#include "BreLangue.h"
#include "CompatAccessors.h"
#include "DialogPlacement.h"
#include "DialogTestSupport.h"
#include "Dialogs.h"
#include "Events.h"
#include "KitAnglaisTestSupport.h"
#include "MainWindowTestSupport.h"
#include "Menus.h"
#include "MenuItems.h"
#include "OuvreurTestSupport.h"
#include "Paths.h"
#include "BackingScale.h"
#include "Offscreen.h"
#include "PixelTestSupport.h"
#include "QuickDrawRecords.h"
#include "Shapes.h"
#include "Collections.h"
#include "ThemeState.h"
#include "QuickDraw.h"
#include "Resources.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace bre_aide_test {

namespace {

// BREVANO_BINARY_DIR must be set, since building a std::string from a null pointer is undefined.
// The closing slash lets callers append "docs/" directly.
std::string Racine() { return std::string(getenv("BREVANO_BINARY_DIR")) + "/"; }

// The expected argument list of one launch of the opener. Comparing with a list of exactly one
// string also shows that the address was not split at a space or a shell character.
std::vector<std::string> Un(const std::string &adresse) { return {adresse}; }

// The recording opener goes in after the kit is set up, and the error count is zeroed last, so a
// report made during set-up does not shift the counts that the tests expect.
struct Aide : AvecKitAnglais {
    ouvreur::Ouvreur ouvreur;
    void SetUp() override
    {
        AvecKitAnglais::SetUp();
        ouvreur.Installe();
        RemetAZeroRapportsErreurs();
    }
};

} // namespace

TEST_F(Aide, EachLanguageReadsItsFolderJapaneseTheEnglishAndArabicTheFrench)
{
    // Languages 5 and 8 have no folder of their own in this table: 5 shares "english" with 1, and
    // 8 shares "french" with 0.
    const struct {
        int16_t langue;
        const char *dossier;
    } cas[] = {{0, "french"}, {1, "english"}, {2, "italian"}, {3, "german"}, {4, "spanish"},
               {5, "english"}, {6, "portuguese"}, {7, "dutch"}, {8, "french"}};
    // Read before the first lookup and again after the last, so a change of folder left behind by
    // any of the nine lookups would show.
    char avant[1024], apres[1024];
    ASSERT_TRUE(GetNomCheminCourant(avant));
    for (const auto &c : cas) {
        char chemin[kTailleCheminAide];
        ASSERT_TRUE(CheminPageAide(c.langue, "dynamics.htm#ties", chemin, sizeof chemin)) << c.langue;
        EXPECT_EQ(std::string(chemin), Racine() + "docs/" + c.dossier + "/dynamics.htm#ties") << c.langue;
    }
    ASSERT_TRUE(GetNomCheminCourant(apres));
    EXPECT_STREQ(apres, avant) << "the current folder is left as it was";
    // "docs/english/index.htm" alone is 22 characters, so 16 bytes are too few whatever the root
    // is. The call must return false rather than hand back a cut path.
    char court[16];
    EXPECT_FALSE(CheminPageAide(1, "index.htm", court, sizeof court)) << "a path past the buffer";
}

TEST_F(Aide, APageAndItsAnchorReachTheBrowserAsOneFileAddress)
{
    const std::string dossier = "file://" + Racine() + "docs/english/";
    OuvrePageAide("dynamics.htm#ties");
    // A null page name stands for the index: the second launch recorded must equal the one
    // OuvreIndexAide makes.
    OuvrePageAide(nullptr);
    OuvreIndexAide();
    // Language 5 stays in force to the end of this test, and it reads the English pages. That is
    // why the folder built below needs no more than "docs/english".
    SetLangueInterface(5);
    OuvrePageAide("clef.htm");
    const auto appels = ouvreur.Appels();
    // A fatal check, because the lines below index the list and would read past its end if a
    // launch were absent.
    ASSERT_EQ(appels.size(), 4u);
    EXPECT_EQ(appels[0], Un(dossier + "dynamics.htm#ties"));
    EXPECT_EQ(appels[1], Un(dossier + "index.htm"));
    EXPECT_EQ(appels[2], Un(dossier + "index.htm"));
    EXPECT_EQ(appels[3], Un(dossier + "clef.htm")) << "Japanese reads the English pages";
    EXPECT_EQ(GetNbRapportsErreurs(), 0);

    // A folder whose name a shell or an address would split.
    const std::string autre = std::string(getenv("TMPDIR")) + "/mes docs; $x/";
    // mkdir creates just the last component of a path, so the parents come first in the list.
    for (const std::string &d : {autre, autre + "docs/", autre + "docs/english/"})
        mkdir(d.c_str(), 0755);
    // The page has to exist, as a missing one is reported instead of being handed to the browser.
    // The temporary stream closes at the end of the statement, so the file is written before the
    // index is opened.
    std::ofstream(autre + "docs/english/index.htm") << "<html></html>";
    FixeDossierInstallation(autre.c_str());
    OuvreIndexAide();
    ASSERT_EQ(ouvreur.Appels().size(), 5u);
    // The space becomes %20, the semicolon %3B and the dollar sign %24, while the slashes stay.
    // TMPDIR is compared as it stands, so it must hold no character that needs escaping.
    const std::string attendu = "file://" + std::string(getenv("TMPDIR")) + "/mes%20docs%3B%20%24x/docs/english/index.htm";
    EXPECT_EQ(ouvreur.Appels()[4], Un(attendu));
}

TEST_F(Aide, APageThatCannotBeOpenedIsToldAndAFailingIndexIsASeriousError)
{
    OuvrePageAide("absent.htm");
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
    EXPECT_EQ(std::string(GetDernierRapportErreur()),
              "Can't open file '" + Racine() + "docs/english/absent.htm'");
    EXPECT_TRUE(ouvreur.Appels().empty()) << "a missing page is not handed over";

    // 127 is the status a shell gives for a command it cannot find. The pages opened next do
    // exist, so these reports come from the launch and not from a missing file.
    ouvreur.Installe(127); // the opener cannot run
    OuvrePageAide("dynamics.htm");
    EXPECT_EQ(GetNbRapportsErreurs(), 2);
    EXPECT_EQ(std::string(GetDernierRapportErreur()),
              "Can't open file '" + Racine() + "docs/english/dynamics.htm'");
    // The index has a message of its own instead of the "Can't open file" text, and it still adds
    // a single report, from 2 to 3.
    OuvreIndexAide();
    EXPECT_EQ(GetNbRapportsErreurs(), 3);
    EXPECT_EQ(std::string(GetDernierRapportErreur()), GetChaineApp(kChaineIndexIntrouvable));
    // Without this, two empty strings would satisfy the comparison above.
    EXPECT_STRNE(GetChaineApp(kChaineIndexIntrouvable), "");
}

namespace {

using namespace dialogtest;

// 5101 and 5102 are real dialogs; 5103 and 5104 serve just as tab IDs for looking up a page. 5102
// and 5104 are given no page resource, which is the case the "no button" checks need.
const int16_t kAvecPage = 5101, kSansPage = 5102, kOngletAvecPage = 5103, kOngletSansPage = 5104;
const Rect kBornes = {100, 100, 300, 400};

// Adds to the current resource file, so UseResFile must come first. The added zero byte ends the
// text as a C string.
void AjouteTexte(ResType type, int16_t id, const std::string &texte)
{
    std::vector<uint8_t> b(texte.begin(), texte.end());
    b.push_back(0);
    AddResource(ToHandle(b), type, id, "");
}

// Builds a DLOG by hand: bounds, window definition ID, visible and close box flags each padded to
// two bytes, a four-byte reference of 0, the item list ID and the title behind its length byte (4
// for "Test"). The DITL takes the same ID as the dialog, which is how the dialog finds its items.
void AjouteDialogue(int16_t id)
{
    std::vector<uint8_t> d;
    for (int v : {kBornes.top, kBornes.left, kBornes.bottom, kBornes.right})
        Put16(d, v);
    Put16(d, 5);
    d.insert(d.end(), {1, 0, 0, 0, 0, 0, 0, 0});
    Put16(d, id);
    d.push_back(4);
    d.insert(d.end(), {'T', 'e', 's', 't'});
    AddResource(ToHandle(d), TELO_FOURCC('D', 'L', 'O', 'G'), id, "");
    AddResource(MakeDITL({{{160, 210, 180, 280}, 4, "OK"}}), TELO_FOURCC('D', 'I', 'T', 'L'), id, "");
}

struct BoutonAide : Aide {
    XvfbDisplay x;
    void SetUp() override
    {
        Aide::SetUp();
        ASSERT_TRUE(x.Start(1024, 768));
        OpenFocusedMainWindow();
        InitDialogs(nullptr);
        RegisterDefinitions({23, 17, 18, 62});
        InitMenus();
        for (int16_t id = 1000; id <= 1012; id++) {
            MenuHandle m = NewMenu(id, "M");
            AppendMenuItemUTF(m, "item");
            _InsertMenu(m, 0);
        }
        const std::string chemin = std::string(getenv("TMPDIR")) + "/aide.rsr";
        // The resources are written, the file closed and then opened again, so the dialogs are
        // read back from disk. The second opening stays in place for the test body.
        CreateResFile(chemin.c_str());
        const int16_t ref = OpenResFile(chemin.c_str());
        ASSERT_GT(ref, 0);
        UseResFile(ref);
        AjouteDialogue(kAvecPage);
        AjouteDialogue(kSansPage);
        AjouteTexte(kTypeHtmh, kAvecPage, "dynamics.htm#ties");
        AjouteTexte(kTypeHtmh, kOngletAvecPage, "clef.htm");
        UpdateResFile(ref);
        CloseResFile(ref);
        ASSERT_GT(OpenResFile(chemin.c_str()), 0);
    }
    Rect Port(const ContexteDialogue &c)
    {
        Rect r;
        GetPortBounds(CarboniseGetDialogPort(c.dialogue), &r);
        return r;
    }
};

} // namespace

TEST_F(BoutonAide, ADialogsPageFollowsItsResourceAndItsTabs)
{
    ContexteDialogue c;
    ASSERT_NE(OuvreDialogue(kAvecPage, 0, false, false, true, &c), nullptr);
    EXPECT_TRUE(c.aPageAide);
    EXPECT_STREQ(c.pageAide, "dynamics.htm#ties");
    // Loading a tab's page replaces the one the dialog opened with. When the tab has none, both
    // the flag and the text are cleared, so the previous tab's page cannot linger.
    ChargePageAideDialogue(&c, kOngletAvecPage);
    EXPECT_TRUE(c.aPageAide);
    EXPECT_STREQ(c.pageAide, "clef.htm") << "a tab with its own page";
    ChargePageAideDialogue(&c, kOngletSansPage);
    EXPECT_FALSE(c.aPageAide) << "a tab without a page shows no button";
    EXPECT_STREQ(c.pageAide, "");
    FixePageAideDialogue(&c, "time.htm");
    EXPECT_TRUE(c.aPageAide);
    EXPECT_STREQ(c.pageAide, "time.htm");
    FermeDialogue(&c);

    ContexteDialogue sans;
    ASSERT_NE(OuvreDialogue(kSansPage, 0, false, false, true, &sans), nullptr);
    EXPECT_FALSE(sans.aPageAide);
    const Rect p = Port(sans);
    // Points are given vertical first. This one, 10 in from the left and 10 up from the bottom,
    // falls inside the square a button would fill, so the missing page alone explains why nothing
    // opens.
    CliqueBoutonAideDialogue(&sans, {(int16_t)(p.bottom - 10), (int16_t)(p.left + 10)});
    EXPECT_TRUE(ouvreur.Appels().empty()) << "no page, no button";
    FermeDialogue(&sans);
}

TEST_F(BoutonAide, TheButtonSitsInTheBottomCornerAndItsFarEdgesAreOutside)
{
    for (uint8_t droiteAGauche : {0, 1}) {
        TeloSetRightToLeft(droiteAGauche);
        ContexteDialogue c;
        ASSERT_NE(OuvreDialogue(kAvecPage, 0, false, false, true, &c), nullptr);
        const Rect p = Port(c);
        Rect b;
        RectBoutonAideDialogue(&c, &b);
        // The margin is 4 and the side 21 in both directions. In a port 300 wide starting at 0,
        // the button spans 4 to 25 left to right, and 275 to 296 when mirrored.
        const int16_t gauche = (int16_t)(droiteAGauche ? p.right - 25 : p.left + 4);
        EXPECT_EQ(b.left, gauche);
        EXPECT_EQ(b.right, gauche + 21);
        EXPECT_EQ(b.top, p.bottom - 25);
        EXPECT_EQ(b.bottom, p.bottom - 4);
        // Offsets from the button's top left. 20 is the last one inside and 21, the far edge
        // itself, is already outside, as is -1.
        const struct {
            int dh, dv;
            bool ouvre;
        } clics[] = {{0, 0, true}, {20, 20, true}, {10, 10, true}, {21, 10, false},
                     {10, 21, false}, {-1, 10, false}, {10, -1, false}};
        // The recorder is not emptied between the two directions, so counting starts from what it
        // holds: 0 at first, then 3.
        size_t attendus = ouvreur.Appels().size();
        for (const auto &k : clics) {
            CliqueBoutonAideDialogue(&c, {(int16_t)(b.top + k.dv), (int16_t)(b.left + k.dh)});
            attendus += k.ouvre;
            EXPECT_EQ(ouvreur.Appels().size(), attendus) << (int)droiteAGauche << " " << k.dh << "," << k.dv;
        }
        EXPECT_EQ(ouvreur.Appels().back(), Un("file://" + Racine() + "docs/english/dynamics.htm#ties"));
        FermeDialogue(&c);
    }
    // The direction is shared state and the loop ends with it mirrored, so it is put back for
    // later tests.
    TeloSetRightToLeft(0);
}

namespace {

// The pixels of the dialog's port in `r` that differ from its top-left one.
int Encres(const ContexteDialogue &c, const Rect &r)
{
    GrafPtr port = CarboniseGetDialogPort(c.dialogue);
    // Rectangles are in port units and the pixels in device units: at scale 2, a 25 by 25 area is
    // read as 50 by 50. The offscreen's origin is subtracted before scaling.
    const int32_t echelle = TeloGetPortBackingScale(port);
    Rect bornes = {0, 0, 0, 0};
    TeloGetInfoOffscreen(port, &bornes, nullptr, nullptr);
    const int dx = -bornes.left, dy = -bornes.top;
    const Px fond = Get(port, (r.left + dx) * echelle, (r.top + dy) * echelle);
    int n = 0;
    for (int y = (r.top + dy) * echelle; y < (r.bottom + dy) * echelle; y++)
        for (int x = (r.left + dx) * echelle; x < (r.right + dx) * echelle; x++) {
            const Px p = Get(port, x, y);
            n += p.r != fond.r || p.g != fond.g || p.b != fond.b;
        }
    return n;
}

} // namespace

TEST_F(BoutonAide, TheButtonIsDrawnOnlyForADialogWithAPage)
{
    // Without a theme (the plain bevel), then with one whose buttons the
    // toolbox draws itself ('tval' 5, the round help button).
    for (bool parMain : {false, true}) {
        if (parMain) {
            Collection theme = NewCollection();
            const uint8_t un = 1;
            AddCollectionItem(theme, TELO_FOURCC('t', 'v', 'a', 'l'), 5, 1, &un);
            TeloSetCurrentTheme(theme, "Test");
        }
        for (int16_t id : {kAvecPage, kSansPage}) {
            ContexteDialogue c;
            ASSERT_NE(OuvreDialogue(id, 0, false, false, true, &c), nullptr);
            // Encres reads its pixels from this offscreen, so the port must have one.
            ASSERT_NE(TeloGetInfoOffscreen(CarboniseGetDialogPort(c.dialogue), nullptr, nullptr, nullptr), nullptr);
            // The dialog shown and drawn by its loop, which draws the button.
            for (int i = 0; i < 3; i++) {
                int16_t item = kItemAucun;
                BoucleDialogueModale(&c, &item, nullptr, nullptr);
            }
            Rect b;
            RectBoutonAideDialogue(&c, &b);
            Rect autour = b;
            // Grown by 2 on each side, from 21 to 25, so the top-left pixel that Encres takes as
            // background lies outside the button.
            InsetRect(&autour, -2, -2);
            GrafPtr sauve;
            GetPort(&sauve);
            _SetPort(CarboniseGetDialogPort(c.dialogue));
            // The loop has already drawn the button, so it is wiped and the area checked blank;
            // any ink counted afterwards comes from the direct call below. EraseRect paints in the
            // current port, hence the switch and the return.
            EraseRect(&autour);
            _SetPort(sauve);
            ASSERT_EQ(Encres(c, autour), 0);
            DessineBoutonAideDialogue(&c);
            if (id == kAvecPage)
                EXPECT_GT(Encres(c, autour), 40) << "the button and the help symbol, " << parMain;
            else
                EXPECT_EQ(Encres(c, autour), 0) << "no page, no button";
            Rect dehors = {b.top, (int16_t)(b.right + 1), b.bottom, (int16_t)(b.right + 3)};
            EXPECT_EQ(Encres(c, dehors), 0) << "nothing drawn beside the button";
            FermeDialogue(&c);
        }
        // The theme is global, so it is removed before the next pass and for later tests.
        TeloSetCurrentTheme(nullptr, "");
    }
}

}  // namespace bre_aide_test
