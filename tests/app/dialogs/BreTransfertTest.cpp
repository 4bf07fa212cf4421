// The transfer progress window on a display of its own, driven by an
// injected tick count: when it opens, how often it is drawn, the texts of
// a known and an unknown total, a click on Cancel made by xdotool, and the
// counters an enclosing operation holds.
#include "BreTransfert.h"

#include "BreAlertes.h"
#include "BreDialogue.h"
#include "BreFormat.h"
#include "BreItems.h"
#include "BreRessources.h"
#include "FenetresDocumentTestSupport.h"
#include "QuickDraw.h"
#include "Resources.h"
#include "SourisXvfbTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace bre_transfert_test {

namespace {

uint32_t gTicks = 0;
uint32_t Horloge() { return gTicks; }

struct Transfert : ::testing::Test {
    XvfbDisplay x;
    void SetUp() override
    {
        OuvreFenetresDocuments(x);
        const char *bin = getenv("BREVANO_BINARY_DIR");
        ASSERT_GT(OpenResFile((std::string(bin ? bin : ".") + "/Rsrc/EnglishStrings.rsr").c_str()), 0);
        gTicks = 100000;
        SetHorlogeTransfert(Horloge);
    }
    void TearDown() override
    {
        ActiveTransfert(false);
        SetHorlogeTransfert(nullptr);
    }
    static std::string Item(int16_t item)
    {
        char texte[512] = {0};
        GetTexteItem(GetDialogueTransfert(), item, texte);
        return texte;
    }
    // Announces a transfer of `total` bytes with no delay and opens its
    // window with the first poll.
    static void Ouvre(uint32_t total)
    {
        MetSousTitreTransfert("song.mid", 0);
        DebutTransfert(total);
        gTicks++;
        EXPECT_FALSE(TesteAnnulationTransfert());
        ASSERT_NE(GetDialogueTransfert(), nullptr);
    }
};

std::string Aide(int16_t n, const char *valeur)
{
    char texte[512];
    snprintf(texte, sizeof texte, GetChaineAide(n), valeur);
    return texte;
}

std::string Duree(uint32_t secondes)
{
    char texte[kTailleTexteFormate];
    FormateDuree(secondes, texte);
    return texte;
}

} // namespace

// A delay of 2 s is 120 ticks: the window stays closed until a poll past
// them, and a transfer ending sooner never shows one.
TEST_F(Transfert, WindowOpensOnlyPastTheDelay)
{
    MetSousTitreTransfert("short", 2);
    gTicks += 60;
    EXPECT_FALSE(TesteAnnulationTransfert());
    FinTransfert();
    gTicks += 1000;
    EXPECT_FALSE(TesteAnnulationTransfert());
    EXPECT_EQ(GetDialogueTransfert(), nullptr) << "ended before its delay";

    MetSousTitreTransfert("song.mid\nsecond line", 2);
    DebutTransfert(1000);
    for (uint32_t t : {1u, 60u, 119u, 120u}) {
        const uint32_t debut = gTicks;
        gTicks = debut + t;
        EXPECT_FALSE(TesteAnnulationTransfert());
        EXPECT_EQ(GetDialogueTransfert(), nullptr) << t;
        gTicks = debut;
    }
    gTicks += 121;
    EXPECT_FALSE(MetTexteTransfert("Receiving %d files", 3));
    ASSERT_NE(GetDialogueTransfert(), nullptr);
    EXPECT_EQ(Item(kItemTransfertSousTitre), "song.mid") << "one line";
    EXPECT_EQ(Item(kItemTransfertTitre), "Receiving 3 files");
    FinTransfert();
    EXPECT_EQ(GetDialogueTransfert(), nullptr);
}

// 262,144 of 1,048,576 bytes after 120 ticks: 6 s left at 128 KB/s; the
// window is not drawn again within 30 ticks however often bytes arrive.
TEST_F(Transfert, TimeLeftAndSpeedAreDrawnAtMostEveryThirtyTicks)
{
    Ouvre(1048576);
    const uint32_t debut = gTicks - 1;
    gTicks = debut + 120;
    MetAJourTransfert(262144);
    EXPECT_EQ(Item(kItemTransfertReste), Aide(kAideTransfertReste, Duree(6).c_str()));
    EXPECT_EQ(Item(kItemTransfertVitesse), "128.0 KB/s") << "262144 / (120 x 1024 / 60)";
    char fait[64], unite[64], total[64], uniteTotal[64];
    FormateValeurUnite(fait, unite, 262144.0f);
    FormateValeurUnite(total, uniteTotal, 1048576.0f);
    EXPECT_EQ(Item(kItemTransfertOctets),
              std::string(fait) + " " + unite + " of " + total + " " + uniteTotal);

    gTicks = debut + 149;
    MetAJourTransfert(524288);
    EXPECT_EQ(Item(kItemTransfertReste), Aide(kAideTransfertReste, Duree(6).c_str())) << "29 ticks later";
    gTicks = debut + 150;
    MetAJourTransfert(524288);
    EXPECT_EQ(Item(kItemTransfertReste), Aide(kAideTransfertReste, Duree(2).c_str())) << "(1048576 - 524288) x 150 / (524288 x 60)";

    gTicks = debut + 400;
    MetAJourTransfert(1048576);
    EXPECT_EQ(Item(kItemTransfertTitre), GetChaineAide(kAideTransfertFini));
}

