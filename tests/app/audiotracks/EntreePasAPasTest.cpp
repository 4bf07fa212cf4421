// The keyboard map lookups of the command input paths: a key with its
// modifiers (an exact entry first, then with the fallback one without
// modifiers) and a MIDI note (never "no note").
#include "BreClavierMap.h"
#include "EntreePasAPas.h"
#include "Memory.h"

#include <gtest/gtest.h>

#include <vector>

namespace entree_pas_a_pas_test {

namespace {

struct Entree {
    int16_t cle, modifiers, note;
};

struct CarteClavier : ::testing::Test {
    void Carte(const std::vector<Entree> &entrees)
    {
        TableClavier = NewHandleClear((int32_t)(entrees.size() * sizeof(LiaisonClavier)));
        ASSERT_NE(TableClavier, nullptr);
        auto *l = reinterpret_cast<LiaisonClavier *>(*TableClavier);
        for (size_t i = 0; i < entrees.size(); i++) {
            l[i].action = -1000 + (int32_t)i;
            l[i].cle = entrees[i].cle;
            l[i].modifiers = entrees[i].modifiers;
            l[i].noteMidi = entrees[i].note;
        }
        NbTouchesClavier = (int16_t)entrees.size();
    }
    void TearDown() override
    {
        if (TableClavier)
            DisposeHandle(TableClavier);
        TableClavier = nullptr;
        NbTouchesClavier = 0;
    }
};

} // namespace

TEST_F(CarteClavier, AKeyFindsItsExactEntryThenTheOneWithoutModifiers)
{
    // Alt+Control K (0x1800), plain K, Shift J; right Shift counts apart.
    Carte({{40, 0x1800, 0}, {40, 0, 0}, {38, 0x0200, 0}, {38, 0x2000, 0}});
    const struct {
        int16_t cle;
        uint16_t modifiers;
        Boolean repli;
        int16_t attendu;
    } cas[] = {
        {40, 0x1800, false, 0}, {40, 0, false, 1},      {40, 0x0200, false, -1}, {40, 0x0200, true, 1},
        {38, 0x0200, true, 2},  {38, 0x2000, false, 3}, {38, 0x1000, true, -1},  {41, 0, true, -1},
    };
    for (const auto &c : cas)
        EXPECT_EQ(ChercheRaccourciClavier(c.cle, c.modifiers, c.repli), c.attendu)
            << c.cle << " " << c.modifiers << " " << (int)c.repli;
}

TEST_F(CarteClavier, AMidiNoteFindsItsEntryAndNoNoteFindsNothing)
{
    Carte({{-1, 0, 0}, {12, 0, 60}, {13, 0, 62}, {14, 0, 60}});
    EXPECT_EQ(ChercheRaccourciMidi(60), 1) << "the first entry of the note";
    EXPECT_EQ(ChercheRaccourciMidi(62), 2);
    EXPECT_EQ(ChercheRaccourciMidi(61), -1);
    EXPECT_EQ(ChercheRaccourciMidi(0), -1) << "0 is no note, though entries hold it";
    EXPECT_EQ(ChercheRaccourciMidi(-5), -1);
}

TEST_F(CarteClavier, WithoutAMapNothingIsFound)
{
    EXPECT_EQ(ChercheRaccourciClavier(40, 0, true), -1);
    EXPECT_EQ(ChercheRaccourciMidi(60), -1);
}

}  // namespace entree_pas_a_pas_test
