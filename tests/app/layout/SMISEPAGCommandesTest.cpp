// Layout commands: fitting the score to a page count by its scale, bars per
// system, systems per page with its prompt cancelled or zero, and the check
// for names sticking out of the paper.
#include "SMISEPAG.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreOuvreSauve.h"
#include "Memory.h"
#include "MiseAJourPartition.h"
#include "ModeleTestSupport.h"
#include "MusiqueTestSupport.h"
#include "ObjetsPage.h"
#include "Portees.h"
#include "SVUEPAGE.h"
#include "TableEvth.h"
#include "TablesMesures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

// The prompt for a number, answered by the test.
static bool sPromptAccepte = false;
static int16_t sPromptValeur = 0;
static int sNbPrompts = 0;
Boolean EditeShortDialogue(const char *, int16_t *valeur)
{
    sNbPrompts++;
    if (sPromptAccepte && valeur)
        *valeur = sPromptValeur;
    return sPromptAccepte;
}
// Its twin for decimals, which these commands never ask for; defined here so
// that the prompts' module stays out of this program.
Boolean EditeFloatDialogue(const char *, float *) { return false; }

namespace {

class Commandes : public ::testing::Test {
protected:
    void Cree(int16_t mesures, int16_t portees)
    {
        doc = AlloueDocument();
        ASSERT_NE(doc, nullptr);
        partition = PartitionDocumentQuatreQuatre(doc, mesures, portees);
        doc->partitionCourante = partition;
        (*partition)->document = doc;
        for (int16_t i = 0; i < portees; i++) {
            (*(*partition)->portees[i])->hauteur = 80;
            (*(*partition)->portees[i])->ligneBase = 40;
        }
        ExecuteMiseAJourPartition(partition, kMajLayout | kMajDebutsMesures | kMajTablesVues);
        doc->natif.papierPerso = 1;
        doc->natif.rectPage = {0, 0, 816, 568};
        reglages = GetReglagesPartitionDocument(doc, kReglagesPrincipal);
        reglages->titres = 0;
    }
    void TearDown() override
    {
        SetProcReponseAlerte(nullptr);
        if (partition)
            LibereMiseEnPage(partition);
        if (doc)
            LibereDocumentNatif(doc);
    }
    int16_t PagesA(float echelle)
    {
        reglages->echelle = echelle;
        InvalideMiseEnPageDocument(doc);
        return GetNbPages(partition);
    }
    EltMesure *Notees() { return (EltMesure *)*(*partition)->tablesMesures[0]; }

    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    ReglagesPartition *reglages = nullptr;
};

std::vector<std::pair<int, int>> Systemes(PartitionHdl partition)
{
    std::vector<std::pair<int, int>> r;
    for (int16_t p = 0; p < GetNbPages(partition); p++) {
        PageMiseEnPage *page = GetPageMiseEnPage(partition, p);
        for (int16_t i = 0; i < GetNbElementsPage(page); i++) {
            const ElementPageMep *e = GetElementPage(page, i);
            if (e->genre == kElementSysteme)
                r.push_back({e->premiereMesure, e->finMesure});
        }
    }
    return r;
}

TEST_F(Commandes, FittingToFewerPagesTakesTheLargestScaleThatReachesTheTarget)
{
    Cree(34, 3);
    ASSERT_EQ(PagesA(0.7f), 3);
    // An object on the third page holds that page in every layout: the
    // search must set it aside to reach 2 pages.
    const int32_t objet = AjouteObjetPage(doc, 1);
    ASSERT_GE(objet, 0);
    ((ObjetPage *)*(*partition)->objetsPage)[objet].numeroPage = 2;
    reglages->echelle = 0.7f;
    AjustePartitionNbPages(doc, false, reglages, 0, 0, 0, 2);
    const float echelle = reglages->echelle;
    EXPECT_GT(echelle, 0.3f);
    EXPECT_LT(echelle, 0.7f);
    EXPECT_EQ(((ObjetPage *)*(*partition)->objetsPage)[objet].numeroPage, 2);
    InvalideMiseEnPageDocument(doc);
    EXPECT_EQ(GetNbPages(partition), 3) << "the object keeps its page after the music";
    ((ObjetPage *)*(*partition)->objetsPage)[objet].numeroPage = 0;
    InvalideMiseEnPageDocument(doc);
    EXPECT_EQ(GetNbPages(partition), 2);
    EXPECT_EQ(PagesA(echelle + 0.001f), 3) << "a larger scale still giving 2 pages was missed";
}

// The export's and the print dialog's fit: the same search; a count below
// one page leaves the scale alone.
TEST_F(Commandes, FittingForAnExportReachesItsPageCount)
{
    Cree(34, 3);
    ASSERT_EQ(PagesA(0.7f), 3);
    MiseEnPageNombrePages(doc, reglages, nullptr, 0);
    EXPECT_EQ(reglages->echelle, 0.7f);
    MiseEnPageNombrePages(doc, reglages, nullptr, 2);
    EXPECT_LT(reglages->echelle, 0.7f);
    InvalideMiseEnPageDocument(doc);
    EXPECT_EQ(GetNbPages(partition), 2);
}

// The pages table left by the fit is the chosen scale's, not the last
// scale tried: a reader that does not lay out again sees the target.
// (Scores whose searches end on a scale one page over.)
TEST_F(Commandes, TheFitLeavesTheLayoutOfTheScaleItChose)
{
    for (const int16_t mesures : {32, 44, 62}) {
        SCOPED_TRACE(mesures);
        Cree(mesures, 3);
        const int16_t avant = PagesA(0.7f);
        ASSERT_GE(avant, 3);
        AjustePartitionNbPages(doc, false, reglages, 0, 0, 0, (int16_t)(avant - 1));
        EXPECT_EQ(GetNbPages(partition), avant - 1);
        EXPECT_EQ(PagesA(reglages->echelle), avant - 1);
        LibereMiseEnPage(partition);
        LibereDocumentNatif(doc);
        doc = nullptr;
        partition = nullptr;
    }
}

TEST_F(Commandes, AnUnreachablePageCountEndsAtTheNearestCountAndItsLargestScale)
{
    Cree(28, 3);
    const int16_t auPlus = PagesA(1.0f);
    ASSERT_LT(auPlus, 20);
    EXPECT_EQ(ChercheEchellePages(doc, false, reglages, 20, false), auPlus);
    AjustePartitionNbPages(doc, false, reglages, 0, 0, 0, 20);
    EXPECT_GT(reglages->echelle, 0.99f);
    EXPECT_EQ(PagesA(reglages->echelle), auPlus);
    // Below the count of the smallest scale: one page, the largest scale
    // that still gives one.
    ASSERT_EQ(PagesA(0.3f), 1);
    AjustePartitionNbPages(doc, false, reglages, 0, 0, 0, 0);
    const float echelle = reglages->echelle;
    EXPECT_EQ(PagesA(echelle), 1);
    EXPECT_EQ(PagesA(echelle + 0.001f), 2);
}

TEST_F(Commandes, BarsPerSystemSetsBreaksThatSkipKeepWithNextAndZeroClearsThem)
{
    Cree(10, 1);
    Notees()[6].optionsBarre[1] = 1; // bar 7 keeps with bar 8
    Notees()[7].optionsBarre[1] = 1; // bar 8 keeps with bar 9
    MesuresParSysteme(partition, 4);
    std::vector<int> breaks;
    for (int i = 0; i < 10; i++)
        if (Notees()[i].optionsBarre[0])
            breaks.push_back(i);
    EXPECT_EQ(breaks, (std::vector<int>{3})) << "after bar 4 only; bar 8 keeps with the next";
    Notees()[7].optionsBarre[1] = 0;
    MesuresParSysteme(partition, 4);
    breaks.clear();
    for (int i = 0; i < 10; i++)
        if (Notees()[i].optionsBarre[0])
            breaks.push_back(i);
    EXPECT_EQ(breaks, (std::vector<int>{3, 7}));
    EXPECT_EQ(Systemes(partition), (std::vector<std::pair<int, int>>{{0, 4}, {4, 8}, {8, 10}}));
    MesuresParSysteme(partition, 0);
    for (int i = 0; i < 10; i++)
        EXPECT_EQ(Notees()[i].optionsBarre[0], 0) << i;
}

TEST_F(Commandes, BarsPerSystemNarrowsGroupsTooWideForTheirSystem)
{
    // At scale 1 a system holds two of these bars.
    Cree(12, 1);
    reglages->echelle = 1.0f;
    ASSERT_EQ(Systemes(partition).front(), std::make_pair(0, 2));
    MesuresParSysteme(partition, 4);
    EXPECT_EQ(Systemes(partition), (std::vector<std::pair<int, int>>{{0, 4}, {4, 8}, {8, 12}}));
    for (int i = 0; i < 12; i++)
        EXPECT_LT(Notees()[i].espacement, 1000) << i;
    EXPECT_EQ(reglages->justifie, 1) << "the justify switch is put back";
}

TEST_F(Commandes, SystemsPerPageCancelledOrZeroChangesNothing)
{
    Cree(28, 3);
    reglages->ecartSystemes = 17;
    reglages->systemesEntiers = 0;
    for (bool accepte : {false, true}) {
        sPromptAccepte = accepte;
        sPromptValeur = 0;
        EXPECT_EQ(SystemesParPage(partition), (Boolean)accepte);
        EXPECT_EQ(reglages->ecartSystemes, 17);
        EXPECT_EQ(reglages->systemesEntiers, 0);
        EXPECT_EQ(doc->modifie, 0);
    }
}

TEST_F(Commandes, SystemsPerPageOpensTheGapUntilThePageHoldsTheWantedCount)
{
    Cree(28, 3);
    reglages->ecartSystemes = 40;
    InvalideMiseEnPageDocument(doc);
    GetNbPages(partition);
    int16_t n1 = 0;
    PageMiseEnPage *page = GetPageMiseEnPage(partition, 0);
    for (int16_t i = 0; i < GetNbElementsPage(page); i++)
        n1 += GetElementPage(page, i)->genre == kElementSysteme;
    ASSERT_GE(n1, 3);
    sPromptAccepte = true;
    sPromptValeur = (int16_t)(n1 - 1);
    EXPECT_TRUE(SystemesParPage(partition));
    EXPECT_GT(reglages->ecartSystemes, 0);
    EXPECT_EQ(reglages->systemesEntiers, 1);
    int16_t n = 0;
    page = GetPageMiseEnPage(partition, 0);
    for (int16_t i = 0; i < GetNbElementsPage(page); i++)
        n += GetElementPage(page, i)->genre == kElementSysteme;
    EXPECT_EQ(n, n1 - 1);
    // One tenth of a millimetre less gap gives a system more.
    reglages->ecartSystemes--;
    InvalideMiseEnPageDocument(doc);
    GetNbPages(partition);
    page = GetPageMiseEnPage(partition, 0);
    int16_t n0 = 0;
    for (int16_t i = 0; i < GetNbElementsPage(page); i++)
        n0 += GetElementPage(page, i)->genre == kElementSysteme;
    EXPECT_GT(n0, n - 0) << "the gap went further than needed";
}

TEST_F(Commandes, SystemsPerPageStopsWhenTheUserDeclinesToRefitTheStaves)
{
    Cree(28, 3);
    sPromptAccepte = true;
    sPromptValeur = 50;
    static int questions;
    questions = 0;
    SetProcReponseAlerte([](int16_t genre, int16_t, const char *) -> int16_t {
        questions += genre == kReponseAlerteQuestion;
        return 2;
    });
    EXPECT_TRUE(SystemesParPage(partition));
    EXPECT_EQ(questions, 1);
    EXPECT_EQ((*(*partition)->portees[0])->hauteur, 80) << "the staves were refitted";
    EXPECT_EQ(reglages->systemesEntiers, 1);
}

} // namespace

