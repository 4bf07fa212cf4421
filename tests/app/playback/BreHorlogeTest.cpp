// The clock step and the tick: block timing, tempo re-timing, the order of
// note starts and stops handed to the drivers, chords, silent notes and an
// allocation-free tick.
#include "BreHorloge.h"
#include "CompteurAllocations.h"
#include "LectureTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace bre_horloge_test {

static const int32_t kNoire = 40320;

// Index in the call log of the first call of a slot for an element.
static size_t IndexAppel(const std::vector<AppelDriver> &appels, int slot, int32_t element)
{
    for (size_t i = 0; i < appels.size(); i++)
        if (appels[i].slot == slot && appels[i].element == element)
            return i;
    return appels.size();
}

TEST(Horloge, FourQuarterNotesStartAndStopInTheirBlocks)
{
    DocumentLecture d(2, 1);
    AjouteNotes(d.Portee(0), {{60, kNoire, 0}, {62, kNoire, 0}, {64, kNoire, 0}, {65, kNoire, 0}});
    ASSERT_TRUE(DemarreRenduHorsLigne(d.partition));
    AvanceBlocsHorsLigne(200);
    // 200 blocks of 402.2857... ticks at tempo 120.
    EXPECT_NEAR(GetHorlogeLecture(), 80457.14, 0.01);
    AvanceBlocsHorsLigne(200);

    const std::vector<AppelDriver> joue = d.journal.Slot(1);
    ASSERT_EQ(joue.size(), 4u);
    // Note k starts at k x 40320 ticks: the first block whose clock reaches it.
    const int64_t blocs[4] = {1, 101, 201, 301};
    for (int k = 0; k < 4; k++) {
        EXPECT_EQ(joue[k].element, k);
        EXPECT_EQ(joue[k].bloc, blocs[k]);
        EXPECT_EQ(joue[k].valeur, 500) << "a quarter note at 120 lasts 500 ms";
        EXPECT_EQ(joue[k].note, 0);
        EXPECT_EQ(joue[k].hauteur, -1);
    }
    const std::vector<AppelDriver> &appels = d.journal.Appels();
    for (int k = 0; k < 3; k++) {
        const size_t arret = IndexAppel(appels, 2, k);
        ASSERT_LT(arret, appels.size());
        EXPECT_EQ(appels[arret].bloc, blocs[k + 1]);
        EXPECT_LT(arret, IndexAppel(appels, 1, k + 1)) << "note " << k << " stops before the next starts";
    }
}

TEST(Horloge, TempoChangeRetimesThePastOfTheLastBlock)
{
    DocumentLecture d(2, 1);
    ASSERT_GE(AjouteMarqueTempo(d.Portee(0), 2520, 60.0f), 0);
    ASSERT_TRUE(DemarreRenduHorsLigne(d.partition));
    AvanceBlocsHorsLigne(7);
    EXPECT_NEAR(GetHorlogeLecture(), 2816.0, 1e-3);
    // The seventh tick read tempo 60 past 2520; the next block re-times the
    // 296 ticks past the 64th-note cell at 2520: (2 - 107 / 402.29) x 201.14
    // + 2520, not 2816 + 201.14.
    AvanceBlocsHorsLigne(1);
    EXPECT_NEAR(GetHorlogeLecture(), 2868.79, 0.01);
    AvanceBlocsHorsLigne(1);
    EXPECT_NEAR(GetHorlogeLecture(), 2868.79 + 201.1429, 0.01) << "then whole blocks at the new tempo";
}

TEST(Horloge, ClockNeverMovesBackwards)
{
    DocumentLecture d(1, 1);
    ASSERT_TRUE(DemarreRenduHorsLigne(d.partition));
    SetHorlogeLecture(1000.0);
    SetTempoLecture(0.0);
    AvanceHorlogeLecture();
    EXPECT_EQ(GetHorlogeLecture(), 1001.0);
}

TEST(Horloge, ChordStartsInOneTickAndSilentNotesNeverStart)
{
    DocumentLecture d(2, 1);
    // A three-note chord, a note of 0 ticks, then a quarter note.
    AjouteNotes(d.Portee(0), {{60, kNoire, kDrapeauAccord},
                              {64, kNoire, kDrapeauAccord},
                              {67, kNoire, 0},
                              {70, 0, 0},
                              {72, kNoire, 0}});
    ASSERT_TRUE(DemarreRenduHorsLigne(d.partition));
    AvanceBlocsHorsLigne(220);
    const std::vector<AppelDriver> joue = d.journal.Slot(1);
    ASSERT_EQ(joue.size(), 4u);
    for (int k = 0; k < 3; k++) {
        EXPECT_EQ(joue[k].element, k);
        EXPECT_EQ(joue[k].bloc, 1);
    }
    EXPECT_EQ(joue[3].element, 4) << "the 0 ms note never reaches slot 1";
    EXPECT_EQ(joue[3].bloc, 101);
}

