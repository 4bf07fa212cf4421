// Imported scores as a person prints them: small MusicXML files opened as
// File > Open opens them and written by the graphics export as a PNG page
// at 120 and at 300 dpi, then read back as grey pixels. Each case looks at
// the ink where the music must stand: the staff lines found on the page,
// the bar lines across them, note heads at their pitch's height, the side
// their stems go, the rests and signs written in the file, and nothing
// the file did not write.
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreExportGraphique.h"
#include "BreOuvreSauve.h"
#include "MusiqueTestSupport.h"
#include "OuvreSauveTestSupport.h"
#include "Preferences.h"
#include "SRESOLUT.h"
#include "SVUEPAGE.h"
#include "SoundCapture.h"
#include "TestSupport.h"

#include "PgmTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace musique_importee_page_test {

namespace {

// One page of grey pixels, 0 black.
struct Page {
    int largeur = 0, hauteur = 0;
    std::vector<uint8_t> gris;
    bool Sombre(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < largeur && y < hauteur && gris[(size_t)y * largeur + x] < 128;
    }
    // Share of dark pixels in [x0, x1) x [y0, y1).
    float Encre(int x0, int x1, int y0, int y1) const
    {
        int n = 0, total = 0;
        for (int y = y0; y < y1; y++)
            for (int x = x0; x < x1; x++, total++)
                n += Sombre(x, y);
        return total ? (float)n / total : 0.0f;
    }
};

// A staff found on the page: its five lines (top first), the spacing, and
// the columns its lines run over.
struct Lignes {
    float y[5];
    float sp;
    int gauche, droite;
    float Bas() const { return y[4]; }
    // The y of a staff position counted in half spaces above the bottom line.
    float Position(int demiEspaces) const { return y[4] - demiEspaces * sp / 2.0f; }
};

const char kEntete[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<score-partwise version="3.1"><part-list><score-part id="P1"><part-name>A</part-name></score-part></part-list>
<part id="P1">)";
const char kFin[] = "</part></score-partwise>\n";

// A 4/4 treble-clef part of the measures given.
std::string Partie(const std::string &mesures) { return kEntete + mesures + kFin; }

const char kAttributs[] = "<attributes><divisions>1</divisions><time><beats>4</beats><beat-type>4</beat-type></time>"
                          "<clef><sign>G</sign><line>2</line></clef></attributes>";

class MusiqueImporteePage : public AvecDocuments {
protected:
    void SetUp() override
    {
        AvecDocuments::SetUp();
        SetDpiEcran(72);
        PrepareMusique();
        SetResolution(72);
        const char *bin = getenv("BREVANO_BINARY_DIR");
        FixeDossierInstallation((std::string(bin ? bin : ".") + "/").c_str());
    }

