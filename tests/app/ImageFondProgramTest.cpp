// A score's background picture in the whole program, driven with xdotool
// only: Options > Background Picture... and a PNG picked in the file
// selector paint the picture behind the staff, whose lines still show;
// Options > Remove Background Picture, disabled before, is enabled then.
// Saved and opened again, the score shows its picture at once.
#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "ChildProcess.h"
#include "MenuPanneauTestSupport.h"
#include "MetriquesPortee.h"
#include "PngArtifacts.h"
#include "Portees.h"
#include "ProgrammeTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <unistd.h>
#include <vector>

namespace image_fond_program_test {

namespace {

using namespace programme;

// Options is the sixth title of the menu bar; its text lines: Strict
// Bars, Automatic Placement, Snap to Notes, Automatic Ties, Status Band,
// Background Picture..., Remove Background Picture, MIDI Input.
const size_t kTitreOptions = 5;
const size_t kLigneImage = 5;
const size_t kLigneRetire = 6;

// The picture's orange, which nothing else in a score window shows.
bool Orange(const uint8_t *p) { return p[0] > 220 && p[1] > 110 && p[1] < 150 && p[2] < 40; }

int NbOrange(const ScreenImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height; y++)
        for (int x = 0; x < image.width; x++)
            n += Orange(image.At(x, y));
    return n;
}

// A score of one staff of four bars.
bool EcritPartition(const std::string &chemin)
{
    SDoc *doc = AlloueDocument();
    if (!doc)
        return false;
    PorteeHdl portee = NouvellePartition(doc) ? CreePortee(doc->partitionCourante, 0, 1, 1) : nullptr;
    bool ok = portee != nullptr;
    if (ok) {
        AppliqueHauteurParDefautPortee(portee);
        ok = SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false);
    }
    LibereDocumentNatif(doc);
    return ok;
}

class ImageFondProgramme : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PrepareAffichage(x_, 1280, 1024, &home_, &bin_));
        ASSERT_EQ(chdir(home_.c_str()), 0);
        // The file selector starts in the Music folder.
        dossier_ = home_ + "/Zelvor Documents/Music";
        RunProgram({"mkdir", "-p", dossier_});
        std::vector<uint8_t> rgb;
        for (int k = 0; k < 64 * 64; k++)
            rgb.insert(rgb.end(), {250, 130, 10});
        const std::vector<uint8_t> png = EncodePng(64, 64, rgb);
        ASSERT_FALSE(png.empty());
        ASSERT_TRUE(EcritFichier(dossier_ + "/fond.png", std::string(png.begin(), png.end())));
        partition_ = dossier_ + "/partition.zel";
        ASSERT_TRUE(EcritPartition(partition_));
    }
    void TearDown() override { TueProgrammeActif(p_, fenetre_, "ImageFond-end"); }
    void Lance()
    {
        SansDocumentAuDemarrage();
        ASSERT_NO_FATAL_FAILURE(DemarreProgramme(p_, bin_, {"brevano", partition_}, &fenetre_));
        ASSERT_TRUE(AttendCalme(fenetre_));
    }
    void Touche(const std::string &touche) { XdotoolPuisRepos(p_, x_, {"key", touche}, 300, 20000); }
    void Souris(int x, int y)
    {
        XdotoolPuisRepos(p_, x_, {"mousemove", "--window", std::to_string(fenetre_), std::to_string(x), std::to_string(y)},
                         300, 20000);
    }
    void Clic(int x, int y)
    {
        Souris(x, y);
        XdotoolPuisRepos(p_, x_, {"click", "1"}, 300, 20000);
    }
    // The Options menu pulled down: whether its "Remove Background
    // Picture" line shows in the dark ink of an enabled item; the menu is
    // closed again with Escape.
    bool RetraitActif(const std::string &capture)
    {
        ScreenImage image;
        const PanneauMenu p = OuvreMenuTitre(fenetre_, kTitreOptions, [this](int x, int y) { Clic(x, y); }, &image);
        const std::vector<std::pair<int, int>> lignes = LignesPanneau(image, p);
        CaptureFenetre(fenetre_, capture);
        Touche("Escape");
        EXPECT_GT(lignes.size(), kLigneRetire) << "the Options menu's lines";
        if (lignes.size() <= kLigneRetire)
            return false;
        int sombres = 0;
        for (int y = lignes[kLigneRetire].first; y <= lignes[kLigneRetire].second; y++)
            for (int x = p.gauche; x < p.droite; x++)
                sombres += Sombre(image.At(x, y));
        return sombres > 20;
    }
    // Ctrl+Q; a question about unsaved changes answered with its first
    // button. The exit status.
    int Quitte()
    {
        return QuitteSansSauver(
            p_, fenetre_, [this](int x, int y) { Souris(x, y); }, [this](const char *t) { Touche(t); },
            [this](int x, int y) { Clic(x, y); });
    }

    XvfbDisplay x_;
    ChildProcess p_;
    unsigned long fenetre_ = 0;
    std::string home_, bin_, dossier_, partition_;
};

} // namespace

TEST_F(ImageFondProgramme, APictureChosenInTheOptionsMenuShowsBehindTheStaffAndComesBackWithTheScore)
{
    ASSERT_NO_FATAL_FAILURE(Lance());
    const ScreenImage avant = EcranFenetre(fenetre_);
    CaptureFenetre(fenetre_, "ImageFond-0-start");
    ASSERT_EQ(NbOrange(avant), 0);
    const std::vector<int> lignes = AttendLignesPortee(fenetre_);
    ASSERT_GE(lignes.size(), 5u) << "the staff shows";
    EXPECT_FALSE(RetraitActif("ImageFond-1-options")) << "nothing to remove yet";

    ASSERT_TRUE(ChoisitLigneMenu(fenetre_, kTitreOptions, kLigneImage, [this](int x, int y) { Clic(x, y); }));
    ReponseProgramme(p_, x_);
    XdotoolPuisRepos(p_, x_, {"type", "--delay", "60", "fond.png"}, 300, 20000);
    Touche("Return");
    int orange = 0;
    for (int essai = 0; essai < 100 && orange < 20000; essai++, usleep(200000))
        orange = NbOrange(EcranFenetre(fenetre_));
    CaptureFenetre(fenetre_, "ImageFond-2-picture");
    EXPECT_GE(orange, 20000) << "the picture paints the score's background";
    EXPECT_GE(AttendLignesPortee(fenetre_).size(), 5u) << "the staff lines show over the picture";
    EXPECT_TRUE(RetraitActif("ImageFond-3-options")) << "the picture can be removed";

    const std::string sauve = LitFichier(partition_);
    Souris(600, 500);
    Touche("ctrl+s");
    for (int essai = 0; essai < 100 && LitFichier(partition_) == sauve; essai++)
        usleep(100000);
    ASSERT_NE(LitFichier(partition_), sauve) << "the score is saved";
    ASSERT_EQ(Quitte(), 0);

    ASSERT_NO_FATAL_FAILURE(Lance());
    orange = 0;
    for (int essai = 0; essai < 100 && orange < 20000; essai++, usleep(200000))
        orange = NbOrange(EcranFenetre(fenetre_));
    CaptureFenetre(fenetre_, "ImageFond-4-reopened");
    EXPECT_GE(orange, 20000) << "the reopened score shows its picture";
    EXPECT_TRUE(RetraitActif("ImageFond-5-options"));
    ASSERT_EQ(Quitte(), 0);
}

}  // namespace image_fond_program_test
