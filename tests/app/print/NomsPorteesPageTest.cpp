// Staff names on the page, drawn as the program draws them once started
// (its text in UTF-8): an imported score whose parts are named "B♭ Tp",
// "B? Tp" and "Bb Tp" (short names "♭ Tp", "? Tp", "b Tp"), a piano part
// with two voices on its staff and a part without a name, with
// "più mosso" over the first part, drawn in page view on a 72-dpi screen
// with the pane's defaults and exported as a 300-dpi page. Each name keeps
// its characters (the flat is neither a question mark nor a "b") and the
// names of later systems stand whole inside the page's left margin; a
// hidden voice staff draws no name of its own beside its part's; an
// unnamed part shows none; "ù" keeps its accent.
#include "BreExportGraphique.h"
#include "PageGrisTestSupport.h"
#include "PageGrisVueTestSupport.h"
#include "BreOuvreSauve.h"
#include "BreDocumentNatifPane.h"
#include "CompatAccessors.h"
#include "ModeleTestSupport.h"
#include "MusiqueTestSupport.h"
#include "PngArtifacts.h"
#include "Preferences.h"
#include "SMISEPAG.h"
#include "SRESOLUT.h"
#include "SVUEPAGE.h"
#include "TestSupport.h"
#include "UnicodeInput.h"
#include "VuesDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace noms_portees_page_test {

namespace {

using page_gris::Gris;
using page_gris::GrisPort;
using page_gris::GrisPpm;

// A staff of the page: its five lines (the first row of each) and where
// its lines begin and end.
struct Portee {
    int lignes[5] = {0, 0, 0, 0, 0};
    int gauche = 0, droite = 0;
    double espace = 0;
};

// The staves of the page, top to bottom: runs of five evenly spaced rows
// dark over a quarter of the width.
std::vector<Portee> Portees(const Gris &g)
{
    std::vector<int> debuts;
    for (int y = 0, precedente = -10; y < g.hauteur; y++) {
        int run = 0, plus = 0;
        for (int x = 0; x < g.largeur; x++) {
            run = g.At(x, y) < 200 ? run + 1 : 0;
            plus = std::max(plus, run);
        }
        if (plus >= g.largeur / 4) {
            if (y > precedente + 1)
                debuts.push_back(y);
            precedente = y;
        }
    }
    std::vector<Portee> portees;
    for (size_t i = 0; i + 5 <= debuts.size();) {
        const int ecart = debuts[i + 1] - debuts[i];
        bool regulier = ecart > 2;
        for (size_t k = 1; k < 4 && regulier; k++)
            regulier = std::abs(debuts[i + k + 1] - debuts[i + k] - ecart) <= 1;
        if (!regulier) {
            i++;
            continue;
        }
        Portee p;
        for (int k = 0; k < 5; k++)
            p.lignes[k] = debuts[i + k];
        p.espace = (p.lignes[4] - p.lignes[0]) / 4.0;
        const int y = p.lignes[2];
        p.gauche = p.droite = g.largeur / 2;
        while (p.gauche > 0 && (g.At(p.gauche - 1, y) < 200 || g.At(p.gauche - 1, y + 1) < 200))
            p.gauche--;
        while (p.droite + 1 < g.largeur && (g.At(p.droite + 1, y) < 200 || g.At(p.droite + 1, y + 1) < 200))
            p.droite++;
        portees.push_back(p);
        i += 5;
    }
    return portees;
}

// The ink of a box of the picture: its extent, the columns it spans in
// black and in any ink, and its pieces (8-connected runs of black pixels).
struct Encre {
    int gauche = -1, droite = -1, haut = -1, bas = -1;
    int gaucheNoire = -1, droiteNoire = -1, pieces = 0;
    std::vector<uint8_t> masque; // black pixels of the extent, row by row
    bool Vide() const { return gauche < 0; }
};

Encre EncreBoite(const Gris &g, int x0, int y0, int x1, int y1)
{
    Encre e;
    x0 = std::max(0, x0), y0 = std::max(0, y0), x1 = std::min(g.largeur, x1), y1 = std::min(g.hauteur, y1);
    for (int y = y0; y < y1; y++)
        for (int x = x0; x < x1; x++) {
            if (!g.Encre(x, y))
                continue;
            e.gauche = e.gauche < 0 ? x : std::min(e.gauche, x);
            e.droite = std::max(e.droite, x);
            e.haut = e.haut < 0 ? y : std::min(e.haut, y);
            e.bas = std::max(e.bas, y);
            if (g.Noir(x, y)) {
                e.gaucheNoire = e.gaucheNoire < 0 ? x : std::min(e.gaucheNoire, x);
                e.droiteNoire = std::max(e.droiteNoire, x);
            }
        }
    if (e.Vide())
        return e;
    const int l = e.droite - e.gauche + 1, h = e.bas - e.haut + 1;
    e.masque.assign((size_t)l * h, 0);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < l; x++)
            e.masque[(size_t)y * l + x] = g.Noir(e.gauche + x, e.haut + y);
    std::vector<uint8_t> vu(e.masque.size(), 0);
    for (size_t depart = 0; depart < e.masque.size(); depart++) {
        if (!e.masque[depart] || vu[depart])
            continue;
        e.pieces++;
        std::vector<size_t> pile = {depart};
        vu[depart] = 1;
        while (!pile.empty()) {
            const size_t k = pile.back();
            pile.pop_back();
            const int x = (int)(k % l), y = (int)(k / l);
            for (int dy = -1; dy <= 1; dy++)
                for (int dx = -1; dx <= 1; dx++) {
                    const int xx = x + dx, yy = y + dy;
                    if (xx < 0 || yy < 0 || xx >= l || yy >= h)
                        continue;
                    const size_t v = (size_t)yy * l + xx;
                    if (e.masque[v] && !vu[v]) {
                        vu[v] = 1;
                        pile.push_back(v);
                    }
                }
        }
    }
    return e;
}