    // The file opened as File > Open opens it, its first page exported as
    // an A4 PNG at `dpi` and read back.
    Page Exporte(const std::string &nom, const std::string &xml, int dpi)
    {
        Page page;
        const std::string source = TestPath(nom + ".musicxml");
        EXPECT_TRUE(WriteFileBytes(source, xml.data(), xml.size()));
        SDoc *doc = AlloueDocument();
        const int32_t ok = OuvreDocumentParType(doc, source.c_str(), -1, false, kTypeDetecte, 0, true, true);
        EXPECT_EQ(ok, 1) << nom;
        if (ok != 1) {
            LibereDocumentNatif(doc);
            return page;
        }
        char png[600];
        snprintf(png, sizeof png, "%s", TestPath(nom + "-" + std::to_string(dpi) + ".png").c_str());
        EXPECT_TRUE(DoExportGraphiqueCustom(doc, kExportPNG, 2100, 2970, (int16_t)dpi, png, 1, 1, 0, 0));
        LibereDocumentNatif(doc);
        // Page 1 of the run carries its number in the file's name.
        std::string chemin = png;
        if (!Existe(chemin))
            chemin = TestPath(nom + "-" + std::to_string(dpi) + "-1.png");
        const std::string pgm = TestPath(nom + "-" + std::to_string(dpi) + ".pgm");
        EXPECT_EQ(RunCommand({"convert", chemin, "-colorspace", "Gray", "-depth", "8", pgm}), 0) << chemin;
        const std::vector<unsigned char> octets = ReadFileBytes(pgm);
        const std::string texte(octets.begin(), octets.end());
        const unsigned char *px = PixelsPgm(texte, &page.largeur, &page.hauteur);
        EXPECT_NE(px, nullptr) << pgm;
        if (px)
            page.gris.assign(px, px + (size_t)page.largeur * page.hauteur);
        return page;
    }
};

// The staves of the page: runs of rows dark over a fifth of the page's
// width, taken five by five from the top.
std::vector<Lignes> Portees(const Page &p)
{
    std::vector<float> lignes;
    std::vector<std::pair<int, int>> etendues;
    int debut = -1;
    for (int y = 0; y <= p.hauteur; y++) {
        int plusLong = 0, run = 0, g = 0, gauche = 0;
        for (int x = 0; y < p.hauteur && x < p.largeur; x++) {
            if (p.Sombre(x, y)) {
                if (run++ == 0)
                    g = x;
                if (run > plusLong) {
                    plusLong = run;
                    gauche = g;
                }
            } else {
                run = 0;
            }
        }
        const bool ligne = plusLong > p.largeur / 5;
        if (ligne && debut < 0) {
            debut = y;
            etendues.push_back({gauche, gauche + plusLong});
        }
        if (!ligne && debut >= 0) {
            lignes.push_back((debut + y - 1) / 2.0f);
            debut = -1;
        }
    }
    std::vector<Lignes> portees;
    for (size_t i = 0; i + 5 <= lignes.size(); i += 5) {
        Lignes l;
        for (int k = 0; k < 5; k++)
            l.y[k] = lignes[i + k];
        l.sp = (l.y[4] - l.y[0]) / 4.0f;
        l.gauche = etendues[i].first;
        l.droite = etendues[i].second;
        portees.push_back(l);
    }
    return portees;
}

// Columns dark from the staff's top line to its bottom line past the
// line that opens the system: the bar lines (one x per run of columns).
std::vector<int> Barres(const Page &p, const Lignes &l)
{
    std::vector<int> xs;
    for (int x = l.gauche + (int)(3 * l.sp); x < l.droite + 2; x++) {
        bool plein = true;
        for (int y = (int)std::lround(l.y[0]); y <= (int)std::lround(l.y[4]) && plein; y++)
            plein = p.Sombre(x, y);
        if (plein && (xs.empty() || xs.back() < x - 2))
            xs.push_back(x);
        else if (plein)
            xs.back() = x;
    }
    return xs;
}

// The left edges of the black heads centred at y in [x0, x1): a box a
// head wide and half a space high mostly inked.
std::vector<int> Tetes(const Page &p, const Lignes &l, int x0, int x1, float y)
{
    const int w = (int)std::lround(l.sp * 0.9f), h = std::max(2, (int)std::lround(l.sp * 0.25f));
    std::vector<int> xs;
    for (int x = x0; x < x1; x++) {
        if (p.Encre(x, x + w, (int)std::lround(y) - h, (int)std::lround(y) + h + 1) < 0.8f)
            continue;
        if (xs.empty() || xs.back() < x - w)
            xs.push_back(x);
    }
    return xs;
}

// Whether a column near the head at x runs dark for at least 2.5 spaces
// from the head down (stem down, on the head's left) or up (on its right).
bool Hampe(const Page &p, const Lignes &l, int x, float y, bool bas)
{
    const int a = bas ? x - 2 : x + (int)(l.sp * 0.6f), b = bas ? x + (int)(l.sp * 0.5f) : x + (int)(l.sp * 1.6f);
    for (int c = a; c <= b; c++) {
        bool continu = true;
        for (float d = 0.6f * l.sp; d < 2.5f * l.sp && continu; d += 1.0f)
            continu = p.Sombre(c, (int)std::lround(bas ? y + d : y - d));
        if (continu)
            return true;
    }
    return false;
}

struct Cas {
    const char *nom;
    std::string xml;
    // Looks at the page; `dpi` for the messages.
    std::function<void(const Page &, const std::vector<Lignes> &, int dpi)> verifie;
};

// Bar 1 holds one voice, bar 2 two: voice 1 A5 G5 in halves, voice 2 D5
// E5 F5 and a quarter rest after a <backup>.
const std::string kDeuxVoix = Partie(
    std::string("<measure number=\"1\">") + kAttributs +
    "<note><pitch><step>C</step><octave>5</octave></pitch><duration>4</duration><voice>1</voice><type>whole</type></note>"
    "</measure><measure number=\"2\">"
    "<note><pitch><step>A</step><octave>5</octave></pitch><duration>2</duration><voice>1</voice><type>half</type></note>"
    "<note><pitch><step>G</step><octave>5</octave></pitch><duration>2</duration><voice>1</voice><type>half</type></note>"
    "<backup><duration>4</duration></backup>"
    "<note><pitch><step>D</step><octave>5</octave></pitch><duration>1</duration><voice>2</voice><type>quarter</type></note>"
    "<note><pitch><step>E</step><octave>5</octave></pitch><duration>1</duration><voice>2</voice><type>quarter</type></note>"
    "<note><pitch><step>F</step><octave>5</octave></pitch><duration>1</duration><voice>2</voice><type>quarter</type></note>"
    "<note><rest/><duration>1</duration><voice>2</voice><type>quarter</type></note></measure>");

void VerifieDeuxVoix(const Page &p, const std::vector<Lignes> &portees, int dpi)
{
    ASSERT_EQ(portees.size(), 1u) << dpi << " dpi: the two voices share one staff";
    const Lignes &l = portees[0];
    const std::vector<int> barres = Barres(p, l);
    ASSERT_GE(barres.size(), 1u) << dpi << " dpi";
    // Bar 2 runs from the first bar line inside the staff to its end.
    const int x0 = barres[0] + 2, x1 = l.droite;
    // Voice 2's heads, each in bar 2 with its stem down: D5 on the fourth
    // line (6 half spaces up), E5 above it, F5 on the top line.
    int avant = x0;
    for (int demi : {6, 7, 8}) {
        const float y = l.Position(demi);
        std::vector<int> tetes = Tetes(p, l, avant, x1, y);
        ASSERT_FALSE(tetes.empty()) << dpi << " dpi: no black head at half space " << demi << " in bar 2";
        const int x = tetes[0];
        EXPECT_TRUE(Hampe(p, l, x, y, true)) << dpi << " dpi: the head at half space " << demi << " (x " << x
                                             << ") has its stem down";
        avant = x + (int)l.sp;
    }
    // Bar 1 shows voice 1's whole note and no rest of the second voice,
    // which wrote nothing there: no ink between the head and the bar line
    // off the staff lines' rows.
    int encre = 0;
    const int debutBarre1 = l.gauche + (int)(12 * l.sp);
    for (int y = (int)l.y[0] + 2; y < (int)l.y[4] - 1; y++) {
        bool surLigne = false;
        for (float ly : l.y)
            surLigne = surLigne || std::fabs(y - ly) < 1.6f + dpi / 150.0f;
        for (int x = debutBarre1; x < barres[0] - 2 && !surLigne; x++)
            encre += p.Sombre(x, y);
    }
    EXPECT_EQ(encre, 0) << dpi << " dpi: ink in the end of bar 1 where only voice 1 wrote";
}

// A quarter rest written after a note: C5 half, rest, C5 quarter.
const std::string kSilence = Partie(
    std::string("<measure number=\"1\">") + kAttributs +
    "<note><pitch><step>C</step><octave>5</octave></pitch><duration>2</duration><voice>1</voice><type>half</type></note>"
    "<note><rest/><duration>1</duration><voice>1</voice><type>quarter</type></note>"
    "<note><pitch><step>C</step><octave>5</octave></pitch><duration>1</duration><voice>1</voice><type>quarter</type></note>"
    "</measure>");

void VerifieSilence(const Page &p, const std::vector<Lignes> &portees, int dpi)
{
    ASSERT_EQ(portees.size(), 1u) << dpi << " dpi";
    const Lignes &l = portees[0];
    // The quarter's black head on the third space; the rest stands
    // between the half note (well left of it) and that head.
    const std::vector<int> tetes = Tetes(p, l, l.gauche + (int)(5 * l.sp), l.droite, l.Position(5));
    ASSERT_EQ(tetes.size(), 1u) << dpi << " dpi: one black block on the third space, the quarter's head";
    const int x1 = tetes[0] - (int)(0.3f * l.sp), x0 = x1 - (int)(4 * l.sp);
    // Ink there: the quarter rest, and no half rest's block standing on
    // the middle line beside it (a second rest at the same time).
    EXPECT_GT(p.Encre(x0, x1, (int)l.y[1], (int)l.y[3]), 0.02f) << dpi << " dpi: the rest is drawn";
    const int w = (int)std::lround(l.sp), h0 = (int)std::lround(l.y[2] - 0.45f * l.sp),
              h1 = (int)std::lround(l.y[2] - 0.1f * l.sp);
    for (int x = x0; x + w <= x1; x++)
        ASSERT_LT(p.Encre(x, x + w, h0, h1), 0.85f) << dpi << " dpi: a half rest's block at x " << x;
}

// A bar of notes, then a whole-bar rest.
const std::string kPauseMesure = Partie(
    std::string("<measure number=\"1\">") + kAttributs +
    "<note><pitch><step>C</step><octave>5</octave></pitch><duration>4</duration><voice>1</voice><type>whole</type></note>"
    "</measure><measure number=\"2\"><note><rest measure=\"yes\"/><duration>4</duration><voice>1</voice></note>"
    "</measure>");

// The leftmost and rightmost columns of [x0, x1) whose rows [y0, y1) are
// all dark: a solid block's extent, (-1, -1) without one.
std::pair<int, int> Bloc(const Page &p, int x0, int x1, int y0, int y1)
{
    std::pair<int, int> b = {-1, -1};
    for (int x = x0; x < x1; x++)
        if (p.Encre(x, x + 1, y0, y1) >= 1.0f) {
            if (b.first < 0)
                b.first = x;
            b.second = x;
        }
    return b;
}

void VerifiePauseMesure(const Page &p, const std::vector<Lignes> &portees, int dpi)
{
    ASSERT_EQ(portees.size(), 1u) << dpi << " dpi";
    const Lignes &l = portees[0];
    const std::vector<int> barres = Barres(p, l);
    ASSERT_GE(barres.size(), 1u) << dpi << " dpi";
    // Bar 2 runs to the end of the staff.
    const int fin = barres.size() >= 2 ? barres[1] : l.droite;
    const int x0 = barres[0] + 3, x1 = fin - 3;
    // The rest hangs from the fourth line: a block under that line, none
    // under the middle line.
    const auto sous4 = Bloc(p, x0, x1, (int)std::lround(l.y[1] + 0.15f * l.sp), (int)std::lround(l.y[1] + 0.4f * l.sp));
    const auto sous3 = Bloc(p, x0, x1, (int)std::lround(l.y[2] + 0.15f * l.sp), (int)std::lround(l.y[2] + 0.4f * l.sp));
    ASSERT_GE(sous4.first, 0) << dpi << " dpi: no whole rest under the fourth line";
    EXPECT_LT(sous3.first, 0) << dpi << " dpi: a block under the middle line at x " << sous3.first;
    EXPECT_GT(sous4.second - sous4.first, (int)(0.8f * l.sp)) << dpi << " dpi: the rest's width";
    // In the middle of its bar.
    const float milieu = (sous4.first + sous4.second) / 2.0f, attendu = (barres[0] + fin) / 2.0f;
    EXPECT_LT(std::fabs(milieu - attendu), 0.75f * l.sp) << dpi << " dpi: the rest's middle " << milieu
                                                         << ", the bar's " << attendu;
}

// Runs of columns in [x0, x1) holding ink off the staff's lines, over
// the staff and two spaces above and below it: the symbols standing apart.
std::vector<std::pair<int, int>> Symboles(const Page &p, const Lignes &l, int x0, int x1)
{
    auto surLigne = [&](int y) {
        for (float ly : l.y)
            if (std::fabs(y - ly) <= 0.09f * l.sp + 0.6f)
                return true;
        return false;
    };
    std::vector<std::pair<int, int>> runs;
    for (int x = x0; x < x1; x++) {
        bool encre = false;
        for (int y = (int)(l.y[0] - 2 * l.sp); y <= (int)(l.y[4] + 2 * l.sp) && !encre; y++)
            encre = !surLigne(y) && p.Sombre(x, y);
        if (!encre)
            continue;
        if (!runs.empty() && runs.back().second >= x - 1)
            runs.back().second = x;
        else
            runs.push_back({x, x});
    }
    return runs;
}

// The ink of columns [x0, x1] over the staff's rows, as text.
std::string Motif(const Page &p, const Lignes &l, int x0, int x1)
{
    std::string m;
    for (int y = (int)l.y[0] - 1; y <= (int)l.y[4] + 1; y++) {
        for (int x = x0; x <= x1; x++)
            m += p.Sombre(x, y) ? '#' : '.';
        m += '\n';
    }
    return m;
}

// A 4/4 piece opening on a pickup of three eighths, and the same piece
// opening on a full bar.
std::string PieceLevee(bool levee)
{
    const std::string croche =
        "<note><pitch><step>E</step><octave>5</octave></pitch><duration>1</duration><voice>1</voice><type>eighth</type></note>";
    std::string m = "<measure number=\"0\"" + std::string(levee ? " implicit=\"yes\"" : "") + ">" +
                    "<attributes><divisions>2</divisions><time><beats>4</beats><beat-type>4</beat-type></time>"
                    "<clef><sign>G</sign><line>2</line></clef></attributes>" +
                    croche + croche + croche;
    if (!levee)
        m += croche + croche + croche + croche + croche;
    m += "</measure><measure number=\"1\"><note><pitch><step>C</step><octave>5</octave></pitch><duration>8</duration>"
         "<voice>1</voice><type>whole</type></note></measure>";
    return Partie(m);
}

} // namespace

