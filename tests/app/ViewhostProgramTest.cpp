// The score viewer embedded by an outside host: viewhost loads the viewer
// library and shows a two-page score; its saved PNG shows the title band
// with ink where the title is and the toolbar's keys at the columns the
// layout gives for the window width; the hover help appears over a still
// mouse and goes at the next move; a host window resized to 700 pixels
// wide lays the toolbar out again.
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "ChildProcess.h"
#include "Memory.h"
#include "Offscreen.h"
#include "Paths.h"
#include "PixelTestSupport.h"
#include "PngCodec.h"
#include "PngLuTestSupport.h"
#include "ProgrammeTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace viewhost_program_test {

namespace {

using namespace programme;
using namespace png_lu_test_support;

// 48 bars of eighths: two pages in the viewer's layout.
std::string Etude()
{
    std::string abc = "X:1\nT:Evening Study\nC:Test Composer\nM:4/4\nL:1/8\nQ:1/4=100\nK:D\n";
    for (int i = 0; i < 60; i++)
        abc += i % 4 == 3 ? "dcBA GFED|\n" : "DEFG ABcd|";
    return abc + "]\n";
}

struct Disposition {
    int rangees = 0, parRangee = 0, largeur = 0, haut = 0;
};

bool Dispo(const std::string &ligne, Disposition *d)
{
    return sscanf(ligne.c_str(), "layout %d %d %d %d", &d->rangees, &d->parRangee, &d->largeur, &d->haut) == 4;
}

bool Fonce(const Px &p) { return p.r < 0x60 && p.g < 0x60 && p.b < 0x60; }

// The keys of the first toolbar row: each key's dark top rim lies across
// its column, two rows above the row's top (one less when the key is
// enabled and drawn raised).
int TouchesRangee(GrafPort *port, const Disposition &d, int gauche)
{
    int n = 0;
    for (int i = 0; i < d.parRangee; i++) {
        const int x = gauche + i * d.largeur + 10;
        bool rim = false;
        for (int y = d.haut - 2; y <= d.haut && !rim; y++)
            rim = Fonce(Get(port, x, y)) && Fonce(Get(port, x + 4, y));
        n += rim;
    }
    return n;
}

// Pale yellow pixels of the help box in the rows under the pointer, as the
// screen shows them once the drawing reached it.
int Jaunes(unsigned long fenetre, int hy)
{
    int jaune = 0;
    for (int essai = 0; essai < 30 && jaune == 0; essai++, usleep(100000)) {
        ScreenImage ecran;
        if (!CaptureWindow(fenetre, ecran))
            continue;
        for (int y = hy; y < hy + 60 && y < ecran.height; y++)
            for (int x = 0; x < ecran.width; x++) {
                const uint8_t *c = ecran.At(x, y);
                jaune += c[0] == 255 && c[1] == 255 && c[2] >= 0xB0 && c[2] <= 0xD0;
            }
    }
    return jaune;
}

struct ViewhostTest : ::testing::Test {
    XvfbDisplay x_;
    std::string home_, bin_, script_;
    ChildProcess p_;
    void Commande(const std::string &ligne)
    {
        std::ofstream(script_, std::ios::app) << ligne << "\n";
    }
    std::string Attend(const std::string &debut, int ms = 20000)
    {
        std::string ligne;
        EXPECT_TRUE(ReadLineStartingWith(p_, debut, ligne, ms)) << debut << "\n" << p_.Stderr();
        return ligne;
    }
};

TEST_F(ViewhostTest, TheHostShowsTitleToolbarAndHoverHelp)
{
    ASSERT_NO_FATAL_FAILURE(PrepareAffichage(x_, 1280, 1024, &home_, &bin_));
    // The score as a native file, made from the tune by the program's own
    // reader and writer.
    const std::string abc = home_ + "/etude.abc", natif = home_ + "/etude.zel";
    ASSERT_TRUE(EcritFichier(abc, Etude()));
    SDoc *doc = OuvreDocumentNatifChemin(abc.c_str());
    ASSERT_NE(nullptr, doc);
    ASSERT_TRUE(SauveDocumentNatifChemin(doc, natif.c_str(), kVersionFormatPlusRecente, false));
    LibereDocumentNatif(doc);
    script_ = home_ + "/script.txt";
    ASSERT_TRUE(EcritFichier(script_, ""));
    ASSERT_TRUE(p_.Start(bin_ + "/tests/hosts/viewhost", {"viewhost", natif, "900", "600", script_},
                         {"ASAN_OPTIONS=detect_leaks=0"}));
    EXPECT_EQ("loaded 1", Attend("loaded", 240000));

    Commande("layout");
    Disposition d;
    ASSERT_TRUE(Dispo(Attend("layout"), &d));
    EXPECT_EQ(1, d.rangees);
    const std::string png = home_ + "/viewer.png";
    Commande("png " + png);
    EXPECT_EQ("png 1", Attend("png"));
    Image image;
    ASSERT_TRUE(LitPng(png, &image));
    // Title ink in the band's first 120 pixels, none past the text.
    int encre = 0;
    for (int y = 2; y < 18; y++)
        for (int x = 4; x < 120; x++)
            encre += Fonce(Get(image.port, x, y));
    EXPECT_GT(encre, 40);
    EXPECT_EQ(d.parRangee, TouchesRangee(image.port, d, 0));

    // Hover help over the play key (the second key: info is off).
    const unsigned long fenetre = FenetreProgramme(100);
    ASSERT_NE(0u, fenetre);
    const int hx = 40 + d.largeur / 2, hy = 40 + d.haut + 11;
    RunXdotool({"mousemove", "--window", std::to_string(fenetre), std::to_string(hx), std::to_string(hy)});
    EXPECT_EQ("help shown", Attend("help"));
    EXPECT_GT(Jaunes(fenetre, hy), 200);
    RunXdotool({"mousemove", "--window", std::to_string(fenetre), std::to_string(hx + 300), std::to_string(hy + 300)});
    EXPECT_EQ("help hidden", Attend("help"));

    // A window 700 wide: fewer keys a row.
    Commande("resize 700 500");
    Attend("resized");
    Commande("layout");
    Disposition e;
    ASSERT_TRUE(Dispo(Attend("layout"), &e));
    EXPECT_LT(e.parRangee * e.largeur, 701);
    EXPECT_LT(e.largeur, d.largeur);
    EXPECT_GE(e.rangees * e.parRangee, d.parRangee);
    const std::string png700 = home_ + "/viewer700.png";
    Commande("png " + png700);
    EXPECT_EQ("png 1", Attend("png"));
    Image image700;
    ASSERT_TRUE(LitPng(png700, &image700));
    EXPECT_EQ(e.parRangee, TouchesRangee(image700.port, e, 0));
    Commande("quit");
    Attend("bye");
    EXPECT_EQ(0, p_.Wait(20000));
}

} // namespace

}  // namespace viewhost_program_test
