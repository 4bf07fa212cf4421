// The print record and the print job: TPRINT64.PRM read and written back,
// the resolution copies over a print manager whose resolution list is
// chosen here, and DoPrint over logging print commands on PATH, its spool
// file rendered by Ghostscript. The print manager's resolution list, the
// job dialog and the platform's resolution answer are doubles of this file.
#include "BreImpression.h"
#include "BrePrintRecord.h"

#include "BreAlertes.h"
#include "BreDocument.h"
#include "BreFiles.h"
#include "ColorManager.h"
#include "Memory.h"
#include "Preferences.h"
#include "PrintingMgr.h"
#include "QuickDraw.h"
#include "SIMPRIMEMarges.h"
#include "SMISEPAG.h"
#include "PageImpressionTestSupport.h"
#include "SDESPAGE.h"
#include "TeloAntiAlaisDraw.h"
#include "Shapes.h"
#include "PgmTestSupport.h"
#include "SoundCapture.h"
#include "StubsImpressionTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <dlfcn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace bre_impression_test {

namespace {

// Resolutions the print manager lists (empty: the library's own answer),
// the one the platform refuses (0: none), and the calls seen.
std::vector<int16_t> gResolutions;
int16_t gRefusee;
int gAppelsResolutions;
int gDialoguesTravail;

template <typename F> F Suivante(const char *nom) { return (F)dlsym(RTLD_NEXT, nom); }

} // namespace

extern "C" int16_t PrGeneral(Ptr bloc)
{
    TGnlData *tete = (TGnlData *)bloc;
    if (tete && tete->iOpCode == kPrGetRslData && !gResolutions.empty()) {
        gAppelsResolutions++;
        TGetRslBlk *b = (TGetRslBlk *)bloc;
        b->iError = 0;
        b->iRslRecCnt = (int16_t)gResolutions.size();
        for (size_t i = 0; i < gResolutions.size(); i++)
            b->rgRslRec[i] = TRslRec{gResolutions[i], gResolutions[i]};
        return 0;
    }
    if (tete && tete->iOpCode == kPrGetRslData)
        gAppelsResolutions++;
    return Suivante<int16_t (*)(Ptr)>("PrGeneral")(bloc);
}

extern "C" void SystemDependantSetPrinterResolution(Handle record, double dpi)
{
    if ((int16_t)dpi == gRefusee)
        return;
    Suivante<void (*)(Handle, double)>("SystemDependantSetPrinterResolution")(record, dpi);
}

extern "C" Boolean PrJobDialog(Handle)
{
    gDialoguesTravail++;
    return true;
}

