// Syllable slots of a bar: one per note or chord (a chord by its last
// element, a rest marking the note before it), beats or equal divisions
// when the line asks or the bar has no note, at most 256; and the walk
// over a staff's slots.
#include "BreSyllabes.h"

#include "BREPOBJ.h"
#include "BRETEXT.h"
#include "BreTextData.h"
#include "ModeleTestSupport.h"
#include "Portees.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

namespace bre_syllabes_test {

namespace {

const uint32_t kNoire = 40320;

struct Partition_ {
    PartitionHdl partition;
    PorteeHdl portee;
    explicit Partition_(const std::vector<std::pair<int16_t, int16_t>> &signatures)
    {
        partition = PartitionAvecMesures(signatures);
        portee = NouvellePortee(partition, kPorteeStandard);
    }
    ~Partition_() { DisposePartition(partition); }
    std::vector<PositionSyllabe> Slots(int32_t mode, int16_t k, int32_t mesure, Boolean repli = true)
    {
        std::vector<PositionSyllabe> s(kMaxPositionsSyllabes);
        const int16_t n = GetPositionsSyllabesMesure(s.data(), portee, mode, k, mesure, false, true, repli, false);
        s.resize((size_t)n);
        return s;
    }
};

} // namespace

TEST(SlotsSyllabes, AChordGivesOneSlotAndARestMarksTheNoteBefore)
{
    Partition_ p({{4, 4}});
    // A chord of three, a note, a rest and a note, all quarters.
    AjouteElements(p.portee, {{60, kNoire, kDrapeauAccord}, {64, kNoire, kDrapeauAccord}, {67, kNoire, 0},
                              {62, kNoire, 0}, {-1, kNoire, 0}, {65, kNoire, 0}});
    const std::vector<PositionSyllabe> s = p.Slots(3, 0, 0);
    ASSERT_EQ(s.size(), 3u);
    const uint32_t temps[] = {0, kNoire, 3 * kNoire};
    const uint32_t genres[] = {kSlotNote, kSlotNoteSuivieSilence, kSlotNote};
    for (size_t i = 0; i < 3; i++) {
        EXPECT_EQ(s[i].temps, temps[i]) << i;
        EXPECT_EQ(s[i].genre, genres[i]) << i;
        EXPECT_EQ(s[i].longueur, kNoire) << i;
    }
}

TEST(SlotsSyllabes, BeatsAndDivisionsWhenTheLineAsksOrTheBarHasNoNote)
{
    Partition_ p(std::vector<std::pair<int16_t, int16_t>>(9, {4, 4}));
    AjouteElements(p.portee, {{-1, 4 * kNoire, 0}});
    // Rests only: the beats, each without a note.
    std::vector<PositionSyllabe> s = p.Slots(3, 0, 0);
    ASSERT_EQ(s.size(), 4u);
    for (size_t i = 0; i < 4; i++) {
        EXPECT_EQ(s[i].temps, i * kNoire) << i;
        EXPECT_EQ(s[i].genre, (uint32_t)kSlotSansNote) << i;
    }
    EXPECT_TRUE(p.Slots(3, 0, 0, false).empty()) << "no fallback, no slot";
    // Three equal divisions of the bar.
    s = p.Slots(1, 3, 0);
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].temps, 0u);
    EXPECT_EQ(s[1].temps, 53760u);
    EXPECT_EQ(s[2].temps, 107520u);
    EXPECT_TRUE(p.Slots(1, 0, 0).empty());
    // One slot every fourth bar.
    for (int32_t b = 0; b < 9; b++)
        EXPECT_EQ(p.Slots(0, 4, b).size(), b % 4 == 0 ? 1u : 0u) << b;
    EXPECT_TRUE(p.Slots(0, 0, 0).empty());
}

TEST(SlotsSyllabes, ABarHoldsAtMost256Slots)
{
    // 75/32 filled with 300 notes of 1/128.
    Partition_ p({{75, 32}});
    std::vector<ElementTest> notes(300, ElementTest{60, kNoire / 32, 0});
    AjouteElements(p.portee, notes);
    const std::vector<PositionSyllabe> s = p.Slots(3, 0, 0);
    ASSERT_EQ(s.size(), 256u);
    EXPECT_EQ(s[255].temps, 255 * kNoire / 32);
}

TEST(SlotsSyllabes, TheWalkCountsSlotsFromTheFirstBar)
{
    Partition_ p({{4, 4}, {4, 4}});
    AjouteElements(p.portee, {{60, 2 * kNoire, 0}, {62, 2 * kNoire, 0}, {64, 4 * kNoire, 0}});
    (*p.portee)->ligneParolesPresente = 1;
    (*p.portee)->ligneTexte1.valeur32 = 3;
    (*p.portee)->ligneTexte1.hauteurRangee = 20;
    std::vector<PositionSyllabe> buffer(kMaxPositionsSyllabes);
    PositionSyllabe slot;
    int16_t mesure = -1, index = -1;
    ASSERT_EQ(PremiereSyllabePortee(buffer.data(), p.portee, 1, 2, &slot, &mesure, &index), 1);
    EXPECT_EQ(mesure, 1);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(slot.temps, 4 * kNoire) << "times come back absolute";
    SetTexteElementPortee(p.portee, 1, 0, 1, "world_", nullptr);
    char syllabe[512];
    EXPECT_EQ(GetTexteSyllabeWalk(1, syllabe, 0), '_');
    EXPECT_STREQ(syllabe, "world");
    EXPECT_EQ(SyllabeSuivantePortee(buffer.data(), &slot, &mesure, &index), 0);
    EXPECT_EQ(mesure, 2) << "past the last bar: the bar count";
}


// The syllable sung at a time: the first slot at or after it, with the
// separator that ends it; the first slot up to its own time; bracket tags
// and fields left out on asking; nothing in a bar without lyrics, an empty
// syllable past the bar's last.
TEST(SlotsSyllabes, TheSyllableAtATimeIsThatOfTheFirstSlotAtOrAfterIt)
{
    Partition_ p({{4, 4}, {4, 4}});
    AjouteElements(p.portee, {{60, kNoire, 0}, {62, kNoire, 0}, {64, 2 * kNoire, 0}, {65, 4 * kNoire, 0}});
    (*p.portee)->ligneParolesPresente = 1;
    (*p.portee)->ligneTexte1.valeur32 = 3;
    (*p.portee)->ligneTexte1.hauteurRangee = 20;
    ASSERT_GE(SetTexteElementPortee(p.portee, 0, 0, 1, "Hal-le[b]lu$(T)jah ", nullptr), 0);
    const struct {
        uint32_t temps;
        Boolean brut;
        const char *syllabe;
    } cas[] = {
        {0, false, "Hal-"},
        {kNoire / 2, false, "le[b]lu$(T)jah "},
        {kNoire, true, "lelujah "},
        {kNoire + 1, false, ""},
    };
    for (const auto &c : cas) {
        char *s = GetTexteSyllabeAuTemps(p.portee, c.temps, 0, c.brut);
        ASSERT_NE(s, nullptr) << c.temps;
        EXPECT_STREQ(GetTexteBrut(s), c.syllabe) << c.temps;
        LibereTexteData(s);
    }
    EXPECT_EQ(GetTexteSyllabeAuTemps(p.portee, 4 * kNoire, 0, false), nullptr) << "bar 1 has no lyrics";
    EXPECT_EQ(GetTexteSyllabeAuTemps(p.portee, 0, 1, false), nullptr) << "nor verse 1";
}

}  // namespace bre_syllabes_test