// The paper's left edge: the first white column of a row of the page's
// blank top (the desk and the paper's frame lie left of it).
int BordPapier(const Gris &g, int y)
{
    int x = 0;
    while (x < g.largeur && g.At(x, y) != 255)
        x++;
    return x;
}

// The name of a staff: the ink on the paper left of the staff's lines,
// from two spaces above its top line to two below its bottom one, up to
// the brace or the system's line a little left of the lines.
Encre NomPortee(const Gris &g, const Portee &p, int papier)
{
    return EncreBoite(g, papier, p.lignes[0] - (int)(2 * p.espace), p.gauche - (int)(1.2 * p.espace),
                      p.lignes[4] + (int)(2 * p.espace));
}

// The text over a staff's first bars: the first run of inked rows going
// up from its top line (gaps under half a space inside it), over the
// columns from its clef's end to a third of the staff.
Encre TexteDessus(const Gris &g, const Portee &p)
{
    const int x0 = p.gauche + (int)(5 * p.espace), x1 = p.gauche + (p.droite - p.gauche) / 3;
    int bas = -1, haut = -1;
    for (int y = p.lignes[0] - 2; y > 0 && (bas < 0 || y > haut - p.espace / 2); y--) {
        bool encre = false;
        for (int x = x0; x < x1 && !encre; x++)
            encre = g.Noir(x, y);
        if (encre) {
            bas = bas < 0 ? y : bas;
            haut = y;
        }
    }
    return bas < 0 ? Encre() : EncreBoite(g, x0, haut, x1, bas + 1);
}

const char kNoms[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<score-partwise version="3.1"><part-list>
<score-part id="P1"><part-name>B♭ Tp</part-name><part-abbreviation>♭ Tp</part-abbreviation></score-part>
<score-part id="P2"><part-name>B? Tp</part-name><part-abbreviation>? Tp</part-abbreviation></score-part>
<score-part id="P3"><part-name>Bb Tp</part-name><part-abbreviation>b Tp</part-abbreviation></score-part>
<score-part id="P4"><part-name>Piano</part-name><part-abbreviation>Pno.</part-abbreviation></score-part>
<score-part id="P5"><part-name></part-name></score-part>
</part-list>
)";

// Bar m of a part: four quarters, with a second voice of two halves under
// them when asked, and the words over the first bar.
std::string Mesure(int m, bool deuxVoix, const char *mots)
{
    std::string s = "<measure number=\"" + std::to_string(m) + "\">";
    if (m == 1) {
        s += "<attributes><divisions>1</divisions><time><beats>4</beats><beat-type>4</beat-type></time>"
             "<clef><sign>G</sign><line>2</line></clef></attributes>";
        if (mots)
            s += std::string("<direction placement=\"above\"><direction-type><words>") + mots +
                 "</words></direction-type></direction>";
    }
    for (const char *pas : {"C", "D", "E", "F"})
        s += std::string("<note><pitch><step>") + pas +
             "</step><octave>5</octave></pitch><duration>1</duration><voice>1</voice><type>quarter</type></note>";
    if (deuxVoix) {
        s += "<backup><duration>4</duration></backup>";
        for (int k = 0; k < 2; k++)
            s += "<note><pitch><step>C</step><octave>4</octave></pitch><duration>2</duration><voice>2</voice>"
                 "<type>half</type></note>";
    }
    return s + "</measure>";
}

