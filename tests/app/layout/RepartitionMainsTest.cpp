// The split between two hands over small made-up staves: lone notes either
// side of middle C, a chord too wide for the hands, a held note under
// running notes, and the order of the working table.
#include "RepartitionMains.h"

#include "Memory.h"

#include <gtest/gtest.h>

#include <chrono>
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

// The sweep over the onsets gives every note the hand the table gives it,
// on staves of chords, held notes, octaves and triplets drawn at random
// (fixed seed), slices of one note to more than eleven; and it lists the
// notes in the table's order.
TEST(RepartitionMains, TheSweepGivesTheHandsOfTheTable)
{
    uint32_t graine = 244;
    auto tire = [&graine](uint32_t n) {
        graine = graine * 1103515245u + 12345u;
        return (graine >> 8) % n;
    };
    for (int essai = 0; essai < 300; essai++) {
        SCOPED_TRACE(essai);
        std::vector<uint32_t> debuts, durees;
        std::vector<float> hauteurs;
        uint32_t t = 0;
        const uint32_t nb = 1 + tire(essai % 3 ? 40 : 200);
        while (debuts.size() < nb) {
            t += tire(3) * kCroche + (tire(4) == 0 ? 840 : 0);
            const uint32_t accord = 1 + tire(essai % 5 == 0 ? 16 : 4);
            const float base = (float)(30 + tire(60));
            for (uint32_t k = 0; k < accord && debuts.size() < nb; k++) {
                debuts.push_back(t);
                durees.push_back(tire(5) == 0 ? (1 + tire(12)) * kRonde : (tire(3) + 1) * kCroche - (tire(6) == 0 ? 1 : 0));
                hauteurs.push_back(tire(4) == 0 ? base + 12 : base + (float)tire(20));
            }
        }
        const int32_t n = (int32_t)nb;
        Handle table = ConstruitTableRepartition(debuts.data(), durees.data(), hauteurs.data(), n);
        ASSERT_NE(table, nullptr);
        AttribueMainsRepartition(table);
        std::vector<uint32_t> attendues((size_t)n, 99);
        std::vector<int32_t> ordreAttendu;
        const EntreeRepartition *e = (const EntreeRepartition *)*table;
        for (size_t i = 0; i < GetHandleSize(table) / sizeof(EntreeRepartition); i++)
            if (e[i].genre == kRepartitionSeule || e[i].genre == kRepartitionTenue) {
                attendues[e[i].element] = e[i].main;
                ordreAttendu.push_back(e[i].element);
            }
        DisposeHandle(table);
        std::vector<uint32_t> mains((size_t)n);
        std::vector<int32_t> ordre((size_t)n);
        RepartitMains(debuts.data(), durees.data(), hauteurs.data(), n, mains.data(), ordre.data());
        EXPECT_EQ(mains, attendues);
        EXPECT_EQ(ordre, ordreAttendu);
    }
}

// Four thousand notes, one a beat, all held to the end: every later onset
// holds every earlier note, which the table would copy eight million
// times. The table refuses; the sweep splits them, the later ones by the
// middle cut (the lower half of what sounds goes down).
TEST(RepartitionMains, ThousandsOfHeldNotesAreSplitWithoutTheTable)
{
    const int32_t n = 4000;
    std::vector<uint32_t> debuts, durees;
    std::vector<float> hauteurs;
    for (int32_t i = 0; i < n; i++) {
        debuts.push_back((uint32_t)i * 2 * kCroche);
        durees.push_back((uint32_t)(n - i) * 2 * kCroche);
        hauteurs.push_back((float)(36 + (i * 7) % 60));
    }
    Handle table = ConstruitTableRepartition(debuts.data(), durees.data(), hauteurs.data(), n);
    EXPECT_EQ(table, nullptr);
    DisposeHandle(table);
    std::vector<uint32_t> mains((size_t)n);
    RepartitMains(debuts.data(), durees.data(), hauteurs.data(), n, mains.data(), nullptr);
    int32_t gauche = 0;
    for (uint32_t m : mains) {
        ASSERT_TRUE(m == kMainGauche || m == kMainDroite);
        gauche += m == kMainGauche ? 1 : 0;
    }
    EXPECT_GT(gauche, n / 4);
    EXPECT_LT(gauche, 3 * n / 4);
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
