// Ogg export settings filled by quality, channels bounded, and a bad
// quality reported with only the version written; the fit-to-pages dialog
// clearing page breaks, reporting a count it could not reach, and keeping
// its check box for the run.
#include "AjustePages.h"

#include "BreAlertes.h"
#include "BreItems.h"
#include "ClicPartitionTestSupport.h"
#include "DialoguesApplicationTestSupport.h"
#include "SMISEPAG.h"
#include "TablesMesures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace ajuste_pages_test {

namespace {

TEST(ReglagesOgg, QualitiesGiveTheirBitRates)
{
    const uint16_t attendus[] = {48, 96, 128, 192, 320};
    for (int16_t q = 0; q <= 4; q++) {
        ReglagesOgg r;
        memset(&r, 0xAA, sizeof r);
        EXPECT_EQ(RemplitReglagesOgg(q, 44100, 16, 6, &r), 1);
        EXPECT_STREQ(r.version, "1.0");
        EXPECT_EQ(r.debit1, attendus[q]);
        EXPECT_EQ(r.debit2, attendus[q]);
        EXPECT_EQ(r.frequence, 44100u);
        EXPECT_EQ(r.bits, 16);
        EXPECT_EQ(r.canaux, 2); // six channels are mixed to two
        EXPECT_EQ(r.mode, 0);
    }
    ReglagesOgg mono;
    RemplitReglagesOgg(1, 22050, 16, 1, &mono);
    EXPECT_EQ(mono.canaux, 1);
}

TEST(ReglagesOgg, AnUnknownQualityIsReported)
{
    RemetAZeroRapportsErreurs();
    ReglagesOgg r;
    memset(&r, 0xAA, sizeof r);
    EXPECT_EQ(RemplitReglagesOgg(5, 44100, 16, 2, &r), 1);
    ASSERT_EQ(GetNbRapportsErreurs(), 1);
    EXPECT_NE(std::string(GetDernierRapportErreur()).find("Invalid OGG quality"), std::string::npos);
    EXPECT_STREQ(r.version, "1.0");
    EXPECT_EQ(r.debit1, 0xAAAA); // nothing else written
    EXPECT_EQ(r.canaux, (int16_t)0xAAAA);
}

std::function<void(DialogPtr, int)> gScript;
int gTour = 0;
void Idle(ContexteDialogue *contexte, int16_t *, Point *, EventRecord *) { gScript(contexte->dialogue, gTour++); }

struct AjustePagesDialogue : DialoguesApplication {
    DocumentClicPartition f{4, 1};
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        ProcIdleDialogue = Idle;
        gTour = 0;
        sAutomatiques = SetAlertesAutomatiques(true);
        RemetAZeroRapportsErreurs();
    }
    void TearDown() override
    {
        SetAlertesAutomatiques(sAutomatiques);
        DialoguesApplication::TearDown();
    }
    Boolean sAutomatiques = false;
    std::vector<int> SautsDePage() const
    {
        std::vector<int> v;
        const EltMesure *m = (const EltMesure *)*(*f.partition)->tablesMesures[0];
        for (int i = 0; i < 4; i++)
            v.push_back(m[i].optionsBarre[2]);
        return v;
    }
};

TEST_F(AjustePagesDialogue, NoCountClearsThePageBreaksOfTheLaidOutBars)
{
    EltMesure *m = (EltMesure *)*(*f.partition)->tablesMesures[0];
    for (int i = 0; i < 4; i++)
        m[i].optionsBarre[2] = 1;
    ReglagesPartition *r = GetReglagesPartitionDocument(f.doc, kReglagesPrincipal);
    ASSERT_NE(r, nullptr);
    r->derniereMesure = 2; // the layout covers bars 1 and 2

    gScript = [](DialogPtr d, int) {
        SetTexteItem(d, 3, "1");
        SetChoixDialogueForce(2, 0);
    };
    EXPECT_FALSE(DialogueAjustePages(f.doc));
    EXPECT_EQ(SautsDePage(), (std::vector<int>{1, 1, 1, 1}));

    gScript = [](DialogPtr d, int) {
        SetTexteItem(d, 3, "0");
        SetChoixDialogueForce(1, 0);
    };
    EXPECT_TRUE(DialogueAjustePages(f.doc));
    EXPECT_EQ(SautsDePage(), (std::vector<int>{0, 0, 1, 1})); // bars past the laid-out range keep theirs
    EXPECT_EQ(GetNbRapportsErreurs(), 0);
}

TEST_F(AjustePagesDialogue, ACountNotReachedIsToldAndTheSwitchIsKept)
{
    std::vector<int> casesVues;
    gScript = [&](DialogPtr d, int tour) {
        if (tour == 0) {
            casesVues.push_back((int)GetValeurItem(d, 4));
            SetChoixDialogueForce(4, 0);
        } else {
            SetTexteItem(d, 3, "3");
            SetChoixDialogueForce(1, 0);
        }
    };
    EXPECT_TRUE(DialogueAjustePages(f.doc));
    // The count reached is told, then that the fit moved the layout scale.
    EXPECT_EQ(GetNbRapportsErreurs(), 2) << GetDernierRapportErreur();
    // Asked again, the scale stays where it is: only the count is told.
    gTour = 0;
    gScript = [&](DialogPtr d, int tour) {
        if (tour == 0) {
            SetTexteItem(d, 3, "3");
            SetChoixDialogueForce(1, 0);
        }
    };
    RemetAZeroRapportsErreurs();
    EXPECT_TRUE(DialogueAjustePages(f.doc));
    ASSERT_EQ(GetNbRapportsErreurs(), 1);
    const std::string attendu = "into 3 pages: it takes " + std::to_string(GetNbPages(f.partition)) + " pages";
    EXPECT_NE(std::string(GetDernierRapportErreur()).find(attendu), std::string::npos) << GetDernierRapportErreur();

    gTour = 0;
    gScript = [&](DialogPtr d, int tour) {
        if (tour == 0)
            casesVues.push_back((int)GetValeurItem(d, 4));
        SetChoixDialogueForce(2, 0);
    };
    EXPECT_FALSE(DialogueAjustePages(f.doc));
    EXPECT_EQ(casesVues, (std::vector<int>{1, 0})); // on at first, then as last left
}

} // namespace

}  // namespace ajuste_pages_test
