// The whole program: started on a score under its own X server with a null
// sound device, it shows the score in a window and quits on Ctrl+Q.
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreFiles.h"
#include "ChildProcess.h"
#include "MetriquesPortee.h"
#include "PngArtifacts.h"
#include "Portees.h"
#include "ReglagesTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// A saved score of one empty standard staff.
bool EcritPartitionUnePortee(const std::string &chemin)
{
    SDoc *doc = AlloueDocument();
    if (!doc)
        return false;
    PorteeHdl portee = NouvellePartition(doc) ? CreePortee(doc->partitionCourante, 0, 1, 1) : nullptr;
    AppliqueHauteurParDefautPortee(portee);
    bool ok = portee && SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false);
    LibereDocumentNatif(doc);
    return ok;
}

// The program under a name of its own (the single-instance check goes by
// name), started in a folder holding x.zel.
class Programme : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(x_.Start(1600, 1200)); // the main window must fit for captures
        const std::string home = getenv("HOME");
        Ecrit(home + "/.asoundrc", "pcm.!default { type null }\nctl.!default { type hw card 0 }\n");
        char nom[32];
        snprintf(nom, sizeof nom, "progT%08d", (int)getpid());
        nom_ = nom;
        const char *bin = getenv("BREVANO_BINARY_DIR");
        programme_ = std::string(bin ? bin : ".") + "/brevano";
        dossier_ = home + "/scores";
        ASSERT_EQ(mkdir(dossier_.c_str(), 0755), 0);
        ASSERT_TRUE(EcritPartitionUnePortee(dossier_ + "/x.zel"));
        ASSERT_EQ(chdir(dossier_.c_str()), 0);
    }

    bool Lance(ChildProcess &p, const std::vector<std::string> &args)
    {
        std::vector<std::string> argv{nom_};
        argv.insert(argv.end(), args.begin(), args.end());
        return p.Start(programme_, argv, {"ASAN_OPTIONS=detect_leaks=0"});
    }

    // The program's top-level X window.
    unsigned long FenetreX()
    {
        int statut = -1;
        std::string sortie = RunProgram({"xdotool", "search", "--name", "Tivane Companion"}, &statut);
        return statut == 0 ? strtoul(sortie.c_str(), nullptr, 10) : 0;
    }

    XvfbDisplay x_;
    std::string nom_, programme_, dossier_;
};

// The share of the columns [x0, x1) of row y that are dark, in tenths.
int DixiemesSombres(const ScreenImage &image, int x0, int x1, int y)
{
    if (y < 0 || y >= image.height)
        return 0;
    int sombres = 0;
    for (int x = x0; x < x1 && x < image.width; x++) {
        const uint8_t *p = image.At(x, y);
        sombres += p[0] < 100 && p[1] < 100 && p[2] < 100;
    }
    return sombres * 10 / (x1 - x0);
}

// Thin dark lines across most of the columns [x0, x1): light two rows
// above and below, so dark areas do not count.
std::vector<int> LignesSombres(const ScreenImage &image, int x0, int x1, int y0, int y1)
{
    std::vector<int> lignes;
    for (int y = y0; y < y1 && y < image.height; y++)
        if (DixiemesSombres(image, x0, x1, y) >= 9 && DixiemesSombres(image, x0, x1, y - 2) <= 1 &&
            DixiemesSombres(image, x0, x1, y + 2) <= 1)
            lignes.push_back(y);
    return lignes;
}

// Five rows of the list evenly spaced (gap 4 to 24, one pixel of slack).
bool CinqLignesRegulieres(const std::vector<int> &lignes)
{
    for (size_t a = 0; a < lignes.size(); a++)
        for (size_t b = a + 1; b < lignes.size(); b++) {
            const int ecart = lignes[b] - lignes[a];
            if (ecart < 4 || ecart > 24)
                continue;
            int trouvees = 2;
            for (int k = 2; k < 5; k++) {
                const int attendu = lignes[a] + k * ecart;
                bool ok = false;
                for (int l : lignes)
                    ok = ok || (l >= attendu - 1 && l <= attendu + 1);
                if (!ok)
                    break;
                trouvees++;
            }
            if (trouvees == 5)
                return true;
        }
    return false;
}

} // namespace

// A first run: the file named on the command line is opened and
// drawn, the title is the program's, and Ctrl+Q ends cleanly with the
// crash marker removed.
TEST_F(Programme, ShowsTheScoreAndQuitsOnCtrlQ)
{
    ChildProcess p;
    ASSERT_TRUE(Lance(p, {"x.zel"}));
    std::vector<std::string> vues;
    std::string ligne;
    ASSERT_TRUE(ReadLineStartingWith(p, "[x.zel]", ligne, 240000, &vues)) << p.Stderr();
    ASSERT_TRUE(ReadLineStartingWith(p, "*** Brevano Init time", ligne, 240000, &vues)) << p.Stderr();

    unsigned long fenetre = 0;
    for (int essai = 0; essai < 100 && !fenetre; essai++, usleep(100000))
        fenetre = FenetreX();
    ASSERT_NE(fenetre, 0u);
    EXPECT_NE(WindowProperty(fenetre, "WM_NAME").find("Tivane Companion - 64 bit"), std::string::npos);

    // The staff's five lines, once the window has been drawn.
    bool vues5 = false;
    ScreenImage image;
    for (int essai = 0; essai < 100 && !vues5; essai++, usleep(200000)) {
        if (!CaptureWindow(fenetre, image))
            continue;
        vues5 = CinqLignesRegulieres(LignesSombres(image, 160, 560, 40, image.height));
    }
    WritePngArtifact("Programme-score-window", image.width, image.height, image.rgb);
    EXPECT_TRUE(vues5) << "no five evenly spaced staff lines in the window";

    RunXdotool({"mousemove", "--window", std::to_string(fenetre), "300", "300"});
    bool fin = false;
    int statut = -1;
    for (int essai = 0; essai < 60 && !fin; essai++) {
        RunXdotool({"key", "ctrl+q"});
        statut = p.Wait(1000);
        fin = statut != -1 || kill(p.Pid(), 0) != 0;
    }
    ASSERT_TRUE(fin) << p.Stderr();
    EXPECT_EQ(statut, 0) << p.Stderr();
    char nomJournal[64];
    GetNomsFichiersLog(nomJournal, nullptr);
    const std::string journal = Lit(Reglage(nomJournal));
    EXPECT_NE(journal.find("Starting"), std::string::npos) << journal;
    EXPECT_NE(journal.find("ExitApplication"), std::string::npos) << journal;
    EXPECT_FALSE(Existe(Reglage("TivaCrsh.txt")));
}

// A second start on the same file hands it to the running program and
// ends; the running one takes the file again and opens no second window.
TEST_F(Programme, ASecondStartHandsTheFileToTheFirst)
{
    ChildProcess premier;
    ASSERT_TRUE(Lance(premier, {"x.zel"}));
    std::string ligne;
    ASSERT_TRUE(ReadLineStartingWith(premier, "[x.zel]", ligne, 240000)) << premier.Stderr();
    ASSERT_TRUE(ReadLineStartingWith(premier, "*** Brevano Init time", ligne, 240000)) << premier.Stderr();

    ChildProcess second;
    ASSERT_TRUE(Lance(second, {dossier_ + "/x.zel"}));
    EXPECT_EQ(second.Wait(240000), 0) << second.Stderr();
    EXPECT_TRUE(ReadLineStartingWith(premier, "[x.zel]", ligne, 60000)) << premier.Stderr();
    kill(premier.Pid(), SIGKILL);
    premier.Wait(10000);
}
