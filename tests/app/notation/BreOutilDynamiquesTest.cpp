// The dynamics click tool in a score window under Xvfb: a hairpin clicked
// where a level is in force starts at that level and rises or falls by a
// quarter from it; a mark lines up with the one before it; the drag's
// move callback keeps an object a sixteenth long however narrow it is
// dragged.
#include "BREDYNAMICS.h"
#include "BreDragObjets.h"
#include "BreFenetresProvisoire.h"
#include "BreNuances.h"
#include "BreOutilDynamiques.h"
#include "BrePaletteDynamiques.h"
#include "FenetresDocumentTestSupport.h"
#include "Portees.h"
#include "SPOSITIO.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

namespace bre_outil_dynamiques_test {

namespace {

enum : int32_t { kNoire = 40320, kRonde = 161280 };

struct OutilDynamiques : ::testing::Test {
    XvfbDisplay x;
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    void SetUp() override
    {
        OuvreFenetresDocuments(x, 1600, 1200);
        CreeFenetrePartition(&doc, &partition, 4, 1);
        MontreFenetreDocument(doc, true);
        DessineFenetrePartition(doc);
    }
    void TearDown() override
    {
        ReinitialiseDynamiques();
        FermeToutesFenetres();
    }
    PorteeHdl Portee() const { return (*partition)->portees[0]; }
    // A click of the tool under the staff at time t, as the dispatcher
    // hands it over.
    int32_t Clique(int32_t t, int32_t dessous = 30)
    {
        const int32_t origine = (*Portee())->rectLayout.top + (*Portee())->ligneBaseLayout;
        const LongRect r = {TempsVersPositionX(partition, (uint32_t)t), TempsVersPositionX(partition, (uint32_t)t) + 1,
                            origine + dessous, origine + dessous + 1};
        Rect fenetre;
        if (!RectPartitionVersFenetre(doc, &r, &fenetre))
            return -1;
        const Point point = {fenetre.top, fenetre.left};
        LongPoint position;
        PointFenetreVersPosition(doc, point, &position, false);
        return ClicDynamique(doc, 0, position, point, false);
    }
    const DynamiquePortee &Dernier() const
    {
        return *GetDynamiquePortee(Portee(), (int16_t)(GetNbDynamiquesPortee(Portee()) - 1));
    }
};

} // namespace

TEST_F(OutilDynamiques, HairpinsStartAtTheLevelInForceAndMarksLineUp)
{
    // "mp" (level 80) over the first bar.
    DynamiquePortee mp;
    InitObjetNuance(&mp, 6);
    mp.debut = 0;
    mp.fin = kNoire;
    mp.niveau = 80;
    mp.haut = 20;
    mp.bas = 40;
    AjouteNuancePortee(Portee(), &mp);

    ClicPaletteDynamiques(nullptr, 2); // crescendo
    ASSERT_EQ(GetDynamiqueCourante(), 1);
    ASSERT_EQ(Clique(kRonde + kNoire), 1);
    ASSERT_EQ(GetNbDynamiquesPortee(Portee()), 2);
    EXPECT_EQ(Dernier().genre, 1);
    EXPECT_EQ(Dernier().niveau, 80);
    EXPECT_EQ(Dernier().niveauFin, 100);
    EXPECT_EQ(Dernier().selectionne, 1);
    EXPECT_GE(Dernier().fin - Dernier().debut, 10080);
    EXPECT_NEAR(Dernier().debut, kRonde + kNoire, kNoire) << "the click falls on the hairpin's middle";
    EXPECT_EQ(Dernier().mode, 1);
    const DynamiquePortee crescendo = Dernier();

    // A decrescendo a little lower further on: where the crescendo left
    // level 100 it falls to 80, in line with the crescendo.
    ClicPaletteDynamiques(nullptr, 3);
    ASSERT_EQ(Clique(3 * kRonde, 33), 1);
    ASSERT_EQ(GetNbDynamiquesPortee(Portee()), 3);
    EXPECT_EQ(Dernier().genre, 2);
    EXPECT_EQ(Dernier().niveau, 100);
    EXPECT_EQ(Dernier().niveauFin, 80);
    EXPECT_EQ(Dernier().haut, crescendo.haut) << "hairpins line up with the one before them";

    // Without the crescendo, where "mp" holds: 80 to 64.
    SupprimeDynamiquePortee(Portee(), 2, 0);
    SupprimeDynamiquePortee(Portee(), 1, 0);
    ASSERT_EQ(Clique(kRonde + kNoire), 1);
    EXPECT_EQ(Dernier().genre, 2);
    EXPECT_EQ(Dernier().niveau, 80);
    EXPECT_EQ(Dernier().niveauFin, 64);

    // The move callback: dragged to no width, a sixteenth long.
    const int16_t i = (int16_t)(GetNbDynamiquesPortee(Portee()) - 1);
    LongRect r;
    GetRectDynamique(Portee(), i, &r);
    r.right = r.left;
    EXPECT_EQ(DeplaceDynamique(Portee(), Portee(), i, &r), i);
    EXPECT_EQ(Dernier().fin - Dernier().debut, 10080);
}

}  // namespace bre_outil_dynamiques_test