std::string Partition()
{
    std::string xml = kNoms;
    const struct {
        const char *id, *mots;
        bool deuxVoix;
    } parties[] = {{"P1", "più mosso", false},
                   {"P2", "piu mosso", false},
                   {"P3", nullptr, false},
                   {"P4", nullptr, true},
                   {"P5", nullptr, true}};
    for (const auto &p : parties) {
        xml += std::string("<part id=\"") + p.id + "\">";
        for (int m = 1; m <= 12; m++)
            xml += Mesure(m, p.deuxVoix, p.mots);
        xml += "</part>\n";
    }
    return xml + "</score-partwise>\n";
}

class NomsPortees : public ::testing::Test {
protected:
    virtual std::string Xml() const { return Partition(); }
    enum { kLargeurPane = 700, kHauteurPane = 1000 };
    void SetUp() override
    {
        InitPreferences();
        SetDpiEcran(72);
        PrepareMusique();
        SetResolution(72);
        // The program's text mode, as its start-up sets it.
        CarboniseInitQuickdDraw();
        const char *bin = getenv("BREVANO_BINARY_DIR");
        FixeDossierInstallation((std::string(bin ? bin : ".") + "/").c_str());
        dossier = TestPath("export");
        mkdir(dossier.c_str(), 0700);
        const std::string chemin = TestPath("noms.musicxml"), xml = Xml();
        ASSERT_TRUE(WriteFileBytes(chemin, xml.data(), xml.size()));
        doc = AlloueDocument();
        ASSERT_EQ(OuvreDocumentParType(doc, chemin.c_str(), -1, false, kTypeDetecte, 0, true, true), 1);
        partition = doc->partitionCourante;
        ASSERT_NE(partition, nullptr);
        doc->rectContenu = LongRect{0, kLargeurPane, 0, kHauteurPane};
        strcpy(doc->titre, "Noms.zel");
        snprintf(doc->cheminDossier, sizeof doc->cheminDossier, "%s/", dossier.c_str());
    }
    void TearDown() override
    {
        if (!doc)
            return;
        doc->offscreenDocument = nullptr;
        OublieEtatVuePage(doc);
        LibereMiseEnPage(partition);
        LibereDocumentNatif(doc);
    }
    // The page view at the page format's own scale on the 72-dpi screen,
    // with the pane's own display option as a new pane has it.
    Gris Ecran() { return page_gris::EcranVuePage(doc, kLargeurPane, kHauteurPane, "noms-portees-ecran"); }
    // Page 1 exported as a PNG of an A4 page at `dpi`, in grey.
    Gris Png(int dpi) { return page_gris::PngPageA4(doc, dossier, dpi, "noms-portees-"); }
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    std::string dossier;
};

} // namespace

TEST_F(NomsPortees, NamesKeepTheirCharactersAndHiddenVoicesShowNoNameOfTheirOwn)
{
    for (int dpi : {72, 300}) {
        SCOPED_TRACE(dpi == 72 ? "the page view on the screen" : "the 300-dpi page");
        const Gris g = dpi == 72 ? Ecran() : Png(dpi);
        const std::vector<Portee> portees = Portees(g);
        ASSERT_GE(portees.size(), 10u) << "two systems of five staves";
        const int papier = BordPapier(g, std::max(1, portees[0].lignes[0] - (int)(6 * portees[0].espace)));
        const int marge = GetReglagesPartitionDocument(doc, kReglagesPrincipal)->marges[0] * dpi / 254;
        for (int systeme = 0; systeme < 2; systeme++) {
            SCOPED_TRACE(systeme == 0 ? "the first system: full names" : "the second system: short names");
            const Portee *p = &portees[(size_t)systeme * 5];
            const Encre bemol = NomPortee(g, p[0], papier), question = NomPortee(g, p[1], papier),
                        b = NomPortee(g, p[2], papier);
            ASSERT_FALSE(bemol.Vide());
            ASSERT_FALSE(question.Vide());
            ASSERT_FALSE(b.Vide());
            // The flat is one piece of ink, as a "b" is and a "?" is not.
            EXPECT_EQ(bemol.pieces, b.pieces) << "the flat drawn as one sign";
            EXPECT_EQ(question.pieces, b.pieces + 1) << "the question mark, hook and dot";
            EXPECT_NE(bemol.masque, b.masque) << "the flat drawn as a \"b\"";
            // Each name whole on the page, inside its left margin.
            // (The first system's indent is the import's, in paper units,
            // made for its page scale; the later systems' follow the music.)
            for (const Encre *e : {&bemol, &question, &b})
                EXPECT_GE(e->gauche, systeme == 0 ? papier + 1 : papier + marge)
                    << "a name from " << e->gauche << ", the paper from " << papier << ", its margin from "
                    << papier + marge;
            // The piano's name in black alone, no grey one of its second
            // voice beside it; nothing beside the unnamed part.
            const Encre piano = NomPortee(g, p[3], papier), sansNom = NomPortee(g, p[4], papier);
            ASSERT_FALSE(piano.Vide());
            EXPECT_GE(piano.gauche, piano.gaucheNoire - 1) << "a grey name beside the piano's, from " << piano.gauche;
            EXPECT_TRUE(sansNom.Vide()) << "ink left of the unnamed part, from " << sansNom.gauche << " to "
                                        << sansNom.droite;
        }
        if (dpi == 300) {
            // (On the 72-dpi screen the words are a few pixels tall.)
            const Encre accent = TexteDessus(g, portees[0]), sans = TexteDessus(g, portees[1]);
            EXPECT_EQ(accent.pieces, sans.pieces + 1) << "\"più\": the u and its accent";
        }
    }
}

