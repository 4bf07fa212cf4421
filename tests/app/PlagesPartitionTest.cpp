// Rhythm patterns brought in by pasted ranges: imported once with their
// instruments, reused by a second paste, tracks without an instrument kept
// so; and the range objects of copied scores kept apart.
#include "PlagesPartition.h"

#include "BREPOBJ.h"
#include "LectureTestSupport.h"
#include "Memory.h"
#include "SGSTRYTH.h"
#include "SINSTRUM.h"

#include <gtest/gtest.h>

namespace {

// Sets up two scores in one document: d.partition receives the imports, and presse is filled by
// Motif with one-track patterns. Contexte then describes presse's tables to ImporteRythmeGuitare,
// and InstrumentPiste reads the outcome from the receiving score. The first test checks that
// repeating an import adds nothing; the second checks who owns the range objects after a copy.
struct Plages : ::testing::Test {
    DocumentLecture d{1, 1, 120};
    PartitionHdl presse = nullptr; // stands for the clipboard's score
    void SetUp() override { presse = d.AjoutePartition(1, 1); }
    // A named pattern of the clipboard with one track on the instrument
    // (-1: none).
    int16_t Motif(const char *nom, int16_t instrument)
    {
        const int16_t n = AjouteRythmeGuitare(presse, false);
        EXPECT_GE(n, 0);
        NommeRythmeGuitare(presse, n, nom);
        const int16_t k = AjoutePisteRythme((*presse)->rythmesGuitare, n);
        EXPECT_GE(k, 0);
        // The array is read through its handle only after the track is added, since growing a
        // handle can move its block.
        RythmeGuitare &r = ((RythmeGuitare *)*(*presse)->rythmesGuitare)[n];
        ((PisteRythme *)*r.pistes)[k].instrument = instrument;
        return n;
    }
    ContexteImportRythmes Contexte()
    {
        // The counts are copied as they stand, so patterns and instruments must be added before
        // this call.
        return ContexteImportRythmes{d.partition, (*presse)->rythmesGuitare, (*presse)->nbRythmesGuitare,
                                     (*presse)->instruments, (*presse)->nbInstruments};
    }
    int16_t InstrumentPiste(int16_t motif)
    {
        const RythmeGuitare &r = ((RythmeGuitare *)*(*d.partition)->rythmesGuitare)[motif];
        return ((PisteRythme *)*r.pistes)[0].instrument;
    }
};

TEST_F(Plages, PastingTwiceAddsPatternsAndInstrumentsOnce)
{
    const int16_t guitare = CreeInstrument(presse, 25, "Steel guitar", kSortieZels);
    ASSERT_GE(guitare, 0);
    const int16_t avec = Motif("Strum", guitare), sans = Motif("Clap", -1);
    // A score without a pattern array counts as zero patterns.
    const int16_t motifsAvant = (*d.partition)->rythmesGuitare ? (*d.partition)->nbRythmesGuitare : 0;
    const int16_t instrumentsAvant = CompteInstrumentsAlloues(d.partition);
    // Both passes expect the same figures: starting from 0 patterns, a is 0, b is 1 and the total
    // is 2 each time.
    for (int collage = 0; collage < 2; collage++) {
        SCOPED_TRACE(collage);
        // A new context for each paste means the second one must find the earlier imports in the
        // receiving score.
        ContexteImportRythmes c = Contexte();
        const int16_t a = ImporteRythmeGuitare(&c, avec), b = ImporteRythmeGuitare(&c, sans);
        EXPECT_EQ(a, motifsAvant);
        EXPECT_EQ(b, motifsAvant + 1);
        EXPECT_EQ((*d.partition)->nbRythmesGuitare, motifsAvant + 2);
        EXPECT_EQ(CompteInstrumentsAlloues(d.partition), instrumentsAvant + 1);
        const int16_t slot = InstrumentPiste(a);
        ASSERT_GE(slot, 0);
        EXPECT_STREQ((*d.partition)->instruments[slot].nom, "Steel guitar");
        // The instrument's own index must match its slot in the receiving score, whatever its
        // number was in presse.
        EXPECT_EQ((*d.partition)->instruments[slot].index, slot);
        EXPECT_EQ(InstrumentPiste(b), -1);
    }
    ContexteImportRythmes c = Contexte();
    // 7 is neither of the two patterns made above, and the import must answer -1.
    EXPECT_EQ(ImporteRythmeGuitare(&c, 7), -1);
}

TEST_F(Plages, CopiedScoresOwnTheirRangeObjects)
{
    BandeHdl copie = CopiePlagesPartition(d.partition);
    ASSERT_NE(copie, nullptr);
    EXPECT_NE(copie, (*d.partition)->rythmeSecondaire);
    // The original goes first, so a block shared with the copy would show in the reads that
    // follow.
    DisposePlagesPartition(d.partition);
    EXPECT_EQ((*d.partition)->rythmeSecondaire, nullptr);
    EXPECT_EQ((*copie)->genre, (uint32_t)kBandeRythmes); // still whole
    (*d.partition)->rythmeSecondaire = copie;
    EXPECT_EQ(GetHauteurBandeauPlages(d.doc), 0);
}

} // namespace
