// Staff split and duplication: notes go to the upper or lower copy by
// pitch, stem direction or the two-hands analysis, the lower copy is named
// with "-2" and sits below; copied instruments get the first free number;
// stems are forced by a split pitch; names never overflow their fields.
#include "BreDupliquePortee.h"
#include "BreSeparePortee.h"
#include "ModeleTestSupport.h"
#include "Portees.h"
#include "RepartitionMains.h"
#include "SINSTRUM.h"
#include "TempsElements.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace bre_separe_portee_test {

namespace {

// Ticks of a quarter note. The start times below are sums of such durations, so 4 * kNoire is one
// full measure of 4/4.
const uint32_t kNoire = 40320;
typedef std::vector<std::pair<uint32_t, int>> Notes;

// (start, pitch) of the notes of a staff; chord members must have lost
// their chord flag.
Notes NotesDe(PorteeHdl portee, bool *accord = nullptr)
{
    Notes n;
    for (int32_t i = 0; i < (*portee)->nbElements; i++) {
        // The element is copied out of the handle's block, so e does not depend on that block
        // staying in place during the GetTempsElement call.
        const EltPortee e = ((const EltPortee *)*(*portee)->elements)[i];
        // A negative pitch marks a rest. It is left out of the result, but the index i still
        // counts it, so the notes after it keep their real start.
        if (e.hauteur < 0)
            continue;
        n.push_back({GetTempsElement(portee, i), e.hauteur});
        // The flag is only raised here, never lowered. The caller must start it at false and can
        // then pass one variable over several staves, as the first test does.
        if (accord && (e.drapeaux & kDrapeauAccord))
            *accord = true;
    }
    return n;
}

struct SeparationPortee : ::testing::Test {
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    void SetUp() override
    {
        doc = AlloueDocument();
        partition = PartitionDocumentQuatreQuatre(doc, 2, 1);
        doc->partitionCourante = partition;
        snprintf((*Portee(0))->nom, sizeof (*Portee(0))->nom, "%s", "Piano");
    }
    void TearDown() override
    {
        // The document's pointer to the score is cleared before the score is detached, so it never
        // points at a detached score. The document's own block goes last because the detaching
        // still takes doc.
        doc->partitionCourante = nullptr;
        DetachePartitionDocument(doc, partition);
        DisposePtrMem((Ptr)doc);
    }
    // The array is read again at each call. After a split, Portee(0) is whatever staff now has
    // index 0, which need not be the handle held before.
    PorteeHdl Portee(int16_t k) const { return (*partition)->portees[k]; }
};

} // namespace

TEST_F(SeparationPortee, SplittingAtMiddleCSendsItUpAndBDownWithoutRestsAndChordsBecomeNotes)
{
    // C4, B3, a rest, then a chord of G3 and E4 (G3 continues the chord).
    AjouteElements(Portee(0), {{60, kNoire, 0}, {59, kNoire, 0}, {-1, kNoire, 0}, {55, kNoire, kDrapeauAccord},
                               {64, kNoire, 0}, {-1, 4 * kNoire, 0}});
    // The split pitch itself belongs to the upper staff: 60 stays up and 59 goes down.
    EXPECT_EQ(SeparePorteeEnDeux(doc, Portee(0), 60), 0);
    ASSERT_EQ((*partition)->nbPortees, 2);
    EXPECT_STREQ((*Portee(0))->nom, "Piano");
    EXPECT_STREQ((*Portee(1))->nom, "Piano-2");
    bool accord = false;
    // E4 keeps its start at three quarters although B3 before it has left this staff, so the time
    // of notes sent away has to remain as a gap.
    EXPECT_EQ(NotesDe(Portee(0), &accord), (Notes{{0, 60}, {3 * kNoire, 64}}));
    EXPECT_EQ(NotesDe(Portee(1), &accord), (Notes{{kNoire, 59}, {3 * kNoire, 55}}));
    EXPECT_FALSE(accord) << "chord members are split into plain notes";
}