namespace {

// One part of two bars under the chord symbols B♭m7 and F♯7, each over a
// whole note.
class Accords : public NomsPortees {
protected:
    std::string Xml() const override
    {
        std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\"><part-list>"
                          "<score-part id=\"P1\"><part-name>Voice</part-name></score-part></part-list><part id=\"P1\">";
        const char *racines[2][2] = {{"B", "-1"}, {"F", "1"}};
        for (int m = 0; m < 2; m++) {
            xml += "<measure number=\"" + std::to_string(m + 1) + "\">";
            if (m == 0)
                xml += "<attributes><divisions>1</divisions><time><beats>4</beats><beat-type>4</beat-type></time>"
                       "<clef><sign>G</sign><line>2</line></clef></attributes>";
            xml += std::string("<harmony><root><root-step>") + racines[m][0] + "</root-step><root-alter>" +
                   racines[m][1] + "</root-alter></root><kind text=\"" + (m == 0 ? "m7" : "7") + "\">" +
                   (m == 0 ? "minor-seventh" : "dominant") + "</kind></harmony>"
                   "<note><pitch><step>E</step><octave>4</octave></pitch><duration>4</duration><type>whole</type></note>"
                   "</measure>";
        }
        return xml + "</part></score-partwise>\n";
    }
};

// The glyphs of a word: runs of inked columns, each with its ink's width
// and height.
struct Glyphe {
    int gauche, droite, haut, bas;
};

std::vector<Glyphe> Glyphes(const Gris &g, const Encre &e)
{
    std::vector<Glyphe> v;
    for (int x = e.gauche; x <= e.droite + 1; x++) {
        int haut = -1, bas = -1;
        for (int y = e.haut; x <= e.droite && y <= e.bas; y++)
            if (g.Noir(x, y)) {
                haut = haut < 0 ? y : haut;
                bas = y;
            }
        if (haut >= 0 && (v.empty() || v.back().droite != x - 1))
            v.push_back({x, x, haut, bas});
        else if (haut >= 0) {
            v.back().droite = x;
            v.back().haut = std::min(v.back().haut, haut);
            v.back().bas = std::max(v.back().bas, bas);
        }
    }
    return v;
}

} // namespace

// The chord symbols' accidentals are the music font's signs: narrower than
// a letter "b" beside the root (about half the B's width, as engraved
// flats are) and a sharp as tall as the letters; on the 300-dpi page.
TEST_F(Accords, ChordSymbolsDrawTheirFlatsAndSharpsWithTheMusicFont)
{
    const Gris g = Png(300);
    const std::vector<Portee> portees = Portees(g);
    ASSERT_GE(portees.size(), 1u);
    const Portee &p = portees[0];
    const int milieu = p.gauche + (p.droite - p.gauche) / 2;
    // The words over each bar: the first run of inked rows over the staff.
    for (int m = 0; m < 2; m++) {
        SCOPED_TRACE(m == 0 ? "Bbm7" : "F#7");
        int bas = -1, haut = -1;
        const int x0 = m == 0 ? p.gauche + (int)(5 * p.espace) : milieu, x1 = m == 0 ? milieu : p.droite;
        for (int y = p.lignes[0] - 2; y > 0 && (bas < 0 || y > haut - p.espace / 2); y--) {
            bool encre = false;
            for (int x = x0; x < x1 && !encre; x++)
                encre = g.Noir(x, y);
            if (encre) {
                bas = bas < 0 ? y : bas;
                haut = y;
            }
        }
        ASSERT_GE(bas, 0) << "the chord symbol over the bar";
        const Encre e = EncreBoite(g, x0, haut, x1, bas + 1);
        const std::vector<Glyphe> v = Glyphes(g, e);
        ASSERT_GE(v.size(), 3u) << "root, sign and the rest";
        const double racine = v[0].droite - v[0].gauche + 1, signe = v[1].droite - v[1].gauche + 1;
        const double hauteur = v[0].bas - v[0].haut + 1, hauteurSigne = v[1].bas - v[1].haut + 1;
        if (m == 0) {
            EXPECT_LT(signe, 0.75 * racine) << "the flat " << signe << " wide beside a B " << racine << " wide";
        } else {
            // A "#" of the text font is no taller than the letters.
            EXPECT_GT(hauteurSigne, 1.2 * hauteur) << "the sharp " << hauteurSigne << " tall beside an F "
                                                   << hauteur << " tall";
        }
    }
}

