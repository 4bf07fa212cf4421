// The whole program opens a guitar tablature written by another program as
// MusicXML (a TAB part of six strings in standard tuning, quarters on frets
// 0, 3 and 5 of the A string) from File > Open (Ctrl+O). At Views > Zoom
// 100 % (Ctrl+Shift+3) the window shows six lines 13 pixels apart and the
// three fret numbers on the second line from the bottom, the line erased
// behind each; Views > Page View shows the same six lines on the sheet.
// Driven with xdotool only.
#include "ChildProcess.h"
#include "PngArtifacts.h"
#include "ProgrammeTestSupport.h"
#include "TablatureProgrammeTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace tablature_music_xml_program_test {

namespace {

using namespace programme;

// A fret label on a line: the columns of its ink off the line's rows, and
// what the line shows there.
struct Libelle {
    int gauche, droite;   // the label's ink columns
    int haut, bas;        // its ink rows
    int blancs;           // white pixels of the line's row across it: the line erased
    int pixelsLigneSeuls; // line pixels across it in columns without ink of the label
};

// The labels on the line of row y between x0 and x1: clusters of columns
// inked within half a spacing of the line (off its row and the rows next
// to it) where the line itself is erased. Letters written over a line
// without erasing it are not labels.
std::vector<Libelle> Libelles(const ScreenImage &image, int y, int x0, int x1, int demi)
{
    auto encre = [&](int c) {
        for (int r = y - demi; r <= y + demi; r++)
            if (std::abs(r - y) > 1 && Sombre(image.At(c, r)))
                return true;
        return false;
    };
    std::vector<Libelle> libelles;
    for (int x = x0; x < x1;) {
        if (!encre(x)) {
            x++;
            continue;
        }
        Libelle l{x, x, 9999, -1, 0, 0};
        for (int vide = 0; x < x1 && vide <= 3; x++) {
            vide = encre(x) ? 0 : vide + 1;
            if (!vide)
                l.droite = x;
        }
        for (int c = l.gauche; c <= l.droite; c++)
            for (int r = y - demi; r <= y + demi; r++)
                if (Sombre(image.At(c, r)) && std::abs(r - y) > 1) {
                    l.haut = std::min(l.haut, r);
                    l.bas = std::max(l.bas, r);
                }
        for (int c = l.gauche - 1; c <= l.droite + 1; c++)
            l.blancs += !Sombre(image.At(c, y));
        // A line pixel inside the label's box: dark on the line's row in a
        // column that holds none of the label's ink.
        for (int c = l.gauche - 1; c <= l.droite + 1; c++)
            l.pixelsLigneSeuls += Sombre(image.At(c, y)) && !encre(c);
        if (l.blancs >= 2)
            libelles.push_back(l);
    }
    return libelles;
}

class TablatureProgramme : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PrepareAffichage(x_, 1280, 1024, &home_, &bin_));
        char nom[32];
        snprintf(nom, sizeof nom, "tbT%08d", (int)getpid());
        nom_ = nom;
        ASSERT_EQ(chdir(home_.c_str()), 0);
    }
    void TearDown() override
    {
        TueProgrammeActif(p_, fenetre_, "TablatureMusicXML-end");
    }
    void Lance()
    {
        SansDocumentAuDemarrage();
        ASSERT_NO_FATAL_FAILURE(DemarreProgramme(p_, bin_, {nom_}, &fenetre_));
    }
    void Touche(const std::string &touche) { programme::XdotoolPuisRepos(p_, x_, {"key", touche}, 300, 20000); }
    // Views > Page View, again when a busy machine let the menu miss the
    // click; true once the six lines moved.
    bool MontreVuePage(const std::vector<int> &avant)
    {
        for (int essai = 0; essai < 3; essai++) {
            const ScreenImage image = EcranFenetre(fenetre_);
            int x = image.width - 1;
            while (x > 0 && !Sombre(image.At(x, 9)))
                x--;
            programme::XdotoolPuisRepos(
                p_, x_, {"mousemove", "--window", std::to_string(fenetre_), std::to_string(x - 15), "9", "click", "1"},
                300, 20000);
            RunXdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(x - 5), "28", "click", "1"});
            for (int attente = 0; attente < 25; attente++, usleep(200000)) {
                const std::vector<int> page = SixLignes(EcranFenetre(fenetre_), 100, true);
                if (page.size() == 6 && page != avant)
                    return true;
            }
        }
        return false;
    }

    XvfbDisplay x_;
    ChildProcess p_;
    unsigned long fenetre_ = 0;
    std::string home_, bin_, nom_;
};

} // namespace

