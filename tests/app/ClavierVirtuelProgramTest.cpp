// The virtual keyboard of the whole program as a person meets it, with the
// mouse only (xdotool): Windows > Keyboard shows a keyboard of ivory keys,
// a press on the key of A4 lights it and sounds 440 Hz at the sound
// device (ALSA's default PCM written to a file), and the octave range
// chosen on the palette comes back when it is closed and opened again.
#include "EntreeMidiProgrammeTestSupport.h"
#include "FFT.h"
#include "MenuPanneauTestSupport.h"
#include "PartitionSauveeTestSupport.h"
#include "ProgrammeTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace clavier_virtuel_program_test {

namespace {

using namespace programme;

// The Windows menu is the seventh title of the bar; Keyboard is its third
// text line from the bottom (Keyboard, Singing, then the window list).
const size_t kTitreFenetres = 6;

// An idle white key: the ivory (255, 255, 240), within what the palette
// window's translucency moves it over the white page or the grey desktop:
// light, its blue 2 to 30 below its red and green.
bool Ivoire(const uint8_t *p)
{
    const int rv = std::min(p[0], p[1]);
    return rv >= 200 && p[2] >= 180 && p[2] <= rv - 2 && p[2] >= rv - 30;
}

// The white keys of the keyboard shown: the ivory runs of the row below
// the black keys, as (left, right) pairs in window coordinates.
struct Clavier {
    int y = -1;
    std::vector<std::pair<int, int>> blanches;
};

Clavier TrouveClavier(const ScreenImage &image)
{
    Clavier meilleur;
    for (int y = 0; y < image.height; y++) {
        Clavier c;
        c.y = y;
        int debut = -1;
        for (int x = 0; x <= image.width; x++) {
            const bool iv = x < image.width && Ivoire(image.At(x, y));
            if (iv && debut < 0)
                debut = x;
            if (!iv && debut >= 0) {
                if (x - debut >= 6 && x - debut <= 30)
                    c.blanches.push_back({debut, x});
                debut = -1;
            }
        }
        if (c.blanches.size() > meilleur.blanches.size())
            meilleur = c;
    }
    return meilleur;
}

// The strongest frequency of the samples (Hann window, parabolic
// interpolation of the log magnitude), at 44100 Hz.
double Pic(std::vector<float> s)
{
    const int16_t log2n = 15;
    const size_t n = (size_t)1 << log2n;
    for (size_t i = 0; i < s.size(); i++)
        s[i] *= (float)(0.5 - 0.5 * std::cos(2.0 * M_PI * (double)i / (double)(s.size() - 1)));
    s.resize(n, 0.0f);
    std::vector<float> im(n, 0.0f);
    TeloFFT(s.data(), im.data(), log2n, 0);
    auto mag = [&](size_t k) { return std::log(std::hypot((double)s[k], (double)im[k]) + 1e-9); };
    size_t k = 2;
    for (size_t j = 3; j < n / 2 - 1; j++)
        if (mag(j) > mag(k))
            k = j;
    const double a = mag(k - 1), b = mag(k), c = mag(k + 1);
    return ((double)k + 0.5 * (a - c) / (a - 2 * b + c)) * 44100.0 / (double)n;
}

// The palette's top: 45 pixels above the top of the keyboard's black keys
// (the palette lets the staves behind show through its ivory).
int HautPalette(const ScreenImage &image, const Clavier &c)
{
    const int xNoire = c.blanches[0].second + 2;
    auto sombre = [&](int y) { return image.At(xNoire, y)[0] < 100 && image.At(xNoire, y)[1] < 100; };
    int haut = c.y;
    while (haut > 0 && !sombre(haut))
        haut--;
    while (haut > 0 && sombre(haut - 1))
        haut--;
    return haut - 45;
}

// The middle of the first dark run of at least five pixels on row y in
// [de, a): a note head (with its ledger line); -1 when none.
int TeteSurLigne(const ScreenImage &image, int y, int de, int a)
{
    int debut = -1;
    for (int x = de; x < a; x++) {
        const bool noir = Sombre(image.At(x, y));
        if (noir && debut < 0)
            debut = x;
        if (!noir && debut >= 0) {
            if (x - debut >= 5)
                return (debut + x) / 2;
            debut = -1;
        }
    }
    return -1;
}

class ClavierVirtuelProgramme : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(x_.Start(1280, 1024));
        ASSERT_TRUE(x_.StartWindowManager());
        home_ = getenv("HOME");
        brut_ = home_ + "/heard.raw";
        // The sound card a person has, here a file: 16-bit stereo at the
        // rate the program opens it with.
        EcritFichier(home_ + "/.asoundrc", "pcm.!default {\n  type file\n  slave.pcm \"null\"\n  file \"" + brut_ +
                                               "\"\n  format \"raw\"\n}\nctl.!default { type hw card 0 }\n");
        const char *bin = getenv("BREVANO_BINARY_DIR");
        bin_ = bin ? bin : ".";
        ASSERT_EQ(chdir(home_.c_str()), 0);
        ASSERT_NO_FATAL_FAILURE(DemarreProgramme(p_, bin_, {"brevano"}, &fenetre_));
        AttendCalme(fenetre_);
    }
    void TearDown() override
    {
        TueProgrammeActif(p_, fenetre_, "ClavierVirtuel-end");
    }
    void Souris(int x, int y)
    {
        XdotoolPuisRepos(p_, x_, {"mousemove", "--window", std::to_string(fenetre_), std::to_string(x),
                                  std::to_string(y)}, 50);
    }
    void Clic(int x, int y)
    {
        Souris(x, y);
        XdotoolPuisRepos(p_, x_, {"click", "1"});
    }
    // Windows > Keyboard, then the keyboard as it shows (or, when `ferme`,
    // once it has gone).
    Clavier MenuClavier(bool ferme = false)
    {
        ScreenImage image;
        PanneauMenu p = OuvreMenuTitre(fenetre_, kTitreFenetres, [this](int x, int y) { Clic(x, y); }, &image);
        EXPECT_GT(p.bas - p.haut, 100) << "the Windows menu does not open";
        const std::vector<std::pair<int, int>> lignes = LignesPanneau(image, p);
        EXPECT_GT(lignes.size(), 20u);
        if (lignes.size() < 3)
            return Clavier();
        const std::pair<int, int> l = lignes[lignes.size() - 3];
        Souris(p.gauche + 30, (l.first + l.second) / 2);
        XdotoolPuisRepos(p_, x_, {"click", "1"});
        Clavier c;
        for (int essai = 0; essai < 30; essai++, usleep(200000)) {
            c = TrouveClavier(EcranFenetre(fenetre_));
            if (ferme ? c.blanches.size() < 10 : c.blanches.size() >= 20)
                break;
        }
        return c;
    }
    std::vector<float> Gauche()
    {
        const std::string o = LitFichier(brut_);
        std::vector<float> s;
        for (size_t i = 0; i + 3 < o.size(); i += 4)
            s.push_back((float)(int16_t)((uint8_t)o[i] | (uint8_t)o[i + 1] << 8));
        return s;
    }

    XvfbDisplay x_;
    ChildProcess p_;
    unsigned long fenetre_ = 0;
    std::string bin_, home_, brut_;
};

} // namespace

