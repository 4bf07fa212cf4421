// The metronome and the count-in, played offline through the logging
// driver: beat timing, bell and click voices per mode, the beat-group mode,
// the count-in before the score, the lead-in delay and a full delay queue.
#include "BreMetronome.h"

#include "LectureTestSupport.h"
#include "ArithmetiqueMesures.h"
#include "TablesMesures.h"

#include <gtest/gtest.h>

namespace bre_metronome_test {

namespace {

const int32_t kNoire = 40320;

// Blocks in which a staff's notes start (slot 1).
std::vector<int64_t> Debuts(const DriverJournal &j, PorteeHdl portee)
{
    std::vector<int64_t> b;
    for (const AppelDriver &a : j.Slot(1))
        if (a.portee == portee)
            b.push_back(a.bloc);
    return b;
}

struct Metronome {
    DocumentLecture d;
    explicit Metronome(uint16_t mode, int16_t mesures = 2) : d(mesures, 1)
    {
        ReglagesMetronome *r = GetReglagesMetronome(d.partition);
        r->actif = 1;
        r->mode = mode;
    }
    ~Metronome() { OublieReglagesMetronome(d.partition); }
    PorteeHdl Clic() const { return GetPorteeMetronome(0); }
    PorteeHdl Cloche() const { return GetPorteeMetronome(1); }
};

TEST(Metronome, BeatsEveryQuarterWithTheBellOnTheFirst)
{
    Metronome m(kMetronomeTemps);
    ASSERT_TRUE(DemarreRenduHorsLigne(m.d.partition));
    ASSERT_NE(nullptr, m.Clic());
    ASSERT_NE(nullptr, m.Cloche());
    AvanceBlocsHorsLigne(790);
    const std::vector<int64_t> cloche = Debuts(m.d.journal, m.Cloche());
    const std::vector<int64_t> clics = Debuts(m.d.journal, m.Clic());
    ASSERT_EQ(2u, cloche.size());
    ASSERT_EQ(6u, clics.size());
    std::vector<int64_t> tous = {cloche[0], clics[0], clics[1], clics[2], cloche[1], clics[3], clics[4], clics[5]};
    // At 120 a beat is 22050 frames: 100.23 blocks of 220.
    for (size_t k = 0; k < tous.size(); k++)
        EXPECT_NEAR((double)tous[k] - (double)tous[0], k * 22050.0 / 220.0, 1.0) << "beat " << k;
    // Every click is stopped a sixteenth later.
    size_t arrets = 0;
    for (const AppelDriver &a : m.d.journal.Slot(2))
        arrets += a.portee == m.Clic() || a.portee == m.Cloche();
    EXPECT_GE(arrets, 7u);
}

TEST(Metronome, ModeZeroSoundsOnlyTheBell)
{
    Metronome m(kMetronomeCloche);
    ASSERT_TRUE(DemarreRenduHorsLigne(m.d.partition));
    AvanceBlocsHorsLigne(790);
    EXPECT_EQ(2u, Debuts(m.d.journal, m.Cloche()).size());
    EXPECT_TRUE(Debuts(m.d.journal, m.Clic()).empty());
}

TEST(Metronome, GroupModeClicksOnTheGroupStarts)
{
    Metronome m(kMetronomeGroupes, 1);
    // 6/8: six eighths, grouped 3 + 3.
    EltMesure *bar = &((EltMesure *)*(*m.d.partition)->tablesMesures[0])[0];
    bar->signature.numerateur = 6;
    bar->signature.denominateur = 8;
    CalculeGroupementTemps(6, bar->signature.groupement);
    InitEtatLecture(m.d.partition, nullptr, nullptr);
    PrepareTempsMetronome(m.d.partition, 0, 0, false);
    const EvtMetronome *e;
    const int16_t n = GetEvtsMetronome(&e);
    ASSERT_EQ(4, n);
    EXPECT_EQ(0, e[0].temps);
    EXPECT_EQ(1, e[0].accent);
    EXPECT_EQ(3 * kNoire / 2, e[2].temps);
    EXPECT_EQ(0, e[2].accent);
}

TEST(Metronome, GroupModeKeepsTheTableBounded)
{
    Metronome m(kMetronomeGroupes, 1);
    // 255 sixteenths in one bar, a click on every one.
    EltMesure *bar = &((EltMesure *)*(*m.d.partition)->tablesMesures[0])[0];
    bar->signature.numerateur = 255;
    bar->signature.denominateur = 16;
    memset(bar->signature.groupement, 0xFF, sizeof bar->signature.groupement);
    InitEtatLecture(m.d.partition, nullptr, nullptr);
    PrepareTempsMetronome(m.d.partition, 0, 0, false);
    const EvtMetronome *e;
    EXPECT_EQ(kEvtMetronomeMax, GetEvtsMetronome(&e));
}

TEST(Metronome, CountInPlaysItsBeatsThenTheScoreFromItsStart)
{
    DocumentLecture d(2, 1);
    AjouteNotes(d.Portee(0), {{60, kNoire, 0}});
    // 4/4 counts two beats in the first bar and four in the last.
    SetMesuresDecompte(2);
    ASSERT_TRUE(DemarreRenduHorsLigne(d.partition));
    AvanceBlocsHorsLigne(900);
    const std::vector<int64_t> clics = Debuts(d.journal, GetPorteeMetronome(0));
    ASSERT_EQ(6u, clics.size());
    const double blocsNoire = 22050.0 / 220.0;
    const double attendus[6] = {0, 2, 4, 5, 6, 7};
    for (int k = 0; k < 6; k++)
        EXPECT_NEAR((double)(clics[k] - clics[0]), attendus[k] * blocsNoire, 1.0) << "click " << k;
    EXPECT_TRUE(Debuts(d.journal, GetPorteeMetronome(1)).empty());
    EXPECT_FALSE(EstDecompteActif());
    // The count-in took two bars (4 s at 120) and the note comes after it.
    EXPECT_EQ(4000, GetDureeDecompte());
    const std::vector<int64_t> notes = Debuts(d.journal, d.Portee(0));
    ASSERT_EQ(1u, notes.size());
    EXPECT_NEAR((double)(notes[0] - clics[0]), 8 * blocsNoire, 2.0);
    OublieReglagesMetronome(d.partition);
}

TEST(Metronome, ClicksWaitForTheLeadIn)
{
    Metronome m(kMetronomeTemps, 1);
    ASSERT_TRUE(DemarreRenduHorsLigne(m.d.partition));
    (*m.d.partition)->avanceLecture = 10;
    AvanceBlocsHorsLigne(120);
    const std::vector<int64_t> cloche = Debuts(m.d.journal, m.Cloche());
    const std::vector<int64_t> clics = Debuts(m.d.journal, m.Clic());
    ASSERT_FALSE(cloche.empty());
    ASSERT_FALSE(clics.empty());
    // The beat at block 1 and the next near block 101 both sound 10 steps late.
    EXPECT_EQ(11, cloche[0]);
    EXPECT_NEAR((double)clics[0], 101.0 + 10.0, 1.0);
}

TEST(Metronome, StoppingTheMetronomeSilencesBothVoices)
{
    Metronome m(kMetronomeTemps, 1);
    ASSERT_TRUE(DemarreRenduHorsLigne(m.d.partition));
    AvanceBlocsHorsLigne(2);
    m.d.journal.Vide();
    SetMetronomeActif(m.d.partition, false);
    size_t arrets = 0;
    for (const AppelDriver &a : m.d.journal.Slot(2))
        arrets += a.portee == m.Clic() || a.portee == m.Cloche();
    EXPECT_EQ(2u, arrets);
    AvanceBlocsHorsLigne(300);
    EXPECT_TRUE(Debuts(m.d.journal, m.Clic()).empty());
}

} // namespace

}  // namespace bre_metronome_test
