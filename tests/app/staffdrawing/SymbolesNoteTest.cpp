// The hit test of the symbols drawn with a note: a microtonal accidental
// among a note's marks is found under the point with its index and symbol
// number; other marks, points beside it and hidden marks are not.
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreLongRect.h"
#include "DessinMarquesNotes.h"
#include "SymbolesNote.h"
#include "ModeleTestSupport.h"
#include "Portees.h"
#include "PositionsElements.h"
#include "SMARQUES.h"
#include "SRESOLUT.h"
#include "SVUEPAGE.h"
#include "TempsElements.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace symboles_note_test {

namespace {

// A staff of known geometry: line spacing 6, bottom line at y 100, an
// element's y 100 - 3 x its pitch byte.
int32_t YNote(PorteeHdl, uint32_t, int32_t, EltPortee *element, uint8_t *) { return 100 - 3 * element->hauteur; }

struct PorteeSymboles {
    PartitionHdl partition = PartitionAvecMesures(std::vector<std::pair<int16_t, int16_t>>(2, {4, 4}));
    PorteeHdl portee = NouvellePortee(partition, kPorteeStandard);
    PorteeSymboles()
    {
        SetResolution(72);
        (*partition)->taillePortee = 72;
        AjouteElements(portee, {{4, 40320, 0}, {6, 40320, 0}});
        Portee *p = *portee;
        p->interligneLayout = p->interligneFenetre = 6;
        p->largeurTete = p->largeurTeteFenetre = 7;
        p->ligneBaseLayout = p->ligneBaseFenetre = 100;
        p->procs.GetYNote = YNote;
        p->procs.GetYNoteMiseEnPage = YNote;
    }
    ~PorteeSymboles() { DisposePartition(partition); }
    MarqueElement *Marque(int32_t i, int16_t j)
    {
        return &((MarqueElement *)*GetAttributsElementIndex(portee, i)->marques)[j];
    }
    // The centre of mark j of element i where it is drawn.
    LongPoint Centre(int32_t i, int16_t j)
    {
        EltPortee e = ((EltPortee *)*(*portee)->elements)[i];
        int32_t x = GetPositionElementCentree(portee, i), y = AppelleCallbackTempsElement(portee, i);
        CalculePositionMarque(false, portee, &e, i, Marque(i, j), &x, &y);
        LongRect r;
        GetRectMarque(portee, Marque(i, j), x, y, &r, GetAttributsElementIndex(portee, i));
        return LongPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    int32_t Teste(int32_t i, LongPoint p, int32_t *symbole)
    {
        return TesteSymboleNote(portee, GetTempsElement(portee, i), 0, 0, 2, i, nullptr, 0, symbole, &p);
    }
};

} // namespace

TEST(SymbolesNote, AMicrotonalAccidentalIsFoundWithItsSymbolNumber)
{
    PorteeSymboles s;
    const int16_t microtonale = AjouteMarqueElement(s.portee, 0, 1007, 0, 0, 0, false);
    const int16_t articulation = AjouteMarqueElement(s.portee, 1, 60, 0, 0, 0, false);
    ASSERT_GE(articulation, 0);
    ASSERT_GE(microtonale, 0);
    int32_t symbole = -1;
    EXPECT_EQ(s.Teste(0, s.Centre(0, microtonale), &symbole), microtonale);
    EXPECT_EQ(symbole, 7);
    // Another kind of mark is not a note symbol; beside the accidental, on
    // another element or outside the list nothing is hit.
    symbole = -1;
    EXPECT_LT(s.Teste(1, s.Centre(1, articulation), &symbole), 0);
    EXPECT_EQ(symbole, -1);
    LongPoint loin = s.Centre(0, microtonale);
    loin.h += 200;
    EXPECT_LT(s.Teste(0, loin, &symbole), 0);
    EXPECT_LT(s.Teste(1, s.Centre(0, microtonale), &symbole), 0);
    EXPECT_LT(s.Teste(5, s.Centre(0, microtonale), &symbole), 0);
    EXPECT_EQ(symbole, -1);
}

TEST(SymbolesNote, AHiddenAccidentalCountsOnlyWhereTheScoreShowsHiddenMarks)
{
    PorteeSymboles s;
    const int16_t j = AjouteMarqueElement(s.portee, 1, 1012, 0, 0, 0, false);
    ASSERT_GE(j, 0);
    CacheMarque(s.Marque(1, j)) = 1;
    int32_t symbole = -1;
    SetModeAffichage(s.partition, 2); // a view that leaves hidden marks out
    ASSERT_FALSE(AfficheMarquesCachees(s.partition));
    EXPECT_LT(s.Teste(1, s.Centre(1, j), &symbole), 0);
    SetModeAffichage(s.partition, 0);
    ASSERT_TRUE(AfficheMarquesCachees(s.partition));
    EXPECT_EQ(s.Teste(1, s.Centre(1, j), &symbole), j);
    EXPECT_EQ(symbole, 12);
}

}  // namespace symboles_note_test
