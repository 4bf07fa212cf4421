// Moving the player: the play-order walk and its bar snapping, the jump
// cache, the play range with the audible flags, and the mute flags.
#include "BrePosition.h"
#include "BreLectureDocument.h"
#include "LectureTestSupport.h"
#include "AllocationFailures.h"
#include "Renvois.h"

#include <gtest/gtest.h>

#include <cstring>

namespace bre_position_test {

// 161280 ticks make four quarter notes of 40320. The bars used here last one whole note, so bar n
// starts at n * kRonde.
static const int32_t kRonde = 161280;

TEST(Position, TimesNearABarBoundaryBelongToTheBarStartingThere)
{
    // t is the time asked for, debut the start of the bar it is counted in, element the index of
    // the next element that staff 0 plays.
    struct Cas {
        int32_t t;
        int16_t mesure;
        int32_t debut;
        int32_t element;
    };
    // One whole note per bar: the cursor is on the bar's note, or on the
    // next note when the time lies inside a bar.
    const Cas cas[] = {
        {kRonde - 7, 0, 0, 1},          // 7 ticks before the end: still bar 0
        {kRonde - 6, 1, kRonde, 1},     // within 6 ticks of the end: bar 1
        {kRonde - 1, 1, kRonde, 1},
        {kRonde + 5, 1, kRonde, 1},     // within 6 ticks after the start: snapped
        {kRonde + 6, 1, kRonde, 2},
        {2 * kRonde, 2, 2 * kRonde, 2},
    };
    DocumentLecture d(4, 1);
    AjouteNotes(d.Portee(0), {{60, kRonde, 0}, {62, kRonde, 0}, {64, kRonde, 0}, {65, kRonde, 0}});
    ASSERT_TRUE(DemarreRenduHorsLigne(d.partition));
    for (const Cas &c : cas) {
        AllerAPositionLecture(c.t);
        EXPECT_EQ(GetMesureCourante(), c.mesure) << c.t;
        EXPECT_EQ(GetDebutMesureHorloge(), c.debut) << c.t;
        // Snapping picks the bar and the cursor but leaves the position as asked. At kRonde - 6
        // the position stays 161274 while the bar start is already 161280, so a position can lie
        // slightly before the start of its own bar.
        EXPECT_EQ(GetPositionLecture(), c.t) << c.t;
        EXPECT_EQ((*d.Portee(0))->lecteur.prochainElement, c.element) << c.t;
    }
}

TEST(Position, ShortSelectionsPlayToTheEndOfTheScore)
{
    struct Cas {
        int32_t debut, fin, finZone;
    };
    // Range ends name the last tick inside the range, hence the - 1: four bars end at 645119. In
    // the second case the right edge 50401 likewise gives 50400.
    const int32_t finPartition = 4 * kRonde - 1;
    const Cas cas[] = {
        {40320, 40320 + 10080, finPartition},  // a sixteenth note
        {40320, 40320 + 10081, 40320 + 10080}, // one tick more: its own end
        {50400, 40320, finPartition},          // reversed
        {-1, -1, finPartition},                // no selection
    };
    DocumentLecture d(4, 1);
    for (const Cas &c : cas) {
        (*d.partition)->selection.left = c.debut;
        (*d.partition)->selection.right = c.fin;
        CalculeZoneLecture(d.partition);
        // The range starts at the smaller edge whatever the direction of the selection, and not
        // below 0: 50400..40320 starts at 40320, and -1..-1 starts at 0.
        const int32_t debut = c.debut < c.fin ? c.debut : c.fin;
        EXPECT_EQ(GetDebutZoneLecture(), debut > 0 ? debut : 0) << c.debut;
        EXPECT_EQ(gLecteur.finZone, c.finZone) << c.debut << ".." << c.fin;
    }
}

TEST(Position, RangeModePlaysTheSelectionOnceOrInALoop)
{
    // A new document for each pass gives each mode its own journal, so block numbers and note
    // counts do not carry over from the other mode.
    for (uint8_t boucle : {0, 1}) {
        DocumentLecture d(4, 1);
        AjouteNotes(d.Portee(0), {{60, kRonde, 0}, {62, kRonde, 0}, {64, kRonde, 0}, {65, kRonde, 0}});
        (*d.partition)->modeJeu = kModeJeuZone;
        (*d.partition)->optionJeu = boucle;
        (*d.partition)->selection = {kRonde, 2 * kRonde, 0, 0};
        ASSERT_TRUE(DemarreRenduHorsLigne(d.partition));
        // 850 blocks hold two full passes of the bar and the start of a third: the loop restarts
        // after 400.9 and 801.8 blocks, heard in blocks 401 and 802. A fourth start would need
        // more than 1200.
        AvanceBlocsHorsLigne(850);
        const std::vector<AppelDriver> joue = d.journal.Slot(1);
        // Bar 1 lasts 400.9 blocks from the range start.
        const std::vector<int64_t> attendus = boucle ? std::vector<int64_t>{1, 401, 802} : std::vector<int64_t>{1};
        // This has to stop the test on a mismatch, because the loop below indexes attendus by the
        // size of joue.
        ASSERT_EQ(joue.size(), attendus.size()) << "loop " << (int)boucle;
        for (size_t k = 0; k < joue.size(); k++) {
            EXPECT_EQ(joue[k].element, 1);
            EXPECT_EQ(joue[k].bloc, attendus[k]);
        }
        EXPECT_EQ(GetFinAtteinte(), !boucle);
    }
}

TEST(Position, AudibleFlagsFollowTheSelectedStaves)
{
    DocumentLecture d(1, 4);
    // Staff 3 is a hidden role-4 staff of staff 1.
    (*d.Portee(3))->montree = 0;
    (*d.Portee(3))->dependance = 4;
    (*d.Portee(3))->porteeReference = 1;
    CalculeZoneLecture(d.partition);
    for (int16_t i = 0; i < 4; i++)
        EXPECT_TRUE((*d.Portee(i))->audible) << i;
    (*d.Portee(1))->lectureActive = 0;
    // The flags are stored on the staves, so the range is computed again after each change of
    // lectureActive or of the selection before they are read.
    CalculeZoneLecture(d.partition);
    EXPECT_FALSE((*d.Portee(1))->audible);
    EXPECT_FALSE((*d.Portee(3))->audible) << "its parent's playback is off";
    (*d.Portee(1))->lectureActive = 1;
    (*d.partition)->selection = {0, kRonde, 2, 2};
    // Staff 1 plays again by now, so its silence here comes from the selection alone, which covers
    // staves 2 to 2.
    CalculeZoneLecture(d.partition);
    EXPECT_FALSE((*d.Portee(0))->audible);
    EXPECT_FALSE((*d.Portee(1))->audible);
    EXPECT_TRUE((*d.Portee(2))->audible);
    EXPECT_FALSE((*d.Portee(3))->audible) << "its parent is outside the selected staves";
}

TEST(Position, LinkedStavesSoundInsteadOfTheirParent)
{
    DocumentLecture d(1, 3);
    (*d.Portee(1))->dependance = 4;
    (*d.Portee(1))->porteeReference = 0;
    (*d.Portee(2))->dependance = 6;
    (*d.Portee(2))->porteeReference = 0;
    // Staff 0 has one dependent staff of role 4 and one of role 6. The role-4 staff sounds, while
    // the parent and the role-6 staff are muted.
    CalculeMuetsPortees(d.partition);
    EXPECT_TRUE((*d.Portee(0))->muette);
    EXPECT_FALSE((*d.Portee(1))->muette);
    EXPECT_TRUE((*d.Portee(2))->muette);
}

TEST(Position, JumpCacheHoldsTheCursorsOfJumpTargets)
{
    DocumentLecture d(4, 2);
    AjouteNotes(d.Portee(0), {{60, kRonde, 0}, {62, kRonde, 0}, {64, kRonde, 0}, {65, kRonde, 0}});
    // Having nothing to cache counts as success: the build returns true and leaves a null handle.
    ASSERT_TRUE(ConstruitCacheSauts(d.partition));
    EXPECT_EQ((*d.partition)->cacheSauts, nullptr) << "no jump marks, no cache";

    ASSERT_TRUE(AjouteRenvoiBrut(d.partition, 2, 7));
    ASSERT_TRUE(AjouteRenvoiBrut(d.partition, 2, kRenvoiDebutReprise));
    ASSERT_TRUE(AjouteRenvoiBrut(d.partition, 2, 12));
    ASSERT_TRUE(ConstruitCacheSauts(d.partition));
    ASSERT_EQ((*d.partition)->nbCacheSauts, 3) << "bars 0, 2 and 3, each once";
    // An entry has one column per staff, including staff 1, which got no notes.
    EXPECT_EQ((*d.partition)->colonnesCacheSauts, 2);

    ASSERT_TRUE(DemarreRenduHorsLigne(d.partition));
    // Exactly at a cached bar start the cursor comes from the cache.
    uint8_t *entree = (uint8_t *)*(*d.partition)->cacheSauts +
                      1 * (sizeof(EnteteCacheSauts) + 2 * sizeof(ColonneCacheSauts));
    // Entries are a header followed by the staff columns, 2 + 2 * 6 = 14 bytes, so entry 1 starts
    // at byte 14. The bar number is checked before the columns are trusted. The pointers lead into
    // the handle's block and are therefore taken after the start and not used once the staves are
    // placed.
    ASSERT_EQ(((EnteteCacheSauts *)entree)->mesure, 2);
    ColonneCacheSauts *colonne = (ColonneCacheSauts *)(entree + sizeof(EnteteCacheSauts));
    const int16_t element = colonne[0].element;
    const uint32_t temps = colonne[0].temps;
    EXPECT_EQ(element, 2);
    EXPECT_EQ(temps, (uint32_t)(2 * kRonde));
    // A search would find element 2 at this bar start. Storing 3 makes the source of the cursor
    // visible in the next check.
    colonne[0].element = 3;
    PositionnePorteesAuTemps(d.partition, 2 * kRonde);
    EXPECT_EQ((*d.Portee(0))->lecteur.prochainElement, 3);
    // One tick past the bar start no longer matches the cached time. Element 2 began at 322560, so
    // the next one to start is element 3 at 483840.
    PositionnePorteesAuTemps(d.partition, 2 * kRonde + 1);
    EXPECT_EQ((*d.Portee(0))->lecteur.prochainElement, 3) << "searched: the next element after the time";
    PositionnePorteesAuTemps(d.partition, kRonde);
    EXPECT_EQ((*d.Portee(0))->lecteur.prochainElement, 1) << "bar 1 is not cached";
}

TEST(Position, ResumeAfterAnEditPlacesTheStavesFromAFreshJumpCache)
{
    DocumentLecture d(4, 1);
    PorteeHdl portee = d.Portee(0);
    AjouteNotes(portee, {{60, kRonde, 0}, {62, kRonde, 0}, {64, kRonde, 0}, {65, kRonde, 0}});
    ASSERT_TRUE(AjouteRenvoiBrut(d.partition, 2, 7));
    ASSERT_TRUE(JoueDocument(d.doc));
    AllerAPositionLecture(2 * kRonde);
    ASSERT_EQ((*portee)->lecteur.prochainElement, 2);

    // The edit splits the first whole note in two halves: every later
    // element moves up one index, their times stay.
    SuspendLecture(d.partition);
    EltPortee moitie;
    InitElement(&moitie, 60, kRonde / 2);
    ((EltPortee *)*(*portee)->elements)[0].duree = kRonde / 2;
    // Appending makes room for a fifth element; the copy at the end is then overwritten by the
    // shift below. The element pointer is read after this call, since growing the block can move
    // it.
    PtrAndHandMem(&moitie, (*portee)->elements, sizeof moitie);
    EltPortee *e = (EltPortee *)*(*portee)->elements;
    // Elements 1 to 3 move to 2 to 4. The areas overlap, which memmove allows. The starts become
    // 0, 80640, 161280, 322560 and 483840, so bar 2's note is now index 3.
    memmove(&e[2], &e[1], 3 * sizeof(EltPortee));
    e[1] = moitie;
    (*portee)->nbElements++;
    // The times are dropped from index 0 because the first duration changed. This and the new
    // count must be in place before the resume, which places the staves from the elements.
    InvalideTempsElements(portee, 0);
    ReprendLecture(d.partition);

    EXPECT_EQ(GetPositionLecture(), 2 * kRonde);
    EXPECT_EQ((*portee)->lecteur.prochainElement, 3) << "bar 2's note, not the index cached before the edit";
    // Calls made before the edit are cleared, so the one note counted below comes from the block
    // played after the resume.
    d.journal.Vide();
    ASSERT_TRUE(JoueBlocLecture());
    ASSERT_EQ(d.journal.Slot(1).size(), 1u);
    EXPECT_EQ(d.journal.Slot(1)[0].element, 3);
}

TEST(Position, ModeRefreshKeepsPlayingWhenThePositionStaysInTheNewRange)
{
    DocumentLecture d(4, 1);
    AjouteNotes(d.Portee(0), {{60, kRonde, 0}, {62, kRonde, 0}, {64, kRonde, 0}, {65, kRonde, 0}});
    (*d.partition)->modeJeu = kModeJeuZone;
    (*d.partition)->selection = {kRonde, 2 * kRonde, 0, 0};
    ASSERT_TRUE(JoueDocument(d.doc));
    // 100 of the 400.9 blocks of a bar put the position about a quarter of the way into bar 1,
    // inside the first two ranges and before the third.
    AvanceBlocsHorsLigne(100);
    const int32_t position = GetPositionLecture();

    // The range grows to bar 2: same mode, position inside, no restart.
    (*d.partition)->selection = {kRonde, 3 * kRonde, 0, 0};
    RafraichitModeLecture(d.partition);
    EXPECT_EQ(GetPositionLecture(), position);
    EXPECT_EQ(GetFinFenetreLecture(), 3 * kRonde - 1);

    // The range moves past the position: the player goes to its start.
    (*d.partition)->selection = {2 * kRonde, 3 * kRonde, 0, 0};
    RafraichitModeLecture(d.partition);
    EXPECT_EQ(GetPositionLecture(), 2 * kRonde);

    // Another play mode restarts the play.
    (*d.partition)->modeJeu = kModeJeuOrdre;
    RafraichitModeLecture(d.partition);
    EXPECT_EQ(GetModeLecture(), kModeJeuOrdre);
    EXPECT_EQ(GetPositionLecture(), 0);
    EXPECT_TRUE(EstEnLecture());
}

TEST(Position, JumpCacheUnderShortMemoryIsWholeOrAbsent)
{
    DocumentLecture d(4, 2);
    AjouteNotes(d.Portee(0), {{60, kRonde, 0}, {62, kRonde, 0}, {64, kRonde, 0}, {65, kRonde, 0}});
    ASSERT_TRUE(AjouteRenvoiBrut(d.partition, 2, 7));
    ASSERT_TRUE(AjouteRenvoiBrut(d.partition, 3, 9));
    // Shared by both lambdas: the check reads the result of the build just tried, and the last
    // value tells whether the build finally succeeded.
    Boolean ok = false;
    ForEachAllocationFailure([&] { ok = ConstruitCacheSauts(d.partition); },
                             [&](int k, bool) {
                                 const Partition *p = *d.partition;
                                 const int16_t attendu = ok ? 3 : p->nbCacheSauts;
                                 EXPECT_EQ(p->nbCacheSauts, attendu) << k;
                                 // The count and the block must agree after a failed build too,
                                 // since the count tells how many entries can be read: three
                                 // entries need 3 * 14 = 42 bytes, and no block means a count of
                                 // 0.
                                 if (p->cacheSauts)
                                     EXPECT_EQ(GetTailleHandle(p->cacheSauts),
                                               (Size)p->nbCacheSauts * (Size)(2 + 2 * 6))
                                         << k;
                                 else
                                     EXPECT_EQ(p->nbCacheSauts, 0) << k;
                             });
    EXPECT_TRUE(ok);
    EXPECT_EQ((*d.partition)->nbCacheSauts, 3);
}

}  // namespace bre_position_test
