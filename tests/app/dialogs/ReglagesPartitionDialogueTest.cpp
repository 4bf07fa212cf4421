// The score settings dialog on the test's own display: the loop's idle hook
// plays the user's part, typing into the fields and answering items.
#include "ReglagesPartitionDialogue.h"

#include "Annulation.h"
#include "BreDialogue.h"
#include "BreDocument.h"
#include "BreFenetresProvisoire.h"
#include "BreItems.h"
#include "Dialogs.h"
#include "FenetresDocumentTestSupport.h"
#include "SMISEPAG.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace reglages_partition_dialogue_test {

namespace {

enum {
    kOK = 1, kAnnule = 2, kPremiere = 3, kDerniere = 4, kZoom = 5, kMargeHaut = 6, kMinimumMulti = 12,
    kTitres = 13, kCachePortees = 20, kPremierComplet = 21
};

// One loop turn: numbers typed into fields (item, value; item 0 none),
// then the item the turn answers.
struct Tour {
    std::vector<std::pair<int16_t, int16_t>> tape;
    int16_t item;
};
std::vector<Tour> gTours;
size_t gTour;
// Whether item 21 was enabled at each turn.
std::vector<bool> gPremierActif;

void JoueTour(ContexteDialogue *c, int16_t *, Point *, EventRecord *)
{
    // Past the script the dialog is cancelled, so a fault cannot hang.
    const Tour t = gTour < gTours.size() ? gTours[gTour] : Tour{{}, kAnnule};
    gTour++;
    ControlHandle ctl = nullptr;
    GetDialogItemAsControl(c->dialogue, kPremierComplet, &ctl);
    gPremierActif.push_back(ctl && GetControlHilite(ctl) == 0);
    for (const auto &p : t.tape)
        SetNombreItem(c->dialogue, p.first, p.second);
    SetChoixDialogueForce(t.item, 0);
}

struct DialogueReglagesX : ::testing::Test {
    XvfbDisplay x;
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    ReglagesPartition *r = nullptr;
    void SetUp() override
    {
        OuvreFenetresDocuments(x);
        CreeFenetrePartition(&doc, &partition, 4, 2);
        r = GetReglagesPartitionDocument(doc, kReglagesPrincipal);
        ASSERT_NE(r, nullptr);
        r->echelle = 1.0f;
        r->premiereMesure = 1;
        r->derniereMesure = 4;
        r->minimumMultiMesures = 3;
        r->titres = 1;
        r->cachePorteesVides = 0;
        doc->modifie = 0;
        gTour = 0;
        gPremierActif.clear();
        ProcIdleDialogue = JoueTour;
    }
    void TearDown() override
    {
        ProcIdleDialogue = nullptr;
        FermeToutesFenetres();
    }
};

// What OK stores of typed numbers: the bar range put in order from bar 1,
// the zoom kept within 10 % and 400 %, a multi-bar rest of 2 bars at least.
TEST_F(DialogueReglagesX, OkStoresTheTypedNumbersWithinTheirBounds)
{
    const struct {
        int16_t premiere, derniere, zoom, minimum;
        int16_t premiereLue, derniereLue;
        float zoomLu;
        int16_t minimumLu;
    } kCas[] = {
        {12, 5, 150, 4, 5, 12, 1.5f, 4},
        {0, 0, 1000, 1, 1, 1, 4.0f, 2},
        {3, 9999, 5, 2, 3, 9999, 0.1f, 2},
        {-4, 2, 100, 0, 1, 2, 1.0f, 2},
    };
    for (const auto &c : kCas) {
        SCOPED_TRACE(c.premiere);
        gTour = 0;
        gTours = {{{{kPremiere, c.premiere}, {kDerniere, c.derniere}, {kZoom, c.zoom}, {kMinimumMulti, c.minimum}},
                   kOK}};
        ASSERT_TRUE(DialogueReglagesPartition(doc, r, 0, 1));
        EXPECT_EQ(r->premiereMesure, c.premiereLue);
        EXPECT_EQ(r->derniereMesure, c.derniereLue);
        EXPECT_FLOAT_EQ(r->echelle, c.zoomLu);
        EXPECT_EQ(r->minimumMultiMesures, c.minimumLu);
    }
}

// Cancel after edits leaves every byte of the record as it was, and the
// document unmarked.
TEST_F(DialogueReglagesX, CancelLeavesTheRecordAsItWas)
{
    const ReglagesPartition avant = *r;
    gTours = {{{}, kTitres}, {{{kPremiere, 3}, {kZoom, 250}, {kMargeHaut, 55}}, kCachePortees}, {{}, kAnnule}};
    EXPECT_FALSE(DialogueReglagesPartition(doc, r, 0, 1));
    EXPECT_EQ(memcmp(&avant, r, sizeof avant), 0);
    EXPECT_EQ(doc->modifie, 0);
}

// A switch clicked and OK: stored, the document marked modified, and one
// undo brings the record back. The dependent switch is offered only while
// "Hide empty staves" is on.
TEST_F(DialogueReglagesX, ASwitchMarksTheDocumentAndUndoBringsItBack)
{
    const ReglagesPartition avant = *r;
    gTours = {{{}, kTitres}, {{}, kCachePortees}, {{}, kOK}};
    ASSERT_TRUE(DialogueReglagesPartition(doc, r, 0, 1));
    EXPECT_EQ(r->titres, 0);
    EXPECT_EQ(r->cachePorteesVides, 1);
    EXPECT_NE(doc->modifie, 0);
    ASSERT_EQ(gPremierActif.size(), 3u);
    EXPECT_FALSE(gPremierActif[1]) << "offered before hide empty staves is on";
    EXPECT_TRUE(gPremierActif[2]);

    AnnuleDerniereAction(doc);
    EXPECT_EQ(r->titres, avant.titres);
    EXPECT_EQ(r->cachePorteesVides, avant.cachePorteesVides);
}

// The zoom alone is stored and applied without marking the document.
TEST_F(DialogueReglagesX, TheZoomAloneDoesNotMarkTheDocument)
{
    gTours = {{{{kZoom, 80}}, kOK}};
    ASSERT_TRUE(DialogueReglagesPartition(doc, r, 0, 1));
    EXPECT_FLOAT_EQ(r->echelle, 0.8f);
    EXPECT_EQ(doc->modifie, 0);
}

// A record without a document (the print settings of a sheet) is edited
// alone.
TEST_F(DialogueReglagesX, ARecordWithoutDocumentIsEditedAlone)
{
    ReglagesPartition feuille;
    memset(&feuille, 0, sizeof feuille);
    feuille.echelle = 1.0f;
    gTours = {{{{kZoom, 200}, {kPremiere, 2}, {kDerniere, 3}}, kOK}};
    ASSERT_TRUE(DialogueReglagesPartition(nullptr, &feuille, 5, 0));
    EXPECT_FLOAT_EQ(feuille.echelle, 2.0f);
    EXPECT_EQ(feuille.premiereMesure, 2);
    EXPECT_EQ(feuille.derniereMesure, 3);
}

} // namespace

}  // namespace reglages_partition_dialogue_test
