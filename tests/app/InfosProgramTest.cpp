// The document report in the whole program, under its own X server with a
// window manager, driven only by xdotool: File > Document Information...
// with Shift held shows the report on the score in the text window, which
// Escape closes; without Shift the information dialog comes as before.
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "ArithmetiqueMesures.h"
#include "ChildProcess.h"
#include "LectureTestSupport.h"
#include "MetriquesPortee.h"
#include "PngArtifacts.h"
#include "Portees.h"
#include "PartitionSauveeTestSupport.h"
#include "ProgrammeTestSupport.h"
#include "SINSTRUM.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <unistd.h>
#include <vector>

namespace infos_program_test {

namespace {

using namespace programme;

// The text window's content on a first opening.
enum { kLargeurTexte = 600, kHauteurTexte = 400 };

int Sombres(const ScreenImage &image, int g, int h, int d, int b)
{
    int n = 0;
    for (int y = h; y < b && y < image.height; y++)
        for (int x = g; x < d && x < image.width; x++)
            n += Sombre(image.At(x, y)) ? 1 : 0;
    return n;
}

class InfosProgramme : public ProgrammeSurPartition {
protected:
    // Menu `titre` (0 the first), item `item`, with `touche` held while
    // the item is chosen.
    void Menu(int titre, int item, const std::string &touche)
    {
        ScreenImage image;
        ASSERT_TRUE(CaptureWindow(fenetre_, image));
        const int barre = BarBottom(image);
        const std::vector<std::pair<int, int>> titres = Titles(image, barre);
        ASSERT_GT((int)titres.size(), titre);
        const std::string w = std::to_string(fenetre_);
        const int x = (titres[titre].first + titres[titre].second) / 2, y = 28 + (item - 1) * 16;
        Xdotool({"mousemove", "--window", w, std::to_string(x), std::to_string(barre / 2), "click", "1"}, 100);
        Xdotool({"mousemove", "--window", w, std::to_string(x + 20), std::to_string(y)});
        if (!touche.empty())
            Xdotool({"keydown", touche});
        Xdotool({"click", "1"}, 300);
        if (!touche.empty())
            Xdotool({"keyup", touche});
    }
    bool AttendDialogue(const ScreenImage &avant, int largeur, int hauteur, int *h, int *v, int dixiemes = 100)
    {
        return AttendDialogueApparu(avant, largeur, hauteur, h, v, dixiemes, 100, 100000);
    }
};

} // namespace

TEST_F(InfosProgramme, ShiftDocumentInformationShowsTheReportInTheTextWindow)
{
    ASSERT_TRUE(EcritPianoQuatreNoires(fichier_));
    std::vector<int> lignes;
    ASSERT_NO_FATAL_FAILURE(LanceSurFichier(5, &lignes));
    Souris(300, 60);
    Repos(0, 500);
    const ScreenImage avant = EcranFenetre(fenetre_);
    ASSERT_NO_FATAL_FAILURE(Menu(1, 17, "shift"));
    int h = 0, v = 0;
    ASSERT_TRUE(AttendDialogue(avant, kLargeurTexte, kHauteurTexte, &h, &v))
        << "File > Document Information... with Shift shows no text window";
    Repos(0, 500);
    const ScreenImage rapport = EcranFenetre(fenetre_);
    Capture("Infos-report");
    // The report's lines: dark text in the window's upper half.
    EXPECT_GT(Sombres(rapport, h + 10, v + 40, h + kLargeurTexte - 30, v + kHauteurTexte / 2), 400)
        << "the text window shows no report";
    Touche("Escape", 500000);
    Souris(300, 60);
    Repos(0, 500);
    const ScreenImage apres = EcranFenetre(fenetre_);
    EXPECT_LT(PixelsChanges(avant, apres), PixelsChanges(avant, rapport) / 4) << "Escape left the text window up";
}

}  // namespace infos_program_test
