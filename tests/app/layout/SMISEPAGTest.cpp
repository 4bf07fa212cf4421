// Page layout: bar ranges of systems (breaks, keep-with-next, squeezed bars,
// range limits, blank pages), justification and the 72-unit table,
// multirests and hidden empty staves, the pages table routines, and the
// document page setup.
#include "ParametresMiseEnPage.h"
#include "SMISEPAG.h"
#include "Flux.h"
#include "BrePrintRecord.h"
#include "SPOLMUSI.h"

#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "ChildProcess.h"
#include "AllocationFailures.h"
#include "FichierNatifTestSupport.h"
#include "GeometriePorteesDump.h"
#include "MiseEnPageDump.h"
#include "ModeleTestSupport.h"
#include "ObjetsPage.h"
#include "ObjetsPageAffichage.h"
#include "Portees.h"
#include "SDESSIN.h"
#include "SCONTENU.h"
#include "SRESOLUT.h"
#include "SVUEPAGE.h"
#include "TablaturePortee.h"
#include "TablesMesures.h"
#include "TempoMaps.h"
#include "TextesPortee.h"
#include "TypesPortees.h"
#include "VuesDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <sstream>

namespace smisepag_test {

namespace {

// A document whose score has `mesures` empty 4/4 bars and `portees`
// staves, laid out at 576 units per inch on a page of a chosen width with
// no margin, no first indent, no titles and no header per system.
class MiseEnPage : public ::testing::Test {
protected:
    void Cree(int16_t mesures, int16_t portees = 1)
    {
        doc = AlloueDocument();
        ASSERT_NE(doc, nullptr);
        partition = PartitionDocumentQuatreQuatre(doc, mesures, portees);
        doc->partitionCourante = partition;
        // Staves as a document gives them: 80 units high, base line at 40;
        // nameless, so that the systems' widths are the bars' alone.
        for (int16_t i = 0; i < portees; i++) {
            (*(*partition)->portees[i])->hauteur = 80;
            (*(*partition)->portees[i])->ligneBase = 40;
            (*(*partition)->portees[i])->nom[0] = 0;
            (*(*partition)->portees[i])->nom2[0] = 0;
        }
        ExecuteMiseAJourPartition(partition, kMajLayout | kMajDebutsMesures | kMajTablesVues);
        InitReglagesPartition(&reglages, kReglagesPrincipal);
        reglages.echelle = 1.0f;
        memset(reglages.marges, 0, sizeof reglages.marges);
        reglages.retraitPremier = 0;
        reglages.titres = 0;
        reglages.entetesParSysteme = 0;
        reglages.etaleSystemes = 0;
        reglages.justifie = 0;
    }
    void TearDown() override
    {
        if (partition)
            LibereMiseEnPage(partition);
        if (doc)
            LibereDocumentNatif(doc);
    }
    // Lays out on a page whose content is `largeur` units wide.
    MiseEnPageDump Dispose(int32_t largeur, int32_t hauteur = 6528)
    {
        PageSetup setup = {0, 576, 576, {0, 0, (int16_t)hauteur, (int16_t)largeur}};
        EXPECT_EQ(MiseEnPagePartition(doc, &reglages, &setup), 1);
        return LitMiseEnPage(partition);
    }
    // Natural bar widths: one system on a page wide enough for all.
    std::vector<int32_t> LargeursNaturelles()
    {
        const MiseEnPageDump d = Dispose(32000);
        std::vector<int32_t> w;
        for (const MesureDump &m : d.mesures)
            w.push_back(m.largeur);
        return w;
    }
    EltMesure *Notees() { return (EltMesure *)*(*partition)->tablesMesures[0]; }

    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    ReglagesPartition reglages;
};

std::vector<std::pair<int, int>> Plages(const MiseEnPageDump &d)
{
    std::vector<std::pair<int, int>> r;
    for (const ElementDump *e : d.Systemes())
        r.push_back({e->premiereMesure, e->finMesure});
    return r;
}

TEST_F(MiseEnPage, GreedyFillStopsWhereTheNextBarNoLongerFits)
{
    Cree(20);
    const std::vector<int32_t> w = LargeursNaturelles();
    ASSERT_EQ(w.size(), 20u);
    for (int32_t v : w)
        ASSERT_GT(v, 0);
    const int32_t quatre = w[0] + w[1] + w[2] + w[3];
    // Content width W + 1, W being the room the system may take.
    MiseEnPageDump d = Dispose(quatre + 1 + 1);
    ASSERT_FALSE(Plages(d).empty());
    EXPECT_EQ(Plages(d)[0], std::make_pair(0, 4));
    d = Dispose(quatre + 1);
    EXPECT_EQ(Plages(d)[0], std::make_pair(0, 3));
    // Every bar lies in exactly one system, in order.
    int attendu = 0;
    for (auto p : Plages(d)) {
        EXPECT_EQ(p.first, attendu);
        EXPECT_GT(p.second, p.first);
        attendu = p.second;
    }
    EXPECT_EQ(attendu, 20);
    EXPECT_EQ(d.mesures[0].debutSysteme, 1);
    EXPECT_EQ(d.mesures[0].debutPage, 1);
    EXPECT_EQ(d.mesures[3].debutSysteme, 1);
}

TEST_F(MiseEnPage, BreaksAndKeepWithNextShapeTheSystems)
{
    Cree(20);
    const std::vector<int32_t> w = LargeursNaturelles();
    const int32_t largeur = std::accumulate(w.begin(), w.begin() + 8, 0) + 2;

    // Keep-with-next everywhere: a system never ends before its first bar.
    for (int i = 0; i < 20; i++)
        Notees()[i].optionsBarre[1] = 1;
    MiseEnPageDump d = Dispose(largeur);
    ASSERT_EQ(d.Systemes().size(), 20u);
    for (int i = 0; i < 20; i++)
        EXPECT_EQ(Plages(d)[(size_t)i], std::make_pair(i, i + 1));
    for (int i = 0; i < 20; i++)
        Notees()[i].optionsBarre[1] = 0;

    // A system break after bar 1 and a page break after bar 5.
    Notees()[1].optionsBarre[0] = 1;
    Notees()[5].optionsBarre[2] = 1;
    d = Dispose(largeur);
    EXPECT_EQ(Plages(d)[0], std::make_pair(0, 2));
    EXPECT_EQ(Plages(d)[1].first, 2);
    bool trouve = false;
    for (size_t p = 0; p < d.pages.size(); p++) {
        const auto s = d.pages[p].Systemes();
        if (!s.empty() && s.front().first == 6) {
            trouve = true;
            EXPECT_GT(p, 0u);
            EXPECT_EQ(d.mesures[6].debutPage, 1);
        }
    }
    EXPECT_TRUE(trouve) << "bar 6 starts a page";
}

TEST_F(MiseEnPage, JustifiedSystemsFillTheWidthAndStayContiguousAt72)
{
    Cree(20);
    reglages.justifie = 1;
    const int32_t largeur = 4544;
    const int32_t W = largeur - 1;
    // Bar 5 twenty times its natural width: squeezed alone into a system.
    Notees()[5].espacement = 20000;
    MiseEnPageDump d = Dispose(largeur);
    const auto systemes = d.Systemes();
    ASSERT_GE(systemes.size(), 3u);
    // The used width is the bars' sum and the line that opens the system,
    // the same for every system.
    int32_t trait = -1;
    bool seul = false;
    for (size_t k = 0; k < systemes.size(); k++) {
        const ElementDump *e = systemes[k];
        if (e->premiereMesure == 5) {
            EXPECT_EQ(e->finMesure, 6);
            seul = true;
        }
        if (k + 1 == systemes.size())
            break;
        EXPECT_EQ(e->rect.right - e->rect.left, W) << "system " << k;
        int32_t somme = 0;
        for (int i = e->premiereMesure; i < e->finMesure; i++)
            somme += d.mesures[(size_t)i].largeur;
        if (trait < 0)
            trait = W - somme;
        EXPECT_EQ(W - somme, trait) << "system " << k;
    }
    EXPECT_GE(trait, 0);
    EXPECT_LT(trait, 32);
    EXPECT_TRUE(seul);

    // At 72 units per inch each bar starts where the one before ends, also
    // across systems.
    EchelleMiseEnPage(doc, &reglages, 576, 576, 72, 72);
    const MiseEnPageDump d72 = LitMiseEnPage(partition);
    for (size_t i = 0; i + 1 < d72.mesures.size(); i++)
        EXPECT_EQ(d72.mesures[i + 1].x, d72.mesures[i].x + d72.mesures[i].largeur) << i;
    EXPECT_LE(d72.pages[0].contenu.right, 568);
}

// Scaled to 72 units per inch, the full systems of a justified page keep
// one width, whatever fraction of a unit the score's running position had
// reached at each system's start: every other system once ended a unit
// further right. Page widths over every remainder of the factor 8.
TEST_F(MiseEnPage, JustifiedSystemsKeepOneWidthAt72)
{
    Cree(20);
    reglages.justifie = 1;
    for (int32_t largeur = 4541; largeur <= 4548; largeur++) {
        SCOPED_TRACE(largeur);
        Dispose(largeur);
        EchelleMiseEnPage(doc, &reglages, 576, 576, 72, 72);
        const MiseEnPageDump d = LitMiseEnPage(partition);
        const auto systemes = d.Systemes();
        ASSERT_GE(systemes.size(), 3u);
        int32_t premiere = -1;
        for (size_t k = 0; k + 1 < systemes.size(); k++) {
            int32_t somme = 0;
            for (int i = systemes[k]->premiereMesure; i < systemes[k]->finMesure; i++)
                somme += d.mesures[(size_t)i].largeur;
            if (premiere < 0)
                premiere = somme;
            EXPECT_EQ(somme, premiere) << "system " << k;
            EXPECT_EQ(d.mesures[(size_t)systemes[k + 1]->premiereMesure].x,
                      d.mesures[(size_t)systemes[k]->premiereMesure].x + somme)
                << "system " << k + 1 << " starts where the one before ends";
        }
    }
}

TEST_F(MiseEnPage, BarRangeOfTheSettings)
{
    Cree(20);
    reglages.premiereMesure = 5;
    MiseEnPageDump d = Dispose(4544);
    ASSERT_FALSE(Plages(d).empty());
    EXPECT_EQ(Plages(d).front().first, 4);
    EXPECT_EQ(Plages(d).back().second, 20);
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(d.mesures[(size_t)i].etat, kMesureCachee) << i;
    EXPECT_EQ(reglages.premiereMiseEnPage, 4);
    EXPECT_EQ(reglages.finMiseEnPage, 20);

    // A first bar past the last: nothing laid out, no music page.
    reglages.premiereMesure = 12;
    reglages.derniereMesure = 8;
    d = Dispose(4544);
    EXPECT_TRUE(Plages(d).empty());
    EXPECT_TRUE(d.pages.empty());

    // A first bar below 1 is bar 1; a last bar past the score is its end.
    reglages.premiereMesure = -3;
    reglages.derniereMesure = 9999;
    d = Dispose(4544);
    EXPECT_EQ(Plages(d).front().first, 0);
    EXPECT_EQ(Plages(d).back().second, 20);
}

// Each system is laid out on its own; the bars past the last system then
// follow it end to end, as they do in the notated table, wherever the
// justified systems before them ended.
TEST_F(MiseEnPage, BarsAfterTheLastSystemFollowItEndToEnd)
{
    Cree(40);
    for (int16_t k = 0; k < 40; k++)
        Notees()[k].espacement = (uint16_t)(800 + 97 * (k % 5));
    reglages.derniereMesure = 25;
    reglages.justifie = 1;
    reglages.justifieDernier = 1;
    const MiseEnPageDump d = Dispose(4544);
    ASSERT_GE(Plages(d).size(), 3u);
    ASSERT_EQ(Plages(d).back().second, 25);
    const int32_t fin = d.mesures[24].x + d.mesures[24].largeur;
    for (size_t k = 25; k < d.mesures.size(); k++) {
        EXPECT_EQ(d.mesures[k].etat, kMesureCachee) << k;
        EXPECT_EQ(d.mesures[k].x, fin) << k;
    }
}

TEST_F(MiseEnPage, BlankPagesComeFirstWithoutHeaderOrFooter)
{
    Cree(20);
    reglages.pagesBlanches = 2;
    const MiseEnPageDump d = Dispose(4544);
    ASSERT_GE(d.pages.size(), 3u);
    EXPECT_TRUE(d.pages[0].elements.empty());
    EXPECT_TRUE(d.pages[1].elements.empty());
    EXPECT_FALSE(d.pages[2].Systemes().empty());
    EXPECT_EQ(d.pages[2].NbGenre(kElementEntete), 1);
    EXPECT_EQ(d.pages[2].NbGenre(kElementBasDePage), 1);
    EXPECT_EQ(d.Systemes().front()->premierSysteme, 1);
    EXPECT_EQ(GetNbPages(partition), (int16_t)d.pages.size());
}

TEST_F(MiseEnPage, SystemsMoveToANewPageWhenTheHeightRunsOut)
{
    Cree(40, 2);
    // Page tall enough for a little more than two systems of two staves.
    SetResolution(576);
    const int32_t h = EchelleResolution((*(*partition)->portees[0])->hauteur) * 2;
    SetResolution(72);
    reglages.etaleSystemes = 1;
    const MiseEnPageDump d = Dispose(4544, h * 2 + h / 2);
    ASSERT_GE(d.pages.size(), 2u);
    for (const PageDump &p : d.pages) {
        EXPECT_LE(p.Systemes().size(), 2u);
        for (const ElementDump &e : p.elements) {
            if (e.genre != kElementSysteme)
                continue;
            EXPECT_EQ(e.portees.size(), 2u);
            EXPECT_LE(e.rect.bottom, p.contenu.bottom);
        }
    }
    // Spreading leaves equal gaps above, between and below the systems.
    const PageDump &p = d.pages[0];
    ASSERT_EQ(p.Systemes().size(), 2u);
    std::vector<const ElementDump *> s;
    for (const ElementDump &e : p.elements)
        if (e.genre == kElementSysteme)
            s.push_back(&e);
    const int32_t haut = s[0]->rect.top - p.contenu.top;
    const int32_t entre = s[1]->rect.top - s[0]->rect.bottom;
    const int32_t bas = p.contenu.bottom - s[1]->rect.bottom;
    EXPECT_NEAR(haut, entre, 1);
    EXPECT_NEAR(bas, entre, 2);
}

TEST_F(MiseEnPage, MirroredPagesSwapTheirMargins)
{
    Cree(60);
    reglages.miroir = 1;
    reglages.marges[0] = 100;  // left, tenths of a millimetre
    reglages.marges[2] = 300;
    const MiseEnPageDump d = Dispose(4544, 1400);
    ASSERT_GE(d.pages.size(), 2u);
    // Each edge is truncated where it lands: 4544 - 680.3 gives 3863.
    const int32_t g = 100 * 576 / 254, dr = 300 * 576 / 254;
    EXPECT_EQ(d.pages[0].contenu.left, g);
    EXPECT_EQ(d.pages[0].contenu.right, (int32_t)(4544 - 300 * 576 / 254.0));
    EXPECT_EQ(d.pages[1].contenu.left, dr);
    EXPECT_EQ(d.pages[1].contenu.right, (int32_t)(4544 - 100 * 576 / 254.0));
    EXPECT_EQ(d.Systemes()[0]->rect.left, g);
}

TEST_F(MiseEnPage, TitlesStayAloneWhenTheFirstSystemDoesNotFitUnderThem)
{
    Cree(8);
    reglages.titres = 1;
    strcpy(doc->natif.titres[0].texte, "Sonata");
    doc->natif.titres[0].justification = 1; // centred
    doc->natif.titres[0].decalages[1] = 80;
    // 8 mm down is 181 units: a 640-unit system fits under the title on a
    // page of 1100, not on one of 700.
    MiseEnPageDump d = Dispose(4544, 1100);
    ASSERT_FALSE(d.pages.empty());
    EXPECT_EQ(d.pages[0].NbGenre(kElementTitre), 1);
    EXPECT_FALSE(d.pages[0].Systemes().empty());
    const ElementDump *titre = nullptr;
    for (const ElementDump &e : d.pages[0].elements)
        if (e.genre == kElementTitre)
            titre = &e;
    ASSERT_NE(titre, nullptr);
    EXPECT_GE(titre->rect.top, 181);
    EXPECT_GE(d.Systemes()[0]->rect.top, titre->rect.bottom);

    d = Dispose(4544, 700);
    ASSERT_GE(d.pages.size(), 2u);
    EXPECT_EQ(d.pages[0].NbGenre(kElementTitre), 1);
    EXPECT_TRUE(d.pages[0].Systemes().empty());
    EXPECT_EQ(d.pages[1].Systemes().front().first, 0);
    EXPECT_EQ(d.mesures[0].debutPage, 1);
}

TEST_F(MiseEnPage, ASystemTallerThanThePageRestIsSplitUnlessKeptWhole)
{
    Cree(4, 3);
    // Three staves of 640 units on a page of 1500: two fit.
    reglages.systemesEntiers = 0;
    MiseEnPageDump d = Dispose(32000, 1500);
    ASSERT_EQ(d.pages.size(), 2u);
    ASSERT_EQ(d.pages[0].Systemes().size(), 1u);
    ASSERT_EQ(d.pages[1].Systemes().size(), 1u);
    EXPECT_EQ(d.pages[0].Systemes()[0], d.pages[1].Systemes()[0]); // same bars
    std::vector<int> portees;
    for (const PageDump &p : d.pages)
        for (const ElementDump &e : p.elements)
            for (const EntreeDump &s : e.portees)
                portees.push_back(s.portee);
    EXPECT_EQ(portees, (std::vector<int>{0, 1, 2}));

    // Kept whole, a system that overflows a page holding no system yet is
    // split there all the same.
    reglages.systemesEntiers = 1;
    d = Dispose(32000, 1500);
    ASSERT_EQ(d.pages.size(), 2u);
    EXPECT_EQ(d.pages[0].elements[0].portees.size(), 2u);
}

// A text of a staff at a bar, its data as given.
void AjouteTexte(PorteeHdl portee, int16_t mesure, const char *texte)
{
    TextePortee t;
    memset(&t, 0, sizeof t);
    t.debut = mesure * 161280;
    t.fin = t.debut;
    t.texte = NewHandleMem((Size)strlen(texte) + 1, TELO_FOURCC('T', '2', '5', '3'));
    memcpy(*t.texte, texte, strlen(texte) + 1);
    if (!(*portee)->textes)
        (*portee)->textes = NewHandleMem(0, TELO_FOURCC('T', 'x', 't', 's'));
    PtrAndHandMem(&t, (*portee)->textes, sizeof t);
    (*portee)->nbTextes++;
}

std::vector<int32_t> Etats(const MiseEnPageDump &d)
{
    std::vector<int32_t> e;
    for (const MesureDump &m : d.mesures)
        e.push_back(m.etat);
    return e;
}

TEST_F(MiseEnPage, MultirestsGroupRunsOfEmptyBars)
{
    const std::vector<int32_t> un = {2, 1, 1, 1, 1, 1, 1, 1};
    const std::vector<int32_t> deux = {2, 1, 1, 1, 2, 1, 1, 1};
    struct Cas {
        const char *nom;
        int16_t minimum;
        int marque; // 0 none, 1 text at bar 4, 2 jump mark at bar 4
        std::vector<int32_t> attendu;
    } cas[] = {
        {"eight empty bars", 2, 0, un},
        {"minimum below 2 counts as 2", 0, 0, un},
        {"a text splits the run", 2, 1, deux},
        {"a jump mark starts a run", 2, 2, deux},
    };
    for (const Cas &c : cas) {
        Cree(8);
        reglages.multiMesures = 1;
        reglages.minimumMultiMesures = c.minimum;
        if (c.marque == 1)
            AjouteTexte((*partition)->portees[0], 4, "rit.");
        if (c.marque == 2) {
            ASSERT_TRUE(AjouteRenvoiBrut(partition, 4, 1));
        }
        EXPECT_EQ(Etats(Dispose(4544)), c.attendu) << c.nom;
        TearDown();
        doc = nullptr;
        partition = nullptr;
    }
}

TEST_F(MiseEnPage, HiddenEmptyStavesKeepAStripForADollarText)
{
    Cree(4, 3);
    // Staff 0 plays throughout, staff 1 is empty, staff 2 holds only a
    // "$" text.
    AjouteElements((*partition)->portees[0], {{60, 4 * 161280, 0}});
    AjouteTexte((*partition)->portees[2], 1, "$cue");
    ExecuteMiseAJourPartition(partition, kMajLayout | kMajDebutsMesures | kMajTablesVues);
    reglages.cachePorteesVides = 1;
    MiseEnPageDump d = Dispose(32000);
    ASSERT_EQ(d.Systemes().size(), 1u);
    const ElementDump *s = d.Systemes()[0];
    ASSERT_EQ(s->portees.size(), 2u);
    EXPECT_EQ(s->portees[0].portee, 0);
    EXPECT_EQ(s->portees[0].texteSeul, 0);
    EXPECT_EQ(s->portees[1].portee, 2);
    EXPECT_EQ(s->portees[1].hauteur, 4);
    EXPECT_EQ(s->portees[1].texteSeul, 1);
    SetResolution(576);
    EXPECT_EQ(s->portees[1].rect.bottom - s->portees[1].rect.top, EchelleResolution(4));
    SetResolution(72);

    // Shown without the switch.
    reglages.cachePorteesVides = 0;
    d = Dispose(32000);
    EXPECT_EQ(d.Systemes()[0]->portees.size(), 3u);
}

TEST_F(MiseEnPage, DumpAndCopiesOfThePagesTable)
{
    Cree(6);
    const MiseEnPageDump d = Dispose(4544);
    const std::string json = d.Json();
    EXPECT_EQ(json.rfind("{\"pages\":[{\"contenu\":[0,0,6528,4544],\"elements\":[{\"genre\":0,", 0), 0u) << json;
    EXPECT_NE(json.find("\"mesures\":[0,"), std::string::npos) << json;
    EXPECT_NE(json.find("\"mesures\":[{\"x\":0,"), std::string::npos) << json;

    Handle copie = DupliqueMiseEnPage((*partition)->miseEnPage);
    ASSERT_NE(copie, nullptr);
    PageMiseEnPage *p = (PageMiseEnPage *)*copie;
    PageMiseEnPage *o = GetPageMiseEnPage(partition, 0);
    EXPECT_NE(p->elements, o->elements);
    ElementPageMep *e = (ElementPageMep *)*p->elements;
    EXPECT_NE(e->portees, GetElementPage(o, 0)->portees);
    EXPECT_EQ(memcmp(*e->portees, *GetElementPage(o, 0)->portees, sizeof(PorteeSysteme)), 0);
    // Freeing the copy leaves the original whole.
    const int16_t n = GetNbElementsPage(p);
    for (int16_t i = 0; i < n; i++)
        DisposeHandleMem(((ElementPageMep *)*p->elements)[i].portees);
    DisposeHandleMem(p->elements);
    DisposeHandleMem(copie);
    EXPECT_EQ(GetNbEntreesPortee(GetElementPage(GetPageMiseEnPage(partition, 0), 0)), 1);

    // Lookups.
    Rect r;
    EXPECT_FALSE(GetRectElementPage(partition, 0, kElementSysteme, &r));
    EXPECT_FALSE(GetRectElementPage(partition, 9, kElementSysteme, &r));
    EXPECT_EQ(r.right, 0);
    EXPECT_TRUE(GetRectElementPage(partition, 1, kElementBasDePage, &r));
    EXPECT_NE(ChercheEntreePortee(partition, 0, 0, 0), nullptr);
    EXPECT_EQ(ChercheEntreePortee(partition, 0, 0, 1), nullptr);
    EXPECT_TRUE(PageContientPremierSysteme(doc, 1));
    EXPECT_EQ(DupliqueMiseEnPage(nullptr), nullptr);
}

TEST_F(MiseEnPage, PageItemsChooseTheGoverningBlock)
{
    Cree(4);
    Dispose(4544);
    ReglagesPartition *principal = GetReglagesPartitionDocument(doc, kReglagesPrincipal);
    ReglagesPartition *paroles = GetReglagesPartitionDocument(doc, kReglagesParoles);
    ReglagesPartition *quatrieme = GetReglagesPartitionDocument(doc, kReglagesQuatrieme);
    ReglagesPartition *exportation = GetReglagesPartitionDocument(doc, kReglagesExport);
    // Page 2 holds a kind-5 item then a lyrics item: the first decides.
    LongRect c = {0, 4544, 0, 6528};
    const int16_t p2 = AjoutePageVide(partition, paroles, &c);
    ElementPageMep e = {};
    e.genre = 5;
    AjouteElementPage(partition, p2, &e, 0, false);
    e.genre = kElementParoles;
    AjouteElementPage(partition, p2, &e, 0, false);
    const int16_t p3 = AjoutePageVide(partition, paroles, &c);
    AjouteElementPage(partition, p3, &e, 0, false);
    EXPECT_EQ(GetReglagesPage(doc, 1), principal);
    EXPECT_EQ(GetReglagesPage(doc, 2), quatrieme);
    EXPECT_EQ(GetReglagesPage(doc, 3), paroles);
    for (int16_t n : {0, -1, 9})
        EXPECT_EQ(GetReglagesPage(doc, n), principal) << n;
    EXPECT_EQ(GetReglagesPageExport(doc, 1), exportation);
    EXPECT_EQ(GetReglagesPageExport(doc, 3), paroles);
    SetReglagesImpressionPourExport(true);
    EXPECT_EQ(GetReglagesPageExport(doc, 1), principal);
    SetReglagesImpressionPourExport(false);
}

// The layout puts the page objects on their pages: one on the first page,
// one on a page past the music, which adds the pages up to it. Each item
// names its object.
TEST_F(MiseEnPage, PageObjectsLandOnTheirPagesAndAddThePagesTheyNeed)
{
    Cree(4);
    for (int16_t page : {0, 2}) {
        const int32_t i = AjouteObjetPage(doc, kObjetPageTexte);
        ASSERT_EQ(i, page / 2);
        ObjetPage *o = (ObjetPage *)*(*partition)->objetsPage + i;
        o->modePages = 0;
        o->numeroPage = page;
    }
    const MiseEnPageDump d = Dispose(32000);
    ASSERT_EQ(d.pages.size(), 3u);
    std::vector<std::vector<int32_t>> objets(3);
    for (int16_t p = 0; p < 3; p++) {
        PageMiseEnPage *pg = GetPageMiseEnPage(partition, p);
        for (int16_t k = 0; k < GetNbElementsPage(pg); k++)
            if (GetElementPage(pg, k)->genre == kElementObjetPage)
                objets[p].push_back(GetIndexObjetItem(GetElementPage(pg, k)));
    }
    EXPECT_EQ(objets, (std::vector<std::vector<int32_t>>{{0}, {}, {1}}));
    EXPECT_EQ(((ObjetPage *)*(*partition)->objetsPage)[1].numeroPage, 2);
}

// An audio staff counts as full from bar 0 to the bar where its track ends,
// its length in samples taken through the score's tempo: 14 seconds at 60
// quarter notes a minute are 3.5 bars of 4/4.
TEST_F(MiseEnPage, AnAudioStaffIsFullUpToTheEndOfItsTrackAtTheScoresTempo)
{
    Cree(8);
    (*partition)->tempo = 60;
    LibereTempoMaps(partition);
    PorteeHdl piste = (*partition)->portees[0];
    (*piste)->type = kPortePisteAudio;
    (*piste)->frequencePiste = 1000u << 16;
    (*piste)->fluxPiste = NewFlux("FlxStaff", 0, kStockageMemoire, 1000u << 16, 16);
    ASSERT_NE((*piste)->fluxPiste, 0);
    const struct {
        uint32_t echantillons;
        std::vector<uint8_t> contenu;
    } cas[] = {{14000, {2, 2, 2, 2, 0, 0, 0, 0}}, {0, {0, 0, 0, 0, 0, 0, 0, 0}}, {999999, {2, 2, 2, 2, 2, 2, 2, 2}}};
    for (const auto &c : cas) {
        GrowFlux((*piste)->fluxPiste, c.echantillons);
        ASSERT_EQ(GetTailleFlux((*piste)->fluxPiste), c.echantillons);
        uint8_t genre4 = 0, sortie = 0;
        Handle h = CalculeContenuMesuresPortee(partition, piste, 0, &genre4, &sortie);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(std::vector<uint8_t>((uint8_t *)*h, (uint8_t *)*h + 8), c.contenu) << c.echantillons;
        DisposeHandle(h);
    }
}

TEST_F(MiseEnPage, FreeingLeavesNoHandle)
{
    Cree(30, 2);
    // A first run makes what lives on (the scratch measuring port).
    Dispose(4544);
    LibereMiseEnPage(partition);
    const int32_t avant = NbHandlesUtilises();
    Dispose(4544);
    Dispose(2000);
    LibereMiseEnPage(partition);
    EXPECT_EQ((*partition)->miseEnPage, nullptr);
    EXPECT_EQ(NbHandlesUtilises(), avant);
}

// A score seen at its own scale: staff size 48, zoom 1.5, the drawing
// resolution 72, the geometry computed there and window rectangles and
// bar-line extents that a view gave the staves.
void MetEchelleVue(PartitionHdl partition)
{
    (*partition)->taillePortee = 48;
    (*partition)->facteurZoom = 1.5f;
    SetResolution(72);
    for (int16_t i = 0; i < (*partition)->nbPortees; i++)
        (*(*partition)->portees[i])->espacements[0] = 6;
    RecalculeGeometriePortees(partition);
    for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
        PorteeHdl p = (*partition)->portees[i];
        SetRectFenetrePortee(p, 30 + 100 * i, 12, 110 + 100 * i, 900);
        for (int k = 0; k < 4; k++)
            (*p)->bordsBarres[k] = (float)(7 * i + k);
    }
}

// The run works at the page setup's resolution: the staff geometry is
// computed there and put back afterwards with the scale, window
// rectangles and the header column included.
TEST_F(MiseEnPage, ALayoutLeavesTheScaleAndEveryStaffsGeometryAsItFoundThem)
{
    Cree(12, 3);
    (*(*partition)->portees[0])->lienGroupe = 1; // a linked pair shares its head's geometry
    MetEchelleVue(partition);
    const std::string avant = DumpGeometriePortees(partition);
    const int16_t entete = (*partition)->largeurEnteteGauche;
    SetDrapeauMetriqueMusique(0);
    const MiseEnPageDump d = Dispose(2000);
    EXPECT_FALSE(d.Systemes().empty());
    EXPECT_EQ(DumpGeometriePortees(partition), avant);
    // The normal view's header column is as wide as the staves' headers
    // again, not as wide as they were at the run's resolution.
    EXPECT_EQ((*partition)->largeurEnteteGauche, entete);
    EXPECT_EQ((*partition)->modeAffichage, (uint32_t)kVueNormale);
    // The run measures with the music font's print metrics and gives the
    // screen's back.
    EXPECT_EQ(GetDrapeauMetriqueMusique(), 0);
}

// The resolutions the staff kinds measured their staves at.
std::vector<int16_t> sResolutionsMesurees;
void (*sInitMetriquesReel)(PorteeHdl) = nullptr;
void InitMetriquesEspion(PorteeHdl portee)
{
    sResolutionsMesurees.push_back(GetResolution());
    sInitMetriquesReel(portee);
}

// The run measures its staves at the page setup's resolution, whatever
// scale the score was seen at: the staff geometry of a 576 or 300 dpi run
// is taken at 576 or 300, not at that resolution magnified again by the
// score's zoom (4608 for 576).
TEST_F(MiseEnPage, ALayoutMeasuresItsStavesAtThePageSetupsResolution)
{
    Cree(8, 2);
    for (int16_t resolution : {576, 300}) {
        SCOPED_TRACE(resolution);
        MetEchelleVue(partition);
        PorteeHdl portee = (*partition)->portees[1];
        sInitMetriquesReel = (*portee)->procs.InitMetriques;
        ASSERT_NE(sInitMetriquesReel, nullptr);
        (*portee)->procs.InitMetriques = InitMetriquesEspion;
        sResolutionsMesurees.clear();
        PageSetup setup = {0, resolution, resolution, {0, 0, 6528, 2000}};
        EXPECT_EQ(MiseEnPagePartition(doc, &reglages, &setup), 1);
        (*portee)->procs.InitMetriques = sInitMetriquesReel;
        EXPECT_FALSE(LitMiseEnPage(partition).Systemes().empty());
        EXPECT_EQ(sResolutionsMesurees, std::vector<int16_t>{resolution});
    }
}

// Short of memory for the snapshot, the layout still runs; the scale comes
// back and the geometry is computed again from it, the staves left to be
// placed anew.
TEST_F(MiseEnPage, ALayoutWithoutMemoryForTheSnapshotStillRunsAndPutsTheScaleBack)
{
    Cree(12, 2);
    MetEchelleVue(partition);
    const std::string avant = DumpGeometriePortees(partition);
    const float interligne = (*(*partition)->portees[1])->interligneFenetre;
    // The snapshot is the run's first request, its staff table the second.
    for (int32_t k = 0; k < 2; k++) {
        MetEchelleVue(partition);
        TeloSetMemErrorBox(0);
        WinterSysFailAllocations(k, kOnlyTheKth);
        const MiseEnPageDump d = Dispose(2000);
        WinterSysFailAllocations(0, 0);
        EXPECT_FALSE(d.Systemes().empty()) << k;
        EXPECT_EQ(GetResolution(), 72) << k;
        EXPECT_EQ((*partition)->taillePortee, 48) << k;
        EXPECT_FLOAT_EQ((*partition)->facteurZoom, 1.5f) << k;
        EXPECT_FLOAT_EQ((*(*partition)->portees[1])->interligneFenetre, interligne) << k;
        EXPECT_EQ((*(*partition)->portees[1])->bornes.top, -32767) << k;
    }
    // With memory again, the snapshot keeps the window rectangles too.
    MetEchelleVue(partition);
    Dispose(2000);
    EXPECT_EQ(DumpGeometriePortees(partition), avant);
}

// Whatever allocation fails, the run ends with the scale put back, the
// updates unlocked and no handle left behind.
TEST_F(MiseEnPage, ALayoutShortOfMemoryEndsCleanly)
{
    Cree(12, 2);
    reglages.titres = 1;
    reglages.justifie = 1;
    // A first run makes what lives on (the page bar table, the measuring port).
    Dispose(2000);
    LibereMiseEnPage(partition);
    const int32_t handles = NbHandlesUtilises();
    for (int32_t mode : {kOnlyTheKth, kEveryLaterAllocation}) {
        ForEachAllocationFailure(
            [&] {
                MetEchelleVue(partition);
                PageSetup setup = {0, 576, 576, {0, 0, 6528, 2000}};
                MiseEnPagePartition(doc, &reglages, &setup);
            },
            [&](int k, bool) {
                EXPECT_EQ(GetResolution(), 72) << k;
                EXPECT_EQ((*partition)->taillePortee, 48) << k;
                EXPECT_FLOAT_EQ((*partition)->facteurZoom, 1.5f) << k;
                EXPECT_EQ((*partition)->verrouMiseAJour, 0) << k;
                EXPECT_EQ((*partition)->modeAffichage, (uint32_t)kVueNormale) << k;
                LibereMiseEnPage(partition);
                EXPECT_EQ(NbHandlesUtilises(), handles) << k;
            },
            mode);
    }
}

// The snapshot on its own: everything it holds goes back, the block is
// freed, and it never touches a staff that left the score meanwhile.
TEST(GeometriePortees, PutsBackTheScaleTheStavesAndTheirTablatureAndFreesItself)
{
    SDoc *doc = AlloueDocument();
    ASSERT_NE(doc, nullptr);
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 2, 2);
    doc->partitionCourante = partition;
    MetEchelleVue(partition);
    (*partition)->resolutionMiseEnPage = 300;
    PorteeHdl tab = (*partition)->portees[1];
    (*tab)->tablature = NewHandleClear(sizeof(TablaturePortee));
    ASSERT_NE((*tab)->tablature, nullptr);
    TablaturePortee *t = (TablaturePortee *)*(*tab)->tablature;
    t->espacementResolution = 21;
    t->hauteurResolution = 55;
    t->distanceResolution = 11.5f;
    const std::string avant = DumpGeometriePortees(partition);

