// Texts on the page at every resolution: the shipped one-staff model with
// four notes in its first bar and the lyrics "Hel-lo" under them, drawn
// in page view on a 72-dpi screen and exported as PNG pages at 72, 150 and
// 300 dpi. On each the lyrics keep their height relative to the staff space
// the screen gives them, and their hyphen.
#include "PageImpressionTestSupport.h"
#include "PageGrisTestSupport.h"
#include "PageGrisVueTestSupport.h"

#include "BRETEXT.h"
#include "BreExportGraphique.h"
#include "BreOuvreSauve.h"
#include "BreDocumentNatifPane.h"
#include "BreLignesTexte.h"
#include "LignesTexte.h"
#include "Memory.h"
#include "PngArtifacts.h"
#include "SMISEPAG.h"
#include "TestSupport.h"
#include "VuesDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace textes_page_test {

namespace {

using page_gris::Gris;
using page_gris::GrisPort;
using page_gris::GrisPpm;

// What the first staff of a page measures: its five lines (each the first
// row of its run), its left and right ends, and the ink below it down to
// `espaces` spaces under its bottom line, from 1.5 spaces under it: the
// first run of rows holding ink there, right of the clef, and the pieces
// it holds side by side.
struct Mesure {
    std::vector<int> lignes;
    int gauche = 0, droite = 0;
    double espace = 0;
    int hautTexte = -1, basTexte = -1, morceaux = 0;
    double HauteurTexte() const { return hautTexte < 0 ? 0 : (basTexte - hautTexte + 1) / espace; }
};

Mesure MesurePage(const Gris &g, int espaces = 7)
{
    Mesure m;
    std::vector<int> rangs;
    for (int y = 0; y < g.hauteur; y++) {
        int run = 0, plus = 0;
        for (int x = 0; x < g.largeur; x++) {
            run = g.Noir(x, y) ? run + 1 : 0;
            plus = std::max(plus, run);
        }
        if (plus >= g.largeur / 4 && (rangs.empty() || y > rangs.back()))
            rangs.push_back(y);
    }
    std::vector<int> debuts;
    for (size_t i = 0; i < rangs.size(); i++)
        if (i == 0 || rangs[i] > rangs[i - 1] + 1)
            debuts.push_back(rangs[i]);
    for (size_t i = 0; i + 5 <= debuts.size() && m.lignes.empty(); i++) {
        const int ecart = debuts[i + 1] - debuts[i];
        bool regulier = ecart > 2;
        for (size_t k = 1; k < 4 && regulier; k++)
            regulier = std::abs(debuts[i + k + 1] - debuts[i + k] - ecart) <= 1;
        if (regulier)
            m.lignes.assign(debuts.begin() + i, debuts.begin() + i + 5);
    }
    if (m.lignes.empty())
        return m;
    m.espace = (m.lignes[4] - m.lignes[0]) / 4.0;
    const int y = m.lignes[2];
    m.gauche = m.droite = g.largeur / 2;
    while (m.gauche > 0 && (g.Noir(m.gauche - 1, y) || g.Noir(m.gauche - 1, y + 1)))
        m.gauche--;
    while (m.droite + 1 < g.largeur && (g.Noir(m.droite + 1, y) || g.Noir(m.droite + 1, y + 1)))
        m.droite++;
    const int y0 = m.lignes[4] + (int)(1.5 * m.espace), y1 = std::min(g.hauteur, m.lignes[4] + (int)(espaces * m.espace));
    // The first run of inked rows there: the text, not the next system.
    for (int yy = y0; yy < y1; yy++) {
        bool encre = false;
        for (int x = m.gauche + (int)(5 * m.espace); x <= m.droite && !encre; x++)
            encre = g.Noir(x, yy);
        if (encre) {
            if (m.hautTexte < 0)
                m.hautTexte = yy;
            m.basTexte = yy;
        } else if (m.hautTexte >= 0) {
            break;
        }
    }
    // Its words and hyphens: runs of inked columns half a space apart.
    for (int x = m.gauche + (int)(5 * m.espace), blanc = 1 << 20; m.hautTexte >= 0 && x <= m.droite; x++) {
        bool encre = false;
        for (int yy = m.hautTexte; yy <= m.basTexte && !encre; yy++)
            encre = g.Noir(x, yy);
        if (encre && blanc >= m.espace / 2)
            m.morceaux++;
        blanc = encre ? 0 : blanc + 1;
    }
    return m;
}

class TextesPage : public ::testing::Test {
protected:
    enum { kLargeurPane = 700, kHauteurPane = 900 };
    void SetUp() override
    {
        InitPreferences();
        SetDpiEcran(72);
        PrepareMusique();
        SetResolution(72);
        const char *bin = getenv("BREVANO_BINARY_DIR");
        FixeDossierInstallation((std::string(bin ? bin : ".") + "/").c_str());
        doc = OuvreDocumentNatifChemin((std::string(bin ? bin : ".") + "/Models/Single staff.zel").c_str());
        ASSERT_NE(doc, nullptr);
        partition = doc->partitionCourante;
        ASSERT_NE(partition, nullptr);
        portee = GetPortee(partition, 0);
        for (int8_t hauteur : {67, 69, 71, 72}) {
            EltPortee e;
            InitElement(&e, hauteur, kTicksNoire);
            PtrAndHandMem(&e, (*portee)->elements, sizeof e);
            (*portee)->nbElements++;
        }
        InvalideTempsElements(portee, 0);
        MiseAJourParolesPortee(portee, 0);
        ASSERT_TRUE((*portee)->ligneParolesPresente);
        MarqueMiseAJourPartition(partition, kMajLayout | kMajDebutsMesures);
        doc->rectContenu = LongRect{0, kLargeurPane, 0, kHauteurPane};
        dossier = TestPath("export");
        mkdir(dossier.c_str(), 0700);
        strcpy(doc->titre, "Song.zel");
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
    // The page view at the page format's own scale on the 72-dpi screen.
    Gris Ecran() { return page_gris::EcranVuePage(doc, kLargeurPane, kHauteurPane, "textes-page-ecran"); }
    // Page 1 exported as a PNG of an A4 page at `dpi`, in grey.
    Gris Png(int dpi) { return page_gris::PngPageA4(doc, dossier, dpi, "textes-page-"); }
    void SupprimeTextesLigne(int16_t ligne)
    {
        while (SetTexteElementPortee(portee, 0, 0, ligne, "", nullptr) >= 0) {
        }
    }
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    PorteeHdl portee = nullptr;
    std::string dossier;
};

} // namespace

// The lyrics as typed (in the line's style) and as an importer leaves them
// (no style of their own: drawn in the line's).
TEST_F(TextesPage, LyricsKeepTheirHeightAndHyphenOverTheStaffSpaceAtEveryResolution)
{
    const StyleTexte ligne = GetBlocAffichageOptionnel(portee, 1)->styleB;
    ASSERT_GT(ligne.taille, 0);
    const struct {
        const char *nom;
        const StyleTexte *style;
    } cas[] = {{"typed", &ligne}, {"imported", nullptr}};
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        SupprimeTextesLigne(1);
        ASSERT_GE(SetTexteElementPortee(portee, 0, 0, 1, "Hel-lo", c.style), 0);
        MarqueMiseAJourPartition(partition, kMajLayout | kMajDebutsMesures);
        const Mesure ecran = MesurePage(Ecran());
        ASSERT_EQ(ecran.lignes.size(), 5u) << "the staff on the screen";
        ASSERT_GT(ecran.HauteurTexte(), 0.8) << "the lyric under the staff on the screen";
        EXPECT_EQ(ecran.morceaux, 3) << "\"Hel\", its hyphen and \"lo\" on the screen";
        for (int dpi : {72, 150, 300}) {
            SCOPED_TRACE(dpi);
            const Mesure m = MesurePage(Png(dpi));
            ASSERT_EQ(m.lignes.size(), 5u) << "the staff on the page";
            EXPECT_NEAR(m.HauteurTexte(), ecran.HauteurTexte(), 0.15 * ecran.HauteurTexte())
                << "ink " << m.hautTexte << ".." << m.basTexte << " over a space of " << m.espace << " (screen "
                << ecran.hautTexte << ".." << ecran.basTexte << " over " << ecran.espace << ")";
            EXPECT_EQ(m.morceaux, 3) << "\"Hel\", its hyphen and \"lo\"";
        }
    }
}


