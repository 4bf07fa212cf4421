// The viewer's idle task at the end of the document it plays: the viewer
// stops and shows page 1 again, or, chained, plays the document again from
// its start; a press tracked without a document ends with the button up
// and does no work; a value box's area goes once its hiding time passed.
#include "BrePlayKit.h"
#include "BrePosition.h"
#include "LectureTestSupport.h"
#include "PixelTestSupport.h"
#include "PlugInEntrees.h"
#include "PlugInEtat.h"
#include "PlugInEvenements.h"
#include "QuickDraw.h"
#include "PlugInVueTestSupport.h"

#include <gtest/gtest.h>

namespace plug_in_evenements_test {

namespace {

const int32_t kNoire = 40320, kRonde = 4 * kNoire;

struct EvenementsPlugInTest : ::testing::Test {
    EtatPlugIn *etat = GetEtatPlugIn();
    GrafPort *port = nullptr;
    void SetUp() override
    {
        port = OuvreVuePlugInHorsEcran(400, 300);
    }
    void TearDown() override
    {
        FermeVuePlugInHorsEcran(port);
    }
};

int sAppels = 0;
void Compte(EtatPlugIn *, Boolean) { sAppels++; }

TEST_F(EvenementsPlugInTest, AtTheEndOfItsDocumentTheViewerStopsOrPlaysAgainWhenChained)
{
    for (uint8_t chaine : {0, 1}) {
        SCOPED_TRACE(chaine);
        DocumentLecture d(1, 1);
        AjouteNotes(d.Portee(0), {{60, kRonde, 0}});
        etat->document = d.doc;
        etat->documentAffiche = etat->partitionMontree = 1;
        // The document stays with the viewer, as the host's does.
        etat->garderDocument = 1;
        etat->lectureEnChaine = chaine;
        etat->page = 2;
        PlugInSetJoue(etat);
        ASSERT_TRUE(JoueDocument(d.doc));
        AvanceBlocsHorsLigne(402);
        ASSERT_TRUE(GetFinAtteinte());
        PlugInTacheIdle(etat);
        EXPECT_EQ(1, etat->page);
        EXPECT_EQ(d.doc, etat->document);
        if (chaine) {
            EXPECT_EQ(etat, PlugInGetJoue());
            EXPECT_TRUE(EstDocumentJoue(d.doc));
            EXPECT_FALSE(GetFinAtteinte());
            EXPECT_LT(GetPositionLecture(), kNoire) << "played again from its start";
        } else {
            EXPECT_EQ(nullptr, PlugInGetJoue());
            EXPECT_FALSE(EstEnLecture());
        }
        // Nothing more happens at the next turn.
        PlugInTacheIdle(etat);
        EXPECT_EQ(chaine ? etat : nullptr, PlugInGetJoue());
        StopLecture(true, false);
        PlugInSetJoue(nullptr);
        etat->document = nullptr;
    }
}

TEST_F(EvenementsPlugInTest, APressTrackedWithoutADocumentEndsWithoutItsWork)
{
    sAppels = 0;
    etat->suivi = Compte;
    PlugInTacheIdle(etat);
    EXPECT_EQ(nullptr, etat->suivi);
    EXPECT_EQ(0, sAppels);
}

TEST_F(EvenementsPlugInTest, TheValueBoxGoesOnceItsTimeHasPassed)
{
    etat->zoneValeur = Rect{10, 10, 30, 60};
    etat->tickMasqueValeur = TickCount() + 600;
    PlugInTacheIdle(etat);
    EXPECT_NE(0u, etat->tickMasqueValeur) << "not yet";
    etat->tickMasqueValeur = TickCount() - 1;
    PlugInTacheIdle(etat);
    EXPECT_EQ(0u, etat->tickMasqueValeur);
}

} // namespace

}  // namespace plug_in_evenements_test
