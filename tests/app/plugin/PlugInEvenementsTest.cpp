// The viewer's idle task at the end of the document it plays: the viewer
// stops and shows page 1 again, or, chained, plays the document again from
// its start; a press tracked without a document ends with the button up
// and does no work; a value box's area goes once its hiding time passed.
#include "BrePlayKit.h"
#include "BreLectureDocument.h"
#include "BrePosition.h"
#include "LectureTestSupport.h"
#include "PixelTestSupport.h"
#include "PlugInEntrees.h"
#include "PlugInEtat.h"
#include "BreJukeboxListe.h"
#include "DriverJournal.h"
#include "Memory.h"
#include "Paths.h"
#include "PlugInBoutons.h"
#include "PlugInChargement.h"
#include "PlugInCommandes.h"
#include "TestSupport.h"
#include "PlugInEvenements.h"
#include "TimeManager.h"
#include "QuickDraw.h"
#include "PlugInVueTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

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
// A tracker that only counts its calls; put into etat->suivi, it shows whether the idle task ran
// it.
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
        // Away from page 1, so that the return to it can be seen.
        etat->page = 2;
        // The idle task has to know which viewer plays, since the end of the document is handled
        // for that one.
        PlugInSetJoue(etat);
        ASSERT_TRUE(JoueDocument(d.doc));
        // Playback is advanced offline, without waiting for sound in real time, past the end of
        // the whole note; the next line makes sure of it.
        AvanceBlocsHorsLigne(402);
        ASSERT_TRUE(GetFinAtteinte());
        PlugInTacheIdle(etat);
        EXPECT_EQ(1, etat->page);
        EXPECT_EQ(d.doc, etat->document);
        if (chaine) {
            EXPECT_EQ(etat, PlugInGetJoue());
            EXPECT_TRUE(EstDocumentJoue(d.doc));
            EXPECT_FALSE(GetFinAtteinte());
            // The note ends at 161280, so a position under 40320 shows a new start.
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
        // d belongs to this pass and goes at its end, so the viewer must let go of its document
        // first.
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
    // 0 means that no box waits to be hidden. 600 ticks are about ten seconds, far enough away for
    // the first turn to leave the box.
    etat->tickMasqueValeur = TickCount() + 600;
    PlugInTacheIdle(etat);
    EXPECT_NE(0u, etat->tickMasqueValeur) << "not yet";
    etat->tickMasqueValeur = TickCount() - 1;
    PlugInTacheIdle(etat);
    EXPECT_EQ(0u, etat->tickMasqueValeur);
}

// A document of one long note that the viewer shows and keeps.
struct DocumentMontre {
    DocumentLecture d{1, 1};
    explicit DocumentMontre(EtatPlugIn *etat)
    {
        AjouteNotes(d.Portee(0), {{60, kRonde, 0}});
        etat->document = d.doc;
        etat->documentAffiche = etat->partitionMontree = 1;
        // With the keep flag up, the viewer leaves the document in place when it stops, as the
        // first test checks.
        etat->garderDocument = 1;
    }
};

TEST_F(EvenementsPlugInTest, AClickWhileTheAboutBoxShowsOnlyClosesIt)
{
    DocumentMontre m(etat);
    // Play is allowed, so the same click would start playback if the about box were not shown, as
    // it does in the next test.
    etat->commandeLecture = 1;
    etat->aProposMontre = 1;
    PlugInTraiteClic(etat, Point{100, 100});
    EXPECT_EQ(0, etat->aProposMontre);
    EXPECT_EQ(nullptr, PlugInGetJoue()) << "the click did not play";
    EXPECT_FALSE(EstEnLecture());
}

TEST_F(EvenementsPlugInTest, WithTheToolbarHiddenAClickPlaysAndAClickInThePlayingViewerStops)
{
    DocumentMontre m(etat);
    etat->commandeLecture = 1;
    PlugInTraiteClic(etat, Point{100, 120});
    EXPECT_EQ(etat, PlugInGetJoue());
    EXPECT_TRUE(EstDocumentJoue(m.d.doc));
    // The stop waits out the button's pressed look inside the call. The unsigned difference stays
    // right even if the tick count wraps.
    const uint32_t avant = TickCount();
    PlugInTraiteClic(etat, Point{100, 120});
    EXPECT_EQ(nullptr, PlugInGetJoue());
    EXPECT_FALSE(EstDocumentJoue(m.d.doc));
    EXPECT_GE(TickCount() - avant, (uint32_t)kTicksBoutonEnfonce) << "the stop keeps its pressed look";
    StopLecture(true, false);
}