namespace {

// A new native score as File > New gives it: one standard staff named
// "Staff 1" as a new staff is, over enough empty bars of 4/4 for several
// systems, in the page format's defaults; or the same staff under a
// longer name typed later.
class NomsNatifs : public ::testing::TestWithParam<const char *> {
protected:
    void SetUp() override
    {
        InitPreferences();
        SetDpiEcran(72);
        PrepareMusique();
        SetResolution(72);
        CarboniseInitQuickdDraw();
        const char *bin = getenv("BREVANO_BINARY_DIR");
        FixeDossierInstallation((std::string(bin ? bin : ".") + "/").c_str());
        dossier = TestPath("export");
        mkdir(dossier.c_str(), 0700);
        doc = AlloueDocument();
        partition = PartitionDocumentQuatreQuatre(doc, 60, 1);
        ASSERT_NE(partition, nullptr);
        doc->partitionCourante = partition;
        doc->rectContenu = LongRect{0, 700, 0, 1000};
        strcpy(doc->titre, "Natif.zel");
        snprintf(doc->cheminDossier, sizeof doc->cheminDossier, "%s/", dossier.c_str());
    }
    void TearDown() override
    {
        if (!doc)
            return;
        doc->offscreenDocument = nullptr;
        OublieEtatVuePage(doc);
        LibereMiseEnPage(partition);
        LibereDocumentNatif(doc);
    }
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    std::string dossier;
};

} // namespace

// The staff names of every system stand inside the page's left margin on
// the 300-dpi page; those after the first just left of their systems (the
// first system's room is its first indent, or more when its name needs it).
TEST_P(NomsNatifs, NamesOfEverySystemStayInsideTheLeftMargin)
{
    PorteeHdl portee = (*partition)->portees[0];
    ASSERT_NE(portee, nullptr);
    snprintf((*portee)->nom, sizeof (*portee)->nom, "%s", GetParam());
    (*portee)->nom2[0] = 0;
    ASSERT_NE((*portee)->modeNom, 0) << "a new staff shows its name";
    const Gris g = page_gris::PngPageA4(doc, dossier, 300, "noms-natifs-");
    const std::vector<Portee> portees = Portees(g);
    ASSERT_GE(portees.size(), 4u) << "several systems on the first page";
    const int papier = BordPapier(g, std::max(1, portees[0].lignes[0] - (int)(6 * portees[0].espace)));
    const int marge = GetReglagesPartitionDocument(doc, kReglagesPrincipal)->marges[0] * 300 / 254;
    for (size_t k = 0; k < portees.size(); k++) {
        const Encre nom = NomPortee(g, portees[k], papier);
        ASSERT_FALSE(nom.Vide()) << "system " << k + 1 << " shows its staff's name";
        EXPECT_GE(nom.gauche, papier + marge - 1)
            << "system " << k + 1 << ": a name from " << nom.gauche << ", the margin from " << papier + marge;
        if (k == 0)
            continue;
        // The system no further right than its name needs: its name just
        // inside the margin.
        EXPECT_LE(nom.gauche, papier + marge + 2 * portees[k].espace)
            << "system " << k + 1 << ": a name from " << nom.gauche << ", the margin from " << papier + marge;
        EXPECT_LE(portees[k].gauche - nom.droite, 2 * portees[k].espace + 2)
            << "system " << k + 1 << ": its name ends at " << nom.droite << ", its lines start at " << portees[k].gauche;
    }
}

INSTANTIATE_TEST_SUITE_P(NomsPortees, NomsNatifs, ::testing::Values("Staff 1", "Violoncello primo"));

}  // namespace noms_portees_page_test