TEST_F(SeparationPortee, SplittingByStemsSendsStemDownNotesDown)
{
    // The pitches run against the stems: 72 and 67 carry the stem-down bit 0x04 and 50 does not. A
    // split by pitch would give the opposite result.
    AjouteElements(Portee(0), {{72, kNoire, 0x04}, {50, kNoire, 0}, {67, 2 * kNoire, 0x04}});
    // A split pitch of -1 asks for the division by stem direction.
    SeparePorteeEnDeux(doc, Portee(0), -1);
    ASSERT_EQ((*partition)->nbPortees, 2);
    EXPECT_EQ(NotesDe(Portee(0)), (Notes{{kNoire, 50}}));
    EXPECT_EQ(NotesDe(Portee(1)), (Notes{{0, 72}, {2 * kNoire, 67}}));
}

TEST_F(SeparationPortee, TheAutomaticSplitSeparatesHandsAndLeavesAOneHandedStaffAlone)
{
    AjouteElements(Portee(0), {{72, kNoire, 0}, {74, kNoire, 0}, {76, 2 * kNoire, 0}});
    // The handle is kept to prove that the same staff remains, not an equal copy in its place.
    PorteeHdl avant = Portee(0);
    SeparePorteeAutomatique(doc, Portee(0));
    EXPECT_EQ((*partition)->nbPortees, 1);
    EXPECT_EQ(Portee(0), avant) << "one part would be empty: the staff stays";
    EXPECT_EQ(NotesDe(Portee(0)), (Notes{{0, 72}, {kNoire, 74}, {2 * kNoire, 76}}));

    VidePortee(Portee(0));
    // Two chords a quarter apart, 48 with 76 and then 43 with 79. Both are far too wide for one
    // hand, so the analysis finds two parts.
    AjouteElements(Portee(0), {{48, kNoire, kDrapeauAccord}, {76, kNoire, 0}, {43, kNoire, kDrapeauAccord},
                               {79, kNoire, 0}, {-1, 2 * kNoire, 0}});
    SeparePorteeAutomatique(doc, Portee(0));
    ASSERT_EQ((*partition)->nbPortees, 2);
    EXPECT_EQ(NotesDe(Portee(0)), (Notes{{0, 76}, {kNoire, 79}}));
    EXPECT_EQ(NotesDe(Portee(1)), (Notes{{0, 48}, {kNoire, 43}}));
}

TEST_F(SeparationPortee, ALongNameIsCutAtACharacterBoundarySoThatTheSuffixFits)
{
    // 252 letters and the two bytes of the last character make 254. With "-2" and the final zero
    // that would be 257 bytes. Dropping one byte would leave half a character, so both go.
    std::string nom(252, 'a');
    nom += "\xC3\xA9"; // 254 bytes: the "-2" cannot follow whole
    snprintf((*Portee(0))->nom, sizeof (*Portee(0))->nom, "%s", nom.c_str());
    AjouteElements(Portee(0), {{60, 4 * kNoire, 0}});
    SeparePorteeEnDeux(doc, Portee(0), 60);
    ASSERT_EQ((*partition)->nbPortees, 2);
    EXPECT_EQ(std::string((*Portee(1))->nom), std::string(252, 'a') + "-2");

    char champ[8];
    // Of the 8 bytes, "-12" and the final zero take 4, which leaves 4 for the name. "ab" and the
    // three-byte sign need 5, so the sign is dropped whole and "ab" remains.
    NomAvecSuffixe(champ, sizeof champ, "ab\xE2\x82\xAC", "-12"); // "ab€" + "-12" needs 9 bytes
    EXPECT_STREQ(champ, "ab-12");
    NomAvecSuffixe(champ, sizeof champ, "abc", "-2");
    EXPECT_STREQ(champ, "abc-2");
}

