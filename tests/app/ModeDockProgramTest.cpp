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
#include "ChildProcess.h"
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

const size_t kTitreFenetres = 6;
const int kLigneDock = 0;
const int kL = 1920, kH = 1080;
const int kEpaisseur = 137, kRangee3 = 83;
// The eighth's icon: the seventh note value of the third row, as the dock
// lays out on a 1918-pixel band with the pen chosen.
const int kXCroche = 1323;

bool Magenta(const uint8_t *p) { return p[0] > 150 && p[2] > 150 && p[1] < 140; }
bool Vert(const uint8_t *p) { return p[1] > 150 && p[0] < 170 && p[2] < 170; }
bool Bleute(const uint8_t *p) { return p[2] > 180 && p[0] < 200 && p[2] > p[0] + 30; }

class ModeDockProgramme : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(x_.Start(kL, kH));
        ASSERT_TRUE(x_.StartWindowManager());
        home_ = getenv("HOME");
        EcritFichier(home_ + "/.asoundrc", "pcm.!default { type null }\nctl.!default { type hw card 0 }\n");
        const char *bin = getenv("BREVANO_BINARY_DIR");
        bin_ = bin ? bin : ".";
        ASSERT_EQ(chdir(home_.c_str()), 0);
    }
    void TearDown() override
    {
        if (p_.Pid() > 0 && p_.Running()) {
            Capture("ModeDock-fin");
            p_.Signal(SIGKILL);
            p_.Wait(10000);
        }
    }
    void Lance()
    {
        ASSERT_TRUE(p_.Start(bin_ + "/brevano", {"brevano"}, {"ASAN_OPTIONS=detect_leaks=0"}));
        std::string ligne;
        ASSERT_TRUE(ReadLineStartingWith(p_, "*** Brevano Init time", ligne, 240000)) << p_.Stderr();
        fenetre_ = FenetreProgramme(100);
        ASSERT_NE(fenetre_, 0u);
        RunXdotool({"windowmove", std::to_string(fenetre_), "0", "0"});
        RunXdotool({"windowsize", std::to_string(fenetre_), std::to_string(kL - 2), std::to_string(kH - 80)});
        std::vector<int> lignes;
        for (int essai = 0; essai < 100 && lignes.size() < 10; essai++, usleep(200000))
            lignes = LignesPortee(Ecran(), 700, 1100, 120);
        ASSERT_GE(lignes.size(), 10u) << "no two staves show";
        lignes_ = lignes;
    }
    ScreenImage Ecran()
    {
        ScreenImage image;
        CaptureWindow(fenetre_, image);
        return image;
    }
    void Capture(const std::string &nom)
    {
        ScreenImage image;
        if (CaptureWindow(fenetre_, image))
            WritePngArtifact(nom, image.width, image.height, image.rgb);
    }
    void Souris(int x, int y)
    {
        RunXdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(x), std::to_string(y)});
    }
    void Clic(int x, int y)
    {
        Souris(x, y);
        usleep(300000);
        RunXdotool({"click", "1"});
        usleep(600000);
    }
    void MenuDock()
    {
        ScreenImage image;
        const PanneauMenu menu = OuvreMenuTitre(fenetre_, kTitreFenetres, [this](int x, int y) { Clic(x, y); }, &image);
        const std::vector<std::pair<int, int>> lignes = LignesPanneau(image, menu);
        ASSERT_GT((int)lignes.size(), kLigneDock) << "the Windows menu did not open";
        Clic((menu.gauche + menu.droite) / 2, (lignes[kLigneDock].first + lignes[kLigneDock].second) / 2);
    }
    int HautDock(const ScreenImage &image)
    {
        const int barre = BarBottom(image);
        for (int y = barre; y < barre + 10 && y < image.height; y++) {
            int verts = 0;
            for (int x = 0; x < image.width; x += 8)
                verts += Vert(image.At(x, y + 3));
            if (verts > image.width / 8 * 6 / 10)
                return y;
        }
        return -1;
    }
    ScreenImage AttendDock(bool montre)
    {
        ScreenImage image;
        for (int essai = 0; essai < 300; essai++, usleep(200000))
            if (CaptureWindow(fenetre_, image) && (HautDock(image) >= 0) == montre) {
                usleep(1500000);
                CaptureWindow(fenetre_, image);
                break;
            }
        return image;
    }
    // The rows of the band's magenta group at column x, from the band's top.
    int DernierRangMagenta(const ScreenImage &image, int haut, int x)
    {
        int dernier = -1;
        for (int y = haut; y < haut + 200 && y < image.height; y++)
            if (Magenta(image.At(x, y)))
                dernier = y - haut;
        return dernier;
    }

    XvfbDisplay x_;
    ChildProcess p_;
    unsigned long fenetre_ = 0;
    std::vector<int> lignes_;
    std::string home_, bin_;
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
    usleep(800000);
    image = Ecran();
    WritePngArtifact("ModeDock-croche", image.width, image.height, image.rgb);
    int bleus = 0;
    for (int x = kXCroche - 15; x <= kXCroche + 15; x++)
        bleus += Bleute(image.At(x, haut + kRangee3 + 20));
    EXPECT_GT(bleus, 10) << "the eighth's cell is not selected";
    {
        const std::vector<int> l(lignes.begin(), lignes.begin() + 5);
        const int x = XDansPremiereMesure(image, l);
        ASSERT_GT(x, 0);
        const int interligne = (l[4] - l[0]) / 4;
        Clic(x, l[2] - interligne / 2);
        Souris(900, 900);
        usleep(500000);
    }

    // The grip, in the band's far inner corner, dragged 40 pixels toward
    // the edge: the band becomes 97 rows.
    {
        const int gx = kL - 2 - 6, gy = haut + kEpaisseur - 12;
        Souris(gx, gy);
        usleep(500000);
        RunXdotool({"mousedown", "1"});
        usleep(400000);
        for (int d = 5; d <= 40; d += 5) {
            Souris(gx, gy - d);
            usleep(150000);
        }
        usleep(500000);
        RunXdotool({"mouseup", "1"});
        usleep(800000);
        Souris(900, 900);
        usleep(800000);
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
    sleep(2);
    RunXdotool({"key", "ctrl+a"});
    RunXdotool({"type", "--delay", "60", "docked"});
    usleep(300000);
    RunXdotool({"key", "Return"});
    const std::string chemin = home_ + "/Zelvor Documents/Music/docked.zel";
    struct stat etat;
    for (int essai = 0; essai < 75 && stat(chemin.c_str(), &etat) != 0; essai++)
        usleep(200000);
    ASSERT_EQ(stat(chemin.c_str(), &etat), 0) << "the score was saved";
    sleep(1);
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