namespace {

std::string gStubs;

// Logging print commands first on PATH, offering the one printer "P".
void StubsImpression()
{
    gStubs = stubs_impression::StubsImpressionLp();
    mkdir(TestPath("ppd").c_str(), 0700);
    WinterPrSetPPDFolder(TestPath("ppd").c_str());
}

std::string Texte(const std::string &chemin)
{
    std::vector<unsigned char> o = ReadFileBytes(chemin);
    return std::string(o.begin(), o.end());
}

std::string CheminPrm() { return std::string(GetDossierReglages()) + "TPRINT64.PRM"; }

int16_t Mot(Handle h, int offset)
{
    int16_t v;
    memcpy(&v, *h + offset, 2);
    return v;
}

void EcritMot(Handle h, int offset, int16_t v) { memcpy(*h + offset, &v, 2); }

class RecordImpression : public ::testing::Test {
protected:
    void SetUp() override
    {
        StubsImpression();
        gResolutions.clear();
        gRefusee = 0;
        gAppelsResolutions = 0;
        gDialoguesTravail = 0;
    }
};

// What the settings file holds decides whether the record is read: a
// record marked by a value of its own survives a restart byte for byte;
// a foreign, short or cut file gives the defaults, without the mark.
TEST_F(RecordImpression, SettingsFileIsReadOnlyWhenWhole)
{
    // A valid record with two-sided printing chosen, as a job would leave it.
    Handle modele = NewHandleMem(16, TELO_FOURCC('t', 'e', 's', 't'));
    PrintDefault(modele);
    WinterPrSetChoiceValueByName(modele, "bothsides", "1");
    const uint32_t n = (uint32_t)GetTailleHandle(modele);
    ASSERT_GT(n, (uint32_t)kTaillePrintRecord);
    std::string octets(*modele, n);
    DisposeHandleMem(modele);
    auto fichier = [&](char marque, uint32_t longueur, size_t donnees) {
        std::string f(1, marque);
        f.append((const char *)&longueur, 4);
        f.append(octets.substr(0, donnees));
        return f;
    };
    const struct {
        const char *cas;
        bool present;
        std::string contenu;
        bool lu;
    } cas[] = {
        {"no file", false, "", false},
        {"another mark", true, fichier('Y', n, n), false},
        {"shorter than a record", true, fichier('X', kTaillePrintRecord - 1, kTaillePrintRecord - 1), false},
        {"length past the end", true, fichier('X', n, n - 100), false},
        {"whole", true, fichier('X', n, n), true},
    };
    for (const auto &c : cas) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // A process of its own: the record is made once per run.
            remove(CheminPrm().c_str());
            if (c.present)
                WriteFileBytes(CheminPrm(), c.contenu.data(), c.contenu.size());
            ChargePrintRecord();
            char valeur[256] = "";
            WinterPrGetChoiceValueByName(PrintRecord(), "bothsides", valeur);
            bool ok = strcmp(valeur, c.lu ? "1" : "0") == 0;
            ok = ok && SauvePrintRecord();
            const std::string ecrit = Texte(CheminPrm());
            if (c.lu)
                ok = ok && ecrit == c.contenu;
            // Written back: 'X', the length, the bytes.
            uint32_t longueur = 0;
            ok = ok && ecrit.size() > 5 && ecrit[0] == 'X';
            if (ok)
                memcpy(&longueur, ecrit.data() + 1, 4);
            ok = ok && longueur == (uint32_t)GetTailleHandle(PrintRecord()) && ecrit.size() == 5 + longueur;
            _exit(ok ? 0 : 1);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.cas;
    }
}

// The copy at the highest resolution takes the largest listed (the first
// of equals); a second switch asks the print manager nothing and reports
// no change. When 72 dpi is refused the nearest listed resolution serves
// the screen, the first of two equally near.
TEST_F(RecordImpression, ResolutionCopies)
{
    gResolutions = {300, 600, 600};
    EXPECT_TRUE(SetPrintRecordMaxResolution());
    EXPECT_EQ(Mot(PrintRecord(), kPrintRecordResolutionH), 600);
    EXPECT_EQ(gAppelsResolutions, 1);
    EXPECT_FALSE(SetPrintRecordMaxResolution());
    EXPECT_EQ(gAppelsResolutions, 1);

    gResolutions = {60, 84};
    gRefusee = 72;
    EXPECT_TRUE(SetPrintRecordScreenResolution());
    EXPECT_EQ(Mot(PrintRecord(), kPrintRecordResolutionH), 60);
    // Switching back and forth copies the page fields only.
    EXPECT_TRUE(SetPrintRecordMaxResolution());
    EXPECT_EQ(Mot(PrintRecord(), kPrintRecordResolutionH), 600);
    EXPECT_TRUE(SetPrintRecordScreenResolution());
    EXPECT_EQ(Mot(PrintRecord(), kPrintRecordResolutionH), 60);
    EXPECT_EQ(gAppelsResolutions, 2);
}

// Export's own page: both copies replaced, then the same handles back.
TEST_F(RecordImpression, PushAndPopGiveTheCopiesBack)
{
    Handle haute = PrintRecordMax();
    ASSERT_NE(haute, nullptr);
    const PageSetup propre = {0, 300, 300, {0, 0, 3000, 2000}};
    Ptr sauvegarde = PushPrintRecordCopies(&propre);
    ASSERT_NE(sauvegarde, nullptr);
    Handle export_ = PrintRecordMax();
    ASSERT_NE(export_, haute);
    EXPECT_EQ(memcmp(*export_ + 2, &propre, sizeof propre), 0);
    EXPECT_EQ(memcmp(*export_ + kPrintRecordPapier, &propre.page, sizeof(Rect)), 0) << "paper = page";
    EXPECT_TRUE(SetPrintRecordScreenResolution());
    EXPECT_EQ(Mot(PrintRecord(), kPrintRecordResolutionH), 300);
    PopPrintRecordCopies(sauvegarde);
    EXPECT_EQ(PrintRecordMax(), haute);

    // Without copies before the push, none after it: the next switch asks
    // the print manager again.
    DisposePrintRecordCopies();
    const int avant = gAppelsResolutions;
    PopPrintRecordCopies(PushPrintRecordCopies(&propre));
    EXPECT_TRUE(SetPrintRecordMaxResolution());
    EXPECT_EQ(gAppelsResolutions, avant + 1);
}

