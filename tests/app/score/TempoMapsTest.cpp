// Tempo maps and played time: ticks to milliseconds through tempo changes,
// fixed-tempo conversions and the play order's two timelines.
#include "ArithmetiqueMesures.h"
#include "BrePlayKit.h"
#include "ModeleTestSupport.h"
#include "TempoMaps.h"

#include <gtest/gtest.h>

#include <vector>

namespace tempo_maps_test {

namespace {

// Installs a play order over bars (one segment per played bar) and one
// jump mark so that the order is in use.
void InstalleOrdreJeu(PartitionHdl partition, const std::vector<int32_t> &mesures)
{
    Handle h = NewHandleMem(0, TELO_FOURCC('t', 'e', 's', 't'));
    int32_t joue = 0;
    for (int32_t m : mesures) {
        EntreeOrdreJeu e = {joue, 0, m, GetDebutMesure(partition, m)};
        PtrAndHandMem(&e, h, sizeof e);
        joue += GetDureeMesure(partition, (int16_t)m);
    }
    (*partition)->ordreJeu = h;
    (*partition)->nbOrdreJeu = (int16_t)mesures.size();
    (*partition)->ordreJeuPresent = 1;
    (*partition)->renvois = NewHandleMemClear(196, TELO_FOURCC('t', 'e', 's', 't'));
    (*partition)->nbRenvois = 1;
    (*partition)->derniereMesureRenvoi = 1;
    LibereTempoMaps(partition);
}

} // namespace

TEST(TempoMaps, ConstantTempoConvertsBothWays)
{
    PartitionHdl partition = PartitionAvecMesures({{4, 4}, {4, 4}});
    (*partition)->tempo = 120;
    EXPECT_EQ(TicksToMs(partition, 40320, false), 500);
    EXPECT_EQ(MsToTicks(partition, 500, false), 40320u);
    EXPECT_EQ(TicksToMs(partition, 0, true), 0);
    EXPECT_EQ(MsToTicks(partition, -1, false), 0u);
    EXPECT_EQ(TicksToMs(nullptr, 40320, false), 0);
    DisposePartition(partition);
}

TEST(TempoMaps, TempoChangeStartsANewEntry)
{
    PartitionHdl partition = PartitionAvecMesures({{4, 4}, {4, 4}});
    (*partition)->tempo = 120;
    ASSERT_TRUE(AjoutePointTempo(partition, 80640, 60.0f));
    EXPECT_EQ(TicksToMs(partition, 120960, false), 2000);
    EXPECT_EQ(MsToTicks(partition, 2000, false), 120960u);
    ASSERT_NE((*partition)->tempoMaps[0], nullptr);
    ASSERT_EQ(GetTailleHandle((*partition)->tempoMaps[0]), (Size)(2 * sizeof(EntreeTempoMap)));
    const EntreeTempoMap *c = (const EntreeTempoMap *)*(*partition)->tempoMaps[0];
    EXPECT_EQ(+(c[1].tick), 80640u);
    EXPECT_EQ(+(c[1].temps), 1000.0f);
    // A change off the 2520-tick grid is kept at the grid point before it:
    // 200000 acts from 199080 (3937.5 ms), then 2520 ticks at 120.
    ASSERT_TRUE(AjoutePointTempo(partition, 200000, 120.0f));
    EXPECT_EQ((*partition)->tempoMaps[0], nullptr); // dropped by the change
    EXPECT_EQ(TicksToMs(partition, 201600, false), 3969);
    EXPECT_EQ(TicksToMs(partition, 201600 + 40320, false), 4469);
    c = (const EntreeTempoMap *)*(*partition)->tempoMaps[0];
    EXPECT_EQ(+(c[2].tick), 199080u);
    DisposePartition(partition);
}

TEST(TempoMaps, FixedTempoConversions)
{
    PartitionHdl partition = PartitionAvecMesures({{4, 4}});
    (*partition)->tempo = 120;
    EXPECT_EQ(TicksVersMsTempoFixe(partition, 40320), 500);
    EXPECT_EQ(MsVersTicksTempoFixe(partition, 500), 40320);
    (*partition)->tempo = 0;
    EXPECT_EQ(TicksVersMsTempoFixe(partition, 1), 2147483647);
    EXPECT_EQ(TicksVersMsTempoFixeBis(partition, 0), 0);
    // A tempo of 0 is not used for the map: it would make every tick endless.
    EXPECT_EQ(TicksToMs(partition, 40320, false), 500);
    DisposePartition(partition);
}

TEST(TempoMaps, PlayOrderMapsPlayedTimeToNotatedTime)
{
    PartitionHdl partition = PartitionAvecMesures({{4, 4}, {3, 4}, {4, 4}});
    InstalleOrdreJeu(partition, {0, 1, 0, 1, 2}); // a repeat of bars 0 and 1
    const uint32_t d0 = 161280, d1 = 120960;
    EXPECT_EQ(ConvertitTempsNoteEnJoue(partition, d0, true), d0 + d1 + d0);
    EXPECT_EQ(ConvertitTempsNoteEnJoue(partition, d0, false), d0);
    EXPECT_EQ(ConvertitTempsNoteEnJoue(partition, d0 + 100, true), d0 + d1 + d0 + 100);
    EXPECT_EQ(ConvertitTempsJoueEnNote(partition, d0 + d1 + 500), 500u);
    EXPECT_EQ(ConvertitTempsJoueEnNote(partition, 2 * (d0 + d1) + 7), d0 + d1 + 7);
    int32_t decalage;
    EXPECT_EQ(GetSegmentJoueAuTemps(partition, d0 + d1 + d0 + 9, &decalage), 3);
    EXPECT_EQ(decalage, 9);
    EXPECT_EQ(GetDebutMesureJouee(partition, 3), d0 + d1 + d0);
    EXPECT_EQ(GetPositionOrdreJeuMesure(partition, 1), 1);
    EXPECT_EQ(GetOccurrenceMesureOrdreJeu(partition, 1, 1), 3);
    EXPECT_EQ(GetOccurrenceMesureOrdreJeu(partition, 2, 1), -1);

    // The played map runs through the repeat: a tempo change in bar 1
    // applies to both passes, at 120 then 60 quarters per minute.
    (*partition)->tempo = 120;
    AjoutePointTempo(partition, d0, 60.0f);
    int32_t premierPassage = TicksToMs(partition, d0 + d1, true);
    EXPECT_EQ(premierPassage, 2000 + 3000);
    EXPECT_EQ(TicksToMs(partition, d0 + d1 + d0, true), premierPassage + 2000);
    EXPECT_EQ(TicksToMs(partition, 2 * (d0 + d1), true), premierPassage + 2000 + 3000);
    DisposePartition(partition);
}

// Inside a pass of conversions the played starts and the positions of
// bars come from tables: every conversion gives what it gives outside one,
// with a play order of repeats and without one, at bar lines, inside bars
// and past the last bar; a play order changed during the pass is followed.
TEST(TempoMaps, APassConvertsAsSingleConversionsDo)
{
    PartitionHdl partition = PartitionAvecMesures({{4, 4}, {3, 4}, {4, 4}, {2, 4}});
    const std::vector<uint32_t> temps = {0, 1, 161280, 161281, 282240, 300000, 443520, 524160, 700000};
    for (const std::vector<int32_t> &ordre :
         {std::vector<int32_t>{}, {0, 1, 0, 1, 2, 3}, {0, 1, 2, 1, 2, 3, 0}, {3, 2, 1}}) {
        SCOPED_TRACE(::testing::PrintToString(ordre));
        if (!ordre.empty())
            InstalleOrdreJeu(partition, ordre);
        std::vector<uint32_t> seules;
        for (uint32_t t : temps)
            for (Boolean dernier : {false, true})
                seules.push_back(ConvertitTempsNoteEnJoue(partition, t, dernier));
        for (int32_t n = 0; n < 12; n++)
            seules.push_back(GetDebutMesureJouee(partition, n));
        DebutPasseTempsJoues(partition);
        DebutPasseTempsJoues(partition); // passes nest
        std::vector<uint32_t> enPasse;
        for (uint32_t t : temps)
            for (Boolean dernier : {false, true})
                enPasse.push_back(ConvertitTempsNoteEnJoue(partition, t, dernier));
        for (int32_t n = 0; n < 12; n++)
            enPasse.push_back(GetDebutMesureJouee(partition, n));
        FinPasseTempsJoues(partition);
        EXPECT_EQ(enPasse, seules);
        if (!ordre.empty()) {
            // A new order inside the pass: its tables are made again.
            InstalleOrdreJeu(partition, {2, 3});
            EXPECT_EQ(GetDebutMesureJouee(partition, 1), 161280u);
            EXPECT_EQ(ConvertitTempsNoteEnJoue(partition, 443520, false), 161280u);
        }
        FinPasseTempsJoues(partition);
    }
    DisposePartition(partition);
}

TEST(TempoMaps, WithoutPlayOrderTimelinesCoincide)
{
    PartitionHdl partition = PartitionAvecMesures({{4, 4}, {3, 4}});
    EXPECT_EQ(ConvertitTempsJoueEnNote(partition, 200000), 200000u);
    EXPECT_EQ(ConvertitTempsNoteEnJoue(partition, 200000, true), 200000u);
    EXPECT_EQ(GetSegmentJoue(partition, 200000), 1);
    (*partition)->selection.left = 161280 - 3;
    (*partition)->selection.right = 161280 + 1;
    int32_t premiere, derniere;
    GetMesuresSpanPartition(partition, &premiere, &derniere, false);
    EXPECT_EQ(premiere, 1);
    EXPECT_EQ(derniere, 1);
    DisposePartition(partition);
}

}  // namespace tempo_maps_test
