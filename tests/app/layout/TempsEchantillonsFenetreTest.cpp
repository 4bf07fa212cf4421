// Where a track's sample sits in the normal view of a pane: its bar cell's
// x against the view's horizontal scroll.
#include "BREPOBJ.h"
#include "BreAffichagePisteNumerique.h"
#include "BreDocumentNatifPane.h"
#include "ModeleTestSupport.h"
#include "Portees.h"
#include "SPOSITIO.h"
#include "TempsEchantillonsFenetre.h"
#include "TypesPortees.h"

#include <gtest/gtest.h>

namespace temps_echantillons_fenetre_test {

TEST(TempsEchantillonsFenetre, ASamplesPositionFollowsThePanesScroll)
{
    SDoc *doc = AlloueDocument();
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 4, 0);
    PorteeHdl portee = NouvellePortee(partition, kPortePisteAudio);
    (*portee)->frequencePiste = 44100u << 16;
    (*portee)->rectLayout = LongRect{0, kDroiteRectLayout, 100, 164};
    // One second in: the sample's time, placed in its bar's cell.
    LongRect r = {}, cellule;
    int32_t jouee = -1;
    const int32_t x0 = GetPositionXEchantillonPiste(doc, portee, 44100, &r, &jouee);
    RectCellulePiste(partition, portee, (int16_t)jouee, 0, &cellule);
    EXPECT_EQ(r.left, cellule.left);
    EXPECT_GE(jouee, 0);
    doc->positionAscenseurH = 250;
    EXPECT_EQ(GetPositionXEchantillonPiste(doc, portee, 44100, &r, &jouee), x0 + 250);
    // A duration of one second is the same sample.
    EXPECT_EQ(GetPositionXDureePiste(doc, portee, kUnitesDureeParSeconde, &r, &jouee), x0 + 250);
    EXPECT_EQ(GetPositionXEchantillonPiste(nullptr, portee, 44100, &r, &jouee), 0);
    LibereDocumentNatif(doc);
}

}  // namespace temps_echantillons_fenetre_test