// A pickup bar shows the piece's metre, and the full bar after it none.
TEST_F(MusiqueImporteePage, PickupBarShowsThePiecesMetre)
{
    for (int dpi : {120, 300}) {
        SCOPED_TRACE(std::to_string(dpi) + " dpi");
        const Page levee = Exporte("levee", PieceLevee(true), dpi), pleine = Exporte("pleine", PieceLevee(false), dpi);
        const std::vector<Lignes> pl = Portees(levee), pp = Portees(pleine);
        ASSERT_EQ(pl.size(), 1u);
        ASSERT_EQ(pp.size(), 1u);
        // The opening symbols: the clef, then the time signature.
        const auto sl = Symboles(levee, pl[0], pl[0].gauche + 2, pl[0].droite);
        const auto sp = Symboles(pleine, pp[0], pp[0].gauche + 2, pp[0].droite);
        ASSERT_GE(sl.size(), 2u);
        ASSERT_GE(sp.size(), 2u);
        EXPECT_EQ(Motif(levee, pl[0], sl[1].first, sl[1].second), Motif(pleine, pp[0], sp[1].first, sp[1].second))
            << "the pickup's score opens with the full bar's 4/4";
        // After the pickup's three heads and its bar line, bar 1's whole
        // note follows with no signature between.
        const std::vector<int> barres = Barres(levee, pl[0]);
        ASSERT_GE(barres.size(), 1u);
        const auto apres = Symboles(levee, pl[0], barres[0] + 2, pl[0].droite);
        ASSERT_GE(apres.size(), 1u);
        // The whole note on the third space leaves the fourth space empty,
        // where a numerator would stand.
        const Lignes &l = pl[0];
        EXPECT_EQ(levee.Encre(apres[0].first, apres[0].second + 1, (int)std::lround(l.y[0] + 0.2f * l.sp),
                              (int)std::lround(l.y[1] - 0.2f * l.sp)),
                  0.0f)
            << "the whole note, not a time signature, opens bar 1: x " << apres[0].first << " to " << apres[0].second;
        EXPECT_GT(Tetes(levee, pl[0], pl[0].gauche, barres[0], pl[0].Position(7)).size(), 0u)
            << "the pickup's heads before its bar line";
    }
}

TEST_F(MusiqueImporteePage, ImportedScoresPrintAsWritten)
{
    const Cas cas[] = {
        {"deux-voix", kDeuxVoix, VerifieDeuxVoix},
        {"silence", kSilence, VerifieSilence},
        {"pause-mesure", kPauseMesure, VerifiePauseMesure},
    };
    for (const Cas &c : cas)
        for (int dpi : {120, 300}) {
            SCOPED_TRACE(std::string(c.nom) + " at " + std::to_string(dpi) + " dpi");
            const Page page = Exporte(c.nom, c.xml, dpi);
            ASSERT_GT(page.largeur, 0);
            c.verifie(page, Portees(page), dpi);
        }
}

} // namespace musique_importee_page_test
