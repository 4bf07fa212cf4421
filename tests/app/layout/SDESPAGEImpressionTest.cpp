// Printing a score: unit conversions, the first line of a staff, the
// page-view hiding of staves, the print command over the print job with
// logging print commands on PATH and the job dialog answered here
// (settings dialog, password, view state put back), and the page drawer
// counting pages across the views.
#include "PageImpressionTestSupport.h"

#include "BrePrintRecord.h"
#include "PrintingMgr.h"
#include "TestSupport.h"

#include "BreClavierMap.h"
#include "BreGroupesLies.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "Collections.h"
#include "Controls.h"
#include "Memory.h"
#include "BreDocument.h"
#include "BreProtection.h"
#include "Dialogs.h"
#include "Events.h"
#include "BreDialogue.h"
#include "BreExportGraphique.h"
#include "BreOuvreSauve.h"
#include "DemosMuseScoreTestSupport.h"
#include "DessinTestSupport.h"
#include "PageEncreTestSupport.h"
#include "SMISEPAG.h"
#include "SoundCapture.h"
#include "FenetresDocumentTestSupport.h"
#include "StubsImpressionTestSupport.h"
#include "TypesPortees.h"
#include "VuePartition.h"
#include "VuesDocument.h"

#include <cctype>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

// The job dialog answers OK at once.
extern "C" Boolean PrJobDialog(Handle) { return true; }

