// Texts on the page at every resolution: the shipped one-staff model with
// four notes in its first bar and the lyric "Hello" under the first, drawn
// in page view on a 72-dpi screen and exported as PNG pages at 72, 150 and
// 300 dpi. On each the lyric keeps its height relative to the staff space
// the screen gives it.
#include "PageImpressionTestSupport.h"

#include "BRETEXT.h"
#include "BreExportGraphique.h"
#include "BreLignesTexte.h"
#include "LignesTexte.h"
#include "DessinTestSupport.h"
#include "Memory.h"
#include "PgmTestSupport.h"
#include "PngArtifacts.h"
#include "SMISEPAG.h"
#include "TestSupport.h"
#include "VuesDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace textes_page_test {

namespace {

// A grey page: 0 black, 255 paper.
struct Gris {
    int largeur = 0, hauteur = 0;
    std::vector<uint8_t> p;
    int At(int x, int y) const { return p[(size_t)y * largeur + x]; }
    bool Noir(int x, int y) const { return At(x, y) < 128; }
};

Gris GrisPort(GrafPtr port, int l, int h)
{
    Gris g;
    g.largeur = l;
    g.hauteur = h;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < l; x++)
            g.p.push_back((uint8_t)(255 - Encre(port, x, y) / 3));
    return g;
}

Gris GrisPgm(const std::string &pgm)
{
    Gris g;
    const unsigned char *px = PixelsPgm(pgm, &g.largeur, &g.hauteur);
    if (px)
        g.p.assign(px, px + (size_t)g.largeur * g.hauteur);
    return g;
}

// What the first staff of a page measures: its five lines (each the first
// row of its run), its left and right ends, and the ink below it down to
// `espaces` spaces under its bottom line, from 1.5 spaces under it: the
// first run of rows holding ink there, right of the clef.
struct Mesure {
    std::vector<int> lignes;
    int gauche = 0, droite = 0;
    double espace = 0;
    int hautTexte = -1, basTexte = -1;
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
    Gris Ecran()
    {
        Offscreen32 o(kLargeurPane, kHauteurPane);
        GetReglagesPartitionDocument(doc, kReglagesPrincipal)->echelle = 1.0f;
        InvalideMiseEnPageDocument(doc);
        doc->offscreenDocument = o.port;
        TraiteMenuVues(doc, kItemVuePage);
        EXPECT_EQ(GetModeAffichage(partition), (uint32_t)kVuePage);
        const Rect tout = {0, 0, kHauteurPane, kLargeurPane};
        DessineVuePageDansPort(doc, o.port, &tout);
        WritePortArtifact("textes-page-ecran", o.port, kLargeurPane, kHauteurPane);
        Gris g = GrisPort(o.port, kLargeurPane, kHauteurPane);
        doc->offscreenDocument = nullptr;
        return g;
    }
    // Page 1 exported as a PNG of an A4 page at `dpi`, in grey.
    Gris Png(int dpi)
    {
        char chemin[800];
        snprintf(chemin, sizeof chemin, "%s/Page%d.png", dossier.c_str(), dpi);
        EXPECT_TRUE(DoExportGraphiqueCustom(doc, kExportPNG, 2100, 2970, (int16_t)dpi, chemin, 1, 1, 0, 1));
        const std::string png = dossier + "/Page" + std::to_string(dpi) + "-1.png";
        const std::string pgm = dossier + "/Page" + std::to_string(dpi) + ".pgm";
        EXPECT_EQ(RunCommand({"convert", png, "-background", "white", "-flatten", "-colorspace", "Gray", "-depth",
                              "8", pgm}),
                  0);
        const char *bin = getenv("BREVANO_BINARY_DIR");
        RunCommand({"cp", png, std::string(bin ? bin : ".") + "/test-artifacts/textes-page-" + std::to_string(dpi) + ".png"});
        const std::vector<unsigned char> o = ReadFileBytes(pgm);
        return GrisPgm(std::string(o.begin(), o.end()));
    }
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

// The lyric as typed (in the line's style) and as an importer leaves it
// (no style of its own: drawn in the line's).
TEST_F(TextesPage, TheLyricKeepsItsHeightOverTheStaffSpaceAtEveryResolution)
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
        ASSERT_GE(SetTexteElementPortee(portee, 0, 0, 1, "Hello", c.style), 0);
        MarqueMiseAJourPartition(partition, kMajLayout | kMajDebutsMesures);
        const Mesure ecran = MesurePage(Ecran());
        ASSERT_EQ(ecran.lignes.size(), 5u) << "the staff on the screen";
        ASSERT_GT(ecran.HauteurTexte(), 0.8) << "the lyric under the staff on the screen";
        for (int dpi : {72, 150, 300}) {
            SCOPED_TRACE(dpi);
            const Mesure m = MesurePage(Png(dpi));
            ASSERT_EQ(m.lignes.size(), 5u) << "the staff on the page";
            EXPECT_NEAR(m.HauteurTexte(), ecran.HauteurTexte(), 0.15 * ecran.HauteurTexte())
                << "ink " << m.hautTexte << ".." << m.basTexte << " over a space of " << m.espace << " (screen "
                << ecran.hautTexte << ".." << ecran.basTexte << " over " << ecran.espace << ")";
        }
    }
}

}  // namespace textes_page_test