    const int32_t handles = NbHandlesUtilises();
    Handle g = SauveGeometriePortees(partition);
    ASSERT_NE(g, nullptr);
    (*partition)->taillePortee = 576;
    (*partition)->facteurZoom = 8.0f;
    (*partition)->resolutionMiseEnPage = 576;
    SetResolution(576);
    RecalculeGeometriePortees(partition);
    t = (TablaturePortee *)*(*tab)->tablature;
    t->espacementResolution = 168;
    t->hauteurResolution = 440;
    t->distanceResolution = 92.0f;
    ASSERT_NE(DumpGeometriePortees(partition), avant);
    RestaureGeometriePortees(partition, g);
    EXPECT_EQ(DumpGeometriePortees(partition), avant);
    t = (TablaturePortee *)*(*tab)->tablature;
    EXPECT_EQ(t->espacementResolution, 21);
    EXPECT_EQ(t->hauteurResolution, 55);
    EXPECT_FLOAT_EQ(t->distanceResolution, 11.5f);
    EXPECT_EQ(NbHandlesUtilises(), handles);

    // A null block changes nothing; a staff removed after the snapshot is
    // skipped and the others still come back.
    RestaureGeometriePortees(partition, nullptr);
    EXPECT_EQ(DumpGeometriePortees(partition), avant);
    g = SauveGeometriePortees(partition);
    ASSERT_NE(g, nullptr);
    SupprimePortee(partition, 0, 0);
    ASSERT_EQ((*partition)->nbPortees, 1);
    (*(*partition)->portees[0])->bornes.top = -5;
    SetResolution(100);
    RestaureGeometriePortees(partition, g);
    EXPECT_EQ((*(*partition)->portees[0])->bornes.top, 130);
    EXPECT_EQ(GetResolution(), 72);
    LibereDocumentNatif(doc);
}

