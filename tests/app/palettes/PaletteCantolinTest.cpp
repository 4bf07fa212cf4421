// The singing palette: the stage's figures by pan and volume, the drag's
// pan and volume limited at the stage's edges, the labels of singers at one
// place, the smallest size, the product pages, and under Xvfb the "not
// installed" look without singer files, whose Install button opens the
// English page in the browser (a logging xdg-open first on PATH).
#include "BrePaletteCantolin.h"

#include "BreItems.h"
#include "BreRessources.h"
#include "KitAnglaisTestSupport.h"
#include "MixageTestSupport.h"
#include "QuickDraw.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace palette_cantolin_test {

namespace {

const Rect kScene = {0, 0, 200, 216};

} // namespace

TEST(PaletteCantolinCalculs, FiguresFollowPanAndVolumeAndDragsStopAtTheEdges)
{
    // Pan 64 volume 127: centred, full size, bottom at 150 units.
    const Rect r = RectChanteurCantolin(&kScene, 64, 127);
    EXPECT_EQ(r.bottom, 150);
    EXPECT_EQ(r.right - r.left, 32);
    EXPECT_EQ(r.bottom - r.top, 64);
    EXPECT_NEAR((r.left + r.right) / 2, 108, 1);
    // Volume 0: three quarters of the size, 13 units further back.
    const Rect loin = RectChanteurCantolin(&kScene, 64, 0);
    EXPECT_EQ(loin.bottom, 150 - 13);
    EXPECT_EQ(loin.right - loin.left, 24);
    // The drag's values back from a point, limited to 0..127.
    struct Cas {
        Point pt;
        int16_t pan, volume;
    } cas[] = {
        {{150, 108}, 63, 127}, // the middle: 63.5 truncated
        {{150, 400}, 127, 127}, // past the right edge
        {{-50, 108}, 63, 0},    // above the stage
        {{150, -90}, 0, 127},
    };
    for (const Cas &c : cas) {
        int16_t pan = -1, volume = -1;
        ValeursPointCantolin(&kScene, c.pt, &pan, &volume);
        EXPECT_EQ(pan, c.pan) << c.pt.h << "," << c.pt.v;
        EXPECT_EQ(volume, c.volume) << c.pt.h << "," << c.pt.v;
    }
    // Never under 216 x 244.
    int16_t w = 100, h = 300;
    TailleCantolin(&w, &h);
    EXPECT_EQ(w, 216);
    EXPECT_EQ(h, 300);
    // The French page for language 0, the English one otherwise.
    EXPECT_NE(strstr(AdressePageCantolin(0), "/fr/"), nullptr);
    EXPECT_NE(strstr(AdressePageCantolin(1), "/en/"), nullptr);
}

// Three singers at one place with labels of one width: the loudest (last)
// is centred, the next just right of it, the third centred a row lower.
TEST(PaletteCantolinCalculs, LabelsOfSingersAtOnePlace)
{
    const Rect f = RectChanteurCantolin(&kScene, 64, 127);
    const Rect figures[3] = {f, f, f};
    const int16_t largeurs[3] = {30, 30, 30};
    Rect e[3];
    PlaceEtiquettesCantolin(&kScene, figures, largeurs, 3, e);
    const int16_t ligne = 150 + 4;
    EXPECT_EQ(e[2].top, ligne);
    EXPECT_EQ(e[2].left, (f.left + f.right - 30) / 2 - 1);
    EXPECT_EQ(e[1].top, ligne);
    EXPECT_EQ(e[1].left, e[2].right + 1) << "just right of the loudest";
    EXPECT_EQ(e[0].left, e[2].left) << "back to the centre";
    EXPECT_EQ(e[0].top, ligne + 12 + 1) << "a row lower";
    // A label wider than 64 is cut to 64.
    const int16_t large[1] = {200};
    PlaceEtiquettesCantolin(&kScene, figures, large, 1, e);
    EXPECT_EQ(e[0].right - e[0].left, 66);
}

struct PaletteCantolin : PaletteMixageTest {};

// Without singer files: string 423 on the stage, the Install button shown,
// the slider strip hidden; Install hands the English page to xdg-open.
TEST_F(PaletteCantolin, WithoutSingerFilesInstallOpensTheEnglishPage)
{
    const std::string dossier = std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/bin-cantolin";
    mkdir(dossier.c_str(), 0755);
    const std::string journal = dossier + "/xdg-open.log";
    {
        std::ofstream s(dossier + "/xdg-open");
        s << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" >> '" << journal << "'\n";
    }
    chmod((dossier + "/xdg-open").c_str(), 0755);
    const std::string chemin = dossier + ":" + (getenv("PATH") ? getenv("PATH") : "");
    setenv("PATH", chemin.c_str(), 1);

    ASSERT_TRUE(OuvreChainesAnglaisesInstallees());
    ASSERT_NO_FATAL_FAILURE(Ouvre(EnregistrePaletteCantolin, kPaletteCantolin, Rect{40, 40, 100, 100}));
    EXPECT_TRUE(EstCantolinAbsent());
    GrafPtr avant = qd.thePort;
    SetPortPalette(p);
    DrawDialog(p->dialogue);
    const Rect w = GetDialogWindow(p->dialogue)->port.portRect;
    EXPECT_GE(w.right - w.left, 216) << "never under 216 x 244";
    EXPECT_GE(w.bottom - w.top, 244);
    EXPECT_TRUE(EstItemVisible(p->dialogue, kItemCantolinInstaller));
    EXPECT_FALSE(EstItemVisible(p->dialogue, kItemCantolinBas));
    char titre[256];
    GetTexteItem(p->dialogue, kItemCantolinInstaller, titre);
    EXPECT_STREQ(titre, "Install");
    ASSERT_GT(strlen(GetChaineApp(kChaineCantolinAbsent)), 20u);
    // The explanation: dark text on the white stage, above the button.
    Rect S;
    GetRectItem(p->dialogue, kItemCantolinScene, &S);
    int blancs = 0, encre = 0;
    for (int16_t y = (int16_t)(S.top + 4); y < S.top + 40; y++)
        for (int16_t x = (int16_t)(S.left + 4); x < S.right - 4; x++) {
            RGBColor c;
            GetCPixel(x, y, &c);
            if ((c.red >> 8) > 240 && (c.green >> 8) > 240)
                blancs++;
            else if ((c.red >> 8) < 100)
                encre++;
        }
    // The button over the stage is drawn: its frame is not white.
    Rect b;
    GetRectItem(p->dialogue, kItemCantolinInstaller, &b);
    int cadre = 0;
    for (int16_t x = b.left; x < b.right; x++) {
        RGBColor c;
        GetCPixel(x, (int16_t)((b.top + b.bottom) / 2), &c);
        if ((c.red >> 8) < 200)
            cadre++;
    }
    _SetPort(avant);
    EXPECT_GT(cadre, 4) << "the Install button is hidden by the stage";
    EXPECT_GT(blancs, 1000);
    EXPECT_GT(encre, 30) << "string 423 is not drawn";

    ((ProcItemPalette)p->slots[kSlotItemHit])(p->dialogue, kItemCantolinInstaller);
    std::string lu;
    for (int essai = 0; essai < 50 && lu.find('\n') == std::string::npos; essai++, usleep(100000)) {
        std::ifstream f(journal);
        std::stringstream t;
        t << f.rdbuf();
        lu = t.str();
    }
    EXPECT_EQ(lu, std::string("1\n") + AdressePageCantolin(1) + "\n") << "one argument, the English page";
}

}  // namespace palette_cantolin_test