// Pages of a synthetic document: page p paints a one-inch square p inches
// from the page's left edge, one inch down; there are `sNbPages` of them
// (a count of -1 answers -1 to every call).
int16_t sNbPages = 3;
std::vector<int16_t> sPagesDessinees;

int16_t DessineCarre(SDoc *, ReglagesPartition *, void *, int16_t page, int16_t, int16_t, PageSetup *infos)
{
    if (sNbPages < 0)
        return -1;
    if (page != 9999) {
        sPagesDessinees.push_back(page);
        const float pouce = infos->resolutionH;
        const FRect r = {page * pouce, pouce, (page + 1) * pouce, 2 * pouce};
        FForeColor(0, 0, 0, 255);
        FPaintRect(&r);
    }
    return page < sNbPages ? (int16_t)(page + 1) : (int16_t)-sNbPages;
}

// The dark column runs across row y of a Ghostscript grey page.
std::vector<std::pair<int, int>> Sombres(const std::string &pgm, int y)
{
    std::vector<std::pair<int, int>> runs;
    int l = 0, h = 0;
    const unsigned char *p = PixelsPgm(pgm, &l, &h);
    if (!p || y >= h)
        return runs;
    p += (size_t)y * l;
    for (int x = 0; x < l; x++) {
        if (p[x] >= 128)
            continue;
        int fin = x;
        while (fin + 1 < l && p[fin + 1] < 128)
            fin++;
        runs.push_back({x, fin});
        x = fin;
    }
    return runs;
}

class TravailImpression : public RecordImpression {
protected:
    void SetUp() override
    {
        RecordImpression::SetUp();
        sNbPages = 3;
        sPagesDessinees.clear();
        StartPort();
    }
    void StartPort()
    {
        port_ = (GrafPtr)NewPtrMemClear(sizeof(GrafPort), TELO_FOURCC('t', 'e', 's', 't'));
        OpenPort(port_);
        _SetPort(port_);
    }
    void TearDown() override
    {
        ClosePort(port_);
        DisposePtrMem((Ptr)port_);
    }
    // As the job dialog leaves them: the range in the record's value and
    // header, the copies in the header.
    void Plage(int16_t premiere, int16_t derniere, int16_t copies)
    {
        Handle r = PrintRecord();
        const std::string plage = std::to_string(premiere) + "-" + std::to_string(derniere);
        WinterPrSetChoiceValueByName(r, "~page-range", plage.c_str());
        r = PrintRecord();
        EcritMot(r, kPrintRecordPremierePage, premiere);
        EcritMot(r, kPrintRecordDernierePage, derniere);
        EcritMot(r, kPrintRecordCopies, copies);
    }
    std::string Job() { return Texte(gStubs + "/lp-job.ps"); }
    std::vector<std::string> Args()
    {
        std::vector<std::string> v;
        std::string t = Texte(gStubs + "/lp-args"), ligne;
        for (char c : t) {
            if (c == '\n') {
                v.push_back(ligne);
                ligne.clear();
            } else {
                ligne += c;
            }
        }
        return v;
    }
    GrafPtr port_ = nullptr;
};

