// The dock as a person meets it with the real program on a 1920 x 1080
// screen, driven with xdotool alone: Windows > Dock lays a band of three
// rows of icons and the information strip across the screen under the menu
// bar; the note value chosen in the Note Values palette is the haloed cell
// of the third row; a help message slides into the strip while the mouse
// is over the band, the time slider shows when it leaves; Windows > Dock
// again takes the band away. The icons are kept in DockIconCache.dat: a
// second start reads them without writing the file, and touching one
// image file of the installation rebuilds that icon's item alone.
#include "ChildProcess.h"
#include "PngArtifacts.h"
#include "ProgrammeTestSupport.h"
#include "DockProgrammeTestSupport.h"
#include "MenuPanneauTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace dock_program_test {

namespace {

using namespace programme;

// The dock's strip, under its third row: from 124.
const int kBandeau = 124;

// The strip's pale yellow ground, which the time slider does not show.
bool FondBandeau(const uint8_t *p) { return p[0] > 235 && p[1] > 235 && p[2] > 190 && p[2] < 230; }

std::map<std::pair<uint32_t, uint32_t>, std::string> ItemsCache(const std::string &octets)
{
    std::map<std::pair<uint32_t, uint32_t>, std::string> items;
    auto Be = [&](size_t i) {
        return (uint32_t)(uint8_t)octets[i] << 24 | (uint32_t)(uint8_t)octets[i + 1] << 16 |
               (uint32_t)(uint8_t)octets[i + 2] << 8 | (uint32_t)(uint8_t)octets[i + 3];
    };
    if (octets.size() < 8)
        return items;
    const uint32_t n = Be(4);
    size_t i = 8;
    for (uint32_t k = 0; k < n && i + 16 <= octets.size(); k++) {
        const uint32_t taille = Be(i + 8);
        if (i + 16 + taille > octets.size())
            break;
        items[{Be(i), Be(i + 4)}] = octets.substr(i + 16, taille);
        i += 16 + taille;
    }
    return items;
}

struct timespec DateModification(const std::string &chemin)
{
    struct stat s = {};
    stat(chemin.c_str(), &s);
    return s.st_mtim;
}

bool MemeDate(const struct timespec &a, const struct timespec &b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

class DockProgramme : public ProgrammeDock {
protected:
    void TearDown() override
    {
        ProgrammeDock::TearDown();
        // The touched image file gets its time back.
        if (!touche_.empty()) {
            const struct timespec t[2] = {dateTouchee_, dateTouchee_};
            utimensat(AT_FDCWD, touche_.c_str(), t, 0);
        }
    }
    void Lance() { ProgrammeDock::Lance("Dock-lance"); }
    void Clic(int x, int y) override
    {
        RunXdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(x), std::to_string(y),
                    "click", "1"});
        programme::ReponseProgramme(p_, x_);
    }
    // The x range of the haloed cell of the third row (light blue columns).
    std::pair<int, int> CelluleChoisie(const ScreenImage &image, int haut)
    {
        int gauche = -1, droite = -1;
        const int y = haut + kRangee3 + 20;
        // Right of the tools' group, whose selected pen is haloed too.
        for (int x = 450; x < image.width; x++)
            if (BleuDock(image.At(x, y))) {
                if (gauche < 0)
                    gauche = x;
                droite = x;
            }
        return {gauche, droite};
    }
    // Pixels of the strip: dark ones, and those of its ground.
    int DansBandeau(const ScreenImage &image, int haut, bool (*genre)(const uint8_t *))
    {
        int n = 0;
        for (int y = haut + kBandeau + 1; y < haut + kEpaisseur - 1; y++)
            for (int x = 0; x < image.width; x++)
                n += genre(image.At(x, y));
        return n;
    }
    std::string touche_;
    struct timespec dateTouchee_ = {};
};

} // namespace