// Without a total the time left is a row of one to eight question marks,
// one more at each drawing, then none, and again.
TEST_F(Transfert, UnknownTotalAnimatesQuestionMarks)
{
    Ouvre(0);
    std::vector<std::string> vus;
    for (int k = 0; k < 10; k++) {
        gTicks += 30;
        MetAJourTransfert(1000 * (k + 1));
        vus.push_back(Item(kItemTransfertReste));
    }
    EXPECT_EQ(vus, (std::vector<std::string>{"?", "??", "???", "????", "?????", "??????", "???????", "????????", "",
                                             "?"}));
}

// While an enclosing operation holds the window, single transfers leave
// the counters and the window alone; letting go closes it.
TEST_F(Transfert, HeldWindowKeepsItsCounters)
{
    ActiveTransfert(true);
    ASSERT_NE(GetDialogueTransfert(), nullptr) << "opens at once";
    MetAJourTransfert(300);
    uint32_t debut, faits, total;
    GetCompteursTransfert(&debut, &faits, &total);
    gTicks += 500;
    DebutTransfert(5000);
    MetSousTitreTransfert("inner", 10);
    uint32_t d2, f2, t2;
    GetCompteursTransfert(&d2, &f2, &t2);
    EXPECT_EQ(d2, debut);
    EXPECT_EQ(f2, 300u);
    EXPECT_EQ(t2, total);
    FinTransfert();
    EXPECT_NE(GetDialogueTransfert(), nullptr);
    ActiveTransfert(false);
    EXPECT_EQ(GetDialogueTransfert(), nullptr);
}

// A click on Cancel (made by xdotool on the server) is what the next poll
// reports.
TEST_F(Transfert, CancelClickedIsReportedByTheNextPoll)
{
    Ouvre(100000);
    DialogPtr d = GetDialogueTransfert();
    SelectWindow(d);
    DrawDialog(d);
    Rect r;
    GetRectItem(d, kItemTransfertAnnuler, &r);
    Point p = {(int16_t)((r.top + r.bottom) / 2), (int16_t)((r.left + r.right) / 2)};
    GrafPtr avant = qd.thePort;
    _SetPort(GetDialogPort(d));
    LocalToGlobal(&p);
    _SetPort(avant);
    FlushEvents(everyEvent, 0);
    LanceXdotool({"mousemove", "--window", std::to_string(MainWindowId()), std::to_string(p.h), std::to_string(p.v),
                  "click", "1"});
    ASSERT_TRUE(PumpUntil([] {
        EventRecord e;
        return EventAvail(mDownMask, &e) != 0;
    }));
    gTicks += 5;
    EXPECT_FALSE(TesteAnnulationTransfert()) << "within 30 ticks of the last poll nothing is looked at";
    gTicks += 30;
    EXPECT_TRUE(TesteAnnulationTransfert());
}

// Without a display the transfer goes on without its window: the failed
// opening is reported once, not at every poll, and the next transfer tries
// again.
TEST(TransfertSansFenetre, AFailedOpeningIsNotRetriedAtEveryPoll)
{
    gTicks = 5000;
    SetHorlogeTransfert(Horloge);
    const int32_t avant = GetNbRapportsErreurs();
    MetSousTitreTransfert("song.mid", 0);
    DebutTransfert(1000);
    for (int k = 0; k < 10; k++) {
        gTicks += 31;
        MetAJourTransfert((uint32_t)(100 * k));
        EXPECT_FALSE(TesteAnnulationTransfert());
    }
    EXPECT_EQ(GetDialogueTransfert(), nullptr);
    EXPECT_EQ(GetNbRapportsErreurs() - avant, 1);
    FinTransfert();
    MetSousTitreTransfert("again.mid", 0);
    gTicks += 31;
    EXPECT_FALSE(TesteAnnulationTransfert());
    EXPECT_EQ(GetNbRapportsErreurs() - avant, 2);
    FinTransfert();
    SetHorlogeTransfert(nullptr);
}

}  // namespace bre_transfert_test