// Range 2 to 3, two copies, no job dialog: one job whose pages are 2, 2,
// 3, 3, each page's square one inch further right on paper. The pages are
// chosen here: the printer keeps every page it is given.
TEST_F(TravailImpression, RangeAndCopiesReachOneJob)
{
    Plage(2, 3, 2);
    EXPECT_EQ(DoPrint(nullptr, nullptr, DessineCarre, nullptr, nullptr, nullptr, nullptr, 0), 0);
    EXPECT_EQ(gDialoguesTravail, 0);
    EXPECT_EQ(sPagesDessinees, (std::vector<int16_t>{2, 3}));
    const std::string job = Job();
    ASSERT_NE(job.find("%%Pages: 4\n"), std::string::npos) << job.substr(0, 200);
    const std::vector<std::string> args = Args();
    ASSERT_GE(args.size(), 4u);
    EXPECT_EQ(args[2], "-t");
    EXPECT_EQ(args[3], "Printing...");
    EXPECT_EQ(args[1], "1") << "the copies are made here, not by lp";

    // At 72 dpi the square spans 72 columns, p inches from the page's left,
    // which lies the paper's margin inside the sheet.
    SetPrintRecordMaxResolution();
    Handle r = PrintRecord();
    const int16_t dpi = Mot(r, kPrintRecordResolutionH);
    const int marge = -Mot(r, kPrintRecordPapier + 2) * 72 / dpi, haut = -Mot(r, kPrintRecordPapier) * 72 / dpi;
    SetPrintRecordScreenResolution();
    if (!HaveCommand("gs"))
        GTEST_SKIP() << "Ghostscript is not installed";
    std::string gs;
    ASSERT_EQ(RunCommand({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pgmraw", "-r72", "-sPAPERSIZE=a4",
                          "-sOutputFile=" + gStubs + "/page%d.pgm", gStubs + "/lp-job.ps"},
                         &gs),
              0)
        << "Ghostscript rejected the print job: " << gs;
    const int pages[4] = {2, 2, 3, 3};
    for (int k = 0; k < 4; k++) {
        const std::string pgm = Texte(gStubs + "/page" + std::to_string(k + 1) + ".pgm");
        const auto runs = Sombres(pgm, haut + 108);
        ASSERT_EQ(runs.size(), 1u) << "page " << k + 1;
        EXPECT_NEAR(runs[0].first, marge + 72 * pages[k], 1) << "page " << k + 1;
        EXPECT_NEAR(runs[0].second, marge + 72 * pages[k] + 71, 1) << "page " << k + 1;
    }
}

// A job names itself after the document's file, without its extension;
// zero copies print one; a draw procedure that answers -1 to the count
// prints page 1 once.
TEST_F(TravailImpression, JobTitleCopiesAndCount)
{
    SDoc *doc = (SDoc *)NewPtrMemClear(sizeof(SDoc), TELO_FOURCC('t', 'e', 's', 't'));
    snprintf(doc->titre, sizeof doc->titre, "Song.zel");
    Plage(1, 9999, 0);
    sNbPages = 1;
    EXPECT_EQ(DoPrint(doc, nullptr, DessineCarre, nullptr, nullptr, nullptr, nullptr, 1), 0);
    EXPECT_EQ(gDialoguesTravail, 1);
    EXPECT_NE(Job().find("%%Pages: 1\n"), std::string::npos);
    std::vector<std::string> args = Args();
    ASSERT_GE(args.size(), 4u);
    EXPECT_EQ(args[3], "Song");
    DisposePtrMem((Ptr)doc);

    remove((gStubs + "/lp-job.ps").c_str());
    Plage(1, 9999, 1);
    sNbPages = -1;
    EXPECT_EQ(DoPrint(nullptr, nullptr, DessineCarre, nullptr, nullptr, nullptr, nullptr, 0), 0);
    EXPECT_NE(Job().find("%%Pages: 1\n"), std::string::npos);
    EXPECT_FALSE(EstImpressionEnCours());
}

