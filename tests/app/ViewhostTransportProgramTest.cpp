// The viewer's transport in an outside host, played on the test sound
// device with untouched settings: the play button sounds both staves of a
// two-staff score (A4 and C4); the stop button silences it; staff 1 muted
// in the mixer panel, play sounds C4 without A4; the volume slider dragged
// 25 pixels right from 100 makes it louder; with the keyboard the
// document's link text shows, the keys of A4 and C4 light while they sound.
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "ChildProcess.h"
#include "ConfigMateriel.h"
#include "ProgrammeTestSupport.h"
#include "SonEntenduTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace viewhost_transport_program_test {

namespace {

using namespace programme;

// Eight bars of A4 quarters over eight bars of C4 quarters.
const char kDeuxPortees[] = "X:1\nT:Two\nM:4/4\nL:1/4\nQ:1/4=120\nK:C\n"
                            "V:1\nAAAA|AAAA|AAAA|AAAA|AAAA|AAAA|AAAA|AAAA|]\n"
                            "V:2\nCCCC|CCCC|CCCC|CCCC|CCCC|CCCC|CCCC|CCCC|]\n";

// The energy of a frequency over samples [debut, debut + n) (Goertzel).
double Energie(const std::vector<double> &s, size_t debut, size_t n, double hz)
{
    const double c = 2 * cos(2 * M_PI * hz / 44100.0);
    double s1 = 0, s2 = 0;
    for (size_t i = debut; i < debut + n && i < s.size(); i++) {
        const double s0 = s[i] + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return s1 * s1 + s2 * s2 - c * s1 * s2;
}

// The samples from the first sound on, from index `depuis`.
size_t PremierSon(const std::vector<double> &s, size_t depuis)
{
    size_t i = depuis;
    while (i < s.size() && std::fabs(s[i]) < 0.01)
        i++;
    return i;
}

struct ViewhostTransportTest : ::testing::Test {
    XvfbDisplay x_;
    std::string home_, bin_, script_, entendu_;
    ChildProcess p_;
    unsigned long fenetre_ = 0;
    int largeurBouton_ = 0, hautBoutons_ = 0;
    void TearDown() override
    {
        if (p_.Pid() > 0) {
            Commande("quit");
            p_.Wait(10000);
        }
    }
    void Commande(const std::string &ligne) { std::ofstream(script_, std::ios::app) << ligne << "\n"; }
    std::string Attend(const std::string &debut, int ms = 30000)
    {
        std::string ligne;
        EXPECT_TRUE(ReadLineStartingWith(p_, debut, ligne, ms)) << debut << "\n" << p_.Stderr();
        return ligne;
    }
    // Value i of the viewer's state line.
    int Etat(int i)
    {
        Commande("state");
        std::istringstream in(Attend("state"));
        std::string mot;
        in >> mot;
        int v = 0;
        for (int k = 0; k <= i && in >> v; k++) {
        }
        return v;
    }
    bool Joue() { return Etat(16) == 1; }
    // `lien`: the document's link text, which the viewer reads its keyboard
    // settings from.
    void Lance(const char *lien = "")
    {
        ASSERT_NO_FATAL_FAILURE(PrepareAffichage(x_, 1280, 1024, &home_, &bin_));
        entendu_ = home_ + "/heard.raw";
        ASSERT_TRUE(EcritFichier(home_ + "/.asoundrc", kAsoundrcMuet + PeripheriqueBrevtest(bin_, entendu_)));
        ASSERT_TRUE(SetNomSortiePCM("brevtest"));
        ASSERT_TRUE(SauveConfigMateriel());
        const std::string abc = home_ + "/two.abc", natif = home_ + "/two.zel";
        ASSERT_TRUE(EcritFichier(abc, kDeuxPortees));
        SDoc *doc = OuvreDocumentNatifChemin(abc.c_str());
        ASSERT_NE(nullptr, doc);
        snprintf(doc->natif.chaine1, sizeof doc->natif.chaine1, "%s", lien);
        ASSERT_TRUE(SauveDocumentNatifChemin(doc, natif.c_str(), kVersionFormatPlusRecente, false));
        LibereDocumentNatif(doc);
        script_ = home_ + "/script.txt";
        ASSERT_TRUE(EcritFichier(script_, ""));
        ASSERT_TRUE(p_.Start(bin_ + "/tests/hosts/viewhost", {"viewhost", natif, "800", "600", script_},
                             {"ASAN_OPTIONS=detect_leaks=0"}));
        ASSERT_EQ("loaded 1", Attend("loaded", 240000));
        Commande("layout");
        int rangees = 0, parRangee = 0;
        ASSERT_EQ(4, sscanf(Attend("layout").c_str(), "layout %d %d %d %d", &rangees, &parRangee, &largeurBouton_,
                            &hautBoutons_));
        fenetre_ = FenetreProgramme(100);
        ASSERT_NE(0u, fenetre_);
        RunXdotool({"windowfocus", "--sync", std::to_string(fenetre_)});
    }
    // A click on the toolbar's button at position i (the host's window at 40, 40).
    void Bouton(int i)
    {
        const int x = 40 + i * largeurBouton_ + largeurBouton_ / 2, y = 40 + hautBoutons_ + 11;
        RunXdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(x), std::to_string(y), "sleep",
                    "0.3", "mousedown", "1", "sleep", "0.1", "mouseup", "1"});
        EXPECT_EQ('1', Attend("click").back()) << "button " << i;
    }
    void Clic(int x, int y)
    {
        RunXdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(40 + x), std::to_string(40 + y),
                    "sleep", "0.3", "mousedown", "1", "sleep", "0.1", "mouseup", "1"});
        EXPECT_EQ('1', Attend("click").back()) << x << ", " << y;
    }
    // The recording from sample `depuis` once it holds a second of sound.
    std::vector<double> Entendu(size_t depuis, size_t *debut)
    {
        std::vector<double> s;
        for (int essai = 0; essai < 100; essai++) {
            usleep(100000);
            s = SignalStereo16(LitFichier(entendu_));
            *debut = PremierSon(s, depuis);
            if (s.size() >= *debut + 44100)
                break;
        }
        return s;
    }
};