TEST_F(EvenementsPlugInTest, AQuickToolbarClickKeepsItsPressedLookWhileTheIdleWorkGoesOn)
{
    DocumentMontre m(etat);
    etat->menuMontre = 1;
    PlugInMajBoutons(etat);
    const CommandePlugIn &c = etat->commandes[kCmdRotation];
    ASSERT_TRUE(c.presente && c.active);
    // Places are counted over the present buttons.
    int16_t place = 0;
    // The place is the number of present buttons before this one: with two earlier commands absent
    // it is kCmdRotation - 2.
    for (int16_t i = 0; i < kCmdRotation; i++)
        place = (int16_t)(place + etat->commandes[i].presente);
    Rect r;
    PlugInRectBouton(etat, place, &r);
    sAppels = 0;
    // The tracker shows that the idle task runs inside PlugInTraiteClic, while the button keeps
    // its look. It must be called exactly once, even though that wait lasts a number of ticks.
    etat->suivi = Compte;
    const uint32_t avant = TickCount();
    PlugInTraiteClic(etat, Point{(int16_t)((r.top + r.bottom) / 2), (int16_t)((r.left + r.right) / 2)});
    EXPECT_GE(TickCount() - avant, (uint32_t)kTicksBoutonEnfonce);
    EXPECT_EQ(1, etat->rotation) << "the command ran";
    EXPECT_EQ(0, etat->commandes[kCmdRotation].alternative) << "released afterwards";
    EXPECT_EQ(1, sAppels) << "the idle task ran meanwhile";
}

// Three viewers in a ring; those that chain play the next that chains when
// their document ends, themselves when none other does.
TEST_F(EvenementsPlugInTest, AtTheEndTheNextChainedViewerOfTheRingPlays)
{
    // Static, so both passes meet the same two states; PlugInEffaceEtat clears them at the start
    // of a pass.
    static EtatPlugIn b, c;
    for (int seul : {0, 1}) {
        SCOPED_TRACE(seul);
        DocumentMontre da(etat);
        PlugInEffaceEtat(&b, nullptr);
        PlugInEffaceEtat(&c, nullptr);
        DocumentLecture db(1, 1), dc(1, 1);
        AjouteNotes(db.Portee(0), {{62, kRonde, 0}});
        AjouteNotes(dc.Portee(0), {{64, kRonde, 0}});
        b.document = db.doc, c.document = dc.doc;
        b.garderDocument = c.garderDocument = 1;
        etat->suivant = &b, b.suivant = &c, c.suivant = etat;
        etat->lectureEnChaine = 1;
        // b does not chain. In pass 0 c does: the end of etat skips b and plays c, and the end of
        // c comes round to etat. In pass 1 only etat chains, and it follows itself both times.
        c.lectureEnChaine = (uint8_t)!seul;
        EtatPlugIn *attendus[] = {seul ? etat : &c, etat};
        PlugInSetJoue(etat);
        ASSERT_TRUE(JoueDocument(da.d.doc));
        for (EtatPlugIn *suivant : attendus) {
            // At most 40 times 50 blocks, so playback that does not end fails the check below
            // instead of hanging the test.
            for (int i = 0; i < 40 && !GetFinAtteinte(); i++)
                AvanceBlocsHorsLigne(50);
            ASSERT_TRUE(GetFinAtteinte());
            PlugInTacheIdle(etat);
            ASSERT_EQ(suivant, PlugInGetJoue());
            EXPECT_TRUE(EstDocumentJoue(suivant->document));
        }
        StopLecture(true, false);
        PlugInSetJoue(nullptr);
        // The ring is opened and the three documents let go before da, db and dc leave scope at
        // the end of the pass.
        etat->suivant = nullptr;
        etat->document = nullptr;
        b.document = c.document = nullptr;
    }
}