// A score never saved goes by its title's first line, else by the name its
// window shows ("Untitled"): "Printing..." is for jobs of no document.
TEST_F(TravailImpression, AnUnsavedScoreNamesItsJobAfterItsTitle)
{
    struct Cas {
        const char *titre, *attendu;
    };
    const Cas cas[] = {{"Evening Song\r(Abendlied)", "Evening Song"}, {"", "Untitled"}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.attendu);
        SDoc *doc = (SDoc *)NewPtrMemClear(sizeof(SDoc), TELO_FOURCC('t', 'e', 's', 't'));
        snprintf(doc->natif.titres[0].texte, sizeof doc->natif.titres[0].texte, "%s", c.titre);
        Plage(1, 9999, 1);
        sNbPages = 1;
        EXPECT_EQ(DoPrint(doc, nullptr, DessineCarre, nullptr, nullptr, nullptr, nullptr, 0), 0);
        const std::vector<std::string> args = Args();
        ASSERT_GE(args.size(), 4u);
        EXPECT_EQ(args[3], c.attendu);
        DisposePtrMem((Ptr)doc);
    }
}

// A failing lp fails the job: its error is the answer and the user is
// told; a cancelled job dialog prints nothing and is no failure.
TEST_F(TravailImpression, APrinterFailureIsReported)
{
    WriteFileBytes(gStubs + "/lp-status", "1", 1);
    Plage(1, 9999, 1);
    RemetAZeroRapportsErreurs();
    EXPECT_EQ(DoPrint(nullptr, nullptr, DessineCarre, nullptr, nullptr, nullptr, nullptr, 0), kPrIOAbort);
    ASSERT_GE(GetNbRapportsErreurs(), 1);
    EXPECT_NE(std::string(GetDernierRapportErreur()).find("PrCloseDoc"), std::string::npos);
}

// Draft printing lightens each colour byte towards white by the level;
// the opacity byte stays.
TEST(BrouillonImpression, ColourBytesMoveTowardsWhite)
{
    uint8_t pixels[12] = {0, 0, 0, 255, 255, 255, 255, 0, 100, 10, 200, 77};
    EclaircitPixelsBrouillon(pixels, 3, 0.5f);
    const uint8_t attendus[12] = {127, 127, 127, 255, 255, 255, 255, 0, 177, 132, 227, 77};
    EXPECT_EQ(memcmp(pixels, attendus, sizeof pixels), 0);
}

// A document page of its own twice as wide as the printer's and as tall
// prints at half size both ways (one factor), or squeezed across only
// (a factor per axis).
TEST_F(TravailImpression, OwnPageFormatFitsThePrinterPage)
{
    SetPrintRecordMaxResolution();
    Handle r = PrintRecord();
    const int16_t dpi = Mot(r, kPrintRecordResolutionV);
    Rect page;
    memcpy(&page, *r + kPrintRecordPage, sizeof page);
    SDoc *doc = (SDoc *)NewPtrMemClear(sizeof(SDoc), TELO_FOURCC('t', 'e', 's', 't'));
    // The document's page in points.
    doc->natif.rectPage = {0, 0, (int16_t)(page.bottom * 72 / dpi), (int16_t)(2 * page.right * 72 / dpi)};
    for (uint8_t mode : {1, 2}) {
        doc->natif.papierPerso = mode;
        Rect cible = {0, 0, 1000, 1000};
        AjusteRectFormatPropre(doc, &cible);
        EXPECT_NEAR(cible.right, 500, 2) << (int)mode;
        EXPECT_NEAR(cible.bottom, mode == 1 ? 500 : 1000, 2) << (int)mode;
    }
    doc->natif.papierPerso = 0;
    float fx = 0, fy = 0;
    EXPECT_FALSE(GetEchellesFormatPropre(doc, &fx, &fy));
    EXPECT_EQ(fx, 1.0f);
    EXPECT_EQ(fy, 1.0f);
    DisposePtrMem((Ptr)doc);
}

// A box over the middle eight tenths of the recorded page, whatever its size.
int16_t DessineCadre(SDoc *, ReglagesPartition *, void *, int16_t page, int16_t, int16_t, PageSetup *infos)
{
    if (page != 9999) {
        const Rect &p = infos->page;
        const float l = (float)(p.right - p.left), h = (float)(p.bottom - p.top);
        const FRect r = {p.left + l * 0.1f, p.top + h * 0.1f, p.left + l * 0.9f, p.top + h * 0.9f};
        FForeColor(0, 0, 0, 255);
        FPaintRect(&r);
    }
    return (int16_t)-1;
}

