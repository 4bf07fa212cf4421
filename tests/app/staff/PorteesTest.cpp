// Staff records and the staff list: creation by kind, insertion, moves,
// duplication and removal keep indexes equal to positions and keep every
// staff reference of the score naming the same staff.
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "Memory.h"
#include "ModeleTestSupport.h"
#include "MesuresPortee.h"
#include "Portees.h"
#include "SINSTRUM.h"
#include "GroupesPortees.h"
#include "VuePartition.h"
#include "WinterSysMemory.h"

#include "SPOLMUSI.h"
#include "KitAnglaisTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace portees_test {

namespace {

// The check to run after any change to the list: a staff's index must equal its position, and its
// link back to the score must hold, also for a staff that was created outside the score.
void ExpectIndexesArePositions(PartitionHdl partition)
{
    for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
        PorteeHdl portee = (*partition)->portees[i];
        EXPECT_EQ((*portee)->index, i);
        EXPECT_EQ((*portee)->partition, partition);
        EXPECT_EQ((*portee)->magic, kMagicPortee);
    }
}

// Every handle a staff owns, to show that copies share none.
std::set<void *> OwnedHandles(PorteeHdl portee)
{
    Portee *p = *portee;
    std::set<void *> h = {p->elements, p->mesuresPortee, p->attributs, p->textes, p->courbes};
    for (int16_t i = 0; i < GetNombreCourbesParam(portee); i++)
        h.insert(GetCourbeParam(portee, i)->points);
    // Null goes out because two staves that both lack a list would otherwise seem to share one.
    // The staff's own handle goes in, so a copy that is the same record also shows up.
    h.erase(nullptr);
    h.insert(portee);
    return h;
}

} // namespace

TEST(Portees, NewStaffTakesTheDefaultsOfItsKind)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    // Expected defaults by kind. The instrument is 0 for the kinds that play notes and the graphic
    // staff, -1 for lyrics and chords, and -2 for audio tracks.
    struct Cas {
        TypePortee type;
        uint16_t taille;
        int nbLignes;
        uint8_t cacheeEnPage;
        int16_t instrument;
        uint8_t popup;
    } cas[] = {
        {kPorteeStandard, 72, 5, 0, 0, 1},   {kPorteeBatterie, 72, 5, 0, 0, 0},
        {kPorteeParoles, 72, 5, 0, -1, 0},   {kPorteeAccords, 72, 5, 0, -1, 0},
        {kPorteeGregorienne, 72, 4, 0, 0, 1}, {kPortePisteAudio, 72, 5, 1, -2, 0},
        {kPorteeGraphique, 200, 5, 0, 0, 0},
    };
    PartitionHdl partition = NouvellePartition(nullptr);
    ASSERT_NE(partition, nullptr);
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.type);
        // The staves pile up in one score as the loop runs, so a case's place in the table is also
        // its staff's position, which the name checks below rely on.
        PorteeHdl portee = NouvellePortee(partition, c.type);
        ASSERT_NE(portee, nullptr);
        Portee *p = *portee;
        EXPECT_EQ(p->type, c.type);
        EXPECT_EQ(p->taillePortee, c.taille);
        int lignes = 0;
        // The sixteen entries stand for positions -5 to 10, entry 5 being position 0. Adding them
        // up counts the lines that are drawn.
        for (int k = 0; k < 16; k++)
            lignes += p->lignes[k];
        EXPECT_EQ(lignes, c.nbLignes);
        EXPECT_EQ(p->lignes[5], 1); // position 0 always drawn
        EXPECT_EQ(p->cacheeEnModePage, c.cacheeEnPage);
        EXPECT_EQ(p->indexInstrument, c.instrument);
        EXPECT_EQ(p->octetPopup, c.popup);
        EXPECT_EQ(p->porteeReference, -1);
        EXPECT_EQ(p->nbMesuresPortee, 1); // C major and the clef at bar 0
        EXPECT_GE(p->hauteur, 2);
    }
    EXPECT_STREQ((*(*partition)->portees[0])->nom, "Staff 1");
    // The number in a name is the staff's position plus one, whatever the kinds before it: the
    // only audio track is sixth in the list and so gets 6.
    EXPECT_STREQ((*(*partition)->portees[5])->nom, "Audio track 6");
    ExpectIndexesArePositions(partition);
    DisposePartition(partition);
}

