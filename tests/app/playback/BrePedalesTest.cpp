// Sustain pedal objects: how changes coming in merge and make room for
// each other, how playback schedules them (a re-press releases first, the
// scope reaches the staves of a brace group, an object that does not play
// is skipped), the conversion of old element marks, and the special mark
// index handed to the on-screen keyboard.
#include "AttributsElement.h"
#include "BREDYNAMICS.h"
#include "BrePedales.h"
#include "BreRepetitionsMesure.h"
#include "GroupesPortees.h"
#include "LectureTestSupport.h"
#include "Portees.h"
#include "SRESOLUT.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace bre_pedales_test {

namespace {

const int32_t kNoire = 40320;

std::vector<DynamiquePortee> Pedales(PorteeHdl portee)
{
    std::vector<DynamiquePortee> r;
    for (int16_t k = 0; k < GetNbDynamiquesPortee(portee); k++) {
        const DynamiquePortee *d = GetDynamiquePortee(portee, k);
        if (d->genre == kGenrePedaleEnfoncee || d->genre == kGenrePedaleRelevee)
            r.push_back(*d);
    }
    return r;
}

// The first block whose clock reaches t at tempo 120.
int64_t Bloc(int32_t t) { return t == 0 ? 1 : (int64_t)std::ceil(t / 402.285714285714); }

struct Changement {
    int64_t bloc;
    int32_t valeur;
    bool operator==(const Changement &o) const { return bloc == o.bloc && valeur == o.valeur; }
};

std::vector<Changement> PedalesJouees(const DriverJournal &journal, PorteeHdl portee)
{
    std::vector<Changement> r;
    for (const AppelDriver &a : journal.Slot(6))
        if (a.portee == portee)
            r.push_back({a.bloc, a.valeur});
    return r;
}

} // namespace

TEST(Pedales, ChangesWithinASixteenthMergeAndOppositeChangesMakeRoom)
{
    DocumentLecture d(2, 1);
    PorteeHdl p = d.Portee(0);
    EXPECT_EQ(AjoutePedale(p, 0, 100, 4, 1), 0);
    EXPECT_EQ(AjoutePedale(p, 5000, 60, 4, 0), -1) << "a second press 5000 ticks later is the same change";
    EXPECT_EQ(AjoutePedale(p, 20000, 0, 4, 1), 1);
    std::vector<DynamiquePortee> v = Pedales(p);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].niveau, 60);
    EXPECT_EQ(v[0].debut, 0);
    EXPECT_EQ(v[0].fin, 10079);
    EXPECT_EQ(v[0].mode, 2);
    EXPECT_EQ(v[0].joue, 1);
    EXPECT_EQ(v[0].haut, 4);
    EXPECT_GT(v[0].bas, v[0].haut);
    EXPECT_EQ(v[1].genre, kGenrePedaleRelevee);

    // An up then a down at one tick: the down goes one tick later; a down
    // then an up: the up one tick earlier.
    DocumentLecture e(2, 2);
    AjoutePedale(e.Portee(0), 1000, 0, 4, 1);
    AjoutePedale(e.Portee(0), 1000, 100, 4, 1);
    AjoutePedale(e.Portee(1), 2000, 100, 4, 1);
    AjoutePedale(e.Portee(1), 2000, 0, 4, 1);
    v = Pedales(e.Portee(0));
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[1].genre, kGenrePedaleEnfoncee);
    EXPECT_EQ(v[1].debut, 1001);
    v = Pedales(e.Portee(1));
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[1].genre, kGenrePedaleRelevee);
    EXPECT_EQ(v[1].debut, 1999);
}

// Two presses a quarter apart with no release between: the pedal comes up
// a sixteenth before the second and goes down again at it; the release
// object then plays.
TEST(Pedales, ARePressWhileDownReleasesASixteenthBefore)
{
    DocumentLecture d(2, 1);
    PorteeHdl p = d.Portee(0);
    AjouteNotes(p, {{60, 4 * kNoire, 0}});
    AjoutePedale(p, 0, 100, 4, 1);
    AjoutePedale(p, kNoire, 80, 4, 1);
    AjoutePedale(p, 2 * kNoire, 0, 4, 1);
    ASSERT_TRUE(DemarreRenduHorsLigne(d.partition));
    AvanceBlocsHorsLigne(260);
    EXPECT_EQ(PedalesJouees(d.journal, p), (std::vector<Changement>{{Bloc(0), 100},
                                                                      {Bloc(kNoire - 10080), 0},
                                                                      {Bloc(kNoire), 80},
                                                                      {Bloc(2 * kNoire), 0}}));
    EXPECT_EQ((*p)->lecteur.pedaleCourante, 0);
    EXPECT_EQ((*p)->lecteur.tempsProchainePedale, -1);
}

// A pedal of the brace group's upper staff holds the lower staff too; one
// kept to its own staff does not; one that does not play is never sent.
TEST(Pedales, TheScopeReachesTheBraceGroupAndSilentObjectsAreSkipped)
{
    const struct {
        int32_t mode;
        uint8_t joue;
        size_t haut, bas;
    } cas[] = {{2, 1, 2, 2}, {0, 1, 2, 0}, {2, 0, 0, 0}, {3, 1, 2, 2}};
    for (const auto &c : cas) {
        SCOPED_TRACE(c.mode * 10 + c.joue);
        DocumentLecture d(2, 2);
        ASSERT_GE(NouveauGroupe(d.partition, kGroupeAccolade, 0, 0, 1, 0), 0);
        AjouteNotes(d.Portee(0), {{72, 4 * kNoire, 0}});
        AjouteNotes(d.Portee(1), {{48, 4 * kNoire, 0}});
        AjoutePedale(d.Portee(0), 0, 100, 4, 1);
        AjoutePedale(d.Portee(0), kNoire, 0, 4, 1);
        for (int16_t k = 0; k < GetNbDynamiquesPortee(d.Portee(0)); k++) {
            GetDynamiquePortee(d.Portee(0), k)->mode = c.mode;
            GetDynamiquePortee(d.Portee(0), k)->joue = c.joue;
        }
        ASSERT_TRUE(DemarreRenduHorsLigne(d.partition));
        AvanceBlocsHorsLigne(150);
        EXPECT_EQ(PedalesJouees(d.journal, d.Portee(0)).size(), c.haut);
        EXPECT_EQ(PedalesJouees(d.journal, d.Portee(1)).size(), c.bas);
    }
}