// The bounding box of a Ghostscript grey page's pixels darker than the
// threshold: left, top, right, bottom; all -1 when the page is blank.
std::vector<int> BoiteSombre(const std::string &pgm, int seuil = 128)
{
    std::vector<int> b = {-1, -1, -1, -1};
    int l = 0, h = 0;
    const unsigned char *p = PixelsPgm(pgm, &l, &h);
    for (int y = 0; p && y < h; y++)
        for (int x = 0; x < l; x++)
            if (p[(size_t)y * l + x] < seuil) {
                if (b[0] < 0 || x < b[0])
                    b[0] = x;
                if (b[1] < 0)
                    b[1] = y;
                b[2] = std::max(b[2], x);
                b[3] = y;
            }
    return b;
}

// A landscape Letter page of the score's own (an imported MusicXML page)
// prints in every page mode, directly or as a draft's image, without being
// stretched, on landscape paper:
// the box drawn over the page's middle keeps the page's proportions on
// paper, one scale across and down, and sits where it sits on the page.
TEST_F(TravailImpression, ALandscapeOwnPagePrintsUnstretchedInEveryMode)
{
    if (!HaveCommand("gs"))
        GTEST_SKIP() << "Ghostscript is not installed";
    SDoc *doc = (SDoc *)NewPtrMemClear(sizeof(SDoc), TELO_FOURCC('t', 'e', 's', 't'));
    snprintf(doc->titre, sizeof doc->titre, "Fugue.zel");
    doc->natif.rectPapier = {0, 0, 612, 792};
    doc->natif.rectPage = {0, 0, 612, 792};
    SetPrintRecordMaxResolution();
    Handle r = PrintRecord();
    const int marge = -Mot(r, kPrintRecordPapier + 2) * 72 / Mot(r, kPrintRecordResolutionH);
    SetPrintRecordScreenResolution();
    // Each page mode printed directly, and one through the draft's image.
    const std::pair<uint8_t, Boolean> passes[] = {{0, false}, {1, false}, {2, false}, {3, false}, {1, true}};
    for (const auto &passe : passes) {
        const uint8_t mode = passe.first;
        SCOPED_TRACE("page mode " + std::to_string(mode) + (passe.second ? ", draft" : ""));
        doc->natif.papierPerso = mode;
        SetImpressionBrouillon(passe.second, 0.3f);
        remove((gStubs + "/lp-job.ps").c_str());
        Plage(1, 9999, 1);
        ASSERT_EQ(DoPrint(doc, nullptr, DessineCadre, nullptr, nullptr, nullptr, nullptr, 0), 0);
        PageSetup propre;
        memset(&propre, 0, sizeof propre);
        GetPageSetupDocument(doc, &propre);
        const float largeurPage = propre.page.right - propre.page.left;
        const float hauteurPage = propre.page.bottom - propre.page.top;
        std::string gs;
        ASSERT_EQ(RunCommand({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pgmraw", "-r72",
                              "-sPAPERSIZE=a4", "-sOutputFile=" + gStubs + "/cadre.pgm", gStubs + "/lp-job.ps"},
                             &gs),
                  0)
            << "Ghostscript rejected the print job: " << gs;
        const std::vector<int> b = BoiteSombre(Texte(gStubs + "/cadre.pgm"));
        ASSERT_GE(b[0], 0) << "nothing printed";
        // A landscape page of the score's own goes on landscape paper: the
        // job turns it on the sheet, its left edge along the sheet's top and
        // its top along the sheet's right.
        // A page of the printer's own stays upright.
        const bool paysage = mode != 0;
        EXPECT_EQ(Job().find("-90 rotate") != std::string::npos, paysage) << "the page's paper is not "
                                                                          << (paysage ? "landscape" : "portrait");
        // The box along the page's width and height, and its offset from
        // the page's left edge, in pixels of the sheet.
        const int largeurBoite = paysage ? b[3] - b[1] + 1 : b[2] - b[0] + 1;
        const int hauteurBoite = paysage ? b[2] - b[0] + 1 : b[3] - b[1] + 1;
        int l = 0, h = 0;
        ASSERT_TRUE(PixelsPgm(Texte(gStubs + "/cadre.pgm"), &l, &h));
        const int depuisGauche = paysage ? b[1] : b[0];
        const int depuisHaut = paysage ? l - 1 - b[2] : b[1];
        // Pixels of paper per unit of the recorded page, across and down.
        const float sx = (float)largeurBoite / (0.8f * largeurPage);
        const float sy = (float)hauteurBoite / (0.8f * hauteurPage);
        EXPECT_NEAR(sy / sx, 1.0f, 0.02f) << "box " << b[0] << "," << b[1] << " - " << b[2] << "," << b[3];
        // The box starts a tenth of the page in from the page's left, which
        // lies the paper's margin inside the sheet.
        EXPECT_NEAR((depuisGauche - marge) / (sx * largeurPage), 0.1f, 0.02f * 0.8f);
        // And a tenth of the page down from its top, along the sheet's
        // right edge when the page is turned.
        EXPECT_NEAR((depuisHaut - marge) / (sy * hauteurPage), 0.1f, 0.02f * 0.8f);
        // The box's width and height against the page's, as the preview shows them.
        EXPECT_NEAR(hauteurBoite / (float)largeurBoite, hauteurPage / largeurPage, 0.02f * hauteurPage / largeurPage);
    }
    SetImpressionBrouillon(false, 0.5f);
    DisposePtrMem((Ptr)doc);
}

