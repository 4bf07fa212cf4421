// MuseScore 3's demo scores, converted by mscore3 to MusicXML and opened as
// File > Open opens them, go to paper as the page view shows them: the
// pages of File > Export (PNG and PDF, at the size the export dialog
// offers, the score's own paper) and of File > Print (the job the logging
// lp receives) hold, page for page, the page view's systems, read back
// from their staff lines.
#include "DemosMuseScoreTestSupport.h"
#include "MusiqueTestSupport.h"
#include "OuvreSauveTestSupport.h"
#include "PageEncreTestSupport.h"

#include "BREPOBJ.h"
#include "BreDialogue.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreExportGraphique.h"
#include "BreOuvreSauve.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "Preferences.h"
#include "SDESPAGE.h"
#include "SMISEPAG.h"
#include "SVUEPAGE.h"
#include "StubsImpressionTestSupport.h"
#include "VuesDocument.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

// The print job dialog answers OK at once.
extern "C" Boolean PrJobDialog(Handle) { return true; }

namespace export_demos_test {

namespace {

using demos_muse_score_test_support::DemoConvertie;
using page_encre::Lignes;
using page_encre::Page;

// Reunion (one page of five systems), Brassed_Up (three portrait pages)
// and Fugue_1 (five landscape pages).
const char *const kDemos[] = {"Reunion", "Brassed_Up", "Fugue_1"};

// The systems of a page: its staves, two following staves in one system
// when the line that opens the system joins them.
int SystemesPage(const Page &p)
{
    const std::vector<Lignes> portees = page_encre::Portees(p);
    int systemes = portees.empty() ? 0 : 1;
    for (size_t i = 1; i < portees.size(); i++) {
        const Lignes &h = portees[i - 1], &b = portees[i];
        bool joint = false;
        for (int x = std::min(h.gauche, b.gauche) - 2; x <= std::max(h.gauche, b.gauche) + 2 && !joint; x++) {
            bool plein = true;
            for (int y = (int)h.Bas(); y <= (int)b.y[0] && plein; y++)
                plein = p.Sombre(x, y);
            joint = plein;
        }
        systemes += !joint;
    }
    return systemes;
}

// The page turned a quarter turn (a landscape page printed on portrait
// paper stands on its side).
Page Tournee(const Page &p)
{
    Page t;
    t.largeur = p.hauteur;
    t.hauteur = p.largeur;
    t.gris.resize(p.gris.size());
    for (int y = 0; y < p.hauteur; y++)
        for (int x = 0; x < p.largeur; x++)
            t.gris[(size_t)x * t.largeur + y] = p.gris[(size_t)y * p.largeur + x];
    return t;
}

// The systems of the pages `modele` names (%d the page number, from 1),
// pages on their side read turned.
std::vector<int> SystemesPages(const std::string &modele)
{
    std::vector<int> r;
    for (int k = 1; k < 100; k++) {
        char chemin[700];
        snprintf(chemin, sizeof chemin, modele.c_str(), k);
        if (!Existe(chemin))
            break;
        const Page p = page_encre::LitPagePng(chemin);
        EXPECT_GT(p.largeur, 0) << chemin;
        const int n = SystemesPage(p);
        r.push_back(n > 0 ? n : SystemesPage(Tournee(p)));
    }
    return r;
}

class ExportDemos : public AvecDocuments {
  protected:
    void SetUp() override
    {
        AvecDocuments::SetUp();
        PrepareMusique();
        UsePrivateFontConfig();
        TeloGetFontList();
        if (demos_muse_score_test_support::SourceDemo("Reunion").empty() ||
            !demos_muse_score_test_support::MuseScoreInstalle())
            GTEST_SKIP() << "MuseScore 3 and its demos are not installed";
        // The print job goes to the logging lp.
        stubs_impression::StubsImpressionLp();
        // Dialogs are answered with their default button.
        ProcIdleDialogue = [](ContexteDialogue *, int16_t *, Point *, EventRecord *) { SetChoixDialogueForce(1, 0); };
    }
    void TearDown() override
    {
        if (doc) {
            OublieEtatVuePage(doc);
            LibereMiseEnPage(doc->partitionCourante);
            LibereDocumentNatif(doc);
        }
        doc = nullptr;
        ProcIdleDialogue = nullptr;
        AvecDocuments::TearDown();
    }
    // Opens a file as File > Open does and shows it in page view.
    bool OuvreEnPage(const std::string &chemin)
    {
        if (doc) {
            OublieEtatVuePage(doc);
            LibereMiseEnPage(doc->partitionCourante);
            LibereDocumentNatif(doc);
        }
        doc = AlloueDocument();
        if (!doc || OuvreDocumentParType(doc, chemin.c_str(), -1, false, kTypeDetecte, 0, true, true) != 1)
            return false;
        TraiteMenuVues(doc, kItemVuePage);
        return true;
    }
    // The page view's systems, page by page.
    std::vector<int> SystemesVue() const
    {
        std::vector<int> r;
        PartitionHdl p = doc->partitionCourante;
        for (int16_t k = 0; k < GetNbPages(p); k++) {
            PageMiseEnPage *page = GetPageMiseEnPage(p, k);
            int n = 0;
            for (int16_t i = 0; page && i < GetNbElementsPage(page); i++)
                n += GetElementPage(page, i)->genre == kElementSysteme;
            r.push_back(n);
        }
        return r;
    }
    SDoc *doc = nullptr;
};

} // namespace

// File > Export offers the score's own paper (the file's page, US Letter
// for these demos, Fugue_1's turned to landscape), and every page exported
// at that size, as PNG pages and as one PDF, holds the systems of the page
// view's page.
TEST_F(ExportDemos, EachDemoExportsThePagesOfItsPageView)
{
    for (const char *nom : kDemos) {
        SCOPED_TRACE(nom);
        ASSERT_TRUE(OuvreEnPage(DemoConvertie(nom, "musicxml")));
        const std::vector<int> vue = SystemesVue();
        ASSERT_FALSE(vue.empty());
        // The export dialog sets its size as it opens (closed at once).
        ProcIdleDialogue = [](ContexteDialogue *, int16_t *item, Point *, EventRecord *) { *item = 5; };
        DoExportGraphique(doc, nullptr, nullptr, nullptr);
        ProcIdleDialogue = [](ContexteDialogue *, int16_t *, Point *, EventRecord *) { SetChoixDialogueForce(1, 0); };
        int16_t largeur = 0, hauteur = 0, resolution = 0;
        GetTailleExportGraphique(&largeur, &hauteur, &resolution);
        const Rect &papier = doc->natif.rectPage;
        EXPECT_EQ(largeur, PointsVersDixiemesExport(papier.right - papier.left));
        EXPECT_EQ(hauteur, PointsVersDixiemesExport(papier.bottom - papier.top));
        EXPECT_EQ(largeur > hauteur, std::string(nom) == "Fugue_1") << largeur << " x " << hauteur;

        char png[600];
        snprintf(png, sizeof png, "%s", TestPath(std::string(nom) + ".png").c_str());
        ASSERT_TRUE(DoExportGraphiqueCustom(doc, kExportPNG, largeur, hauteur, 200, png, 1, 9999, 0, 0));
        std::vector<int> pages = SystemesPages(TestPath(std::string(nom) + "-%d.png"));
        if (pages.empty() && Existe(png))
            pages = {SystemesPage(page_encre::LitPagePng(png))};
        EXPECT_EQ(pages, vue) << "PNG pages";

        char pdf[600];
        snprintf(pdf, sizeof pdf, "%s", TestPath(std::string(nom) + ".pdf").c_str());
        ASSERT_TRUE(DoExportGraphiqueCustom(doc, kExportPDF, largeur, hauteur, 200, pdf, 1, 9999, 0, 0));
        ASSERT_EQ(RunCommand({"pdftoppm", "-r", "200", "-gray", "-png", pdf, TestPath(std::string(nom) + "-pdf")}), 0);
        std::vector<int> lues;
        for (const char *modele : {"-pdf-%d.png", "-pdf-%02d.png"})
            if (lues.empty())
                lues = SystemesPages(TestPath(std::string(nom) + modele));
        EXPECT_EQ(lues, vue) << "PDF pages";
    }
}

// File > Print (through its preview, to the logging lp) prints the page
// view's pages, each with the page view's systems.
TEST_F(ExportDemos, EachDemoPrintsThePagesOfItsPageView)
{
    for (const char *nom : kDemos) {
        SCOPED_TRACE(nom);
        ASSERT_TRUE(OuvreEnPage(DemoConvertie(nom, "musicxml")));
        const std::vector<int> vue = SystemesVue();
        ASSERT_FALSE(vue.empty());
        const std::string dossier = TestPath(nom);
        mkdir(dossier.c_str(), 0700);
        snprintf(doc->titre, sizeof doc->titre, "%s.zel", nom);
        snprintf(doc->cheminDossier, sizeof doc->cheminDossier, "%s/", dossier.c_str());
        ASSERT_EQ(ImprimeDocument(doc, Prefs.ModeAppercu, 0, 1, 0), 1);
        const std::string job = dossier + "/job.ps";
        ASSERT_EQ(rename((std::string(getenv("PRINT_STUB_DIR")) + "/lp-job.ps").c_str(), job.c_str()), 0);
        ASSERT_EQ(RunCommand({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pnggray", "-r200",
                              "-sOutputFile=" + dossier + "/page-%d.png", job}),
                  0);
        if (getenv("EXPORT_DEMOS_GARDE"))
            RunCommand({"cp", "-r", dossier, getenv("EXPORT_DEMOS_GARDE")});
        EXPECT_EQ(SystemesPages(dossier + "/page-%d.png"), vue);
    }
}

}  // namespace export_demos_test
