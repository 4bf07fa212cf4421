// Stem lengths and the vertical measures of staves. A stem unit is 1/6.2
// of a line spacing; the default stem is 21 units.
#include "MetriquesPortee.h"

#include "BREPOBJ.h"
#include "ModeleTestSupport.h"
#include "Portees.h"
#include "SRESOLUT.h"

#include <gtest/gtest.h>

namespace metriques_portee_test {

namespace {

struct Resolution {
    int16_t avant = GetResolution();
    explicit Resolution(int16_t r) { SetResolution(r); }
    ~Resolution() { SetResolution(avant); }
};

// A treble staff with line spacing 8 (music size 96 at resolution 72),
// bottom line at layout y 160.
struct PorteeHampes {
    Resolution resolution{72};
    PartitionHdl partition = PartitionAvecMesures({{4, 4}, {4, 4}, {4, 4}});
    PorteeHdl portee = NouvellePortee(partition, kPorteeStandard);
    PorteeHampes()
    {
        (*portee)->taillePortee = 96;
        (*portee)->ligneBase = 160;
        (*portee)->procs.InitMetriques(portee);
    }
    ~PorteeHampes() { DisposePartition(partition); }
    EltPortee *Element(int32_t i) { return &((EltPortee *)*(*portee)->elements)[i]; }
    int16_t Longueur(int32_t i) { return CalculeLongueurHampe(portee, Element(i), i, 0); }
};

} // namespace

TEST(MetriquesPortee, StemsReachTheMiddleLineFromBeyondIt)
{
    PorteeHampes s;
    // Bit 2: stem down; bit 1: beamed to the next element.
    AjouteElements(s.portee, {{71, 20160, 0},    // B4, middle line
                              {84, 20160, 4},    // C6 down: 8 half-spaces above
                              {84, 20160, 0},    // C6 up
                              {81, 20160, 4},    // A5 down: 6 half-spaces
                              {83, 20160, 4},    // B5 down: 7 half-spaces
                              {83, 20160, 6},    // B5 down, beamed to a higher note
                              {86, 20160, 0}});
    struct Cas {
        int32_t i;
        int16_t longueur;
    } cas[] = {{0, 21}, {1, 24}, {2, 21}, {3, 21}, {4, 21}, {5, 22}, {-1, 21}, {7, 21}};
    for (const Cas &c : cas) {
        const int32_t k = c.i < 0 || c.i > 6 ? 0 : c.i;
        EXPECT_EQ(CalculeLongueurHampe(s.portee, s.Element(k), c.i, 0), c.longueur) << c.i;
    }
    EXPECT_EQ(CalculeLongueurHampe(s.portee, s.Element(1), 1, 1), 21); // forced default
    SetModePetitesNotes(1);
    EXPECT_EQ(s.Longueur(1), 21); // grace notes keep the default
    SetModePetitesNotes(0);
    // At half size the length doubles in units: trunc(8 x 310 / 50).
    s.Element(1)->octet5 = 50;
    EXPECT_EQ(s.Longueur(1), 49);
    // A stem byte of the element wins, negative included.
    s.Element(0)->longueurHampe = (uint8_t)-10;
    EXPECT_EQ(GetValeurHampe(s.portee, s.Element(0), 0, 0), -10);
    // 21 units of spacing 8: 8 x 21 / 6.2 = 27.1 pixels; back: 27 x 6.2 / 8.
    s.Element(0)->longueurHampe = 21;
    EXPECT_EQ(GetLongueurHampeEcran(s.portee, s.Element(0), 0, 0), 27);
    EXPECT_EQ(GetLongueurHampe(s.portee, s.Element(0), 0), 27);
    EXPECT_EQ(EcranVersValeurHampe(s.portee, 27), 20);
}

TEST(MetriquesPortee, HeightsAreRaisedToTheKindsMinimum)
{
    Resolution r(72);
    PartitionHdl partition = PartitionAvecMesures({{4, 4}});
    PorteeHdl paroles = NouvellePortee(partition, kPorteeParoles);
    (*paroles)->hauteur = 10;
    EXPECT_TRUE(AjusteHauteurMinimalePortee(paroles));
    EXPECT_EQ((*paroles)->hauteur, 24);
    EXPECT_EQ((*paroles)->hauteurFenetre, 24);
    EXPECT_FALSE(AjusteHauteurMinimalePortee(paroles));

    PorteeHdl portee = NouvellePortee(partition, kPorteeStandard);
    Portee *p = *portee;
    p->hauteur = 0;
    p->ligneBase = 40;
    p->ligneParolesPresente = 0;
    EXPECT_TRUE(AjusteHauteurMinimalePortee(portee));
    EXPECT_EQ((*portee)->hauteur, 44);
    (*portee)->ligneParolesPresente = 1;
    (*portee)->positionParoles = 60;
    (*portee)->etendueParoles = 30;
    EXPECT_TRUE(AjusteHauteurMinimalePortee(portee));
    EXPECT_EQ((*portee)->hauteur, 90);
    // A height set below the minimum is raised at once.
    SetHauteurPortee(portee, 20);
    EXPECT_EQ((*portee)->hauteur, 90);
    DisposePartition(partition);
}

TEST(MetriquesPortee, SettersTakeScreenValuesAndKeepThreeForms)
{
    Resolution r(144);
    PartitionHdl partition = PartitionAvecMesures({{4, 4}});
    PorteeHdl portee = NouvellePortee(partition, kPorteeStandard);
    SetLigneBasePortee(portee, 80);
    EXPECT_EQ((*portee)->ligneBase, 40);
    EXPECT_EQ((*portee)->ligneBaseFenetre, 80);
    EXPECT_EQ((*portee)->ligneBaseLayout, 40); // staff size 72
    EXPECT_NE((*partition)->miseAJourEnAttente & kMajTablesVues, 0);
    SetLigneBasePortee(portee, -5);
    SetEspacementPortee(portee, -5);
    SetPositionParolesPortee(portee, -5);
    EXPECT_EQ((*portee)->ligneBase, 0);
    EXPECT_EQ((*portee)->espacement, 0);
    EXPECT_EQ((*portee)->positionParoles, 0);
    EXPECT_EQ(GetResolution(), 144); // restored after working at the score's resolution
    DisposePartition(partition);
}

TEST(MetriquesPortee, FullRecomputationOfAStandardStaff)
{
    Resolution r(72);
    PartitionHdl partition = PartitionAvecMesures({{4, 4}});
    PorteeHdl portee = NouvellePortee(partition, kPorteeStandard);
    // Spacing 6: twelve spacings high, bottom line 10 spacings down less
    // 11, spacing block 49 - 36 - 4, lyrics two spacings under the line.
    CalculeMetriquesVerticalesPortee(portee);
    const Portee *p = *portee;
    EXPECT_EQ(GetHauteurEcranPortee(portee), 72);
    EXPECT_EQ(p->hauteur, 72);
    EXPECT_EQ(p->ligneBase, 49);
    EXPECT_EQ(p->espacement, 9);
    EXPECT_EQ(p->positionParoles, 61);
    EXPECT_EQ(GetHauteurPorteeMiseEnPage(portee), 36);
    // A spacing that would be negative becomes 4.
    (*portee)->ligneBaseFenetre = 10;
    CalculeEspacementPortee(portee);
    EXPECT_EQ((*portee)->espacement, 4);
    DisposePartition(partition);
}

// A staff read from a file has its height but no base line. With lyrics
// shown, the verse rows hang two spacings under the bottom line: a band
// that the rows raised past the natural 72 keeps its lines at the natural
// 49, as does a band of the natural height with its four reserved rows;
// only room beyond that centres the lines lower. Rows that would leave a
// band too short for them raise the lines, the band read being kept.
TEST(MetriquesPortee, BaseLineOfAStaffReadWithLyricsUnderIt)
{
    struct Cas {
        const char *nom;
        uint16_t hauteur;
        int16_t etendue;
        int16_t ligneBase;
    };
    // Rows 20 high: four reserved rows make a natural band of 72 + 80.
    const Cas cas[] = {{"one row", 85, 24, 49},       {"three rows", 125, 64, 49}, {"natural band", 152, 24, 49},
                       {"taller band", 172, 24, 59},  {"band too short", 72, 24, 36}};
    Resolution r(72);
    for (const Cas &c : cas) {
        PartitionHdl partition = PartitionAvecMesures({{4, 4}});
        PorteeHdl portee = NouvellePortee(partition, kPorteeStandard);
        Portee *p = *portee;
        p->ligneParolesPresente = 1;
        p->ligneTexte1.hauteurRangee = 20;
        p->etendueParoles = c.etendue;
        p->hauteur = c.hauteur;
        p->ligneBase = 0;
        CalculeLigneBasePorteeLue(portee);
        EXPECT_EQ((*portee)->ligneBase, c.ligneBase) << c.nom;
        EXPECT_EQ((*portee)->positionParoles, c.ligneBase + 12) << c.nom;
        EXPECT_EQ((*portee)->hauteur, c.hauteur) << c.nom;
        EXPECT_FALSE(AjusteHauteurMinimalePortee(portee)) << c.nom << ": the rows fit in the band read";
        DisposePartition(partition);
    }
}

}  // namespace metriques_portee_test
