// Dock mode as a person meets it with the real program on a 1920 x 1080
// screen, driven with xdotool alone: Windows > Dock saves the palette
// layout, lays the band under the menu bar and pushes the score window
// below it; a click on the eighth's icon chooses the eighth, so that a
// click in the score enters an eighth; the grip dragged 40 pixels toward
// the edge thins the band to 97 rows; Windows > Dock again gives the
// palettes back, and the layout, the settings and the saved score keep
// what was done.
#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "ChildProcess.h"
#include "DockProgrammeTestSupport.h"
#include "MenuPanneauTestSupport.h"
#include "PngArtifacts.h"
#include "Portees.h"
#include "ProgrammeTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace mode_dock_program_test {

namespace {

using namespace programme;

// The eighth's icon: the seventh note value of the third row, as the dock
// lays out on a 1918-pixel band with the pen chosen.
const int kXCroche = 1323;

class ModeDockProgramme : public ProgrammeDock {
protected:
    void TearDown() override
    {
        if (p_.Pid() > 0 && p_.Running())
            Capture("ModeDock-fin");
        ProgrammeDock::TearDown();
    }
    void Lance() { ProgrammeDock::Lance("ModeDock-lance"); }
    // The pointer there, then the click, each followed by the program's
    // whole answer to it (see AttendRepos), at least 300 ms, so that two
    // clicks in one place never make a double click.
    void Clic(int x, int y) override
    {
        XdotoolPuisRepos(p_, x_,
                         {"mousemove", "--window", std::to_string(fenetre_), std::to_string(x), std::to_string(y)}, 300,
                         20000);
        XdotoolPuisRepos(p_, x_, {"click", "1"}, 300, 20000);
    }
    // The program's whole answer to what was sent before, to its end.
    void Reponse() { AttendRepos(p_.Pid(), {x_.ServerPid(), x_.WindowManagerPid()}, 0, 300, 20000); }
    // The rows of the band's magenta group at column x, from the band's top.
    int DernierRangMagenta(const ScreenImage &image, int haut, int x)
    {
        int dernier = -1;
        for (int y = haut; y < haut + 200 && y < image.height; y++)
            if (MagentaDock(image.At(x, y)))
                dernier = y - haut;
        return dernier;
    }

};

} // namespace

