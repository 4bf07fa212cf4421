// The score settings dialog on the test's own display: the loop's idle hook
// plays the user's part, typing into the fields, clicking in the staff
// list and answering items.
#include "ReglagesPartitionDialogue.h"

#include "Annulation.h"
#include "BreDialogue.h"
#include "BreDocument.h"
#include "BreFenetre.h"
#include "BreAccesPortee.h"
#include "BreGroupesLies.h"
#include "BreItems.h"
#include "Dialogs.h"
#include "Events.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "SDESPAGE.h"
#include "FenetresDocumentTestSupport.h"
#include "FichierNatifTestSupport.h"
#include "SMISEPAG.h"
#include "FenetresTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace reglages_partition_dialogue_test {

namespace {

enum {
    kOK = 1, kAnnule = 2, kPremiere = 3, kDerniere = 4, kZoom = 5, kMargeHaut = 6, kRetrait = 10, kEcart = 11,
    kMinimumMulti = 12, kTitres = 13, kCachePortees = 20, kPremierComplet = 21, kListePortees = 36,
    kEntete = 37, kBasDePage = 38, kSystemesEntiers = 40, kSupprimeSystemes = 41, kMultiSpeciales = 42,
    kPagesBlanches = 43, kOrientation = 45
};
// A click on the list: the turn posts a press at a row's eye or name.
const int16_t kOeil = 6, kNom = 40, kHauteurLigne = 12;

// One loop turn: numbers typed into fields (item, value; item 0 none),
// then the item the turn answers; or, with `ligne` set, a press on that
// row of the staff list at `x` (the loop takes it at its next turn).
struct Tour {
    std::vector<std::pair<int16_t, int16_t>> tape;
    int16_t item;
    int16_t ligne = -1;
    int16_t x = kOeil;
    uint16_t modifiers = 0;
};
std::vector<Tour> gTours;
size_t gTour;
// Whether item 21 was enabled at each turn.
std::vector<bool> gPremierActif;
const uint8_t kMultiMesuresVides = 1, kMultiMesuresSpeciales = 2;
// Which items showed at the first turn.
std::vector<int16_t> gVisibles;

void JoueTour(ContexteDialogue *c, int16_t *, Point *, EventRecord *)
{
    // Past the script the dialog is cancelled, so a fault cannot hang.
    const Tour t = gTour < gTours.size() ? gTours[gTour] : Tour{{}, kAnnule};
    if (gTour == 0)
        for (int16_t i = 1; i <= CountDITL(c->dialogue); i++)
            if (EstItemVisible(c->dialogue, i))
                gVisibles.push_back(i);
    gTour++;
    ControlHandle ctl = nullptr;
    GetDialogItemAsControl(c->dialogue, kPremierComplet, &ctl);
    gPremierActif.push_back(ctl && GetControlHilite(ctl) == 0);
    for (const auto &p : t.tape)
        SetNombreItem(c->dialogue, p.first, p.second);
    if (t.ligne >= 0) {
        Rect r;
        GetRectItem(c->dialogue, kListePortees, &r);
        Point p = {(int16_t)(r.top + t.ligne * kHauteurLigne + kHauteurLigne / 2), (int16_t)(r.left + t.x)};
        GrafPtr avant = nullptr;
        GetPort(&avant);
        _SetPort(GetDialogPort(c->dialogue));
        LocalToGlobal(&p);
        _SetPort(avant);
        TeloPostPseudoEvent(mouseDown, 0, t.modifiers, TickCount(), &p);
        return;
    }
    // Item 0: a turn that only lets the loop take the press posted before.
    if (t.item)
        SetChoixDialogueForce(t.item, 0);
}

std::vector<std::string> Noms(PartitionHdl partition)
{
    std::vector<std::string> noms;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
        char nom[512] = "";
        GetNomPortee((*partition)->portees[i], nom);
        noms.push_back(nom);
    }
    return noms;
}