TEST(Portees, InsertionShiftsIndexesGroupsAndDependentStaves)
{
    PartitionHdl partition = NouvellePartition(nullptr);
    PorteeHdl a = NouvellePortee(partition, kPorteeStandard);
    PorteeHdl b = NouvellePortee(partition, kPorteeStandard);
    (*b)->porteeReference = 0; // b depends on a
    ASSERT_EQ(NouveauGroupe(partition, kGroupeAccolade, kLiaisonParPortee, 0, 1, 0), 0);

    // The staff is made and initialised without a score. Inserting it is what gives it its index
    // and its link to the score.
    PorteeHdl isolee = NouvellePorteeIsolee();
    ASSERT_TRUE(InitialisePortee(nullptr, isolee, kPorteeStandard, 1));
    // The result 1 means success and not a position, since the staff goes in at 0.
    ASSERT_EQ(InserePorteeExistante(partition, isolee, 0), 1);

    EXPECT_EQ((*partition)->portees[0], isolee);
    EXPECT_EQ((*a)->index, 1);
    // References and group bounds are positions, not handles, so inserting at 0 must move them all
    // up by one: the reference from 0 to 1, the group from 0..1 to 1..2.
    EXPECT_EQ((*b)->porteeReference, 1);
    EXPECT_EQ(GetGroupePortees(partition, 0)->premiere, 1);
    EXPECT_EQ(GetGroupePortees(partition, 0)->derniere, 2);
    ExpectIndexesArePositions(partition);
    DisposePartition(partition);
}

TEST(Portees, MoveKeepsEveryReferenceOnItsStaff)
{
    PartitionHdl partition = NouvellePartition(nullptr);
    PorteeHdl s[4];
    for (PorteeHdl &p : s)
        p = NouvellePortee(partition, kPorteeStandard);
    (*s[3])->porteeReference = 1;     // depends on s[1]
    ASSERT_EQ(NouveauGroupe(partition, kGroupeCrochet, kLiaisonParPortee, 0, 2, 0), 0);

    // The target is the position the staff has once the move is done, and the result gives it
    // back. Moving 1 to 3 pulls the two staves between down by one.
    EXPECT_EQ(DeplacePortee(partition, s[1], 3), 3);
    const PorteeHdl attendu[4] = {s[0], s[2], s[3], s[1]};
    for (int i = 0; i < 4; i++)
        EXPECT_EQ((*partition)->portees[i], attendu[i]);
    EXPECT_EQ((*s[3])->porteeReference, 3);
    // The group keeps the staves it held besides the moved one: s[0] and
    // s[2], now at 0 and 1.
    EXPECT_EQ(GetGroupePortees(partition, 0)->premiere, 0);
    EXPECT_EQ(GetGroupePortees(partition, 0)->derniere, 1);
    ExpectIndexesArePositions(partition);
    DisposePartition(partition);
}

TEST(Portees, RemovalAdjustsSelectionGroupsAndFreesTheLastList)
{
    PartitionHdl partition = NouvellePartition(nullptr);
    PorteeHdl s[4];
    for (PorteeHdl &p : s)
        p = NouvellePortee(partition, kPorteeStandard);
    // A two-staff linked group over staves 2 and 3.
    (*s[2])->lienGroupe = 1;
    (*s[2])->roleGroupe = 2;
    (*s[3])->roleGroupe = 2;
    (*partition)->selection.top = 1;
    (*partition)->selection.bottom = 2;

    // With 0 as last argument only the named staff goes, even when it is linked to others. The
    // selection 1..2 slides to 0..1 to stay on the same two staves.
    SupprimePortee(partition, 0, 0);
    EXPECT_EQ((*partition)->selection.top, 0);
    EXPECT_EQ((*partition)->selection.bottom, 1);
    ExpectIndexesArePositions(partition);

    SupprimePortee(partition, 2, 0); // s[3]: its partner is left alone
    // s[2] was linked to the staff just removed. A group of one makes no sense, so both its link
    // and its role are cleared.
    EXPECT_EQ((*s[2])->lienGroupe, 0);
    EXPECT_EQ((*s[2])->roleGroupe, 0u);

    SupprimePortee(partition, 0, 0);
    SupprimePortee(partition, 0, 0);
    EXPECT_EQ((*partition)->nbPortees, 0);
    // An emptied score holds no list at all, so code that walks the staves must go by nbPortees.
    // The selection rests at 0..0 and does not turn negative.
    EXPECT_EQ((*partition)->portees, nullptr);
    EXPECT_EQ((*partition)->selection.top, 0);
    EXPECT_EQ((*partition)->selection.bottom, 0);
    DisposePartition(partition);
}