// The page's box printed through an image (the preference, or the
// preview's draft menu) comes out where and as large as printed directly,
// for a page of the printer's and for a page of the score's own (recorded
// at 576 dpi against the printer's 600): Ghostscript takes the job, and
// the dark box of each way matches the direct one within 2 % of its size.
TEST_F(TravailImpression, APagePrintedThroughAnImageMatchesTheDirectPage)
{
    if (!HaveCommand("gs"))
        GTEST_SKIP() << "Ghostscript is not installed";
    SDoc *doc = (SDoc *)NewPtrMemClear(sizeof(SDoc), TELO_FOURCC('t', 'e', 's', 't'));
    struct Rend {
        SDoc *doc;
        ~Rend()
        {
            Prefs.ImprimerViaImage = 0;
            SetImpressionViaImage(false);
            SetImpressionBrouillon(false, 0.5f);
            DisposePtrMem((Ptr)doc);
        }
    } rend{doc};
    snprintf(doc->titre, sizeof doc->titre, "Song.zel");
    // An A4 page of its own, in points: the printer's sheet.
    doc->natif.rectPapier = {0, 0, 842, 595};
    doc->natif.rectPage = {0, 0, 842, 595};
    // Each way to the image: the preference, the preview's draft menu, the
    // module's switch; each page mode meets two of them.
    struct Voie {
        const char *nom;
        uint8_t mode;
        Boolean preference, viaImage, brouillon;
    };
    const Voie voies[] = {{"direct", 0, false, false, false},
                          {"preference", 0, true, false, false},
                          {"draft", 0, false, false, true},
                          {"direct", 1, false, false, false},
                          {"image", 1, false, true, false},
                          {"draft", 1, false, false, true}};
    std::vector<int> direct;
    for (const Voie &v : voies) {
        SCOPED_TRACE(std::string(v.nom) + ", page mode " + std::to_string(v.mode));
        doc->natif.papierPerso = v.mode;
        Prefs.ImprimerViaImage = v.preference;
        SetImpressionViaImage(v.viaImage);
        SetImpressionBrouillon(v.brouillon, 0.5f);
        remove((gStubs + "/lp-job.ps").c_str());
        Plage(1, 9999, 1);
        ASSERT_EQ(DoPrint(doc, nullptr, DessineCadre, nullptr, nullptr, nullptr, nullptr, 0), 0);
        const Boolean viaImage = v.preference || v.viaImage || v.brouillon;
        EXPECT_EQ(Job().find("0 _pict\n") != std::string::npos, (bool)viaImage) << "the page is one opaque image";
        std::string gs;
        ASSERT_EQ(RunCommand({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pgmraw", "-r72",
                              "-sPAPERSIZE=a4", "-sOutputFile=" + gStubs + "/voie.pgm", gStubs + "/lp-job.ps"},
                             &gs),
                  0)
            << "Ghostscript rejected the print job: " << gs.substr(0, 400);
        EXPECT_EQ(gs.find("Error"), std::string::npos) << gs.substr(0, 400);
        const std::vector<int> b = BoiteSombre(Texte(gStubs + "/voie.pgm"), 200);
        ASSERT_GE(b[0], 0) << "nothing printed";
        // The draft prints the black box at half strength.
        int l = 0, h = 0;
        const std::string pgm = Texte(gStubs + "/voie.pgm");
        const unsigned char *px = PixelsPgm(pgm, &l, &h);
        ASSERT_NE(px, nullptr);
        const int centre = px[(size_t)((b[1] + b[3]) / 2) * l + (b[0] + b[2]) / 2];
        EXPECT_NEAR(centre, v.brouillon ? 127 : 0, 8);
        if (!viaImage) {
            direct = b;
            continue;
        }
        const float largeur = (float)(direct[2] - direct[0] + 1), hauteur = (float)(direct[3] - direct[1] + 1);
        EXPECT_NEAR(b[0], direct[0], 0.02f * largeur);
        EXPECT_NEAR(b[2], direct[2], 0.02f * largeur);
        EXPECT_NEAR(b[1], direct[1], 0.02f * hauteur);
        EXPECT_NEAR(b[3], direct[3], 0.02f * hauteur);
    }
}