std::vector<bool> Visibles(PartitionHdl partition)
{
    std::vector<bool> v;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++)
        v.push_back(PorteeVisibleDansVue(nullptr, (*partition)->portees[i]) != 0);
    return v;
}

struct DialogueReglagesX : ::testing::Test {
    XvfbDisplay x;
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    ReglagesPartition *r = nullptr;
    int16_t nbPortees = 2;
    void SetUp() override
    {
        OuvreFenetresDocuments(x);
        CreeFenetrePartition(&doc, &partition, 4, nbPortees);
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
        gVisibles.clear();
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

// A page-format value typed alone is a change of the document, so that
// closing it asks to save; the zoom alone is a way of looking at the
// pages and is not.
TEST_F(DialogueReglagesX, EveryStoredValueButTheZoomMarksTheDocument)
{
    const struct {
        int16_t item, valeur;
        bool marque;
    } kCas[] = {{kMargeHaut, 35, true}, {kRetrait, 12, true},    {kEcart, 9, true},
                {kMinimumMulti, 6, true}, {kDerniere, 3, true}, {kZoom, 150, false}};
    for (const auto &c : kCas) {
        SCOPED_TRACE(c.item);
        gTour = 0;
        doc->modifie = 0;
        const ReglagesPartition avant = *r;
        gTours = {{{{c.item, c.valeur}}, kOK}};
        ASSERT_TRUE(DialogueReglagesPartition(doc, r, 0, 1));
        EXPECT_NE(memcmp(&avant, r, sizeof avant), 0) << "stored";
        EXPECT_EQ(doc->modifie != 0, c.marque);
    }
}

// Every kind of block shows its own items: the score and export blocks
// everything, with the staves for a document; the third block the bars,
// margins, header and footer and staves; the fourth not the staves; the
// lyrics pages not the bars either, which OK then stores as the whole
// score. A record edited alone has no staves to show.
TEST_F(DialogueReglagesX, EachKindOfBlockShowsItsItems)
{
    auto montre = [](int16_t item) {
        return std::find(gVisibles.begin(), gVisibles.end(), item) != gVisibles.end();
    };
    const struct {
        uint32_t genre;
        bool document;
        bool zoom, marges, entete, portees, mesures;
    } kCas[] = {
        {0, true, true, true, true, true, true},    {1, true, true, true, true, true, true},
        {2, true, false, true, true, true, true},   {3, true, false, true, true, false, true},
        {5, true, false, true, true, false, false}, {0, false, true, true, true, false, true},
    };
    for (const auto &c : kCas) {
        SCOPED_TRACE(testing::Message() << "kind " << c.genre << (c.document ? " document" : " alone"));
        gTour = 0;
        gVisibles.clear();
        r->genre = c.genre;
        r->premiereMesure = 2;
        r->derniereMesure = 3;
        gTours = {{{}, kOK}};
        ASSERT_TRUE(DialogueReglagesPartition(c.document ? doc : nullptr, r, 0, 1));
        EXPECT_EQ(montre(kZoom), c.zoom);
        EXPECT_EQ(montre(kTitres), c.zoom);
        EXPECT_EQ(montre(kPagesBlanches), c.zoom);
        EXPECT_TRUE(montre(kOrientation));
        EXPECT_EQ(montre(kMargeHaut), c.marges);
        EXPECT_EQ(montre(kEntete) && montre(kBasDePage), c.entete);
        EXPECT_EQ(montre(kListePortees), c.portees);
        EXPECT_EQ(montre(kPremiere), c.mesures);
        if (!c.mesures) {
            EXPECT_EQ(r->premiereMesure, 1);
            EXPECT_EQ(r->derniereMesure, 9999);
        }
    }
}

// The blank pages, the special-rest multi-bar rests, whole systems and the
// dropping of empty systems: what OK stores is what the saved page-format
// record carries back, in a record of the same length as before. Only a
// score or export block starts with blank pages, at most 99; an orientation
// the pop-up was not asked for stays as stored.
TEST_F(DialogueReglagesX, PageCountsAndSystemSwitchesSurviveASave)
{
    const size_t longueur = EcritOctets(kVersionFormatPlusRecente, [&] { EcritReglagesPage(r); }).size();
    const struct {
        uint32_t genre;
        int16_t pagesTapees;
        uint32_t orientation;
        int16_t pagesLues;
    } kCas[] = {{0, 3, 2, 3}, {1, 150, 1, 99}, {0, -2, 7, 0}, {2, 5, 0, 0}};
    for (const auto &c : kCas) {
        SCOPED_TRACE(testing::Message() << "kind " << c.genre << " pages " << c.pagesTapees);
        gTour = 0;
        doc->modifie = 0;
        r->genre = c.genre;
        r->orientation = c.orientation;
        r->pagesBlanches = 1;
        r->multiMesures = kMultiMesuresVides;
        r->systemesEntiers = 1;
        r->supprimeSystemesVides = 0;
        gTours = {{{}, kMultiSpeciales},
                  {{}, kSystemesEntiers},
                  {{}, kSupprimeSystemes},
                  {{{kPagesBlanches, c.pagesTapees}}, kOK}};
        ASSERT_TRUE(DialogueReglagesPartition(doc, r, 0, 1));
        const bool options = c.genre <= 1;
        EXPECT_EQ(r->pagesBlanches, c.pagesLues);
        EXPECT_EQ(r->orientation, c.orientation);
        if (options) {
            EXPECT_EQ(r->multiMesures, kMultiMesuresVides | kMultiMesuresSpeciales);
            EXPECT_EQ(r->systemesEntiers, 0);
            EXPECT_EQ(r->supprimeSystemesVides, 1);
        }
        EXPECT_NE(doc->modifie, 0);

        const Octets o = EcritOctets(kVersionFormatPlusRecente, [&] { EcritReglagesPage(r); });
        EXPECT_EQ(o.size(), longueur);
        ReglagesPartition lu;
        InitReglagesPartition(&lu, c.genre);
        ASSERT_EQ(LitOctetsAvec(o, kVersionFormatPlusRecente, [&] { LitReglagesPage(&lu); }), 0);
        EXPECT_EQ(lu.pagesBlanches, r->pagesBlanches);
        EXPECT_EQ(lu.orientation, r->orientation);
        EXPECT_EQ(lu.multiMesures, r->multiMesures);
        EXPECT_EQ(lu.systemesEntiers, r->systemesEntiers);
        EXPECT_EQ(lu.supprimeSystemesVides, r->supprimeSystemesVides);
    }
}

struct ListePorteesX : DialogueReglagesX {
    void SetUp() override
    {
        nbPortees = 4;
        DialogueReglagesX::SetUp();
        // Four staves, B and C one linked group.
        const char *noms[] = {"A", "B", "C", "D"};
        for (int16_t i = 0; i < 4; i++)
            SetNomPortee((*partition)->portees[i], noms[i]);
        (*(*partition)->portees[1])->roleGroupe = 2;
        (*(*partition)->portees[1])->lienGroupe = 1;
        (*(*partition)->portees[2])->roleGroupe = 1;
    }
};

// A row dropped after another (or above the first) moves its staff there
// with its whole linked group, and nothing ever lands inside a group.
TEST_F(ListePorteesX, ADroppedRowMovesItsLinkedGroup)
{
    const struct {
        int16_t source, destination;
        bool avantPremiere;
        std::vector<std::string> ordre;
    } kCas[] = {
        {0, 2, false, {"B", "C", "A", "D"}}, // down past the group
        {0, 1, false, {"B", "C", "A", "D"}}, // into the group: after it
        {3, 0, true, {"D", "A", "B", "C"}},  // above the first row
        {3, 0, false, {"A", "D", "B", "C"}}, // up, before the group
        {1, 3, false, {"A", "D", "B", "C"}}, // the group, down
        {2, 0, true, {"B", "C", "A", "D"}},  // the group from its last staff, up
        {3, 2, false, {"A", "B", "C", "D"}}, // onto its own place
    };
    for (const auto &c : kCas) {
        SCOPED_TRACE(testing::Message() << c.source << " after " << c.destination);
        const char *noms[] = {"A", "B", "C", "D"};
        // Back to A B C D.
        for (int16_t i = 0; i < 4; i++)
            for (int16_t j = 0; j < 4; j++) {
                char nom[512] = "";
                GetNomPortee((*partition)->portees[j], nom);
                if (!strcmp(nom, noms[i]))
                    DeplacePortee(partition, (*partition)->portees[j], i);
            }
        ASSERT_EQ(Noms(partition), (std::vector<std::string>{"A", "B", "C", "D"}));
        std::vector<int16_t> portees;
        ListePorteesReglages(partition, &portees);
        ASSERT_EQ(portees.size(), 4u);
        const bool deplace = DeplacePorteesListe(partition, portees, c.source, c.destination, c.avantPremiere);
        EXPECT_EQ(Noms(partition), c.ordre);
        EXPECT_EQ(deplace, c.ordre != (std::vector<std::string>{"A", "B", "C", "D"}));
        // The group is still one.
        for (int16_t i = 0; i < 4; i++) {
            char nom[512] = "";
            GetNomPortee((*partition)->portees[i], nom);
            if (!strcmp(nom, "B")) {
                EXPECT_EQ(GetDerniereIndexGroupe(partition, i), i + 1);
            }
        }
    }
}

// A click on a row's eye hides that staff in the view (its group with
// it), Shift hides every staff; Cancel gives the score back as it was and
// leaves the document unmarked, OK keeps it and marks the document.
TEST_F(ListePorteesX, TheEyeHidesAStaffAndCancelShowsItAgain)
{
    const std::vector<bool> tous(4, true);
    ASSERT_EQ(Visibles(partition), tous);
    Tour oeilA{{}, 0, 0};
    Tour oeilGroupe{{}, 0, 2};
    const Tour attente{{}, 0};
    gTours = {oeilA, attente, oeilGroupe, attente, {{}, kAnnule}};
    EXPECT_FALSE(DialogueReglagesPartition(doc, r, 0, 1));
    EXPECT_EQ(Visibles(partition), tous);
    EXPECT_EQ(doc->modifie, 0);

    gTour = 0;
    gTours = {oeilGroupe, attente, {{}, kOK}};
    ASSERT_TRUE(DialogueReglagesPartition(doc, r, 0, 1));
    EXPECT_EQ(Visibles(partition), (std::vector<bool>{true, false, false, true}));
    EXPECT_NE(doc->modifie, 0);

    // Shift on the hidden group's row: every staff takes its new state.
    gTour = 0;
    Tour majuscule{{}, 0, 1};
    majuscule.modifiers = shiftKey;
    Tour oeilD{{}, 0, 3};
    oeilD.modifiers = shiftKey;
    gTours = {majuscule, attente, oeilD, attente, {{}, kOK}};
    ASSERT_TRUE(DialogueReglagesPartition(doc, r, 0, 1));
    EXPECT_EQ(Visibles(partition), std::vector<bool>(4, false));
}

// The generated staves and the tempo staff are never listed.
TEST_F(ListePorteesX, GeneratedStavesAreNotListed)
{
    (*(*partition)->portees[0])->dependance = 2;
    (*(*partition)->portees[3])->type = kPorteeAccords;
    std::vector<int16_t> portees;
    ListePorteesReglages(partition, &portees);
    EXPECT_EQ(portees, (std::vector<int16_t>{1, 2}));
    (*(*partition)->portees[0])->dependance = 0;
    (*(*partition)->portees[3])->type = kPorteeStandard;
}

} // namespace

}  // namespace reglages_partition_dialogue_test