TEST(GeometriePortees, ShortOfMemoryTheSnapshotIsNullAndLeavesNothingBehind)
{
    SDoc *doc = AlloueDocument();
    ASSERT_NE(doc, nullptr);
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 2, 3);
    doc->partitionCourante = partition;
    MetEchelleVue(partition);
    const std::string avant = DumpGeometriePortees(partition);
    const int32_t handles = NbHandlesUtilises();
    Handle g = nullptr;
    ForEachAllocationFailure([&] { g = SauveGeometriePortees(partition); },
                             [&](int k, bool echec) {
                                 if (echec)
                                     EXPECT_EQ(g, nullptr) << k;
                                 else
                                     ASSERT_NE(g, nullptr);
                                 RestaureGeometriePortees(partition, g);
                                 EXPECT_EQ(DumpGeometriePortees(partition), avant) << k;
                                 EXPECT_EQ(NbHandlesUtilises(), handles) << k;
                             });
    LibereDocumentNatif(doc);
}

// Lyrics pages follow the music, one per part of each staff that prints
// its lyrics, governed by the lyrics-pages block at the main block's scale;
// they are made even when no bar is laid out.
TEST_F(MiseEnPage, LyricsPagesFollowTheMusic)
{
    Cree(4, 2);
    (*(*partition)->portees[1])->ligneParolesPresente = 1;
    reglages.pagesParoles = 1;
    reglages.echelle = 0.8f;
    ReglagesPartition *paroles = GetReglagesPartitionDocument(doc, kReglagesParoles);
    MiseEnPageDump d = Dispose(4544);
    ASSERT_EQ(d.pages.size(), 2u);
    EXPECT_EQ(d.pages[0].NbGenre(kElementParoles), 0);
    ASSERT_EQ(d.pages[1].NbGenre(kElementSysteme), 0);
    const ElementDump *e = nullptr;
    for (const ElementDump &x : d.pages[1].elements)
        if (x.genre == kElementParoles)
            e = &x;
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->portees.size(), 1u);
    EXPECT_EQ(e->portees[0].portee, 1);
    EXPECT_EQ(GetElementPage(GetPageMiseEnPage(partition, 1), 0)->partie, 1);
    EXPECT_EQ(GetPageMiseEnPage(partition, 1)->format, paroles);
    EXPECT_EQ(GetReglagesPage(doc, 2), paroles);
    EXPECT_FLOAT_EQ(paroles->echelle, 0.8f);
    // The item covers the page's content.
    EXPECT_EQ(e->rect.top, d.pages[1].contenu.top);
    EXPECT_EQ(e->rect.right, d.pages[1].contenu.right);

    // An empty bar range: no music page, the lyrics page alone.
    reglages.premiereMesure = 12;
    reglages.derniereMesure = 8;
    d = Dispose(4544);
    ASSERT_EQ(d.pages.size(), 1u);
    EXPECT_EQ(d.pages[0].NbGenre(kElementParoles), 1);
    EXPECT_TRUE(d.Systemes().empty());
    // Switch off: nothing after the music.
    reglages.premiereMesure = 1;
    reglages.derniereMesure = 9999;
    reglages.pagesParoles = 0;
    d = Dispose(4544);
    ASSERT_EQ(d.pages.size(), 1u);
    EXPECT_EQ(d.pages[0].NbGenre(kElementParoles), 0);
}

