// Editing bars in the bar band of the whole program, under its own X server
// with a window manager, driven only by xdotool: in a new score a drag on
// the note-start handle under the second bar's number widens that bar, the
// bar lines after it move by the drag, the saved file keeps the bar's note
// start, and the score opened again shows the same bar lines; clicks on
// the band's corner and on a bar's number open their menus. In page view,
// with the layout's bar-number band above the systems, a drag on the end
// handle at a bar line widens that bar on the page and in the saved file.
#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "MetriquesPortee.h"
#include "PageVueProgrammeTestSupport.h"
#include "Portees.h"
#include "SMISEPAG.h"
#include "ChildProcess.h"
#include "PngArtifacts.h"
#include "ProgrammeTestSupport.h"
#include "TablesMesures.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace bandeau_mesures_program_test {

namespace {

using namespace programme;

class BandeauMesuresProgramme : public ProgrammeSurPartition {
protected:
    void Lance()
    {
        SansDocumentAuDemarrage();
        ASSERT_NO_FATAL_FAILURE(DemarreProgramme(p_, bin_, {"brevano"}, &fenetre_));
    }
    void Xdotool(std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin() + 1, {"--window", std::to_string(fenetre_)});
        RunXdotool(arguments);
    }
    // A drag from (hx, hy) `pas` pixels to the right in four steps; the
    // pointer then leaves the score and the window settles.
    void GlisseADroite(int hx, int hy, int pas)
    {
        Xdotool({"mousemove", std::to_string(hx), std::to_string(hy)});
        programme::ReponseProgramme(p_, x_);
        RunXdotool({"mousedown", "1"});
        usleep(300000);
        for (int k = 1; k <= 4; k++) {
            Xdotool({"mousemove", std::to_string(hx + pas * k / 4), std::to_string(hy)});
            usleep(250000);
        }
        programme::XdotoolPuisRepos(p_, x_, {"mouseup", "1"}, 300, 20000);
        Xdotool({"mousemove", "10", "600"});
        AttendCalme(fenetre_, 10);
    }
    // The staff's bar lines: columns dark over all five lines, right of the
    // clef and metre.
    static std::vector<int> Barres(const ScreenImage &image, const std::vector<int> &lignes)
    {
        int debut = 0;
        while (debut < image.width && !Sombre(image.At(debut, lignes[2])))
            debut++;
        std::vector<int> barres;
        int depart = -1;
        for (int c = debut + 60; c <= image.width; c++) {
            bool colonne = c < image.width;
            for (int y = lignes[0]; y <= lignes[4] && colonne; y++)
                colonne = Sombre(image.At(c, y));
            if (colonne && depart < 0)
                depart = c;
            if (!colonne && depart >= 0) {
                barres.push_back((depart + c - 1) / 2);
                depart = -1;
            }
        }
        return barres;
    }
    // A page draws its lines at the page's scale, in grey: the columns
    // inked over all five lines right of x0, one centre per run.
    static std::vector<int> BarresPage(const ScreenImage &image, const std::vector<int> &lignes, int x0)
    {
        auto encre = [&](int x, int y) {
            const uint8_t *p = image.At(x, y);
            return (p[0] + p[1] + p[2]) / 3 < 200;
        };
        std::vector<int> barres;
        int depart = -1;
        for (int c = x0; c <= image.width; c++) {
            bool colonne = c < image.width;
            for (int y = lignes[0]; y <= lignes[4] && colonne; y++)
                colonne = encre(c, y);
            if (colonne && depart < 0)
                depart = c;
            if (!colonne && depart >= 0) {
                barres.push_back((depart + c - 1) / 2);
                depart = -1;
            }
        }
        return barres;
    }
    // The handles under the bar numbers are small green marks in the band
    // above the staff: the first one right of x0 and left of x1.
    static bool Poignee(const ScreenImage &image, const std::vector<int> &lignes, int x0, int x1, int *x, int *y)
    {
        for (int c = x0; c < x1; c++)
            for (int r = lignes[0] - 50; r < lignes[0]; r++) {
                if (r < 0)
                    continue;
                const uint8_t *p = image.At(c, r);
                if (p[1] > 150 && p[0] < 80 && p[2] < 100) {
                    *x = c + 1;
                    *y = r + 1;
                    return true;
                }
            }
        return false;
    }
    // The staff's five lines: the first five evenly spaced rows that run
    // across the view (the window's lower edges run across it too).
    std::vector<int> Lignes()
    {
        std::vector<int> lignes;
        for (int essai = 0; essai < 300 && lignes.size() < 5; essai++, usleep(200000))
            lignes = LignesPortee(EcranFenetre(fenetre_), 250, 600);
        return CinqLignes(lignes);
    }
    static std::vector<int> CinqLignes(const std::vector<int> &lignes)
    {
        for (size_t k = 0; k + 5 <= lignes.size(); k++) {
            const int pas = lignes[k + 1] - lignes[k];
            bool regulier = pas > 2;
            for (size_t j = k + 1; j < k + 5 && regulier; j++)
                regulier = std::abs(lignes[j] - lignes[j - 1] - pas) <= 1;
            if (regulier)
                return std::vector<int>(lignes.begin() + (long)k, lignes.begin() + (long)k + 5);
        }
        return {};
    }
};

} // namespace

