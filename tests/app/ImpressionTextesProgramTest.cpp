// Texts on the printed page through the real program, driven with the
// keyboard and mouse only, with logging lpstat and lp first on PATH: a new
// one-staff score, its lyrics typed in Staves > Lyrics... (Ctrl+Alt+L),
// File > Print Score... (Ctrl+P), the title typed over the preview's "Title"
// (a double click opens its text), Print.... Ghostscript renders the job:
// the title and the lyrics stand readable over the first staff and under
// it, the lyrics with their hyphen, no yellow reaches the paper, and the
// staff spans the printer's printable page (the job's bounding box) as the
// preview showed it. Then the title and composer typed in Document
// Information reach page 1 of the job the same way.
#include "ApercuPageTestSupport.h"
#include "ChildProcess.h"
#include "PngArtifacts.h"
#include "ImpressionProgrammeTestSupport.h"
#include "ProgrammeTestSupport.h"
#include "SoundCapture.h"
#include "TestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace impression_textes_program_test {

namespace {

using namespace programme;

// Pixels of the lyrics window's background colour (its pale yellow).
int FondParoles(const ScreenImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height; y++)
        for (int x = 0; x < image.width; x++) {
            const uint8_t *c = image.At(x, y);
            n += c[0] >= 250 && c[1] >= 250 && c[2] >= 195 && c[2] <= 210;
        }
    return n;
}

// A colour page as Ghostscript's ppmraw writes it.
struct Page {
    int largeur = 0, hauteur = 0;
    std::vector<uint8_t> rgb;
    const uint8_t *At(int x, int y) const { return &rgb[((size_t)y * largeur + x) * 3]; }
};

bool LitPpm(const std::string &ppm, Page *page)
{
    if (ppm.compare(0, 2, "P6") != 0)
        return false;
    int valeurs[3] = {0, 0, 0}, n = 0;
    size_t i = 2;
    while (n < 3 && i < ppm.size()) {
        if (ppm[i] == '#') {
            while (i < ppm.size() && ppm[i] != '\n')
                i++;
        } else if (isdigit((unsigned char)ppm[i])) {
            valeurs[n++] = atoi(ppm.c_str() + i);
            while (i < ppm.size() && isdigit((unsigned char)ppm[i]))
                i++;
            continue;
        }
        i++;
    }
    i++;
    const size_t taille = (size_t)valeurs[0] * valeurs[1] * 3;
    if (n < 3 || ppm.size() < i + taille)
        return false;
    page->largeur = valeurs[0];
    page->hauteur = valeurs[1];
    page->rgb.assign(ppm.begin() + (long)i, ppm.begin() + (long)(i + taille));
    return true;
}

// Dark and grey: the ink of notation, not the coloured guides the preview
// draws over its page. The preview's thin lines are lighter.
bool Colore(const uint8_t *c) { return std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]}) >= 60; }
bool Noir(const uint8_t *c, int seuil = 128) { return c[0] + c[1] + c[2] < 3 * seuil && !Colore(c); }

bool Jaune(const uint8_t *c) { return c[0] > 180 && c[1] > 180 && c[2] < 120; }

// The first staff of a page between columns x0 and x1: its five lines
// (the first row of each), its left and right ends, from rows whose run
// darker than `seuil` is `part` of the width at least.
struct Portee {
    std::vector<int> lignes;
    int gauche = 0, droite = 0;
    double espace = 0;
};

template <class Image>
Portee PremierePortee(const Image &im, int x0, int x1, int y0, int y1, double part, int seuil)
{
    Portee p;
    std::vector<int> debuts;
    int precedente = -10;
    for (int y = y0; y < y1 && debuts.size() < 5; y++) {
        int run = 0, plus = 0, fin = 0;
        for (int x = x0; x < x1; x++) {
            // A guide crossing the line does not cut it.
            const uint8_t *c = im.At(x, y);
            run = Noir(c, seuil) || (run > 0 && Colore(c)) ? run + 1 : 0;
            if (run > plus) {
                plus = run;
                fin = x;
            }
        }
        if (plus >= (x1 - x0) * part) {
            if (y > precedente + 1) {
                debuts.push_back(y);
                if (debuts.size() == 1) {
                    p.droite = fin;
                    p.gauche = fin - plus + 1;
                }
            }
            precedente = y;
        }
    }
    if (debuts.size() == 5) {
        p.lignes = debuts;
        p.espace = (debuts[4] - debuts[0]) / 4.0;
    }
    return p;
}

