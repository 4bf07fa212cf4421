// Bar positions over a bar table filled by hand: time to x and back, the
// bar at an x, and the virtual bars past the end.
#include "SPOSITIO.h"

#include "ModeleTestSupport.h"
#include "SRESOLUT.h"

#include <gtest/gtest.h>

namespace {

// Bars of 4/4 (161280 ticks, 160 units of notes at size 72 and stretch
// 1000), each with an opening of 4, a change part of 10 and 6 before the
// notes: header width 20, end space 8, bar width 188.
class PositionsMesures : public ::testing::Test {
protected:
    void Remplit(int16_t n)
    {
        partition = PartitionAvecMesures(std::vector<std::pair<int16_t, int16_t>>((size_t)n, {4, 4}));
        ExecuteMiseAJourPartition(partition, kMajLayout | kMajDebutsMesures | kMajTablesVues);
        EltMesure *t = (EltMesure *)*(*partition)->tablesMesures[0];
        for (int16_t i = 0; i < n; i++) {
            t[i].debut = (uint32_t)i * 161280u;
            t[i].x = i * 188;
            t[i].facteurNotes = 1000.0f;
            t[i].largeurRenvois = 4;
            t[i].largeurEntete = 10;
            t[i].debutNotes = 20;
            t[i].largeurNotes = 160;
            t[i].espaceFinEchelle = 8;
            t[i].largeurTotale = 188;
            t[i].espacement = 1000;
        }
        (*partition)->miseAJourEnAttente = 0;
    }
    void TearDown() override
    {
        if (partition)
            DisposePartition(partition);
    }
    PartitionHdl partition = nullptr;
};

TEST_F(PositionsMesures, TimesMapToTheNoteAreaAndBack)
{
    Remplit(3);
    EXPECT_EQ(TempsVersPositionX(partition, 161280), 188 + 20); // a bar's start lands after its header
    EXPECT_EQ(TempsVersPositionX(partition, 161279), 20 + 160);  // one tick before: the previous bar
    EXPECT_EQ(TempsVersPositionX(partition, 161280 + 40320), 188 + 20 + 40);
    EXPECT_EQ(PositionXVersTemps(partition, 188 + 20 + 40), 161280 + 40320);
    // The left half of a header falls just before the bar; bar 0 gives -2.
    EXPECT_EQ(PositionXVersTemps(partition, 5), -2);
    EXPECT_EQ(PositionXVersTemps(partition, 188 + 9), 161280 - 2);
    EXPECT_EQ(PositionXVersTemps(partition, 188 + 10), 161280);
    // Past the notes: the time of content width - 1, never the next bar.
    EXPECT_EQ(PositionXVersTemps(partition, 188 + 185), 161280 + 159 * 1008);
    EXPECT_EQ(LargeurEnteteMesure(partition, 1), 10);
    EXPECT_EQ(LargeurEnteteMesure(partition, 9), 16);
    EXPECT_EQ(GetLargeurEnteteMesure(partition, 1), 20);
    EXPECT_EQ(GetLargeurChangementsMesure(partition, 1), 10);
    EXPECT_EQ(GetEspaceFinMesurePosition(partition, 2), 8);
    EXPECT_EQ(LargeurNotesMesure(partition, 7), 160);
    EXPECT_EQ(LargeurNotesMesure(partition, -1), 0);
    EXPECT_EQ(GetLargeurRegleeMesure(partition, -1), 1000);
}

TEST_F(PositionsMesures, BarsAtAnXIncludingBeforeTheFirst)
{
    Remplit(3);
    struct {
        int32_t x;
        int16_t mesure;
    } cas[] = {{-50, 0}, {0, 0}, {187, 0}, {188, 1}, {375, 1}, {376, 2}, {563, 2}};
    for (auto c : cas)
        EXPECT_EQ(PositionXVersMesure(partition, c.x), c.mesure) << c.x;
}

TEST_F(PositionsMesures, OneBarScoreGoesOnWithVirtualBars)
{
    Remplit(1);
    // Virtual bar width: 160 (duration length of the last bar) + 10 (its
    // header part); the score ends at 188.
    const int32_t largeur = 170;
    for (int16_t b = 1; b <= 4; b++) {
        int32_t debut = DebutMesureX(partition, b);
        EXPECT_EQ(debut, 188 + (b - 1) * largeur);
        EXPECT_EQ(PositionXVersMesure(partition, debut), b);
        EXPECT_EQ(PositionXVersMesure(partition, debut + largeur - 1), b);
        EXPECT_EQ(DebutContenuMesureX(partition, b), debut + 16);
    }
    EXPECT_EQ(DebutMesureX(partition, -3), 0);
    // Time past the end: the end of the notes plus 16 a virtual bar.
    EXPECT_EQ(TempsVersPositionX(partition, 161280), 180 + 16);
    EXPECT_EQ(GetLargeurTotaleMesure(partition, 5), 160 + 16);
}

TEST(Positions, NoScoreGivesZero)
{
    EXPECT_EQ(TempsVersPositionX(nullptr, 5000), 0);
    EXPECT_EQ(PositionXVersTemps(nullptr, 50), 0);
    EXPECT_EQ(DebutMesureX(nullptr, 2), 0);
    EXPECT_EQ(PositionXVersMesure(nullptr, 2), 0);
}

} // namespace
