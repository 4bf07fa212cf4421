// The metronome and the count-in, played offline through the logging
// driver: beat timing, bell and click voices per mode, the beat-group mode,
// the count-in before the score, the lead-in delay and a full delay queue.
#include "BreMetronome.h"

#include "LectureTestSupport.h"
#include "ArithmetiqueMesures.h"
#include "BreHorloge.h"
#include "SINSTRUM.h"
#include "TablesMesures.h"

#include <ctime>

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

// The temporary staves of the score: role 3, in order.
std::vector<PorteeHdl> PorteesMetronome(PartitionHdl partition)
{
    std::vector<PorteeHdl> v;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++)
        if ((*(*partition)->portees[i])->dependance == 3)
            v.push_back((*partition)->portees[i]);
    return v;
}

TEST(MetronomeInstruments, TheStavesAreBuiltOnceOnTheScoresInstruments)
{
    Metronome m(kMetronomeTemps, 1);
    PartitionHdl p = m.d.partition;
    const int16_t portees = (*p)->nbPortees;
    ASSERT_TRUE(CreePorteesMetronome(p));
    ASSERT_TRUE(CreePorteesMetronome(p));
    const std::vector<PorteeHdl> v = PorteesMetronome(p);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ((*p)->nbPortees, portees + 2);
    const ReglagesMetronome *r = GetReglagesMetronome(p);
    EXPECT_STREQ((*v[0])->nom, "Metronome Bell");
    EXPECT_EQ((*v[0])->indexInstrument, r->instrumentCloche);
    EXPECT_STREQ((*v[1])->nom, "Metronome Click");
    EXPECT_EQ((*v[1])->indexInstrument, r->instrumentClic);
    for (PorteeHdl s : v)
        EXPECT_TRUE((*s)->lectureActive && (*s)->audible);
    EXPECT_EQ(GetPorteeMetronome(1), v[0]);
    EXPECT_EQ(GetPorteeMetronome(0), v[1]);
    // The instruments made the first time are kept the second.
    const int16_t cloche = r->instrumentCloche, clic = r->instrumentClic;
    ASSERT_TRUE(CreePorteesMetronome(p));
    EXPECT_EQ(GetReglagesMetronome(p)->instrumentCloche, cloche);
    EXPECT_EQ(GetReglagesMetronome(p)->instrumentClic, clic);
    EXPECT_STREQ((*p)->instruments[cloche].nom, "Metronome Bell");
    EXPECT_EQ((*p)->instruments[clic].cleBatterie, 33);
    SupprimePorteesTemporaires(p);
    EXPECT_TRUE(PorteesMetronome(p).empty());
    // A freed bell slot: two new instruments at the next build.
    (*p)->instruments[cloche].alloue = 0;
    ASSERT_TRUE(CreePorteesMetronome(p));
    r = GetReglagesMetronome(p);
    // (the bell may take its old slot again, the click cannot)
    EXPECT_NE(r->instrumentClic, clic);
    EXPECT_TRUE((*p)->instruments[r->instrumentCloche].alloue);
    EXPECT_EQ((*p)->instruments[r->instrumentCloche].numeroSon, 20034);
    SupprimePorteesTemporaires(p);
}

TEST(MetronomeInstruments, ADeletedInstrumentMovesTheMetronomeToAnother)
{
    Metronome m(kMetronomeTemps, 1);
    PartitionHdl p = m.d.partition;
    AjouteInstrumentMetronome(p);
    ReglagesMetronome *r = GetReglagesMetronome(p);
    const int16_t cloche = r->instrumentCloche, clic = r->instrumentClic;
    ASSERT_GT(cloche, 0);
    int16_t premier = -1;
    for (int16_t i = 0; i < (*p)->nbInstruments && premier < 0; i++)
        if (i != cloche && (*p)->instruments[i].alloue)
            premier = i;
    ASSERT_GE(premier, 0);
    DeleteInstrument(p, cloche);
    r = GetReglagesMetronome(p);
    EXPECT_EQ(r->instrumentCloche, premier);
    EXPECT_EQ(r->instrumentClic, clic);
    // Slot 0 stays where it is.
    r->instrumentClic = 0;
    RemplaceInstrumentMetronome(p, 0);
    EXPECT_EQ(GetReglagesMetronome(p)->instrumentClic, 0);
}

TEST(MetronomeInstruments, TheCountInEndsWhenTheOutputStalls)
{
    // Nothing moves the play position: the wait ends 2 s after the bar
    // (a quarter of a second at 480), and every staff plays again.
    DocumentLecture d(2, 2, 480);
    (*d.Portee(1))->lectureActive = 0;
    const clock_t debut = clock();
    JoueDecompteMetronome(d.partition);
    EXPECT_LT((double)(clock() - debut) / CLOCKS_PER_SEC, 2.5) << "a wait, not a busy loop";
    EXPECT_EQ((*d.Portee(0))->lectureActive, 1);
    EXPECT_EQ((*d.Portee(1))->lectureActive, 0);
    EXPECT_EQ(GetPositionLecture(), 0);
    OublieReglagesMetronome(d.partition);
}

} // namespace

}  // namespace bre_metronome_test