namespace {

// One part of two bars, each a whole E4: bar 1 under the tempo words
// "Andante" with the lyric "Hello", bar 2 under the chord symbol B♭m7 with
// the dynamic mf below it.
const char kQuatreTextes[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<score-partwise version=\"3.1\"><part-list><score-part id=\"P1\"><part-name>Voice</part-name></score-part>"
    "</part-list><part id=\"P1\">"
    "<measure number=\"1\"><attributes><divisions>1</divisions><time><beats>4</beats><beat-type>4</beat-type>"
    "</time><clef><sign>G</sign><line>2</line></clef></attributes>"
    "<direction placement=\"above\"><direction-type><words font-weight=\"bold\">Andante</words></direction-type>"
    "</direction>"
    "<note><pitch><step>E</step><octave>4</octave></pitch><duration>4</duration><type>whole</type>"
    "<lyric number=\"1\"><syllabic>single</syllabic><text>Hello</text></lyric></note></measure>"
    "<measure number=\"2\"><harmony><root><root-step>B</root-step><root-alter>-1</root-alter></root>"
    "<kind text=\"m7\">minor-seventh</kind></harmony>"
    "<direction placement=\"below\"><direction-type><dynamics><mf/></dynamics></direction-type></direction>"
    "<note><pitch><step>E</step><octave>4</octave></pitch><duration>4</duration><type>whole</type></note>"
    "<barline location=\"right\"><bar-style>light-heavy</bar-style></barline></measure>"
    "</part></score-partwise>\n";

// Each text's ink: the first run of inked rows going away from the staff,
// above or below it, over the columns of one bar; its darkest pixel and
// the widest gap between its letters.
struct Encre {
    int haut = -1, bas = -1, sombre = 255, trou = 0;
    double Hauteur(double espace) const { return haut < 0 ? 0 : (bas - haut + 1) / espace; }
};

Encre EncreHorsPortee(const Gris &g, const Mesure &m, int x0, int x1, bool dessus)
{
    Encre e;
    const int pas = dessus ? -1 : 1;
    // Clear of the lines and of the heads of E4 on the bottom one.
    int y = dessus ? m.lignes[0] - 2 : m.lignes[4] + (int)(0.7 * m.espace);
    for (int n = 0; n < 12 * m.espace && y >= 0 && y < g.hauteur; n++, y += pas) {
        bool encre = false;
        for (int x = x0; x < x1; x++)
            if (g.At(x, y) < 220) {
                encre = true;
                e.sombre = std::min(e.sombre, g.At(x, y));
            }
        if (encre) {
            e.haut = e.haut < 0 ? y : std::min(e.haut, y);
            e.bas = std::max(e.bas, y);
        } else if (e.haut >= 0) {
            break;
        }
    }
    // The widest run of paper columns between its first and last inked ones.
    for (int x = x0, gauche = -1, blanc = 0; e.haut >= 0 && x < x1; x++) {
        bool encre = false;
        for (int y2 = e.haut; y2 <= e.bas && !encre; y2++)
            encre = g.At(x, y2) < 220;
        if (encre) {
            if (gauche >= 0)
                e.trou = std::max(e.trou, blanc);
            gauche = x;
            blanc = 0;
        } else {
            blanc++;
        }
    }
    return e;
}

// The bar lines of the first staff, right of its clef: thin columns inked
// from its top line to its bottom one, with paper on either side across
// the spaces.
std::vector<int> Barres(const Gris &g, const Mesure &m)
{
    std::vector<int> b;
    const int e = std::max(2, (int)(m.espace / 2));
    for (int x = m.gauche + (int)(3 * m.espace); x + e + 1 < g.largeur && x <= m.droite; x++) {
        bool pleine = true;
        for (int y = m.lignes[0]; y <= m.lignes[4] && pleine; y++)
            pleine = g.Noir(x, y) || g.Noir(x + 1, y);
        for (int i = 0; i < 4 && pleine; i++) {
            const int y = (m.lignes[i] + m.lignes[i + 1]) / 2;
            pleine = !g.Noir(x - e, y) && !g.Noir(x + e + 1, y);
        }
        if (pleine && (b.empty() || x > b.back() + 3))
            b.push_back(x);
    }
    return b;
}

struct Releve {
    Encre tempo, paroles, accord, nuance;
    double espace = 0;
    int jaunes = 0;
    bool ok = false;
};

Releve Releve4(const Gris &g)
{
    Releve r;
    const Mesure m = MesurePage(g);
    if (m.lignes.size() != 5)
        return r;
    const std::vector<int> b = Barres(g, m);
    if (b.size() < 2)
        return r;
    r.espace = m.espace;
    r.jaunes = g.jaunes;
    const int debut = m.gauche + (int)(5 * m.espace);
    r.tempo = EncreHorsPortee(g, m, debut, b[0] - 2, true);
    r.paroles = EncreHorsPortee(g, m, debut, b[0] - 2, false);
    r.accord = EncreHorsPortee(g, m, b[0] + 2, b[1] - 2, true);
    r.nuance = EncreHorsPortee(g, m, b[0] + 2, b[1] - 2, false);
    r.ok = true;
    return r;
}

class QuatreTextes : public TextesPage {
protected:
    void SetUp() override
    {
        TextesPage::SetUp();
        const std::string chemin = TestPath("quatre.musicxml");
        ASSERT_TRUE(WriteFileBytes(chemin, kQuatreTextes, sizeof kQuatreTextes - 1));
        doc->offscreenDocument = nullptr;
        OublieEtatVuePage(doc);
        LibereMiseEnPage(partition);
        LibereDocumentNatif(doc);
        doc = AlloueDocument();
        ASSERT_EQ(OuvreDocumentParType(doc, chemin.c_str(), -1, false, kTypeDetecte, 0, true, true), 1);
        partition = doc->partitionCourante;
        ASSERT_NE(partition, nullptr);
        doc->rectContenu = LongRect{0, kLargeurPane, 0, kHauteurPane};
        strcpy(doc->titre, "Song.zel");
        snprintf(doc->cheminDossier, sizeof doc->cheminDossier, "%s/", dossier.c_str());
    }
};

} // namespace

// An imported song's lyric, chord symbol, dynamic and tempo words on the
// 72-dpi screen and on PNG pages at 72, 150 and 300 dpi: each keeps its
// height over the staff space, the dynamic is black, and no screen marker
// (yellow) reaches a page; the chord symbol is one word.
TEST_F(QuatreTextes, EachTextKeepsItsHeightAndTheDynamicIsBlack)
{
    const Releve ecran = Releve4(Ecran());
    ASSERT_TRUE(ecran.ok) << "the staff and its bar lines on the screen";
    const struct {
        const char *nom;
        Encre Releve::*encre;
    } textes[] = {{"tempo", &Releve::tempo}, {"lyric", &Releve::paroles}, {"chord", &Releve::accord},
                  {"dynamic", &Releve::nuance}};
    for (const auto &t : textes)
        EXPECT_GT((ecran.*t.encre).Hauteur(ecran.espace), 0.5) << t.nom << " on the screen";
    EXPECT_LT(ecran.nuance.sombre, 60) << "the dynamic in black on the screen";
    EXPECT_LT(ecran.accord.trou, 0.5 * ecran.espace) << "the chord symbol drawn as one word on the screen";
    for (int dpi : {72, 150, 300}) {
        SCOPED_TRACE(dpi);
        const Releve page = Releve4(Png(dpi));
        ASSERT_TRUE(page.ok) << "the staff and its bar lines on the page";
        for (const auto &t : textes) {
            const Encre &e = page.*t.encre, &s = ecran.*t.encre;
            EXPECT_NEAR(e.Hauteur(page.espace), s.Hauteur(ecran.espace), 0.15 * s.Hauteur(ecran.espace))
                << t.nom << ": ink " << e.haut << ".." << e.bas << " over a space of " << page.espace << " (screen "
                << s.haut << ".." << s.bas << " over " << ecran.espace << ")";
        }
        EXPECT_LT(page.nuance.sombre, 60) << "the dynamic in black";
        EXPECT_LT(page.accord.trou, 0.5 * page.espace) << "the chord symbol drawn as one word";
        EXPECT_EQ(page.jaunes, 0) << "yellow pixels";
    }
}

}  // namespace textes_page_test
