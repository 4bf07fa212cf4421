// The page-setup and header/footer dialogs, run from the application's own
// resources on the test's X server. Each loop turn's idle hook plays the
// next step of a script: type into a field, or answer an item as the user
// would by clicking it.
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreDialogue.h"
#include "BreDocumentNatif.h"
#include "BrePalettes.h"
#include "BreDocument.h"
#include "Menus.h"
#include "TeloTypes.h"
#include "Dialogs.h"
#include "Events.h"
#include "MainWindowTestSupport.h"
#include "Memory.h"
#include "PopupTestSupport.h"
#include "Preferences.h"
#include "Resources.h"
#include "SENTETES.h"
#include "SMISEPAG.h"
#include "Windows.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace dialogues_mise_en_page_test {

namespace {

// One step: a field to type into first (0: none), what else to do to the
// dialog, then an item to answer.
struct Etape {
    int16_t champ;
    std::string texte;
    int16_t item;
    std::function<void(DialogPtr)> action = nullptr;
};

std::vector<Etape> gScript;
size_t gEtape;
std::vector<int16_t> gMenus;
int16_t gChoixMenu;

void JoueEtape(ContexteDialogue *contexte, int16_t *, Point *, EventRecord *)
{
    if (gEtape >= gScript.size()) {
        SetChoixDialogueForce(2, 0); // a script that ran out cancels
        return;
    }
    const Etape &e = gScript[gEtape++];
    if (e.champ > 0) {
        int16_t type = 0;
        Handle h = nullptr;
        Rect r;
        GetDItem(contexte->dialogue, e.champ, &type, &h, &r);
        SetITextUTF(h, e.texte.c_str());
    }
    if (e.action)
        e.action(contexte->dialogue);
    SetChoixDialogueForce(e.item, 0);
}

int16_t ReponseAlerte(int16_t, int16_t, const char *) { return 1; }

int16_t ChoixMenu(int16_t menu)
{
    gMenus.push_back(menu);
    return gChoixMenu;
}

class DialoguesMiseEnPage : public ::testing::Test {
protected:
    XvfbDisplay x;
    SDoc *doc = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(x.Start(1024, 768));
        OpenFocusedMainWindow();
        InitWindows();
        InitDialogs(nullptr);
        const char *dossier = getenv("BREVANO_BINARY_DIR");
        const std::string chemin = std::string(dossier ? dossier : ".") + "/Rsrc/Tivane.rsr";
        ASSERT_GT(OpenResFile(chemin.c_str()), 0) << chemin;
        FlushEvents(everyEvent, 0);
        InitPreferences();
        gScript.clear();
        gEtape = 0;
        gMenus.clear();
        gChoixMenu = 0;
        ProcIdleDialogue = JoueEtape;
        SetProcReponseAlerte(ReponseAlerte);
        SetAlertesAutomatiques(true);
        ScriptePopups(ChoixMenu);
        doc = AlloueDocument();
        ASSERT_NE(doc, nullptr);
    }
    void TearDown() override
    {
        ProcIdleDialogue = nullptr;
        SetProcReponseAlerte(nullptr);
        SetAlertesAutomatiques(false);
        ScriptePopups(nullptr);
        if (doc)
            LibereDocumentNatif(doc);
    }
};

bool MemesRects(const Rect &a, const Rect &b) { return memcmp(&a, &b, sizeof a) == 0; }

// Custom setup from the paper menu: the second item is A4 turned to
// landscape; the lengths go through the dialog's tenths of a millimetre
// (12 points of right margin come back as 11).
TEST_F(DialoguesMiseEnPage, PaperMenuChoiceIsStoredOnOk)
{
    gChoixMenu = 2;
    gScript = {{0, "", 6}, {0, "", 14}, {0, "", 16}, {0, "", 1}};
    ASSERT_TRUE(DialogueMiseEnPageDocument(doc, false));
    EXPECT_EQ(gMenus, std::vector<int16_t>{1070});
    EXPECT_EQ(doc->natif.papierPerso, 2) << "custom, own paper size only";
    EXPECT_TRUE(MemesRects(doc->natif.rectPapier, Rect{-14, -14, 581, 828}));
    EXPECT_TRUE(MemesRects(doc->natif.rectPage, Rect{0, 0, 568, 817}));
    EXPECT_EQ(doc->natif.choixMiseEnPage[kChoixPagesEnRegard], 1);
    EXPECT_EQ(doc->natif.choixMiseEnPage[kChoixPremierePageDroite], 0);
}