// The rows of the first run of inked rows met going from row `depart` by
// `pas`, over columns [x0, x1); the paper column runs half a space wide
// inside it counted as gaps between its pieces.
struct Texte {
    int haut = -1, bas = -1, morceaux = 0;
};

Texte TexteDepuis(const Page &page, int x0, int x1, int depart, int pas, double espace)
{
    Texte t;
    for (int y = depart; y >= 0 && y < page.hauteur; y += pas) {
        bool encre = false;
        for (int x = x0; x < x1 && !encre; x++)
            encre = Noir(page.At(x, y));
        if (encre) {
            t.haut = t.haut < 0 ? y : std::min(t.haut, y);
            t.bas = std::max(t.bas, y);
        } else if (t.haut >= 0) {
            break;
        }
    }
    for (int x = x0, blanc = 1 << 20; t.haut >= 0 && x < x1; x++) {
        bool encre = false;
        for (int y = t.haut; y <= t.bas && !encre; y++)
            encre = Noir(page.At(x, y));
        if (encre && blanc >= espace / 2)
            t.morceaux++;
        blanc = encre ? 0 : blanc + 1;
    }
    return t;
}

// The boxes of the three texts of Document Information: paper framed in
// black, 360 to 420 pixels wide, one above the other at one left edge.
// Each is given by its first and last paper rows (a text drawn in a box
// leaves paper rows above or below it) and its columns.
struct BoiteTexte {
    int gauche = -1, droite = -1, haut = -1, bas = -1;
};

bool Papier(const uint8_t *c) { return c[0] == 255 && c[1] == 255 && c[2] == 255; }
bool Cadre(const uint8_t *c) { return c[0] < 60 && c[1] < 60 && c[2] < 60; }

std::vector<BoiteTexte> BoitesTextes(const ScreenImage &im)
{
    // Rows holding a framed run of paper of that width, by its columns.
    std::vector<std::pair<std::pair<int, int>, int>> runs;
    for (int y = 0; y < im.height; y++)
        for (int x = 1; x < im.width; x++) {
            if (!Papier(im.At(x, y)) || !Cadre(im.At(x - 1, y)))
                continue;
            int fin = x;
            while (fin + 1 < im.width && Papier(im.At(fin + 1, y)))
                fin++;
            if (fin + 1 < im.width && Cadre(im.At(fin + 1, y)) && fin - x + 1 >= 360 && fin - x + 1 <= 420)
                runs.push_back({{x, fin}, y});
            x = fin;
        }
    // The columns most rows share, then their rows in runs of boxes
    // (boxes lie more than 15 rows apart).
    std::pair<int, int> colonnes = {-1, -1};
    size_t plus = 0;
    for (const auto &r : runs) {
        size_t n = 0;
        for (const auto &q : runs)
            n += q.first == r.first;
        if (n > plus) {
            plus = n;
            colonnes = r.first;
        }
    }
    std::vector<BoiteTexte> boites;
    for (const auto &r : runs) {
        if (r.first != colonnes)
            continue;
        if (boites.empty() || r.second > boites.back().bas + 15)
            boites.push_back({colonnes.first, colonnes.second, r.second, r.second});
        boites.back().bas = r.second;
    }
    return boites;
}

class ImpressionTextes : public ProgrammeImpression {
protected:
    ImpressionTextes() : ProgrammeImpression("ImpressionTextes-fin") {}

    void Lance() { ASSERT_NO_FATAL_FAILURE(ProgrammeImpression::Lance("impX")); }
};

} // namespace