TEST(Portees, RemovingALinkedGroupTakesAllItsStaves)
{
    PartitionHdl partition = NouvellePartition(nullptr);
    PorteeHdl s[4];
    for (PorteeHdl &p : s)
        p = NouvellePortee(partition, kPorteeStandard);
    // All three members carry the role, but only the first two carry the link, which ties a staff
    // to the one below it. The last member has none.
    for (int i = 1; i <= 3; i++)
        (*s[i])->roleGroupe = 2;
    (*s[1])->lienGroupe = 1;
    (*s[2])->lienGroupe = 1;

    // The staff named is the middle one, so the group has to be followed both upwards to s[1] and
    // downwards to s[3].
    SupprimePortee(partition, 2, 1);
    ASSERT_EQ((*partition)->nbPortees, 1);
    EXPECT_EQ((*partition)->portees[0], s[0]);
    DisposePartition(partition);
}

TEST(Portees, DuplicateSharesNoHandleAndKeepsBarRecords)
{
    // Counted before the score exists, so that the last check covers the score, the staff and its
    // copy together.
    int32_t avant = NbHandlesUtilises();
    PartitionHdl partition = NouvellePartition(nullptr);
    PorteeHdl portee = NouvellePortee(partition, kPorteeStandard);
    Tonalite re;
    InitTonalite(2, 1, &re);
    ASSERT_GE(EcritMesurePortee(portee, 4, &re, nullptr, 2, 0, kPasDAttributs), 0);
    const char notes[] = "0123456789";
    // These bytes are not real note records. The copy has to carry the content of the handle over
    // as it is.
    ASSERT_EQ(PtrAndHandMem(notes, (*portee)->elements, sizeof notes), noErr);
    // Gives one curve a point, so that the handle comparison also has a curve's points to look at.
    InserePointCourbe(portee, ChercheCourbeParam(portee, TELO_FOURCC('V', 'o', 'l', 'u')), 0, 1, 0);

    PorteeHdl copie = DupliquePortee(partition, portee, 0);
    ASSERT_NE(copie, nullptr);
    std::set<void *> a = OwnedHandles(portee), b = OwnedHandles(copie);
    for (void *h : b)
        EXPECT_EQ(a.count(h), 0u);
    EXPECT_EQ((*copie)->nbMesuresPortee, 2);
    EXPECT_EQ(memcmp(*(*copie)->elements, notes, sizeof notes), 0);
    Tonalite lue;
    // No record exists at bar 5. The key comes from the record at bar 4, which holds until a later
    // one replaces it.
    GetTonalitePortee(copie, 5, &lue);
    EXPECT_EQ(lue.alterations[0], 1); // C sharp in D major
    // The copy stays outside the score until this call. From then on DisposePartition frees it
    // too, which the final count confirms.
    ASSERT_EQ(InserePorteeExistante(partition, copie, -1), 1);
    ExpectIndexesArePositions(partition);
    DisposePartition(partition);
    EXPECT_EQ(NbHandlesUtilises(), avant);
}

TEST(Portees, FailedDuplicationLeavesNothingAllocated)
{
    TeloSetMemErrorBox(false);
    PartitionHdl partition = NouvellePartition(nullptr);
    PorteeHdl portee = NouvellePortee(partition, kPorteeStandard);
    (*portee)->textes = NewHandleMem(30, TELO_FOURCC('t', 'e', 's', 't'));
    (*portee)->nbTextes = 1;
    // Taken after the setup, so it is the count each failed copy must come back to.
    int32_t avant = NbHandlesUtilises();
    PorteeHdl copie = nullptr;
    for (int32_t sauter = 0; !copie && sauter < 50; sauter++) {
        // Lets the first sauter allocations succeed and makes those after them fail. Raising it by
        // one each round makes the copy fail at each of its allocations in turn, until it gets
        // through.
        WinterSysFailAllocations(sauter, 1000);
        copie = DupliquePortee(partition, portee, 0);
        // Failures are switched off before the count and before anything else can allocate.
        WinterSysFailAllocations(0, 0);
        if (!copie) {
            EXPECT_EQ(NbHandlesUtilises(), avant) << "after " << sauter << " allocations";
        }
    }
    ASSERT_NE(copie, nullptr);
    // The copy was never inserted, so the score does not own it and would not free it.
    DisposePortee(copie);
    DisposePartition(partition);
}

