// The mixers' channel settings: readers and their defaults, the writer
// spreading to attached staves, audio-track staves keeping their own
// values, instrument families and the knob value rule.
#include "BreMixageComplet.h"

#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreMixMaitre.h"
#include "BrePalettes.h"
#include "BrePlayKit.h"
#include "ModeleTestSupport.h"
#include "Portees.h"
#include "SINSTRUM.h"
#include "TypesPortees.h"

#include "Memory.h"

#include <gtest/gtest.h>

#include <memory>

namespace mixage_canaux_test {

// Every test gets its own score, built in SetUp and disposed in TearDown, so a role, type or
// instrument changed on a staff in one test never reaches the next.
struct MixageCanaux : ::testing::Test {
    PartitionHdl partition = nullptr;
    void SetUp() override { partition = PartitionDocumentQuatreQuatre(nullptr, 2, 3); }
    void TearDown() override { DisposePartition(partition); }
    PorteeHdl Portee(int16_t i) { return GetPortee(partition, i); }
    // Creates an instrument and makes it the staff's own by storing its index in the staff record.
    // The result points into the score's block and is no copy, so the tests can set fields through
    // it and see the readers react.
    Instrument *Donne(int16_t staff, int32_t son = 0)
    {
        const int16_t i = CreeInstrument(partition, son, "Piano", kSortieZels);
        (*Portee(staff))->indexInstrument = i;
        return &(*partition)->instruments[i];
    }
};

TEST_F(MixageCanaux, ANewStaffReadsFullVolumeCentrePanAndNoFader)
{
    // The first pass reads the staff as the new score leaves it, the second after it has been
    // given a newly created instrument. Both must give the same defaults.
    for (int with = 0; with < 2; with++) {
        if (with)
            Donne(0);
        EXPECT_EQ(GetVolumeMixage(Portee(0)), 127);
        EXPECT_EQ(GetPanoramiqueMixage(Portee(0)), 64);
        EXPECT_EQ(GetFaderMixage(Portee(0)), 0);
    }
    Instrument *ins = &(*partition)->instruments[(*Portee(0))->indexInstrument];
    // The flag is still 0, so the 64 read above was the default and not a stored pan.
    EXPECT_EQ(ins->panFixe, 0);
    // Writes the very number the default gives. The reader returns 64 before and after, so only
    // panFixe can tell a chosen centre from an unset one.
    SetValeurMixagePortee(partition, Portee(0), kMixagePan, 64, true);
    EXPECT_EQ(ins->panFixe, 1);
    EXPECT_EQ(GetPanoramiqueMixage(Portee(0)), 64);
    SetValeurMixagePortee(partition, Portee(0), kMixageFader, 90, true);
    EXPECT_EQ(GetFaderMixage(Portee(0)), 90);
}

TEST_F(MixageCanaux, StoredValuesAreReadWithinRangeAndUnsetOnesAsDefaults)
{
    Instrument *ins = Donne(0);
    // One number goes into both volume and pan, and the flag decides whether it counts. With the
    // flag at 1, 200 reads as 127; with the flag at 0, a stored 30 is ignored and the readers give
    // 127 and 64.
    struct Cas {
        uint8_t fixe;
        int16_t stocke;
        int16_t volume, pan;
    } cas[] = {
        {1, 200, 127, 127}, {1, -5, 0, 0}, {1, 30, 30, 30}, {0, 30, 127, 64},
    };
    for (const Cas &c : cas) {
        ins->volumeFixe = ins->panFixe = c.fixe;
        // Through the cast -5 becomes 65531. The expected 0 means that the readers take it as a
        // negative number; taken as a large positive one it would be limited to 127.
        ins->volume = ins->pan = (uint16_t)c.stocke;
        EXPECT_EQ(GetVolumeMixage(Portee(0)), c.volume) << c.stocke << " set " << int(c.fixe);
        EXPECT_EQ(GetPanoramiqueMixage(Portee(0)), c.pan) << c.stocke << " set " << int(c.fixe);
    }
    ins->volumeFixe = 0;
    // The flag was just cleared, so reading 40 instead of the default 127 depends on the writer
    // setting volumeFixe along with the value.
    SetValeurMixagePortee(partition, Portee(0), kMixageVolume, 40, false);
    EXPECT_EQ(ins->volumeFixe, 1);
    EXPECT_EQ(GetVolumeMixage(Portee(0)), 40);
}

TEST_F(MixageCanaux, APianoVolumeWriteReachesItsAttachedStaffsInstrument)
{
    // Staff 1 is the piano's second staff; staff 2 is a separate staff.
    Instrument *piano = Donne(0);
    (*Portee(1))->dependance = 6;
    (*Portee(1))->porteeReference = (*Portee(0))->index;
    Donne(2);
    SetValeurMixagePortee(partition, Portee(0), kMixageVolume, 90, true);
    EXPECT_EQ(piano->volume, 90);

    Instrument *second = Donne(1);
    // Donne(1) has added an instrument to the same block, so the address is taken again from the
    // staff's index.
    piano = &(*partition)->instruments[(*Portee(0))->indexInstrument];
    SetValeurMixagePortee(partition, Portee(0), kMixageVolume, 50, true);
    EXPECT_EQ(GetVolumeMixage(Portee(0)), 50);
    second = &(*partition)->instruments[(*Portee(1))->indexInstrument];
    // Looks at the record itself: the attached staff has its own instrument, and both the value
    // and its flag must have been stored there.
    EXPECT_EQ(second->volume, 50);
    EXPECT_EQ(second->volumeFixe, 1);
    // Staff 2 is not attached to staff 0, so the spreading must pass it by and leave the default.
    EXPECT_EQ(GetVolumeMixage(Portee(2)), 127);

    // A staff marked as following only by its role 4 needs its attached byte.
    (*Portee(1))->dependance = 4;
    (*Portee(1))->exclusionMixage = 0;
    SetValeurMixagePortee(partition, Portee(0), kMixageVolume, 20, true);
    // The staff keeps the 50 of the earlier write, because role 4 with the byte at 0 does not
    // follow.
    EXPECT_EQ(GetVolumeMixage(Portee(1)), 50);
    (*Portee(1))->exclusionMixage = 1;
    // The same write as before, with only exclusionMixage changed to 1. Whatever the field's name
    // suggests, 1 is the value that lets the staff follow.
    SetValeurMixagePortee(partition, Portee(0), kMixageVolume, 20, true);
    EXPECT_EQ(GetVolumeMixage(Portee(1)), 20);
}

TEST_F(MixageCanaux, AnAudioTrackKeepsItsValuesInItsOwnRecord)
{
    Donne(1);
    Donne(2);
    PorteeHdl piste = Portee(1);
    (*piste)->type = kPortePisteAudio;
    Instrument *autre = &(*partition)->instruments[(*Portee(2))->indexInstrument];
    // A copy by value, taken before the writes, so that the instrument's earlier pan can be put
    // back further down.
    const Instrument propre = (*partition)->instruments[(*piste)->indexInstrument];
    SetValeurMixagePortee(partition, piste, kMixagePan, 10, true);
    SetValeurMixagePortee(partition, piste, kMixageVolume, 70, true);
    EXPECT_EQ(GetPanoramiqueMixage(piste), 10);
    EXPECT_EQ(GetVolumeMixage(piste), 70);
    // For an audio track the record's slot 0 holds the pan and slot 2 the volume.
    EXPECT_EQ((*piste)->mixagePortee[0], 10);
    EXPECT_EQ((*piste)->mixagePortee[2], 70);
    EXPECT_EQ(autre->panFixe, 0);
    EXPECT_EQ(autre->volume, 127);
    // Its own instrument follows, but the reader keeps to the record.
    Instrument *sien = &(*partition)->instruments[(*piste)->indexInstrument];
    EXPECT_EQ(sien->pan, 10);
    // The instrument's pan goes back to what it was before the write, while mixagePortee still
    // holds 10. The next read shows which of the two the reader uses.
    sien->pan = propre.pan;
    EXPECT_EQ(GetPanoramiqueMixage(piste), 10);
}

TEST(MixageFamilles, SoundNumbersGroupByGeneralMidiCategory)
{
    // 12799, 12800 and 19999 share family 6 and 20000 gives 8, so nothing changes at 12800 and the
    // step comes right after 19999.
    struct Cas {
        int32_t son;
        int16_t famille;
    } cas[] = {{0, 2}, {12799, 6}, {12800, 6}, {19999, 6}, {20000, 8}, {7300, 4}, {3300, 0}, {4000, 5}, {2400, 1}};
    for (const Cas &c : cas)
        EXPECT_EQ(FamilleNumeroSon(c.son), c.famille) << c.son;
}

TEST_F(MixageCanaux, RhythmStavesAndAudioStreamsHaveTheirOwnFamilies)
{
    // The conditions pile up to show their precedence: sound 3300 alone gives 0, a stream number
    // overrides it with 9, and the rhythm type gives 8 although fluxPiste is still 3.
    Donne(0, 3300);
    EXPECT_EQ(FamilleSon(Portee(0)), 0);
    (*Portee(0))->fluxPiste = 3;
    EXPECT_EQ(FamilleSon(Portee(0)), 9);
    (*Portee(0))->type = kPorteeRythme;
    EXPECT_EQ(FamilleSon(Portee(0)), 8);
}

TEST(MixageBouton, ThePointAroundTheKnobGivesItsValue)
{
    const Rect r = {0, 0, 36, 36};
    // The numbers fit a dead sector at the bottom, 90 or 45 degrees wide, with 0 to 127 spread
    // over the rest. The left point lies 90 degrees from the bottom: (90 - 45) / 270 * 127 is
    // about 21, and (90 - 22.5) / 315 * 127 about 27.
    struct Cas {
        int16_t h, v, complet, compact;
    } cas[] = {{0, 18, 21, 27}, {18, 0, 63, 63}, {36, 18, 106, 100}, {18, 36, 0, 0}};
    for (const Cas &c : cas) {
        // Point takes v before h, the reverse of the order in the table.
        const Point p = {c.v, c.h};
        EXPECT_EQ(ValeurBoutonMixage(&r, p, 90, nullptr), c.complet) << c.h << "," << c.v;
        EXPECT_EQ(ValeurBoutonMixage(&r, p, 45, nullptr), c.compact) << c.h << "," << c.v;
    }
}

TEST(MixageBouton, ADragThroughTheBottomStaysAtTheEndItCameFrom)
{
    const Rect r = {0, 0, 36, 36};
    struct Pas {
        Point p;
        int16_t valeur;
    };
    // From the lower left, through the bottom, up to the right.
    const Pas gauche[] = {{{34, 12}, 0}, {{36, 18}, 0}, {{34, 24}, 0}, {{30, 32}, 0}, {{18, 36}, 0}};
    // From the right, down through the bottom, to the lower left.
    const Pas droite[] = {{{18, 36}, 106}, {{30, 32}, 125}, {{36, 18}, 127}, {{34, 12}, 127}, {{30, 4}, 127}};
    for (const auto *trajet : {gauche, droite}) {
        // The drag's memory, passed to each call of one path. It must start again at -1 for the
        // next path, or the second drag would begin with the end reached by the first.
        int16_t quart = -1;
        // The paths are plain pointers here and carry no length, so both arrays must keep exactly
        // five steps.
        for (int i = 0; i < 5; i++)
            EXPECT_EQ(ValeurBoutonMixage(&r, trajet[i].p, 90, &quart), trajet[i].valeur)
                << (trajet == gauche ? "left " : "right ") << i;
    }
    // Without a drag the same points read where they are.
    EXPECT_EQ(ValeurBoutonMixage(&r, Point{30, 32}, 90, nullptr), 125);
    // This point ends the right-hand path, where it reads 127; alone it is just past the lower end
    // and gives 2.
    EXPECT_EQ(ValeurBoutonMixage(&r, Point{30, 4}, 90, nullptr), 2);
}

TEST(MixageMaitre, TheMasterVolumeReachesTheOutputOfThePlayedDocumentOnly)
{
    auto joue = std::make_unique<SDoc>();
    auto autre = std::make_unique<SDoc>();
    // The output block and the played document are global, so the test starts by clearing the one
    // and setting the other.
    FixePostTraitementJoue(nullptr);
    SetDocumentJoue(joue.get());
    SetVolumeMaitreMixage(joue.get(), kMixageVolume, 90);
    ASSERT_NE(GetPostTraitementJoue(), nullptr);
    EXPECT_EQ(GetPostTraitementJoue()->Volume, 90);
    // The rest of the block keeps its defaults.
    ReglagesPostTraitement defaut;
    InitPostTraitement(&defaut);
    EXPECT_EQ(GetPostTraitementJoue()->IsAgc, defaut.IsAgc);
    // The other document is not the one being played, so its 10 must not replace the 90.
    SetVolumeMaitreMixage(autre.get(), kMixageVolume, 10);
    EXPECT_EQ(GetPostTraitementJoue()->Volume, 90);
    // Zero is a volume like the others and must not be taken for an unset one.
    SetVolumeMaitreMixage(joue.get(), kMixageVolume, 0);
    EXPECT_EQ(GetPostTraitementJoue()->Volume, 0);
    // Both globals are cleared before the unique_ptrs destroy the documents, so that no later test
    // finds a pointer to a dead one.
    SetDocumentJoue(nullptr);
    FixePostTraitementJoue(nullptr);
}

// An untouched document plays at its settings' default volume: applying its
// master volume (as any volume gesture does) leaves the output as it was.
TEST(MixageMaitre, AnUntouchedDocumentsVolumeIsTheOutputsDefault)
{
    // The document comes from AlloueDocument and goes back through DisposePtrMem; the default
    // deleter would call delete on it.
    struct Libere {
        void operator()(SDoc *d) const { DisposePtrMem((Ptr)d); }
    };
    std::unique_ptr<SDoc, Libere> joue(AlloueDocument());
    FixePostTraitementJoue(nullptr);
    SetDocumentJoue(joue.get());
    ReglagesPostTraitement defaut;
    InitPostTraitement(&defaut);
    EXPECT_EQ(GetVolumeSortieDocument(joue.get()), defaut.Volume);
    AppliqueVolumePostTraitement(joue.get());
    ASSERT_NE(GetPostTraitementJoue(), nullptr);
    EXPECT_EQ(GetPostTraitementJoue()->Volume, defaut.Volume);
    SetDocumentJoue(nullptr);
    FixePostTraitementJoue(nullptr);
}

TEST(MixageMaitre, TheFullMixerIsAnimatedOnlyWhileOpenAndPlaying)
{
    // Palettes stay registered for the whole process, so another test may already have registered
    // this one.
    if (!GetPaletteParId(kPaletteMixageComplete))
        EnregistrePaletteMixageComplete();
    DescripteurPalette *p = GetPaletteParId(kPaletteMixageComplete);
    ASSERT_NE(p, nullptr);
    auto doc = std::make_unique<SDoc>();
    struct Cas {
        uint8_t ouverte;
        bool joue, anime;
    } cas[] = {{0, false, false}, {1, false, false}, {0, true, false}, {1, true, true}};
    for (const Cas &c : cas) {
        // Only the descriptor's flag is set; no window is opened for these cases.
        p->ouverte = c.ouverte;
        SetDocumentJoue(c.joue ? doc.get() : nullptr);
        EXPECT_EQ(EstMixageCompletAnime() != 0, c.anime) << int(c.ouverte) << c.joue;
    }
    // The descriptor outlives the test, so it must not be left marked as open.
    p->ouverte = 0;
    SetDocumentJoue(nullptr);
}

}  // namespace mixage_canaux_test
