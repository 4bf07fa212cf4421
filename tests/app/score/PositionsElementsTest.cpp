// Element positions, the element and time under a click, and beam geometry.
#include "PositionsElements.h"

#include "ArithmetiqueMesures.h"
#include "BreDocumentModele.h"
#include "ElementsTestSupport.h"
#include "GrilleTemps.h"
#include "MetriquesPortee.h"
#include "SPOSITIO.h"
#include "SRESOLUT.h"
#include "TempsElements.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <vector>

namespace positions_elements_test {

namespace {

// A 4/4 score at resolution 72 with one standard staff.
struct Score {
    int16_t resolution;
    PartitionHdl partition;
    PorteeHdl portee;
    explicit Score(int nbMesures = 4, TypePortee type = kPorteeStandard)
    {
        resolution = GetResolution();
        SetResolution(72);
        partition = PartitionAvecMesures(std::vector<std::pair<int16_t, int16_t>>(nbMesures, {4, 4}));
        portee = NouvellePortee(partition, type);
        // The music font is not read here: give the heads a width.
        (*portee)->largeurTete = 8.0f;
    }
    ~Score()
    {
        DisposePartition(partition);
        SetResolution(resolution);
    }
    EltMesure *Table() { return (EltMesure *)*(*partition)->tablesMesures[0]; }
    // Bar b goes on in bar b + 1 (one bar written over two table entries).
    void Prolonge(int16_t b)
    {
        Table()[b].optionsBarre[1] = 1;
        Table()[b].finMesure = 1;
        Table()[b + 1].nonComptee = 1;
        MarqueMiseAJourPartition(partition, kMajLayout);
    }
    EltPortee &E(int32_t i) { return ((EltPortee *)*(*portee)->elements)[i]; }
};

// Left edge of bar b plus half of its header and the widths given.
int32_t Centre(PartitionHdl partition, int16_t b, int32_t largeurs)
{
    const int32_t gauche = DebutContenuMesureX(partition, b) - GetDecalageContenuMesure(partition, b);
    return gauche + (GetLargeurChangementsMesure(partition, b) + largeurs) / 2;
}

} // namespace

TEST(PositionsElements, AWholeBarRestIsCentredUnlessItOpensTheSecondPartOfAContinuedBar)
{
    Score s;
    s.Prolonge(1);
    // Bar 0: a whole rest. Bars 1-2 (one continued bar): a rest filling both.
    // Bar 3: a half rest, then a half note.
    AjouteElements(s.portee, {{-1, 161280, 0}, {-1, 2 * 161280, 0}, {-1, 80640, 0}, {60, 80640, 0}});
    const int32_t w0 = GetLargeurTotaleMesure(s.partition, 0);
    EXPECT_EQ(GetPositionElement(s.portee, 0), Centre(s.partition, 0, w0));
    EXPECT_NE(GetPositionElement(s.portee, 0), TempsVersPositionX(s.partition, 0));
    const int32_t w12 = GetLargeurTotaleMesure(s.partition, 1) + GetLargeurTotaleMesure(s.partition, 2);
    EXPECT_EQ(GetPositionElement(s.portee, 1), Centre(s.partition, 1, w12));
    // Shorter than its bar: the ordinary position.
    EXPECT_EQ(GetPositionElement(s.portee, 2), TempsVersPositionX(s.partition, 3 * 161280));
    // In the normal view a centred rest stands at the same place in the
    // display coordinates.
    EXPECT_EQ(GetPositionElementAffichage(s.portee, 0), GetPositionElement(s.portee, 0));
    EXPECT_EQ(GetPositionElementAffichage(s.portee, 1), GetPositionElement(s.portee, 1));

    // A whole rest that starts the second part of the continued bar keeps
    // the ordinary position.
    Score t;
    t.Prolonge(1);
    AjouteElements(t.portee, {{60, 161280, 0}, {60, 161280, 0}, {-1, 161280, 0}});
    EXPECT_EQ(GetPositionElement(t.portee, 2), TempsVersPositionX(t.partition, 2 * 161280));
}

TEST(PositionsElements, IndicesOutsideTheListStandAtTimeZeroAndAtTheEnd)
{
    Score s;
    EXPECT_EQ(GetPositionElement(s.portee, 0), TempsVersPositionX(s.partition, 0));
    AjouteElements(s.portee, {{60, 40320, 0}, {62, 80640, 0}});
    EXPECT_EQ(GetPositionElement(s.portee, -1), TempsVersPositionX(s.partition, 0));
    EXPECT_EQ(GetPositionElement(s.portee, 2), TempsVersPositionX(s.partition, 120960));
}

TEST(PositionsElements, ADisplacedHeadMovesByTheHeadWidthTowardsItsSide)
{
    Score s;
    AjouteElements(s.portee, {{60, 40320, 0}, {62, 40320, 0}, {64, 40320, 0}});
    (*s.portee)->largeurTete = 7.5f;
    const int32_t p1 = GetPositionElement(s.portee, 1), p2 = GetPositionElement(s.portee, 2);
    s.E(1).drapeaux |= 0x08;                  // stem up: to the right
    s.E(2).drapeaux2 |= 0x01;                 // the high flag bit, stem down: to the left
    s.E(2).drapeaux |= kEltHampeBas;
    EXPECT_EQ(GetPositionElementCentree(s.portee, 0), GetPositionElement(s.portee, 0));
    EXPECT_EQ(GetPositionElementCentree(s.portee, 1), (int32_t)((float)p1 + 7.5f));
    EXPECT_EQ(GetPositionElementCentree(s.portee, 2), (int32_t)((float)p2 - 7.5f));
    (*s.portee)->type = kPorteeBatterie;
    EXPECT_EQ(GetPositionElementCentree(s.portee, 1), GetPositionElement(s.portee, 1));
}

TEST(PositionsElements, TheElementBeforeAnXSkipsChordNotesAndIsMinusOneLeftOfAll)
{
    Score s;
    // A quarter, a two-note chord, a half note.
    AjouteElements(s.portee, {{60, 40320, 0}, {64, 40320, 1}, {67, 40320, 0}, {72, 80640, 0}});
    const int32_t x0 = GetPositionElement(s.portee, 0);
    const int32_t x2 = GetPositionElement(s.portee, 2);
    const int32_t x3 = GetPositionElement(s.portee, 3);
    EXPECT_EQ(GetElementAvantPosition(s.portee, x0), -1);
    EXPECT_EQ(GetElementAvantPosition(s.portee, x0 + 1), 0);
    EXPECT_EQ(GetElementAvantPosition(s.portee, x2 + 1), 2);
    EXPECT_EQ(GetElementAvantPosition(s.portee, x3 + 5000), 3);
    // The middle of the element before, -1 for none and for the last.
    EXPECT_EQ(GetTempsMilieuAvantPosition(s.portee, x0 + 1), 20160);
    EXPECT_EQ(GetTempsMilieuAvantPosition(s.portee, x0), -1);
    EXPECT_EQ(GetTempsMilieuAvantPosition(s.portee, x3 + 5000), -1);
    Score vide;
    EXPECT_EQ(GetElementAvantPosition(vide.portee, 100), -1);
}

TEST(PositionsElements, KeptPositionsAnswerAsComputedOnesForEachStaffAndIndex)
{
    // Two staves with the same indices at different places, one long enough
    // for indices that share a place in the kept table.
    Score s(40);
    std::vector<ElementTest> longue, courte;
    for (int k = 0; k < 150; k++)
        longue.push_back({(int8_t)(60 + k % 12), 40320, 0});
    AjouteElements(s.portee, longue);
    PorteeHdl autre = NouvellePortee(s.partition, kPorteeStandard);
    (*autre)->largeurTete = 8.0f;
    for (int k = 0; k < 75; k++)
        courte.push_back({(int8_t)(62 + k % 5), 80640, 0});
    AjouteElements(autre, courte);
    const int32_t indices[] = {0, 1, 5, 128, 129, 133, 149, 74};
    std::vector<int32_t> attendu, attenduAutre, avant, avantAutre;
    std::vector<int32_t> xs;
    for (int32_t i : indices) {
        attendu.push_back(GetPositionElementCentree(s.portee, i));
        attenduAutre.push_back(GetPositionElementCentree(autre, i));
        xs.push_back(GetPositionElement(s.portee, i) + 3);
    }
    // The same x on both staves, then x moving back and forth.
    const size_t nbX = xs.size();
    for (size_t k = 0; k < nbX; k++)
        xs.push_back(xs[k] - 6);
    for (int32_t x : xs) {
        avant.push_back(GetElementAvantPosition(s.portee, x));
        avantAutre.push_back(GetElementAvantPosition(autre, x));
    }
    OuvreMemoPositions();
    // Runs of questions on one staff, then the other, twice over.
    for (int passe = 0; passe < 4; passe++) {
        for (size_t j = 0; j < std::size(indices); j++) {
            EXPECT_EQ(GetPositionElementCentree(s.portee, indices[j]), attendu[j]) << indices[j];
            EXPECT_EQ(GetPositionElementCentree(s.portee, indices[j]), attendu[j]) << indices[j];
        }
        for (size_t k = 0; k < xs.size(); k++) {
            EXPECT_EQ(GetElementAvantPosition(s.portee, xs[k]), avant[k]) << xs[k];
            EXPECT_EQ(GetElementAvantPosition(s.portee, xs[k]), avant[k]) << xs[k];
        }
        for (size_t j = 0; j < std::size(indices); j++)
            EXPECT_EQ(GetPositionElementCentree(autre, indices[j]), attenduAutre[j]) << indices[j];
        for (size_t k = 0; k < xs.size(); k++)
            EXPECT_EQ(GetElementAvantPosition(autre, xs[k]), avantAutre[k]) << xs[k];
    }
    FermeMemoPositions();

    // Once closed, an edit shows at once: a longer first note moves the rest.
    const int32_t ancien = GetPositionElementCentree(s.portee, 1);
    OuvreMemoPositions();
    EXPECT_EQ(GetPositionElementCentree(s.portee, 1), ancien);
    FermeMemoPositions();
    s.E(0).duree = 80640;
    InvalideTempsElements(s.portee, 0);
    EXPECT_EQ(GetPositionElementCentree(s.portee, 1), GetPositionElement(s.portee, 1));
    EXPECT_NE(GetPositionElementCentree(s.portee, 1), ancien);
    // Closing more often than opening leaves nothing open.
    FermeMemoPositions();
    s.E(0).duree = 40320;
    InvalideTempsElements(s.portee, 0);
    EXPECT_EQ(GetPositionElementCentree(s.portee, 1), ancien);
}

TEST(PositionsElements, EqualHorizontalDistancesGoToTheVerticallyNearerNote)
{
    Score s;
    AjouteElements(s.portee, {{60, 40320, 0}, {67, 40320, 1}, {76, 40320, 0}, {60, 40320, 0}});
    const int32_t x = GetPositionElement(s.portee, 1) + 1;
    const uint32_t t = 40320;
    const int32_t y1 = GetYElementPosition(s.portee, 1, t), y2 = GetYElementPosition(s.portee, 2, t);
    ASSERT_NE(y1, y2);
    EXPECT_EQ(GetElementLePlusProche(s.portee, 0, x, y1, 0), 1);
    EXPECT_EQ(GetElementLePlusProche(s.portee, 0, x, y2, 0), 2);
    // Halfway between them: the earlier note.
    if ((y1 + y2) % 2 == 0) {
        EXPECT_EQ(GetElementLePlusProche(s.portee, 0, x, (y1 + y2) / 2, 0), 1);
    }
    int32_t px, py;
    GetPointElement(s.portee, 2, &px, &py);
    EXPECT_EQ(px, GetPositionElement(s.portee, 2));
    EXPECT_EQ(py, y2);
}

TEST(PositionsElements, AClickBecomesATimeByStaffKind)
{
    Score s(4);
    AjouteElements(s.portee, {{60, 40320, 0}, {62, 40320, 0}, {64, 40320, 0}, {65, 40320, 0}, {67, 161280, 0}});
    const int32_t debut1 = DebutMesureX(s.partition, 1);
    const int32_t retrait = GetDecalageContenuMesure(s.partition, 1);
    ASSERT_GE(retrait, 4);
    uint8_t drapeau = 9;
    // The second half of bar 1's first-note offset: on the bar line.
    LongPoint barre = {debut1 + retrait * 3 / 4, 0};
    EXPECT_EQ(ConvertitPositionEnTemps(nullptr, s.portee, &barre, &drapeau), 161280 - 1);
    EXPECT_EQ(drapeau, 1);
    // The first half: the middle of the last element before the click.
    LongPoint avant = {debut1 + 1, 0};
    EXPECT_EQ(ConvertitPositionEnTemps(nullptr, s.portee, &avant, &drapeau), 120960 + 20160);
    EXPECT_EQ(drapeau, 0);
    // On a head: the element's start.
    LongPoint tete = {GetPositionElement(s.portee, 1) + 1, 0};
    EXPECT_EQ(ConvertitPositionEnTemps(nullptr, s.portee, &tete, nullptr), 40320);

    Score d(4, kPorteeBatterie);
    const int32_t pas = GetPasGrilleAuTemps(d.portee, 161280);
    ASSERT_GT(pas, 0);
    const int32_t debutD = DebutMesureX(d.partition, 1); // lays the bars out first
    LongPoint clic = {debutD + GetDecalageContenuMesure(d.partition, 1) * 3 / 4, 0};
    drapeau = 9;
    EXPECT_EQ(ConvertitPositionEnTemps(nullptr, d.portee, &clic, &drapeau), 161280 + pas / 4);
    EXPECT_EQ(drapeau, 0);
}

TEST(PositionsElements, AClickIsReadInTheDocumentsCurrentScoreOverTheStaffsOwn)
{
    // The staff's own score is in 4/4; the document's current one in 3/4,
    // whose bar 1 starts at 120960 and further left.
    Score s(4);
    PartitionHdl troisTemps = PartitionAvecMesures(std::vector<std::pair<int16_t, int16_t>>(4, {3, 4}));
    std::unique_ptr<DocumentModele> document(new DocumentModele());
    document->partitionCourante = troisTemps;
    const LongPoint barre = {DebutMesureX(troisTemps, 1) + GetDecalageContenuMesure(troisTemps, 1) * 3 / 4, 0};
    uint8_t drapeau = 9;
    EXPECT_EQ(ConvertitPositionEnTemps(document.get(), s.portee, &barre, &drapeau), 120960 - 1);
    EXPECT_EQ(drapeau, 1);
    drapeau = 9;
    EXPECT_NE(ConvertitPositionEnTemps(nullptr, s.portee, &barre, &drapeau), 120960 - 1);
    EXPECT_EQ(drapeau, 0) << "inside bar 0 of the staff's own score";
    DisposePartition(troisTemps);
}

TEST(PositionsElements, ABarGroupWidthSumsTheContinuedBarsAndDefaultsPastTheTable)
{
    Score s(4);
    s.Prolonge(1);
    EXPECT_EQ(GetLargeurGroupeMesures(s.partition, 1),
              GetLargeurTotaleMesure(s.partition, 1) + GetLargeurTotaleMesure(s.partition, 2));
    EXPECT_EQ(GetLargeurGroupeMesures(s.partition, 3), GetLargeurTotaleMesure(s.partition, 3));
    // Past the table: 161280 / 1008 = 160, plus 16.
    EXPECT_EQ(GetLargeurGroupeMesures(s.partition, 9), 176);
}

// Beams ------------------------------------------------------------------------

namespace {

// Three beamed notes of a duration, stems up unless told.
void TroisNotesLiees(PorteeHdl portee, uint32_t duree, Boolean bas, int8_t h1 = 67, int8_t h2 = 67, int8_t h3 = 67)
{
    const uint8_t sens = bas ? kEltHampeBas : 0;
    AjouteElements(portee, {{h1, duree, (uint8_t)(kEltPoutre | sens)},
                            {h2, duree, (uint8_t)(kEltPoutre | sens)},
                            {h3, duree, sens}});
}

int32_t Longueur(PorteeHdl portee, int32_t i)
{
    EltPortee e = ((EltPortee *)*(*portee)->elements)[i];
    return GetLongueurHampe(portee, &e, i);
}

} // namespace

TEST(Poutres, ASlopeLimitOfHalfBringsThreeNotesEndsToTwiceTheLineSpacing)
{
    for (Boolean bas : {false, true}) {
        Score s;
        TroisNotesLiees(s.portee, 20160, bas);
        (*s.portee)->limitePenteBarres = 50;
        (*s.portee)->interligneLayout = 10;
        const int32_t x1 = GetPositionElement(s.portee, 0), x2 = GetPositionElement(s.portee, 2);
        int32_t y1 = 0, y2 = 100;
        AjustePoutre(nullptr, s.portee, 0, 2, x1, &y1, x2, &y2);
        EXPECT_EQ(y2 - y1, 20) << "stems " << (bas ? "down" : "up");
        y1 = 100, y2 = 0;
        AjustePoutre(nullptr, s.portee, 0, 2, x1, &y1, x2, &y2);
        EXPECT_EQ(y1 - y2, 20) << "stems " << (bas ? "down" : "up");
    }
}

TEST(Poutres, InnerStemsAndExtraBeamsMoveTheBeamAwayFromTheNotes)
{
    Score s;
    TroisNotesLiees(s.portee, 10080, false);
    (*s.portee)->limitePenteBarres = 100;
    (*s.portee)->espacements[1] = 12;
    (*s.portee)->espacements[2] = 6;
    const int32_t x1 = GetPositionElement(s.portee, 0), x2 = GetPositionElement(s.portee, 2);
    const int32_t v = GetYElementPosition(s.portee, 1, 10080);
    const int32_t haut = v - Longueur(s.portee, 1);
    // Sixteenths on one line: the ends stay.
    int32_t y1 = haut, y2 = haut;
    AjustePoutre(nullptr, s.portee, 0, 2, x1, &y1, x2, &y2);
    EXPECT_EQ(y1, haut);
    EXPECT_EQ(y2, haut);
    // The inner stem would not reach a beam 5 units lower: the beam rises 5.
    y1 = y2 = haut + 5;
    AjustePoutre(nullptr, s.portee, 0, 2, x1, &y1, x2, &y2);
    EXPECT_EQ(y1, haut);
    EXPECT_EQ(y2, haut);

    // Thirty-seconds: a quarter of the scaled spacing sum more.
    Score t;
    TroisNotesLiees(t.portee, 5040, false);
    (*t.portee)->limitePenteBarres = 100;
    (*t.portee)->espacements[1] = 12;
    (*t.portee)->espacements[2] = 6;
    const int32_t ht = GetYElementPosition(t.portee, 1, 5040) - Longueur(t.portee, 1);
    y1 = y2 = ht;
    AjustePoutre(nullptr, t.portee, 0, 2, GetPositionElement(t.portee, 0), &y1, GetPositionElement(t.portee, 2), &y2);
    const int32_t extra = ArrondiD(EchelleTaillePortee(t.partition, 18) / 4.0);
    EXPECT_GT(extra, 0);
    EXPECT_EQ(y1, ht - extra);
    EXPECT_EQ(y2, ht - extra);
}

TEST(Poutres, StemLengthsOfWholeLoneAndBeamedNotes)
{
    Score s;
    AjouteElements(s.portee, {{60, 161280, 0}, {60, 40320, 0}});
    TroisNotesLiees(s.portee, 20160, false);
    EXPECT_EQ(GetLongueurHampePoutre(s.portee, 0), 0);
    EXPECT_EQ(GetLongueurHampePoutre(s.portee, 1), Longueur(s.portee, 1));
    // Beamed notes on one line reach a flat beam: their own length.
    (*s.portee)->limitePenteBarres = 100;
    for (int32_t i = 2; i <= 4; i++)
        EXPECT_NEAR(GetLongueurHampePoutre(s.portee, i), Longueur(s.portee, i), 0) << i;
}

}  // namespace positions_elements_test
