// The viewer's pages in an outside host: viewhost shows a three-page score
// fitted to the page; the staff lines of its smoothed page stand where the
// page drawn straight at the same scale puts them; zoomed in, the
// vertical bar's track pages down and its thumb dragged to the top shows
// the page's top again; two pages from the last page show that page
// alone; a press in the middle of the time bar seeks there:
// the page turns to the one holding that time and the play bar moves along
// its system as the mouse moves right, and across it, 2 pixels high, on
// a page turned a quarter. Played on the test sound device with untouched
// settings, a click in the time bar's middle plays from there, the play
// bar and the pages follow the music, and at the score's end the viewer
// stops on page 1.
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "ChildProcess.h"
#include "ConfigMateriel.h"
#include "Memory.h"
#include "Offscreen.h"
#include "Paths.h"
#include "PixelTestSupport.h"
#include "PngCodec.h"
#include "PngLuTestSupport.h"
#include "ProgrammeTestSupport.h"
#include "SonEntenduTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace viewhost_pages_program_test {

namespace {

using namespace programme;
using namespace png_lu_test_support;

// 180 bars of eighths: three pages.
std::string Etude()
{
    std::string abc = "X:1\nT:Three Pages\nM:4/4\nL:1/8\nQ:1/4=240\nK:C\n";
    for (int i = 0; i < 180; i++)
        abc += std::string(i < 90 ? "AAAA AAAA|" : "cccc cccc|") + (i % 4 == 3 ? "\n" : "");
    return abc + "]\n";
}

struct Etat {
    int page = 0, nbPages = 0, zoom = 0, echelle = 0;
    Rect pageCourante = {0, 0, 0, 0};
    int positionV = 0, maximumV = 0, positionH = 0, maximumH = 0;
    Rect curseur = {0, 0, 0, 0};
    int joue = 0, duree = 0;
    int tempsHaut = 0, tempsBas = 0, barreHaut = 0, barreBas = 0;
    int joueMs = -1, unePage = 0, enregistrements = 0;
};

bool LitEtat(const std::string &ligne, Etat *e)
{
    std::istringstream in(ligne);
    std::string mot;
    in >> mot;
    int v[24];
    for (int &x : v)
        if (!(in >> x))
            return false;
    e->page = v[0], e->nbPages = v[1], e->zoom = v[2], e->echelle = v[3];
    e->pageCourante = Rect{(int16_t)v[4], (int16_t)v[5], (int16_t)v[6], (int16_t)v[7]};
    e->positionV = v[8], e->maximumV = v[9], e->positionH = v[10], e->maximumH = v[11];
    e->curseur = Rect{(int16_t)v[12], (int16_t)v[13], (int16_t)v[14], (int16_t)v[15]};
    e->joue = v[16], e->duree = v[17];
    e->tempsHaut = v[18], e->tempsBas = v[19], e->barreHaut = v[20], e->barreBas = v[21];
    e->joueMs = v[22], e->unePage = v[23];
    in >> e->enregistrements;
    return true;
}

// Rows of the page whose middle half is dark across most of its width: the
// staff lines (a line drawn between two rows counts at the darker one).
std::vector<int> LignesPortee(GrafPort *port, const Rect &page)
{
    std::vector<int> lignes;
    const int x0 = page.left + (page.right - page.left) / 4, x1 = page.right - (page.right - page.left) / 4;
    std::vector<int> encre;
    for (int y = page.top; y < page.bottom; y++) {
        int n = 0;
        for (int x = x0; x < x1; x++)
            n += Get(port, x, y).r < 0xA0;
        encre.push_back(n);
    }
    const int seuil = (x1 - x0) * 8 / 10;
    for (size_t i = 0; i < encre.size(); i++)
        if (encre[i] >= seuil && (i == 0 || encre[i - 1] < seuil || encre[i - 1] < encre[i]) &&
            (i + 1 == encre.size() || encre[i + 1] <= encre[i]))
            lignes.push_back(page.top + (int)i);
    return lignes;
}


// 180 bars of eighths, three pages as the layout packs them: A, then c
// from bar 131, fast; the 17 bars of page 3 (from bar 164) slow, on e. The
// middle of the time, 78 s, is in the c bars, less than 4 s before page 3.
std::string Lecture()
{
    std::string abc = "X:1\nT:Turning\nM:4/4\nL:1/8\nQ:1/4=480\nK:C\n";
    for (int i = 0; i < 180; i++) {
        const std::string n = i < 130 ? "A" : i < 163 ? "c" : "e";
        abc += (i == 163 ? "[Q:1/4=55]" : "") + n + n + n + n + " " + n + n + n + n + "|" + (i % 4 == 3 ? "\n" : "");
    }
    return abc + "]\n";
}

// The samples of a recording of 16-bit stereo frames from its first sound
// on (empty before it).
std::vector<double> DepuisPremierSon(const std::vector<double> &s, size_t *debut)
{
    size_t i = 0;
    while (i < s.size() && std::fabs(s[i]) < 0.01)
        i++;
    *debut = i;
    return std::vector<double>(s.begin() + (long)i, s.end());
}

// The rows of `a` with no row of `b` within a pixel.
size_t SansVoisine(const std::vector<int> &a, const std::vector<int> &b)
{
    size_t n = 0;
    for (int y : a) {
        bool trouve = false;
        for (int z : b)
            trouve = trouve || std::abs(y - z) <= 1;
        n += !trouve;
    }
    return n;
}

std::string Rangs(const std::vector<int> &v)
{
    std::string t;
    for (int y : v)
        t += std::to_string(y) + " ";
    return t;
}

// The dark pixels of the staff whose top line is lignes[premiere], between
// its top and bottom lines, across the page's middle half, the rows of its
// lines left out.
int EncreEntreLignes(GrafPort *port, const Rect &page, const std::vector<int> &lignes, size_t premiere)
{
    if (lignes.size() < premiere + 5)
        return 0;
    const int x0 = page.left + (page.right - page.left) / 4, x1 = page.right - (page.right - page.left) / 4;
    int n = 0;
    for (int y = lignes[premiere] + 1; y < lignes[premiere + 4]; y++) {
        bool ligne = false;
        for (size_t k = premiere; k < premiere + 5; k++)
            ligne = ligne || std::abs(y - lignes[k]) <= 1;
        for (int x = x0; x < x1 && !ligne; x++)
            n += Get(port, x, y).r < 0x80;
    }
    return n;
}

struct ViewhostPagesTest : ::testing::Test {
    XvfbDisplay x_;
    std::string home_, bin_, script_;
    ChildProcess p_;
    void Commande(const std::string &ligne) { std::ofstream(script_, std::ios::app) << ligne << "\n"; }
    std::string Attend(const std::string &debut, int ms = 30000)
    {
        std::string ligne;
        EXPECT_TRUE(ReadLineStartingWith(p_, debut, ligne, ms)) << debut << "\n" << p_.Stderr();
        return ligne;
    }
    Etat Demande()
    {
        Commande("state");
        Etat e;
        EXPECT_TRUE(LitEtat(Attend("state"), &e));
        return e;
    }
    void Png(const std::string &nom, Image *image)
    {
        const std::string chemin = home_ + "/" + nom;
        Commande("png " + chemin);
        ASSERT_EQ("png 1", Attend("png "));
        ASSERT_TRUE(LitPng(chemin, image));
    }
    // The test device, which takes the frames at the real rate, chosen in
    // the hardware settings; nothing else of the settings is touched.
    void SonAuPeripheriqueDeTest(std::string *entendu)
    {
        *entendu = home_ + "/heard.raw";
        ASSERT_TRUE(EcritFichier(home_ + "/.asoundrc", kAsoundrcMuet + PeripheriqueBrevtest(bin_, *entendu)));
        ASSERT_TRUE(SetNomSortiePCM("brevtest"));
        ASSERT_TRUE(SauveConfigMateriel());
    }
    // viewhost on the native copy of an ABC score (on the ABC file itself
    // with `natif` false), the page fitted.
    void Lance(const std::string &texteAbc, Etat *e, bool natif = true)
    {
        const std::string abc = home_ + "/pages.abc", copie = home_ + "/pages.zel";
        ASSERT_TRUE(EcritFichier(abc, texteAbc));
        if (natif) {
            SDoc *doc = OuvreDocumentNatifChemin(abc.c_str());
            ASSERT_NE(nullptr, doc);
            ASSERT_TRUE(SauveDocumentNatifChemin(doc, copie.c_str(), kVersionFormatPlusRecente, false));
            LibereDocumentNatif(doc);
        }
        script_ = home_ + "/script.txt";
        ASSERT_TRUE(EcritFichier(script_, ""));
        ASSERT_TRUE(p_.Start(bin_ + "/tests/hosts/viewhost", {"viewhost", natif ? copie : abc, "800", "700", script_},
                             {"ASAN_OPTIONS=detect_leaks=0"}));
        ASSERT_EQ("loaded 1", Attend("loaded", 240000));
        Commande("view 2 0 -1 -1 -1 -1");
        ASSERT_TRUE(LitEtat(Attend("view"), e));
    }
};

TEST_F(ViewhostPagesTest, FittedPagesScrollAndFollowTheTimeBar)
{
    ASSERT_NO_FATAL_FAILURE(PrepareAffichage(x_, 1280, 1024, &home_, &bin_));
    ASSERT_TRUE(EcritFichier(home_ + "/.asoundrc", kAsoundrcMuet));
    const std::string abc = home_ + "/pages.abc", natif = home_ + "/pages.zel";
    ASSERT_TRUE(EcritFichier(abc, Etude()));
    SDoc *doc = OuvreDocumentNatifChemin(abc.c_str());
    ASSERT_NE(nullptr, doc);
    ASSERT_TRUE(SauveDocumentNatifChemin(doc, natif.c_str(), kVersionFormatPlusRecente, false));
    LibereDocumentNatif(doc);
    script_ = home_ + "/script.txt";
    ASSERT_TRUE(EcritFichier(script_, ""));
    ASSERT_TRUE(p_.Start(bin_ + "/tests/hosts/viewhost", {"viewhost", natif, "800", "700", script_},
                         {"ASAN_OPTIONS=detect_leaks=0"}));
    ASSERT_EQ("loaded 1", Attend("loaded", 240000));

    // Fit page: the whole page shows, no scroll bar acts.
    Commande("view 2 0 -1 -1 -1 -1");
    Etat e;
    ASSERT_TRUE(LitEtat(Attend("view"), &e));
    ASSERT_EQ(3, e.nbPages);
    EXPECT_LT(e.zoom, 1000);
    const Rect page = e.pageCourante;
    ASSERT_GT(page.bottom - page.top, 400);
    // The smoothed page and the page drawn straight at the same scale: the
    // staff lines at the same rows.
    Image vue, imprime;
    ASSERT_NO_FATAL_FAILURE(Png("page1.png", &vue));
    Commande("printpng " + home_ + "/print1.png 1");
    ASSERT_EQ("printpng 1", Attend("printpng"));
    ASSERT_TRUE(LitPng(home_ + "/print1.png", &imprime));
    const std::vector<int> lignes = LignesPortee(vue.port, page), attendues = LignesPortee(imprime.port, page);
    ASSERT_GE(attendues.size(), 10u);
    // At this scale a line drawn between two rows may fall short of the
    // threshold on either side: every line found on one stands within a
    // pixel of one on the other, and nearly all are found on both.
    EXPECT_EQ(0u, SansVoisine(lignes, attendues)) << Rangs(attendues) << "\n" << Rangs(lignes);
    EXPECT_LE(SansVoisine(attendues, lignes), attendues.size() / 30) << Rangs(attendues) << "\n" << Rangs(lignes);
    // Five lines a staff, evenly spaced.
    EXPECT_NEAR(lignes[4] - lignes[3], lignes[1] - lignes[0], 1);
    // And the music on them as printed: the ink between the second staff's
    // lines (its note heads and stems, the staff lines left out).
    const int encreVue = EncreEntreLignes(vue.port, page, lignes, 5), encreImprime =
                                                                          EncreEntreLignes(imprime.port, page, attendues, 5);
    ASSERT_GT(encreImprime, 50);
    EXPECT_NEAR(1.0, (double)encreVue / encreImprime, 0.35) << encreVue << " against " << encreImprime;

    const unsigned long fenetre = FenetreProgramme(100);
    ASSERT_NE(0u, fenetre);
    RunXdotool({"windowfocus", "--sync", std::to_string(fenetre)});
    // The viewer's corner in the window (the host's window at 40, 40).
    const int ox = 40, oy = 40;

    // Zoomed twice on page 1: the track under the thumb pages down, the
    // thumb dragged to the top shows the page's top again.
    Commande("view 0 2 -1 -1 -1 1");
    Etat z;
    ASSERT_TRUE(LitEtat(Attend("view"), &z));
    ASSERT_GT(z.maximumV, 0);
    const Rect haut = z.pageCourante;
    const int xv = 800 - 7;
    RunXdotool({"mousemove", "--window", std::to_string(fenetre), std::to_string(ox + xv),
                std::to_string(oy + z.barreBas - 20), "mousedown", "1", "sleep", "0.05", "mouseup", "1"});
    Attend("click");
    Etat bas;
    for (int essai = 0; essai < 50 && bas.positionV == 0; essai++) {
        usleep(100000);
        bas = Demande();
    }
    ASSERT_GT(bas.positionV, 0);
    EXPECT_LT(bas.pageCourante.top, haut.top);
    // The thumb now starts below the arrow (its offset is the position:
    // the maximum is the track less the thumb); drag it up past the arrow.
    const int yPouce = bas.barreHaut + 14 + bas.positionV + 4;
    RunXdotool({"mousemove", "--window", std::to_string(fenetre), std::to_string(ox + xv), std::to_string(oy + yPouce),
                "mousedown", "1", "sleep", "0.3", "mousemove", "--window", std::to_string(fenetre),
                std::to_string(ox + xv), std::to_string(oy + bas.barreHaut - 20), "sleep", "0.5", "mouseup", "1"});
    Etat fin;
    for (int essai = 0; essai < 50; essai++) {
        usleep(100000);
        fin = Demande();
        if (fin.positionV == 0)
            break;
    }
    EXPECT_EQ(0, fin.positionV);
    EXPECT_EQ(haut.top, fin.pageCourante.top);
    // Two pages from the last one, page 3 of 3: page 3 alone.
    Commande("view 2 0 1 -1 -1 3");
    Etat deux;
    ASSERT_TRUE(LitEtat(Attend("view"), &deux));
    EXPECT_EQ(3, deux.page);
    EXPECT_EQ(1, deux.unePage);
    // From page 1 the pair is pages 1 and 2, the first on the left.
    Commande("view 2 0 1 -1 -1 1");
    ASSERT_TRUE(LitEtat(Attend("view"), &deux));
    EXPECT_EQ(0, deux.unePage);
    EXPECT_LT(deux.pageCourante.right, 400);
    Commande("view 2 0 0 -1 -1 1");
    Attend("view");
    // Fitted again for the time bar.
    Commande("view 2 0 -1 -1 -1 -1");
    Attend("view");
    // A press in the middle of the time bar seeks there: while it is held
    // the page view follows the time under the mouse, half the duration,
    // which lies on page 2.
    RunXdotool({"mousemove", "--window", std::to_string(fenetre), std::to_string(ox + 400),
                std::to_string(oy + (e.tempsHaut + e.tempsBas) / 2), "mousedown", "1"});
    const std::string ligneClic = Attend("click");
    EXPECT_EQ(' ', ligneClic[ligneClic.size() - 2]);
    EXPECT_EQ('1', ligneClic.back()) << ligneClic;
    Etat a;
    for (int essai = 0; essai < 100 && a.page != 2; essai++) {
        usleep(50000);
        a = Demande();
    }
    EXPECT_EQ(2, a.page);
    ASSERT_FALSE(EmptyRect(&a.curseur));
    EXPECT_EQ(2, a.curseur.right - a.curseur.left);
    // The bar lies on a system of the page: inside the page, across a
    // staff's height.
    EXPECT_GE(a.curseur.left, a.pageCourante.left);
    EXPECT_LE(a.curseur.right, a.pageCourante.right);
    EXPECT_GT(a.curseur.bottom - a.curseur.top, 10);
    // Moved right along the bar, the time and the play bar go right on the
    // same page, which is not shown again.
    RunXdotool({"mousemove", "--window", std::to_string(fenetre), std::to_string(ox + 410),
                std::to_string(oy + (e.tempsHaut + e.tempsBas) / 2)});
    Etat b = a;
    for (int essai = 0; essai < 50 && b.curseur.left == a.curseur.left && b.curseur.top == a.curseur.top; essai++) {
        usleep(100000);
        b = Demande();
    }
    EXPECT_EQ(2, b.page);
    EXPECT_TRUE(b.curseur.left > a.curseur.left || b.curseur.top > a.curseur.top)
        << a.curseur.left << " then " << b.curseur.left;
    // The page turned a quarter: the bar lies across, 2 pixels high.
    Commande("view 2 0 -1 1 -1 -1");
    Attend("view");
    RunXdotool({"mousemove", "--window", std::to_string(fenetre), std::to_string(ox + 420),
                std::to_string(oy + (e.tempsHaut + e.tempsBas) / 2)});
    Etat t = b;
    for (int essai = 0; essai < 50 && t.curseur.bottom - t.curseur.top != 2; essai++) {
        usleep(100000);
        t = Demande();
    }
    EXPECT_EQ(2, t.curseur.bottom - t.curseur.top);
    EXPECT_GT(t.curseur.right - t.curseur.left, 10);
    EXPECT_GT(t.pageCourante.right - t.pageCourante.left, t.pageCourante.bottom - t.pageCourante.top);
    // The release plays from there: the host ends with the player.
    RunXdotool({"mouseup", "1"});
    p_.Signal(SIGTERM);
    p_.Wait(20000);
}


TEST_F(ViewhostPagesTest, AClickInTheTimeBarsMiddlePlaysFromThereAndThePagesFollow)
{
    ASSERT_NO_FATAL_FAILURE(PrepareAffichage(x_, 1280, 1024, &home_, &bin_));
    std::string entendu;
    ASSERT_NO_FATAL_FAILURE(SonAuPeripheriqueDeTest(&entendu));
    Etat e;
    ASSERT_NO_FATAL_FAILURE(Lance(Lecture(), &e));
    ASSERT_EQ(3, e.nbPages);
    ASSERT_NEAR(155682, e.duree, 100);
    const unsigned long fenetre = FenetreProgramme(100);
    ASSERT_NE(0u, fenetre);
    RunXdotool({"windowfocus", "--sync", std::to_string(fenetre)});
    const int ox = 40, oy = 40;
    // The pointer rests there before the press, as a person's does: the
    // host reads the press where the toolbox last saw the pointer.
    RunXdotool({"mousemove", "--window", std::to_string(fenetre), std::to_string(ox + 400),
                std::to_string(oy + (e.tempsHaut + e.tempsBas) / 2), "sleep", "0.3", "mousedown", "1", "sleep", "0.1",
                "mouseup", "1"});
    EXPECT_EQ('1', Attend("click").back());
    // It plays, from about the middle, on page 2.
    Etat a;
    for (int essai = 0; essai < 100 && !a.joue; essai++) {
        usleep(50000);
        a = Demande();
    }
    ASSERT_EQ(1, a.joue) << p_.Stderr();
    EXPECT_NEAR(e.duree / 2, a.joueMs, 2500);
    EXPECT_EQ(2, a.page);
    // What the device heard first is the c of the bars at the middle.
    std::vector<double> son;
    size_t debut = 0;
    for (int essai = 0; essai < 100 && son.size() < 16384; essai++) {
        usleep(100000);
        son = DepuisPremierSon(SignalStereo16(LitFichier(entendu)), &debut);
    }
    ASSERT_GE(son.size(), 16384u) << "nothing heard\n" << p_.Stderr();
    EXPECT_LT(debut, 44100u) << "the sound came late";
    EXPECT_NEAR(523.25, HauteurFenetre(son, 0, 8192, 300, 700), 5.0);
    // The play bar stands on the page, inverted over the paper, and moves.
    Etat b = Demande();
    ASSERT_FALSE(EmptyRect(&b.curseur));
    Image vue;
    ASSERT_NO_FATAL_FAILURE(Png("playing.png", &vue));
    Etat c = Demande();
    if (c.curseur.left == b.curseur.left && c.curseur.top == b.curseur.top) {
        const int x = b.curseur.left, y0 = b.curseur.top, y1 = b.curseur.bottom;
        int sombres = 0;
        for (int y = y0; y < y1; y++)
            sombres += Get(vue.port, x, y).r < 0x80;
        EXPECT_GT(sombres, (y1 - y0) * 3 / 5) << "the play bar at " << x << ", " << y0;
    }
    for (int essai = 0; essai < 50 && c.curseur.left == b.curseur.left && c.curseur.top == b.curseur.top; essai++) {
        usleep(50000);
        c = Demande();
    }
    EXPECT_TRUE(c.curseur.left != b.curseur.left || c.curseur.top != b.curseur.top);
    // Page 3 comes once with the music, and its e is heard.
    const int avant = c.enregistrements;
    Etat d = c;
    std::vector<int> pages;
    for (int essai = 0; essai < 400 && (d.page != 3 || pages.size() < 5); essai++) {
        usleep(50000);
        d = Demande();
        if (d.page == 3)
            pages.push_back(d.page);
        else
            ASSERT_TRUE(pages.empty()) << "page " << d.page << " again after page 3";
    }
    ASSERT_EQ(3, d.page);
    EXPECT_EQ(avant + 1, d.enregistrements) << "page 3 recorded once";
    EXPECT_GT(d.joueMs, e.duree / 2);
    // The device sounds a buffer (a second) behind the player's clock.
    EcouteHauteurs ecoute(300, 700);
    bool entendues = false;
    for (int essai = 0; essai < 50 && !entendues; essai++) {
        usleep(100000);
        entendues = EntenduesDansLOrdre(ecoute.Entendues(SignalStereo16(LitFichier(entendu))), {523.25, 659.26});
    }
    EXPECT_TRUE(entendues) << ListeHauteurs(ecoute.Entendues(SignalStereo16(LitFichier(entendu))));
    // Played from its last seconds, the score ends: the viewer stops and
    // shows page 1 again.
    RunXdotool({"mousemove", "--window", std::to_string(fenetre), std::to_string(ox + 800 - 6),
                std::to_string(oy + (e.tempsHaut + e.tempsBas) / 2), "sleep", "0.3", "mousedown", "1", "sleep", "0.1",
                "mouseup", "1"});
    EXPECT_EQ('1', Attend("click").back());
    Etat f = Demande();
    for (int essai = 0; essai < 300 && (f.joue || f.page != 1); essai++) {
        usleep(50000);
        f = Demande();
    }
    EXPECT_EQ(0, f.joue);
    EXPECT_EQ(1, f.page);
    EXPECT_TRUE(EmptyRect(&f.curseur));
    Commande("quit");
    p_.Wait(20000);
}

// An ABC file of two tunes of two seconds, A then c: the viewer lists them
// beside the page and, the first played to its end, goes on with the
// second, then stops after it on page 1.
TEST_F(ViewhostPagesTest, TheSecondTuneOfAnAbcFilePlaysWhenTheFirstEnds)
{
    ASSERT_NO_FATAL_FAILURE(PrepareAffichage(x_, 1280, 1024, &home_, &bin_));
    std::string entendu;
    ASSERT_NO_FATAL_FAILURE(SonAuPeripheriqueDeTest(&entendu));
    Etat e;
    ASSERT_NO_FATAL_FAILURE(Lance("X:1\nT:One\nM:4/4\nL:1/4\nQ:1/4=240\nK:C\nAAAA|AAAA|]\n\n"
                                  "X:2\nT:Two\nM:4/4\nL:1/4\nQ:1/4=240\nK:C\ncccc|cccc|]\n",
                                  &e, false));
    ASSERT_EQ(2000, e.duree);
    const unsigned long fenetre = FenetreProgramme(100);
    ASSERT_NE(0u, fenetre);
    RunXdotool({"windowfocus", "--sync", std::to_string(fenetre)});
    // The time bar runs from the list's strip to the window's right: a
    // little before its middle, 0.9 s into the first tune (before the note
    // of its second bar starts).
    const int ox = 40, oy = 40;
    RunXdotool({"mousemove", "--window", std::to_string(fenetre), std::to_string(ox + 470),
                std::to_string(oy + (e.tempsHaut + e.tempsBas) / 2), "sleep", "0.3", "mousedown", "1", "sleep", "0.1",
                "mouseup", "1"});
    EXPECT_EQ('1', Attend("click").back());
    // The device's file starts again with the second tune's output: what
    // each recording held is kept as it is heard.
    EcouteHauteurs ecoute(300, 700);
    bool la = false, ut = false;
    std::string entenduesToutes;
    for (int essai = 0; essai < 100 && !ut; essai++) {
        usleep(100000);
        for (double h : ecoute.Entendues(SignalStereo16(LitFichier(entendu)))) {
            la = la || std::fabs(h - 440.0) < 4.4;
            ut = ut || (la && std::fabs(h - 523.25) < 5.2);
            entenduesToutes += std::to_string((int)lround(h)) + " ";
        }
    }
    EXPECT_TRUE(la && ut) << entenduesToutes;
    Etat f = Demande();
    for (int essai = 0; essai < 100 && f.joue; essai++) {
        usleep(50000);
        f = Demande();
    }
    EXPECT_EQ(0, f.joue);
    EXPECT_EQ(1, f.page);
    Commande("quit");
    p_.Wait(20000);
}

} // namespace

}  // namespace viewhost_pages_program_test
