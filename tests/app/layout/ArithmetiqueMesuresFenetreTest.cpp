// Window x of bar positions in the normal view.
#include "ArithmetiqueMesuresFenetre.h"
#include "MiseAJourPartition.h"
#include "ModeleTestSupport.h"
#include "Renvois.h"

#include <gtest/gtest.h>

namespace arithmetique_mesures_fenetre_test {

TEST(ArithmetiqueMesuresFenetre, MarksPlaceOnTheirBarsFirstNote)
{
    SDoc *doc = AlloueDocument();
    PartitionHdl partition = NouvellePartition(doc);
    AjouteMesuresTableCourante(partition, 3);
    (*partition)->nbMesures = 3;
    EltMesure *t = (EltMesure *)*(*partition)->tablesMesures[0];
    InitSignatureMesure(&t[1].signature, 3, 4);
    MarqueMiseAJourPartition(partition, kMajDebutsMesures | kMajLayout);
    // Bars 176 (4/4) and 136 (3/4) wide, 16 units of header room each; the
    // normal view shifts layout x by the 24-unit gutter less the 12 units
    // kept when the staff zoom icon is off, and by the score's header column
    // (its least width, 16, in a score without staves).
    const int32_t entete = (*partition)->largeurEnteteGauche;
    EXPECT_EQ(entete, 16);
    Renvoi debut = {}, fin = {};
    debut.mesure = fin.mesure = 1;
    fin.position = kRenvoiFinMesure;
    EXPECT_EQ(GetXMarqueMesure(doc, &debut), 176 + 16 + 12 + entete);
    EXPECT_EQ(GetXMarqueMesure(doc, &fin), 176 + 136 + 16 + 12 + entete);


    // The pane's scroll and left margin move every bar alike.
    doc->positionAscenseurH = 100;
    doc->margeGauche = 30;
    EXPECT_EQ(GetXMarqueMesure(doc, &debut), 176 + 16 + 12 + entete - 100 + 30);
    EXPECT_EQ(GetXDebutMesureFenetre(doc, 1), 176 + 12 + entete - 100 + 30);
    EXPECT_EQ(GetXFinMesureFenetre(doc, 1), 176 + 136 + 12 + entete - 100 + 30);
    // Page view draws at layout x.
    (*partition)->modeAffichage = 1;
    EXPECT_EQ(PositionVersXFenetre(doc, 500), 500);

    DetachePartitionDocument(doc, partition);
    DisposePtrMem((Ptr)doc);
}

}  // namespace arithmetique_mesures_fenetre_test