// Pages numbered across the views: the default view's pages first, then
// each view's; the page's view becomes current.
TEST_F(MiseEnPage, PagesAcrossViewsSelectTheirView)
{
    Cree(8, 2);
    const int16_t a = CreeVue(doc), b = CreeVue(doc);
    ASSERT_EQ(a, 0);
    ASSERT_EQ(b, 1);
    AjoutePorteeVue(doc, a, (*partition)->portees[0]);
    AjoutePorteeVue(doc, b, (*partition)->portees[1]);
    GetVueDocument(doc, -1)->nbPages = 2;
    GetVueDocument(doc, a)->nbPages = 3;
    GetVueDocument(doc, b)->nbPages = 1;
    ReglagesPartition *principal = GetReglagesPartitionDocument(doc, kReglagesPrincipal);
    const struct {
        int16_t numero;
        int16_t vue;
    } cas[] = {{1, -1}, {2, -1}, {3, 0}, {5, 0}, {6, 1}};
    for (const auto &c : cas) {
        EXPECT_EQ(GetReglagesPageVues(doc, c.numero), principal) << c.numero;
        EXPECT_EQ(doc->vueCourante, c.vue) << c.numero;
    }
    // Past every view's pages: the main block, the view left as it was.
    SelectionneVue(doc, 0, false);
    EXPECT_EQ(GetReglagesPageVues(doc, 7), principal);
    EXPECT_EQ(doc->vueCourante, 0);
    EXPECT_EQ(GetReglagesPageVues(nullptr, 1), nullptr);
}

