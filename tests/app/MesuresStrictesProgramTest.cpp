// Options > Strict Bars in the whole program, under its own X server with
// a window manager, driven only by xdotool: with the item on (its default)
// the first quarter of a full 4/4 bar lengthened to a half by Edit >
// Selection > Durations... is refused with an alert saying why, so that
// the bar keeps its length and the next bar its notes; with it off the
// half grows in place and the notes after it move. The choice is kept: after a restart the menu's check and
// the editing agree.
#include "PartitionSauveeTestSupport.h"
#include "PngArtifacts.h"
#include "ProgrammeTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace mesures_strictes_program_test {

namespace {

using namespace programme;

// Eight quarter A4s over two bars, each with its own velocity so that the
// saved score tells which note went where.
const int kVelocites[8] = {11, 22, 33, 44, 55, 66, 77, 88};
const uint32_t kMesure = 161280;

bool EcritHuitLa(const std::string &chemin) { return EcritLa(chemin, kVelocites, 8); }

// The saved start time of the note of velocity v, -1 when it is gone.
long long Debut(const std::vector<EltPortee> &v, int velocite)
{
    for (const EltPortee &e : v)
        if (e.hauteur >= 0 && e.velocite == velocite)
            return e.debut;
    return -1;
}

// The end of the last element that starts in the first bar.
long long FinPremiereMesure(const std::vector<EltPortee> &v)
{
    long long fin = 0;
    for (const EltPortee &e : v)
        if (e.debut < kMesure)
            fin = std::max(fin, (long long)e.debut + e.duree);
    return fin;
}

class MesuresStrictesProgramme : public ProgrammeSurPartition {
protected:
    void Lance()
    {
        ASSERT_TRUE(EcritHuitLa(fichier_));
        ASSERT_NO_FATAL_FAILURE(LanceSurPartition(5, &lignes_));
        octets_ = LitFichier(fichier_);
        // Found before anything is selected: a selected range is drawn
        // over the heads.
        tetes_ = Tetes();
        ASSERT_EQ(tetes_.size(), 8u) << "eight heads on the A4 row";
    }
    int Rangee() const { return (lignes_[2] + lignes_[3]) / 2; }
    // The centres of the eight heads on the A4 row: the last eight runs of
    // ink wider than a bar line before the staff lines end.
    std::vector<int> Tetes()
    {
        const ScreenImage image = EcranFenetre(fenetre_);
        int debut = 0;
        while (debut < image.width && !Sombre(image.At(debut, lignes_[2])))
            debut++;
        int fin = debut;
        for (int c = debut; c < image.width; c++)
            if (Sombre(image.At(c, lignes_[0])) && Sombre(image.At(c, lignes_[4])))
                fin = c;
        std::vector<std::pair<int, int>> traits;
        int depart = -1;
        for (int c = debut + 2; c <= fin - 2; c++) {
            const bool encre = Sombre(image.At(c, Rangee())) || EncreColoree(image.At(c, Rangee()));
            if (encre && depart < 0)
                depart = c;
            if (!encre && depart >= 0) {
                if (c - depart >= 4)
                    traits.emplace_back(depart, c - 1);
                depart = -1;
            }
        }
        std::vector<int> x;
        for (size_t k = traits.size() < 8 ? traits.size() : traits.size() - 8; k < traits.size(); k++)
            x.push_back((traits[k].first + traits[k].second) / 2);
        return x;
    }
    // With the modify tool, a drag along the staff from before the first
    // head to between the first two selects the first beat; then Edit >
    // Selection > Durations... with "Multiply by" (its remembered 2) and
    // Change. The score saved; its saved elements.
    // Kept bars refuse the longer note: the program says so in an alert,
    // which is waited for and dismissed (`refus`).
    std::vector<EltPortee> AllongePremiereNoire(const std::string &nom, bool refus)
    {
        BoutonPaletteEdite(2);
        const std::vector<int> &x = tetes_;
        const std::string w = std::to_string(fenetre_);
        const int y = lignes_[4] + (lignes_[4] - lignes_[3]) / 2, depart = x[0] - (x[1] - x[0]) / 3;
        std::vector<std::string> args = {"mousemove", "--window", w, std::to_string(depart), std::to_string(y),
                                         "mousedown", "1", "sleep", "1.2"};
        for (int k = 1; k <= 4; k++)
            for (const std::string &a : {std::string("mousemove"), std::string("--window"), w,
                                         std::to_string(depart + ((x[0] + x[1]) / 2 - depart) * k / 4),
                                         std::to_string(y), std::string("sleep"), std::string("0.2")})
                args.push_back(a);
        args.push_back("mouseup");
        args.push_back("1");
        Xdotool(args, 300);
        Souris(300, 60);
        Capture(nom + "-selected");
        const ScreenImage avant = EcranFenetre(fenetre_);
        ChoisitSousMenuEdition(21, 3);
        int h = 0, v = 0;
        EXPECT_TRUE(AttendDialogueApparu(avant, 400, 200, &h, &v)) << "the durations dialog opens";
        // "Multiply by", then Change.
        Xdotool({"mousemove", "--window", w, std::to_string(h + 40), std::to_string(v + 105), "click", "1"}, 200);
        Xdotool({"mousemove", "--window", w, std::to_string(h + 340), std::to_string(v + 180), "click", "1"}, 300);
        if (refus) {
            // The alert: a box of some 500 x 120 pixels over the score.
            bool vue = false;
            for (int essai = 0; essai < 100 && !vue; essai++, usleep(100000))
                vue = PixelsChanges(avant, EcranFenetre(fenetre_)) > 20000;
            Capture(nom + "-refused");
            EXPECT_TRUE(vue) << "the refusal is said";
            Touche("Return", 300000);
        }
        Souris(300, 60);
        Capture(nom);
        octets_ = Sauve(octets_);
        return ElementsSauves(fichier_);
    }
    // Whether Options > Strict Bars shows its check: the Options menu
    // opened, the columns left of the item's text looked at, then closed.
    bool CocheStricte(const std::string &nom)
    {
        ScreenImage image = EcranFenetre(fenetre_);
        const int barre = BarBottom(image);
        const std::vector<std::pair<int, int>> titres = Titles(image, barre);
        EXPECT_GT(titres.size(), 5u);
        if (titres.size() <= 5)
            return false;
        const std::string w = std::to_string(fenetre_);
        const int x = (titres[5].first + titres[5].second) / 2;
        Xdotool({"mousemove", "--window", w, std::to_string(x), std::to_string(barre / 2), "click", "1"}, 300);
        const ScreenImage ouvert = EcranFenetre(fenetre_);
        WritePngArtifact(nom, ouvert.width, ouvert.height, ouvert.rgb);
        Touche("Escape", 300000);
        // The check stands between the item's text and its keyboard
        // equivalent: pixels there unlike the item's background.
        const uint8_t *fond = ouvert.At(titres[5].first + 128, 21);
        int n = 0;
        for (int y = 22; y <= 34; y++)
            for (int c = titres[5].first + 128; c < titres[5].first + 142; c++)
                n += memcmp(ouvert.At(c, y), fond, 3) != 0;
        return n >= 6;
    }