TEST_F(ClavierVirtuelProgramme, AKeyClickedSoundsItsPitchAndTheRangeOutlivesTheWindow)
{
    Clavier c = MenuClavier();
    CaptureFenetre(fenetre_, "ClavierVirtuel-open");
    // Five octaves from C2: 35 white keys, all ivory.
    ASSERT_EQ(c.blanches.size(), 35u) << "Windows > Keyboard shows the keyboard";
    const int largeur = c.blanches[1].first - c.blanches[0].first;
    EXPECT_GE(largeur, 12);

    // A4 is the 20th white key (C2 is the first).
    const int xLa = (c.blanches[19].first + c.blanches[19].second) / 2;
    unlink(brut_.c_str());
    Souris(xLa, c.y);
    RunXdotool({"mousedown", "1"});
    // The key lights as the press sounds it, then fades: look for it while
    // the button is held.
    ScreenImage pendant = EcranFenetre(fenetre_);
    for (int essai = 0; essai < 40 && Ivoire(pendant.At(xLa, c.y)); essai++, usleep(25000))
        pendant = EcranFenetre(fenetre_);
    CaptureFenetre(fenetre_, "ClavierVirtuel-A4");
    usleep(800000);
    RunXdotool({"mouseup", "1"});
    EXPECT_FALSE(Ivoire(pendant.At(xLa, c.y))) << "the key pressed lights";
    EXPECT_TRUE(Ivoire(pendant.At((c.blanches[17].first + c.blanches[17].second) / 2, c.y)))
        << "its neighbours stay ivory";

    std::vector<float> s;
    for (int essai = 0; essai < 30 && s.size() < 44100; essai++, usleep(200000))
        s = Gauche();
    ASSERT_GE(s.size(), 44100u) << "the press sounds at the device";
    size_t debut = 0;
    float max = 0;
    for (float v : s)
        max = std::max(max, std::fabs(v));
    while (debut < s.size() && std::fabs(s[debut]) < max / 10)
        debut++;
    ASSERT_LT(debut + 2205 + 16384, s.size());
    const double f = Pic(std::vector<float>(s.begin() + (long)debut + 2205, s.begin() + (long)debut + 2205 + 16384));
    EXPECT_NEAR(f, 440.0, 2.0) << "the key of A4 sounds A4";

    // More octaves: the "Octaves" slider's thumb dragged three steps to
    // the right. The keyboard's top is the top of its black keys (the
    // palette lets the staves behind show through its ivory); the
    // palette's top lies 45 pixels higher and its left edge a pixel left
    // of the first key. The slider (1 to 9, 15 pixels a step) is centred
    // over the keyboard, its thumb at 5, 20 pixels down.
    AttendCalme(fenetre_);
    const int hautPalette = HautPalette(EcranFenetre(fenetre_), c), gauchePalette = c.blanches[0].first - 1;
    const int largeurPalette = (c.blanches[34].second + 1) - gauchePalette;
    const int pouce = gauchePalette + largeurPalette / 2, yPouce = hautPalette + 20;
    Souris(pouce, yPouce);
    RunXdotool({"mousedown", "1"});
    usleep(200000);
    Souris(pouce + 16, yPouce);
    Souris(pouce + 46, yPouce);
    RunXdotool({"mouseup", "1"});
    AttendCalme(fenetre_);
    Clavier plus = TrouveClavier(EcranFenetre(fenetre_));
    CaptureFenetre(fenetre_, "ClavierVirtuel-more");
    ASSERT_GT(plus.blanches.size(), 35u) << "more octaves show (thumb taken at " << pouce << "," << yPouce << ")";

    MenuClavier(true);
    const std::string reglages = LitFichier(Cherche(home_, "VirtualKeyboardv2.cfg"));
    ASSERT_EQ(reglages.size(), 20u) << "closing writes the settings";
    EXPECT_GT((uint8_t)reglages[6], 5) << "the octave count dragged";
    EXPECT_EQ((uint8_t)reglages[4], 3) << "the first octave kept";
    Clavier rouvert = MenuClavier();
    CaptureFenetre(fenetre_, "ClavierVirtuel-reopened");
    EXPECT_EQ(rouvert.blanches.size(), plus.blanches.size()) << "the range comes back";
}

