// The pop-up menu of a score's background in the whole program, driven
// with xdotool only: on a score whose only staff is hidden, a click with
// Shift anywhere in the score pops menu 1091 up; its
// first item adds a bar at the end, its last switches print preview off,
// which enables the window's display options, and its sixth switches the
// first of them; the bar and the option are saved.
#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "MetriquesPortee.h"
#include "PalettesProgrammeTestSupport.h"
#include "Portees.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <unistd.h>

namespace menu_fond_program_test {

namespace {

using namespace programme;

// A score of one hidden staff.
bool EcritPartitionCachee(const std::string &chemin)
{
    SDoc *doc = AlloueDocument();
    if (!doc)
        return false;
    PorteeHdl portee = NouvellePartition(doc) ? CreePortee(doc->partitionCourante, 0, 1, 1) : nullptr;
    bool ok = portee != nullptr;
    if (ok) {
        AppliqueHauteurParDefautPortee(portee);
        (*portee)->visible = 0;
        ok = SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false);
    }
    LibereDocumentNatif(doc);
    return ok;
}

struct Lu {
    int16_t mesures = -1;
    uint8_t option1 = 0xFF, option2 = 0xFF;
};

Lu Lit(const std::string &chemin)
{
    Lu l;
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return l;
    l.mesures = (*doc->partitionCourante)->nbMesures;
    l.option1 = doc->natif.optionsFenetre[0];
    l.option2 = doc->natif.optionsFenetre[1];
    LibereDocumentNatif(doc);
    return l;
}

class MenuFondProgramme : public PaletteProgramme {
protected:
    // Runs the program on a score with no staff to show and waits for its
    // window.
    void LanceSansPortee(const std::string &fichier)
    {
        SansDocumentAuDemarrage();
        ASSERT_TRUE(p_.Start(programme_, {"brevano", fichier}, {"ASAN_OPTIONS=detect_leaks=0"}));
        std::string ligne;
        ASSERT_TRUE(ReadLineStartingWith(p_, "*** Brevano Init time", ligne, kDemarrageMs)) << p_.Stderr();
        fenetre_ = FenetreProgramme(100);
        ASSERT_NE(fenetre_, 0u);
        AttendCalme(fenetre_);
        Repos(0, 100, 10000);
    }
    static constexpr int kChangeMenu = 1000;
    // The menu popped up at (x, y) with Shift and a click, then the
    // `bas`-th enabled item chosen with the arrow keys.
    void ChoisitDansMenu(int x, int y, int bas)
    {
        SourisRepos(x, y);
        const ScreenImage avant = EcranFenetre(fenetre_);
        RunXdotool({"keydown", "shift"});
        RunXdotool({"click", "1"});
        RunXdotool({"keyup", "shift"});
        // The menu's pane shows under the click: over a score window's
        // white only its frame, texts and highlight differ, some 1800 pixels
        // of the area, far more over the desktop.
        int change = 0;
        for (int essai = 0; essai < 300 && change < kChangeMenu; essai++, usleep(100000))
            change = Changes(avant, EcranFenetre(fenetre_), x, y);
        Capture("MenuFond-ouvert");
        ASSERT_GE(change, kChangeMenu) << "menu 1091 shows";
        // The mouse leaves the menu, so that the keys alone move its
        // highlight.
        SourisRepos(5, 760);
        for (int k = 0; k < bas; k++) {
            RunXdotool({"key", "Down"});
            usleep(150000);
        }
        RunXdotool({"key", "Return"});
        for (int essai = 0; essai < 300 && change >= kChangeMenu; essai++, usleep(100000))
            change = Changes(avant, EcranFenetre(fenetre_), x, y);
        ASSERT_LT(change, kChangeMenu) << "the menu goes";
    }
    // Pixels that differ between two images in the 300 x 200 pixels below
    // and right of (x, y), where the menu pops up.
    static int Changes(const ScreenImage &a, const ScreenImage &b, int x, int y)
    {
        int n = 0;
        for (int v = y; v < y + 200 && v < a.height && v < b.height; v++)
            for (int h = x; h < x + 300 && h < a.width && h < b.width; h++)
                n += memcmp(a.At(h, v), b.At(h, v), 3) != 0;
        return n;
    }
    std::string Sauve(const std::string &chemin, const std::string &avant)
    {
        RunXdotool({"key", "ctrl+s"});
        std::string sauve = LitFichier(chemin);
        for (int essai = 0; essai < 200 && sauve == avant; essai++, usleep(100000))
            sauve = LitFichier(chemin);
        return sauve;
    }
};

} // namespace

TEST_F(MenuFondProgramme, ShiftClickOnTheBackgroundOffersBarsPreviewAndDisplayOptions)
{
    const std::string fichier = dossier_ + "/fond.zel";
    ASSERT_TRUE(EcritPartitionCachee(fichier));
    const Lu avant = Lit(fichier);
    ASSERT_GT(avant.mesures, 0);
    ASSERT_EQ(avant.option1, 0);
    ASSERT_NO_FATAL_FAILURE(LanceSansPortee("fond.zel"));

    // Shift and a click: item 1 adds a bar at the end.
    ASSERT_NO_FATAL_FAILURE(ChoisitDansMenu(600, 135, 1));
    std::string sauve = Sauve(fichier, LitFichier(fichier));
    Lu l = Lit(fichier);
    EXPECT_EQ(l.mesures, avant.mesures + 1);
    EXPECT_EQ(l.option1, 0);

    // Print preview is on at first, which leaves the display options
    // disabled: item 9, the fourth enabled one, switches it off; then item
    // 6, now the fourth enabled one, switches the first display option on,
    // and the document counts as changed and saves it.
    ASSERT_NO_FATAL_FAILURE(ChoisitDansMenu(600, 135, 4));
    ASSERT_NO_FATAL_FAILURE(ChoisitDansMenu(600, 135, 4));
    Capture("MenuFond-option");
    Sauve(fichier, sauve);
    l = Lit(fichier);
    EXPECT_EQ(l.mesures, avant.mesures + 1);
    EXPECT_EQ(l.option1, 1);
    EXPECT_EQ(l.option2, 0);
    ASSERT_EQ(Quitte(), 0);
}

}  // namespace menu_fond_program_test