TEST_F(ImpressionTextes, TitleAndLyricsTypedInANewScorePrintReadablyWhereThePreviewShowsThem)
{
    ASSERT_NO_FATAL_FAILURE(Lance());
    ASSERT_EQ(NouvellePartitionClavier(fenetre_).size(), 5u) << "a new score shows one staff";

    // Staves > Lyrics... by its shortcut: the lyrics window, two syllables
    // typed, confirmed with Enter.
    Touche("ctrl+alt+l");
    int fond = 0;
    for (int essai = 0; essai < 100 && fond < 20000; essai++, usleep(200000))
        fond = FondParoles(Ecran());
    ASSERT_GE(fond, 20000) << "no lyrics window";
    XdotoolPuisRepos(p_, x_, {"type", "--delay", "60", "Hel-lo"});
    Touche("KP_Enter");
    for (int essai = 0; essai < 100 && fond >= 20000; essai++, usleep(200000))
        fond = FondParoles(Ecran());
    ASSERT_LT(fond, 20000) << "the lyrics window stays open";

    // The preview, its page framed in grey; the new score's "Title" the
    // first dark ink of the page's upper fifth.
    ToucheFenetre("ctrl+p");
    ScreenImage apercu;
    ApercuPage a;
    for (int essai = 0; essai < 50; essai++, usleep(200000)) {
        apercu = Ecran();
        if (TrouveApercuPage(apercu, &a))
            break;
    }
    ASSERT_GT(a.bas - a.haut, 200) << "no preview";
    // The page: the columns of the preview that are paper for the most part.
    int gauchePage = -1, droitePage = -1;
    for (int x = a.gauche + 1; x < apercu.width; x++) {
        int blancs = 0;
        for (int y = a.haut + 1; y < a.bas; y++) {
            const uint8_t *c = apercu.At(x, y);
            blancs += c[0] == 255 && c[1] == 255 && c[2] == 255;
        }
        if (blancs * 2 > a.bas - a.haut) {
            if (gauchePage < 0)
                gauchePage = x;
            droitePage = x;
        }
    }
    ASSERT_GE(gauchePage, 0) << "no page in the preview";
    a.gauche = gauchePage;
    const int largeurApercu = droitePage + 1 - a.gauche;
    WritePngArtifact("ImpressionTextes-apercu.png", apercu.width, apercu.height, apercu.rgb);
    // The title: the first run of inked rows of the page's upper fifth,
    // clicked at the middle of its ink.
    int haut = -1, bas = -1, gauche = apercu.width, droite = -1;
    for (int y = a.haut + 5; y < a.haut + (a.bas - a.haut) / 5; y++) {
        int g = apercu.width, d = -1;
        for (int x = a.gauche + largeurApercu / 4; x < droitePage - largeurApercu / 4; x++)
            if (Noir(apercu.At(x, y))) {
                g = std::min(g, x);
                d = std::max(d, x);
            }
        // The header's and margins' dotted guides run across the page.
        if (d - g > largeurApercu / 3)
            continue;
        const bool encre = d >= 0;
        if (encre) {
            gauche = std::min(gauche, g);
            droite = std::max(droite, d);
            haut = haut < 0 ? y : haut;
            bas = y;
        } else if (haut >= 0) {
            break;
        }
    }
    const int titreX = droite < 0 ? -1 : (gauche + droite) / 2, titreY = (haut + bas) / 2;
    ASSERT_GE(titreX, 0) << "no title on the preview's page";
    const Portee vue = PremierePortee(apercu, a.gauche + 2, droitePage - 1, titreY + 10, a.bas, 0.4, 220);
    ASSERT_EQ(vue.lignes.size(), 5u) << "no staff on the preview's page " << a.gauche << ".." << droitePage << " x "
                                     << a.haut << ".." << a.bas << ", title at " << titreX << "," << titreY;

    // A double click on the title opens its text: all of it replaced.
    const ScreenImage avantTitre = Ecran();
    XdotoolPuisRepos(p_, x_,
                     {"mousemove", "--window", std::to_string(fenetre_), std::to_string(titreX),
                      std::to_string(titreY), "click", "--repeat", "2", "--delay", "80", "1"});
    AttendChangement(fenetre_, avantTitre);
    // Its text editor, its text on a pale pink.
    auto rose = [](const ScreenImage &im) {
        int n = 0;
        for (size_t k = 0; k + 2 < im.rgb.size(); k += 3)
            n += im.rgb[k] == 255 && im.rgb[k + 1] == 244 && im.rgb[k + 2] == 246;
        return n;
    };
    int fondEditeur = 0;
    for (int essai = 0; essai < 100 && fondEditeur < 20000; essai++, usleep(100000))
        fondEditeur = rose(Ecran());
    ASSERT_GE(fondEditeur, 20000) << "no editor for the title clicked at " << titreX << "," << titreY;
    AttendCalme(fenetre_);
    Touche("ctrl+a");
    XdotoolPuisRepos(p_, x_, {"type", "--delay", "60", "Our Song"});
    ToucheFenetre("KP_Enter");
    CaptureFenetre(fenetre_, "ImpressionTextes-titre");

    // Print...: the preview's default button, then the job dialog's OK.
    ToucheFenetre("Return");
    Touche("Return");
    const std::string travail = AttendTravail();
    ASSERT_FALSE(travail.empty()) << "lp received a file";
    const std::string ppm = stubs_ + "/page.ppm";
    if (RunCommand({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=ppmraw", "-r144", "-dFirstPage=1",
                    "-dLastPage=1", "-sOutputFile=" + ppm, stubs_ + "/lp-job.ps"}) != 0) {
        GTEST_SKIP() << "Ghostscript does not render here";
    }
    Page page;
    ASSERT_TRUE(LitPpm(LitFichier(ppm), &page));
    WritePngArtifact("ImpressionTextes-page1.png", page.largeur, page.hauteur, page.rgb);

    int jaunes = 0;
    for (int y = 0; y < page.hauteur; y++)
        for (int x = 0; x < page.largeur; x++)
            jaunes += Jaune(page.At(x, y));
    EXPECT_EQ(jaunes, 0) << "yellow pixels on the printed page";

    const Portee p = PremierePortee(page, 0, page.largeur, 0, page.hauteur, 0.4, 128);
    ASSERT_EQ(p.lignes.size(), 5u) << "no staff on the printed page";
    // The preview shows the printer's printable page, which the job's
    // bounding box places on the sheet (points from its bottom left): the
    // staff spans it as the preview showed it.
    const size_t bb = travail.find("%%BoundingBox:");
    ASSERT_NE(bb, std::string::npos) << "the job names its printable page";
    int llx = 0, lly = 0, urx = 0, ury = 0;
    ASSERT_EQ(sscanf(travail.c_str() + bb, "%%%%BoundingBox: %d %d %d %d", &llx, &lly, &urx, &ury), 4);
    const double echelle = 144.0 / 72.0;
    const double gaucheImprimable = llx * echelle, largeurImprimable = (urx - llx) * echelle;
    const double hautImprimable = page.hauteur - ury * echelle;
    const double f = largeurImprimable / largeurApercu;
    EXPECT_NEAR((p.gauche - gaucheImprimable) / largeurImprimable, (double)(vue.gauche - a.gauche) / largeurApercu,
                0.02)
        << "left end: printed " << p.gauche << " in " << gaucheImprimable << "+" << largeurImprimable
        << ", preview " << vue.gauche - a.gauche << " of " << largeurApercu;
    EXPECT_NEAR((p.droite - gaucheImprimable) / largeurImprimable, (double)(vue.droite - a.gauche) / largeurApercu,
                0.02)
        << "right end: printed " << p.droite << " in " << gaucheImprimable << "+" << largeurImprimable
        << ", preview " << vue.droite - a.gauche << " of " << largeurApercu;
    EXPECT_NEAR(p.lignes[0] - hautImprimable, (vue.lignes[0] - a.haut) * f, 0.02 * (ury - lly) * echelle)
        << "the staff's top line down the page";
    EXPECT_NEAR(p.lignes[4] - p.lignes[0], (vue.lignes[4] - vue.lignes[0]) * f, 0.05 * (p.lignes[4] - p.lignes[0]) + 2)
        << "the staff's height";

    // The lyrics under the staff, right of its clef: "Hel", the hyphen,
    // "lo", a letter's height of one and a half staff spaces or so, as the
    // window shows them.
    const int apresCle = p.gauche + (int)(5 * p.espace);
    const Texte paroles =
        TexteDepuis(page, apresCle, p.droite, p.lignes[4] + (int)(1.5 * p.espace), 1, p.espace);
    ASSERT_GE(paroles.haut, 0) << "no lyrics under the staff";
    const double hauteurParoles = (paroles.bas - paroles.haut + 1) / p.espace;
    EXPECT_GT(hauteurParoles, 1.1) << "lyrics rows " << paroles.haut << ".." << paroles.bas << ", space " << p.espace;
    EXPECT_LT(hauteurParoles, 3.0) << "lyrics rows " << paroles.haut << ".." << paroles.bas << ", space " << p.espace;
    EXPECT_EQ(paroles.morceaux, 3) << "\"Hel\", the hyphen and \"lo\"";
    // The title over it, taller than the lyrics.
    const Texte titre = TexteDepuis(page, p.gauche, p.droite, p.lignes[0] - (int)(3 * p.espace), -1, p.espace);
    ASSERT_GE(titre.haut, 0) << "no title over the staff";
    EXPECT_GT((titre.bas - titre.haut + 1) / p.espace, 1.5 * hauteurParoles)
        << "title rows " << titre.haut << ".." << titre.bas << ", space " << p.espace;
    EXPECT_EQ(titre.morceaux, 2) << "\"Our\" and \"Song\"";
}