TEST(Portees, NewStaffInheritsBarRecordsExceptGregorian)
{
    PartitionHdl partition = NouvellePartition(nullptr);
    PorteeHdl premiere = CreePortee(partition, kPorteeStandard, 1, false);
    Tonalite fa;
    InitTonalite(8, 1, &fa);
    EcritMesurePortee(premiere, 3, &fa, nullptr, 2, 0, kPasDAttributs);

    // Two records are expected: one at bar 0 with the new staff's own clef, and the key change at
    // bar 3 taken from the first staff.
    PorteeHdl basse = CreePortee(partition, kPorteeStandard, 2, false);
    EXPECT_EQ((*basse)->nbMesuresPortee, 2);
    Cle cle;
    GetClePortee(basse, 0, &cle);
    EXPECT_EQ(cle.genre, 2u); // its own clef at bar 0
    Tonalite t;
    GetTonalitePortee(basse, 3, &t);
    EXPECT_EQ(t.alterations[6], 3); // B flat from the key change it inherited

    PorteeHdl gregorien = CreePortee(partition, kPorteeGregorienne, 1, false);
    // Only its own record at bar 0 is there; the key change at bar 3 was not taken over.
    EXPECT_EQ((*gregorien)->nbMesuresPortee, 1);
    DisposePartition(partition);
}

TEST(Portees, ScoreLifecycleLeavesConsistentListsAndNoLeak)
{
    // Bar headers measure in the music font, whose caches fill once per
    // run: fill them before counting, so only the score's handles count.
    LargeurTexteMusique("&", 24);
    int32_t avant = NbHandlesUtilises();
    PartitionHdl partition = NouvellePartition(nullptr);
    const TypePortee types[] = {kPorteeStandard, kPorteeBatterie, kPorteeParoles, kPorteeGregorienne,
                                kPorteeGraphique};
    for (TypePortee t : types)
        ASSERT_NE(CreePortee(partition, t, 1, true), nullptr);
    ASSERT_EQ(AttacheInstrumentPortee((*partition)->portees[1]), 1);
    InstalleInstrumentsPartition(partition);

    // The order goes from standard, drums, lyrics, Gregorian, graphic to six staves with the drum
    // copy at 2. The move puts the standard staff at 4, and the removal at 3 then takes the
    // Gregorian one, leaving five.
    PorteeHdl copie = DupliquePortee(partition, (*partition)->portees[1], 0);
    ASSERT_EQ(InserePorteeExistante(partition, copie, 2), 1);
    DeplacePortee(partition, (*partition)->portees[0], 4);
    SupprimePortee(partition, 3, 0);
    ASSERT_EQ((*partition)->nbPortees, 5);
    ExpectIndexesArePositions(partition);

    // Staves and instruments are copied together because a staff's player points into the score's
    // instrument array.
    PartitionHdl double_ = DupliquePartition(partition, kPartiePortees | kPartieInstruments);
    ASSERT_NE(double_, nullptr);
    ASSERT_EQ((*double_)->nbPortees, 5);
    ExpectIndexesArePositions(double_);
    std::set<void *> originaux;
    for (int i = 0; i < 5; i++)
        for (void *h : OwnedHandles((*partition)->portees[i]))
            originaux.insert(h);
    for (int i = 0; i < 5; i++) {
        Portee *p = *(*double_)->portees[i];
        for (void *h : OwnedHandles((*double_)->portees[i]))
            EXPECT_EQ(originaux.count(h), 0u);
        // A staff without an instrument is left out. For the others the pointer must fall inside
        // the copy's own array; one still aimed at the original's would dangle once that score is
        // disposed of.
        if (p->lecteur.instrument) {
            EXPECT_GE(p->lecteur.instrument, (*double_)->instruments);
            EXPECT_LT(p->lecteur.instrument, (*double_)->instruments + (*double_)->nbInstruments);
        }
    }
    DisposePartition(double_);
    DisposePartition(partition);
    EXPECT_EQ(NbHandlesUtilises(), avant);
}

}  // namespace portees_test