TEST_F(ModeDockProgramme, TheDockTakesThePalettesPlaceItsIconsActAndClosingGivesThemBack)
{
    ASSERT_NO_FATAL_FAILURE(Lance());
    ASSERT_NO_FATAL_FAILURE(MenuDock());
    ScreenImage image = AttendDock(true);
    WritePngArtifact("ModeDock-ouvert", image.width, image.height, image.rgb);
    const int haut = HautDock(image);
    ASSERT_GE(haut, 0) << "no dock band under the menu bar";

    // The layout of before is kept: the edit tools and the note values open.
    const std::string apres = Cherche(home_, "PalettesAfterDock.cfg");
    ASSERT_FALSE(apres.empty());
    const std::string avant = LitFichier(apres);
    EXPECT_EQ(CleBloc(avant, "Duree", "Open"), 1);
    EXPECT_EQ(CleBloc(avant, "Edite", "Open"), 1);

    // The band is 137 rows: its third row's magenta ends at the strip.
    const int bas = DernierRangMagenta(image, haut, 1000);
    EXPECT_GE(bas, kRangee3 + 30);
    EXPECT_LT(bas, kEpaisseur);

    // The score window was pushed below the band: its staves moved down by
    // as much as its frame overlapped the band, and start below it.
    const std::vector<int> lignes = LignesPortee(image, 700, 1100, 120);
    ASSERT_GE(lignes.size(), 10u);
    EXPECT_GT(lignes[0], lignes_[0]) << "the score window did not move";
    EXPECT_GT(lignes[0], haut + kEpaisseur) << "the staves are under the band";

    // A click on the eighth's icon: its cell is selected, and a click in
    // the first bar of the upper staff enters an eighth there.
    Clic(kXCroche, haut + kRangee3 + 20);
    Souris(900, 900);
    Reponse();
    image = Ecran();
    WritePngArtifact("ModeDock-croche", image.width, image.height, image.rgb);
    int bleus = 0;
    for (int x = kXCroche - 15; x <= kXCroche + 15; x++)
        bleus += BleuDock(image.At(x, haut + kRangee3 + 20));
    EXPECT_GT(bleus, 10) << "the eighth's cell is not selected";
    {
        const std::vector<int> l(lignes.begin(), lignes.begin() + 5);
        const int x = XDansPremiereMesure(image, l);
        ASSERT_GT(x, 0);
        const int interligne = (l[4] - l[0]) / 4;
        Clic(x, l[2] - interligne / 2);
        Souris(900, 900);
        Reponse();
    }

    // The grip, in the band's far inner corner, dragged 40 pixels toward
    // the edge: the band becomes 97 rows.
    {
        const int gx = kL - 2 - 6, gy = haut + kEpaisseur - 12;
        Souris(gx, gy);
        Reponse();
        // While the button is down the program follows the pointer and
        // does not rest: the drag goes at a person's pace.
        RunXdotool({"mousedown", "1"});
        usleep(400000);
        for (int d = 5; d <= 40; d += 5) {
            Souris(gx, gy - d);
            usleep(150000);
        }
        usleep(500000);
        RunXdotool({"mouseup", "1"});
        Reponse();
        Souris(900, 900);
        Reponse();
        image = Ecran();
        WritePngArtifact("ModeDock-poignee", image.width, image.height, image.rgb);
        const int bas97 = DernierRangMagenta(image, haut, 1000);
        EXPECT_LT(bas97, 97) << "the band did not thin";
        EXPECT_GE(bas97, 97 * 6 / 10);
    }

    // Windows > Dock again: the band goes, the note values palette comes
    // back, the settings keep the new thickness.
    ASSERT_NO_FATAL_FAILURE(MenuDock());
    image = AttendDock(false);
    WritePngArtifact("ModeDock-ferme", image.width, image.height, image.rgb);
    EXPECT_LT(HautDock(image), 0) << "the dock still shows";
    const std::string zoom = Cherche(home_, "DockZoomIconCache.dat");
    ASSERT_FALSE(zoom.empty());
    EXPECT_GT(LitFichier(zoom).size(), 8u);

    // Saved under a name typed in the file selector.
    Souris(900, 600);
    RunXdotool({"key", "ctrl+s"});
    Reponse();
    RunXdotool({"key", "ctrl+a"});
    RunXdotool({"type", "--delay", "60", "docked"});
    Reponse();
    RunXdotool({"key", "Return"});
    const std::string chemin = home_ + "/Zelvor Documents/Music/docked.zel";
    struct stat etat;
    for (int essai = 0; essai < 75 && stat(chemin.c_str(), &etat) != 0; essai++)
        usleep(200000);
    ASSERT_EQ(stat(chemin.c_str(), &etat), 0) << "the score was saved";
    Reponse();
    ASSERT_EQ(QuitteProgramme(p_, fenetre_, 900, 600), 0) << p_.Stderr();

    const std::string disposition = LitFichier(Cherche(home_, "Palettes.cfg"));
    EXPECT_EQ(CleBloc(disposition, "Duree", "Open"), 1) << "the note values palette did not come back";
    EXPECT_EQ(CleBloc(disposition, "Dock", "Open"), 0);
    EXPECT_EQ(CleBloc(disposition, "Duree", "DureeNote"), 7);
    // At their places of before.
    for (const char *palette : {"Duree", "Edite"})
        for (const char *cle : {"Posx", "Poxy"})
            EXPECT_EQ(CleBloc(disposition, palette, cle), CleBloc(avant, palette, cle)) << palette << " " << cle;
    const std::string reglages = LitFichier(Cherche(home_, "GENERAL.CFG"));
    EXPECT_NE(reglages.find("DockHeight 97"), std::string::npos) << "the grip's thickness was not kept";

    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    ASSERT_NE(doc, nullptr);
    PorteeHdl p = (*doc->partitionCourante)->portees[0];
    std::vector<uint32_t> durees;
    for (int32_t i = 0; i < (*p)->nbElements; i++) {
        const EltPortee e = ((const EltPortee *)*(*p)->elements)[i];
        if (e.hauteur >= 0)
            durees.push_back(e.duree);
    }
    LibereDocumentNatif(doc);
    EXPECT_EQ(durees, (std::vector<uint32_t>{20160})) << "one eighth in the upper staff";
}

}  // namespace mode_dock_program_test