    std::vector<int> lignes_, tetes_;
    std::string octets_;
};

} // namespace

TEST_F(MesuresStrictesProgramme, StrictBarsKeepTheBarAndTheChoiceSurvivesARestart)
{
    ASSERT_NO_FATAL_FAILURE(Lance());
    EXPECT_TRUE(CocheStricte("MesuresStrictes-menu-on")) << "Strict Bars is on by default";

    // On: a full bar has no time to give the half, so the change is
    // refused: bar 1 keeps its length and bar 2 its four notes.
    std::vector<EltPortee> v = AllongePremiereNoire("MesuresStrictes-on", true);
    EXPECT_EQ(v.size(), 8u);
    EXPECT_EQ(FinPremiereMesure(v), (long long)kMesure) << "bar 1 keeps its length";
    for (int k = 0; k < 8; k++)
        EXPECT_EQ(Debut(v, kVelocites[k]), (long long)(k * 40320)) << "note " << k + 1;

    // Off (Options > Strict Bars, Ctrl+Shift+L): the half grows in place and the notes
    // after it move a beat later.
    Touche("ctrl+shift+l", 300000);
    EXPECT_FALSE(CocheStricte("MesuresStrictes-menu-off"));
    v = AllongePremiereNoire("MesuresStrictes-off", false);
    ASSERT_FALSE(v.empty());
    EXPECT_EQ(v[0].velocite, kVelocites[0]);
    EXPECT_EQ(v[0].duree, 80640u) << "the first note is a half";
    for (int k = 1; k < 8; k++)
        EXPECT_EQ(Debut(v, kVelocites[k]), (long long)((k + 1) * 40320)) << "note " << k + 1;
    ASSERT_EQ(QuitteProgramme(p_, fenetre_), 0);

    // Restarted on a fresh score: still off, in the menu and in the editing.
    ASSERT_NO_FATAL_FAILURE(Lance());
    EXPECT_FALSE(CocheStricte("MesuresStrictes-menu-restart"));
    v = AllongePremiereNoire("MesuresStrictes-restart", false);
    EXPECT_EQ(Debut(v, kVelocites[4]), (long long)(5 * 40320)) << "the fifth note moved after the restart";
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0);
}

}  // namespace mesures_strictes_program_test
