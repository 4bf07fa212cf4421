// The split between two hands over small made-up staves: lone notes either
// side of middle C, a chord too wide for the hands, a held note under
// running notes, and the order of the working table.
#include "RepartitionMains.h"

#include "Memory.h"

#include <gtest/gtest.h>

#include <vector>

namespace repartition_mains_test {

namespace {

const uint32_t kCroche = 1260, kRonde = 8 * kCroche;

struct Note {
    uint32_t debut, duree;
    float hauteur;
};

// The hand of every real note, by element index.
std::vector<uint32_t> Mains(const std::vector<Note> &notes)
{
    std::vector<uint32_t> debuts, durees;
    std::vector<float> hauteurs;
    for (const Note &n : notes) {
        debuts.push_back(n.debut);
        durees.push_back(n.duree);
        hauteurs.push_back(n.hauteur);
    }
    Handle t = ConstruitTableRepartition(debuts.data(), durees.data(), hauteurs.data(), (int32_t)notes.size());
    EXPECT_NE(t, nullptr);
    AttribueMainsRepartition(t);
    std::vector<uint32_t> mains(notes.size(), 99);
    const EntreeRepartition *e = (const EntreeRepartition *)*t;
    for (size_t i = 0; i < GetHandleSize(t) / sizeof(EntreeRepartition); i++)
        if (e[i].genre == kRepartitionSeule || e[i].genre == kRepartitionTenue)
            mains[e[i].element] = e[i].main;
    DisposeHandle(t);
    return mains;
}

TEST(RepartitionMains, LoneNotesGoToTheirSideOfMiddleC)
{
    struct Cas {
        float hauteur;
        uint32_t main;
    } const cas[] = {{72, kMainDroite}, {61, kMainDroite}, {59, kMainGauche}, {40, kMainGauche}};
    for (const Cas &c : cas)
        EXPECT_EQ(Mains({{0, kCroche, c.hauteur}}), std::vector<uint32_t>{c.main}) << c.hauteur;
}

// Twelve notes cannot be held by 5 + 6 fingers: the middle cut.
TEST(RepartitionMains, ATwelveNoteChordTakesTheMiddleCut)
{
    std::vector<Note> accord;
    for (int i = 0; i < 12; i++)
        accord.push_back({0, kCroche, (float)(40 + 2 * i)});
    const std::vector<uint32_t> mains = Mains(accord);
    for (int i = 0; i < 12; i++)
        EXPECT_EQ(mains[i], i < 6 ? (uint32_t)kMainGauche : (uint32_t)kMainDroite) << i;
}

// A whole note at 48 under eight eighths alternating 72 and 57: it sounds
// in eight slices but keeps the hand it got at the first.
TEST(RepartitionMains, AHeldNoteKeepsItsFirstHand)
{
    std::vector<Note> notes = {{0, kRonde, 48}};
    for (uint32_t i = 0; i < 8; i++)
        notes.push_back({i * kCroche, kCroche, (float)(72 - (i % 2) * 15)});
    const std::vector<uint32_t> mains = Mains(notes);
    EXPECT_EQ(mains[0], (uint32_t)kMainGauche);
    EXPECT_EQ(mains[1], (uint32_t)kMainDroite);
}

TEST(RepartitionMains, HeldNotesAreCopiedIntoEveryLaterSlice)
{
    const uint32_t debuts[] = {0, kCroche, 2 * kCroche}, durees[] = {3 * kCroche, kCroche, kCroche};
    const float hauteurs[] = {40, 70, 71};
    Handle t = ConstruitTableRepartition(debuts, durees, hauteurs, 3);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(GetHandleSize(t), (Size)(5 * sizeof(EntreeRepartition)));
    const EntreeRepartition *e = (const EntreeRepartition *)*t;
    // Sorted by start then pitch: the note, its first copy, the eighth,
    // its last copy, the second eighth.
    const uint32_t genres[] = {kRepartitionTenue, kRepartitionCopieAnterieure, kRepartitionSeule,
                               kRepartitionDerniereCopie, kRepartitionSeule};
    const uint32_t debutsTries[] = {0, kCroche, kCroche, 2 * kCroche, 2 * kCroche};
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ((uint32_t)e[i].genre, genres[i]) << i;
        EXPECT_EQ((uint32_t)e[i].debut, debutsTries[i]) << i;
    }
    EXPECT_EQ((uint32_t)e[3].duree, kCroche); // what remains of the held note
    DisposeHandle(t);
}

TEST(RepartitionMains, TheOrderNeverCallsTwoEntriesEqual)
{
    EntreeRepartition a = {kRepartitionSeule, 0, 10, 5, 60, 0}, b = a;
    b.genre = kRepartitionDerniereCopie;
    EXPECT_EQ(CompareNotesRepartition(&a, &b), 1);
    EXPECT_EQ(CompareNotesRepartition(&b, &a), -1);
    EXPECT_EQ(CompareNotesRepartition(&a, &a), -1);
    b.hauteur = 61;
    EXPECT_EQ(CompareNotesRepartition(&a, &b), -1);
    b.debut = 9;
    EXPECT_EQ(CompareNotesRepartition(&a, &b), 1);
}

} // namespace

}  // namespace repartition_mains_test