TEST_F(MiseEnPage, PageCountsOfEveryViewAreStoredAndTheViewComesBack)
{
    Cree(40, 2);
    doc->natif.papierPerso = 1;
    doc->natif.rectPage = {0, 0, 816, 568};
    const int16_t a = CreeVue(doc);
    AjoutePorteeVue(doc, a, (*partition)->portees[0]);
    SelectionneVue(doc, a, false);
    for (uint16_t *n : {&GetVueDocument(doc, -1)->nbPages, &GetVueDocument(doc, a)->nbPages})
        *n = 999;
    ComptePagesVues(doc);
    EXPECT_EQ(doc->vueCourante, a);
    const uint16_t defaut = GetVueDocument(doc, -1)->nbPages, vue = GetVueDocument(doc, a)->nbPages;
    EXPECT_GE(defaut, 1);
    EXPECT_GE(vue, 1);
    EXPECT_LT(defaut, 999);
    EXPECT_LT(vue, 999);
    // Each count is what laying the view out gives.
    InvalideMiseEnPageDocument(doc);
    EXPECT_EQ(GetNbPages(partition), vue);
    SelectionneVue(doc, -1, false);
    InvalideMiseEnPageDocument(doc);
    EXPECT_EQ(GetNbPages(partition), defaut);
}