// Document Information, File > Document Information... (Ctrl+Alt+C) on a
// new score: its first two texts, the title and the composer, typed in
// the editors their boxes open, OK; Print... to the logging lp. Ghostscript
// renders page 1: the title stands centred over the staff, two words
// taller than the composer's line, which ends at the staff's right end;
// the foot of the page, where the default footer would print a "(c) 2026"
// nobody gave, stays blank.
TEST_F(ImpressionTextes, ATitleAndComposerTypedInDocumentInformationPrintOnPageOne)
{
    ASSERT_NO_FATAL_FAILURE(Lance());
    ASSERT_EQ(NouvellePartitionClavier(fenetre_).size(), 5u) << "a new score shows one staff";

    ToucheFenetre("ctrl+alt+c");
    std::vector<BoiteTexte> boites;
    for (int essai = 0; essai < 100 && boites.size() != 3; essai++, usleep(200000))
        boites = BoitesTextes(Ecran());
    CaptureFenetre(fenetre_, "ImpressionTextes-informations");
    ASSERT_EQ(boites.size(), 3u) << "no Document Information with its three texts";
    // The dialog's items in its own coordinates: the boxes' frames start
    // 20 pixels in, the second box 102 rows down; OK lies at (420, 430).
    const int origineX = boites[1].gauche - 1 - 20, origineY = boites[1].haut - 1 - 102;
    auto rose = [](const ScreenImage &im) {
        int n = 0;
        for (size_t k = 0; k + 2 < im.rgb.size(); k += 3)
            n += im.rgb[k] == 255 && im.rgb[k + 1] == 244 && im.rgb[k + 2] == 246;
        return n;
    };
    // A click in a box opens its text's editor (its pale pink); the text
    // typed over what it held, then Enter.
    const struct {
        int haut;
        const char *texte;
    } textes[] = {{28, "Our Song"}, {102, "J. Bloggs"}};
    for (const auto &t : textes) {
        SCOPED_TRACE(t.texte);
        const ScreenImage avant = Ecran();
        XdotoolPuisRepos(p_, x_,
                         {"mousemove", "--window", std::to_string(fenetre_), std::to_string(origineX + 220),
                          std::to_string(origineY + t.haut + 25), "click", "1"});
        AttendChangement(fenetre_, avant);
        int fond = 0;
        for (int essai = 0; essai < 100 && fond < 20000; essai++, usleep(100000))
            fond = rose(Ecran());
        ASSERT_GE(fond, 20000) << "no editor for the box";
        AttendCalme(fenetre_);
        Touche("ctrl+a");
        XdotoolPuisRepos(p_, x_, {"type", "--delay", "60", t.texte});
        Touche("KP_Enter");
        for (int essai = 0; essai < 100 && fond >= 20000; essai++, usleep(100000))
            fond = rose(Ecran());
        ASSERT_LT(fond, 20000) << "the editor stays open";
    }
    CaptureFenetre(fenetre_, "ImpressionTextes-informations-remplies");
    const ScreenImage avantOK = Ecran();
    XdotoolPuisRepos(p_, x_,
                     {"mousemove", "--window", std::to_string(fenetre_), std::to_string(origineX + 460),
                      std::to_string(origineY + 440), "click", "1"});
    AttendChangement(fenetre_, avantOK);
    for (int essai = 0; essai < 50 && BoitesTextes(Ecran()).size() == 3; essai++)
        usleep(200000);
    ASSERT_NE(BoitesTextes(Ecran()).size(), 3u) << "Document Information stays open";

    // Print... from the preview, the job dialog's OK.
    ToucheFenetre("ctrl+p");
    ScreenImage apercu;
    ApercuPage a;
    for (int essai = 0; essai < 50; essai++, usleep(200000)) {
        apercu = Ecran();
        if (TrouveApercuPage(apercu, &a))
            break;
    }
    ASSERT_GT(a.bas - a.haut, 200) << "no preview";
    AttendCalme(fenetre_);
    CaptureFenetre(fenetre_, "ImpressionTextes-apercu-informations");
    ToucheFenetre("Return");
    Touche("Return");
    const std::string travail = AttendTravail();
    ASSERT_FALSE(travail.empty()) << "lp received a file";
    const std::string ppm = stubs_ + "/page.ppm";
    ASSERT_EQ(RunCommand({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=ppmraw", "-r144", "-dFirstPage=1",
                          "-dLastPage=1", "-sOutputFile=" + ppm, stubs_ + "/lp-job.ps"}),
              0)
        << "Ghostscript rejected the job";
    Page page;
    ASSERT_TRUE(LitPpm(LitFichier(ppm), &page));
    WritePngArtifact("ImpressionTextes-informations-page1.png", page.largeur, page.hauteur, page.rgb);

    const Portee p = PremierePortee(page, 0, page.largeur, 0, page.hauteur, 0.4, 128);
    ASSERT_EQ(p.lignes.size(), 5u) << "no staff on the printed page";
    // Going up from the staff: the composer's line in the right third,
    // then the title in the middle.
    const int tiers = (p.droite - p.gauche) / 3;
    const Texte compositeur =
        TexteDepuis(page, p.droite - tiers, p.droite + (int)p.espace, p.lignes[0] - (int)(2 * p.espace), -1, p.espace);
    ASSERT_GE(compositeur.haut, 0) << "no composer over the staff";
    EXPECT_EQ(compositeur.morceaux, 2) << "\"J.\" and \"Bloggs\"";
    int droiteCompositeur = -1;
    for (int y = compositeur.haut; y <= compositeur.bas; y++)
        for (int x = p.droite - tiers; x < page.largeur; x++)
            if (Noir(page.At(x, y)))
                droiteCompositeur = std::max(droiteCompositeur, x);
    EXPECT_NEAR(droiteCompositeur, p.droite, 2 * p.espace) << "the composer ends at the staff's right end";
    const Texte titre =
        TexteDepuis(page, p.gauche + tiers, p.droite - tiers, compositeur.haut - 1, -1, p.espace);
    ASSERT_GE(titre.haut, 0) << "no title over the composer";
    EXPECT_EQ(titre.morceaux, 2) << "\"Our\" and \"Song\"";
    EXPECT_GT(titre.bas - titre.haut, compositeur.bas - compositeur.haut) << "the title is the larger";
    int gaucheTitre = page.largeur, droiteTitre = -1;
    for (int y = titre.haut; y <= titre.bas; y++)
        for (int x = p.gauche; x < p.droite; x++)
            if (Noir(page.At(x, y))) {
                gaucheTitre = std::min(gaucheTitre, x);
                droiteTitre = std::max(droiteTitre, x);
            }
    // Centred on the page's printable width, which the job's bounding box
    // gives (points from the sheet's bottom left).
    const size_t bb = travail.find("%%BoundingBox:");
    ASSERT_NE(bb, std::string::npos);
    int llx = 0, lly = 0, urx = 0, ury = 0;
    ASSERT_EQ(sscanf(travail.c_str() + bb, "%%%%BoundingBox: %d %d %d %d", &llx, &lly, &urx, &ury), 4);
    const double centre = (llx + urx) / 2.0 * 2.0;
    EXPECT_NEAR((gaucheTitre + droiteTitre) / 2.0, centre, 0.02 * (urx - llx) * 2.0) << "the title is centred";

    // The last tenth of the printable page: no footer nobody asked for.
    int encre = 0;
    const int basImprimable = page.hauteur - lly * 2;
    for (int y = basImprimable - (ury - lly) * 2 / 10; y < basImprimable; y++)
        for (int x = 0; x < page.largeur; x++)
            encre += Noir(page.At(x, y));
    EXPECT_EQ(encre, 0) << "ink at the foot of the page";
}

}  // namespace impression_textes_program_test
