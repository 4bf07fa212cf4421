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

#include <cstring>

namespace plages_partition_test {

namespace {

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
        RythmeGuitare &r = ((RythmeGuitare *)*(*presse)->rythmesGuitare)[n];
        ((PisteRythme *)*r.pistes)[k].instrument = instrument;
        return n;
    }
    ContexteImportRythmes Contexte()
    {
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
    const int16_t motifsAvant = (*d.partition)->rythmesGuitare ? (*d.partition)->nbRythmesGuitare : 0;
    const int16_t instrumentsAvant = CompteInstrumentsAlloues(d.partition);
    for (int collage = 0; collage < 2; collage++) {
        SCOPED_TRACE(collage);
        ContexteImportRythmes c = Contexte();
        const int16_t a = ImporteRythmeGuitare(&c, avec), b = ImporteRythmeGuitare(&c, sans);
        EXPECT_EQ(a, motifsAvant);
        EXPECT_EQ(b, motifsAvant + 1);
        EXPECT_EQ((*d.partition)->nbRythmesGuitare, motifsAvant + 2);
        EXPECT_EQ(CompteInstrumentsAlloues(d.partition), instrumentsAvant + 1);
        const int16_t slot = InstrumentPiste(a);
        ASSERT_GE(slot, 0);
        EXPECT_STREQ((*d.partition)->instruments[slot].nom, "Steel guitar");
        EXPECT_EQ((*d.partition)->instruments[slot].index, slot);
        EXPECT_EQ(InstrumentPiste(b), -1);
    }
    ContexteImportRythmes c = Contexte();
    EXPECT_EQ(ImporteRythmeGuitare(&c, 7), -1);
}

TEST_F(Plages, CopiedScoresOwnTheirRangeObjects)
{
    BandeHdl copie = CopiePlagesPartition(d.partition);
    ASSERT_NE(copie, nullptr);
    EXPECT_NE(copie, (*d.partition)->rythmeSecondaire);
    DisposePlagesPartition(d.partition);
    EXPECT_EQ((*d.partition)->rythmeSecondaire, nullptr);
    EXPECT_EQ((*copie)->genre, (uint32_t)kBandeRythmes); // still whole
    (*d.partition)->rythmeSecondaire = copie;
    EXPECT_EQ(GetHauteurBandeauPlages(d.doc), 0);
}

} // namespace

TEST_F(Plages, ADeletedStaffTakesItsRangesAndLaterRowsMoveUp)
{
    BandeHdl bande = (*d.partition)->rythmeSecondaire;
    ASSERT_NE(bande, nullptr);
    // Rows are staves: two ranges on staff 1, one each on staves 0 and 2.
    ASSERT_EQ(AjoutePlageBande(bande, -1, 0, 0, 1, 4), 0);
    ASSERT_EQ(AjoutePlageBande(bande, -1, 1, 2, 3, 5), 1);
    ASSERT_EQ(AjoutePlageBande(bande, -1, 2, 4, 9, 6), 2);
    ASSERT_EQ(AjoutePlageBande(bande, -1, 1, 6, 7, 7), 3);
    (*bande)->lignesMuettes[2] = 1;
    (*bande)->selection = 2;

    PlagesSupprimePortee(d.partition, 1);
    bande = (*d.partition)->rythmeSecondaire;
    ASSERT_EQ((int)(*bande)->nbPlages, 2);
    PlageBande p[2];
    memcpy(p, GetPlagesBande(bande), sizeof p); // the ranges follow the header unaligned
    EXPECT_EQ((int)p[0].ligne, 0);
    EXPECT_EQ((int)p[0].valeur, 4);
    EXPECT_EQ((int)p[1].ligne, 1);
    EXPECT_EQ((int)p[1].valeur, 6);
    EXPECT_EQ((int)(*bande)->lignesMuettes[1], 1); // the muted row moved with its staff
    EXPECT_EQ((int)(*bande)->lignesMuettes[2], 0);
    EXPECT_EQ((int)(*bande)->selection, 1);
    EXPECT_EQ((int)(*bande)->derniereMesure, 9);

    // An index outside the rows and a score without ranges change nothing.
    PlagesSupprimePortee(d.partition, -1);
    PlagesSupprimePortee(d.partition, 500);
    EXPECT_EQ((int)(*bande)->nbPlages, 2);
    DisposePlagesPartition(d.partition);
    PlagesSupprimePortee(d.partition, 0);
}

}  // namespace plages_partition_test