TEST(Horloge, TickSlotRunsForSoundingStavesAfterTheNotes)
{
    DocumentLecture d(2, 3);
    AjouteNotes(d.Portee(0), {{60, kNoire, 0}});
    (*d.Portee(2))->lectureActive = 0;
    ASSERT_TRUE(DemarreRenduHorsLigne(d.partition));
    AvanceBlocsHorsLigne(1);
    const std::vector<AppelDriver> &appels = d.journal.Appels();
    std::vector<PorteeHdl> ticks;
    for (const AppelDriver &a : appels)
        if (a.slot == 3)
            ticks.push_back(a.portee);
    EXPECT_EQ(ticks, (std::vector<PorteeHdl>{d.Portee(0), d.Portee(1)})) << "not the staff switched off";
    EXPECT_LT(IndexAppel(appels, 1, 0), appels.size());
    EXPECT_EQ(appels.back().slot, 3);
    // Slot 5 goes to every staff with an instrument, audible or not.
    EXPECT_EQ(d.journal.Slot(5).size(), 3u);
}

TEST(Horloge, OrdinaryTicksAllocateNothing)
{
    if (!CompteurAllocations::Disponible())
        GTEST_SKIP() << "needs the sanitizer allocator's hooks";
    DocumentLecture d(4, 40, 120, 1 << 18);
    for (int16_t s = 0; s < 40; s++) {
        std::vector<ElementTest> notes;
        for (int k = 0; k < 32; k++)
            notes.push_back({(int8_t)(48 + (k + s) % 24), kNoire / 2, (uint8_t)(k % 4 == 0 ? (int)kDrapeauAccord : 0)});
        AjouteNotes(d.Portee(s), notes);
    }
    ASSERT_TRUE(DemarreRenduHorsLigne(d.partition));
    AvanceBlocsHorsLigne(10);
    const size_t avant = d.journal.Slot(1).size();
    CompteurAllocations compteur;
    // The counter sees a handle made on this thread.
    compteur.Debut();
    Handle h = NewHandleMem(16, TELO_FOURCC('t', 'e', 's', 't'));
    EXPECT_GE(compteur.Fin(), 1);
    DisposeHandleMem(h);
    compteur.Debut();
    AvanceBlocsHorsLigne(1000);
    const int64_t allocations = compteur.Fin();
    EXPECT_EQ(allocations, 0);
    EXPECT_GT(d.journal.Slot(1).size(), avant + 40 * 10) << "the ticks did start notes";
}

TEST(Horloge, PedalChangesComeBeforeTheNotesOfTheirTickAndLiftOnSilence)
{
    DocumentLecture d(2, 1);
    AjouteNotes(d.Portee(0), {{60, kNoire, 0}, {62, kNoire, 0}, {64, kNoire, 0}});
    ASSERT_TRUE(DemarreRenduHorsLigne(d.partition));
    LecteurPortee &lecteur = (*d.Portee(0))->lecteur;
    lecteur.tempsProchainePedale = 2 * kNoire;
    lecteur.valeurProchainePedale = 100;
    AvanceBlocsHorsLigne(210);
    const std::vector<AppelDriver> pedales = d.journal.Slot(6);
    ASSERT_EQ(pedales.size(), 1u);
    EXPECT_EQ(pedales[0].valeur, 100);
    EXPECT_EQ(pedales[0].bloc, 201);
    const std::vector<AppelDriver> &appels = d.journal.Appels();
    EXPECT_LT(IndexAppel(appels, 6, -1), IndexAppel(appels, 1, 2)) << "the pedal goes down before the note";
    EXPECT_EQ((*d.Portee(0))->lecteur.pedaleCourante, 100);
    // Silencing the staff lifts the pedal.
    d.journal.Vide();
    ArreteToutesPortees(d.partition);
    ASSERT_EQ(d.journal.Slot(6).size(), 1u);
    EXPECT_EQ(d.journal.Slot(6)[0].valeur, 0);
    EXPECT_EQ((*d.Portee(0))->lecteur.pedaleCourante, 0);
}

// The interface's share of the playing services runs on the main thread's
// service only, in its order: the capture and the palettes' timers inside
// the service, the counter, the balloon and the blinking at the end of the
// idle turn. The output's timer (the service without interface) runs none.
std::string gServices;

TEST(Horloge, TheInterfaceServicesRunOnlyFromTheMainThreadsServiceInTheirOrder)
{
    InstalleServiceInterfaceLecture(kServiceCaptureMidi, [] { gServices += "capture "; });
    InstalleServiceInterfaceLecture(kServiceMinuteriesPalettes, [] { gServices += "timers "; });
    InstalleServiceInterfaceLecture(kServiceCompteurLecture, [] { gServices += "counter "; });
    InstalleServiceInterfaceLecture(kServiceBulleAide, [] { gServices += "balloon "; });
    InstalleServiceInterfaceLecture(kServiceClignotementPalettes, [] { gServices += "blink "; });
    DocumentLecture d(1, 1);
    AjouteNotes(d.Portee(0), {{60, kNoire, 0}});
    ASSERT_TRUE(DemarreRenduHorsLigne(d.partition));
    gServices.clear();
    ServiceLecture(false);
    EXPECT_EQ(gServices, "") << "the output's timer";
    ServiceLecture(true);
    EXPECT_EQ(gServices, "capture timers ");
    gServices.clear();
    TacheLectureIdle();
    EXPECT_EQ(gServices, "capture timers counter balloon blink ");
    InstalleServiceInterfaceLecture(kServiceBulleAide, nullptr);
    gServices.clear();
    TacheLectureIdle();
    EXPECT_EQ(gServices, "capture timers counter blink ") << "one not installed is skipped";
}

}  // namespace bre_horloge_test
