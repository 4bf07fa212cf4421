// Staff tops against a window's content rectangle and the repeat or jump
// mark under a window point.
#include "TempsElementsFenetre.h"
#include "BreDessinRenvois.h"
#include "ModeleTestSupport.h"
#include "ReglagesGraphiques.h"
#include "Renvois.h"
#include "FenetrePorteesTestSupport.h"

#include <gtest/gtest.h>

namespace temps_elements_fenetre_test {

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