// Eight empty 4/4 bars on one treble staff; the page layout shows the
// bar-number band above its systems.
bool EcritPartitionNumerotee(const std::string &chemin)
{
    SDoc *doc = AlloueDocument();
    if (!doc)
        return false;
    PartitionHdl partition = NouvellePartition(doc);
    bool ok = partition && AjouteMesuresTableCourante(partition, 8) != 0;
    if (ok) {
        (*partition)->nbMesures = 8;
        EltMesure *t = (EltMesure *)*(*partition)->tablesMesures[0];
        for (int16_t i = 0; i < 8; i++)
            InitSignatureMesure(&t[i].signature, 4, 4);
        RenumeroteMesures(partition);
        PorteeHdl portee = CreePortee(partition, 0, 1, 1);
        ok = portee != nullptr;
        if (ok)
            AppliqueHauteurParDefautPortee(portee);
    }
    ReglagesPartition *reglages = ok ? GetReglagesPartitionDocument(doc, kReglagesPrincipal) : nullptr;
    ok = reglages != nullptr;
    if (ok)
        reglages->bandeNumeros = 1;
    ok = ok && SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false);
    LibereDocumentNatif(doc);
    return ok;
}

TEST_F(BandeauMesuresProgramme, HandleDragWidensTheBarAndTheFileKeepsIt)
{
    ASSERT_NO_FATAL_FAILURE(Lance());
    const std::vector<int> lignes = NouvellePartitionClavier(fenetre_);
    ASSERT_EQ(lignes.size(), 5u) << "a new score shows one staff";
    AttendCalme(fenetre_, 10);
    const ScreenImage avant = EcranFenetre(fenetre_);
    const std::vector<int> barres = Barres(avant, lignes);
    ASSERT_GE(barres.size(), 3u) << "bar lines";

    // The second bar's note-start handle: right of its bar line, before
    // its middle (the first bar's end handle covers the line's first
    // pixels to its right).
    int hx = 0, hy = 0;
    ASSERT_TRUE(Poignee(avant, lignes, barres[0] + 10, (barres[0] + barres[1]) / 2, &hx, &hy))
        << "the second bar's note-start handle";
    const int pas = 80;
    GlisseADroite(hx, hy, pas);
    Capture("BandeauMesures-dragged");
    const std::vector<int> apres = Barres(EcranFenetre(fenetre_), lignes);
    ASSERT_GE(apres.size(), 2u);
    EXPECT_NEAR(apres[0], barres[0], 2) << "the first bar keeps its width";
    EXPECT_NEAR(apres[1] - apres[0], barres[1] - barres[0] + pas, 4) << "the second bar is wider by the drag";
    if (apres.size() >= 3) {
        EXPECT_NEAR(apres[2] - apres[1], barres[2] - barres[1], 2) << "the third bar moves whole";
    }

    // Saved under a name typed in the file selector.
    Touche("ctrl+s");
    programme::ReponseProgramme(p_, x_);
    Touche("ctrl+a");
    programme::XdotoolPuisRepos(p_, x_, {"type", "--delay", "60", "bars"}, 300, 20000);
    Touche("Return");
    const std::string chemin = home_ + "/Zelvor Documents/Music/bars.zel";
    struct stat etat;
    for (int essai = 0; essai < 75 && stat(chemin.c_str(), &etat) != 0; essai++)
        usleep(200000);
    ASSERT_EQ(stat(chemin.c_str(), &etat), 0) << "the score was saved";
    programme::ReponseProgramme(p_, x_);
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0) << p_.Stderr();

    // The file's second bar keeps its note start, moved by the drag at 72
    // units per inch; the first and third bars keep theirs.
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    ASSERT_NE(doc, nullptr);
    PartitionHdl partition = doc->partitionCourante;
    ASSERT_GE((*partition)->nbMesures, 3);
    const int16_t premier = GetOptionsMesure(partition, 0), troisieme = GetOptionsMesure(partition, 2);
    EXPECT_EQ(premier, troisieme);
    EXPECT_GE(GetOptionsMesure(partition, 1) - troisieme, pas * 3 / 4) << "the second bar's note start";
    LibereDocumentNatif(doc);

    // Opened again, the bar lines stand where the drag left them.
    ASSERT_EQ(rename(chemin.c_str(), fichier_.c_str()), 0);
    std::vector<int> rouvertes;
    ASSERT_NO_FATAL_FAILURE(LanceSurFichier(5, &rouvertes));
    AttendCalme(fenetre_, 10);
    Capture("BandeauMesures-reopened");
    const std::vector<int> lues = Lignes();
    ASSERT_EQ(lues.size(), 5u) << "the staff shows again";
    const std::vector<int> ensuite = Barres(EcranFenetre(fenetre_), lues);
    ASSERT_GE(ensuite.size(), 2u) << "bar lines from row " << lues[0] << " to " << lues[4];
    EXPECT_NEAR(ensuite[1] - ensuite[0], apres[1] - apres[0], 2) << "the second bar keeps its width";
}