// C, E and G typed on the computer keyboard (their letters enter C4, E4
// and G4 at the start-up octave), then Space: each key lights while its note
// sounds, and a second after the end every key is ivory again.
TEST_F(ClavierVirtuelProgramme, TheNotesPlayedLightTheirKeysAndFade)
{
    Clavier c = MenuClavier();
    ASSERT_EQ(c.blanches.size(), 35u) << "Windows > Keyboard shows the keyboard";
    Souris(600, 700);
    for (const char *touche : {"c", "e", "g"})
        XdotoolPuisRepos(p_, x_, {"key", touche});
    AttendCalme(fenetre_);
    // Keys 24, 28 and 31 (C4, E4, G4) are white keys 14, 16 and 18.
    const int blanches[3] = {14, 16, 18};
    bool allumee[3] = {false, false, false};
    RunXdotool({"key", "space"});
    for (int essai = 0; essai < 80 && !(allumee[0] && allumee[1] && allumee[2]); essai++, usleep(50000)) {
        const ScreenImage image = EcranFenetre(fenetre_);
        for (int k = 0; k < 3; k++) {
            const int x = (c.blanches[blanches[k]].first + c.blanches[blanches[k]].second) / 2;
            if (!Ivoire(image.At(x, c.y)) && !allumee[k]) {
                allumee[k] = true;
                CaptureFenetre(fenetre_, "ClavierVirtuel-played-" + std::to_string(k));
            }
        }
    }
    EXPECT_TRUE(allumee[0]) << "C4 lights";
    EXPECT_TRUE(allumee[1]) << "E4 lights";
    EXPECT_TRUE(allumee[2]) << "G4 lights";
    // Three quarters at 120 take 1.5 s; a second after, nothing is lit.
    sleep(3);
    const ScreenImage apres = EcranFenetre(fenetre_);
    CaptureFenetre(fenetre_, "ClavierVirtuel-after");
    int allumees = 0;
    for (const auto &b : c.blanches)
        allumees += !Ivoire(apres.At((b.first + b.second) / 2, c.y));
    EXPECT_EQ(allumees, 0) << "every key is back to ivory";
}

