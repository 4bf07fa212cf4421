// The tempo table: tempo marks and ramps, the tempo staff, fermatas (also
// heard through the offline player), rescaling to a new base tempo, and
// the playback lead-in.
#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "BreTempo.h"
#include "LectureTestSupport.h"
#include "SCONTENU.h"

#include <gtest/gtest.h>

#include <vector>

namespace bre_tempo_test {

namespace {

// Builds tempo tables from small scores and checks them by reading the tempo at a given tick or by
// copying the raw entries into a Table. ConstruitTableTempos has to run after the marks, tempo
// staff or fermatas are in place and again after they change, since the lookups read what it
// stored. EcartDebutsMs checks fermatas by another path: it plays two notes offline and measures
// the gap in the driver journal. The last tests turn a lead-in in 5 ms blocks into ticks and
// derive it from notes that start early.
struct Table {
    std::vector<EntreeTempo> e;
    explicit Table(PartitionHdl partition)
    {
        // The handle's size is in bytes and an entry takes 10, so the quotient is the entry count;
        // a score with no table yet gives an empty copy.
        const Size n = (*partition)->tableTempos ? GetTailleHandle((*partition)->tableTempos) / 10 : 0;
        for (Size k = 0; k < n; k++)
            e.push_back(((const EntreeTempo *)*(*partition)->tableTempos)[k]);
    }
};

// Puts an enabled fermata of that length (percent, 0 the default) on an
// element.
void AjouteFermata(PorteeHdl portee, int32_t i, uint16_t longueur, uint16_t genre = 49)
{
    // The mark must exist before the length is written, because the length is kept in the
    // element's attributes and not in the mark.
    ASSERT_GE(AjouteMarqueElement(portee, i, genre, 0, 0, 0, false), 0);
    GetAttributsElementIndex(portee, i)->allongement = longueur;
}

TEST(Tempo, ScoreWithoutTempoSourcesAnswersItsBaseTempo)
{
    DocumentLecture d(2, 1, 100);
    ConstruitTableTempos(d.partition);
    // Building without any source still leaves a table, with no entries. Table would show a null
    // handle as empty too, hence the separate check.
    ASSERT_NE((*d.partition)->tableTempos, nullptr);
    EXPECT_EQ(Table(d.partition).e.size(), 0u);
    EXPECT_EQ(GetTempoMoment(d.partition, 0), 100.0f);
    EXPECT_EQ(GetTempoMoment(d.partition, 300000), 100.0f);
    // Without a score the lookup falls back to 120, and the insertion below reports failure with
    // -1.
    EXPECT_EQ(GetTempoMoment(nullptr, 0), 120.0f);
    EXPECT_EQ(InserePointTempo(nullptr, 0, 60.0f), -1);
}

TEST(Tempo, MarkSetsItsTempoAtItsTruncatedTime)
{
    DocumentLecture d(4, 1);
    ASSERT_GE(AjouteMarqueTempo(d.Portee(0), 100000, 90.0f), 0);
    ConstruitTableTempos(d.partition);
    const Table t(d.partition);
    ASSERT_EQ(t.e.size(), 1u);
    EXPECT_EQ(t.e[0].temps, 98280u) << "100000 truncated to a multiple of 2520";
    EXPECT_EQ(t.e[0].tempo, 90.0f);
    EXPECT_EQ(t.e[0].rampe, 0);
    // One tick before the stored time the base tempo still holds; the mark acts from 98280, a
    // little before the tick it was placed at.
    EXPECT_EQ(GetTempoMoment(d.partition, 98279), 120.0f);
    EXPECT_EQ(GetTempoMoment(d.partition, 100000), 90.0f);
    // A dotted-quarter mark at 80 is 120 quarters.
    DynamiquePortee *m = (DynamiquePortee *)*(*d.Portee(0))->nuances;
    // 60480 ticks are one and a half quarters of 40320, so 80 beats a minute make 80 x 1.5 = 120
    // quarters.
    m->uniteTemps = 60480;
    SetTempoCentiemes(m, 80.0f);
    ConstruitTableTempos(d.partition);
    EXPECT_EQ(GetTempoMoment(d.partition, 100000), 120.0f);
}

TEST(Tempo, RampMovesThroughItsShapePoints)
{
    DocumentLecture d(4, 1);
    const int32_t l = 3 * kTicksNoire;
    ASSERT_GE(AjouteMarqueTempo(d.Portee(0), 0, 60.0f, l), 0);
    ConstruitTableTempos(d.partition);
    const Table t(d.partition);
    // Each of the three ramps takes two entries, one for either end.
    ASSERT_EQ(t.e.size(), 6u) << "three chained ramps";
    EXPECT_FLOAT_EQ(GetTempoMoment(d.partition, 0), 120.0f);
    // The ramp falls by 60 in all: 33 % of it is gone after a third (120 - 19.8) and 66 % after
    // two thirds (120 - 39.6), so it is not quite a straight line.
    EXPECT_FLOAT_EQ(GetTempoMoment(d.partition, l / 3), 100.2f);
    EXPECT_FLOAT_EQ(GetTempoMoment(d.partition, 2 * l / 3), 80.4f);
    EXPECT_FLOAT_EQ(GetTempoMoment(d.partition, l), 60.0f);
    EXPECT_FLOAT_EQ(GetTempoMoment(d.partition, l / 6), 110.1f) << "halfway along the first ramp";
    EXPECT_FLOAT_EQ(GetTempoMoment(d.partition, -1000), 120.0f) << "a negative time reads the start";
}

TEST(Tempo, TempoStaffSetsATempoAtEachOfItsElements)
{
    DocumentLecture d(2, 1);
    // Set beforehand so that the check below sees the creation of the staff clear it.
    d.doc->natif.afficheType4 = 1;
    PorteeHdl tempo = CreePorteeTempo(d.partition);
    ASSERT_NE(tempo, nullptr);
    EXPECT_EQ(d.doc->natif.afficheType4, 0) << "the document shows no tempo staff";
    EXPECT_EQ(GetPorteeTempo(d.partition), tempo);
    EXPECT_EQ((*tempo)->visible, 0);
    EXPECT_STREQ((*tempo)->nom, GetChaineApp(20));
    AjouteNotes(tempo, {{0, kTicksRonde, 0}, {0, kTicksNoire, 0}});
    EltPortee *e = (EltPortee *)*(*tempo)->elements;
    // The last argument adds to the tempo: 90 with 16000 reads as 90.5, while 60 with 0 stays 60.
    SetTempoElementPortee(&e[0], 90.0f, 16000.0f);
    SetTempoElementPortee(&e[1], 60.0f, 0.0f);
    ConstruitTableTempos(d.partition);
    EXPECT_FLOAT_EQ(GetTempoMoment(d.partition, 0), 90.5f);
    EXPECT_FLOAT_EQ(GetTempoMoment(d.partition, kTicksRonde), 60.0f);
}

// Milliseconds between the starts of two quarter notes at tempo 100 played
// offline, the first with a fermata of that length or without one (-1).
double EcartDebutsMs(int32_t fermata)
{
    DocumentLecture d(2, 1, 100);
    AjouteNotes(d.Portee(0), {{60, kTicksNoire, 0}, {62, kTicksNoire, 0}});
    // Zero still adds a fermata, one of default length; only a negative value leaves the note
    // plain.
    if (fermata >= 0)
        AjouteFermata(d.Portee(0), 0, (uint16_t)fermata);
    if (!DemarreRenduHorsLigne(d.partition))
        return -1;
    // 600 blocks of 5 ms are 3 s, enough to reach the second note even when a default fermata
    // delays it by 2.4 s.
    AvanceBlocsHorsLigne(600);
    const std::vector<AppelDriver> joue = d.journal.Slot(1);
    // Any count other than two starts gives -1, which no expected gap can match.
    return joue.size() == 2 ? (double)(joue[1].bloc - joue[0].bloc) * 5.0 : -1;
}

TEST(Tempo, DefaultFermataMakesItsNoteFourTimesAsLong)
{
    DocumentLecture d(2, 1, 100);
    AjouteNotes(d.Portee(0), {{60, kTicksNoire, 0}, {62, kTicksNoire, 0}});
    AjouteFermata(d.Portee(0), 0, 0);
    ConstruitTableTempos(d.partition);
    const Table t(d.partition);
    ASSERT_EQ(t.e.size(), 4u);
    // The base tempo is pinned one tick before the note, the slow tempo spans its first to last
    // tick, and the base returns on the next note. These times are not truncated to multiples of
    // 2520 as a mark's is.
    const int32_t attendus[4] = {-1, 0, kTicksNoire - 1, kTicksNoire};
    const float tempos[4] = {100.0f, 25.0f, 25.0f, 100.0f};
    for (int k = 0; k < 4; k++) {
        // Times are stored unsigned, so the entry before tick 0 needs the cast to read as -1.
        EXPECT_EQ((int32_t)t.e[k].temps, attendus[k]) << k;
        EXPECT_FLOAT_EQ(t.e[k].tempo, tempos[k]) << k;
    }
    // Heard: the second note starts 2.4 s after the first instead of 0.6 s;
    // a length of 200 % doubles the note.
    EXPECT_NEAR(EcartDebutsMs(-1), 600.0, 10.0);
    EXPECT_NEAR(EcartDebutsMs(0), 2400.0, 10.0);
    EXPECT_NEAR(EcartDebutsMs(200), 1200.0, 10.0);
}

TEST(Tempo, FermatasAtOneTimeActAsTheLongest)
{
    DocumentLecture d(2, 2, 100);
    AjouteNotes(d.Portee(0), {{60, kTicksNoire, 0}, {62, kTicksNoire, 0}});
    AjouteNotes(d.Portee(1), {{60, 2 * kTicksNoire, 0}});
    AjouteFermata(d.Portee(0), 0, 200);      // factor 50
    AjouteFermata(d.Portee(1), 0, 400, 50);  // factor 25, inverted, over a half note
    ConstruitTableTempos(d.partition);
    // The first staff's fermata would end here, but the longer one lasts for its whole half note,
    // up to tick 80640.
    EXPECT_FLOAT_EQ(GetTempoMoment(d.partition, kTicksNoire), 25.0f);
    EXPECT_FLOAT_EQ(GetTempoMoment(d.partition, 2 * kTicksNoire - 2520), 25.0f);
    EXPECT_FLOAT_EQ(GetTempoMoment(d.partition, 2 * kTicksNoire), 100.0f);
    // A disabled fermata does nothing.
    MarqueElement *m = (MarqueElement *)*GetAttributsElementIndex(d.Portee(1), 0)->marques;
    // With the longer fermata off, the 200 % one on the first staff takes over: tempo 50, for its
    // quarter only.
    m->active = 0;
    ConstruitTableTempos(d.partition);
    EXPECT_FLOAT_EQ(GetTempoMoment(d.partition, 0), 50.0f);
    EXPECT_FLOAT_EQ(GetTempoMoment(d.partition, kTicksNoire), 100.0f);
}

TEST(Tempo, NewBaseTempoScalesEveryTempoMark)
{
    DocumentLecture d(2, 1, 100);
    ASSERT_GE(AjouteMarqueTempo(d.Portee(0), 0, 90.0f), 0);
    SDoc *doc = DocumentPane((*d.partition)->document);
    ASSERT_NE(doc, nullptr);
    // Cleared so that a redraw caused by the calls below can be told apart from an earlier one.
    doc->redessinComplet = 0;
    ChangeTempoPartition(d.partition, 100.0f);
    EXPECT_EQ(doc->redessinComplet, 0) << "unchanged tempo: nothing";
    (*d.partition)->tempo = 120;
    // The new tempo is already in the score and the argument is the old one, so the mark is scaled
    // by 120 / 100: 90 becomes 108.
    ChangeTempoPartition(d.partition, 100.0f);
    const DynamiquePortee *m = (const DynamiquePortee *)*(*d.Portee(0))->nuances;
    EXPECT_EQ(m->niveau, 108);
    EXPECT_EQ(m->niveauFin, 0);
    EXPECT_EQ(doc->redessinComplet, 1); // the window was redrawn whole
}

TEST(AvanceLecture, TenBlocksAtTempo120Are4032TicksBothWays)
{
    DocumentLecture d(4, 1);
    EXPECT_EQ(DecaleTempsAvance(d.partition, kTicksRonde, true), 0) << "no lead-in";
    SetAvanceLecture(d.partition, 10);
    EXPECT_EQ(GetAvanceLecture(d.partition), 10);
    // Ten blocks are 50 ms, and a quarter of 40320 ticks lasts 500 ms at 120, hence 4032. The
    // tempo is constant here, so the flag makes no difference.
    EXPECT_EQ(DecaleTempsAvance(d.partition, kTicksRonde, true), 4032);
    EXPECT_EQ(DecaleTempsAvance(d.partition, kTicksRonde, false), 4032);
    EXPECT_EQ(DecaleTempsAvance(nullptr, kTicksRonde, true), 0);
}

TEST(AvanceLecture, LeadInIsTheLargestAnticipationFromTheStart)
{
    DocumentLecture d(4, 2);
    // Quarter notes; the second is a quarter of a quarter early (125 ms at
    // 120: 25 blocks), the fourth half a quarter early, but it is a rest.
    AjouteNotes(d.Portee(0), {{60, kTicksNoire, 0}, {62, kTicksNoire, 0}, {64, kTicksNoire, 0}, {-1, kTicksNoire, 0}});
    EltPortee *e = (EltPortee *)*(*d.Portee(0))->elements;
    // Offsets count 256 to a quarter: 64 is 125 ms at 120, or 25 blocks.
    e[1].decalageArpege = -64.0f;
    e[3].decalageArpege = -128.0f;
    EXPECT_EQ(CalculeAvanceLecture(d.partition, 0), 25);
    EXPECT_EQ(CalculeAvanceLecture(d.partition, 2 * kTicksNoire), 0) << "notes before the start do not count";
    // A tempo staff is not played.
    PorteeHdl tempo = CreePorteeTempo(d.partition);
    AjouteNotes(tempo, {{0, kTicksNoire, 0}});
    ((EltPortee *)*(*tempo)->elements)[0].decalageArpege = -256.0f;
    // Had the tempo staff counted, its offset of a whole quarter would have raised this to 100.
    EXPECT_EQ(CalculeAvanceLecture(d.partition, 0), 25);
    // A first note early by a quarter at 120: 500 ms, 100 blocks.
    e = (EltPortee *)*(*d.Portee(0))->elements;
    e[0].decalageArpege = -256.0f;
    EXPECT_EQ(CalculeAvanceLecture(d.partition, 0), 100);
}

} // namespace

}  // namespace bre_tempo_test