// Lengths typed in centimetres become the paper and page; the kind follows
// the two option boxes.
TEST_F(DialoguesMiseEnPage, TypedLengthsAndOptionBoxesGiveTheCustomKind)
{
    const struct {
        std::vector<int16_t> boites;
        uint8_t genre;
    } cas[] = {{{}, 3}, {{16}, 2}, {{16, 17}, 1}};
    for (const auto &c : cas) {
        gScript = {{0, "", 5}, {7, "21", 0}, {8, "29.7", 0}, {9, "1", 0},
                   {10, "2", 0}, {11, "1", 0}, {12, "2", 0}};
        for (int16_t b : c.boites)
            gScript.push_back({0, "", b});
        gScript.push_back({0, "", 1});
        gEtape = 0;
        doc->natif.papierPerso = 0; // the boxes start off
        ASSERT_TRUE(DialogueMiseEnPageDocument(doc, false));
        EXPECT_EQ(doc->natif.papierPerso, c.genre);
        // 21 cm is 595 points, 29.7 cm 842, 1 cm 28, 2 cm 57.
        EXPECT_TRUE(MemesRects(doc->natif.rectPapier, Rect{-57, -28, 785, 567}));
        EXPECT_TRUE(MemesRects(doc->natif.rectPage, Rect{0, 0, 728, 539}));
    }
}

// A paper side of 1000.1 mm or more is refused with a warning; the dialog
// stays open and Cancel then leaves the document as it was.
TEST_F(DialoguesMiseEnPage, OversizedPaperIsRefusedAndCancelKeepsTheSetup)
{
    doc->natif.rectPapier = Rect{-10, -10, 800, 600};
    doc->natif.rectPage = Rect{0, 0, 780, 580};
    gScript = {{0, "", 5}, {7, "100.01", 1}, {8, "100", 0}, {7, "100", 0}, {0, "", 2}};
    RemetAZeroRapportsErreurs();
    EXPECT_FALSE(DialogueMiseEnPageDocument(doc, false));
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
    ASSERT_NE(GetDernierRapportErreur(), nullptr);
    EXPECT_NE(strstr(GetDernierRapportErreur(), "Illegal paper size"), nullptr);
    EXPECT_EQ(gEtape, gScript.size()) << "the dialog went on after the warning";
    EXPECT_EQ(doc->natif.papierPerso, 0);
    EXPECT_TRUE(MemesRects(doc->natif.rectPapier, Rect{-10, -10, 800, 600}));
}

// Typed lengths survive toggling facing pages, which refreshes the fields.
TEST_F(DialoguesMiseEnPage, TypedLengthsSurviveARefresh)
{
    gScript = {{0, "", 5}, {7, "20", 14}, {0, "", 1}};
    ASSERT_TRUE(DialogueMiseEnPageDocument(doc, false));
    EXPECT_EQ(doc->natif.rectPapier.right - doc->natif.rectPapier.left, 567); // 20 cm
}

// The header dialog edits a copy: Cancel leaves the block, OK stores the
// texts (longer than a dialog text buffer), boxes and margins, and the
// field menu puts its code at the caret.
TEST_F(DialoguesMiseEnPage, HeaderDialogEditsACopyUntilOk)
{
    EnteteBasDePage bloc;
    InitEnteteBasDePageDefaut(&bloc, false);
    const EnteteBasDePage avant = bloc;
    gScript = {{4, "changed", 7}, {0, "", 2}};
    EXPECT_FALSE(DialogueEnteteBasDePage(doc, &bloc, true));
    EXPECT_EQ(memcmp(&bloc, &avant, sizeof bloc), 0);

    const std::string long300(300, 'w');
    gChoixMenu = 5; // "$P"
    auto caret = [](DialogPtr d) { SelIText(d, 4, 5, 5); };
    gScript = {{4, "Page  of", 3, caret}, {5, long300, 8}, {11, "1.5", 15}, {13, "0.7", 1}};
    gEtape = 0;
    ASSERT_TRUE(DialogueEnteteBasDePage(doc, &bloc, false));
    EXPECT_EQ(gMenus, std::vector<int16_t>{1119});
    EXPECT_STREQ(bloc.commandes[0], "Page $P of");
    EXPECT_EQ(std::string(bloc.commandes[1]), long300);
    EXPECT_STREQ(bloc.commandes[2], avant.commandes[2]);
    EXPECT_EQ(bloc.traitDessus, 1);
    EXPECT_EQ(bloc.pasSurPremierePage, !avant.pasSurPremierePage);
    EXPECT_EQ(bloc.alterne, avant.alterne);
    EXPECT_EQ(bloc.margeGauche, 150);
    EXPECT_EQ(bloc.margeVerticale, 70);
    EXPECT_EQ(bloc.margeDroite, avant.margeDroite);
}

TEST(CodesChampsEntete, MenuOrder)
{
    const char *attendus[] = {"$F", "$T", "$D", "$H", "$P", "$N", "$B", "$S", "$M",
                              "$V", "$!N", "$!A", "$!#", "$W", "$U", "$A", "$Y"};
    for (int16_t i = 0; i < 17; i++)
        EXPECT_STREQ(CodeChampEntete((int16_t)(i + 1)), attendus[i]);
    EXPECT_EQ(CodeChampEntete(0), nullptr);
    EXPECT_EQ(CodeChampEntete(18), nullptr);
}

} // namespace

}  // namespace dialogues_mise_en_page_test