TEST_F(SeparationPortee, CopiedInstrumentsTakeTheFirstFreeNumberOfTheirBaseName)
{
    // The copy's base name is "Violin" without its "-3". Numbers 2 and 3 are taken, so the first
    // copy becomes 4.
    const int16_t v3 = CreeInstrument(partition, 1, "Violin-3", 0);
    CreeInstrument(partition, 1, "Violin-2", 0);
    const int16_t cor = CreeInstrument(partition, 1, "Horn 9", 0);
    const int16_t fl = CreeInstrument(partition, 1, "Fl\x9Et\x8E", 0); // stored in MacRoman
    ASSERT_GE(v3, 0);
    ASSERT_GE(fl, 0);
    const int16_t a = CopieInstrumentNomme(partition, v3);
    ASSERT_GE(a, 0);
    EXPECT_STREQ(GetNomInstrument(partition, a), "Violin-4");
    // The same source is copied again: 4 is now taken as well, which gives 5.
    const int16_t b = CopieInstrumentNomme(partition, v3);
    ASSERT_GE(b, 0);
    EXPECT_STREQ(GetNomInstrument(partition, b), "Violin-5");
    // The 9 follows a space, not a hyphen, so it is part of the base name and the copy starts at
    // "-2".
    EXPECT_STREQ(GetNomInstrument(partition, CopieInstrumentNomme(partition, cor)), "Horn 9-2");
    EXPECT_STREQ(GetNomInstrument(partition, CopieInstrumentNomme(partition, fl)), "Fl\xC3\xBBt-2")
        << "a final non-ASCII letter goes whole";
}

TEST_F(SeparationPortee, ACopiedInstrumentWithAFullNameKeepsItsWholeSuffix)
{
    // 40 and 39 bytes make 79 in MacRoman. The comparison uses the stored bytes, since in UTF-8
    // the first 40 letters take two bytes apiece.
    const std::string plein = std::string(40, '\x8E') + std::string(39, 'x'); // "é" in MacRoman, then letters: full
    const int16_t i = CreeInstrument(partition, 1, plein.c_str(), 0);
    ASSERT_GE(i, 0);
    const int16_t k = CopieInstrumentNomme(partition, i);
    ASSERT_GE(k, 0);
    // 77 bytes of the name and the 2 of the suffix fill the same 79.
    EXPECT_EQ(std::string(GetNomInstrumentMacRoman(partition, k)), plein.substr(0, 77) + "-2");
}

TEST_F(SeparationPortee, StemsByPitchForceMiddleCDownAndCSharpUpAndLeaveRests)
{
    AjouteElements(Portee(0), {{60, kNoire, 0}, {61, kNoire, 0x04}, {-1, 2 * kNoire, 0}});
    // Here the split pitch falls on the lower side: 60 gets its stem down, whereas the staff split
    // at 60 keeps that note in the upper staff.
    SensHampesParHauteur(doc, Portee(0), 60);
    const EltPortee *e = (const EltPortee *)*(*Portee(0))->elements;
    // Value 1 forces the stem down, 2 forces it up and 0 leaves it free. The bit 0x04 must follow,
    // so the second note loses the one it started with.
    EXPECT_EQ(e[0].hampeForcee, 1);
    EXPECT_EQ(e[0].drapeaux & 0x04, 0x04);
    EXPECT_EQ(e[1].hampeForcee, 2);
    EXPECT_EQ(e[1].drapeaux & 0x04, 0);
    EXPECT_EQ(e[2].hampeForcee, 0);
    EffaceSensHampesPortee(Portee(0));
    // The pointer into the elements is taken again after the call, because a handle's block may
    // move.
    e = (const EltPortee *)*(*Portee(0))->elements;
    EXPECT_EQ(e[0].hampeForcee, 0);
    EXPECT_EQ(e[1].hampeForcee, 0);
}

TEST_F(SeparationPortee, DuplicatingAStaffInsertsACopyBelowWithAFreshInstrument)
{
    const int16_t k = CreeInstrument(partition, 1, "Oboe", 0);
    (*Portee(0))->indexInstrument = k;
    AjouteElements(Portee(0), {{65, 4 * kNoire, 0}});
    PorteeHdl copie = DupliquePorteeGroupe(doc, Portee(0), 1, 0, 140);
    ASSERT_NE(copie, nullptr);
    ASSERT_EQ((*partition)->nbPortees, 2);
    // The returned handle is the very one stored in the score, directly below its source.
    EXPECT_EQ(Portee(1), copie);
    EXPECT_NE((*copie)->indexInstrument, k);
    EXPECT_STREQ(GetNomInstrument(partition, (*copie)->indexInstrument), "Oboe-2");
    EXPECT_EQ(NotesDe(copie), (Notes{{0, 65}}));
}

}  // namespace bre_separe_portee_test
