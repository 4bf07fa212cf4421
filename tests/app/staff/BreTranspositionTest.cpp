// A staff's instrument transposition: the keys follow unless the interval
// is whole octaves, the written notes move when asked (rests stay, and no
// pitch leaves 0..127), a shared instrument slot is split off, and the
// dialog's note and octave texts and presets.
#include "Annulation.h"
#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreTablature.h"
#include "BreTransposition.h"
#include "KitAnglaisTestSupport.h"
#include "ModeleTestSupport.h"
#include "Portees.h"
#include "SINSTRUM.h"
#include "TonalitesCles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bre_transposition_test {

namespace {

enum { kNoire = 40320 };

// Two staves sharing one instrument slot, "Clarinet", sounding as written.
// Staff 0: C4, a rest, G8, F-1 and D4 quarters.
struct Transposition : ::testing::Test {
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    int16_t slot = -1;
    void SetUp() override
    {
        doc = AlloueDocument();
        partition = PartitionDocumentQuatreQuatre(doc, 2, 2);
        doc->partitionCourante = partition;
        slot = CreeInstrument(partition, 72, "Clarinet", 0);
        ASSERT_GE(slot, 0);
        for (int16_t k = 0; k < 2; k++)
            (*Portee(k))->indexInstrument = slot;
        AjouteElements(Portee(0), {{60, kNoire, 0}, {-1, kNoire, 0}, {127, kNoire, 0}, {5, kNoire, 0}, {62, kNoire, 0}});
        ExecuteMiseAJourPartition(partition, kMajDebutsMesures);
    }
    void TearDown() override
    {
        EffaceUnitsDocument(doc);
        LibereDocumentNatif(doc);
    }
    PorteeHdl Portee(int16_t k) const { return (*partition)->portees[k]; }
    std::vector<int> Hauteurs(int16_t k) const
    {
        std::vector<int> v;
        const EltPortee *e = (const EltPortee *)*(*Portee(k))->elements;
        for (int32_t i = 0; i < (*Portee(k))->nbElements; i++)
            if (e[i].hauteur >= -1)
                v.push_back(e[i].hauteur);
        return v;
    }
    const Instrument &Slot(int16_t k) const { return (*partition)->instruments[(*Portee(k))->indexInstrument]; }
};

} // namespace

TEST_F(Transposition, WholeOctavesLeaveTheKeysAndOtherIntervalsMoveThem)
{
    const struct {
        int16_t valeur;
        bool armureChange;
    } cas[] = {{-12, false}, {24, false}, {-2, true}};
    for (const auto &c : cas) {
        SetUp();
        const int16_t avant = GetNumeroTonalitePortee(Portee(0), 0);
        ASSERT_TRUE(ChangeTranspositionPortee(doc, Portee(0), c.valeur, kTranspositionSonne));
        EXPECT_EQ(GetNumeroTonalitePortee(Portee(0), 0) != avant, c.armureChange) << c.valeur;
        EXPECT_EQ(Slot(0).transposition, c.valeur);
        EXPECT_EQ(Hauteurs(0), (std::vector<int>{60, -1, 127, 5, 62})) << "mode 0 keeps the written notes";
        TearDown();
    }
    SetUp();
}

// A B flat instrument: the written notes go up a tone so that the music
// sounds as before; a rest stays a rest, and a pitch stops at 127 rather
// than wrapping into the negative kinds.
TEST_F(Transposition, RewritingTheNotesMovesEveryNoteByTheIntervalWithinTheMidiRange)
{
    ASSERT_TRUE(ChangeTranspositionPortee(doc, Portee(0), -2, kTranspositionEcrit));
    EXPECT_EQ(Hauteurs(0), (std::vector<int>{62, -1, 127, 7, 64}));
    EXPECT_EQ(Slot(0).transposition, -2);

    // Back down by more than the lowest note: it stops at 0.
    ASSERT_TRUE(ChangeTranspositionPortee(doc, Portee(0), 10, kTranspositionEcrit));
    EXPECT_EQ(Hauteurs(0), (std::vector<int>{50, -1, 115, 0, 52}));
}

