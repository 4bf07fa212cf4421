// The graphic setup dialog in the whole program, driven with xdotool only
// and no preference written beforehand: a new score with beamed sixteenths
// saved as "a.zel"; Score > Graphic Setup..., the stems and beams page, the
// stem length slider stepped up three notches with the wheel: the preview
// and the score behind change at once; Cancel gives the score back (saved
// again under another name it holds the same bytes); OK keeps the change
// (the saved score holds it and the window shows it); Save Default writes
// GraphicSetup.cfg, which the next new score takes.
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BREPOBJ.h"
#include "ChildProcess.h"
#include "MenuPanneauTestSupport.h"
#include "Portees.h"
#include "PngArtifacts.h"
#include "ProgrammeTestSupport.h"
#include "ReglagesGraphiques.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace reglages_graphiques_program_test {

namespace {

using namespace programme;

// Score is the fifth title of the bar, Graphic Setup... its first line.
const size_t kTitrePartition = 4;
// The dialog's items from its content's top-left corner (its item lists):
// the page list's rows are 16 pixels high from (10, 10).
const int kHauteurLigne = 16;
struct Point2 {
    int x, y;
};
const Point2 kOK = {655, 396}, kAnnuler = {570, 396}, kDefaut = {471, 396};
const Point2 kLongueurHampes = {302, 270}; // the stems page's slider 12
const int kLigneHampes = 3;                // "Stems and Beams" in the list
// The preview, item 9.
const int kApercuHaut = 13, kApercuGauche = 178, kApercuBas = 147, kApercuDroite = 687;

bool Vert(const uint8_t *p) { return p[0] < 110 && p[1] > 200 && p[2] < 110; }

// The top-left corner of the topmost green band at least 60 pixels wide:
// the page list's selected row.
bool RangeeVerte(const ScreenImage &image, int *x, int *y)
{
    for (int v = 0; v < image.height; v++) {
        int suite = 0;
        for (int h = 0; h < image.width; h++) {
            suite = Vert(image.At(h, v)) ? suite + 1 : 0;
            if (suite >= 60) {
                *x = h - suite + 1;
                *y = v;
                return true;
            }
        }
    }
    return false;
}

// Pixels that differ between two captures inside a rectangle.
int Differences(const ScreenImage &a, const ScreenImage &b, int x0, int y0, int x1, int y1)
{
    int n = 0;
    for (int y = y0; y < y1 && y < a.height && y < b.height; y++)
        for (int x = x0; x < x1 && x < a.width && x < b.width; x++) {
            const uint8_t *p = a.At(x, y), *q = b.At(x, y);
            n += p[0] != q[0] || p[1] != q[1] || p[2] != q[2];
        }
    return n;
}

class ReglagesGraphiquesProgramme : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PrepareAffichageSon(x_, 1280, 1024, &home_, &bin_));
        ASSERT_EQ(chdir(home_.c_str()), 0);
        musique_ = home_ + "/Zelvor Documents/Music/";
        reglages_ = home_ + "/.config/TELOPREF/Zelvor/";
    }
    void TearDown() override
    {
        TueProgrammeActif(p_, fenetre_, "ReglagesGraphiquesProgramme-end");
    }
    void Clic(int x, int y)
    {
        RunXdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(x), std::to_string(y),
                    "click", "1"});
        programme::ReponseProgramme(p_, x_);
    }
    void ClicItem(Point2 p) { Clic(x0_ + p.x, y0_ + p.y); }
    void Ecarte()
    {
        programme::XdotoolPuisRepos(p_, x_, {"mousemove", "--window", std::to_string(fenetre_), "10", "1000"}, 300,
                                    20000);
    }
    void Touche(const std::string &touche) { programme::XdotoolPuisRepos(p_, x_, {"key", touche}, 300, 20000); }
    ScreenImage Ecran() { return EcranFenetre(fenetre_); }
    // Score > Graphic Setup...: the dialog's corner found from its page
    // list's selected row, the `ligne`th.
    void OuvreReglages(int ligne, const std::string &etape)
    {
        ScreenImage image;
        const PanneauMenu menu =
            OuvreMenuTitre(fenetre_, kTitrePartition, [this](int h, int v) { Clic(h, v); }, &image);
        ASSERT_GT(menu.bas - menu.haut, 60) << etape << ": the Score menu opens";
        std::vector<std::pair<int, int>> lignes = LignesPanneau(image, menu);
        for (int essai = 0; essai < 25 && lignes.empty(); essai++) {
            usleep(200000);
            lignes = LignesPanneau(Ecran(), menu);
        }
        ASSERT_FALSE(lignes.empty());
        Clic((menu.gauche + menu.droite) / 2, (lignes[0].first + lignes[0].second) / 2);
        bool trouve = false;
        int x = 0, y = 0;
        for (int essai = 0; essai < 50 && !trouve; essai++, usleep(200000))
            trouve = RangeeVerte(Ecran(), &x, &y);
        CaptureFenetre(fenetre_, "ReglagesGraphiquesProgramme-" + etape);
        ASSERT_TRUE(trouve) << etape << ": the graphic setup dialog shows its page list";
        x0_ = x - 10;
        y0_ = y - 10 - ligne * kHauteurLigne;
    }
    // Three notches of the wheel up over the stem length slider.
    void MontreLongueur()
    {
        RunXdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(x0_ + kLongueurHampes.x),
                    std::to_string(y0_ + kLongueurHampes.y)});
        programme::ReponseProgramme(p_, x_);
        for (int k = 0; k < 3; k++) {
            programme::XdotoolPuisRepos(p_, x_, {"click", "4"}, 300, 20000);
        }
        programme::ReponseProgramme(p_, x_);
    }
    // Saved under a name typed in the file selector; its path.
    std::string SauveSous(const std::string &nom)
    {
        Touche("ctrl+shift+s");
        programme::ReponseProgramme(p_, x_);
        Touche("ctrl+a");
        programme::XdotoolPuisRepos(p_, x_, {"type", "--delay", "60", nom}, 300, 20000);
        Touche("Return");
        const std::string chemin = musique_ + nom + ".zel";
        struct stat etat;
        for (int essai = 0; essai < 75 && stat(chemin.c_str(), &etat) != 0; essai++)
            usleep(200000);
        programme::ReponseProgramme(p_, x_);
        return chemin;
    }
    // The graphic setup a saved score holds, and its staves' note display
    // modes after it.
    std::string Reglages(const std::string &chemin)
    {
        SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
        if (!doc)
            return "";
        PartitionHdl p = doc->partitionCourante;
        std::string octets((const char *)&(*p)->reglagesGraphiques, sizeof(ReglagesGraphiques));
        for (int16_t i = 0; i < (*p)->nbPortees; i++)
            octets += std::to_string((*(*p)->portees[i])->modeAffichageNotes);
        LibereDocumentNatif(doc);
        return octets;
    }
    int16_t LongueurHampes(const std::string &chemin)
    {
        const std::string r = Reglages(chemin);
        if (r.size() < sizeof(ReglagesGraphiques))
            return -999;
        ReglagesGraphiques g;
        memcpy(&g, r.data(), sizeof g);
        return g.ReglagesNotes[2];
    }

    XvfbDisplay x_;
    ChildProcess p_;
    unsigned long fenetre_ = 0;
    int x0_ = 0, y0_ = 0;
    std::string home_, bin_, musique_, reglages_;
};

} // namespace