namespace {

// Logging print commands first on PATH offering one printer; the pages of
// the last job that reached lp, -1 when none did.
void StubsImpression()
{
    stubs_impression::StubsImpressionLp();
}

int PagesDernierTravail()
{
    const std::string chemin = std::string(getenv("PRINT_STUB_DIR")) + "/lp-job.ps";
    std::vector<unsigned char> octets = ReadFileBytes(chemin);
    if (octets.empty())
        return -1;
    remove(chemin.c_str());
    const std::string texte(octets.begin(), octets.end());
    const size_t n = texte.find("%%Pages: ");
    return n == std::string::npos ? 0 : atoi(texte.c_str() + n + 9);
}

TEST(UnitesImpression, TenthsOfAMillimetreAndDeviceUnits)
{
    SetResolution(72);
    EXPECT_EQ(DixiemesMmVersPixels(nullptr, 254), 72);
    EXPECT_EQ(PixelsVersDixiemesMm(nullptr, 72), 254);
    EXPECT_EQ(DixiemesMmVersPixels(nullptr, -254), -72);
    SetResolution(300);
    EXPECT_EQ(DixiemesMmVersPixels(nullptr, 254), 300);
    EXPECT_EQ(PixelsVersDixiemesMm(nullptr, 300), 254);

    ReglagesPartition r;
    memset(&r, 0, sizeof r);
    r.echelle = 0.5f;
    SetResolution(72);
    // Half scale: a length takes twice the device units (each result
    // truncated).
    EXPECT_EQ(DixiemesMmVersPixelsReglages(&r, 100), 56);
    EXPECT_EQ(PixelsVersDixiemesMmReglages(&r, 56), 98);
    r.echelle = 0.01f; // below 0.1: never a divisor
    EXPECT_EQ(DixiemesMmVersPixelsReglages(&r, 100), 28);
}

TEST(UnitesImpression, FirstIndentRepairsATinyScale)
{
    SetResolution(72);
    ReglagesPartition r;
    memset(&r, 0, sizeof r);
    r.echelle = 0.05f;
    r.retraitPremier = 100;
    EXPECT_EQ(GetRetraitPremierSystemePixels(&r, false), 0);
    EXPECT_FLOAT_EQ(r.echelle, 0.05f);
    EXPECT_EQ(GetRetraitPremierSystemePixels(nullptr, true), 0);
    EXPECT_EQ(GetRetraitPremierSystemePixels(&r, true), 28);
    EXPECT_FLOAT_EQ(r.echelle, 1.0f);

    Rect rect = {100, 50, 300, 250};
    DiviseRectEchelles(&rect, 2.0f, 4.0f);
    EXPECT_EQ(rect.left, 25);
    EXPECT_EQ(rect.right, 125);
    EXPECT_EQ(rect.top, 25);
    EXPECT_EQ(rect.bottom, 75);
}

TEST_F(PagesImpression, FirstLineOfAStaffByKind)
{
    PorteeHdl p = GetPortee(partition, 0);
    (*p)->ligneBase = 100;
    (*p)->espacementLignes = 8.0f;
    const struct {
        uint32_t type;
        int16_t ligne;
    } cas[] = {{kPorteeStandard, 68}, {kPorteeBatterie, 84}, {kPorteeGregorienne, 76}, {kPorteeRythme, 68}, {1, 0},
               {12, 0}};
    const uint32_t avant = (*p)->type;
    for (const auto &c : cas) {
        (*p)->type = c.type;
        EXPECT_EQ(GetYPremiereLignePortee(p), c.ligne) << c.type;
    }
    (*p)->type = avant;
    EXPECT_EQ(GetYPremiereLignePortee(nullptr), 0);
}

TEST_F(PagesImpression, StavesHiddenOutsideTheNormalView)
{
    PorteeHdl p = GetPortee(partition, 0);
    SetPorteeVisibleDansVue(p, false);
    EXPECT_FALSE(PorteeVisibleDansVue(nullptr, p));
    EXPECT_FALSE(PorteeVisibleDansVue(partition, p)); // page layout view
    (*partition)->modeAffichage = kVueNormale;
    EXPECT_TRUE(PorteeVisibleDansVue(partition, p));
    (*partition)->modeAffichage = kVueMiseEnPage;
    SetPorteeVisibleDansVue(p, true);
    EXPECT_TRUE(PorteeVisibleDansVue(nullptr, p));

    // Both staves of a linked group follow.
    PorteeHdl q = GetPortee(partition, 1);
    (*p)->lienGroupe = 1;
    (*p)->roleGroupe = 1;
    (*q)->roleGroupe = 2;
    ASSERT_EQ(GetTetePorteeGroupe(q), p);
    SetGroupeVisibleDansVue(q, false);
    EXPECT_TRUE((*p)->cacheeEnModePage);
    EXPECT_TRUE((*q)->cacheeEnModePage);
}

// The snapshot is all zero without a score, and a record not filled is
// ignored when put back.
TEST_F(PagesImpression, ViewStateSnapshot)
{
    EtatVue etat;
    memset(&etat, 0x5A, sizeof etat);
    GetEtatVue(nullptr, &etat);
    EXPECT_EQ(etat.valide, 0);
    EXPECT_EQ(etat.modeAffichage, 0u);
    EXPECT_FLOAT_EQ(etat.facteurZoom, 0.0f);

    GetEtatVue(doc, &etat);
    EXPECT_EQ(etat.valide, 1);
    EXPECT_EQ(etat.vue, -1);
    EXPECT_EQ(etat.modeAffichage, (uint32_t)kVueMiseEnPage);
    EXPECT_FLOAT_EQ(etat.facteurZoom, (*partition)->facteurZoom);

    SetFacteurZoomPartition(partition, 2.0f);
    EtatVue vide = etat;
    vide.valide = 0;
    SetEtatVue(doc, &vide);
    EXPECT_FLOAT_EQ((*partition)->facteurZoom, 2.0f);
    SetEtatVue(doc, &etat);
    EXPECT_FLOAT_EQ((*partition)->facteurZoom, etat.facteurZoom);
    EXPECT_EQ((*partition)->modeAffichage, (uint32_t)kVueMiseEnPage);
}

// The dialogs answered by the dialog loop's idle hook: how many times the
// score settings dialog showed, and the item each showing answers; any
// other dialog (the preview's) is closed with its item 1, which prints
// every page (its Print This Page keeps the preview open for the next).
int gDialoguesReglages;
int16_t gReponseReglages = 2;

void RepondReglages(ContexteDialogue *c, int16_t *, Point *, EventRecord *)
{
    if (c->idRessource != 1042) {
        SetChoixDialogueForce(1, 0);
        return;
    }
    gDialoguesReglages++;
    SetChoixDialogueForce(gReponseReglages, 0);
}

class CommandeImpression : public PagesImpression {
protected:
    void SetUp() override
    {
        PagesImpression::SetUp();
        StubsImpression();
        Prefs.ModeAppercu = 0;
        gDialoguesReglages = 0;
        gReponseReglages = 2;
        ProcIdleDialogue = RepondReglages;
    }
    void TearDown() override
    {
        ProcIdleDialogue = nullptr;
        PagesImpression::TearDown();
    }
};

// A window in page view at 150 %: after printing it has its mode, zoom,
// staff sizes and view back, and the job saw every page.
TEST_F(CommandeImpression, PrintingPutsThePageViewBackAsItWas)
{
    (*partition)->modeAffichage = kVuePage;
    doc->zoomFenetre = 1.5f;
    SetFacteurZoomPartition(partition, 1.5f);
    const int16_t taille = (*partition)->taillePortee;
    const float taillePage = (*partition)->taillePorteePage;
    const int16_t tailleNormale = (*partition)->taillePorteeNormale;
    doc->vueCourante = -1;
    const int16_t resolution = GetResolution();
    // Bare scroll bars: no window to draw them in.
    ControlHandle barres[2];
    for (ControlHandle &c : barres) {
        c = (ControlHandle)NewHandleClear(sizeof(ControlRecord));
        ASSERT_NE(c, nullptr);
    }
    doc->ascenseurH = barres[0];
    doc->ascenseurV = barres[1];
    SetControl32BitMaximum(barres[0], 500);
    SetControl32BitMaximum(barres[1], 800);
    SetControl32BitValue(barres[0], 120);
    SetControl32BitValue(barres[1], 340);

    EXPECT_EQ(ImprimeDocument(doc, 0, 0, 1, 0), 1);

    EXPECT_EQ(GetControl32BitMaximum(barres[0]), 500);
    EXPECT_EQ(GetControl32BitMaximum(barres[1]), 800);
    EXPECT_EQ(GetControl32BitValue(barres[0]), 120);
    EXPECT_EQ(GetControl32BitValue(barres[1]), 340);
    doc->ascenseurH = doc->ascenseurV = nullptr;
    // The bare records go with the data the page view gave them (their
    // view sizes).
    for (ControlHandle c : barres) {
        if ((*c)->collection)
            DisposeCollection((*c)->collection);
        DisposeHandle((Handle)c);
    }

    EXPECT_EQ((*partition)->modeAffichage, (uint32_t)kVuePage);
    EXPECT_FLOAT_EQ(doc->zoomFenetre, 1.5f);
    EXPECT_FLOAT_EQ((*partition)->facteurZoom, 1.5f);
    EXPECT_EQ((*partition)->taillePortee, taille);
    EXPECT_FLOAT_EQ((*partition)->taillePorteePage, taillePage);
    EXPECT_EQ((*partition)->taillePorteeNormale, tailleNormale);
    EXPECT_EQ(doc->vueCourante, -1);
    EXPECT_EQ(GetResolution(), resolution);
    EXPECT_FALSE(GetFiltreVues());
    EXPECT_EQ(GetDocumentImpression(), nullptr);
    EXPECT_EQ(doc->modifie, 0); // printing changes nothing of the document

    EXPECT_GE(PagesDernierTravail(), 1) << "one job, every page";
    EXPECT_EQ(gDialoguesReglages, 0);
}

// Asked for settings: the dialog shows unless the preview is on; Cancel
// answers 0 and leaves everything; a refused password prints nothing.
TEST_F(CommandeImpression, SettingsDialogPreviewAndPassword)
{
    // The settings dialog shows on a display of the test's own.
    XvfbDisplay x;
    OuvreFenetresDocuments(x);
    Prefs.ModeAppercu = 1;
    EXPECT_EQ(ImprimeDocument(doc, 1, 1, 1, 0), 1);
    EXPECT_EQ(gDialoguesReglages, 0);
    EXPECT_GE(PagesDernierTravail(), 1);

    Prefs.ModeAppercu = 0;
    const uint32_t mode = (*partition)->modeAffichage;
    const float zoom = (*partition)->facteurZoom;
    EXPECT_EQ(ImprimeDocument(doc, 0, 1, 1, 0), 0);
    EXPECT_EQ(gDialoguesReglages, 1);
    EXPECT_EQ(PagesDernierTravail(), -1);
    EXPECT_EQ((*partition)->modeAffichage, mode);
    EXPECT_FLOAT_EQ((*partition)->facteurZoom, zoom);
    EXPECT_EQ(GetDocumentImpression(), nullptr);

    gReponseReglages = 1;
    EXPECT_EQ(ImprimeDocument(doc, 0, 1, 1, 0), 1);
    EXPECT_EQ(gDialoguesReglages, 2);
    EXPECT_GE(PagesDernierTravail(), 1);

    // Protected against printing: the password prompt is answered with
    // nothing typed, so nothing is printed.
    doc->natif.protege = 1;
    doc->natif.permissions[kPermissionImpression] = 1;
    doc->natif.codeMotDePasse = EmpreinteMotDePasse("secret");
    doc->deverrouille = 0;
    EXPECT_EQ(ImprimeDocument(doc, 0, 1, 1, 0), 0);
    EXPECT_EQ(PagesDernierTravail(), -1);
    doc->natif.protege = 0;
}

class PagesVues : public CommandeImpression {
protected:
    int NbMesures() const override { return 120; }
};

// The default view shows both staves, view 0 only the first: counted across
// the views, a global page past the default view's pages is a page of
// view 0, and the answer is the next global page or minus the total.
TEST_F(PagesVues, GlobalPagesRunThroughTheViews)
{
    InitVueParDefaut(doc);
    const int16_t v = CreeVue(doc);
    ASSERT_EQ(v, 0);
    AjoutePorteeVue(doc, v, GetPortee(partition, 0));
    SelectionneVue(doc, -1, false);
    // The page setup the print job hands over, at the printer's resolution.
    SetPrintRecordMaxResolution();
    PageSetup infos;
    GetPageSetupDocument(doc, &infos);
    SetPrintRecordScreenResolution();

    // Each view laid out on its own.
    const int16_t c0 = (int16_t)-DessinePageImpression(doc, nullptr, nullptr, 9999, 0, 9999, &infos);
    SelectionneVue(doc, 0, false);
    LibereMiseEnPagePartition(partition);
    const int16_t c1 = (int16_t)-DessinePageImpression(doc, nullptr, nullptr, 9999, 0, 9999, &infos);
    doc->vueCourante = -2; // back to the default view without saving view 0 into it
    SelectionneVue(doc, -1, false);
    EXPECT_FALSE((*GetPortee(partition, 1))->cacheeEnModePage);
    LibereMiseEnPagePartition(partition);
    ASSERT_GE(c0, 1);
    ASSERT_GE(c1, 1);
    const int16_t total = (int16_t)(c0 + c1);
    EXPECT_EQ(DessinePageImpressionVues(doc, nullptr, nullptr, 1, 0, total, &infos), total > 1 ? 2 : -total);
    EXPECT_EQ(DessinePageImpressionVues(doc, nullptr, nullptr, (int16_t)(c0 + 1), 0, total, &infos),
              c1 > 1 ? c0 + 2 : -total);
    EXPECT_EQ(DessinePageImpressionVues(doc, nullptr, nullptr, total, 0, total, &infos), -total);
    EXPECT_EQ(DessinePageImpressionVues(doc, nullptr, nullptr, (int16_t)(total + 3), 0, total, &infos), -total);
    // The view that was current stays current, with its own staves.
    EXPECT_EQ(doc->vueCourante, -1);
    EXPECT_FALSE((*GetPortee(partition, 1))->cacheeEnModePage);

    // The command over every view runs one job and keeps the views.
    (*partition)->modeAffichage = kVueMiseEnPage;
    EXPECT_EQ(ImprimeDocument(doc, 0, 1, 1, 1), 0); // the settings dialog is cancelled
    EXPECT_EQ(PagesDernierTravail(), -1);
    Prefs.ModeAppercu = 1;
    EXPECT_EQ(ImprimeDocument(doc, 1, 1, 1, 1), 1);
    EXPECT_GE(PagesDernierTravail(), c1 * 2);
    EXPECT_EQ(GetNbVues(doc), 1);
    EXPECT_EQ(doc->vueCourante, -1);
}

// Yellow pixels of a binary colour map ("P6", size, 255, three bytes a
// pixel, as gs and convert write it); -1 when it is not one.
int JaunesPpm(const std::string &chemin)
{
    const std::vector<unsigned char> o = ReadFileBytes(chemin);
    int valeurs[3] = {0, 0, 0}, n = 0;
    size_t i = 2;
    if (o.size() < 2 || o[0] != 'P' || o[1] != '6')
        return -1;
    while (n < 3 && i < o.size()) {
        if (o[i] == '#') {
            while (i < o.size() && o[i] != '\n')
                i++;
        } else if (isdigit(o[i])) {
            for (valeurs[n] = 0; i < o.size() && isdigit(o[i]); i++)
                valeurs[n] = valeurs[n] * 10 + (o[i] - '0');
            n++;
            continue;
        }
        i++;
    }
    i++;
    const size_t fin = i + (size_t)valeurs[0] * valeurs[1] * 3;
    if (n < 3 || valeurs[2] != 255 || o.size() < fin)
        return -1;
    int jaunes = 0;
    for (; i < fin; i += 3)
        jaunes += o[i] > 180 && o[i + 1] > 180 && o[i + 2] < 120;
    return jaunes;
}

class SortiesFugue : public CommandeImpression {
protected:
    void SetUp() override
    {
        CommandeImpression::SetUp();
        Prefs.ModeAppercu = 1; // no settings dialog
    }
};

// MuseScore's fugue demo, whose page breaks the score keeps in its bar
// table: the end-of-page marker the score view shows there in yellow
// reaches neither the print job nor the exported pages.
TEST_F(SortiesFugue, TheEndOfPageMarkerStaysOnTheScreen)
{
    if (demos_muse_score_test_support::SourceDemo("Fugue_1").empty() || !demos_muse_score_test_support::MuseScoreInstalle())
        GTEST_SKIP() << "MuseScore 3 and its demos are not installed";
    const std::string xml = demos_muse_score_test_support::DemoConvertie("Fugue_1", "musicxml");
    ASSERT_FALSE(xml.empty()) << "mscore3 could not convert the fugue";
    OublieEtatVuePage(doc);
    LibereMiseEnPage(partition);
    LibereDocumentNatif(doc);
    doc = AlloueDocument();
    ASSERT_EQ(OuvreDocumentParType(doc, xml.c_str(), -1, false, kTypeDetecte, 0, true, true), 1);
    partition = doc->partitionCourante;
    ASSERT_TRUE(Prefs.IsMarqueurFinPage) << "the marker is on by default";
    {
        // The page view on the screen shows it.
        enum { kLargeur = 700, kHauteur = 900 };
        Offscreen32 o(kLargeur, kHauteur);
        doc->rectContenu = LongRect{0, kLargeur, 0, kHauteur};
        doc->offscreenDocument = o.port;
        TraiteMenuVues(doc, kItemVuePage);
        const Rect tout = {0, 0, kHauteur, kLargeur};
        DessineVuePageDansPort(doc, o.port, &tout);
        uint32_t ligne = 0;
        const uint8_t *base = (const uint8_t *)TeloGetInfoOffscreen(o.port, nullptr, &ligne, nullptr);
        int jaunes = 0;
        for (int y = 0; y < kHauteur; y++)
            for (int x = 0; x < kLargeur; x++) {
                const uint8_t *c = base + (size_t)y * ligne + (size_t)x * 4; // blue, green, red
                jaunes += c[2] > 180 && c[1] > 180 && c[0] < 120;
            }
        EXPECT_GT(jaunes, 0) << "the marker in the page view";
        doc->offscreenDocument = nullptr;
    }
    const std::string dossier = TestPath("sorties");
    mkdir(dossier.c_str(), 0700);
    strcpy(doc->titre, "Fugue.zel");
    snprintf(doc->cheminDossier, sizeof doc->cheminDossier, "%s/", dossier.c_str());

    EXPECT_EQ(ImprimeDocument(doc, 1, 1, 1, 0), 1);
    const std::string job = std::string(getenv("PRINT_STUB_DIR")) + "/lp-job.ps";
    const std::vector<unsigned char> ps = ReadFileBytes(job);
    ASSERT_FALSE(ps.empty()) << "the job reached lp";
    ASSERT_EQ(RunCommand({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=ppmraw", "-r72",
                          "-dFirstPage=1", "-dLastPage=2", "-sOutputFile=" + dossier + "/job%d.ppm", job}),
              0);
    for (int p : {1, 2})
        EXPECT_EQ(JaunesPpm(dossier + "/job" + std::to_string(p) + ".ppm"), 0) << "printed page " << p;

    char chemin[800];
    snprintf(chemin, sizeof chemin, "%s/Page.png", dossier.c_str());
    ASSERT_TRUE(DoExportGraphiqueCustom(doc, kExportPNG, 2100, 2970, 150, chemin, 1, 2, 0, 1));
    for (int p : {1, 2}) {
        const std::string png = dossier + "/Page-" + std::to_string(p) + ".png", ppm = png + ".ppm";
        ASSERT_EQ(RunCommand({"convert", png, "-background", "white", "-flatten", "-depth", "8", ppm}), 0);
        EXPECT_EQ(JaunesPpm(ppm), 0) << "exported page " << p;
    }
}

// MuseScore's fugue (a landscape page) and its piano piece (two staves,
// voices, cross-staff runs) opened from MusicXML and printed: the job has
// the pages the layout counts, its texts are real glyphs, and Ghostscript
// renders every page, at 72 and 300 dpi, with staves and notes inked, the
// ink clear of the paper's edges.
TEST_F(SortiesFugue, TheDemosPrintEveryPageWithItsStavesInsideThePaper)
{
    for (const char *nom : {"Fugue_1", "Reunion"}) {
        SCOPED_TRACE(nom);
        if (demos_muse_score_test_support::SourceDemo(nom).empty() || !demos_muse_score_test_support::MuseScoreInstalle())
            GTEST_SKIP() << "MuseScore 3 and its demos are not installed";
        const std::string xml = demos_muse_score_test_support::DemoConvertie(nom, "musicxml");
        ASSERT_FALSE(xml.empty()) << "mscore3 could not convert " << nom;
        OublieEtatVuePage(doc);
        LibereMiseEnPage(partition);
        LibereDocumentNatif(doc);
        doc = AlloueDocument();
        ASSERT_EQ(OuvreDocumentParType(doc, xml.c_str(), -1, false, kTypeDetecte, 0, true, true), 1);
        partition = doc->partitionCourante;
        const std::string dossier = TestPath(nom);
        mkdir(dossier.c_str(), 0700);
        snprintf(doc->titre, sizeof doc->titre, "%s.zel", nom);
        snprintf(doc->cheminDossier, sizeof doc->cheminDossier, "%s/", dossier.c_str());
        TraiteMenuVues(doc, kItemVuePage);
        const int16_t pages = GetNbPages(partition);
        ASSERT_GE(pages, 1);

        ASSERT_EQ(ImprimeDocument(doc, 1, 1, 1, 0), 1);
        const std::string job = dossier + "/job.ps";
        ASSERT_EQ(rename((std::string(getenv("PRINT_STUB_DIR")) + "/lp-job.ps").c_str(), job.c_str()), 0);
        const std::vector<unsigned char> ps = ReadFileBytes(job);
        const std::string texte(ps.begin(), ps.end());
        const size_t n = texte.find("%%Pages: ");
        ASSERT_NE(n, std::string::npos);
        EXPECT_EQ(atoi(texte.c_str() + n + 9), pages) << "the job against the layout";
        // Fugue_1 is set on a landscape page.
        const size_t cadre = texte.find("%%BoundingBox:");
        ASSERT_NE(cadre, std::string::npos);
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        ASSERT_EQ(sscanf(texte.c_str() + cadre + 14, "%d %d %d %d", &x0, &y0, &x1, &y1), 4);
        const bool paysage = x1 - x0 > y1 - y0;
        EXPECT_EQ(paysage, std::string(nom) == "Fugue_1");
        // The texts are set in real glyphs: the title, the composer and
        // the staff names come back as text from the job.
        const std::string pdf = dossier + "/job.pdf";
        ASSERT_EQ(RunCommand({"ps2pdf", job, pdf}), 0);
        std::string lu;
        ASSERT_EQ(RunCommand({"pdftotext", pdf, "-"}, &lu), 0);
        const std::vector<std::string> mots = std::string(nom) == "Fugue_1"
                                                  ? std::vector<std::string>{"Fugue #1", "Marc Sabatella", "Violin II",
                                                                             "Viola", "Violoncello"}
                                                  : std::vector<std::string>{"Reunion", "Marc Sabatella", "Piano",
                                                                             "Pno."};
        for (const std::string &mot : mots)
            EXPECT_NE(lu.find(mot), std::string::npos) << mot << " in: " << lu.substr(0, 300);
        for (int dpi : {72, 300}) {
            SCOPED_TRACE(std::to_string(dpi) + " dpi");
            const std::string motif = dossier + "/p" + std::to_string(dpi) + "-%d.pgm";
            ASSERT_EQ(RunCommand({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pgmraw",
                                  "-r" + std::to_string(dpi), "-sOutputFile=" + motif, job}),
                      0);
            for (int p = 1; p <= pages; p++) {
                SCOPED_TRACE("page " + std::to_string(p));
                const std::vector<unsigned char> octets =
                    ReadFileBytes(dossier + "/p" + std::to_string(dpi) + "-" + std::to_string(p) + ".pgm");
                const std::string pgm(octets.begin(), octets.end());
                page_encre::Page rendu, page;
                const unsigned char *px = PixelsPgm(pgm, &rendu.largeur, &rendu.hauteur);
                ASSERT_NE(px, nullptr);
                rendu.gris.assign(px, px + (size_t)rendu.largeur * rendu.hauteur);
                page = rendu;
                if (paysage) {
                    // Turned back upright: the job lays a landscape page
                    // on the paper a quarter turn to the left.
                    page.largeur = rendu.hauteur;
                    page.hauteur = rendu.largeur;
                    for (int y = 0; y < page.hauteur; y++)
                        for (int x = 0; x < page.largeur; x++)
                            page.gris[(size_t)y * page.largeur + x] =
                                rendu.gris[(size_t)x * rendu.largeur + (rendu.largeur - 1 - y)];
                }
                const std::vector<page_encre::Lignes> portees = page_encre::Portees(page);
                EXPECT_GE(portees.size(), 4u) << "staves on the page";
                // Heads, rests and stems: columns with ink between the
                // staff lines that no bar line fills from top to bottom,
                // at least a head's width of them on every staff.
                int noteesPortees = 0;
                for (const page_encre::Lignes &l : portees) {
                    int colonnes = 0;
                    for (int x = l.gauche; x < l.droite; x++) {
                        const int encre = page_encre::EncreHorsLignes(page, l, x, x + 1, (int)l.y[0], (int)l.Bas());
                        int pleine = 0;
                        for (int y = (int)l.y[0]; y < (int)l.Bas(); y++)
                            pleine += page.Sombre(x, y);
                        colonnes += encre > 0 && pleine < (int)((l.Bas() - l.y[0]) * 0.9f);
                    }
                    noteesPortees += colonnes >= (int)l.sp;
                }
                EXPECT_EQ(noteesPortees, (int)portees.size()) << "every staff has notes";
                // A band of 3 mm along each edge stays white.
                const int bord = dpi * 3 / 25;
                EXPECT_EQ(page.Encre(0, page.largeur, 0, bord), 0.0f) << "top";
                EXPECT_EQ(page.Encre(0, page.largeur, page.hauteur - bord, page.hauteur), 0.0f) << "bottom";
                EXPECT_EQ(page.Encre(0, bord, 0, page.hauteur), 0.0f) << "left";
                EXPECT_EQ(page.Encre(page.largeur - bord, page.largeur, 0, page.hauteur), 0.0f) << "right";
            }
            struct stat st;
            EXPECT_NE(stat((dossier + "/p" + std::to_string(dpi) + "-" + std::to_string(pages + 1) + ".pgm").c_str(),
                           &st),
                      0)
                << "no page past the layout's";
        }
    }
}

// The keyboard map's reference sheet goes through the same print job: the
// sheet's own pages are counted and drawn, no score settings involved.
TEST(ImpressionClavier, TheReferenceSheetPrintsThroughTheOneJob)
{
    UsePrivateFontConfig();
    TeloGetFontList();
    InitPreferences();
    StubsImpression();
    const uint8_t apercu = Prefs.ModeAppercu;
    Prefs.ModeAppercu = 1; // no settings dialog
    ImprimeClavier();
    Prefs.ModeAppercu = apercu;
    EXPECT_GE(PagesDernierTravail(), 1);
}

} // namespace
