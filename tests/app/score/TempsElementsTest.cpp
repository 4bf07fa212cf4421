// Element start times: cached prefix sums, their invalidation, and the
// search of the element at a time with the staff's lookup cache.
#include "ArithmetiqueMesures.h"
#include "SPOSITIO.h"
#include "ModeleTestSupport.h"
#include "Renvois.h"
#include "BreDessinRenvois.h"
#include "ReglagesGraphiques.h"
#include "FenetrePorteesTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace temps_elements_test {

namespace {

struct Fixture {
    PartitionHdl partition;
    PorteeHdl portee;
    explicit Fixture(const std::vector<ElementTest> &elements)
    {
        partition = PartitionAvecMesures({{4, 4}, {4, 4}, {4, 4}});
        portee = NouvellePortee(partition, kPorteeStandard);
        AjouteElements(portee, elements);
    }
    ~Fixture() { DisposePartition(partition); }
    uint32_t Cache(int32_t i) const { return ((EltPortee *)*(*portee)->elements)[i].debut; }
};

} // namespace

TEST(TempsElements, ChordMembersShareTheirStart)
{
    Fixture f({{60, 40320, 0}, {64, 40320, kDrapeauAccord}, {67, 80640, 0}});
    EXPECT_EQ(GetTempsElement(f.portee, 0), 0u);
    EXPECT_EQ(GetTempsElement(f.portee, 1), 40320u);
    EXPECT_EQ(GetTempsElement(f.portee, 2), 40320u);
    EXPECT_EQ(GetTempsElement(f.portee, 3), 120960u); // past the end: the end
    EXPECT_EQ(GetTempsElement(f.portee, -1), 0u);
}

TEST(TempsElements, InvalidationRefillsOnlyWhatIsRead)
{
    Fixture f({{60, 40320, 0}, {62, 40320, 0}, {64, 40320, 0}, {65, 40320, 0}});
    EXPECT_EQ(GetTempsElement(f.portee, 3), 120960u);
    InvalideTempsElements(f.portee, 1);
    EXPECT_EQ(f.Cache(1), kPasDeDebut);
    EXPECT_EQ(f.Cache(3), kPasDeDebut);
    EXPECT_EQ(GetTempsElement(f.portee, 2), 80640u);
    EXPECT_EQ(f.Cache(1), 40320u);
    EXPECT_EQ(f.Cache(3), kPasDeDebut);
    ((EltPortee *)*(*f.portee)->elements)[0].duree = 20160;
    InvalideTempsElements(f.portee, 0);
    EXPECT_EQ(GetTempsElement(f.portee, 3), 20160u + 80640u);
}

TEST(TempsElements, ElementAtTimeIsTheFirstStartingThere)
{
    Fixture f({{60, 80640, 0},
               {60, 40320, kDrapeauAccord},
               {64, 40320, kDrapeauAccord},
               {67, 40320, 0},
               {-1, 40320, 0}});
    struct {
        uint32_t t;
        int32_t k;
        uint32_t debut;
    } cas[] = {
        {0, 0, 0},           // exact start
        {20000, 1, 80640},   // inside the half note: the next element
        {80640, 1, 80640},   // a chord: its first member
        {100000, 4, 120960}, // searches backwards reset the cache
        {120960, 4, 120960},
        {160000, 5, 161280}, // past the last start: the count
    };
    for (auto c : cas) {
        EXPECT_EQ(GetElementAuTemps(f.portee, c.t), c.k) << c.t;
        EXPECT_EQ(GetTempsDernierElementTrouve(), c.debut) << c.t;
    }
    EXPECT_EQ(GetPremierElementAuTemps(f.portee, 100000), 3);
}