// On the first staff of the start-up score: a C5 quarter, then a C-E-G
// quarter chord clicked in, then an A4 clicked onto the C5, which leaves
// the caret between the two. Windows > Keyboard shows the chord after the caret on keys 24, 28
// and 31 with nothing playing. The instrument button pops up "All" and the
// staff's instrument; choosing the instrument names it on the button, and
// "All" comes back from the same pop-up. A press on the colour pair pops
// up the colour grid, whose choice colours that half.
TEST_F(ClavierVirtuelProgramme, TheChordAtTheCaretShowsAndThePopUpsChooseTheInstrumentAndAColour)
{
    // Where the keyboard shows, then out of the way of the clicks.
    const Clavier c = MenuClavier();
    ASSERT_EQ(c.blanches.size(), 35u) << "Windows > Keyboard shows the keyboard";
    const int hautPalette = HautPalette(EcranFenetre(fenetre_), c);
    MenuClavier(true);

    auto Ecarte = [&] { Souris(10, 400); usleep(300000); };
    {
        int x, y;
        ASSERT_TRUE(PointNoirePalette(bin_, &x, &y));
        Clic(x, y);
        Ecarte();
    }
    // The first staff's lines; the rows of C4 (the ledger line), E4, G4,
    // A4 and C5 on it, and its first bar, as they show now.
    std::vector<int> r;
    int debut = 0, barre = 0, interligne = 0;
    ScreenImage image;
    auto Portee = [&]() {
        image = EcranFenetre(fenetre_);
        std::vector<int> l = LignesPortee(image, 200, 500);
        if (l.size() < 5)
            return false;
        l.resize(5);
        interligne = (l[4] - l[0]) / 4;
        r = {l[4] + interligne, l[4], l[3], (l[3] + l[2]) / 2, l[2] - interligne / 2};
        return PremiereMesure(image, l, &debut, &barre);
    };
    enum { kDo4, kMi4, kSol4, kLa4, kDo5 };
    // The first note two fifths into the bar, past the clef and the metre;
    // the next just left of the bar line, entered after it.
    ASSERT_TRUE(Portee()) << "the start-up score shows its first bar";
    Clic(debut + (barre - debut) * 2 / 5, r[kDo5]);
    Ecarte();
    ASSERT_TRUE(Portee());
    Clic(barre - interligne, r[kDo4]);
    Ecarte();
    // The C4's head, right of the C5's: E4 and G4 clicked onto it.
    ASSERT_TRUE(Portee());
    const int xDo5 = TeteSurLigne(image, r[kDo5], debut + 50, barre - 2);
    ASSERT_GT(xDo5, 0) << "the C5 shows";
    const int xDo4 = TeteSurLigne(image, r[kDo4], xDo5 + interligne, barre - 2);
    ASSERT_GT(xDo4, 0) << "the C4 shows after it";
    for (int rang : {kMi4, kSol4}) {
        Clic(xDo4, r[rang]);
        Ecarte();
    }
    CaptureFenetre(fenetre_, "ClavierVirtuel-chord");
    // An A4 onto the C5: the caret ends between the two.
    ASSERT_TRUE(Portee());
    const int xPremiere = TeteSurLigne(image, r[kDo5], debut + 50, barre - 2);
    ASSERT_GT(xPremiere, 0);
    Clic(xPremiere, r[kLa4]);
    Ecarte();
    CaptureFenetre(fenetre_, "ClavierVirtuel-caret");

    MenuClavier();
    // Keys 24, 28 and 31 (C4, E4, G4) are white keys 14, 16 and 18; the
    // A4 and C5 before the caret (19 and 21) stay ivory.
    auto Allumees = [&](const ScreenImage &im) {
        std::vector<int> k;
        for (size_t i = 0; i < c.blanches.size(); i++)
            if (!Ivoire(im.At((c.blanches[i].first + c.blanches[i].second) / 2, c.y)))
                k.push_back((int)i);
        return k;
    };
    const std::vector<int> accord = {14, 16, 18};
    std::vector<int> vues;
    for (int essai = 0; essai < 50 && vues != accord; essai++, usleep(100000))
        vues = Allumees(EcranFenetre(fenetre_));
    CaptureFenetre(fenetre_, "ClavierVirtuel-caret-chord");
    EXPECT_EQ(vues, accord) << "the chord after the caret shows on its keys, and nothing else";
    usleep(1500000);
    EXPECT_EQ(Allumees(EcranFenetre(fenetre_)), accord) << "it stays while the caret stays";

    // The instrument button, at the right of the palette's top row.
    const int xBouton = c.blanches[34].second - 40, yBouton = hautPalette + 22;
    auto Encre = [&](const ScreenImage &im) {
        int n = 0;
        for (int yy = hautPalette + 16; yy < hautPalette + 29; yy++)
            for (int xx = xBouton - 150; xx < xBouton + 30; xx++)
                n += Sombre(im.At(xx, yy));
        return n;
    };
    const int encreTous = Encre(EcranFenetre(fenetre_));
    auto Choisit = [&](size_t ligne, size_t *nombre) {
        AttendCalme(fenetre_);
        const ScreenImage avant = EcranFenetre(fenetre_);
        Souris(xBouton, yBouton);
        RunXdotool({"mousedown", "1"});
        PanneauMenu p;
        ScreenImage ouvert;
        for (int essai = 0; essai < 30 && p.bas - p.haut < 10; essai++, usleep(150000)) {
            ouvert = EcranFenetre(fenetre_);
            p = TrouvePanneauMenu(avant, ouvert, xBouton, yBouton);
        }
        // The pop-up opens with the current choice under the mouse: its
        // pane starts above, at the top of that item's highlight.
        while (p.haut > 0 && (SurligneMenu(ouvert.At(p.gauche + 1, p.haut - 1)) ||
                              BlancMenu(ouvert.At(p.gauche + 1, p.haut - 1))))
            p.haut--;
        CaptureFenetre(fenetre_, "ClavierVirtuel-popup-" + std::to_string(ligne));
        const std::vector<std::pair<int, int>> lignesMenu = LignesPanneau(ouvert, p);
        *nombre = lignesMenu.size();
        if (ligne < lignesMenu.size()) {
            Souris((p.gauche + p.droite) / 2, (lignesMenu[ligne].first + lignesMenu[ligne].second) / 2);
            usleep(200000);
        } else {
            Souris(xBouton, yBouton + 400);
        }
        RunXdotool({"mouseup", "1"});
        AttendCalme(fenetre_);
    };
    size_t nombre = 0;
    Choisit(1, &nombre);
    EXPECT_EQ(nombre, 2u) << "the pop-up lists \"All\" and the staves' instrument";
    const int encreInstrument = Encre(EcranFenetre(fenetre_));
    CaptureFenetre(fenetre_, "ClavierVirtuel-instrument");
    EXPECT_GT(encreInstrument, encreTous + 10) << "the button names the instrument chosen";
    EXPECT_EQ(Allumees(EcranFenetre(fenetre_)), accord) << "the staff's own chord still shows";
    Choisit(0, &nombre);
    EXPECT_EQ(nombre, 2u);
    EXPECT_NEAR(Encre(EcranFenetre(fenetre_)), encreTous, 3) << "\"All\" comes back";

    // The colour pair, white and black while custom colours are off: a
    // press on its black half pops up the colour grid, and the cell under
    // the release becomes that half's colour.
    const int yPaire = hautPalette + 30;
    const ScreenImage avant = EcranFenetre(fenetre_);
    auto Noir = [](const uint8_t *q) { return q[0] < 80 && q[1] < 80 && q[2] < 80; };
    const int milieu = (c.blanches[0].first + c.blanches[34].second) / 2;
    int xNoir = -1;
    for (int xx = milieu + 70, debutNoir = -1; xx < c.blanches[34].second && xNoir < 0; xx++) {
        if (Noir(avant.At(xx, yPaire)) && debutNoir < 0)
            debutNoir = xx;
        if (!Noir(avant.At(xx, yPaire)) && debutNoir >= 0) {
            if (xx - debutNoir >= 12)
                xNoir = (debutNoir + xx) / 2;
            debutNoir = -1;
        }
    }
    ASSERT_GT(xNoir, 0) << "the colour pair shows its black half";
    Souris(xNoir, yPaire);
    RunXdotool({"mousedown", "1"});
    PanneauMenu grille;
    ScreenImage ouverte;
    for (int essai = 0; essai < 30 && grille.droite - grille.gauche < 40; essai++, usleep(150000)) {
        ouverte = EcranFenetre(fenetre_);
        grille = TrouvePanneauMenu(avant, ouverte, xNoir, yPaire);
    }
    CaptureFenetre(fenetre_, "ClavierVirtuel-colours");
    ASSERT_GT(grille.droite - grille.gauche, 40) << "the colour grid pops up";
    Souris((grille.gauche + grille.droite) / 2, (grille.haut + grille.bas) / 2);
    usleep(300000);
    RunXdotool({"mouseup", "1"});
    AttendCalme(fenetre_);
    const ScreenImage apres = EcranFenetre(fenetre_);
    CaptureFenetre(fenetre_, "ClavierVirtuel-colour-chosen");
    // Custom colours are on, and the half pressed shows neither the black
    // of the standard pair nor the blue it held before the choice.
    const uint8_t *moitie = apres.At(xNoir, yPaire);
    EXPECT_FALSE(Noir(moitie)) << "the black half took another colour";
    EXPECT_FALSE(moitie[0] < 40 && moitie[1] < 40 && moitie[2] > 200) << "the colour chosen, not the one it had";
}

