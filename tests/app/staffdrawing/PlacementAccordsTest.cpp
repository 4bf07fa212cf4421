// Tie attachment offsets by head shape, accidental columns and the
// instrument positions gathered from an element's attachment.
#include "PlacementAccords.h"

#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "ModeleTestSupport.h"
#include "Portees.h"
#include "ReglagesGraphiques.h"
#include "SRESOLUT.h"

#include <gtest/gtest.h>
#include <cstring>

namespace placement_accords_test {

namespace {

struct Resolution {
    int16_t avant = GetResolution();
    explicit Resolution(int16_t r) { SetResolution(r); }
    ~Resolution() { SetResolution(avant); }
};

TEST(PlacementAccords, TieAttachmentOffsetFollowsHeadShapeAndStem)
{
    Resolution r72(72);
    struct Cas {
        int16_t forme;
        bool hampe, drapeau;
        float unites;
    };
    const Cas cas[] = {
        {0, true, false, 1},  {0, false, true, 1},  {0, true, true, -1}, {0, false, false, -1},
        {1, false, false, 3}, {3, true, false, 3},  {23, false, false, -3}, {6, true, false, 1},
        {6, false, false, -1}, {10, true, false, -1}, {14, true, false, -3}, {22, true, false, 4},
        {22, false, false, -4}, {2, true, true, 0},  {21, false, false, 0}, {24, true, false, 0},
        {-1, true, false, 0},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(GetDecalageAttacheTete(c.forme, c.hampe, c.drapeau), c.unites)
            << "shape " << c.forme << " stem " << c.hampe << " flag " << c.drapeau;
    // The unit follows the resolution.
    Resolution r144(144);
    EXPECT_EQ(GetDecalageAttacheTete(22, false, false), -8.0f);
}

// Minimum gap 6 and a column distance of one line spacing plus 4/16 of it,
// with a line spacing of 16: columns 20 apart.
struct Colonnes {
    ReglagesGraphiques avant = ReglagesGraphiquesCourants;
    Colonnes()
    {
        ReglagesGraphiquesCourants.ReglagesTetes[1] = 4;
        ReglagesGraphiquesCourants.ReglagesTetes[2] = 6;
    }
    ~Colonnes() { ReglagesGraphiquesCourants = avant; }
};

TEST(PlacementAccords, AccidentalsShareAColumnOnlyMoreThanTheGapApart)
{
    Colonnes reglages;
    float p[] = {100, 10, 100, 14, 100, 30};
    PlaceAlterationsEnColonnes(p, 3, 16.0f);
    EXPECT_EQ(p[0], 100);
    EXPECT_EQ(p[2], 80);
    EXPECT_EQ(p[4], 100);
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(p[2 * i + 1], kAlterationPlacee);

    // Exactly the gap apart is too close; the first column starts at the
    // leftmost x.
    float q[] = {104, 16, 100, 10, 112, 40, 100, 22};
    PlaceAlterationsEnColonnes(q, 4, 16.0f);
    // Column 100 takes 10, 22 and 40; 16 lies only 6 below 10.
    EXPECT_EQ(q[2], 100);
    EXPECT_EQ(q[6], 100);
    EXPECT_EQ(q[4], 100);
    EXPECT_EQ(q[0], 80);

    // Pairs already placed are left alone.
    float r[] = {100, kAlterationPlacee, 90, kAlterationPlacee};
    PlaceAlterationsEnColonnes(r, 2, 16.0f);
    EXPECT_EQ(r[0], 100);
    EXPECT_EQ(r[2], 90);
}

// The hit test's arrangement of a chord's accidentals is the drawing's:
// the same columns, and a note without an accidental (its x marked) is
// left where it is; the gap is the graphic setup's.
TEST(PlacementAccords, AChordsAccidentalsAreArrangedAsTheyAreDrawn)
{
    Colonnes reglages;
    float dessin[] = {100, 10, 100, 14, 200, kAlterationPlacee, 100, 30};
    float test[] = {100, 10, 100, 14, kSansAlterationAccord, 20, 100, 30};
    PlaceAlterationsEnColonnes(dessin, 4, 16.0f);
    RangeAlterationsAccord(test, 4, 16.0f);
    for (int i : {0, 1, 3})
        EXPECT_EQ(test[2 * i], dessin[2 * i]) << i;
    EXPECT_EQ(test[4], kSansAlterationAccord);
    RangeAlterationsAccord(nullptr, 4, 16.0f);
    ReglagesGraphiquesCourants.ReglagesTetes[0] = 3;
    EXPECT_EQ(GetDistanceAlterationTete(), 3);
}

// A staff with one note whose attachment holds position slots.
struct ElementAvecPositions {
    PartitionHdl partition = PartitionAvecMesures({{4, 4}});
    PorteeHdl portee = NouvellePortee(partition, kPorteeStandard);
    ElementAvecPositions()
    {
        AjouteElements(portee, {{60, 40320, 0}});
        ((EltPortee *)*(*portee)->elements)[0].octets1[1] = 12; // colour number
    }
    ~ElementAvecPositions() { DisposePartition(partition); }
    AttributsElement *Attributs()
    {
        if (GetOuCreeAttributsElement(portee, 0) < 0)
            return nullptr;
        return GetAttributsElementIndex(portee, 0);
    }
};

void Slot(AttributsElement *a, int k, uint8_t liste, int8_t valeur, int8_t valeur2, uint8_t o3, uint8_t o6,
          uint8_t o7)
{
    ChiffreBasse &c = a->chiffres[k];
    c.utilise = 1;
    c.prefixe = liste;
    c.numero = valeur;
    c.octet5 = (uint8_t)valeur2;
    c.alteration = o3;
    c.octets[0] = o6;
    c.octets[1] = o7;
}

TEST(PlacementAccords, PositionSlotsFillTheirListUntilTheFirstUnusedSlot)
{
    ElementAvecPositions f;
    AttributsElement *a = f.Attributs();
    ASSERT_NE(a, nullptr);
    Slot(a, 0, 0, 5, -2, 7, 0, 9);
    Slot(a, 1, 1, -3, 4, 1, 4, 2);
    Slot(a, 2, 0, 6, 0, 0, 0, 0);
    a->chiffres[3].utilise = 0;
    Slot(a, 4, 0, 8, 0, 0, 0, 0); // after the end of the list

    PositionInstrument l1[kNbPositionsInstrument], l2[kNbPositionsInstrument];
    int16_t n1 = -1, n2 = -1, z1 = -1, z2 = -1;
    ASSERT_TRUE(GetPositionsInstrumentElement(f.portee, 0, 0, false, &n1, &n2, l1, l2, &z1, &z2));
    ASSERT_EQ(n1, 2);
    ASSERT_EQ(n2, 1);
    EXPECT_EQ(z1, 2);
    EXPECT_EQ(z2, 0);
    EXPECT_EQ(l1[0].numero, 0);
    EXPECT_EQ(l1[0].valeur, 5);
    EXPECT_EQ(l1[0].valeur2, -2);
    EXPECT_EQ(l1[0].octet3, 7);
    EXPECT_EQ(l1[0].octet6, 0);
    EXPECT_EQ(l1[0].octet7, 9);
    EXPECT_EQ(l1[0].couleur, 12);
    EXPECT_EQ(l1[1].numero, 2);
    EXPECT_EQ(l2[0].numero, 1);
    EXPECT_EQ(l2[0].valeur, -3);
    EXPECT_EQ(l2[0].valeur2, 4);
    EXPECT_EQ(l2[0].octet6, 4);

    // Switched off, the slots give nothing.
    f.Attributs()->octets3[0] = 1;
    EXPECT_FALSE(GetPositionsInstrumentElement(f.portee, 0, 0, false, &n1, &n2, l1, l2, nullptr, nullptr));
    EXPECT_EQ(n1, 0);
    EXPECT_EQ(n2, 0);
}

// The trill and the ornament of a C in C major, their stored offsets stale:
// the marks are brought up to date first (the trill to D, +2; the turn
// from below to B, C and D: -1, 0, +2), then give their positions.
TEST(PlacementAccords, TrillAndOrnamentMarksAddPositionsInTheirColour)
{
    ElementAvecPositions f;
    AttributsElement *a = f.Attributs();
    ASSERT_NE(a, nullptr);
    const int16_t j = AjouteMarqueVide(a, 31);
    ASSERT_GE(j, 0);
    ((MarqueElement *)*a->marques)[j].valeur = 40;
    ASSERT_GE(AjouteMarqueVide(a, 12), 0); // not an ornament: its colour is ignored
    ((MarqueElement *)*a->marques)[1].valeur = 99;
    a->trille.drapeau = 1;
    a->genreTrille = 31;
    a->decalageTrille = 5;
    a->ornement.drapeau = 1;
    a->genreOrnement = 29;
    const int16_t perimes[4] = {9, 9, 9, 9};
    memcpy(a->decalagesOrnement, perimes, sizeof perimes);

    PositionInstrument l1[kNbPositionsInstrument], l2[kNbPositionsInstrument];
    int16_t n1, n2;
    ASSERT_TRUE(GetPositionsInstrumentElement(f.portee, 0, 0, true, &n1, &n2, l1, l2, nullptr, nullptr));
    ASSERT_EQ(n2, 3);
    const int16_t trille[3] = {2, 0, 2};
    for (int k = 0; k < 3; k++) {
        EXPECT_EQ(l2[k].numero, k);
        EXPECT_EQ(l2[k].valeur, trille[k]);
        EXPECT_EQ(l2[k].couleur, 40);
    }
    ASSERT_EQ(n1, 3);
    const int16_t ornement[3] = {-1, 0, 2};
    for (int k = 0; k < 3; k++) {
        EXPECT_EQ(l1[k].numero, k);
        EXPECT_EQ(l1[k].valeur, ornement[k]);
        EXPECT_EQ(l1[k].couleur, 40);
    }

    // Without marks asked, nothing of them.
    EXPECT_FALSE(GetPositionsInstrumentElement(f.portee, 0, 0, false, &n1, &n2, l1, l2, nullptr, nullptr));
}

TEST(PlacementAccords, NoAttachmentNoPosition)
{
    ElementAvecPositions f;
    PositionInstrument l1[kNbPositionsInstrument], l2[kNbPositionsInstrument];
    int16_t n1 = 5, n2 = 5, z1 = 5, z2 = 5;
    EXPECT_FALSE(GetPositionsInstrumentElement(f.portee, 0, 0, true, &n1, &n2, l1, l2, &z1, &z2));
    EXPECT_EQ(n1 + n2 + z1 + z2, 0);
    EXPECT_FALSE(GetPositionsInstrumentElement(f.portee, 3, 0, true, &n1, &n2, l1, l2, &z1, &z2));
}

} // namespace

}  // namespace placement_accords_test