// A click on the band's corner box opens the corner menu, a Ctrl-click on a
// bar's number the bar menu: each is a box of items over the score below
// the pointer, and Escape closes it with the score as it was.
TEST_F(BandeauMesuresProgramme, CornerAndBarClicksOpenTheirMenus)
{
    ASSERT_NO_FATAL_FAILURE(Lance());
    const std::vector<int> lignes = NouvellePartitionClavier(fenetre_);
    ASSERT_EQ(lignes.size(), 5u);
    AttendCalme(fenetre_, 10);
    const ScreenImage avant = EcranFenetre(fenetre_);
    const std::vector<int> barres = Barres(avant, lignes);
    ASSERT_GE(barres.size(), 2u);
    int hx = 0, hy = 0;
    ASSERT_TRUE(Poignee(avant, lignes, barres[0] + 10, (barres[0] + barres[1]) / 2, &hx, &hy));
    // The numbers' rows lie above the handle strip; the corner box is the
    // first coloured mark in them, at the view's left edge.
    const int rang = hy - 9;
    int coin = -1;
    for (int x = 0; x < barres[0] && coin < 0; x++)
        if (EncreColoree(avant.At(x, rang)))
            coin = x + 2;
    ASSERT_GE(coin, 0) << "the corner box";

    // A menu's frame: the longest vertical run of dark pixels near the
    // point that the score did not have, below the numbers' rows.
    auto Cadre = [&](const ScreenImage &image, int x0) {
        int plus = 0;
        for (int x = std::max(0, x0 - 160); x < x0 + 160 && x < image.width; x++) {
            int suite = 0;
            for (int y = rang; y < rang + 400 && y < image.height; y++) {
                suite = Sombre(image.At(x, y)) && !Sombre(avant.At(x, y)) ? suite + 1 : 0;
                plus = std::max(plus, suite);
            }
        }
        return plus;
    };
    struct Cas {
        const char *nom;
        int x;
        bool ctrl;
    };
    for (const Cas &c : {Cas{"corner", coin, false}, Cas{"bar", (barres[0] + barres[1]) / 2, true}}) {
        SCOPED_TRACE(c.nom);
        Xdotool({"mousemove", std::to_string(c.x), std::to_string(rang)});
        programme::ReponseProgramme(p_, x_);
        if (c.ctrl)
            RunXdotool({"keydown", "ctrl"});
        RunXdotool({"click", "1"});
        if (c.ctrl)
            RunXdotool({"keyup", "ctrl"});
        ASSERT_TRUE(AttendChangement(fenetre_, avant)) << "a menu opens";
        const ScreenImage menu = EcranFenetre(fenetre_);
        Capture(std::string("BandeauMesures-menu-") + c.nom);
        EXPECT_GE(Cadre(menu, c.x), 100) << "a menu of a dozen items or more by the pointer";
        Touche("Escape", 800000);
        Xdotool({"mousemove", "10", "600"});
        AttendCalme(fenetre_, 10);
        const ScreenImage apres = EcranFenetre(fenetre_);
        EXPECT_LT(Cadre(apres, c.x), 20) << "Escape closes it";
        const std::vector<int> memes = Barres(apres, lignes);
        ASSERT_GE(memes.size(), 2u);
        EXPECT_EQ(memes[1], barres[1]) << "nothing chosen, nothing changed";
    }
}