TEST_F(ViewhostTransportTest, PlayStopAndAMutedStaffAreHeard)
{
    ASSERT_NO_FATAL_FAILURE(Lance());
    // Play: both staves are heard.
    Bouton(0);
    for (int essai = 0; essai < 100 && !Joue(); essai++)
        usleep(50000);
    ASSERT_TRUE(Joue()) << p_.Stderr();
    size_t debut = 0;
    std::vector<double> s = Entendu(0, &debut);
    ASSERT_GE(s.size(), debut + 44100) << "nothing heard\n" << p_.Stderr();
    const double a4 = Energie(s, debut + 4410, 16384, 440), c4 = Energie(s, debut + 4410, 16384, 261.63);
    const double ailleurs = Energie(s, debut + 4410, 16384, 350);
    EXPECT_GT(a4, 20 * ailleurs) << a4 << " " << ailleurs;
    EXPECT_GT(c4, 20 * ailleurs) << c4 << " " << ailleurs;

    // Stop (button 4): nothing plays, and the sound ends.
    Bouton(4);
    for (int essai = 0; essai < 100 && Joue(); essai++)
        usleep(50000);
    EXPECT_FALSE(Joue());

    // The mixer (button 6): staff 1's mute icon, then play: C4 alone.
    Bouton(6);
    usleep(500000);
    Commande("png " + home_ + "/mixer.png");
    ASSERT_EQ("png 1", Attend("png "));
    // The panel, 200 wide and 2 x 28 + 60 high, is centred in the page area
    // (from the time bar's bottom down, 14 pixels kept at the right); the
    // mute column is the last 21 pixels of its rows.
    const int droite = (800 - 14 + 200) / 2;
    const int haut = Etat(19), bas = 600;
    const int top = (haut + bas - (2 * 28 + 60)) / 2;
    Clic(droite - 10, top + 31 + 12);
    const size_t fin = SignalStereo16(LitFichier(entendu_)).size();
    Bouton(0);
    for (int essai = 0; essai < 100 && !Joue(); essai++)
        usleep(50000);
    ASSERT_TRUE(Joue());
    s = Entendu(fin + 44100 / 4, &debut);
    ASSERT_GE(s.size(), debut + 44100) << "nothing heard after the mute\n" << p_.Stderr();
    const double a4m = Energie(s, debut + 4410, 16384, 440), c4m = Energie(s, debut + 4410, 16384, 261.63);
    EXPECT_GT(c4m, 20 * a4m) << c4m << " " << a4m;

    // The volume slider opened at 100 and dragged 25 pixels right: 150,
    // and what is heard next is louder.
    const size_t avant = SignalStereo16(LitFichier(entendu_)).size();
    const int xv = 40 + 5 * largeurBouton_ + largeurBouton_ / 2, yv = 40 + hautBoutons_ + 11;
    RunXdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(xv), std::to_string(yv), "sleep",
                "0.3", "mousedown", "1", "sleep", "0.3", "mousemove", "--window", std::to_string(fenetre_),
                std::to_string(xv + 25), std::to_string(yv), "sleep", "0.3", "mouseup", "1"});
    Attend("click");
    s = Entendu(avant, &debut);
    auto crete = [&](size_t a, size_t b) {
        double m = 0;
        for (size_t i = a; i < b && i < s.size(); i++)
            m = std::max(m, std::fabs(s[i]));
        return m;
    };
    usleep(1500000);
    s = SignalStereo16(LitFichier(entendu_));
    const double creteAvant = crete(fin + 44100, avant);
    const double creteApres = crete(s.size() - 44100, s.size());
    EXPECT_GT(creteApres, creteAvant * 1.2) << creteAvant << " then " << creteApres;
    Bouton(4);
}

