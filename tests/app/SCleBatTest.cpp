// The drum grid staff: its grid per bar, hits snapped to it, rests rounded
// to whole steps, deletion, paste rounding and the grid lines it draws.
#include "ElementsTestSupport.h"
#include "GrilleTemps.h"
#include "InsertionMesuresProvisoire.h"
#include "SCleBat.h"

#include <gtest/gtest.h>

namespace {

// Owns the score and frees it in the destructor, so it must not be copied: two copies would
// dispose of the same score. The staff is created in that score and is not released separately
// here.
struct Batterie {
    PartitionHdl partition;
    PorteeHdl portee;
    Batterie(int16_t num, int16_t den, int16_t divisions, int nbMesures = 2)
    {
        partition = PartitionAvecMesures(std::vector<std::pair<int16_t, int16_t>>(nbMesures, {num, den}));
        portee = NouvellePortee(partition, kPorteeBatterie);
        // Divisions are steps per beat, not per bar: 4 in 4/4 gives 16 steps a bar.
        SetDivisionDefautPortee(portee, divisions);
    }
    ~Batterie() { DisposePartition(partition); }
};

// A negative pitch makes the element a rest; durations are in ticks, 40320 to the quarter.
EltPortee Coup(int8_t hauteur, uint32_t duree)
{
    EltPortee e = {};
    e.hauteur = hauteur;
    e.duree = duree;
    e.velocite = 100;
    e.attributs = 0xFFFF;
    e.longueurJouee = 100.0f;
    return e;
}

} // namespace

TEST(SCleBat, InstallerSetsTheKind)
{
    Batterie f(4, 4, 4);
    const Portee *p = *f.portee;
    EXPECT_EQ(p->type, (TypePortee)kPorteeBatterie);
    EXPECT_EQ(p->NiveauControles, 3);
    EXPECT_EQ(p->procs.DessineLignes, DessineLignesBatterie);
    EXPECT_EQ(p->procs.DessineDebutPortee, nullptr);
    EXPECT_EQ(p->couleurPortee.utilisee, 1);
    // The pitch starts at 50 so that the 0 expected after the call shows it was really
    // overwritten.
    EltPortee e = Coup(50, 100);
    EXPECT_EQ(SetHauteurDepuisPointBatterie(f.portee, PointLayout(3, 4), 0, &e, 0), 0);
    EXPECT_EQ(e.hauteur, 0);
    EXPECT_EQ(e.orthographe, 2);
    EXPECT_EQ(SetHauteurDepuisPointBatterie(f.portee, 0, 'c', &e, 0), -1);
}

TEST(SCleBat, GridOfABar)
{
    struct {
        int16_t num, den, divisions;
        int32_t pas, longueur;
    } cas[] = {{4, 4, 4, 16, 10080}, {6, 8, 3, 6, 20160}, {3, 4, 2, 6, 20160}, {4, 4, 1, 4, 40320}};
    // Steps times length gives the bar: 16 x 10080 = 161280 ticks, four quarters. In 6/8 the beat
    // is the dotted quarter of 60480 ticks, so 3 divisions give 20160 and two beats make 6 steps.
    for (auto &c : cas) {
        Batterie f(c.num, c.den, c.divisions);
        EXPECT_EQ(GetNbPasMesureBatterie(f.portee, 0), c.pas) << c.num << "/" << c.den;
        EXPECT_EQ(GetPasMesureBatterie(f.portee, 0), c.longueur) << c.num << "/" << c.den;
    }
}

TEST(SCleBat, HitSnapsToItsStepWithoutPitch)
{
    Batterie f(4, 4, 4);
    const EltPortee note = Coup(42, 30000);
    const int32_t i = AjouteEvenementBatterie(f.portee, &note, 12000);
    ASSERT_GE(i, 0);
    // Tick 12000 lies in the second step, 10080 to 20160, and the hit moves back to that step's
    // start. Its pitch 42 becomes 0 and its length of 30000 is cut to one step.
    EXPECT_EQ(GetTempsElement(f.portee, i), 10080u);
    EXPECT_EQ(Vue(f.portee)[(size_t)i], (VueElement{0, 10080, false}));

    // Deleting turns the hit back into a rest; deleting a rest does nothing.
    EXPECT_NE(SupprimeEvenementBatterie(f.portee, i), 0);
    for (int32_t k = 0; k < (*f.portee)->nbElements; k++)
        EXPECT_LT(((EltPortee *)*(*f.portee)->elements)[k].hauteur, 0);
    // Element 0 is a rest by now, as the loop has just checked, so the call returns 0.
    EXPECT_EQ(SupprimeEvenementBatterie(f.portee, 0), 0);
}

TEST(SCleBat, RestsBecomeWholeSteps)
{
    struct {
        uint32_t duree, attendu;
    } cas[] = {{5000, 10080}, {25000, 20160}, {0, 10080}};
    // At 10080 ticks a step, 25000 is about 2.5 steps and becomes two; 5000 and 0 still give one
    // whole step, never an empty rest.
    for (auto &c : cas) {
        Batterie f(4, 4, 4);
        SetEditeMesureStrict(false);
        // A bar full of hits, so that the rest neither merges with another
        // nor is dropped as a trailing rest.
        AjouteElements(f.portee, std::vector<ElementTest>(16, ElementTest{0, 10080, 0}));
        const EltPortee silence = Coup(-1, c.duree);
        const int32_t i = AjouteEvenementBatterie(f.portee, &silence, 0);
        ASSERT_GE(i, 0) << c.duree;
        EXPECT_EQ(Vue(f.portee)[(size_t)i].duree, c.attendu) << c.duree;
    }
}

TEST(SCleBat, InsertingOnAnotherKindIsRefused)
{
    Batterie f(4, 4, 4);
    PorteeHdl standard = NouvellePortee(f.partition, kPorteeStandard);
    const EltPortee note = Coup(60, 10080);
    EXPECT_EQ(AjouteEvenementBatterie(standard, &note, 0), -1);
    // The refusal must come before any change: the standard staff still holds no element.
    EXPECT_EQ((*standard)->nbElements, 0);
}

TEST(SCleBat, PasteGridValue)
{
    struct {
        int32_t a, b, grille;
    } cas[] = {{30000, 15000, 10080}, {4000, 50000, 2520}, {20160, 20160, 20160}, {6000, 9000, 5040},
               {10080, 9999, 5040}};
    // The grid is the largest of 20160, 10080, 5040 and 2520 that does not exceed the smaller
    // argument, in either order. For 10080 and 9999 the smaller just misses 10080, so the result
    // drops to 5040.
    for (auto &c : cas)
        EXPECT_EQ(GetValeurGrilleCollage(c.a, c.b), c.grille) << c.a << "," << c.b;
}

TEST(SCleBat, GridMenuIndex)
{
    EXPECT_EQ(IndexDivisionBatterie(1), 0);
    EXPECT_EQ(IndexDivisionBatterie(32), 9);
    EXPECT_EQ(IndexDivisionBatterie(5), 10) << "an unlisted value preselects the last item";
    // The two functions are not inverses on the last item: index 10 stands for any unlisted value,
    // so it gives back 0 rather than a division.
    EXPECT_EQ(DivisionIndexBatterie(10), 0);
    EXPECT_EQ(DivisionIndexBatterie(3), 4);
}
