// The Windows menu through the real program, with the mouse only: two
// scores opened at start, with the tool palettes showing, are listed at the
// menu's end front first; choosing the one behind brings it to the front,
// and the menu lists it first from then on.
#include "ChildProcess.h"
#include "MenuPanneauTestSupport.h"
#include "PngArtifacts.h"
#include "ProgrammeTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace menu_fenetres_program_test {

namespace {

using namespace programme;

// The Windows menu: the seventh title of the bar.
constexpr size_t kTitreFenetres = 6;

// The rightmost ink of a text line of the pane, left of the column of the
// keyboard shortcuts ("Ctrl+1"): how long the window's name is drawn.
int FinNom(const ScreenImage &image, const PanneauMenu &p, const std::pair<int, int> &ligne)
{
    const int limite = p.droite - 70;
    int fin = -1;
    for (int y = ligne.first; y <= ligne.second; y++)
        for (int x = p.gauche + 2; x < limite; x++) {
            const uint8_t *c = image.At(x, y);
            if (!BlancMenu(c) && !SurligneMenu(c) && (Dark(c) || Grey(c)) && x > fin)
                fin = x;
        }
    return fin;
}

class MenuFenetresProgramme : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PrepareAffichage(x_, 1280, 1024, &home_, &bin_));
        ASSERT_EQ(chdir(home_.c_str()), 0);
        const std::string court = home_ + "/a.abc", long_ = home_ + "/a_much_longer_name_score.abc";
        ASSERT_TRUE(EcritFichier(court, "X:1\nT:A\nM:4/4\nL:1/4\nK:C\nCDEF|GABc|\n"));
        ASSERT_TRUE(EcritFichier(long_, "X:1\nT:B\nM:4/4\nL:1/4\nK:C\ncBAG|FEDC|\n"));
        char nom[32];
        snprintf(nom, sizeof nom, "mfnT%08d", (int)getpid());
        SansDocumentAuDemarrage();
        ASSERT_NO_FATAL_FAILURE(DemarreProgramme(p_, bin_, {nom, court, long_}, &fenetre_));
        ASSERT_FALSE(AttendLignesPortee(fenetre_).empty()) << "a score shows";
    }
    void TearDown() override { TueProgrammeActif(p_, fenetre_, "MenuFenetres-end"); }

    void Clic(int x, int y)
    {
        RunXdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(x), std::to_string(y),
                    "click", "1"});
        usleep(400000);
    }
    // The name ends of the menu's last two lines, the windows' list, with
    // the menu closed again.
    std::pair<int, int> DeuxDerniers(const std::string &capture)
    {
        ScreenImage image;
        const PanneauMenu p = OuvreMenuTitre(fenetre_, kTitreFenetres, [&](int x, int y) { Clic(x, y); }, &image);
        const std::vector<std::pair<int, int>> lignes = LignesPanneau(image, p);
        CaptureFenetre(fenetre_, capture);
        RunXdotool({"key", "Escape"});
        AttendCalme(fenetre_, 20);
        if (lignes.size() < 2)
            return {-1, -1};
        return {FinNom(image, p, lignes[lignes.size() - 2]), FinNom(image, p, lignes.back())};
    }

    XvfbDisplay x_;
    ChildProcess p_;
    unsigned long fenetre_ = 0;
    std::string home_, bin_;
};

} // namespace

TEST_F(MenuFenetresProgramme, ChoosingTheWindowBehindListsItFirst)
{
    const std::pair<int, int> avant = DeuxDerniers("MenuFenetres-1-open");
    ASSERT_GT(avant.first, 0);
    ASSERT_GT(avant.second, 0);
    EXPECT_GT(avant.first, avant.second + 40) << "the score opened last, with the long name, in front";

    // The last line: the short-named score behind.
    {
        ScreenImage image;
        const PanneauMenu p = OuvreMenuTitre(fenetre_, kTitreFenetres, [&](int x, int y) { Clic(x, y); }, &image);
        const std::vector<std::pair<int, int>> lignes = LignesPanneau(image, p);
        ASSERT_GE(lignes.size(), 2u);
        Clic((p.gauche + p.droite) / 2, (lignes.back().first + lignes.back().second) / 2);
    }
    AttendCalme(fenetre_, 20);

    const std::pair<int, int> apres = DeuxDerniers("MenuFenetres-2-chosen");
    ASSERT_GT(apres.first, 0);
    EXPECT_LT(apres.first + 40, apres.second) << "the chosen short-named score comes first";
    EXPECT_NEAR(apres.first, avant.second, 3);
    EXPECT_NEAR(apres.second, avant.first, 3);
}

}  // namespace menu_fenetres_program_test
