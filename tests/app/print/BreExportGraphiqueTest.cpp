// Picture export of score pages: page file names, the export size and its
// checks, the PICT and FPCT writers, and runs of pages of a laid-out piano
// score written as PNG (read back by the PNG header and its "Comment"
// text), one EPS, one SVG and one PDF document, with existing page files
// asked about once and a file that cannot be opened reported as a failure.
#include "PageImpressionTestSupport.h"

#include "BreAlertes.h"
#include "BreDossiers.h"
#include "BreExportGraphique.h"
#include "FPictRecord.h"
#include "Memory.h"
#include "Pictures.h"
#include "ImageCarreTestSupport.h"
#include "PgmTestSupport.h"
#include "PixelTestSupport.h"
#include "SoundCapture.h"
#include "TeloAntiAlaisDraw.h"
#include "TestSupport.h"
#include "VuesDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace bre_export_graphique_test {

namespace {

std::string Lit(const std::string &chemin)
{
    const std::vector<unsigned char> o = ReadFileBytes(chemin);
    return std::string(o.begin(), o.end());
}

bool Existe(const std::string &chemin)
{
    struct stat st;
    return stat(chemin.c_str(), &st) == 0;
}

uint32_t Grand32(const std::string &o, size_t i)
{
    return (uint32_t)(uint8_t)o[i] << 24 | (uint32_t)(uint8_t)o[i + 1] << 16 | (uint32_t)(uint8_t)o[i + 2] << 8 |
           (uint8_t)o[i + 3];
}

// The value of a PNG tEXt chunk, "" when absent.
std::string TextePng(const std::string &png, const std::string &cle)
{
    for (size_t i = 8; i + 8 <= png.size();) {
        const uint32_t n = Grand32(png, i);
        const std::string type = png.substr(i + 4, 4);
        if (type == "tEXt" && png.compare(i + 8, cle.size() + 1, cle + std::string(1, '\0')) == 0)
            return png.substr(i + 8 + cle.size() + 1, n - cle.size() - 1);
        i += 12 + n;
    }
    return "";
}

TEST(NomsExport, EachPageGetsItsNumberBeforeTheFormatsExtension)
{
    struct Cas {
        int32_t format;
        const char *nom;
        int16_t page;
        const char *attendu;
    } cas[] = {
        {kExportPNG, "Song.pdf", 1, "Song-1.png"},   // a known extension is replaced
        {kExportPNG, "Song.pdf", 3, "Song-3.png"},
        {kExportPNG, "Song.PNG", 2, "Song-2.png"},   // compared without regard to case
        {kExportPNG, "Song.final", 1, "Song.final-1.png"}, // an unknown one stays in the base
        {kExportPNG, "Song.png", 0, "Song.png"},     // no page number below page 1
        {kExportEPS, "/a/b/Song.png", 3, "/a/b/Song-3.eps"},
        {kExportSVG, "Song", 0, "Song.svg"},
        {kExportPICT, "x.fpct", 2, "x-2.pct"},
    };
    for (const Cas &c : cas) {
        char sortie[800];
        NomFichierPageExport(c.format, c.nom, c.page, sortie);
        EXPECT_STREQ(sortie, c.attendu) << c.nom << " page " << c.page;
    }
}

// The save dialog proposes the document's name with the format's
// extension, the same at every opening, whatever the document was read
// from.
TEST(NomsExport, TheProposalIsTheDocumentsNameWithTheFormatsExtension)
{
    static SDoc doc;
    struct Cas {
        const char *titre;
        int32_t format;
        const char *attendu;
    } cas[] = {
        {"Song.zel", kExportPDF, "Song.pdf"},
        {"Song.zel", kExportPNG, "Song.png"},
        {"Tridal.musicxml", kExportEPS, "Tridal.eps"},
        {"Air", kExportSVG, "Air.svg"},
        {"", kExportPDF, "Anonyme.pdf"},
    };
    for (const Cas &c : cas) {
        snprintf(doc.titre, sizeof doc.titre, "%s", c.titre);
        for (int fois = 0; fois < 2; fois++) {
            char sortie[800];
            NomProposeExportGraphique(&doc, c.format, sortie);
            EXPECT_STREQ(sortie, c.attendu) << c.titre;
        }
    }
}

// The page field and the page count take digits: "4/lyrics2v.zel" typed
// there keeps only its digits, while editing keys, command keys and the
// other fields are left alone.
TEST(TailleExport, PageFieldsTakeDigitsOnly)
{
    struct Cas {
        int16_t item;
        char touche;
        uint16_t modificateurs;
        bool refusee;
    } cas[] = {
        {6, '4', 0, false}, {6, '/', 0, true},   {6, 'l', 0, true},    {8, 'y', 0, true},    {8, '9', 0, false},
        {6, '\b', 0, false}, {6, 0x1C, 0, false}, {6, '\t', 0, false}, {6, 'a', cmdKey, false},
        {3, 'x', 0, false},  {0, 'x', 0, false},
    };
    for (const Cas &c : cas) {
        EventRecord e = {};
        e.what = keyDown;
        e.message = (uint8_t)c.touche;
        e.modifiers = c.modificateurs;
        EXPECT_EQ(ToucheRefuseeExport(c.item, &e), c.refusee) << "item " << c.item << " key " << (int)c.touche;
    }
    std::string garde;
    for (char t : std::string("4/lyrics2v.zel")) {
        EventRecord e = {};
        e.what = keyDown;
        e.message = (uint8_t)t;
        if (!ToucheRefuseeExport(6, &e))
            garde += t;
    }
    EXPECT_EQ(garde, "42");
}

TEST(TailleExport, FirstRunSizeTextAndPixels)
{
    int16_t l, h, r;
    GetTailleExportGraphique(&l, &h, &r);
    EXPECT_EQ(l, 200);
    EXPECT_EQ(h, 280);
    EXPECT_EQ(r, 300);
    char texte[64];
    TexteTailleExport(texte, sizeof texte);
    EXPECT_STREQ(texte, "20.0 mm x 28.0 mm x 300 dpi");
    Rect rect;
    GetRectExportGraphique(200, 280, 300, &rect);
    // 200 x 300 / 254 = 236.2 and 280 x 300 / 254 = 330.7, truncated.
    EXPECT_EQ(rect.right, 236);
    EXPECT_EQ(rect.bottom, 330);
    EXPECT_EQ(GetFormatExportGraphique(), kExportPDF);
    // A4 in points: 595 x 842 -> 2100 x 2970 tenths (nearest half mm).
    EXPECT_EQ(PointsVersDixiemesExport(595), 2100);
    EXPECT_EQ(PointsVersDixiemesExport(842), 2970);
}

TEST(TailleExport, SizeDialogFieldsAreCheckedAndPixelsKeptIn16Bits)
{
    struct Cas {
        const char *l, *h, *r;
        int16_t fautif;    // first refused field, 0 accepted
        uint32_t refuses;  // every refused field
        int16_t vl, vh, vr;
    } cas[] = {
        {"20", "28", "300", 0, 0, 200, 280, 300},
        {"10.04", "28", "300", 0, 0, 100, 280, 300}, // read 10, stored as 100
        {"5", "28", "300", 3, 1u << 3, 0, 0, 0},
        {"9.9", "28", "300", 3, 1u << 3, 0, 0, 0},   // read as 9
        {"20", "9", "5", 4, 1u << 4 | 1u << 5, 0, 0, 0},
        {"20", "28", "9", 5, 1u << 5, 0, 0, 0},
        {"5000", "28", "300", 3, 1u << 3, 0, 0, 0},  // 59055 pixels wide
        {"200", "400", "2400", 4, 1u << 4, 0, 0, 0}, // 37795 pixels high
        {"200", "280", "2400", 0, 0, 2000, 2800, 2400}, // 18897 x 26456 fit
        {"4000", "28", "10", 3, 1u << 3, 0, 0, 0},   // 40000 tenths do not fit
    };
    for (const Cas &c : cas) {
        int16_t l = 0, h = 0, r = 0;
        uint32_t refuses = 0;
        EXPECT_EQ(VerifieTailleExport(c.l, c.h, c.r, &l, &h, &r, &refuses), c.fautif) << c.l << " " << c.h << " " << c.r;
        EXPECT_EQ(refuses, c.refuses) << c.l << " " << c.h << " " << c.r;
        if (c.fautif == 0) {
            EXPECT_EQ(l, c.vl);
            EXPECT_EQ(h, c.vh);
            EXPECT_EQ(r, c.vr);
        }
    }
}

class Ecrivains : public ImageCarreNoir {
protected:
    Ecrivains() : ImageCarreNoir(100, R(0, 0, 100, 100)) {}
};

TEST_F(Ecrivains, FpctIsWrittenWholeAndAShortWriteFails)
{
    ASSERT_FALSE(TeloIsQDLegacyPicHandle(pic));
    const std::string chemin = TestPath("p.fpct");
    FILE *f = fopen(chemin.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(EcritPictureFPCT(pic, f));
    fclose(f);
    EXPECT_EQ(Lit(chemin), std::string(*pic, (size_t)GetTailleHandle(pic)));
    // A full device takes nothing: the writer says so.
    FILE *plein = fopen("/dev/full", "wb");
    if (plein) {
        setvbuf(plein, nullptr, _IONBF, 0);
        EXPECT_FALSE(EcritPictureFPCT(pic, plein));
        EXPECT_FALSE(EcritPictureMacPict(pic, plein));
        fclose(plein);
    }
}

TEST_F(Ecrivains, PictFileHasItsHeaderThenTheBigEndianPicture)
{
    const std::string chemin = TestPath("p.pct");
    FILE *f = fopen(chemin.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(EcritPictureMacPict(pic, f));
    fclose(f);
    const std::string o = Lit(chemin);
    ASSERT_GT(o.size(), 512u + 10u);
    EXPECT_EQ(o.compare(0, 7, "Brevano"), 0);
    EXPECT_EQ(o.substr(50, 462), std::string(462, '\0')) << "bytes 50 to 511 are zero";
    // The picture's frame, big-endian after its size word: 0, 0, 100, 100.
    EXPECT_EQ(o.substr(514, 8), std::string("\0\0\0\0\0\x64\0\x64", 8));
    // An outside reader takes it for a picture of that size.
    std::string sortie;
    ASSERT_EQ(RunCommand({"identify", "-format", "%m %w %h", chemin}, &sortie), 0) << sortie;
    EXPECT_EQ(sortie, "PICT 100 100");
}

// A page recorded at another scale than the export's (the export dialog
// records it at the printer's) is written as a PICT of the export's size:
// readers take its frame for its size.
TEST_F(Ecrivains, AnExportedPictPageHasTheExportsSize)
{
    const std::string chemin = TestPath("page.pct");
    FILE *f = fopen(chemin.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    const Rect page = R(0, 0, 200, 280), ici = R(10, 10, 210, 290);
    EXPECT_TRUE(EcritPageExportGraphique(nullptr, kExportPICT, pic, &ici, &page, 72, f, 1, 1, 0));
    fclose(f);
    const std::string o = Lit(chemin);
    ASSERT_GT(o.size(), 512u + 10u);
    EXPECT_EQ(o.substr(514, 8), std::string("\0\0\0\0\x01\x18\0\xC8", 8)) << "0, 0, 280, 200";
    std::string sortie;
    ASSERT_EQ(RunCommand({"identify", "-format", "%w %h", chemin}, &sortie), 0) << sortie;
    EXPECT_EQ(sortie, "200 280");
}

TEST(FormatsSansEcrivain, ReportIllegalExportFormat)
{
    for (int32_t format : {5, 6, 10}) {
        EXPECT_FALSE(EcritPageExportGraphique(nullptr, format, nullptr, nullptr, nullptr, 72, nullptr, 1, 1, 0));
        EXPECT_STREQ(GetDernierRapportErreur(), "Illegal export format") << format;
    }
}

class ExportPages : public PagesImpression {
protected:
    void SetUp() override
    {
        PagesImpression::SetUp();
        // The build's folder is the installation: its EPS prolog defines
        // what embedded fonts call.
        const char *bin = getenv("BREVANO_BINARY_DIR");
        FixeDossierInstallation((std::string(bin ? bin : ".") + "/").c_str());
        dossier = TestPath("export");
        mkdir(dossier.c_str(), 0700);
        strcpy(doc->titre, "Song.zel");
        snprintf(doc->cheminDossier, sizeof doc->cheminDossier, "%s/", dossier.c_str());
    }
    // A run of pages at 100 x 140 mm, 50 dpi: 196 x 275 pixels (1000 x
    // 50 / 254 = 196.8, 1400 x 50 / 254 = 275.6, truncated).
    bool Exporte(int32_t format, const std::string &nom, int16_t premiere, int16_t derniere, int16_t dpi = 50)
    {
        char chemin[800];
        snprintf(chemin, sizeof chemin, "%s/%s", dossier.c_str(), nom.c_str());
        return DoExportGraphiqueCustom(doc, format, 1000, 1400, dpi, chemin, premiere, derniere, 0, 1);
    }
    // The folder's file names, sorted.
    std::vector<std::string> Noms() const
    {
        std::vector<std::string> noms;
        if (DIR *d = opendir(dossier.c_str())) {
            while (dirent *e = readdir(d))
                if (e->d_name[0] != '.')
                    noms.push_back(e->d_name);
            closedir(d);
        }
        std::sort(noms.begin(), noms.end());
        return noms;
    }
    std::string dossier;
};

TEST_F(ExportPages, PngPagesAreNamedPerPageAtTheExportSizeWithTheirTitle)
{
    ASSERT_TRUE(Exporte(kExportPNG, "Song.pdf", 1, 3));
    for (int p = 1; p <= 3; p++) {
        const std::string png = Lit(dossier + "/Song-" + std::to_string(p) + ".png");
        ASSERT_GT(png.size(), 33u) << p;
        EXPECT_EQ(png.compare(1, 3, "PNG"), 0);
        EXPECT_EQ(Grand32(png, 16), 196u);
        EXPECT_EQ(Grand32(png, 20), 275u);
        EXPECT_EQ(TextePng(png, "Comment"), dossier + "/Song.zel page #" + std::to_string(p));
        EXPECT_EQ(TextePng(png, "Title"), "Sonate");
        // The resolution goes with the picture: 50 dpi are 1969 pixels a
        // metre, right after the header as the format asks.
        ASSERT_EQ(png.compare(37, 4, "pHYs"), 0);
        EXPECT_EQ(Grand32(png, 41), 1969u);
        EXPECT_EQ(Grand32(png, 45), 1969u);
        EXPECT_EQ(png[49], 1);
    }
    std::string sortie;
    ASSERT_EQ(RunCommand({"pngcheck", dossier + "/Song-1.png"}, &sortie), 0) << sortie;
    // Nothing else: the pages were written under temporary names, renamed.
    EXPECT_EQ(Noms(), (std::vector<std::string>{"Song-1.png", "Song-2.png", "Song-3.png"}));
}

TEST_F(ExportPages, MissingFoldersOfThePathAreMadeFirst)
{
    ASSERT_TRUE(Exporte(kExportPNG, "neuf/sous/Song.png", 1, 1));
    EXPECT_GT(Lit(dossier + "/neuf/sous/Song-1.png").size(), 33u) << "the page in the folders made for it";
    // A folder that cannot be made (a file stands in its place) is
    // reported and nothing is written.
    WriteFileBytes(dossier + "/fichier", "x", 1);
    EXPECT_FALSE(Exporte(kExportPNG, "fichier/sous/Song.png", 1, 1));
    EXPECT_EQ(std::string(GetDernierRapportErreur()),
              "DoExportGraphiqueCustom : can't create path '" + dossier + "/fichier/sous'");
    EXPECT_EQ(Lit(dossier + "/fichier"), "x");
}

TEST_F(ExportPages, ExistingPageFilesAreAskedAboutOnceBeforeAnyIsWritten)
{
    WriteFileBytes(dossier + "/Song-2.png", "old", 3);
    WriteFileBytes(dossier + "/Song-3.png", "old", 3);
    const int32_t avant = GetNbRapportsErreurs();
    // Unanswered alerts take their first button: replace.
    ASSERT_TRUE(Exporte(kExportPNG, "Song.png", 1, 3));
    EXPECT_EQ(GetNbRapportsErreurs() - avant, 1) << "one question for both files";
    EXPECT_NE(std::string(GetDernierRapportErreur()).find("Song-2.png"), std::string::npos);
    EXPECT_EQ(Lit(dossier + "/Song-3.png").compare(1, 3, "PNG"), 0);
}

// The pages of one export are recorded as one run, the score laid out for
// the first and drawn as it stands for the others: each page is the very
// picture that page recorded on its own gives, the view the document
// shows (here a named view) is the one it had, and so is its layout.
TEST_F(ExportPages, PagesOfOneRunAreThePicturesOfPagesRecordedAlone)
{
    ASSERT_GE(nbPages, 1);
    for (bool vueNommee : {false, true}) {
        SCOPED_TRACE(vueNommee ? "a named view" : "the default view");
        if (vueNommee) {
            const int16_t v = CreeVue(doc);
            ASSERT_EQ(v, 0);
            for (int16_t k = 0; k < 2; k++)
                AjoutePorteeVue(doc, v, (*partition)->portees[k]);
            SelectionneVue(doc, v, false);
        }
        const int16_t vue = doc->vueCourante;
        const uint32_t mode = (*partition)->modeAffichage;
        const float zoom = (*partition)->facteurZoom;
        ASSERT_TRUE(Exporte(kExportFPCT, "Run.fpct", 1, 4));
        EXPECT_EQ(doc->vueCourante, vue);
        EXPECT_EQ((*partition)->modeAffichage, mode);
        EXPECT_FLOAT_EQ((*partition)->facteurZoom, zoom);
        for (int16_t p = 1; p <= 4; p++) {
            const std::string nom = "Seule" + std::to_string(p) + ".fpct";
            ASSERT_TRUE(Exporte(kExportFPCT, nom, p, p)) << p;
            const std::string seule = Lit(dossier + "/Seule" + std::to_string(p) + "-" + std::to_string(p) + ".fpct");
            const std::string serie = Lit(dossier + "/Run-" + std::to_string(p) + ".fpct");
            ASSERT_GT(seule.size(), 1000u) << "page " << p;
            EXPECT_TRUE(serie == seule) << "page " << p << ": " << serie.size() << " bytes in the run, "
                                        << seule.size() << " alone";
        }
    }
}

TEST_F(ExportPages, EpsPagesGoIntoOneDocument)
{
    ASSERT_TRUE(Exporte(kExportEPS, "Song.png", 1, 3));
    // Three pages are a PostScript document, not an EPS file.
    const std::string eps = Lit(dossier + "/Song.eps");
    EXPECT_EQ(eps.compare(0, 15, "%!PS-Adobe-3.0\n"), 0);
    EXPECT_NE(eps.find("%%Pages: 3"), std::string::npos);
    EXPECT_FALSE(Existe(dossier + "/Song-1.eps"));
}

TEST_F(ExportPages, SvgPagesGoIntoOneDocumentAndAnUnopenedFileIsAFailure)
{
    ASSERT_TRUE(Exporte(kExportSVG, "Song.png", 1, 2));
    const std::string svg = Lit(dossier + "/Song.svg");
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
    // A folder where the file should go: nothing can be written there, and
    // nothing is left beside it.
    mkdir((dossier + "/Dir.svg").c_str(), 0700);
    EXPECT_FALSE(Exporte(kExportSVG, "Dir.svg", 1, 1));
    EXPECT_EQ(Noms(), (std::vector<std::string>{"Dir.svg", "Song.svg"}));
}

// One SVG document a page, each at the export's pixels, naming its fonts
// without the folders of the machine.
TEST_F(ExportPages, SvgPagesOneFileEach)
{
    ASSERT_TRUE(Exporte(kExportSVGPages, "Song.png", 1, 2));
    EXPECT_EQ(Noms(), (std::vector<std::string>{"Song-1.svg", "Song-2.svg"}));
    for (int p = 1; p <= 2; p++) {
        const std::string svg = Lit(dossier + "/Song-" + std::to_string(p) + ".svg");
        EXPECT_EQ(svg.find("ZelvorPageStart"), svg.rfind("ZelvorPageStart")) << "one page in the document";
        EXPECT_NE(svg.find("<!-- Font 0 "), std::string::npos);
        EXPECT_EQ(svg.find(" File /"), std::string::npos) << svg.substr(svg.find("<!-- Font 0 "), 200);
        std::string taille;
        ASSERT_EQ(RunCommand({"rsvg-convert", "-f", "png", dossier + "/Song-" + std::to_string(p) + ".svg", "-o",
                              dossier + "/rendu.png"}),
                  0);
        ASSERT_EQ(RunCommand({"identify", "-format", "%w %h", dossier + "/rendu.png"}, &taille), 0);
        EXPECT_EQ(taille, "196 275");
    }
}

// The value of a line "key: value" of pdfinfo's report.
std::string ChampPdfinfo(const std::string &info, const std::string &cle)
{
    const size_t at = info.find("\n" + cle + ":") != std::string::npos ? info.find("\n" + cle + ":") + 1
                      : info.compare(0, cle.size() + 1, cle + ":") == 0 ? 0
                                                                         : std::string::npos;
    if (at == std::string::npos)
        return "";
    const size_t debut = info.find_first_not_of(' ', at + cle.size() + 1), fin = info.find('\n', at);
    return debut < fin ? info.substr(debut, fin - debut) : "";
}

// PDF: one document of the three pages at the export size, the score's
// title as the document's, its fonts embedded as subsets with a Unicode
// map, so that the page's text comes back out of it.
TEST_F(ExportPages, PdfPagesGoIntoOneDocumentWithTheirTextAndFonts)
{
    ASSERT_TRUE(Exporte(kExportPDF, "Song.png", 1, 3));
    EXPECT_EQ(Noms(), (std::vector<std::string>{"Song.pdf"}));
    const std::string pdf = dossier + "/Song.pdf";
    std::string info;
    ASSERT_EQ(RunCommand({"pdfinfo", pdf}, &info), 0) << info;
    EXPECT_EQ(ChampPdfinfo(info, "Pages"), "3");
    // 100 x 140 mm at 50 dpi is 196 x 275 pixels: 282.24 x 396 points.
    EXPECT_EQ(ChampPdfinfo(info, "Page size"), "282.24 x 396 pts");
    EXPECT_EQ(ChampPdfinfo(info, "Title"), "Sonate");
    std::string fonts;
    ASSERT_EQ(RunCommand({"pdffonts", pdf}, &fonts), 0);
    std::vector<std::string> lignes;
    for (size_t at = 0, nl; (nl = fonts.find('\n', at)) != std::string::npos; at = nl + 1)
        lignes.push_back(fonts.substr(at, nl - at));
    ASSERT_GE(lignes.size(), 3u) << fonts;
    for (size_t i = 2; i < lignes.size(); i++) {
        // A subset's name starts with six capitals and a plus sign; the
        // emb, sub and uni columns all say yes.
        const std::string &l = lignes[i];
        EXPECT_EQ(l.size() > 7 ? l.substr(6, 1) : "", "+") << l;
        EXPECT_NE(l.find("yes yes yes"), std::string::npos) << l;
    }
    std::string texte;
    ASSERT_EQ(RunCommand({"pdftotext", "-f", "1", "-l", "1", pdf, "-"}, &texte), 0);
    EXPECT_NE(texte.find("Sonate"), std::string::npos) << texte;
    // A document that cannot be written whole leaves nothing behind.
    mkdir((dossier + "/Dir.pdf").c_str(), 0700);
    EXPECT_FALSE(Exporte(kExportPDF, "Dir", 1, 1));
    EXPECT_EQ(Noms(), (std::vector<std::string>{"Dir.pdf", "Song.pdf"}));
}

// The rows of the first five long horizontal lines of a grey map (the
// first system's top staff): each line the ink-weighted centre of its
// neighbouring rows that hold a dark run of a quarter of the width.
std::vector<double> LignesPortee(const std::string &pgm, int *largeur, int *hauteur)
{
    std::vector<double> lignes;
    const unsigned char *px = PixelsPgm(pgm, largeur, hauteur);
    if (!px)
        return lignes;
    const int l = *largeur, h = *hauteur;
    double somme = 0, poids = 0;
    int precedente = -10;
    for (int y = 0; y < h && lignes.size() < 5; y++) {
        int run = 0, plus = 0;
        double encre = 0;
        for (int x = 0; x < l; x++) {
            const int v = px[(size_t)y * l + x];
            run = v < 160 ? run + 1 : 0;
            plus = std::max(plus, run);
            encre += 255 - v;
        }
        if (plus >= l / 4) {
            if (y > precedente + 1 && poids > 0) {
                lignes.push_back(somme / poids);
                somme = poids = 0;
            }
            somme += y * encre;
            poids += encre;
            precedente = y;
        } else if (y > precedente + 1 && poids > 0) {
            lignes.push_back(somme / poids);
            somme = poids = 0;
        }
    }
    return lignes;
}

// Page 1 at 100 x 140 mm and 150 dpi (590 x 826 pixels) as a PNG, as an
// EPS that Ghostscript renders and as an SVG document that rsvg-convert
// renders, and as a PDF document that pdftoppm renders: the staff's five
// lines fall on the same rows in all four, where
// the page drawing puts them.
// A title block of two lines, a tune's name and its other name as an ABC
// file's two T: fields give them, is the PDF's title on one line, the two
// joined by a space.
TEST_F(ExportPages, ATitleOfTwoLinesIsThePdfsTitleOnOneLine)
{
    snprintf(doc->natif.titres[0].texte, sizeof doc->natif.titres[0].texte, "%s",
             "Tridal a ra va c'halon\r(Mor Fawr Wyt Ti!)");
    ASSERT_TRUE(Exporte(kExportPDF, "Tune.pdf", 1, 1));
    std::string info;
    ASSERT_EQ(RunCommand({"pdfinfo", dossier + "/Tune.pdf"}, &info), 0) << info;
    EXPECT_EQ(ChampPdfinfo(info, "Title"), "Tridal a ra va c'halon (Mor Fawr Wyt Ti!)");
}

TEST_F(ExportPages, StaffLinesStandWhereThePageDrawingPutsThem)
{
    ASSERT_TRUE(Exporte(kExportPNG, "Page.png", 1, 1, 150));
    ASSERT_TRUE(Exporte(kExportEPS, "Page.eps", 1, 1, 150));
    ASSERT_TRUE(Exporte(kExportSVG, "Page.svg", 1, 1, 150));
    ASSERT_TRUE(Exporte(kExportPDF, "Page.pdf", 1, 1, 150));
    const std::string png = dossier + "/Page-1.png", eps = dossier + "/Page.eps", svg = dossier + "/Page.svg";
    const std::string pgmPng = dossier + "/png.pgm", pgmEps = dossier + "/eps.pgm", pgmSvg = dossier + "/svg.pgm";
    ASSERT_EQ(RunCommand({"convert", png, "-background", "white", "-flatten", "-colorspace", "Gray", "-depth", "8",
                          pgmPng}),
              0);
    ASSERT_EQ(RunCommand({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pgmraw", "-r150",
                          "-sOutputFile=" + pgmEps, eps}),
              0);
    const std::string rendu = dossier + "/svg.png";
    ASSERT_EQ(RunCommand({"rsvg-convert", "-b", "white", svg, "-o", rendu}), 0);
    ASSERT_EQ(RunCommand({"convert", rendu, "-colorspace", "Gray", "-depth", "8", pgmSvg}), 0);
    const std::string pgmPdf = dossier + "/pdf";
    ASSERT_EQ(RunCommand({"pdftoppm", "-r", "150", "-gray", "-singlefile", dossier + "/Page.pdf", pgmPdf}), 0);

    int l = 0, h = 0;
    const std::vector<double> reference = LignesPortee(Lit(pgmPng), &l, &h);
    EXPECT_EQ(l, 590);
    EXPECT_EQ(h, 826);
    ASSERT_EQ(reference.size(), 5u) << "the staff on the PNG page";
    const double ecart = reference[1] - reference[0];
    EXPECT_GT(ecart, 5.0);
    for (int k = 2; k < 5; k++)
        EXPECT_NEAR(reference[k] - reference[k - 1], ecart, 1.0) << "evenly spaced, line " << k;
    // Ghostscript puts the document's pages on its default sheet, their
    // origin at its bottom left corner: rows count from the sheet's bottom.
    struct Rendu {
        const char *nom;
        std::string pgm;
        bool feuille;
    } rendus[] = {{"EPS", pgmEps, true}, {"SVG", pgmSvg, false}, {"PDF", pgmPdf + ".pgm", false}};
    for (const Rendu &r : rendus) {
        int lr = 0, hr = 0;
        const std::vector<double> lignes = LignesPortee(Lit(r.pgm), &lr, &hr);
        if (!r.feuille) {
            EXPECT_EQ(lr, 590) << r.nom;
            EXPECT_EQ(hr, 826) << r.nom;
        }
        const int decalage = r.feuille ? hr - 826 : 0;
        ASSERT_EQ(lignes.size(), 5u) << r.nom;
        for (int k = 0; k < 5; k++)
            EXPECT_NEAR(lignes[k] - decalage, reference[k], 1.0) << r.nom << " line " << k;
    }
    // The PDF page is the PNG page: noteheads, clefs, text and lines all
    // where the page drawing puts them. An edge may be smoothed a pixel
    // differently; a pixel counts as different when none of the other
    // page's pixels around it is within half the grey scale of it.
    int lp = 0, hp = 0, lf = 0, hf = 0;
    const std::string png8 = Lit(pgmPng), pdf8 = Lit(pgmPdf + ".pgm");
    const unsigned char *a = PixelsPgm(png8, &lp, &hp), *b = PixelsPgm(pdf8, &lf, &hf);
    ASSERT_TRUE(a && b);
    ASSERT_EQ(lf, lp);
    ASSERT_EQ(hf, hp);
    size_t encre = 0, ecarts = 0;
    for (int y = 0; y < hp; y++)
        for (int x = 0; x < lp; x++) {
            const int v = a[(size_t)y * lp + x];
            encre += v < 128;
            bool proche = false;
            for (int dy = -1; dy <= 1 && !proche; dy++)
                for (int dx = -1; dx <= 1 && !proche; dx++) {
                    const int yy = y + dy, xx = x + dx;
                    proche = yy >= 0 && yy < hp && xx >= 0 && xx < lp && std::abs(v - (int)b[(size_t)yy * lp + xx]) <= 128;
                }
            ecarts += !proche;
        }
    EXPECT_GT(encre, 5000u) << "the page has music on it";
    EXPECT_LT(ecarts, encre / 200) << ecarts << " pixels differ, ink " << encre;
}

// The pages as one SVG drawing for the document's own use: each page 1000
// units wide and as high as the document's A4 page in proportion, side by
// side; a last page beyond the count stops at the count.
TEST_F(ExportPages, PagesAsOneDrawingOfTheDocumentsPage)
{
    ASSERT_GE(nbPages, 2);
    Point taille = {0, 0};
    Handle h = ExportePagesSVG(doc, 1, 2, &taille);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(taille.h, 2000);
    EXPECT_NEAR(taille.v, 842 * 1000 / 595, 1);
    const std::string svg(*h, (size_t)GetTailleHandle(h));
    DisposeHandleMem(h);
    size_t pages = 0;
    for (size_t i = svg.find("ZelvorPageStart"); i != std::string::npos; i = svg.find("ZelvorPageStart", i + 1))
        pages++;
    EXPECT_EQ(pages, 2u);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
    h = ExportePagesSVG(doc, 1, 999, &taille);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(taille.h, 1000 * nbPages);
    DisposeHandleMem(h);
}

// A page's EPS file carries only the glyphs its text uses, and the text
// stays text: the PDF Ghostscript makes of it gives the title back.
TEST_F(ExportPages, AnEpsPageIsSmallAndItsTextSearchable)
{
    ASSERT_TRUE(Exporte(kExportEPS, "Page", 1, 1, 300));
    const std::string eps = dossier + "/Page.eps", pdf = dossier + "/Page.pdf";
    EXPECT_EQ(Lit(eps).compare(0, 24, "%!PS-Adobe-3.0 EPSF-3.0\n"), 0);
    EXPECT_LT(Lit(eps).size(), 200u * 1024);
    ASSERT_EQ(RunCommand({"ps2pdf", "-dEPSCrop", eps, pdf}), 0);
    std::string texte;
    ASSERT_EQ(RunCommand({"pdftotext", pdf, "-"}, &texte), 0);
    EXPECT_NE(texte.find("Sonate"), std::string::npos) << texte;
}

// Every page of an EPS export is one page for Ghostscript.
TEST_F(ExportPages, EveryEpsPageIsAGhostscriptPage)
{
    ASSERT_TRUE(Exporte(kExportEPS, "Song", 1, 3));
    const std::string eps = dossier + "/Song.eps";
    ASSERT_EQ(RunCommand({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pgmraw", "-r50",
                          "-sOutputFile=" + dossier + "/eps%d.pgm", eps}),
              0);
    for (int p = 1; p <= 3; p++)
        EXPECT_TRUE(Existe(dossier + "/eps" + std::to_string(p) + ".pgm")) << "page " << p;
    EXPECT_FALSE(Existe(dossier + "/eps4.pgm"));
}

} // namespace

}  // namespace bre_export_graphique_test
