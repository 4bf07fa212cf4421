// Staff colours and chord offsets.
#include "CouleursPortee.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "ColorManager.h"
#include "ModeleTestSupport.h"
#include "Portees.h"
#include "SDESSIN.h"
#include "SRESOLUT.h"

#include <gtest/gtest.h>

namespace couleurs_portee_test {

TEST(CouleursPortee, AGreyedStaffDrawsInGreyWhateverItsOwnColour)
{
    // This staff belongs to no partition, so the test disposes it directly at the end.
    PorteeHdl portee = NouvellePorteeIsolee();
    RGBColor c;
    GetCouleurPortee(portee, &c);
    EXPECT_EQ(c.red | c.green | c.blue, 0); // black by default
    (*portee)->couleurPortee.utilisee = 1;
    (*portee)->couleurPortee.couleur = RGBColor{0xFFFF, 0, 0};
    GetCouleurPortee(portee, &c);
    EXPECT_EQ(c.red, 0xFFFF);
    // Without greying, the index comes back unchanged even though the staff has its own colour.
    EXPECT_EQ(GetCouleurIndexPortee(portee, 5), 5);
    (*portee)->grisee = 1;
    GetCouleurPortee(portee, &c);
    EXPECT_EQ(c.red, 0xBBBB);
    EXPECT_EQ(c.green, 0xBBBB);
    EXPECT_EQ(c.blue, 0xBBBB);
    // Greying replaces index 5 with 247, while a null staff leaves it as given.
    EXPECT_EQ(GetCouleurIndexPortee(portee, 5), 247);
    EXPECT_EQ(GetCouleurIndexPortee(nullptr, 5), 5);
    GrafPtr avant = GetPortMesure();
    const RGBColor bleu = {0, 0, 0xFFFF};
    AppliqueCouleurRGBPortee(portee, &bleu);
    RGBColor devant;
    GetForeColor(&devant);
    // The blue passed in has 0xFFFF here, so 0xBBBB shows that grey also wins over a colour given
    // by the caller.
    EXPECT_EQ(devant.blue, 0xBBBB);
    (*portee)->grisee = 0;
    AppliqueCouleurPortee(portee);
    GetForeColor(&devant);
    EXPECT_EQ(devant.red, 0xFFFF);
    _SetPort(avant);
    DisposePortee(portee);
}

TEST(CouleursPortee, ChordOffsetsStayWithinTheFreeSpace)
{
    // The resolution is shared state, so it is put back at the end.
    const int16_t avant = GetResolution();
    SetResolution(72);
    PartitionHdl partition = PartitionAvecMesures({{4, 4}, {4, 4}});
    PorteeHdl portee = NouvellePortee(partition, kPorteeStandard);
    // A quarter, a two-note chord, a half note.
    AjouteElements(portee, {{60, 40320, 0}, {64, 40320, 1}, {67, 40320, 0}, {72, 80640, 0}});
    // A drag beyond the free space gives exactly the limit.
    EXPECT_EQ(CalculeDecalageAccord(portee, 1, -100000), -100);
    EXPECT_EQ(CalculeDecalageAccord(portee, 1, 100000), 100);
    EXPECT_EQ(CalculeDecalageAccord(portee, 1, 0), 0);
    // The percent goes to every member and is read from the last.
    SetDecalageAccord(portee, 2, 50);
    // The flag 1 on element 1 joins it to element 2, so 50 written through index 2 must reach
    // both, while 0 and 3 keep 0. The field is read as a signed byte because percents run from
    // -100 to 100.
    const EltPortee *e = (const EltPortee *)*(*portee)->elements;
    EXPECT_EQ((int8_t)e[0].decalageAccord, 0);
    EXPECT_EQ((int8_t)e[1].decalageAccord, 50);
    EXPECT_EQ((int8_t)e[2].decalageAccord, 50);
    EXPECT_EQ((int8_t)e[3].decalageAccord, 0);
    EXPECT_EQ(GetDecalageAccordElement(e, 1, 4), 50);
    // The starting values have the wrong signs, so the checks fail if the call leaves them
    // unwritten.
    int32_t avantMin = 1, apresMax = -1;
    GetLimitesDecalageAccord(portee, 1, &avantMin, &apresMax);
    EXPECT_LT(avantMin, 0);
    EXPECT_GT(apresMax, 0);
    const int32_t x = GetDecalageXObjet(partition, portee, 1);
    // 50 percent gives half of the forward limit, in integer division: a limit of 9 would give 4.
    EXPECT_EQ(x, apresMax / 2);
    SetDecalageAccord(portee, 1, -100);
    EXPECT_EQ(GetDecalageXObjet(partition, portee, 1), avantMin);
    // Drum and graphic staves have no chord offsets.
    (*portee)->type = kPorteeBatterie;
    // The elements still hold -100; only the staff's type makes the offset 0.
    EXPECT_EQ(GetDecalageXObjet(partition, portee, 1), 0);
    DisposePartition(partition);
    SetResolution(avant);
}

}  // namespace couleurs_portee_test
