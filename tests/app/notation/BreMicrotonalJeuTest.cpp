// Microtonal playback copies: a staff whose key alters E by -50 cents gets
// a muted original and a copy (source 8) whose E naturals carry mark 1051
// and the offset, bar by bar, with a plain accidental cancelling the
// alteration until the bar line and a note's own offset passing to the
// later notes of its degree in the bar; the audition rule for one note.
#include "BreMicrotonal.h"

#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "LectureTestSupport.h"
#include "MesuresPortee.h"
#include "Portees.h"
#include "TonalitesCles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace bre_microtonal_jeu_test {

namespace {

enum { kNoire = 40320 };

// What a copy's element carries: its mark 1051 and its offset.
struct Offset {
    bool marque;
    int deviation;
    bool operator==(const Offset &o) const { return marque == o.marque && deviation == o.deviation; }
};

std::ostream &operator<<(std::ostream &os, const Offset &o)
{
    return os << "{" << (o.marque ? "1051" : "-") << ", " << o.deviation << "}";
}

Offset Lit(PorteeHdl p, int32_t i)
{
    AttributsElement *a = GetAttributsElementIndex(p, i);
    if (!a)
        return {false, 0};
    uint8_t actif = 0;
    return {ChercheMarqueElement(a, 1051, &actif) != 0, a->deviation};
}

struct CopiesMicrotonales : ::testing::Test {
    DocumentLecture d{2, 1};
    PorteeHdl p = nullptr;
    void SetUp() override
    {
        p = d.Portee(0);
        Tonalite t;
        memset(&t, 0, sizeof t);
        t.mode = 1;
        t.alterationTonique = 2;
        t.optionAffichage = 2;
        t.alterations[2] = kEtatDegreMicrotonal; // E
        t.perso[2].valeur = 52;
        t.perso[2].complement = -50;
        SetTonalitePartition(d.partition, &t, 7);
        // Bar 0: E, E flat, E, C. Bar 1: D +30 of its own, D, E, D.
        AjouteNotes(p, {{64, kNoire, 0}, {63, kNoire, 0}, {64, kNoire, 0}, {60, kNoire, 0},
                        {62, kNoire, 0}, {62, kNoire, 0}, {64, kNoire, 0}, {62, kNoire, 0}});
        ((EltPortee *)*(*p)->elements)[1].orthographe = 3;
        ASSERT_GE(AjouteMarqueElement(p, 4, 1051, 0, 0, 0, false), 0);
        GetAttributsElementIndex(p, 4)->deviation = 30;
    }
};

} // namespace

TEST_F(CopiesMicrotonales, TheCopyCarriesTheKeysOffsetsAndTheOriginalIsMuted)
{
    ASSERT_TRUE(CreePorteesMicrotonales(d.partition));
    ASSERT_EQ((*d.partition)->nbPortees, 2);
    PorteeHdl copie = (*d.partition)->portees[1];
    EXPECT_EQ((*copie)->dependance, 8u);
    EXPECT_EQ((*copie)->indexGenerateur, 0);
    EXPECT_EQ((*copie)->visible, 0);
    EXPECT_EQ((*p)->muette, 1);
    EXPECT_EQ((*copie)->muette, 0);
    ASSERT_EQ((*copie)->nbElements, 8);
    const std::vector<Offset> attendu = {
        {true, -50}, // E natural: the key's alteration
        {false, 0},  // E flat: a plain accidental
        {false, 0},  // E natural after it: cancelled until the bar line
        {false, 0},  // C: not altered
        {true, 30},  // D with its own offset
        {true, 30},  // the later D naturals of its bar take it
        {true, -50}, // E: the key again in the new bar
        {true, 30},
    };
    for (int32_t i = 0; i < 8; i++)
        EXPECT_EQ(Lit(copie, i), attendu[i]) << "element " << i;
    // The original keeps its notes as they were.
    EXPECT_EQ(Lit(p, 0), (Offset{false, 0}));

    SupprimePorteesMicrotonales(d.partition);
    EXPECT_EQ((*d.partition)->nbPortees, 1);
}

TEST_F(CopiesMicrotonales, StavesOfOtherSourcesAreNotCopied)
{
    (*p)->dependance = 1;
    ASSERT_TRUE(CreePorteesMicrotonales(d.partition));
    EXPECT_EQ((*d.partition)->nbPortees, 1);
    EXPECT_EQ((*p)->muette, 0);
}

TEST_F(CopiesMicrotonales, AnAuditionedNaturalTakesTheDegreesOffsetAndAWrittenSharpDoesNot)
{
    EXPECT_TRUE(IsTonaliteMicrotonale(d.partition, p, 0));
    AttributsElement a;
    memset(&a, 0, sizeof a);
    EXPECT_TRUE(AppliqueTonaliteMicrotonaleNote(d.partition, p, 64, 2, 0, &a));
    EXPECT_EQ(a.deviation, -50);
    memset(&a, 0, sizeof a);
    EXPECT_FALSE(AppliqueTonaliteMicrotonaleNote(d.partition, p, 65, 1, 0, &a)) << "E sharp";
    EXPECT_EQ(a.deviation, 0);
    a.deviation = 20;
    EXPECT_FALSE(AppliqueTonaliteMicrotonaleNote(d.partition, p, 64, 2, 0, &a)) << "its own offset stays";
    EXPECT_EQ(a.deviation, 20);
}

}  // namespace bre_microtonal_jeu_test