namespace {

// The program on a score of its own, the keyboard opened at a fixed
// place, the sound going to a file. The score: one piano
// staff, a bar of a quarter rest and three quarter Cs then an empty bar,
// the caret at its start (the rest after it lights no key).
class ClavierEntreeProgramme : public ProgrammeEntreeMidi {
protected:
    static constexpr int kClavierX = 40, kClavierY = 600, kClavierL = 620, kClavierH = 130;
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ProgrammeEntreeMidi::SetUp());
        brut_ = home_ + "/heard.raw";
        EcritFichier(home_ + "/.asoundrc", "pcm.!default {\n  type file\n  slave.pcm \"null\"\n  file \"" + brut_ +
                                               "\"\n  format \"raw\"\n}\nctl.!default { type hw card 0 }\n");
        DocumentLecture d(2, 1, 120);
        (*d.Portee(0))->indexInstrument = CreeInstrument(d.partition, 0, "piano", kSortieZels);
        std::vector<ElementTest> notes(4, ElementTest{60, kTicksNoire, 0});
        notes[0].hauteur = -1;
        AjouteNotes(d.Portee(0), notes);
        (*d.partition)->selection.top = (*d.partition)->selection.bottom = 0;
        (*d.partition)->selection.left = (*d.partition)->selection.right = 0;
        chemin_ = dossier_ + "/clavier.zel";
        ASSERT_TRUE(SauveDocumentNatifChemin(d.doc, chemin_.c_str(), kVersionFormatPlusRecente, false));
        ASSERT_NO_FATAL_FAILURE(LanceAvecPalettes("clavier.zel", {{"Clavier", kClavierX, kClavierY, kClavierL,
                                                                    kClavierH}}));
        AttendQue([&] { return (clavier_ = TrouveClavier(EcranFenetre(fenetre_))).blanches.size() >= 35; });
        Capture("ClavierEntree-open");
        ASSERT_EQ(clavier_.blanches.size(), 35u) << "the keyboard shows its five octaves from C2";
    }
    // A click on white key k (from 0, the keyboard's first C), held long
    // enough for its note to sound; the strongest frequency the device's
    // file then holds (0 when it holds no sound). The device is opened
    // again for each note, and its file written anew.
    double ClicBlanche(size_t k)
    {
        unlink(brut_.c_str());
        const int x = (clavier_.blanches[k].first + clavier_.blanches[k].second) / 2;
        SourisRepos(x, clavier_.y);
        RunXdotool({"mousedown", "1"});
        usleep(800000);
        RunXdotool({"mouseup", "1"});
        Repos(0);
        std::vector<float> g;
        for (int essai = 0; essai < 30 && g.size() < 44100; essai++, usleep(200000)) {
            const std::string o = LitFichier(brut_);
            g.clear();
            for (size_t i = 0; i + 3 < o.size(); i += 4)
                g.push_back((float)(int16_t)((uint8_t)o[i] | (uint8_t)o[i + 1] << 8));
        }
        float max = 0;
        for (float v : g)
            max = std::max(max, std::fabs(v));
        size_t debut = 0;
        while (debut < g.size() && std::fabs(g[debut]) < max / 10)
            debut++;
        if (max < 100 || debut + 2205 + 16384 > g.size())
            return 0;
        return Pic(std::vector<float>(g.begin() + (long)debut + 2205, g.begin() + (long)debut + 2205 + 16384));
    }
    // Options > MIDI Input: the menu pulled down, whether its last line
    // (MIDI Input) shows a check mark at the pane's right end, then the
    // line clicked when `choisit`, else the menu closed with Escape.
    bool OptionEntreeMidi(bool choisit, const std::string &capture)
    {
        ScreenImage image;
        const PanneauMenu p = OuvreMenuTitre(fenetre_, kTitreOptions, [this](int x, int y) { Clic(x, y); }, &image);
        Capture(capture);
        const std::vector<std::pair<int, int>> lignes = LignesPanneau(image, p);
        EXPECT_GE(lignes.size(), 8u) << "the Options menu opens with MIDI Input last";
        if (lignes.size() < 8)
            return false;
        const std::pair<int, int> l = lignes.back();
        int encre = 0;
        for (int y = l.first - 1; y <= l.second + 1; y++)
            for (int x = p.droite - 30; x < p.droite - 2; x++)
                encre += Sombre(image.At(x, y));
        if (choisit)
            Clic(p.gauche + 40, (l.first + l.second) / 2);
        else
            Xdotool({"key", "Escape"});
        return encre > 3;
    }
    static constexpr size_t kTitreOptions = 5;
    std::string brut_, chemin_;
    Clavier clavier_;
};

} // namespace

