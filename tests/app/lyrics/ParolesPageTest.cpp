// Lyrics and free texts on the page, as a person sees them in page view on
// a 72-dpi screen and on a page exported at 300 dpi: the scores of
// tests/fixtures/lyrics (one-letter syllables in four bars, two verses
// through a repeat with a bold free text near a system's end).
#include "BRETEXT.h"
#include "PageGrisTestSupport.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreExportGraphique.h"
#include "BreLignesTexte.h"
#include "BreOuvreSauve.h"
#include "BreTexteMesure.h"
#include "LignesTexte.h"
#include "Memory.h"
#include "MusiqueTestSupport.h"
#include "PageGrisVueTestSupport.h"
#include "PngArtifacts.h"
#include "Portees.h"
#include "Preferences.h"
#include "ReglagesGraphiques.h"
#include "SDESPAGE.h"
#include "SMISEPAG.h"
#include "SRESOLUT.h"
#include "SVUEPAGE.h"
#include "SoundCapture.h"
#include "TestSupport.h"
#include "VuesDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace paroles_page_test {

namespace {

using page_gris::Portee5;

using page_gris::Gris;
using page_gris::GrisPort;
using page_gris::GrisPpm;

// Pixels where two drawings of one page differ by more than anti-aliasing.
int Differences(const Gris &a, const Gris &b)
{
    if (a.largeur != b.largeur || a.hauteur != b.hauteur)
        return -1;
    int n = 0;
    for (size_t i = 0; i < a.p.size(); i++)
        n += std::abs((int)a.p[i] - (int)b.p[i]) > 100;
    return n;
}

// A score of tests/fixtures/lyrics, opened as a person opens it, in page
// view at the page format's own scale.
class PageParoles : public ::testing::Test {
protected:
    enum { kLargeurPane = 700, kHauteurPane = 1000 };
    void Ouvre(const char *nom)
    {
        InitPreferences();
        SetDpiEcran(72);
        PrepareMusique();
        SetResolution(72);
        const char *bin = getenv("BREVANO_BINARY_DIR");
        FixeDossierInstallation((std::string(bin ? bin : ".") + "/").c_str());
        const char *source = getenv("BREVANO_SOURCE_DIR");
        ASSERT_NE(source, nullptr);
        const std::string chemin = std::string(source) + "/tests/fixtures/lyrics/" + nom;
        doc = OuvreDocumentNatifChemin(chemin.c_str());
        ASSERT_NE(doc, nullptr);
        partition = doc->partitionCourante;
        ASSERT_NE(partition, nullptr);
        portee = GetPortee(partition, 0);
        ASSERT_TRUE((*portee)->ligneParolesPresente);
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
    void Change()
    {
        MarqueMiseAJourPartition(partition, kMajLayout | kMajDebutsMesures | kMajTablesVues);
        InvalideMiseEnPageDocument(doc);
    }
    Gris Ecran(const char *artefact) { return page_gris::EcranVuePage(doc, kLargeurPane, kHauteurPane, artefact); }
    // Page 1 exported as a PNG of an A4 page at `dpi`, in grey.
    Gris Png(int dpi, const char *artefact) { return page_gris::PngPageA4Artefact(doc, dossier, dpi, artefact); }
    void EpaisseurProlongation(int16_t e)
    {
        (*partition)->reglagesGraphiques.ReglagesParoles[1] = e;
        CopieReglagesGraphiques(partition);
        Change();
    }
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    PorteeHdl portee = nullptr;
    std::string dossier;
};

// The columns inked above a staff, clear of its stems: from 6 spaces over
// its top line down to 2.2 spaces over it, where a text over the staff
// stands and stems of notes in the staff do not reach; from 6 spaces left
// of the staff to 6 right of it, clear of the paper's edges.
struct EncreDessus {
    int colonnes = 0, gauche = 1 << 20, droite = -1;
};

EncreDessus EncreAuDessus(const Gris &g, const Portee5 &p)
{
    EncreDessus e;
    const int y0 = p.lignes[0] - (int)(6 * p.espace), y1 = p.lignes[0] - (int)(2.2 * p.espace);
    const int x0 = std::max(0, p.gauche - (int)(6 * p.espace));
    const int x1 = std::min(g.largeur, p.droite + (int)(6 * p.espace));
    for (int x = x0; x < x1; x++) {
        bool encre = false;
        for (int y = std::max(0, y0); y < y1 && !encre; y++)
            encre = g.Noir(x, y);
        if (encre) {
            e.colonnes++;
            e.gauche = std::min(e.gauche, x);
            e.droite = std::max(e.droite, x);
        }
    }
    return e;
}

// The bar lines of a staff: thin columns inked from its top line to its
// bottom one, with paper on either side across the spaces.
std::vector<int> Barres(const Gris &g, const Portee5 &p)
{
    std::vector<int> b;
    const int e = std::max(2, (int)(p.espace / 2));
    for (int x = p.gauche + (int)(3 * p.espace); x + e + 1 < g.largeur && x <= p.droite; x++) {
        bool pleine = true;
        for (int y = p.lignes[0]; y <= p.lignes[4] && pleine; y++)
            pleine = g.Noir(x, y) || g.Noir(x + 1, y);
        for (int i = 0; i < 4 && pleine; i++) {
            const int y = (p.lignes[i] + p.lignes[i + 1]) / 2;
            pleine = !g.Noir(x - e, y) && !g.Noir(x + e + 1, y);
        }
        if (pleine && (b.empty() || x > b.back() + 3))
            b.push_back(x);
    }
    return b;
}

} // namespace

// A wide first syllable of a bar, "Wonderfulness," under the first note of
// the second bar, after "a b c d", stands right of the bar line: the lyric row holds no ink just left
// of the line, where it would read as the end of the bar before's word.
TEST_F(PageParoles, ABarsFirstSyllableStaysRightOfItsBarLine)
{
    Ouvre("lyrics-bars.zel");
    // Each syllable centred on its note.
    (*portee)->ligneTexte1.octet1 = 1;
    ASSERT_GE(SetTexteElementPortee(portee, 1, 0, 1, "Wonderfulness, f g h", nullptr), 0);
    Change();
    const Gris ecran = Ecran("paroles-premiere-syllabe-ecran"), page = Png(300, "paroles-premiere-syllabe-300");
    for (const Gris *g : {&ecran, &page}) {
        SCOPED_TRACE(g == &ecran ? "screen" : "300 dpi");
        const std::vector<Portee5> portees = page_gris::PorteesPage(*g);
        ASSERT_FALSE(portees.empty());
        const Portee5 &p = portees[0];
        const std::vector<int> barres = Barres(*g, p);
        ASSERT_GE(barres.size(), 1u) << "the bar line after bar 1";
        const int barre = barres[0];
        // The first verse's row: from 1.5 spaces under the staff to 5.
        const int y0 = p.lignes[4] + (int)(1.5 * p.espace), y1 = p.lignes[4] + (int)(5 * p.espace);
        int avant = 0, apres = 0;
        for (int y = y0; y < y1; y++) {
            for (int x = barre - (int)(0.8 * p.espace); x < barre; x++)
                avant += g->Noir(x, y);
            for (int x = barre + 1; x < barre + (int)(4 * p.espace); x++)
                apres += g->Noir(x, y);
        }
        EXPECT_EQ(avant, 0) << "lyric ink just left of the bar line at " << barre;
        EXPECT_GT(apres, 0) << "the syllable right of it";
    }
}

// A free text near a system's end, "dolce e cantabile (bar 3) café" in
// bold over bar 3, is drawn whole over the system that holds bar 3: not
// cut at the system's right end with its remainder over the next system,
// and not past the system's end, off the page.
TEST_F(PageParoles, AFreeTextIsDrawnWholeOverItsBarsSystem)
{
    Ouvre("lyrics-two-verses.zel");
    const Gris ecran = Ecran("paroles-texte-libre-ecran"), page = Png(300, "paroles-texte-libre-300");
    for (const Gris *g : {&ecran, &page}) {
        SCOPED_TRACE(g == &ecran ? "screen" : "300 dpi");
        const std::vector<Portee5> portees = page_gris::PorteesPage(*g);
        ASSERT_GE(portees.size(), 2u) << "the systems";
        int avecTexte = 0;
        for (const Portee5 &p : portees) {
            const EncreDessus e = EncreAuDessus(*g, p);
            if (e.colonnes < 10 * p.espace)
                continue;
            avecTexte++;
            EXPECT_GE(e.gauche, p.gauche) << "the text starts within its system: " << e.gauche << ".." << e.droite << " over " << p.gauche << ".." << p.droite;
            EXPECT_LE(e.droite, p.droite + 1) << "the text ends within its system, at " << p.droite;
            EXPECT_GT(e.colonnes, 20 * p.espace) << "the whole text: " << e.colonnes << " columns";
        }
        EXPECT_EQ(avecTexte, 1) << "one system shows the text";
    }
}

// Extender lines are drawn where the lyric asks for them and nowhere else:
// each page is drawn with the extender thickness of the score and again
// with none, and only an asked-for extender makes the two differ. The
// fixture's one-letter syllables (f, i, j and l among them) ask for none.
TEST_F(PageParoles, AnExtenderIsDrawnOnlyWhereTheLyricAsksForOne)
{
    Ouvre("lyrics-bars.zel");
    const struct {
        const char *nom;
        int16_t mesure;
        const char *texte; // bar's verse 1, or null to keep the file's
        bool prolongation;
    } cas[] = {
        {"one-letter syllables", 0, nullptr, false},
        {"a narrow syllable, then one space", 1, "i j l f", false},
        {"a held syllable: its next note left empty", 1, "i  j l", true},
        {"an underscore", 1, "i_ j l f", true},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        if (c.texte) {
            ASSERT_GE(SetTexteElementPortee(portee, c.mesure, 0, 1, c.texte, nullptr), 0);
        }
        EpaisseurProlongation(6);
        const Gris avec = Ecran("paroles-prolongations-ecran"), avecPage = Png(300, "paroles-prolongations-300");
        EpaisseurProlongation(0);
        const Gris sans = Ecran("paroles-sans-prolongation-ecran"), sansPage = Png(300, "paroles-sans-300");
        ASSERT_FALSE(page_gris::PorteesPage(avec).empty()) << "the staves on the screen";
        ASSERT_FALSE(page_gris::PorteesPage(avecPage).empty()) << "the staves on the page";
        if (c.prolongation) {
            EXPECT_GT(Differences(avec, sans), 3) << "an extender on the screen";
            EXPECT_GT(Differences(avecPage, sansPage), 40) << "an extender at 300 dpi";
        } else {
            EXPECT_EQ(Differences(avec, sans), 0) << "no extender on the screen";
            EXPECT_EQ(Differences(avecPage, sansPage), 0) << "no extender at 300 dpi";
        }
    }
}

// The lyrics line of a system stays clear under its low notes, as a
// notation program keeps it: the fixture's melody lowered to G3, F3 and D3
// in bar 1 (two to four ledger lines under the treble staff) drops the
// first system's syllables under the heads and ledger lines, all at one
// height, clear of them. A line with room stays where it
// is: the middle Cs of the fixture leave both systems' syllables where
// the same melody an octave up has them, and the lowered bar moves only
// its own system's line.
TEST_F(PageParoles, TheLyricsLineDropsUnderLowNotesOnlyWhereItLacksRoom)
{
    Ouvre("lyrics-bars.zel");
    auto hauteurs = [&](std::initializer_list<std::pair<int, int8_t>> notes, int8_t plus) {
        EltPortee *e = (EltPortee *)*(*portee)->elements;
        for (int32_t i = 0; i < (*portee)->nbElements; i++)
            e[i].hauteur = (int8_t)(e[i].hauteur + plus);
        for (const auto &n : notes)
            e[n.first].hauteur = n.second;
        Change();
    };
    struct Vue {
        const char *nom;
        Gris haute, fixture, basse;
    };
    hauteurs({}, 12);
    Vue vues[2] = {{"screen", Ecran("paroles-graves-haut-ecran"), {}, {}},
                   {"300 dpi", Png(300, "paroles-graves-haut-300"), {}, {}}};
    hauteurs({}, -12);
    vues[0].fixture = Ecran("paroles-graves-fixture-ecran");
    vues[1].fixture = Png(300, "paroles-graves-fixture-300");
    hauteurs({{1, 55}, {2, 53}, {3, 50}}, 0);
    vues[0].basse = Ecran("paroles-graves-bas-ecran");
    vues[1].basse = Png(300, "paroles-graves-bas-300");
    for (const Vue &v : vues) {
        SCOPED_TRACE(v.nom);
        const std::vector<Portee5> portees = page_gris::PorteesPage(v.basse);
        ASSERT_GE(portees.size(), 2u) << "two systems at least";
        ASSERT_EQ(page_gris::PorteesPage(v.haute).size(), portees.size());
        // Pixels differing under a system, from 2 spaces under its
        // bottom line (past a middle C's head) to 8.
        auto ecarts = [](const Gris &a, const Gris &b, const Portee5 &p) {
            int n = 0;
            const int y0 = p.lignes[4] + (int)(2 * p.espace), y1 = p.lignes[4] + (int)(8 * p.espace);
            for (int y = y0; y < y1 && y < a.hauteur; y++)
                for (int x = p.gauche; x <= p.droite; x++)
                    n += a.Noir(x, y) != b.Noir(x, y);
            return n;
        };
        for (const Portee5 &p : portees)
            EXPECT_EQ(ecarts(v.haute, v.fixture, p), 0) << "a line with room moved, system at " << p.lignes[0];
        for (size_t k = 1; k < portees.size(); k++)
            EXPECT_EQ(ecarts(v.fixture, v.basse, portees[k]), 0) << "a later system's line moved";

        // Under the first system, going down from its bottom line: the
        // notes' ink, then blank rows, then the syllables.
        const Portee5 &p = portees[0];
        auto encre = [&](int y) {
            for (int x = p.gauche + (int)(4 * p.espace); x <= p.droite; x++)
                if (v.basse.Noir(x, y))
                    return true;
            return false;
        };
        int y = p.lignes[4] + 1;
        while (y < v.basse.hauteur && encre(y))
            y++;
        const int finNotes = y;
        while (y < v.basse.hauteur && !encre(y))
            y++;
        const int syllabes = y;
        EXPECT_GE(finNotes, p.lignes[4] + (int)(4.3 * p.espace)) << "the D3's head and its ledger lines";
        EXPECT_GE(syllabes - finNotes, std::max(2, (int)(0.25 * p.espace))) << "syllables touching the notes";
        EXPECT_LT(syllabes, p.lignes[4] + (int)(6 * p.espace)) << "no syllables under the notes";
        EXPECT_GT(ecarts(v.fixture, v.basse, p), 0);
    }

    // On the screen a click on the foot of the first dropped syllable
    // finds the line where it is drawn: the first bar's first verse.
    const Gris g = Ecran("paroles-graves-clic-ecran");
    const std::vector<Portee5> portees = page_gris::PorteesPage(g);
    ASSERT_FALSE(portees.empty());
    const Portee5 &p = portees[0];
    auto encre = [&](int y) {
        for (int x = p.gauche + (int)(4 * p.espace); x <= p.droite; x++)
            if (g.Noir(x, y))
                return true;
        return false;
    };
    // Past the notes' ink, the first syllable's top, its left end and its
    // foot.
    int y = p.lignes[4] + (int)(4.5 * p.espace);
    while (y < g.hauteur && encre(y))
        y++;
    while (y < g.hauteur && !encre(y))
        y++;
    int x = p.gauche + (int)(4 * p.espace);
    for (bool vu = false; x < p.droite && !vu; x += vu ? 0 : 1)
        for (int k = y; k < y + (int)p.espace && !vu; k++)
            vu = g.Noir(x, k);
    for (bool encore = true; encore && y + 1 < g.hauteur;) {
        encore = false;
        for (int k = x; k < x + (int)p.espace && !encore; k++)
            encore = g.Noir(k, y + 1);
        y += encore;
    }
    int16_t mesure = -1, couplet = -1;
    GetMesureCoupletClic(doc, portee, 1, y, x, &mesure, &couplet);
    EXPECT_EQ(mesure, 0) << "no bar under the click at " << x << "," << y;
    EXPECT_EQ(couplet, 0);
    // The bar's text field opens on the row where its syllables are drawn:
    // it holds the syllable's foot.
    EditionTexteMesure *champ = NouvelleEditionTexteMesure(doc, portee, 1);
    ASSERT_NE(champ, nullptr);
    champ->mesure = 0;
    champ->couplet = 0;
    CalculeRectTexteMesure(champ);
    EXPECT_LE(champ->rect.top, y) << "the field under the syllable's foot";
    EXPECT_GT(champ->rect.bottom, y) << "the field over the syllable's foot";
    LibereEditionTexteMesure(champ);
}

}  // namespace paroles_page_test