// ---------------------------------------------------------------------------
// Page setup

// Each open document keeps its own page format however many are open, and
// a freed document's format goes with it.
TEST(ReglagesPage, EveryOpenDocumentKeepsItsOwnPageFormat)
{
    std::vector<SDoc *> docs;
    for (int16_t i = 0; i < 40; i++) {
        docs.push_back(AlloueDocument());
        ASSERT_NE(docs.back(), nullptr);
        GetReglagesPartitionDocument(docs.back(), kReglagesPrincipal)->marges[0] = (int16_t)(500 + i);
        GetReglagesPartitionDocument(docs.back(), kReglagesParoles)->marges[0] = (int16_t)(900 + i);
    }
    for (int16_t i = 0; i < 40; i++) {
        EXPECT_EQ(GetReglagesPartitionDocument(docs[i], kReglagesPrincipal)->marges[0], 500 + i);
        EXPECT_EQ(GetReglagesPartitionDocument(docs[i], kReglagesParoles)->marges[0], 900 + i);
    }
    int16_t defaut[4];
    MargesDefaut(defaut);
    for (SDoc *d : docs)
        LibereDocumentNatif(d);
    SDoc *nouveau = AlloueDocument();
    EXPECT_EQ(GetReglagesPartitionDocument(nouveau, kReglagesPrincipal)->marges[0], defaut[0]);
    LibereDocumentNatif(nouveau);
}

// What the stored page setups carry of the page formats, and the titles'
// angles, come back from the document's file.
TEST(ReglagesPage, PageScaleBarRangeAndTitleAngleSurviveASave)
{
    SDoc *doc = AlloueDocument();
    ASSERT_NE(doc, nullptr);
    InitDonneesDocumentNatif(doc);
    PartitionDocumentQuatreQuatre(doc, 8, 1);
    ReglagesPartition *r = GetReglagesPartitionDocument(doc, kReglagesPrincipal);
    r->echelle = 0.55f;
    r->premiereMesure = 3;
    r->derniereMesure = 6;
    GetReglagesPartitionDocument(doc, kReglagesParoles)->echelle = 0.4f;
    doc->natif.titres[2].rotation = 90;
    const std::string chemin = std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/formats.zel";
    ASSERT_TRUE(SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false));
    LibereDocumentNatif(doc);

    SDoc *lu = OuvreDocumentNatifChemin(chemin.c_str());
    ASSERT_NE(lu, nullptr);
    const ReglagesPartition *l = GetReglagesPartitionDocument(lu, kReglagesPrincipal);
    EXPECT_FLOAT_EQ(l->echelle, 0.55f);
    EXPECT_EQ(l->premiereMesure, 3);
    EXPECT_EQ(l->derniereMesure, 6);
    EXPECT_FLOAT_EQ(GetReglagesPartitionDocument(lu, kReglagesParoles)->echelle, 0.4f);
    EXPECT_EQ(lu->natif.titres[2].rotation, 90);
    LibereDocumentNatif(lu);
}

// A page format with every stored setting away from its default.
ReglagesPartition FormatInhabituel(uint32_t genre)
{
    ReglagesPartition r;
    InitReglagesPartition(&r, genre);
    r.echelle = 0.85f;
    r.marges[0] = 120;
    r.marges[1] = 253;
    r.marges[2] = 80;
    r.marges[3] = 310;
    r.retraitPremier = -45;
    r.ecartSystemes = 37;
    r.orientation = 2;
    r.premiereMesure = 3;
    r.derniereMesure = 17;
    r.titres = 0;
    r.pagesParoles = 1;
    r.bandeNumeros = 1;
    r.systemesEntiers = 0;
    r.justifie = 0;
    r.multiMesures = 3;
    r.minimumMultiMesures = 4;
    r.optionDessinSystemes = 2;
    r.entetesParSysteme = 0;
    r.largeurCourtoisie = 1;
    r.cachePorteesVides = 1;
    r.premierSystemeComplet = 1;
    r.etaleSystemes = 0;
    r.etalePasDerniere = 1;
    r.supprimeSystemesVides = 1;
    r.justifieDernier = 1;
    r.miroir = 1;
    r.pagesBlanches = 2;
    r.bandeaux[0] = 1;
    r.bandeaux[2] = 1;
    r.hauteurBandeau2 = 30;
    r.extensionBandeau2 = 1;
    EnteteBasDePage &e = r.entete;
    e.actif = 1;
    snprintf(e.commandes[0], sizeof e.commandes[0], "%s", "Page $P / $N");
    snprintf(e.commandes[2], sizeof e.commandes[2], "%s", "$T");
    e.styles[1].taille = 15;
    e.styles[2].face = 1;
    e.alterne = 1;
    e.traitDessus = 1;
    e.traitDessous = 1;
    e.margeGauche = 75;
    e.margeDroite = 85;
    e.margeVerticale = 95;
    e.pasSurPremierePage = 0;
    EnteteBasDePage &f = r.basDePage;
    f.actif = 0;
    f.commandes[1][0] = 0;
    f.alterne = 0;
    f.margeVerticale = 40;
    f.pasSurPremierePage = 1;
    return r;
}