TEST_F(DockProgramme, WindowsDockShowsTheToolsAndKeepsItsIconsAcrossRuns)
{
    ASSERT_NO_FATAL_FAILURE(Lance());
    // The eighth chosen in the Note Values palette, right of the quarter,
    // then the dock.
    int x = 0, y = 0;
    ASSERT_TRUE(PointNoirePalette(bin_, &x, &y));
    Clic(x + 28, y);
    ASSERT_NO_FATAL_FAILURE(MenuDock());
    ScreenImage image = AttendDock(true);
    Capture("Dock-ouvert", image);
    const int haut = HautDock(image);
    ASSERT_GE(haut, 0) << "no dock band under the menu bar";
    // The band: the groups' colours down to the strip, along the whole
    // screen but its last two columns.
    int magentas = 0;
    for (int x = 0; x < image.width; x++)
        magentas += MagentaDock(image.At(x, haut + kRangee3 + 3));
    EXPECT_GT(magentas, image.width / 2) << "the note values' group does not fill the third row";
    // The window is 1918 wide, as the dock: green up to the settings
    // button in its far corner, and nothing of the dock below its 137 rows.
    ASSERT_EQ(image.width, kL - 2);
    EXPECT_TRUE(VertDock(image.At(1880, haut + 5)));
    EXPECT_FALSE(VertDock(image.At(900, haut + kEpaisseur + 2)));
    EXPECT_FALSE(MagentaDock(image.At(900, haut + kEpaisseur + 2)));
    // The eighth's cell is haloed: one cell, in the third row's note values.
    const std::pair<int, int> choisie = CelluleChoisie(image, haut);
    ASSERT_GE(choisie.first, 0) << "no selected cell in the third row";
    EXPECT_GT(choisie.second - choisie.first, 20);
    EXPECT_LT(choisie.second - choisie.first, 80);

    // Over the score the help tells what a click would insert; over the
    // band the strip shows that text in black on its pale ground, away
    // from the band the time slider takes the strip.
    Souris(900, lignes_[7]);
    programme::ReponseProgramme(p_, x_);
    Souris(1000, haut + 60);
    ScreenImage message;
    int sombres = 0, fond = 0;
    const int tout = (kEpaisseur - kBandeau - 2) * image.width;
    for (int essai = 0; essai < 50 && (sombres < 30 || fond < tout / 2); essai++, usleep(200000))
        if (CaptureWindow(fenetre_, message)) {
            sombres = DansBandeau(message, haut, Sombre);
            fond = DansBandeau(message, haut, FondBandeau);
        }
    Capture("Dock-message", message);
    EXPECT_GE(sombres, 30) << "no message in the strip";
    EXPECT_GE(fond, tout / 2) << "the strip is not in message mode";
    Souris(1000, 700);
    ScreenImage curseur;
    for (int essai = 0; essai < 50 && fond > tout / 10; essai++, usleep(200000))
        if (CaptureWindow(fenetre_, curseur))
            fond = DansBandeau(curseur, haut, FondBandeau);
    Capture("Dock-time-slider", curseur);
    EXPECT_LE(fond, tout / 10) << "no time slider in the strip";

    // Windows > Dock again: the band goes.
    ASSERT_NO_FATAL_FAILURE(MenuDock());
    image = AttendDock(false);
    Capture("Dock-ferme", image);
    EXPECT_LT(HautDock(image), 0) << "the dock still shows";
    ASSERT_EQ(QuitteProgramme(p_, fenetre_, 800, 600), 0);

    const std::string cache = Cherche(home_, "DockIconCache.dat");
    ASSERT_FALSE(cache.empty());
    const std::string octets = LitFichier(cache);
    ASSERT_GE(octets.size(), 8u);
    EXPECT_EQ(octets.substr(0, 4), std::string("\0\0\0\x10", 4));
    const auto items = ItemsCache(octets);
    EXPECT_GT(items.size(), 300u);
    EXPECT_FALSE(Cherche(home_, "DockZoomIconCache.dat").empty());

    // A second start: the icons come from the cache, which stays as it was.
    const struct timespec date = DateModification(cache);
    programme::ReponseProgramme(p_, x_);
    ASSERT_NO_FATAL_FAILURE(Lance());
    ASSERT_NO_FATAL_FAILURE(MenuDock());
    image = AttendDock(true);
    Capture("Dock-deuxieme", image);
    ASSERT_GE(HautDock(image), 0);
    ASSERT_NO_FATAL_FAILURE(MenuDock());
    AttendDock(false);
    EXPECT_TRUE(MemeDate(DateModification(cache), date)) << "the icon cache was written again";

    // One image file touched: its item alone is made again.
    touche_ = bin_ + "/Graph/DockIcon/Play/pause.png";
    dateTouchee_ = DateModification(touche_);
    ASSERT_NE(dateTouchee_.tv_sec, 0) << touche_;
    const struct timespec plusTard[2] = {{dateTouchee_.tv_sec + 100, 0}, {dateTouchee_.tv_sec + 100, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, touche_.c_str(), plusTard, 0), 0);
    ASSERT_NO_FATAL_FAILURE(MenuDock());
    AttendDock(true);
    ASSERT_NO_FATAL_FAILURE(MenuDock());
    AttendDock(false);
    const auto apres = ItemsCache(LitFichier(cache));
    ASSERT_EQ(apres.size(), items.size());
    std::vector<uint32_t> changes;
    for (const auto &i : items)
        if (!apres.count(i.first) || apres.at(i.first) != i.second)
            changes.push_back(i.first.second);
    EXPECT_EQ(changes, (std::vector<uint32_t>{16})) << "only the pause button's icon is made again";
    ASSERT_EQ(QuitteProgramme(p_, fenetre_, 800, 600), 0);
}

}  // namespace dock_program_test
