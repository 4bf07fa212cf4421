// The browser viewer's page-corner buttons and binding rings, and the
// digital audio dialog's channel button, drawn into offscreens: where each
// button lands on the page, which way its arrow points, its image when the
// folder holds one and the grey shape when it does not, the rings on the
// edge the side asks for, and the channel label the setting names.
#include "SGSTRYTHManches.h"

#include "BreItems.h"
#include "BreMenusPopup.h"
#include "ConfigNumerique.h"
#include "DessinTestSupport.h"
#include "DialogTestSupport.h"
#include "Dialogs.h"
#include "FontTestSupport.h"
#include "PixelTestSupport.h"
#include "PngArtifacts.h"
#include "PngCodec.h"
#include "ResourceFileFixtures.h"
#include "Resources.h"
#include "TestSupport.h"
#include "Windows.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace boutons_page_test {

namespace {

// A 400 x 300 page: u = 10, so the buttons are 30 x 30 at the bottom.
const Rect kPage = {0, 0, 300, 400};

Px Lit(GrafPtr port, int x, int y) { return Get(port, x, y); }
bool Blanc(const Px &p) { return p.r == 255 && p.g == 255 && p.b == 255; }
bool GrisClair(const Px &p) { return p.r == 0xF0 && p.g == 0xF0 && p.b == 0xF0; }

// Pixels of the row that are not white, between x0 and x1.
int NonBlancs(GrafPtr port, int y, int x0, int x1)
{
    int n = 0;
    for (int x = x0; x < x1; x++)
        n += !Blanc(Lit(port, x, y));
    return n;
}

void EcritPngRouge(const std::string &chemin)
{
    std::vector<uint8_t> rgba(20 * 20 * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = 255;
        rgba[i + 3] = 255;
    }
    Handle h = TeloPngEncodeRGBA(rgba.data(), 20, 20);
    ASSERT_NE(h, nullptr);
    FILE *f = fopen(chemin.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(fwrite(*h, 1, (size_t)GetHandleSize(h), f), (size_t)GetHandleSize(h));
    ASSERT_EQ(fclose(f), 0);
    DisposeHandle(h);
}

} // namespace

TEST(BoutonsPage, WithoutImagesTheArrowsAndCrossSitInTheirCornersInLightGrey)
{
    StartPixelTests();
    Offscreen32 off(400, 300);
    ASSERT_NE(off.port, nullptr);
    // No folder remembered: every image is missing.
    DessineBoutonPage(&kPage, 1, 0);
    DessineBoutonPage(&kPage, 0, 0);
    WritePortArtifact("boutons-page-fleches.png", off.port, 400, 300);
    // Right corner box 360..390, left corner box 10..40, rows 270..300.
    EXPECT_TRUE(GrisClair(Lit(off.port, 365, 285))) << "the right arrow's shaft";
    EXPECT_TRUE(GrisClair(Lit(off.port, 386, 285))) << "the right arrow's point";
    EXPECT_TRUE(Blanc(Lit(off.port, 363, 273))) << "beside the shaft, behind the head";
    EXPECT_TRUE(GrisClair(Lit(off.port, 35, 285))) << "the left arrow's shaft";
    EXPECT_TRUE(GrisClair(Lit(off.port, 13, 285))) << "the left arrow's point";
    EXPECT_TRUE(Blanc(Lit(off.port, 37, 273)));
    // Nothing outside the two boxes.
    EXPECT_EQ(NonBlancs(off.port, 268, 0, 400), 0);
    EXPECT_EQ(NonBlancs(off.port, 285, 41, 359), 0);
    EXPECT_EQ(NonBlancs(off.port, 285, 391, 400), 0);
    EXPECT_EQ(NonBlancs(off.port, 285, 0, 10), 0);

    EraseRect(&off.port->portRect);
    DessineBoutonPage(&kPage, 1, 1);
    WritePortArtifact("boutons-page-croix.png", off.port, 400, 300);
    EXPECT_TRUE(GrisClair(Lit(off.port, 375, 285))) << "the cross's centre";
    EXPECT_TRUE(GrisClair(Lit(off.port, 363, 272))) << "an arm toward the top-left corner";
    EXPECT_TRUE(Blanc(Lit(off.port, 375, 271))) << "between the two upper arms";
    EXPECT_TRUE(Blanc(Lit(off.port, 361, 285))) << "between the two left arms";
}

TEST(BoutonsPage, TheRememberedFolderGivesTheImagesFaded)
{
    StartPixelTests();
    ASSERT_TRUE(UseScratchFolders());
    const char *tmp = getenv("TMPDIR");
    std::string modele = std::string(tmp && *tmp ? tmp : "/tmp") + "/boutons-page-XXXXXX";
    std::vector<char> nom(modele.begin(), modele.end());
    nom.push_back(0);
    ASSERT_NE(mkdtemp(nom.data()), nullptr);
    const char *dossier = nom.data();
    EcritPngRouge(std::string(dossier) + "/right.png");
    char avant[1024];
    ASSERT_NE(getcwd(avant, sizeof avant), nullptr);
    ASSERT_EQ(chdir(dossier), 0);
    MemoriseDossierBoutonsPage();
    ASSERT_EQ(chdir(avant), 0);
    // Removed once read: the images are read once a run.
    ChargeImagesBoutonsPage();
    unlink((std::string(dossier) + "/right.png").c_str());
    rmdir(dossier);

    Offscreen32 off(400, 300);
    ASSERT_NE(off.port, nullptr);
    DessineBoutonPage(&kPage, 1, 0);
    DessineBoutonPage(&kPage, 0, 0); // no "left.png": the grey shape
    WritePortArtifact("boutons-page-image.png", off.port, 400, 300);
    // Red at 30% over white, over the whole box, the corner included.
    for (Point p : {Point{271, 361}, Point{285, 375}, Point{298, 388}}) {
        const Px px = Lit(off.port, p.h, p.v);
        EXPECT_EQ(px.r, 255) << p.h << "," << p.v;
        EXPECT_NEAR(px.g, 178, 4) << p.h << "," << p.v;
        EXPECT_NEAR(px.b, 178, 4) << p.h << "," << p.v;
    }
    EXPECT_TRUE(GrisClair(Lit(off.port, 35, 285)));
    EXPECT_TRUE(Blanc(Lit(off.port, 37, 273)));
}

TEST(BoutonsPage, RingsRunDownTheEdgeTheSideChooses)
{
    StartPixelTests();
    Offscreen32 off(400, 300);
    ASSERT_NE(off.port, nullptr);
    // Rings of 24 px: holes of 8 at 12 px inside the edge, one every 20 px
    // from 24 px down.
    DessineAnneauxPage(&kPage, 24, 1, 0);
    WritePortArtifact("anneaux-gauche.png", off.port, 400, 300);
    const Px trou = Lit(off.port, 12, 24);
    EXPECT_EQ(trou.r, 0x80);
    EXPECT_EQ(trou.g, 0x80);
    EXPECT_EQ(trou.b, 0x80);
    EXPECT_EQ(Lit(off.port, 12, 44).r, 0x80) << "the next ring, 5/6 of a ring lower";
    EXPECT_EQ(Lit(off.port, 12, 264).r, 0x80) << "the last ring a ring from the bottom";
    EXPECT_TRUE(Blanc(Lit(off.port, 12, 284)));
    EXPECT_TRUE(Blanc(Lit(off.port, 12, 34))) << "between two rings";
    const Px fil = Lit(off.port, 3, 24);
    EXPECT_EQ(fil.r, 0xD0) << "the wire crosses to the edge";
    EXPECT_EQ(NonBlancs(off.port, 24, 30, 400), 0) << "nothing on the right edge";

    EraseRect(&off.port->portRect);
    DessineAnneauxPage(&kPage, 24, 0, 0);
    EXPECT_EQ(Lit(off.port, 400 - 12, 24).r, 0x80) << "side 0: the right edge";
    EXPECT_EQ(NonBlancs(off.port, 24, 0, 370), 0);
    EraseRect(&off.port->portRect);
    DessineAnneauxPage(&kPage, 24, 0, kAnneauxAutreBord);
    EXPECT_EQ(Lit(off.port, 12, 24).r, 0x80) << "the flag takes the other edge";
}

TEST(BoutonsPage, TheChannelButtonShowsTheLayoutOfTheChannelSetting)
{
    StartPixelTests();
    ASSERT_TRUE(UseScratchFolders());
    qd.screenBits.bounds = Rect{0, 0, 768, 1024};
    InitWindows();
    InitDialogs(nullptr);
    UsePrivateFontConfig();
    TeloGetFontList();
    CreateResFile("Canaux.rsr");
    const int16_t ref = OpenResFile("Canaux.rsr");
    ASSERT_GT(ref, 0);
    UseResFile(ref);
    // Entry 1 names mask 4 (the first of the list), entry 2 mask 3.
    std::vector<uint8_t> b;
    dialogtest::Put16(b, 3);
    for (std::string s : {"Mono", "Stereo", "Three"}) {
        b.push_back((uint8_t)s.size());
        b.insert(b.end(), s.begin(), s.end());
    }
    AddResource(dialogtest::ToHandle(b), TELO_FOURCC('S', 'T', 'R', '#'), 1147, "");
    const Rect item = {10, 10, 34, 150};
    Rect bornes = {100, 100, 200, 300};
    DialogPtr d = NewDialog(nullptr, &bornes, "canaux", false, 1, (WindowPtr)(intptr_t)-1, false, 0,
                            dialogtest::MakeDITL({{item, 0, ""}}));
    ASSERT_NE(d, nullptr);
    auto image = [&](auto dessine) {
        Offscreen32 off(160, 44);
        std::vector<uint32_t> v;
        if (!off.port)
            return v;
        dessine();
        for (int y = 0; y < 44; y++)
            for (int x = 0; x < 160; x++) {
                const Px p = Lit(off.port, x, y);
                v.push_back((uint32_t)p.r << 16 | (uint32_t)p.g << 8 | p.b);
            }
        return v;
    };
    const Boolean actif = EstItemActif(d, 1);
    const auto mono = image([&] { DessineBoutonTheme(&item, "Mono", actif, true); });
    const auto stereo = image([&] { DessineBoutonTheme(&item, "Stereo", actif, true); });
    ASSERT_FALSE(mono.empty());
    ASSERT_NE(mono, stereo);
    const struct {
        uint8_t reglage;
        const std::vector<uint32_t> *voulu;
    } cas[] = {{0, &mono}, {1, &stereo}, {2, &stereo}, {5, &stereo}};
    for (const auto &c : cas) {
        gConfigNumerique.Stereo = c.reglage;
        EXPECT_EQ(image([&] { DessineBoutonCanaux(d, 1); }), *c.voulu) << "setting " << (int)c.reglage;
    }
    gConfigNumerique.Stereo = 1;
    {
        Offscreen32 off(160, 44);
        DessineBoutonCanaux(d, 1);
        WritePortArtifact("bouton-canaux.png", off.port, 160, 44);
    }
    DisposDialog(d);
    CloseResFile(ref);
}

}  // namespace boutons_page_test