TEST_F(TablatureProgramme, AGuitarTabFromMusicXMLShowsSixStringsWithItsFretsInBothViews)
{
    const char *source = getenv("BREVANO_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const std::string tab = LitFichier(std::string(source) + "/tests/fixtures/musicxml/guitare_tab.musicxml");
    ASSERT_FALSE(tab.empty());
    ASSERT_NO_FATAL_FAILURE(Lance());
    const std::string dossier = home_ + "/Zelvor Documents/Music";
    RunProgram({"mkdir", "-p", dossier});
    ASSERT_TRUE(EcritFichier(dossier + "/guitare_tab.musicxml", tab));

    Touche("ctrl+o");
    programme::ReponseProgramme(p_, x_);
    programme::XdotoolPuisRepos(p_, x_, {"type", "guit"}, 300, 20000);
    Touche("Return");
    std::vector<int> lignes;
    for (int essai = 0; essai < 150 && lignes.size() < 6; essai++, usleep(200000))
        lignes = SixLignes(EcranFenetre(fenetre_), 400);
    Touche("ctrl+shift+3"); // Views > Zoom > 100 %
    programme::ReponseProgramme(p_, x_);
    lignes = SixLignes(EcranFenetre(fenetre_), 400);
    CaptureFenetre(fenetre_, "TablatureMusicXML-1-scrolling");
    ASSERT_EQ(lignes.size(), 6u) << "six strings";
    for (size_t k = 1; k < 6; k++)
        EXPECT_EQ(lignes[k] - lignes[k - 1], 13) << "line " << k << " at " << ::testing::PrintToString(lignes);

    // The three frets on the A string, left to right, each centred on the
    // line, the line erased behind it; the other lines carry none.
    const ScreenImage image = EcranFenetre(fenetre_);
    int gauche = 0;
    while (gauche < image.width && !Sombre(image.At(gauche, lignes[4])))
        gauche++;
    const std::vector<Libelle> la = Libelles(image, lignes[4], gauche, gauche + 300, 6);
    ASSERT_EQ(la.size(), 3u) << "labels on the A string";
    for (const Libelle &l : la) {
        EXPECT_LE(std::abs((l.haut + l.bas) / 2 - lignes[4]), 2) << "label at " << l.gauche;
        EXPECT_GE(l.bas - l.haut, 6) << "a digit's height, at " << l.gauche;
        EXPECT_EQ(l.pixelsLigneSeuls, 0) << "line pixels inside the label at " << l.gauche;
    }
    EXPECT_LT(la[0].gauche, la[1].gauche);
    EXPECT_LT(la[1].gauche, la[2].gauche);
    for (int k : {0, 1, 2, 3, 5})
        EXPECT_TRUE(Libelles(image, lignes[k], la[0].gauche - 20, gauche + 300, 6).empty()) << "line " << k;

    ASSERT_TRUE(MontreVuePage(lignes)) << "the page view did not come";
    const std::vector<int> page = SixLignes(EcranFenetre(fenetre_), 100, true);
    CaptureFenetre(fenetre_, "TablatureMusicXML-2-page");
    ASSERT_EQ(page.size(), 6u) << "six strings on the sheet";
}

}  // namespace tablature_music_xml_program_test
