// The About box: its build code and, on the test's own display, the texts
// it shows and the button that closes it.
#include "BreAPropos.h"

#include "BreDialogue.h"
#include "BreDocument.h"
#include "BreFenetre.h"
#include "BreItems.h"
#include "FenetresDocumentTestSupport.h"
#include "KitAnglaisTestSupport.h"
#include "FenetresTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace bre_a_propos_test {

namespace {

TEST(CodeCompilation, MonthDayYearAndHourMakeOneNumber)
{
    const struct {
        const char *date, *heure;
        long attendu;
    } kCas[] = {
        {"Sep 22 2023", "10:04:05", ((12L * 17 + 8 + 1) * 32 + 22) * 24 + 10},
        {"Jan  1 2006", "00:00:00", (1L * 32 + 1) * 24},
        {"Dec 31 2026", "23:59:59", ((12L * 20 + 11 + 1) * 32 + 31) * 24 + 23},
        {"Xyz  5 2007", "01:00:00", ((12L * 1 + 12 + 1) * 32 + 5) * 24 + 1}, // unknown month: 12
    };
    for (const auto &c : kCas) {
        char texte[32], attendu[32];
        CalculeCodeCompilation(c.date, c.heure, texte, sizeof texte);
        snprintf(attendu, sizeof attendu, "%lX", c.attendu);
        EXPECT_STREQ(texte, attendu) << c.date;
    }
}

std::string gTextes[16];
int gTours;

void LitEtFerme(ContexteDialogue *c, int16_t *, Point *, EventRecord *)
{
    if (gTours++ == 0)
        for (int16_t item = 3; item <= 9; item++) {
            char texte[kTailleTexteItem] = "";
            GetTexteItemUTF(c->dialogue, item, texte);
            gTextes[item] = texte;
        }
    SetChoixDialogueForce(1, 0);
}

struct AProposX : ::testing::Test {
    XvfbDisplay x;
    void SetUp() override
    {
        OuvreFenetresDocuments(x);
        gTours = 0;
        ProcIdleDialogue = LitEtFerme;
    }
    void TearDown() override
    {
        ProcIdleDialogue = nullptr;
        FermeToutesFenetres();
    }
};

TEST_F(AProposX, ShowsNameVersionTimesAndSystemThenOkCloses)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    EXPECT_EQ(DialogueAPropos(), 1);
    ASSERT_GE(gTours, 1);
    EXPECT_NE(gTextes[3].find(" (Vers "), std::string::npos) << gTextes[3];
    EXPECT_FALSE(gTextes[4].empty()) << "the program's one-line description";
    EXPECT_NE(gTextes[5].find("sec / Util: "), std::string::npos) << gTextes[5];
    EXPECT_LE(gTextes[8].size(), 40u) << "the system text is cut to 40 bytes";
    EXPECT_NE(gTextes[9].find(" Ubuntu"), std::string::npos) << gTextes[9];
}

} // namespace

}  // namespace bre_a_propos_test