TEST_F(ReglagesGraphiquesProgramme, SlidersChangeTheScoreLiveCancelGivesItBackOkKeepsItAndTheDefaultIsSaved)
{
    SansDocumentAuDemarrage();
    ASSERT_NO_FATAL_FAILURE(DemarreProgramme(p_, bin_, {"brevano"}, &fenetre_));

    // A new score, four sixteenths at the start of its first bar: one beam
    // group.
    const std::vector<int> lignes = NouvellePartitionClavier(fenetre_);
    ASSERT_EQ(lignes.size(), 5u) << "a new score shows one staff";
    const int interligne = (lignes[4] - lignes[0]) / 4;
    {
        int x, y;
        ASSERT_TRUE(PointNoirePalette(bin_, &x, &y));
        Clic(x + 56, y); // the sixteenth, two places right of the quarter
        Ecarte();
    }
    for (int k = 0; k < 4; k++) {
        const ScreenImage image = Ecran();
        const std::vector<int> l = LignesPortee(image, 200, 500);
        int debut, barre;
        ASSERT_EQ(l.size(), 5u);
        ASSERT_TRUE(PremiereMesure(image, l, &debut, &barre)) << "the first bar line";
        Clic(k == 0 ? debut + (barre - debut) / 5 : barre - interligne, l[2] - interligne / 2);
        Ecarte();
    }
    CaptureFenetre(fenetre_, "ReglagesGraphiquesProgramme-entered");
    const std::string a = SauveSous("a");
    const std::string original = LitFichier(a);
    ASSERT_FALSE(original.empty()) << "the score was saved as a.zel";
    const int16_t usine = LongueurHampes(a);

    // The stems page: the preview and the score behind follow the slider.
    ASSERT_NO_FATAL_FAILURE(OuvreReglages(0, "opened"));
    ClicItem({70, 10 + kLigneHampes * kHauteurLigne + 8});
    Ecarte();
    const ScreenImage avant = Ecran();
    MontreLongueur();
    Ecarte();
    const ScreenImage apres = Ecran();
    CaptureFenetre(fenetre_, "ReglagesGraphiquesProgramme-stepped");
    EXPECT_GT(Differences(avant, apres, x0_ + kApercuGauche, y0_ + kApercuHaut, x0_ + kApercuDroite,
                          y0_ + kApercuBas),
              20)
        << "the preview's stems and beams moved";
    // The score's first bar, left of the dialog.
    EXPECT_GT(Differences(avant, apres, 0, lignes[0] - 6 * interligne, x0_, lignes[4] + 6 * interligne), 10)
        << "the score behind the dialog changed too";

    // Cancel: saved again, the score holds the bytes it held.
    ClicItem(kAnnuler);
    Ecarte();
    // (The file's own save time differs: the score's bytes are compared.)
    const std::string b = SauveSous("b");
    EXPECT_EQ(LitFichier(b).size(), original.size());
    EXPECT_EQ(Reglages(b), Reglages(a)) << "Cancel gave the score back exactly";

    // Again with OK: the saved score holds the new stem length, and the
    // window shows longer stems than before.
    const ScreenImage avantOk = Ecran();
    ASSERT_NO_FATAL_FAILURE(OuvreReglages(kLigneHampes, "reopened"));
    MontreLongueur();
    ClicItem(kOK);
    Ecarte();
    const ScreenImage apresOk = Ecran();
    CaptureFenetre(fenetre_, "ReglagesGraphiquesProgramme-ok");
    EXPECT_GT(Differences(avantOk, apresOk, 0, lignes[0] - 6 * interligne, apresOk.width,
                          lignes[4] + 6 * interligne),
              10)
        << "the window shows the new stems";
    const std::string c = SauveSous("c");
    const std::string modifie = LitFichier(c);
    EXPECT_EQ(modifie.size(), original.size()) << "only values of the engraving block changed";
    EXPECT_NE(modifie, original);
    EXPECT_EQ(LongueurHampes(c), usine + 3);

    // Save Default, yes: GraphicSetup.cfg holds the score's setup, and the
    // next new score takes it.
    ASSERT_NO_FATAL_FAILURE(OuvreReglages(kLigneHampes, "default"));
    ClicItem(kDefaut);
    programme::ReponseProgramme(p_, x_);
    Touche("Return");
    const std::string cfg = reglages_ + "GraphicSetup.cfg";
    struct stat etat;
    for (int essai = 0; essai < 50 && stat(cfg.c_str(), &etat) != 0; essai++)
        usleep(200000);
    ASSERT_EQ(stat(cfg.c_str(), &etat), 0) << "GraphicSetup.cfg was written";
    const std::string bloc = LitFichier(cfg);
    // The current version word, then the block, where the 3rd stem value
    // follows the 6th symbol value (100).
    ASSERT_GT(bloc.size(), 200u);
    EXPECT_EQ((uint8_t)bloc[0], 0x99);
    EXPECT_EQ((uint8_t)bloc[1], 0x60);
    const std::string suite = {0, 100, (char)((usine + 3) >> 8), (char)((usine + 3) & 0xFF)};
    EXPECT_NE(bloc.find(suite), std::string::npos) << "the block holds the stem length set";
    ClicItem(kAnnuler);
    Ecarte();
    ASSERT_EQ(NouvellePartitionClavier(fenetre_).size(), 5u);
    EXPECT_EQ(LongueurHampes(SauveSous("d")), usine + 3) << "the new score took the saved default";
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0) << p_.Stderr();
}

}  // namespace reglages_graphiques_program_test
