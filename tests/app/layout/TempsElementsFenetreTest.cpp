// Staff tops against a window's content rectangle and the repeat or jump
// mark under a window point.
#include "TempsElementsFenetre.h"
#include "BreDessinRenvois.h"
#include "ModeleTestSupport.h"
#include "ReglagesGraphiques.h"
#include "Renvois.h"

#include <gtest/gtest.h>

namespace temps_elements_fenetre_test {

namespace {

// A document window over four staves 100 units apart: staff i has its band
// bound at 100 (i + 1), its rectangle from 20 + 100 i to 80 + 100 i and its
// reference height at 50 + 100 i. Staves 1 and 2 form a linked group whose
// first member's band covers both; staff 3 is a chord-symbol staff.
struct FenetrePortees {
    SDoc *doc;
    PartitionHdl partition;
    PorteeHdl s[4];
    FenetrePortees()
    {
        doc = AlloueDocument();
        partition = NouvellePartition(doc);
        AjouteMesuresTableCourante(partition, 3);
        (*partition)->nbMesures = 3;
        for (int i = 0; i < 4; i++)
            s[i] = NouvellePortee(partition, i == 3 ? kPorteeAccords : kPorteeStandard);
        for (int i = 0; i < 4; i++) {
            (*s[i])->borneBande = 100 * (i + 1);
            (*s[i])->hauteurAffichage = 60;
            (*s[i])->rectPortee = LongRect{0, 500, 20 + 100 * i, 80 + 100 * i};
            (*s[i])->origineVerticale = 50 + 100 * i;
        }
        (*s[1])->borneBande = 300;
        (*s[1])->lienGroupe = 1;
        (*s[1])->roleGroupe = 1;
        (*s[2])->roleGroupe = 1;
    }
    ~FenetrePortees()
    {
        LibereEtatShift();
        DetachePartitionDocument(doc, partition);
        DisposePtrMem((Ptr)doc);
    }
};

} // namespace

TEST(TempsElementsFenetre, StaffTopsAgainstTheWindowContent)
{
    FenetrePortees f;
    f.doc->rectContenu = LongRect{0, 600, 130, 400};
    EXPECT_EQ(GetHautPortee(f.doc, f.s[1]), 120);
    EXPECT_EQ(GetHautVisiblePortee(f.doc, f.s[0], false), 130);
    EXPECT_EQ(GetHautVisiblePortee(f.doc, f.s[3], false), 320);
    EXPECT_EQ(GetPremierePorteeVisibleFenetre(f.doc), 1); // staff 0 ends above the content
    f.doc->rectContenu.top = 1000;
    EXPECT_EQ(GetPremierePorteeVisibleFenetre(f.doc), 3);
    for (PorteeHdl p : f.s)
        (*p)->hauteurAffichage = 0;
    EXPECT_EQ(GetPremierePorteeVisibleFenetre(f.doc), 0);
}

TEST(TempsElementsFenetre, MarkUnderPointIsFoundOnShownStaves)
{
    FenetrePortees f;
    // A "Fine" text over bar 1 with a bar line: the mark is hit on its
    // line, widened by 2 on each side.
    ASSERT_TRUE(AjouteRenvoiBrut(f.partition, 1, kRenvoiFine));
    Renvoi *fine = GetRenvoi(f.partition, 0);
    ASSERT_NE(fine, nullptr);
    snprintf(fine->texte, sizeof fine->texte, "Fine");
    fine->style = GetModeleRenvoi(0)->style;
    fine->styleBarre = 3;
    const ReglagesGraphiques sauve = ReglagesGraphiquesCourants;
    InitReglagesGraphiques(&ReglagesGraphiquesCourants);
    LongRect ligne, texte;
    GetRectsRenvoiMesure(f.doc, f.s[0], 0, &ligne, &texte);
    ASSERT_LT(ligne.left, ligne.right);
    ASSERT_LT(ligne.top, ligne.bottom);
    int16_t portee = -1, partie = -1;
    LongRect r;
    const int32_t hy = (ligne.top + ligne.bottom) / 2;
    EXPECT_EQ(GetMarqueMesureAuPoint(f.doc, &portee, ligne.right + 1, hy, &partie, &r), 0);
    EXPECT_EQ(portee, 0);
    EXPECT_EQ(partie, 1);
    EXPECT_EQ(r.left, ligne.left - 2);
    EXPECT_EQ(r.right, ligne.right + 2);
    EXPECT_EQ(GetMarqueMesureAuPoint(f.doc, &portee, ligne.right + 3, hy, &partie, &r), -1);
    ReglagesGraphiquesCourants = sauve;
}

}  // namespace temps_elements_fenetre_test