namespace {

TEST_F(Commandes, LongNamesWidenTheIndentsUntilTheyStayOnThePaper)
{
    PrepareMusique();
    Cree(12, 2);
    // An imported score: its first system keeps the first indent the page
    // format gives it (a native score's widens for its names by itself).
    doc->typeDocument = kTypeMusicXML;
    reglages->marges[0] = 0;
    reglages->retraitPremier = 0;
    for (int16_t i = 0; i < 2; i++) {
        PorteeHdl p = (*partition)->portees[i];
        strcpy((*p)->nom, "Violoncello piccolo da spalla");
        strcpy((*p)->nom2, "Vc. picc. da spalla");
        (*p)->modeNom = 2;
    }
    EXPECT_TRUE(RepareIndentationsSystemes(doc, true));
    EXPECT_EQ(GetValeurEvth((*partition)->portees[0], kEvthMargeGauche, 0, 0), 0) << "the test changes nothing";
    EXPECT_TRUE(RepareIndentationsSystemes(doc, false));
    EXPECT_GT(GetValeurEvth((*partition)->portees[0], kEvthMargeGauche, 0, 0), 0);
    EXPECT_FALSE(RepareIndentationsSystemes(doc, true)) << "a name still sticks out";
    EXPECT_EQ(GetModeAffichage(partition), (uint32_t)kVueNormale);
}

} // namespace

namespace {

TEST_F(Commandes, AnUncountedPickupRidesWithTheFirstSystem)
{
    Cree(9, 1);
    // Bar 1 lasts a quarter of its 4/4 and is left out of the numbering.
    Notees()[0].signature.numerateur = 1;
    Notees()[0].nonComptee = 1;
    MarqueMiseAJourPartition(partition, kMajLayout | kMajDebutsMesures | kMajTablesVues);
    ExecuteMiseAJourPartition(partition, kMajLayout | kMajDebutsMesures | kMajTablesVues);
    ASSERT_NE(GetDureeMesure(partition, 0), GetDureeNominaleMesure(partition, 0));
    MesuresParSysteme(partition, 4);
    std::vector<int> breaks;
    for (int i = 0; i < 9; i++)
        if (Notees()[i].optionsBarre[0])
            breaks.push_back(i);
    EXPECT_EQ(breaks, (std::vector<int>{4, 8}));
}

} // namespace