// The upper staff of a brace group plays through its expanded copy when it
// holds a bar repeat sign: the copy sends its pedal, the staff it stands
// for sends none, and the pedal still holds the lower staff.
TEST(Pedales, AnExpandedCopyPlaysThePedalOfItsStaff)
{
    DocumentLecture d(2, 2);
    ASSERT_GE(NouveauGroupe(d.partition, kGroupeAccolade, 0, 0, 1, 0), 0);
    AjouteNotes(d.Portee(0), {{72, kNoire, 0}, {74, kNoire, 0}, {76, kNoire, 0}, {77, kNoire, 0},
                              {kRepetitionUneMesure, 4 * kNoire, 0}});
    AjouteNotes(d.Portee(1), {{48, 8 * kNoire, 0}});
    AjoutePedale(d.Portee(0), 0, 100, 4, 1);
    AjoutePedale(d.Portee(0), kNoire, 0, 4, 1);
    ASSERT_TRUE(DemarreRenduHorsLigne(d.partition));
    ASSERT_EQ((*d.partition)->nbPortees, 3);
    AvanceBlocsHorsLigne(150);
    EXPECT_EQ(PedalesJouees(d.journal, d.Portee(0)).size(), 0u);
    EXPECT_EQ(PedalesJouees(d.journal, d.Portee(2)).size(), 2u);
    EXPECT_EQ(PedalesJouees(d.journal, d.Portee(1)).size(), 2u);
}

// The pedal flags of an old score's attachments become objects: a press
// without a placing mark sits at top 2, a release at 16; a press already
// there only takes the full depth.
TEST(Pedales, OldPedalMarksBecomeObjects)
{
    DocumentLecture d(2, 1);
    PorteeHdl p = d.Portee(0);
    AjouteNotes(p, {{60, kNoire, 0}, {62, kNoire, 0}, {64, kNoire, 0}});
    const int16_t a = GetOuCreeAttributsElement(p, 0);
    const int16_t b = GetOuCreeAttributsElement(p, 2);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    GetAttributsSlot(p, a)->octets2[0] = 1;
    GetAttributsSlot(p, b)->octets2[1] = 1;
    ConvertitMarquesPedale(d.partition);
    std::vector<DynamiquePortee> v = Pedales(p);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].genre, kGenrePedaleEnfoncee);
    EXPECT_EQ(v[0].debut, 0);
    EXPECT_EQ(v[0].haut, 2);
    EXPECT_EQ(v[0].niveau, 100);
    EXPECT_EQ(v[0].reserve1, 1);
    EXPECT_EQ(v[1].genre, kGenrePedaleRelevee);
    EXPECT_EQ(v[1].debut, 2 * kNoire);
    EXPECT_EQ(v[1].haut, 16);

    GetDynamiquePortee(p, 0)->niveau = 30;
    ConvertitMarquesPedale(d.partition);
    v = Pedales(p);
    EXPECT_EQ(v.size(), 2u) << "converting again adds nothing";
    EXPECT_EQ(v[0].niveau, 100);

    // A placing mark puts the sign where it said: placement 192 is one line
    // space down, less its offset (7 at 72 dpi).
    DocumentLecture e(1, 1);
    PorteeHdl q = e.Portee(0);
    AjouteNotes(q, {{60, kNoire, 0}});
    ASSERT_GE(AjouteMarqueElement(q, 0, 47, 0, 7, 192, false), 0);
    GetAttributsElementIndex(q, 0)->octets2[0] = 1;
    (*q)->interligneFenetre = 9.6f;
    ConvertitMarquesPedale(e.partition);
    v = Pedales(q);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].haut, (int32_t)std::lround(9.6 - EchelleResolution(7)));
}

TEST(Pedales, TheSpecialMarkIsTheFirstMarkOfKinds22To27)
{
    DocumentLecture d(1, 1);
    PorteeHdl p = d.Portee(0);
    AjouteNotes(p, {{60, kNoire, 0}, {62, kNoire, 0}, {64, kNoire, 0}});
    ASSERT_GE(AjouteMarqueElement(p, 1, 5, 0, 0, 0, false), 0);
    ASSERT_GE(AjouteMarqueElement(p, 1, 24, 0, 0, 0, false), 0);
    ASSERT_GE(AjouteMarqueElement(p, 1, 27, 0, 0, 0, false), 0);
    ASSERT_GE(AjouteMarqueElement(p, 2, 5, 0, 0, 0, false), 0);
    const EltPortee *e = (const EltPortee *)*(*p)->elements;
    EXPECT_EQ(GetIndexMarqueSpeciale(p, &e[0]), -1) << "no attachment";
    EXPECT_EQ(GetIndexMarqueSpeciale(p, &e[1]), 2);
    EXPECT_EQ(GetIndexMarqueSpeciale(p, &e[2]), -1) << "no special mark";
    EXPECT_EQ(GetIndexMarqueSpeciale(nullptr, &e[1]), -1);
}

}  // namespace bre_pedales_test
