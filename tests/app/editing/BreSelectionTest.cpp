// The score selection read back: stored staff bounds normalised, the
// element range of a staff from the range's layout extent (an insertion
// point selects nothing, a trailing raw silence counts past its middle),
// the non-empty tests and their object-selection fallback, the snapping
// that Cut, Paste and Clear perform first, and where pasted objects go.
#include "BreSelection.h"
#include "ClicPartitionTestSupport.h"
#include "Preferences.h"
#include "SPOSITIO.h"

#include <gtest/gtest.h>

namespace bre_selection_test {

namespace {

const uint32_t kNoire = 40320;

void Selectionne(PartitionHdl partition, int32_t debut, int32_t fin, int32_t premiere, int32_t derniere)
{
    (*partition)->selection = LongRect{debut, fin, premiere, derniere};
}

// A score no document shows: the selection is read without a view.
struct PartitionSeule {
    PartitionHdl partition;
    explicit PartitionSeule(int16_t portees) : partition(PartitionDocumentQuatreQuatre(nullptr, 4, portees)) {}
    ~PartitionSeule() { DisposePartition(partition); }
    PorteeHdl Portee(int16_t i) const { return (*partition)->portees[i]; }
};

} // namespace

TEST(SelectionPartition, StoredStaffBoundsReadBackInOrder)
{
    PartitionSeule p(8);
    struct Cas {
        LongRect stockee, lue;
    } cas[] = {
        {{0, 10, -1, 3}, {0, 10, 0, 3}},
        {{0, 10, 5, -1}, {0, 10, 0, 5}},
        {{0, 10, -1, -1}, {0, 10, 0, 0}},
        {{0, 10, 6, 2}, {0, 10, 2, 6}},
        {{10, 0, 1, 1}, {0, 10, 1, 1}},     // times in order too
        {{0, 10, 2, 40}, {0, 10, 2, 7}},    // the last staff kept in the score
        {{0, 10, 30, 40}, {0, 10, 30, 7}},  // the first is not
        {{-2, 5, 0, 0}, {-2, 5, 0, 0}},
    };
    for (const Cas &c : cas) {
        (*p.partition)->selection = c.stockee;
        LongRect s;
        GetSelectionPartition(p.partition, &s);
        EXPECT_EQ(s.left, c.lue.left);
        EXPECT_EQ(s.right, c.lue.right);
        EXPECT_EQ(s.top, c.lue.top) << c.stockee.top << "," << c.stockee.bottom;
        EXPECT_EQ(s.bottom, c.lue.bottom) << c.stockee.top << "," << c.stockee.bottom;
    }
}

TEST(SelectionPartition, AFirstStaffBeyondTheScoreFindsNothing)
{
    PartitionSeule p(2);
    AjouteElements(p.Portee(1), {{60, kNoire, 0}});
    Selectionne(p.partition, 0, 4 * kNoire, 5, 9);
    EXPECT_FALSE(IsSelectionPlageNonVide(p.partition));
    int32_t premier = 1, fin = 1;
    EXPECT_EQ(GetSelectionPortee(p.partition, 5, &premier, &fin), nullptr);
    EXPECT_EQ(premier, 0);
    EXPECT_EQ(fin, 0);
    EXPECT_EQ(GetSelectionPortee(p.partition, -1, &premier, &fin), nullptr);
}

TEST(SelectionPartition, ElementRangesFollowTheRangesLayoutExtent)
{
    PartitionSeule p(2);
    AjouteElements(p.Portee(0), {{60, kNoire, 0}, {62, kNoire, 0}, {64, kNoire, 0}, {65, kNoire, 0}});
    const int32_t x1 = TempsVersPositionX(p.partition, kNoire);
    struct Cas {
        const char *quoi;
        int32_t debut, fin;
        int32_t premier, dernier;
    } cas[] = {
        {"the whole bar", 0, 4 * (int32_t)kNoire - 1, 0, 4},
        {"from the beginning", -2, 2 * (int32_t)kNoire, 0, 2},
        {"the second and third quarters", (int32_t)kNoire, 3 * (int32_t)kNoire, 1, 3},
        {"an insertion point", (int32_t)kNoire, (int32_t)kNoire + 1, 1, 1},
        {"two layout units wide", (int32_t)kNoire, PositionXVersTemps(p.partition, x1 + 2), 1, 1},
        {"given end first", 3 * (int32_t)kNoire, (int32_t)kNoire, 1, 3},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.quoi);
        Selectionne(p.partition, c.debut, c.fin, 0, 1);
        int32_t premier = -1, fin = -1;
        EXPECT_EQ(GetSelectionPortee(p.partition, 0, &premier, &fin), p.Portee(0));
        EXPECT_EQ(premier, c.premier);
        EXPECT_EQ(fin, c.dernier);
    }
}

TEST(SelectionPartition, ATrailingRawSilenceCountsOnlyPastItsMiddle)
{
    PartitionSeule p(1);
    AjouteElements(p.Portee(0), {{60, kNoire, 0}, {-2, 2 * kNoire, 0}});
    const int32_t milieu = TempsVersPositionX(p.partition, 2 * kNoire);
    struct Cas {
        int32_t fin;
        int32_t dernier;
    } cas[] = {
        {(int32_t)kNoire + 100, 1},                             // just after its start
        {PositionXVersTemps(p.partition, milieu - 1), 1},       // short of its middle
        {PositionXVersTemps(p.partition, milieu + 1), 2},       // past it
    };
    for (const Cas &c : cas) {
        Selectionne(p.partition, 0, c.fin, 0, 0);
        int32_t premier = -1, fin = -1;
        GetSelectionPortee(p.partition, 0, &premier, &fin);
        EXPECT_EQ(premier, 0);
        EXPECT_EQ(fin, c.dernier) << "end " << c.fin;
    }
}