void AttendMemesEntetes(const EnteteBasDePage &a, const EnteteBasDePage &b, const char *quoi)
{
    EXPECT_EQ(a.actif, b.actif) << quoi;
    for (int i = 0; i < 3; i++) {
        EXPECT_STREQ(a.commandes[i], b.commandes[i]) << quoi << i;
        EXPECT_EQ(a.styles[i].taille, b.styles[i].taille) << quoi << i;
        EXPECT_EQ(a.styles[i].face, b.styles[i].face) << quoi << i;
    }
    EXPECT_EQ(a.alterne, b.alterne) << quoi;
    EXPECT_EQ(a.traitDessus, b.traitDessus) << quoi;
    EXPECT_EQ(a.traitDessous, b.traitDessous) << quoi;
    EXPECT_EQ(a.margeGauche, b.margeGauche) << quoi;
    EXPECT_EQ(a.margeDroite, b.margeDroite) << quoi;
    EXPECT_EQ(a.margeVerticale, b.margeVerticale) << quoi;
    EXPECT_EQ(a.pasSurPremierePage, b.pasSurPremierePage) << quoi;
}

void AttendMemesReglages(const ReglagesPartition &a, const ReglagesPartition &b)
{
    EXPECT_FLOAT_EQ(a.echelle, b.echelle);
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(a.marges[i], b.marges[i]) << "margin " << i;
    EXPECT_EQ(a.retraitPremier, b.retraitPremier);
    EXPECT_EQ(a.ecartSystemes, b.ecartSystemes);
    EXPECT_EQ(a.orientation, b.orientation);
    EXPECT_EQ(a.premiereMesure, b.premiereMesure);
    EXPECT_EQ(a.derniereMesure, b.derniereMesure);
    const uint8_t ReglagesPartition::*octets[] = {
        &ReglagesPartition::titres,           &ReglagesPartition::pagesParoles,
        &ReglagesPartition::bandeNumeros,     &ReglagesPartition::systemesEntiers,
        &ReglagesPartition::justifie,         &ReglagesPartition::multiMesures,
        &ReglagesPartition::optionDessinSystemes, &ReglagesPartition::entetesParSysteme,
        &ReglagesPartition::largeurCourtoisie, &ReglagesPartition::cachePorteesVides,
        &ReglagesPartition::premierSystemeComplet, &ReglagesPartition::etaleSystemes,
        &ReglagesPartition::etalePasDerniere, &ReglagesPartition::supprimeSystemesVides,
        &ReglagesPartition::justifieDernier,  &ReglagesPartition::miroir,
        &ReglagesPartition::extensionBandeau2};
    for (size_t i = 0; i < sizeof octets / sizeof octets[0]; i++)
        EXPECT_EQ(a.*octets[i], b.*octets[i]) << "switch " << i;
    EXPECT_EQ(a.minimumMultiMesures, b.minimumMultiMesures);
    EXPECT_EQ(a.pagesBlanches, b.pagesBlanches);
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(a.bandeaux[i], b.bandeaux[i]) << "band " << i + 2;
    EXPECT_EQ(a.hauteurBandeau2, b.hauteurBandeau2);
    AttendMemesEntetes(a.entete, b.entete, "header ");
    AttendMemesEntetes(a.basDePage, b.basDePage, "footer ");
}

// Every setting of the page formats, their headers and footers included,
// comes back from the document's file, in the current version and in the
// oldest one the user can save.
TEST(ReglagesPage, EveryPageFormatSettingSurvivesASaveAndReopen)
{
    for (uint16_t version : {(uint16_t)kVersionFormatPlusRecente, (uint16_t)0x0960}) {
        SDoc *doc = AlloueDocument();
        ASSERT_NE(doc, nullptr);
        InitDonneesDocumentNatif(doc);
        PartitionDocumentQuatreQuatre(doc, 20, 1);
        const ReglagesPartition principal = FormatInhabituel(kReglagesPrincipal);
        ReglagesPartition paroles = FormatInhabituel(kReglagesParoles);
        paroles.marges[0] = 11;
        paroles.entete.margeVerticale = 12;
        *GetReglagesPartitionDocument(doc, kReglagesPrincipal) = principal;
        *GetReglagesPartitionDocument(doc, kReglagesParoles) = paroles;
        const std::string chemin = Chemin("tousreglages.zel");
        ASSERT_TRUE(SauveDocumentNatifChemin(doc, chemin.c_str(), version, version == 0x0960));
        LibereDocumentNatif(doc);

        SDoc *lu = OuvreDocumentNatifChemin(chemin.c_str());
        ASSERT_NE(lu, nullptr) << std::hex << version;
        SCOPED_TRACE(version);
        AttendMemesReglages(*GetReglagesPartitionDocument(lu, kReglagesPrincipal), principal);
        AttendMemesReglages(*GetReglagesPartitionDocument(lu, kReglagesParoles), paroles);
        EXPECT_EQ(GetReglagesPartitionDocument(lu, kReglagesExport)->marges[0], 100) << "untouched blocks keep defaults";
        // The layout reads them: the mirrored margins and two blank pages.
        EXPECT_EQ(GetNbPages(lu->partitionCourante) > 2, true);
        LibereDocumentNatif(lu);
    }
}

// Page setups from a damaged or hostile file: whatever their values, the
// score still lays out into a bounded number of pages, and a scale that is
// no number gives way to the default.
TEST(ReglagesPage, ExtremeStoredSettingsStillLayOut)
{
    struct Cas {
        int16_t marge;
        int16_t retrait;
        int16_t ecart;
        int16_t minimum;
        uint8_t blanches;
    };
    const Cas cas[] = {{32767, 0, 0, 2, 0}, {-32768, -32768, -32768, -5, 255}, {0, 32767, 32767, 0, 3},
                       {500, -500, 0, 32767, 0}};
    for (const Cas &c : cas) {
        SDoc *doc = AlloueDocument();
        ASSERT_NE(doc, nullptr);
        InitDonneesDocumentNatif(doc);
        PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 12, 2);
        doc->partitionCourante = partition;
        (*partition)->document = doc;
        // The settings go through the stored record, its scale made no
        // number as a damaged file may have it.
        ReglagesPartition *r = GetReglagesPartitionDocument(doc, kReglagesPrincipal);
        for (int16_t &m : r->marges)
            m = c.marge;
        r->retraitPremier = c.retrait;
        r->ecartSystemes = c.ecart;
        r->minimumMultiMesures = c.minimum;
        r->pagesBlanches = c.blanches;
        r->multiMesures = 3;
        Octets o = EcritOctets(kVersionFormatPlusRecente, [&] { EcritReglagesPage(r); });
        const Octets nan = {0x7F, 0xC0, 0x00, 0x00};
        std::copy(nan.begin(), nan.end(), o.begin());
        EXPECT_EQ(LitOctetsAvec(o, kVersionFormatPlusRecente, [&] { LitReglagesPage(r); }), 0);
        EXPECT_FLOAT_EQ(GetReglagesPartitionDocument(doc, kReglagesPrincipal)->echelle, 0.7f);
        EXPECT_EQ(r->pagesBlanches, c.blanches);
        const int16_t pages = GetNbPages(partition);
        EXPECT_LE(pages, 12 + 255 + 1) << c.marge << " " << c.retrait;
        LibereMiseEnPage(partition);
        LibereDocumentNatif(doc);
    }
}

// A stored bar range from a damaged file is brought into 1..9999, the last
// bar never before the first.
TEST(ReglagesPage, StoredBarRangeIsBoundedOnReading)
{
    const struct {
        uint16_t premiere, derniere;
        int16_t premiereLue, derniereLue;
    } cas[] = {{3, 6, 3, 6}, {0, 0, 1, 1}, {0, 0xFFFF, 1, 9999}, {12000, 5, 9999, 9999}, {5, 3, 5, 5}};
    for (const auto &c : cas) {
        ReglagesPartition r;
        InitReglagesPartition(&r, kReglagesPrincipal);
        Octets o = EcritOctets(kVersionFormatPlusRecente, [&] { EcritReglagesPage(&r); });
        // The bar range follows the scale and the four margins.
        o[12] = (uint8_t)(c.premiere >> 8);
        o[13] = (uint8_t)c.premiere;
        o[14] = (uint8_t)(c.derniere >> 8);
        o[15] = (uint8_t)c.derniere;
        EXPECT_EQ(LitOctetsAvec(o, kVersionFormatPlusRecente, [&] { LitReglagesPage(&r); }), 0);
        EXPECT_EQ(r.premiereMesure, c.premiereLue) << c.premiere << " " << c.derniere;
        EXPECT_EQ(r.derniereMesure, c.derniereLue) << c.premiere << " " << c.derniere;
    }
}

