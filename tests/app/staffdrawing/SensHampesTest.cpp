// Automatic stem directions: group weights from the half spaces around the
// middle line, two voices in one chord, forced elements and staff modes,
// and the per-element rule of the staff kind.
#include "SensHampes.h"

#include "ElementsTestSupport.h"
#include "Portees.h"
#include "SCLEGRAF.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sens_hampes_test {

namespace {

// Positions without clef: the pitch byte counts half spaces above the
// middle line (layout base line 100, spacing 10); the natural direction is
// down from the middle line up.
int32_t YTest(PorteeHdl, uint32_t, int32_t, EltPortee *e, uint8_t *affichage)
{
    if (affichage)
        *affichage = e->hauteur >= 64 ? 0x80 : 0;
    return 100 - 20 - (e->hauteur - 64) * 5;
}

struct Note {
    int8_t demiTons; // half spaces above the middle line
    uint32_t duree;
    uint8_t drapeaux;
    uint8_t force = 0;
};

class SensHampes : public ::testing::Test {
protected:
    PorteeQuatreQuatre score;
    PorteeHdl portee = nullptr;
    void SetUp() override
    {
        portee = score.portee;
        (*portee)->procs.GetYNoteMiseEnPage = YTest;
        (*portee)->rectLayout.top = 0;
        (*portee)->ligneBaseLayout = 100;
        (*portee)->interligneLayout = 10;
    }
    void Remplit(const std::vector<Note> &notes)
    {
        std::vector<ElementTest> v;
        for (const Note &n : notes)
            v.push_back({(int8_t)(64 + n.demiTons), n.duree, n.drapeaux});
        AjouteElements(portee, v);
        for (size_t i = 0; i < notes.size(); i++)
            E(i).hampeForcee = notes[i].force;
    }
    EltPortee &E(size_t i) { return ((EltPortee *)*(*portee)->elements)[i]; }
    // '1' for a stem down, '0' up, one per element.
    std::string Sens()
    {
        std::string s;
        for (int32_t i = 0; i < (*portee)->nbElements; i++)
            s += (E(i).drapeaux & kDrapeauHampeBas) ? '1' : '0';
        return s;
    }
};

// A beamed group takes one direction from the sum of its chords' weights;
// the sum 0 counts as down.
TEST_F(SensHampes, BeamedGroupsFollowTheSumOfTheirWeights)
{
    struct Cas {
        int8_t a, b;
        const char *attendu;
    } cas[] = {{3, -1, "11"}, {1, -3, "00"}, {2, -2, "11"}, {-4, -5, "00"}};
    for (const Cas &c : cas) {
        VidePortee(portee);
        Remplit({{c.a, 20160, kDrapeauLie}, {c.b, 20160, 0}});
        CalculeSensHampesPlage(portee, 0, 2);
        EXPECT_EQ(Sens(), c.attendu) << (int)c.a << " " << (int)c.b;
    }
}

// The group ends at a chord without bit 1: the next note is a group alone.
TEST_F(SensHampes, GroupsEndAtTheFirstChordNotBeamedOn)
{
    Remplit({{3, 20160, kDrapeauLie}, {-1, 20160, 0}, {-2, 20160, 0}});
    CalculeSensHampesPlage(portee, 0, 3);
    EXPECT_EQ(Sens(), "110");
}

// A half note with a quarter above it in one chord: the half part is the
// lower voice (+99, down), the quarter points the other way.
TEST_F(SensHampes, TwoVoicesOfAChordPointApart)
{
    Remplit({{4, 40320, kDrapeauAccord}, {-3, 80640, 0}});
    CalculeSensHampesPlage(portee, 0, 2);
    EXPECT_EQ(Sens(), "01");
    // The quarter below instead: the half part goes up.
    VidePortee(portee);
    Remplit({{-4, 40320, kDrapeauAccord}, {3, 80640, 0}});
    CalculeSensHampesPlage(portee, 0, 2);
    EXPECT_EQ(Sens(), "10");
}

// Forced bytes decide the group and keep their own bit; a staff mode
// forces every automatic element.
TEST_F(SensHampes, ForcedElementsAndStaffModesWin)
{
    Remplit({{5, 20160, kDrapeauLie, 2}, {5, 20160, 0}});
    CalculeSensHampesPlage(portee, 0, 2);
    EXPECT_EQ(Sens(), "00");

    VidePortee(portee);
    Remplit({{-5, 20160, 0}, {5, 20160, 0, 1}, {5, 20160, 0}});
    E(1).drapeaux &= (uint8_t)~kDrapeauHampeBas; // a forced element keeps what it has
    (*portee)->SensHampesPortee = 2;
    CalculeSensHampesPlage(portee, 0, 3);
    EXPECT_EQ(Sens(), "000");
    (*portee)->SensHampesPortee = 1;
    CalculeSensHampesPlage(portee, 0, 3);
    EXPECT_EQ(Sens(), "101");
}

TEST_F(SensHampes, OnlyTheRangeIsRecomputedAndGregorianStavesAreLeftAlone)
{
    Remplit({{5, 20160, 0}, {5, 20160, 0}, {5, 20160, 0}});
    CalculeSensHampesPlage(portee, 1, 2);
    EXPECT_EQ(Sens(), "010");
    CalculeSensHampesPlage(portee, 2, 1); // empty range
    EXPECT_EQ(Sens(), "010");
    (*portee)->type = kPorteeGregorienne;
    CalculeSensHampesPortee(portee);
    EXPECT_EQ(Sens(), "010");
    (*portee)->type = kPorteeStandard;
    CalculeSensHampesPortee(portee);
    EXPECT_EQ(Sens(), "111");
    // A range past the end of the list stops at its end.
    (*portee)->SensHampesPortee = 2;
    CalculeSensHampesPlage(portee, 1, 99);
    EXPECT_EQ(Sens(), "100");
}

// The per-element rule clears the forced byte and takes the kind's natural
// direction; rests are passed over.
TEST_F(SensHampes, PerElementRuleTakesTheKindsDirection)
{
    Remplit({{5, 20160, 0, 2}, {-5, 20160, 0}, {0, 20160, 0}});
    E(2).hauteur = kHauteurSilence;
    EXPECT_EQ(ActualiseSensHampeElement(portee, 0), 1);
    EXPECT_EQ(E(0).hampeForcee, 0);
    EXPECT_EQ(ActualiseSensHampeElement(portee, 1), 2);
    EXPECT_EQ(ActualiseSensHampeElement(portee, 2), 3);
    EXPECT_EQ(Sens(), "100");
    EXPECT_FALSE(EstAccordLie(portee, nullptr, 0));
    EXPECT_FALSE(EstAccordLie(portee, &E(0), 0)); // no links yet
}

// A chord member before the chord's last: the whole chord, from its first
// note on, takes the natural direction of the note asked about; two voices
// of a chord point apart, the lower one down.
TEST_F(SensHampes, PerElementRuleSetsTheWholeChord)
{
    struct Cas {
        std::vector<Note> notes;
        int32_t i;
        const char *attendu;
    } cas[] = {
        {{{5, 40320, kDrapeauAccord}, {-3, 40320, 0}, {-3, 40320, 0}}, 0, "110"},
        {{{-3, 40320, kDrapeauAccord}, {-5, 40320, kDrapeauAccord}, {5, 40320, 0}}, 1, "000"},
        {{{5, 40320, kDrapeauAccord}, {1, 40320, kDrapeauAccord}, {-3, 40320, 0}}, 1, "111"},
        {{{-3, 80640, kDrapeauAccord}, {4, 40320, 0}}, 0, "10"},
    };
    for (const Cas &c : cas) {
        VidePortee(portee);
        Remplit(c.notes);
        for (size_t k = 0; k < c.notes.size(); k++)
            E(k).drapeaux = (uint8_t)(E(k).drapeaux | (c.attendu[k] == '1' ? 0 : kDrapeauHampeBas));
        const int32_t fin = (c.notes.size() == 3 && !(c.notes[1].drapeaux & kDrapeauAccord)) ? 2 : (int32_t)c.notes.size();
        EXPECT_EQ(ActualiseSensHampeElement(portee, c.i), fin) << c.i;
        std::string sens = Sens();
        if (fin < (*portee)->nbElements)
            sens[fin] = c.attendu[fin]; // the note after the chord is not the routine's
        EXPECT_EQ(sens, c.attendu) << c.i;
    }
    // A forced note keeps its bit.
    VidePortee(portee);
    Remplit({{5, 40320, kDrapeauAccord}, {-3, 40320, 0, 2}});
    ActualiseSensHampeElement(portee, 0);
    EXPECT_EQ(Sens(), "10");
}

} // namespace

}  // namespace sens_hampes_test