TEST(SelectionPartition, NonEmptyTestsFallBackOnTheObjectSelection)
{
    PartitionSeule p(2);
    AjouteElements(p.Portee(1), {{60, kNoire, 0}});
    struct Cas {
        int32_t debut, fin, premiere, derniere;
        uint8_t objets;
        bool plage, nonVide;
    } cas[] = {
        {0, 2 * (int32_t)kNoire, 1, 1, 0, true, true},
        {0, 2 * (int32_t)kNoire, 0, 0, 0, false, false}, // staff 0 is empty
        {0, 1, 1, 1, 0, false, false},                   // an insertion point
        {0, 1, 1, 1, 1, false, true},                    // objects are marked
    };
    for (const Cas &c : cas) {
        Selectionne(p.partition, c.debut, c.fin, c.premiere, c.derniere);
        (*p.partition)->selectionAlternee = c.objets;
        EXPECT_EQ(IsSelectionPlageNonVide(p.partition), c.plage) << c.premiere << " " << c.fin;
        EXPECT_EQ(IsSelectionNonVide(p.partition), c.nonVide) << c.premiere << " " << c.fin;
    }
}

TEST(SelectionPartition, SnappingCollapsesShortRangesAndMovesStartsToElements)
{
    Prefs.ModeCopierColler = 0xFF;
    PartitionSeule p(2);
    AjouteElements(p.Portee(0), {{60, kNoire, 0}, {62, kNoire, 0}, {64, 2 * kNoire, 0}});
    AjouteElements(p.Portee(1), {{-1, kNoire / 2, 0}, {67, kNoire / 2, 0}, {69, 3 * kNoire, 0}});
    struct Cas {
        const char *quoi;
        int32_t debut, fin, premiere, derniere;
        int32_t debutAttendu, finAttendue;
    } cas[] = {
        {"1259 ticks collapse to an insertion point", 100, 1359, 0, 0, (int32_t)kNoire, (int32_t)kNoire + 1},
        {"1260 ticks stay a range, its end snapped too", (int32_t)kNoire, (int32_t)kNoire + 1260, 0, 0,
         (int32_t)kNoire, 2 * (int32_t)kNoire},
        {"the nearest start over the staves wins", 100, 100 + 1259, 0, 1, (int32_t)kNoire / 2,
         (int32_t)kNoire / 2 + 1},
        {"a range snaps both ends", 100, (int32_t)kNoire + 100, 0, 0, (int32_t)kNoire, 2 * (int32_t)kNoire},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.quoi);
        Selectionne(p.partition, c.debut, c.fin, c.premiere, c.derniere);
        AjusteDebutSelection(p.partition);
        EXPECT_EQ((*p.partition)->selection.left, c.debutAttendu);
        EXPECT_EQ((*p.partition)->selection.right, c.finAttendue);
    }
    // Without notes in the paste filter only the length rule applies.
    Prefs.ModeCopierColler = 0;
    Selectionne(p.partition, 100, 1359, 0, 0);
    AjusteDebutSelection(p.partition);
    EXPECT_EQ((*p.partition)->selection.left, 100);
    EXPECT_EQ((*p.partition)->selection.right, 101);
}

TEST(SelectionPartition, PastedObjectsGoToTheRangeOrTheFirstShownStaff)
{
    PartitionSeule p(3);
    (*p.Portee(0))->hauteurAffichage = 0;
    (*p.Portee(1))->hauteurAffichage = 40;
    (*p.Portee(2))->hauteurAffichage = 40;
    struct Cas {
        int32_t debut, fin, premiere;
        int32_t borne;
        int16_t portee;
        uint32_t t;
    } cas[] = {
        {500, 501, 2, kBorneCollageAucune, 2, 500}, // an insertion point
        {500, 900, 2, 300, 2, 300},                 // lowered to the paste end
        {500, 900, 2, 700, 2, 500},
        {500, 500, 2, kBorneCollageAucune, 1, 0},   // no range
        {500, 900, -1, kBorneCollageAucune, 1, 0},  // no staff
    };
    for (const Cas &c : cas) {
        Selectionne(p.partition, c.debut, c.fin, c.premiere, c.premiere);
        SetBorneFinCollage(c.borne);
        int16_t portee = -1;
        uint32_t t = 1;
        GetPorteeTempsInsertion(p.partition, &portee, &t);
        EXPECT_EQ(portee, c.portee) << c.debut << ".." << c.fin << " on " << c.premiere;
        EXPECT_EQ(t, c.t) << c.debut << ".." << c.fin << " on " << c.premiere;
    }
    SetBorneFinCollage(kBorneCollageAucune);
}

TEST(SelectionPartition, SelectAllRunsToTheLastShownStaffAndTheScoresEnd)
{
    PartitionSeule p(4);
    for (int16_t k = 0; k < 4; k++)
        (*p.Portee(k))->montree = k < 3;
    SelectionneTout(p.partition);
    const LongRect s = (*p.partition)->selection;
    EXPECT_EQ(s.left, kDebutSelectionPartition);
    EXPECT_EQ(s.right, 16 * (int32_t)kNoire - 1);
    EXPECT_EQ(s.top, 0);
    EXPECT_EQ(s.bottom, 2);
    EXPECT_EQ((*p.partition)->genreSelection, 1);

    SelectionnePorteeEntiere(p.partition, 3);
    EXPECT_EQ((*p.partition)->selection.top, 3);
    EXPECT_EQ((*p.partition)->selection.bottom, 3);
    EXPECT_EQ((*p.partition)->selection.right, 16 * (int32_t)kNoire);
    EXPECT_EQ((*p.partition)->genreSelection, 0);
}

}  // namespace bre_selection_test