// Page view: the cells of the bar numbers stand over the systems, the
// spacing handles of a bar in the 4 rows under its cell: the note start at
// the cell's left plus the bar's note-start space. Dragged to the right it
// widens the bar on the page, and the saved file keeps the bar's note start
// on that bar alone.
TEST_F(BandeauMesuresProgramme, PageViewNoteStartDragWidensTheBar)
{
    ASSERT_TRUE(EcritPartitionNumerotee(fichier_));
    std::vector<int> lignes;
    ASSERT_NO_FATAL_FAILURE(LanceSurFichier(5, &lignes));
    AttendCalme(fenetre_, 10);

    // Views > Page View, the first item of the last menu of the bar.
    {
        const ScreenImage image = EcranFenetre(fenetre_);
        int x = image.width - 1;
        while (x > 0 && !Sombre(image.At(x, 9)))
            x--;
        Xdotool({"mousemove", std::to_string(x - 15), "9", "click", "1"});
        programme::ReponseProgramme(p_, x_);
        Xdotool({"mousemove", std::to_string(x - 5), "28", "click", "1"});
    }
    Cadre marges;
    for (int essai = 0; essai < 50 && marges.Vide(); essai++, usleep(200000))
        marges = CadreMarges(EcranFenetre(fenetre_));
    ASSERT_FALSE(marges.Vide()) << "page view shows a page";
    AttendCalme(fenetre_, 10);
    const ScreenImage avant = EcranFenetre(fenetre_);
    Capture("BandeauMesures-page-before");
    const int x0 = marges.gauche + (marges.droite - marges.gauche) / 3;
    const std::vector<int> page = LignesPage(avant, x0, marges.droite - 20, marges.haut + 1);
    // The number cells' frames run across the system too: the staff is the
    // first five evenly spaced rows.
    const std::vector<int> portee = CinqLignes(page);
    ASSERT_EQ(portee.size(), 5u) << "the first system's staff";
    // The system's start, then its bar lines.
    const std::vector<int> barres = BarresPage(avant, portee, marges.gauche + 1);
    ASSERT_GE(barres.size(), 4u) << "the first system's start and bar lines";

    // The number cells: the framed run of rows above the staff, found up
    // from the staff's top line in the middle of the second bar. The
    // handles' strip is the 4 rows under the frame.
    const int milieu = (barres[1] + barres[2]) / 2;
    int bas = portee[0] - 1;
    while (bas > marges.haut && !Sombre(avant.At(milieu, bas)) && Blanc(avant.At(milieu, bas)))
        bas--;
    ASSERT_GT(bas, marges.haut) << "a number cell above the staff";

    int haut = bas;
    while (haut > marges.haut && !Blanc(avant.At(milieu, haut - 1)))
        haut--;
    // The band is 20 units high at the pages' scale, the frame 4 less; a
    // bar without a header starts its notes 16 units in.
    const int bande = bas + 1 - haut + 4;
    ASSERT_GE(bande, 8) << "a cell from row " << haut << " to " << bas;
    const int hx = barres[1] + bande * 16 / 20, hy = bas + 2;
    const int pas = 40;
    GlisseADroite(hx, hy, pas);
    Capture("BandeauMesures-page-dragged");
    const std::vector<int> apres = BarresPage(EcranFenetre(fenetre_), portee, marges.gauche + 1);
    ASSERT_GE(apres.size(), 3u);
    EXPECT_EQ(apres[0], barres[0]) << "the system starts where it did";
    EXPECT_GT(apres[2] - apres[1], barres[2] - barres[1] + pas / 4) << "the second bar is wider on the page";

    // A click on the third bar's number selects that bar: its part of the
    // staff changes colour, the first bar's does not.
    if (apres.size() >= 4) {
        const ScreenImage pose = EcranFenetre(fenetre_);
        Xdotool({"mousemove", std::to_string((apres[2] + apres[3]) / 2 + 10), std::to_string((haut + bas) / 2),
                 "click", "1"});
        programme::ReponseProgramme(p_, x_);
        Xdotool({"mousemove", "10", "600"});
        AttendCalme(fenetre_, 10);
        const ScreenImage choisie = EcranFenetre(fenetre_);
        Capture("BandeauMesures-page-selected");
        auto changes = [&](int x0, int x1) {
            int n = 0;
            for (int y = portee[0] + 1; y < portee[4]; y++)
                for (int x = x0; x < x1; x++) {
                    const uint8_t *a = pose.At(x, y), *b = choisie.At(x, y);
                    n += a[0] != b[0] || a[1] != b[1] || a[2] != b[2];
                }
            return n;
        };
        EXPECT_GT(changes(apres[2] + 3, apres[3] - 3), (apres[3] - apres[2]) * 2) << "the third bar is selected";
        EXPECT_EQ(changes(apres[0] + 30, apres[1] - 3), 0) << "the first bar is not";
        Touche("Escape");
    }

    const std::string lu = LitFichier(fichier_);
    ASSERT_NE(Sauve(lu), lu) << "the score was saved";
    programme::ReponseProgramme(p_, x_);
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0) << p_.Stderr();

    SDoc *doc = OuvreDocumentNatifChemin(fichier_.c_str());
    ASSERT_NE(doc, nullptr);
    PartitionHdl partition = doc->partitionCourante;
    ASSERT_GE((*partition)->nbMesures, 4);
    const int16_t premier = GetOptionsMesure(partition, 0), troisieme = GetOptionsMesure(partition, 2);
    EXPECT_EQ(premier, troisieme);
    EXPECT_GE(GetOptionsMesure(partition, 1) - troisieme, pas / 2) << "the second bar's note start, at 72 units per inch";
    LibereDocumentNatif(doc);
}

}  // namespace bandeau_mesures_program_test