TEST(TempsElements, TrailingBlankIsReturnedForTimesInsideIt)
{
    // A note then a blank filling the bar: a time early in the blank finds
    // the blank rather than the next bar's element.
    Fixture f({{60, 40320, 0}, {-2, 120960, 0}, {62, 161280, 0}});
    EXPECT_EQ(GetElementAuTemps(f.portee, 50000), 1);
    EXPECT_EQ(GetTempsDernierElementTrouve(), 40320u);
    EXPECT_EQ(GetElementAuTemps(f.portee, 160000), 2); // within 2520 ticks of it
    EXPECT_EQ(GetMesureElement(f.portee, 2), 1);
    int32_t premier, fin;
    GetElementsMesures(f.partition, f.portee, 1, 0, &premier, &fin);
    EXPECT_EQ(premier, 2);
    EXPECT_EQ(fin, 3);
}

// The closing-blank answer is the lookup's own, and it claims nothing the
// lookup would answer otherwise: staves ending in a blank, a rest, a blank
// joined to a chord, with stale starts or of the drum kind, at times before,
// inside and near the end of that last element.
TEST(TempsElements, ClosingBlankAnswerIsTheLookupsAnswer)
{
    struct Cas {
        const char *nom;
        std::vector<ElementTest> elements;
        TypePortee type;
        bool startsValides;
        bool blancFinal; // the answer is given for times well inside the last element
    } cas[] = {
        {"blank", {{60, 40320, 0}, {-2, 120960, 0}}, kPorteeStandard, true, true},
        {"stale starts", {{60, 40320, 0}, {-2, 120960, 0}}, kPorteeStandard, false, false},
        {"rest", {{60, 40320, 0}, {-1, 120960, 0}}, kPorteeStandard, true, false},
        {"blank in a chord", {{60, 40320, 0}, {-2, 120960, kDrapeauAccord}}, kPorteeStandard, true, false},
        {"drum kind", {{60, 40320, 0}, {-2, 120960, 0}}, kPorteeBatterie, true, false},
        {"only a blank", {{-2, 161280, 0}}, kPorteeStandard, true, true},
    };
    const uint32_t temps[] = {0, 20000, 40320, 40321, 100000, 158759, 158760, 158761, 161279, 161280, 200000};
    for (const Cas &c : cas) {
        Fixture f(c.elements);
        (*f.portee)->type = c.type;
        for (uint32_t t : temps) {
            if (c.startsValides)
                GetTempsElement(f.portee, (*f.portee)->nbElements - 1);
            int32_t i = -5;
            uint32_t debut = 7;
            const Boolean oui = GetBlancFinalAuTemps(f.portee, t, &i, &debut);
            const int32_t k = GetElementAuTemps(f.portee, t);
            if (oui) {
                EXPECT_EQ(i, k) << c.nom << " " << t;
                EXPECT_EQ(debut, GetTempsDernierElementTrouve()) << c.nom << " " << t;
            }
            // Past the blank's start and more than 2520 ticks before its end.
            const EltPortee &b = ((EltPortee *)*(*f.portee)->elements)[(*f.portee)->nbElements - 1];
            EXPECT_EQ(oui, c.blancFinal && t > b.debut && t < 158760) << c.nom << " " << t;
            InvalideTempsElements(f.portee, 0);
        }
    }
}

TEST(TempsElements, StaffAtVerticalPosition)
{
    PartitionHdl partition = PartitionAvecMesures({{4, 4}});
    PorteeHdl s[3];
    for (int i = 0; i < 3; i++)
        s[i] = NouvellePortee(partition, kPorteeStandard);
    // Bounds of their own, set once every staff is made.
    for (int i = 0; i < 3; i++) {
        (*s[i])->borneBande = 100 * (i + 1);
        (*s[i])->hauteurAffichage = 40;
    }
    (*s[1])->visible = 0;
    EXPECT_EQ(GetPorteeAuPointV(partition, 50), 0);
    EXPECT_EQ(GetPorteeAuPointV(partition, 150), 2); // the hidden staff is skipped
    EXPECT_EQ(GetPorteeAuPointV(partition, 900), 2);
    EXPECT_EQ(GetPorteeAuPointV(partition, -1), -1);
    EXPECT_EQ(CompteePorteesVisiblesAvant(partition, 3), 2);
    EXPECT_EQ(GetPorteeVisibleN(partition, 1), 2);
    EXPECT_EQ(GetPorteeVisibleN(partition, 2), -1);
    DisposePartition(partition);
}