// MIDI input, on as the program starts, turned off with Options > MIDI
// Input, whose check shows the state in force: two clicks on the keyboard
// (A3 and F5, white keys 12 and 24 from C2) sound their pitches at the
// device and leave the score as it was, byte for byte.
TEST_F(ClavierEntreeProgramme, WithMIDIInputOffKeyClicksSoundAndEnterNothing)
{
    const std::string avant = LitFichier(chemin_);
    EXPECT_TRUE(OptionEntreeMidi(true, "ClavierEntree-menu-on")) << "MIDI Input is checked at start";
    EXPECT_FALSE(OptionEntreeMidi(false, "ClavierEntree-menu-off")) << "MIDI Input still checked once turned off";
    Capture("ClavierEntree-off");
    EXPECT_NEAR(ClicBlanche(12), 220.0, 2.0) << "A3 sounds";
    EXPECT_NEAR(ClicBlanche(24), 698.5, 4.0) << "F5 sounds";
    Capture("ClavierEntree-off-clicks");
    SauveEtAttend(chemin_);
    EXPECT_EQ(LitFichier(chemin_), avant) << "the clicks changed the score";
}

// MIDI input on, as the program starts: each click enters its note at the
// caret, and Edit > Undo (Ctrl+Z) takes back the last one alone.
TEST_F(ClavierEntreeProgramme, WithMIDIInputOnEachKeyClickEntersItsNoteAtTheCaret)
{
    const size_t avant = NotesSauveesPortees(chemin_).size();
    ClicBlanche(12);
    ClicBlanche(24);
    Capture("ClavierEntree-on-clicks");
    SauveEtAttend(chemin_);
    std::vector<NoteSauveePortee> notes = NotesSauveesPortees(chemin_);
    ASSERT_EQ(notes.size(), avant + 2) << "two notes entered";
    EXPECT_EQ(notes[0].e.hauteur, 57) << "A3 first, at the caret";
    EXPECT_EQ(notes[0].e.debut, 0);
    EXPECT_EQ(notes[1].e.hauteur, 77) << "F5 next";
    Xdotool({"key", "ctrl+z"});
    SauveEtAttend(chemin_);
    notes = NotesSauveesPortees(chemin_);
    ASSERT_EQ(notes.size(), avant + 1) << "one undo takes back one note";
    EXPECT_EQ(notes[0].e.hauteur, 57);
}

}  // namespace clavier_virtuel_program_test
