// Sample, clock and musical time converters: single-precision products,
// truncation, rate 0, the played-to-notated bar mapping of a playing
// order, the sample under a window point and the samples of a played bar.
#include "BREPOBJ.h"
#include "BreAffichagePisteNumerique.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreDriverSortie.h"
#include "BreOrdreJeu.h"
#include "Flux.h"
#include "ModeleTestSupport.h"
#include "Portees.h"
#include "SPOSITIO.h"
#include "SRESOLUT.h"
#include "TempoMaps.h"
#include "TempsEchantillons.h"
#include "TypesPortees.h"

#include <gtest/gtest.h>

#include <vector>

namespace temps_echantillons_test {

namespace {

// Checks the conversions between samples, milliseconds, ticks and duration units of a hundredth of
// a millisecond, where 100000 units make one second. The plain converters take a rate in whole
// hertz, as k44 is, while a staff stores its rate shifted left by 16 bits, with the fraction
// below. The first tests call converters on bare values, a staff or a score. The later ones use
// DocumentPiste, which adds a document and an optional playing order, to map played bars, find the
// sample under a point and read a bar from a stream.
const uint32_t k44 = 44100;

struct Conversion {
    const char *nom;
    int32_t (*f)(uint32_t, int32_t);
    uint32_t frequence;
    int32_t entree, attendu;
};

TEST(TempsEchantillons, ConvertersTruncateAndFormMillisecondProductsInSinglePrecision)
{
    // Results are cut toward zero: -1 sample is -100000 / 44100 = -2.27 units, giving -2 where
    // rounding down would give -3. In the hour case, 158759993344 / 1000 gives 158759993, 7
    // samples short of the exact product.
    const Conversion cas[] = {
        {"samples to units", EchantillonsEnDuree, k44, 44100, 100000},
        {"units to samples", DureeEnEchantillonsFrequence, k44, 100000, 44100},
        {"samples to ms", EchantillonsEnMs, k44, 22050, 500},
        {"ms to samples", MsEnEchantillons, k44, 500, 22050},
        // 3600000 x 44100 in single precision is 158759993344, not 1.5876e11.
        {"an hour to samples", MsEnEchantillons, k44, 3600000, 158759993},
        {"negative samples to units", EchantillonsEnDuree, k44, -1, -2},
        // A staff without a track has rate 0: 0, never a division by it.
        {"samples to units at rate 0", EchantillonsEnDuree, 0, 44100, 0},
        {"samples to ms at rate 0", EchantillonsEnMs, 0, 44100, 0},
        {"ms to samples at rate 0", MsEnEchantillons, 0, 500, 0},
    };
    for (const Conversion &c : cas)
        EXPECT_EQ(c.f(c.frequence, c.entree), c.attendu) << c.nom;
}

TEST(TempsEchantillons, TrackConvertersUseTheIntegerPartOfTheTrackRateAndAcceptNoTrack)
{
    PartitionHdl partition = PartitionAvecMesures({{4, 4}});
    NouvellePortee(partition, kPortePisteAudio);
    PorteeHdl p = (*partition)->portees[0];
    // A new audio staff gets a format and a stream: take them away.
    (*p)->frequencePiste = 0;
    (*p)->fluxPiste = 0;
    // With neither rate nor stream the staff has no length, and the converter returns 0 as well.
    EXPECT_EQ(GetDureePiste(p), 0);
    EXPECT_EQ(EchantillonsEnDureePiste(p, 44100), 0);
    (*p)->frequencePiste = (k44 << 16) | 0x8000; // 44100.5: the fraction is ignored
    (*p)->fluxPiste = NewFlux("FlxStaff", 0, kStockageMemoire, k44 << 16, 16);
    GrowFlux((*p)->fluxPiste, 88200);
    // The stream's size counts samples, not bytes: 88200 of them at 44100 Hz last two seconds, the
    // 200000 units expected next.
    ASSERT_EQ(GetTailleFlux((*p)->fluxPiste), 88200u);
    EXPECT_EQ(GetDureePiste(p), 200000);
    // 441 samples at 44100 Hz are 10 ms, or 1000 units. Keeping the half hertz would give 999.99,
    // cut to 999.
    EXPECT_EQ(EchantillonsEnDureePiste(p, 441), 1000);
    EXPECT_EQ(DureeEnEchantillons(p, 100000), 44100);
    DisposePartition(partition);
}

TEST(TempsEchantillons, DurationUnitsGoToWholeMillisecondsTowardZero)
{
    PartitionHdl partition = PartitionAvecMesures({{4, 4}, {4, 4}});
    // Guards the next check: if 1 ms and 2 ms fell on the same tick, it could not tell 199 units
    // cut to 1 ms from 199 rounded up to 2.
    EXPECT_NE(MsToTicks(partition, 1, 1), MsToTicks(partition, 2, 1));
    EXPECT_EQ(DureeEnTicksJoues(partition, 199), MsToTicks(partition, 1, 1));
    EXPECT_EQ(DureeEnTicksJoues(partition, -199), MsToTicks(partition, -1, 1));
    EXPECT_EQ(TicksJouesEnDuree(partition, 40320), TicksToMs(partition, 40320, 1) * 100);
    int32_t debut = -1, fin = -1;
    // The bounds are preset to -1 so that a value left unwritten shows. Bar 1 is the last bar, so
    // its end is the start of bar 2, one past the score.
    EXPECT_EQ(GetBornesMesureJoueeEnDuree(partition, 1, &debut, &fin), 0);
    EXPECT_EQ(debut, GetDebutMesureJoueeEnMs(partition, 1) * 100);
    EXPECT_EQ(fin, GetDebutMesureJoueeEnMs(partition, 2) * 100);
    EXPECT_LT(debut, fin);
    DisposePartition(partition);
}

// A document whose score has `mesures` 4/4 bars, one audio staff at 44100
// Hz and, when given, a playing order of those notated bars.
struct DocumentPiste {
    SDoc *doc = AlloueDocument();
    PartitionHdl partition;
    PorteeHdl portee;
    DocumentPiste(int16_t mesures, const std::vector<int32_t> &ordre = {})
    {
        partition = PartitionDocumentQuatreQuatre(doc, mesures, 0);
        portee = NouvellePortee(partition, kPortePisteAudio);
        (*portee)->frequencePiste = k44 << 16;
        // Without an order the score keeps its notated sequence, and played and notated bars have
        // the same index.
        if (ordre.empty())
            return;
        // The block is cleared and only mesure is filled in, so the entries carry no start times.
        // This order serves lookups by bar index, not by time.
        Handle h = NewHandleMemClear((Size)(ordre.size() * sizeof(EntreeOrdreJeu)), TELO_FOURCC('o', 'r', 'd', 'j'));
        for (size_t i = 0; i < ordre.size(); i++)
            ((EntreeOrdreJeu *)*h)[i].mesure = ordre[i];
        (*partition)->ordreJeu = h;
        (*partition)->nbOrdreJeu = (int16_t)ordre.size();
        (*partition)->ordreJeuPresent = 1;
    }
    // Tests release neither the score nor the staff themselves; this runs when the fixture leaves
    // scope, even after a failed ASSERT.
    ~DocumentPiste() { LibereDocumentNatif(doc); }
};

TEST(TempsEchantillons, PlayedBarsMapToNotatedBarsAndPassesThroughThePlayingOrder)
{
    struct Cas {
        std::vector<int32_t> ordre;
        // Both indexes and the pass count from 0. In 0 1 2 3 4 3 5, played bars 3 and 5 are both
        // notated bar 3, in passes 0 and 1. Past the end the count runs on: entry 9 of the
        // ten-entry order holds bar 7, so played bar 12 gives 7 + 3 = 10.
        int32_t jouee, mesure, passage;
    } cas[] = {
        {{}, 6, 6, 0},                                  // no order: the bar itself
        {{0, 1, 2, 3, 4, 5, 6, 7, 3, 7}, 12, 10, 0},    // past the order: after its last bar
        {{0, 1, 2, 3, 4, 3, 5}, 5, 3, 1},               // the second playing of bar 3
        {{0, 1, 2, 3, 4, 3, 5}, 3, 3, 0},
    };
    for (const Cas &c : cas) {
        DocumentPiste d(12, c.ordre);
        int32_t mesure = -1, passage = -1;
        GetMesureNoteeDeMesureJouee(d.doc, c.jouee, &mesure, &passage);
        EXPECT_EQ(mesure, c.mesure) << c.jouee;
        EXPECT_EQ(passage, c.passage) << c.jouee;
    }
}

TEST(TempsEchantillons, APointOffEveryRowHasNoSample)
{
    DocumentPiste d(4);
    const LongPoint dehors = {10, -1000};
    EXPECT_EQ(GetEchantillonAuPoint(d.doc, d.portee, dehors), -1);
    // -100000 / 44100 truncated.
    EXPECT_EQ(GetDureeAuPoint(d.doc, d.portee, dehors), -2);
}

TEST(TempsEchantillons, APointInABarRowGivesTheSampleOfItsTime)
{
    DocumentPiste d(4);
    // The staff's band as the layout places it.
    (*d.portee)->rectLayout = LongRect{0, kDroiteRectLayout, 100, 164};
    LongRect r;
    RectCellulePiste(d.partition, d.portee, 2, 0, &r);
    // An empty cell would put the point below outside the row, so the rectangle must have an area
    // first.
    ASSERT_GT(r.right, r.left);
    ASSERT_GT(r.bottom, r.top);
    const LongPoint debut = {r.left, r.top + 1};
    // The expected value goes from x to ticks, played milliseconds and samples with the same
    // converters, so this test is about finding the row and the time under the point.
    const int32_t attendu = MsEnEchantillons(k44, TicksToMs(d.partition, PositionXVersTemps(d.partition, r.left), 1));
    EXPECT_EQ(GetEchantillonAuPoint(d.doc, d.portee, debut), attendu);
    // Bar 2 starts after time 0, so a positive sample rules out both the -1 of a miss and a lookup
    // stuck at the start.
    EXPECT_GT(attendu, 0);
}

TEST(TempsEchantillons, ABarWithoutSamplesReadsNullAndLeavesTheCountAlone)
{
    DocumentPiste d(2);
    (*d.portee)->frequencePiste = 0; // no rate: the bar spans no sample
    // An arbitrary preset shows that nb is not written on this path; the null pointer is what
    // tells a caller there is nothing to read.
    int32_t nb = 1234;
    EXPECT_EQ(LitEchantillonsMesureJouee(d.partition, d.portee, 0, &nb), nullptr);
    EXPECT_EQ(nb, 1234);
}

TEST(TempsEchantillons, ThePlayedBarsSamplesAreReadFromTheTrackStream)
{
    DocumentPiste d(2);
    const int32_t debut = GetDebutMesureJoueeEnEchantillons(d.partition, k44, 1);
    // The end is exclusive: it is the first sample of bar 2, so played bar 1 covers debut to fin -
    // 1.
    const int32_t fin = GetDebutMesureJoueeEnEchantillons(d.partition, k44, 2);
    ASSERT_GT(fin, debut);
    std::vector<int16_t> sons((size_t)fin + 10);
    // The ramp stays within 16 bits and neighbouring samples always differ, so a read shifted by
    // one sample fails the checks below.
    for (size_t i = 0; i < sons.size(); i++)
        sons[i] = (int16_t)(i % 30000);
    const int16_t flux = NewFlux("Tst", 0, kStockageFichier, PackSampleRate(k44), 16);
    ASSERT_GT(flux, 0);
    WriteFluxNatif(sons.data(), (int32_t)sons.size(), flux);
    (*d.portee)->fluxPiste = flux;
    int32_t nb = 0;
    // The returned block belongs to the caller, who frees it with DisposePtrMem.
    int32_t *bloc = LitEchantillonsMesureJouee(d.partition, d.portee, 1, &nb);
    ASSERT_NE(bloc, nullptr);
    EXPECT_EQ(nb, fin - debut);
    // Each 16-bit sample sits in the upper half of a 32-bit value, hence the shift before
    // comparing.
    EXPECT_EQ(bloc[0] >> 16, sons[(size_t)debut]);
    EXPECT_EQ(bloc[nb - 1] >> 16, sons[(size_t)fin - 1]);
    DisposePtrMem((Ptr)bloc);
    (*d.portee)->fluxPiste = 0;
    // The staff's stream number is cleared first, so the staff no longer refers to this stream
    // when the fixture releases the document.
    DisposeFlux(flux);
}

} // namespace

}  // namespace temps_echantillons_test