TEST(TempsElements, StaffAtWindowPointMovesOffInactiveGroupMembers)
{
    FenetrePortees f;
    struct Cas {
        int32_t v;
        bool drapeau;
        int16_t attendu;
    } cas[] = {
        {50, false, 0}, {50, true, 0},
        {150, false, 2},  // the group ends at its last member
        {150, true, 0},   // above staff 2's reference height: up past the group
        {290, true, 3},   // below it: down to the next staff
        {390, true, 3},
        {-5, true, -1},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(GetPorteeAuPoint(f.doc, 10, c.v, c.drapeau), c.attendu) << c.v << " " << c.drapeau;
    EXPECT_EQ(GetPorteeHdlAuPoint(f.doc, 10, 290, true), f.s[3]);
    EXPECT_EQ(GetPorteeHdlAuPoint(f.doc, 10, -5, false), nullptr);
    EXPECT_EQ(GetPorteeHdlAuPointShift(f.doc, 10, 150), f.s[2]);
    ForceEtatShift(1);
    EXPECT_EQ(GetPorteeHdlAuPointShift(f.doc, 10, 150), f.s[0]);
}

TEST(TempsElements, PageViewAndMissedPointsGoToTheViewsHitTest)
{
    FenetrePortees f;
    static int appels;
    appels = 0;
    const HitTestVueDocument avant = InstalleHitTestVueDocument([](DocumentModele *, int32_t, int32_t v) {
        appels++;
        return (int16_t)(v == 150 ? 3 : -1);
    });
    EXPECT_EQ(GetPorteeAuPoint(f.doc, 10, -5, true), -1);
    EXPECT_EQ(appels, 1);
    EXPECT_EQ(GetPorteeAuPoint(f.doc, 10, 150, true), 0); // normal view: the staves' own answer
    EXPECT_EQ(appels, 1);
    (*f.partition)->modeAffichage = 1;
    EXPECT_EQ(GetPorteeAuPoint(f.doc, 10, 150, true), 3);
    EXPECT_EQ(GetPorteeAuPoint(f.doc, 10, 150, false), 2); // without the flag, never asked
    EXPECT_EQ(appels, 2);
    // Without one installed, the staff at the vertical position.
    InstalleHitTestVueDocument(nullptr);
    EXPECT_EQ(GetPorteeAuPoint(f.doc, 10, 150, true), 2);
    InstalleHitTestVueDocument(avant);
}

TEST(TempsElements, NearestElementSearchesAroundTheBar)
{
    FenetrePortees f;
    PorteeHdl p = f.s[0];
    AjouteElements(p, std::vector<ElementTest>(12, {60, 40320, 0}));
    EltPortee *e = (EltPortee *)*(*p)->elements;
    SetPositionDessinElement(&e[0], 50, 50);
    SetPositionDessinElement(&e[8], 50, 50);
    EXPECT_EQ(ChercheElementProche(f.doc, p, 53, 47, 2), 8); // bars 1..3 only
    EXPECT_EQ(ChercheElementProche(f.doc, p, 53, 47, -1), 0);
    EXPECT_EQ(ChercheElementProche(f.doc, p, 54, 50, -1), -1);
    (*p)->roleGroupe = 1;
    EXPECT_EQ(ChercheElementProche(f.doc, p, 50, 50, -1), -1);
    (*p)->roleGroupe = 0;
    (*p)->type = kPorteeParoles; // has bar structure of its own
    EXPECT_EQ(ChercheElementProche(f.doc, p, 50, 50, -1), -1);
}

}  // namespace temps_elements_test