// The pages of a score printed as one job are recorded as one run, the
// score laid out for the first page only: Ghostscript renders each page of
// the job as it renders that page printed alone.
TEST_F(TravailImpression, AScoresPagesPrintedAsOneJobAreThePagesPrintedAlone)
{
    if (!HaveCommand("gs"))
        GTEST_SKIP() << "Ghostscript is not installed";
    InitPreferences();
    Prefs.ModeAppercu = 0;
    SetDpiEcran(72);
    SDoc *doc = AlloueDocument();
    ASSERT_NE(doc, nullptr);
    PrepareMusique();
    SetResolution(72);
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 400, 2);
    doc->partitionCourante = partition;
    (*partition)->document = doc;
    strcpy(doc->titre, "Song.zel");
    strcpy(doc->natif.titres[0].texte, "Sonate");
    GetReglagesPartitionDocument(doc, kReglagesPrincipal)->echelle = 1.0f;
    ExecuteMiseAJourPartition(partition, kMajLayout | kMajDebutsMesures | kMajTablesVues);
    auto imprime = [&](int16_t premiere, int16_t derniere) {
        remove((gStubs + "/lp-job.ps").c_str());
        Plage(premiere, derniere, 1);
        ImprimeDocument(doc, 0, 0, 0, 0);
        std::string gs;
        EXPECT_EQ(RunCommand({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pgmraw", "-r72",
                              "-sPAPERSIZE=a4", "-sOutputFile=" + gStubs + "/job%d.pgm", gStubs + "/lp-job.ps"},
                             &gs),
                  0)
            << gs.substr(0, 400);
        std::vector<std::string> pages;
        for (int k = 1; k <= derniere - premiere + 1; k++) {
            pages.push_back(Texte(gStubs + "/job" + std::to_string(k) + ".pgm"));
            EXPECT_FALSE(pages.back().empty()) << "page " << k << " of " << premiere << " to " << derniere;
        }
        return pages;
    };
    const std::vector<std::string> job = imprime(1, 3);
    ASSERT_EQ(job.size(), 3u);
    for (int16_t p = 1; p <= 3; p++) {
        const std::vector<std::string> seule = imprime(p, p);
        ASSERT_EQ(seule.size(), 1u);
        int l = 0, h = 0, ink = 0;
        const unsigned char *px = PixelsPgm(seule[0], &l, &h);
        ASSERT_NE(px, nullptr) << "page " << p;
        for (int i = 0; i < l * h; i++)
            ink += px[i] < 128;
        EXPECT_GT(ink, 2000) << "page " << p << " has music on it";
        EXPECT_TRUE(job[(size_t)p - 1] == seule[0]) << "page " << p;
    }
    LibereMiseEnPage(partition);
    LibereDocumentNatif(doc);
}

} // namespace

}  // namespace bre_impression_test