// On a tablature staff the fret moves with the written pitch on the same
// string, stopping at the open string; a note without a position keeps
// none, and a staff without a tablature keeps its bytes as they are.
TEST_F(Transposition, RewritingTheNotesOfATablatureMovesTheirFrets)
{
    EltPortee *e = (EltPortee *)*(*Portee(0))->elements;
    const auto frets = [&]() {
        std::vector<int> v;
        for (int32_t i = 0; i < (*Portee(0))->nbElements; i++)
            if (e[i].hauteur > 0)
                v.push_back(e[i].positionTablature == 0xFFFF ? -1 : GetCaseElement(&e[i]) + 100 * GetCordeElement(&e[i]));
        return v;
    };
    const auto place = [&]() {
        int k = 0;
        for (int32_t i = 0; i < (*Portee(0))->nbElements; i++)
            if (e[i].hauteur > 0) {
                if (k == 0)
                    SetCordeCaseElement(&e[i], 2, 3);
                else if (k == 2)
                    SetCordeCaseElement(&e[i], 5, 1);
                else if (k == 3)
                    e[i].positionTablature = 0xFFFF;
                else
                    SetCordeCaseElement(&e[i], 1, 20);
                k++;
            }
    };
    place(); // C4 string 2 fret 3, G8 string 1 fret 20, F-1 string 5 fret 1, D4 none
    ASSERT_TRUE(ChangeTranspositionPortee(doc, Portee(0), -2, kTranspositionEcrit));
    EXPECT_EQ(frets(), (std::vector<int>{203, 120, 501, -1})) << "no tablature: the positions stay";

    ASSERT_NE(CreeTablaturePortee(Portee(0), 0), nullptr);
    e = (EltPortee *)*(*Portee(0))->elements;
    place();
    ASSERT_TRUE(ChangeTranspositionPortee(doc, Portee(0), -4, kTranspositionEcrit));
    EXPECT_EQ(frets(), (std::vector<int>{205, 122, 503, -1}));
    e = (EltPortee *)*(*Portee(0))->elements;
    ASSERT_TRUE(ChangeTranspositionPortee(doc, Portee(0), 0, kTranspositionEcrit));
    EXPECT_EQ(frets(), (std::vector<int>{201, 118, 500, -1})) << "down four: the open string is the floor";
}

TEST_F(Transposition, AStaffSharingItsSlotGetsACopyNamedAfterIt)
{
    ASSERT_TRUE(ChangeTranspositionPortee(doc, Portee(0), -2, kTranspositionSonne));
    EXPECT_NE((*Portee(0))->indexInstrument, (*Portee(1))->indexInstrument);
    EXPECT_EQ((*Portee(1))->indexInstrument, slot) << "the other staff keeps the old slot";
    EXPECT_STREQ(Slot(0).nom, "Clarinet [Transp]");
    EXPECT_EQ(Slot(0).transposition, -2);
    EXPECT_EQ(Slot(1).transposition, 0);
    EXPECT_EQ(Slot(0).numeroSon, 72);

    // Alone on its slot now: a second change keeps it and its name.
    const int16_t copie = (*Portee(0))->indexInstrument;
    ASSERT_TRUE(ChangeTranspositionPortee(doc, Portee(0), -3, kTranspositionSonne));
    EXPECT_EQ((*Portee(0))->indexInstrument, copie);
    EXPECT_STREQ(Slot(0).nom, "Clarinet [Transp]");
    EXPECT_EQ(Slot(0).transposition, -3);
}

TEST(TexteTransposition, TheNoteAndOctaveOfATranspositionReadBackToIt)
{
    const struct {
        int16_t valeur;
        const char *note;
        int16_t octave;
    } cas[] = {{0, "C", 0}, {-2, "Bb", -1}, {-13, "B", -2}, {7, "G", 0}, {-12, "C", -1}, {14, "D", 1}};
    for (const auto &c : cas) {
        char note[16];
        int16_t octave = 99;
        TexteTransposition(c.valeur, note, &octave);
        EXPECT_STREQ(note, c.note) << c.valeur;
        EXPECT_EQ(octave, c.octave) << c.valeur;
        // The typed name reads as octave 4, C4 being 60.
        static const int16_t kClasses[] = {0, 2, 4, 5, 7, 9, 11};
        const int16_t lettre = (int16_t)(c.note[0] - 'A');
        const int16_t classe = kClasses[(lettre + 5) % 7] + (c.note[1] == 'b' ? -1 : 0);
        EXPECT_EQ(ValeurTransposition((int16_t)(60 + classe), octave), c.valeur) << c.valeur;
    }
}

class PresetsTransposition : public AvecKitAnglais {};

TEST_F(PresetsTransposition, ATypedTranspositionFindsItsPresetOrTheUnnamedEntry)
{
    EXPECT_EQ(ChercheRangPresetTransposition(-2), 3) << "B flat instruments";
    EXPECT_EQ(ChercheRangPresetTransposition(-7), 5) << "F instruments";
    EXPECT_EQ(ChercheRangPresetTransposition(0), 2);
    EXPECT_EQ(ChercheRangPresetTransposition(-1), 1) << "no preset: the first entry's label";
}

}  // namespace bre_transposition_test