// An ABC file of two tunes shown item by item: at the end of the item that
// plays, the list's sequence mode chooses what comes next.
TEST_F(EvenementsPlugInTest, AtTheEndOfAnItemTheListsModeChoosesTheNext)
{
    // What the rows expect: mode 1 repeats the item; 2 goes on to the next and stops after the
    // last; 3 goes round from 2 to 1; 5 moves to item 2 but does not play it.
    struct Cas {
        int16_t mode, depuis, ensuite;
        bool joue;
    } cas[] = {{2, 1, 2, true}, {2, 2, 2, false}, {3, 2, 1, true}, {5, 1, 2, false}, {1, 2, 2, true}};
    const std::string dossier = TestPath("");
    ASSERT_EQ(0, TeloSetCurrentDir(dossier.c_str()));
    std::ofstream(dossier + "two.abc", std::ios::binary)
        << "X:1\nT:First tune\nM:4/4\nL:1/4\nQ:1/4=240\nK:C\nCDEF|]\n\nX:2\nT:Second tune\nM:3/4\nL:1/4\n"
           "Q:1/4=240\nK:G\nGAB|]\n";
    DriverJournal journal;
    for (const Cas &c : cas) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " from " << c.depuis);
        snprintf(etat->nomFichier, sizeof etat->nomFichier, "two.abc");
        // The name and the cached copy are the same local file, and enCache says that it is
        // already there, so nothing has to be fetched.
        snprintf(etat->nomCopieCache, sizeof etat->nomCopieCache, "two.abc");
        snprintf(etat->adressePage, sizeof etat->adressePage, "%s", dossier.c_str());
        etat->enCache = etat->garderDocument = 1;
        // The item is chosen before the load, but the mode only after it, because the list that
        // holds the mode comes with PlugInLoadDoc.
        etat->numeroItem = c.depuis;
        ASSERT_TRUE(PlugInLoadDoc(etat));
        ASSERT_NE(nullptr, etat->listeItems);
        etat->listeItems->sequenceMode = c.mode;
        etat->documentAffiche = 1;
        PlugInSetJoue(etat);
        ASSERT_TRUE(JoueDocument(etat->document));
        for (int i = 0; i < 100 && !GetFinAtteinte(); i++)
            AvanceBlocsHorsLigne(50);
        ASSERT_TRUE(GetFinAtteinte());
        PlugInTacheIdle(etat);
        EXPECT_EQ(c.ensuite, etat->numeroItem);
        EXPECT_EQ(c.joue ? etat : nullptr, PlugInGetJoue());
        if (c.joue) {
            ASSERT_NE(nullptr, etat->document);
            // The title shows that the new item's document was really loaded, and not just its
            // number changed.
            EXPECT_STREQ(c.ensuite == 1 ? "First tune" : "Second tune", etat->document->titre);
        }
        StopLecture(true, false);
        PlugInSetJoue(nullptr);
        // Unlike the documents of the tests above, this one was loaded by the viewer. It and the
        // list are freed so that the next row starts from a fresh load.
        PlugInDisposeDoc(etat);
        PlugInLibereItems(etat);
    }
}

// The about box drawn in a viewer large enough: a pale yellow box over the
// page area, which the next click takes away.
TEST_F(EvenementsPlugInTest, TheAboutBoxIsDrawnInTheViewerAndTheNextClickClosesIt)
{
    DocumentMontre m(etat);
    snprintf(etat->titre, sizeof etat->titre, "Tune");
    // Counts the pixels of the box's exact colour over the whole 400 x 300 view. The bound of 1000
    // below leaves room for text without fixing the box's size.
    auto Jaunes = [&] {
        int n = 0;
        for (int y = 0; y < 300; y++)
            for (int x = 0; x < 400; x++) {
                const Px p = Get(port, x, y);
                n += p.r == 0xFF && p.g == 0xFF && p.b == 0xC0;
            }
        return n;
    };
    PlugInAPropos(etat);
    EXPECT_EQ(1, etat->aProposMontre);
    EXPECT_EQ(0, etat->aProposEnDialogue);
    EXPECT_GT(Jaunes(), 1000);
    PlugInTraiteClic(etat, Point{150, 200});
    EXPECT_EQ(0, etat->aProposMontre);
}

} // namespace

}  // namespace plug_in_evenements_test
