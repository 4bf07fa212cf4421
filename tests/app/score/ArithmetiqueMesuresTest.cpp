// Bar and tick arithmetic: durations, bar starts and the bar at a time with
// extrapolation, beats, rounding, binary search and layout positions.
#include "ArithmetiqueMesures.h"
#include "Memory.h"
#include "SMISEPAG.h"
#include "ModeleTestSupport.h"
#include "Renvois.h"
#include "VuePartition.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

namespace arithmetique_mesures_test {

TEST(ArithmetiqueMesures, BarDurationsFollowTheirSignature)
{
    struct {
        int16_t num, den;
        int32_t ticks;
    } cas[] = {{4, 4, 161280}, {3, 4, 120960}, {6, 8, 120960}, {0, 4, 161280}, {5, 0, 161280}, {7, 16, 70560},
               // Signatures no bar can have last a whole note; the longest
               // bar is 128 whole notes; the shortest still lasts.
               {-1, 1, 161280}, {4, -4, 161280}, {(int16_t)0x8004, 4, 161280}, {128, 1, 128 * 161280},
               {20000, 1, 128 * 161280}, {32767, 1, 128 * 161280}, {1, 32767, 4}};
    for (auto c : cas) {
        EltMesure m = {};
        m.signature.numerateur = c.num;
        m.signature.denominateur = c.den;
        EXPECT_EQ(GetDureeEltMesure(&m), c.ticks) << c.num << "/" << c.den;
    }
}

// Bars of absurd length over a whole table: the start times climb to the
// last tick and stay there, never wrapping back, and the bar at a time
// stays in range.
TEST(ArithmetiqueMesures, StartTimesStopAtTheLastTickInsteadOfWrapping)
{
    PartitionHdl partition = PartitionAvecMesures(std::vector<std::pair<int16_t, int16_t>>(300, {20000, 1}));
    for (bool bloquee : {false, true}) {
        if (bloquee)
            BloqueMiseAJourPartition(partition);
        uint32_t precedent = 0;
        for (int32_t i = 1; i < 320; i++) {
            const uint32_t debut = GetDebutMesure(partition, i);
            EXPECT_GE(debut, precedent) << i;
            precedent = debut;
        }
        EXPECT_EQ(GetDebutMesure(partition, 1), (uint32_t)kDureeMesureMax);
        EXPECT_EQ(GetDebutMesure(partition, 299), kTempsMax);
        EXPECT_EQ(GetDebutMesure(partition, 7999), kTempsMax);
        // A run of starts read at once gives each bar's own, before the
        // first bar and past the last tick too.
        std::vector<uint32_t> debuts(330);
        GetDebutsMesures(partition, -3, (int32_t)debuts.size(), debuts.data());
        for (int32_t k = 0; k < (int32_t)debuts.size(); k++)
            EXPECT_EQ(debuts[(size_t)k], GetDebutMesure(partition, k - 3)) << "bar " << k - 3 << (bloquee ? " locked" : "");
        if (bloquee)
            DebloqueMiseAJourPartition(partition);
    }
    EXPECT_EQ(GetMesureAuTemps(partition, kDureeMesureMax), 1);
    EXPECT_GE(GetMesureAuTemps(partition, kTempsMax), 0);
    EXPECT_GE(GetMesureAuTemps(partition, kTempsMax - 1), 0);
    DisposePartition(partition);
}

TEST(ArithmetiqueMesures, BarStartsAndBarAtTimeExtrapolatePastTheTable)
{
    PartitionHdl partition = PartitionAvecMesures({{4, 4}, {4, 4}, {4, 4}, {3, 4}});
    EXPECT_EQ(GetDebutMesure(partition, 3), 483840u);
    // Three bars of 3/4 after the last stored bar's start.
    EXPECT_EQ(GetDebutMesure(partition, 6), 846720u);
    EXPECT_EQ(GetDebutMesure(partition, -5), 0u);
    // One tick before a bar line already belongs to the next bar.
    EXPECT_EQ(GetMesureAuTemps(partition, 161278), 0);
    EXPECT_EQ(GetMesureAuTemps(partition, 161279), 1);
    EXPECT_EQ(GetMesureAuTemps(partition, 483839), 3);
    EXPECT_EQ(GetMesureAuTemps(partition, 846719), 6);
    EXPECT_EQ(GetDureeMesure(partition, 99), 120960); // clamped to the last bar
    DisposePartition(partition);
}

TEST(ArithmetiqueMesures, LockedScoreSumsDurationsForStaleStarts)
{
    PartitionHdl partition = PartitionAvecMesures({{4, 4}, {2, 4}, {4, 4}});
    BloqueMiseAJourPartition(partition);
    EXPECT_EQ(GetDebutMesure(partition, 3), 161280u + 80640u + 161280u);
    EXPECT_EQ(GetDebutMesure(partition, 5), 161280u + 80640u + 3 * 161280u);
    uint32_t debuts[4] = {};
    GetDebutsMesures(partition, 2, 4, debuts);
    EXPECT_EQ(debuts[0], 161280u + 80640u);
    EXPECT_EQ(debuts[3], 161280u + 80640u + 3 * 161280u);
    DebloqueMiseAJourPartition(partition);
    DisposePartition(partition);
}

TEST(ArithmetiqueMesures, RoundedMultiplyDivide)
{
    struct {
        int32_t a, b, c, r;
    } cas[] = {{3, 5, 2, 8}, {-3, 5, 2, -8}, {7, 3, 0, 2147483647}, {0, 3, 0, 0}, {7, 0, 0, 0}, {10, 1, 4, 3}};
    for (auto c : cas)
        EXPECT_EQ(MulDivArrondi(c.a, c.b, c.c), c.r) << c.a << "*" << c.b << "/" << c.c;
}

TEST(ArithmetiqueMesures, BinarySearchFindsFirstEqualOrLastSmaller)
{
    struct Rec {
        int16_t cle16;
        int32_t cle32;
        float cleF;
    } __attribute__((packed));
    const Rec recs[] = {{0, 0, 0.f}, {5, 5, 5.f}, {5, 5, 5.f}, {9, 9, 9.f}};
    struct {
        int32_t valeur, attendu;
    } cas[] = {{7, 2}, {5, 1}, {10, 3}, {-1, -1}, {0, 0}, {9, 3}};
    for (auto c : cas) {
        EXPECT_EQ(RechercheDichotomiqueI32(recs, 4, sizeof(Rec), offsetof(Rec, cle32), c.valeur), c.attendu);
        EXPECT_EQ(RechercheDichotomiqueI16(recs, 4, sizeof(Rec), offsetof(Rec, cle16), (int16_t)c.valeur), c.attendu);
        EXPECT_EQ(RechercheDichotomiqueF32(recs, 4, sizeof(Rec), offsetof(Rec, cleF), (float)c.valeur), c.attendu);
    }
    EXPECT_EQ(RechercheDichotomiqueI32(recs, 0, sizeof(Rec), offsetof(Rec, cle32), 3), -1);
}

TEST(ArithmetiqueMesures, BeatsAndGrouping)
{
    const int16_t n[] = {0, 1, 2, 3, 4, 6, 9, 10, 11, 12, 14};
    const int16_t b[] = {0, 1, 2, 3, 4, 2, 3, 5, 11, 4, 7};
    for (size_t k = 0; k < sizeof n / sizeof n[0]; k++)
        EXPECT_EQ(GetNombreTempsBattus(n[k]), b[k]) << n[k];
    uint16_t g[8] = {0xFFFF, 0, 0, 0, 0, 0, 0, 0};
    CalculeGroupementTemps(6, g); // two groups of three eighths
    EXPECT_EQ(g[0], 0xFFE4);      // bits 0..4 computed: only bit 2; bits from 5 kept
    SetBitMesure(130, true, g);   // bit numbers wrap at 128
    EXPECT_TRUE(GetBitMesure(2, g));
}

TEST(ArithmetiqueMesures, BeatsAndHundredthsRoundTrip)
{
    PartitionHdl partition = PartitionAvecMesures({{4, 4}, {4, 4}});
    int32_t mesure, temps, centiemes;
    GetMesureTempsCentiemes(partition, 161280 + 40320 + 20160, &mesure, &temps, &centiemes);
    EXPECT_EQ(mesure, 1);
    EXPECT_EQ(temps, 1);
    EXPECT_EQ(centiemes, 50);
    EXPECT_EQ(GetTempsMesureTempsCentiemes(partition, 1, 1, 50), 161280u + 40320u + 20160u);
    DisposePartition(partition);
}

TEST(ArithmetiqueMesures, PositionsInsideAndPastTheLaidOutBars)
{
    PartitionHdl partition = PartitionAvecMesures({{4, 4}, {4, 4}});
    ASSERT_EQ(GetPositionMesure(partition, 0), 0); // flushes the layout
    // Worked example: factor 1000, first-note offset 30, bar at x 100.
    EltMesure *t = (EltMesure *)*(*partition)->tablesMesures[0];
    t[1].x = 100;
    t[1].debutNotes = 30;
    t[1].largeurEntete = 10;
    t[1].facteurNotes = 1000.0f;
    t[1].largeurNotes = 160;
    t[1].largeurTotale = 190;
    EXPECT_EQ(GetPositionTemps(partition, 161280 + 40320), 170);
    // One tick before the bar line: the bar-line position, and the notes'.
    EXPECT_EQ(GetPositionTempsBarre(partition, 161279), 100);
    EXPECT_EQ(GetPositionTemps(partition, 161279), 130);
    // Back to times: inside the header the bar start; past the note area
    // the last tick it can show.
    EXPECT_EQ(GetTempsPosition(partition, 105), 161280u);
    EXPECT_EQ(GetTempsPosition(partition, 100 + 30 + 40), 161280u + 40320u);
    EXPECT_EQ(GetTempsPosition(partition, 289), 161280u + 159 * 1008u);
    // Two bars past the end of the table (bar 3, the table ending at bar
    // 1): the end of bar 1's notes (290), two extrapolated headers of 16
    // units and the natural width of the 4/4 bar in between (160).
    uint32_t t3 = GetDebutMesure(partition, 3);
    EXPECT_EQ(t3, 3 * 161280u);
    EXPECT_EQ(GetPositionTemps(partition, t3), 290 + 2 * 16 + 160);
    // Right of the last bar, extrapolated bars are the natural width plus
    // bar 1's header room (30 - 10) wide.
    EXPECT_EQ(GetMesureAuPosition(partition, 290 + 2 * 180 + 5), 4);
    DisposePartition(partition);
}

TEST(ArithmetiqueMesures, TheNotatedWidthIgnoresTheDisplayModesTable)
{
    PartitionHdl partition = PartitionAvecMesures({{4, 4}, {4, 4}, {4, 4}});
    ASSERT_EQ(GetPositionMesure(partition, 0), 0); // flushes the layout
    Handle notee = (*partition)->tablesMesures[0];
    Handle page = NewHandle(GetHandleSize(notee));
    ASSERT_NE(page, nullptr);
    memcpy(*page, *notee, (size_t)GetHandleSize(notee));
    for (int i = 0; i < 3; i++) {
        ((EltMesure *)*notee)[i].largeurNotes = 100 * (i + 1);
        ((EltMesure *)*page)[i].largeurNotes = 7 + i;
    }
    if ((*partition)->tablesMesures[1])
        DisposeHandle((*partition)->tablesMesures[1]);
    (*partition)->tablesMesures[1] = page;
    (*partition)->modeAffichage = 1;
    EXPECT_EQ(GetLargeurNotesMesure(partition, 1), 8) << "the page's own width";
    EXPECT_EQ(GetLargeurNotesMesureNotee(partition, 1), 200);
    EXPECT_EQ(GetLargeurNotesMesureNotee(partition, 9), 300) << "past the end: the last bar's";
    EXPECT_EQ(GetLargeurNotesMesureNotee(partition, -1), 0);
    (*partition)->modeAffichage = 0;
    DisposePartition(partition);
}

TEST(ArithmetiqueMesures, LayoutGivesNaturalWidths)
{
    PartitionHdl partition = PartitionAvecMesures({{4, 4}, {3, 4}, {4, 4}});
    // Quarter note = 40 units at resolution 72; header-to-notes space 16.
    EXPECT_EQ(TicksToLargeur(partition, 40320), 40);
    EXPECT_EQ(GetDebutNotesMesure(partition, 0), 16);
    EXPECT_EQ(GetLargeurMesure(partition, 0), 16 + 160);
    EXPECT_EQ(GetLargeurMesure(partition, 1), 16 + 120);
    EXPECT_EQ(GetPositionMesure(partition, 2), 176 + 136);
    EXPECT_EQ(GetMesureAuPosition(partition, 175), 0);
    EXPECT_EQ(GetMesureAuPosition(partition, 176), 1);
    EXPECT_EQ(GetMesureAuPosition(partition, -3), -1);
    DisposePartition(partition);
}

TEST(ArithmetiqueMesures, PageSystemsPlaceByBar)
{
    SDoc *doc = AlloueDocument();
    PartitionHdl partition = NouvellePartition(doc);
    AjouteMesuresTableCourante(partition, 3);
    (*partition)->nbMesures = 3;
    EltMesure *t = (EltMesure *)*(*partition)->tablesMesures[0];
    InitSignatureMesure(&t[1].signature, 3, 4);
    MarqueMiseAJourPartition(partition, kMajDebutsMesures | kMajLayout);
    ElementPageMep systeme = {};
    systeme.premiereMesure = 1;
    systeme.rectLayout.left = 50;
    int32_t x = 200;
    EXPECT_EQ(ConvertitXPage(doc, &systeme, &x), 200 - 176 + 50);
    EXPECT_EQ(x, 74);
    // A system starting past the table is placed on the extrapolated bar.
    systeme.premiereMesure = 4;
    x = 1000;
    EXPECT_EQ(ConvertitXPage(doc, &systeme, &x), 1000 - GetPositionMesure(partition, 4) + 50);
    EXPECT_EQ(ConvertitXPage(doc, nullptr, &x), x);

    DetachePartitionDocument(doc, partition);
    DisposePtrMem((Ptr)doc);
}

}  // namespace arithmetique_mesures_test