// The keyboard band (128 pixels, 8 octaves from C1) at the viewer's bottom
// over its 800 pixels: 56 white keys 14 wide from x = 8; their lower part,
// under the black keys, ends 9 pixels above the bottom. The keys light in
// the window itself (a saved picture is drawn afresh, every key released).
TEST_F(ViewhostTransportTest, TheKeyboardLightsTheKeysOfTheNotesThatSound)
{
    ASSERT_NO_FATAL_FAILURE(Lance("key=on"));
    auto centre = [](int blanche) { return 8 + blanche * 14 + 7; };
    const int y = 600 - 9 - 8;
    const int xDo = centre(3 * 7), xLa = centre(3 * 7 + 5), xMi = centre(3 * 7 + 2);
    // The row of the keys' lower part as the window shows it.
    auto rangee = [&](ScreenImage *im) {
        ASSERT_TRUE(CaptureWindowRect(fenetre_, 40, 40 + y, 800, 1, *im));
        ASSERT_EQ(800, im->width);
    };
    auto couleur = [](const ScreenImage &im, int x) {
        const uint8_t *p = im.At(x, 0);
        return p[0] << 16 | p[1] << 8 | p[2];
    };
    ScreenImage repos;
    ASSERT_NO_FATAL_FAILURE(rangee(&repos));
    EXPECT_EQ(couleur(repos, xDo), couleur(repos, xLa)) << "two white keys at rest";

    Bouton(0);
    for (int essai = 0; essai < 100 && !Joue(); essai++)
        usleep(50000);
    ASSERT_TRUE(Joue()) << p_.Stderr();
    // A repeated note fades between its strokes: a few looks while it plays.
    bool allumees = false;
    for (int essai = 0; essai < 20 && !allumees; essai++) {
        ScreenImage joue;
        ASSERT_NO_FATAL_FAILURE(rangee(&joue));
        allumees = couleur(joue, xDo) != couleur(repos, xDo) && couleur(joue, xLa) != couleur(repos, xLa);
        EXPECT_EQ(couleur(repos, xMi), couleur(joue, xMi)) << "E4 does not sound";
        if (!allumees)
            usleep(100000);
    }
    EXPECT_TRUE(allumees) << "the keys of C4 and A4 while they sound";
    Bouton(4);
}

} // namespace

}  // namespace viewhost_transport_program_test