// The stored page-setup record of a new document's main page format: its
// fixed fields before the two text frames and after them.
TEST(ReglagesPage, DefaultMainFormatStoresTheseBytes)
{
    ReglagesPartition r;
    InitReglagesPartition(&r, kReglagesPrincipal);
    const Octets o = EcritOctets(kVersionFormatPlusRecente, [&] { EcritReglagesPage(&r); });
    const Octets debut = {
        0x3F, 0x33, 0x33, 0x33,                         // scale 0.7
        0x00, 0x64, 0x00, 0x96, 0x00, 0x64, 0x00, 0x96, // margins 100, 150, 100, 150
        0x00, 0x01, 0x27, 0x0F,                         // bars 1 to 9999
        0x00, 0x00,                                     // orientation, bands 2 to 4
        0x01, 0x00, 0x00, 0x01, 0x01, 0x00, 0x00, 0x01, // titles ... heads per system
        0x00,                                           // courtesy width
        0x00, 0x01, 0x00,                               // empty staves, spreading, drops
        0x02,                                           // mirror off, footer on, header off
        0x00, 0x00,                                     // blank pages, band 2 extension
        0x00, 0x02,                                     // multirest minimum
    };
    ASSERT_GT(o.size(), debut.size() + 20);
    EXPECT_EQ(Octets(o.begin(), o.begin() + (long)debut.size()), debut);
    Octets fin = {0x00, 0x64, 0x00, 0x00, 0x00}; // first indent 100, system gap 0, band 2 height
    fin.resize(fin.size() + 15, 0);
    EXPECT_EQ(Octets(o.end() - (long)fin.size(), o.end()), fin);
    // Read back, the record gives the same format.
    ReglagesPartition relu;
    InitReglagesPartition(&relu, kReglagesPrincipal);
    memset(&relu.entete, 0, sizeof relu.entete);
    EXPECT_EQ(LitOctetsAvec(o, kVersionFormatPlusRecente, [&] { LitReglagesPage(&relu); }), 0);
    AttendMemesReglages(relu, r);
}

TEST(ReglagesPage, CustomSetupIsGivenAt576DotsPerInch)
{
    SDoc *doc = AlloueDocument();
    doc->natif.papierPerso = 1;
    doc->natif.rectPage = {0, 0, 816, 568};
    PageSetup setup;
    memset(&setup, 0, sizeof setup);
    GetPageSetupDocument(doc, &setup);
    EXPECT_EQ(setup.resolutionV, 576);
    EXPECT_EQ(setup.resolutionH, 576);
    EXPECT_EQ(setup.page.top, 0);
    EXPECT_EQ(setup.page.left, 0);
    EXPECT_EQ(setup.page.bottom, 6528);
    EXPECT_EQ(setup.page.right, 4544);
    // Landscape orientation turns it.
    GetReglagesPartitionDocument(doc, kReglagesPrincipal)->orientation = 2;
    GetPageSetupDocument(doc, &setup);
    EXPECT_EQ(setup.page.bottom, 4544);
    EXPECT_EQ(setup.page.right, 6528);
    LibereDocumentNatif(doc);
}

TEST(ReglagesPage, OrientationTurnsOnlyWhenItDiffers)
{
    const Rect portrait = {0, 0, 816, 568}, paysage = {0, 0, 568, 816};
    struct {
        uint32_t orientation;
        Rect avant, apres;
    } cas[] = {
        {0, portrait, portrait}, {0, paysage, paysage}, {1, portrait, portrait},
        {1, paysage, portrait},  {2, portrait, paysage}, {2, paysage, paysage},
    };
    for (const auto &c : cas) {
        Rect r = c.avant;
        OrienteRect(c.orientation, &r);
        EXPECT_EQ(memcmp(&r, &c.apres, sizeof r), 0) << c.orientation;
    }
}

TEST(ReglagesPage, PaperMenuGivesPortraitAndLandscape)
{
    Rect papier, page;
    ASSERT_TRUE(ChoixFormatPapier(2, &papier, &page));
    const Rect papierAttendu = {-14, -14, 581, 828}, pageAttendue = {0, 0, 568, 816};
    EXPECT_EQ(memcmp(&papier, &papierAttendu, sizeof papier), 0);
    EXPECT_EQ(memcmp(&page, &pageAttendue, sizeof page), 0);
    ASSERT_TRUE(ChoixFormatPapier(1, &papier, &page));
    EXPECT_EQ(papier.right, 581);
    EXPECT_FALSE(ChoixFormatPapier(0, &papier, &page));
    EXPECT_FALSE(ChoixFormatPapier(31, &papier, &page));
    // 1.0 cm is 28 points, shown again as 10.0 mm.
    EXPECT_EQ(DixiemesMmVersPoints(100), 28);
    EXPECT_EQ(PointsVersDixiemesMm(28), 100);
}

TEST(ReglagesPage, PaperSizesMatchTheSystemPaperTable)
{
    const struct {
        const char *nom;
        int entree;
    } cas[] = {{"a4", 0}, {"letter", 1}, {"legal", 2}, {"a5", 4}};
    for (const auto &c : cas) {
        int statut = -1;
        const std::string sortie = RunProgram({"paperconf", "-s", "-p", c.nom}, &statut);
        if (statut != 0) {
            GTEST_SKIP() << "paperconf is not installed";
        }
        std::istringstream in(sortie);
        double largeur = 0, hauteur = 0;
        in >> largeur >> hauteur;
        const Rect &p = FormatsPapier[c.entree].papier;
        EXPECT_NEAR(p.right - p.left, largeur, 1.0) << c.nom;
        EXPECT_NEAR(p.bottom - p.top, hauteur, 1.0) << c.nom;
    }
}

TEST(ReglagesPage, DocumentLayoutCopiesTheBreaksIntoTheNotatedBars)
{
    SDoc *doc = AlloueDocument();
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 30, 1);
    doc->partitionCourante = partition;
    ExecuteMiseAJourPartition(partition, kMajLayout | kMajDebutsMesures | kMajTablesVues);
    doc->natif.papierPerso = 1;
    doc->natif.rectPage = {0, 0, 816, 568};
    ((EltMesure *)*(*partition)->tablesMesures[0])[0].debutSysteme = 1;
    CalculeMiseEnPageDocument(doc);
    const MiseEnPageDump d = LitMiseEnPage(partition);
    ASSERT_GE(d.Systemes().size(), 2u);
    // Converted to 72 per inch: the content lies inside the 568-point page
    // divided by the scale 0.7.
    EXPECT_LE(d.pages[0].contenu.right, (int32_t)(568 / 0.7f));
    const EltMesure *notees = (const EltMesure *)*(*partition)->tablesMesures[0];
    EXPECT_EQ(notees[0].debutSysteme, 0);
    for (size_t i = 1; i < d.mesures.size(); i++)
        EXPECT_EQ(notees[i].debutSysteme, d.mesures[i].debutSysteme) << i;
    EXPECT_EQ(notees[d.Systemes()[1]->premiereMesure].debutSysteme, 1);
    // A stale layout is made again before the pages are counted, with the
    // settings in force.
    const int16_t pages = GetNbPages(partition);
    EXPECT_GE(pages, 1);
    InvalideMiseEnPageDocument(doc);
    EXPECT_EQ((*partition)->miseEnPage, nullptr);
    GetReglagesPartitionDocument(doc, kReglagesPrincipal)->pagesBlanches = 3;
    EXPECT_EQ(GetNbPages(partition), pages + 3);
    // The print record is back at screen resolution.
    EXPECT_FALSE(SetPrintRecordMaxResolution() == false);
    SetPrintRecordScreenResolution();
    LibereMiseEnPage(partition);
    LibereDocumentNatif(doc);
}

} // namespace

}  // namespace smisepag_test
