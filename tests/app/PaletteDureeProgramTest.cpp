// The note-values palette in the whole program, driven with xdotool only:
// an eighth and a dot chosen in the palette, a click on the staff, a
// save: the file holds a dotted eighth; the exit writes the choice and the
// dots into the palette layout.
#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "ChildProcess.h"
#include "PartitionVideTestSupport.h"
#include "PngArtifacts.h"
#include "Portees.h"
#include "ProgrammeTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace programme;

const int kDemarrageMs = 240000;
// Where the test opens the note-values palette (its content's top-left
// corner, global), and where its items start inside it.
const int kPaletteX = 700, kPaletteY = 300;
const int kDecalageItemX = 10, kDecalageItemY = 0;

// The layout with one palette's block opened over the global rectangle
// (x, y, x + l, y + h): its Open, Posx, Poxy, Taillex and Tailley lines
// rewritten.
std::string OuvreBloc(const std::string &texte, const std::string &bloc, int x, int y, int l, int h)
{
    std::istringstream lignes(texte);
    std::ostringstream sortie;
    std::string ligne;
    bool dedans = false;
    while (std::getline(lignes, ligne)) {
        std::istringstream mots(ligne);
        std::string mot;
        mots >> mot;
        if (ligne.rfind("\t \t ", 0) != 0 && ligne.rfind("\t ", 0) == 0)
            dedans = mot == bloc;
        else if (dedans && mot == "Open")
            ligne = "\t \t Open 1 ";
        else if (dedans && mot == "Posx")
            ligne = "\t \t Posx " + std::to_string(x) + " ";
        else if (dedans && mot == "Poxy")
            ligne = "\t \t Poxy " + std::to_string(y) + " ";
        else if (dedans && mot == "Taillex")
            ligne = "\t \t Taillex " + std::to_string(x + l) + " ";
        else if (dedans && mot == "Tailley")
            ligne = "\t \t Tailley " + std::to_string(y + h) + " ";
        sortie << ligne << "\n";
    }
    return sortie.str();
}

class PaletteDureeProgramme : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(x_.Start(1600, 1200));
        ASSERT_TRUE(x_.StartWindowManager());
        home_ = getenv("HOME");
        std::ofstream(home_ + "/.asoundrc") << "pcm.!default { type null }\nctl.!default { type hw card 0 }\n";
        const char *bin = getenv("BREVANO_BINARY_DIR");
        programme_ = std::string(bin ? bin : ".") + "/brevano";
        dossier_ = home_ + "/scores";
        ASSERT_EQ(mkdir(dossier_.c_str(), 0755), 0);
        ASSERT_EQ(chdir(dossier_.c_str()), 0);
    }
    void TearDown() override
    {
        if (p_.Pid() > 0) {
            p_.Signal(SIGKILL);
            p_.Wait(10000);
        }
    }

    void Lance(const std::string &fichier)
    {
        ASSERT_TRUE(p_.Start(programme_, {"brevano", fichier}, {"ASAN_OPTIONS=detect_leaks=0"}));
        std::string ligne;
        ASSERT_TRUE(ReadLineStartingWith(p_, "*** Brevano Init time", ligne, kDemarrageMs)) << p_.Stderr();
        fenetre_ = programme::FenetreProgramme(100);
        ASSERT_NE(fenetre_, 0u);
        for (int essai = 0; essai < 300 && lignes_.size() < 5; essai++, usleep(200000)) {
            ScreenImage image;
            if (CaptureWindow(fenetre_, image))
                lignes_ = LignesPortee(image, 250, 600);
        }
        ASSERT_GE(lignes_.size(), 5u) << "no staff shows";
    }
    int Quitte()
    {
        Souris(800, 600);
        for (int essai = 0; essai < 60; essai++) {
            RunXdotool({"key", "ctrl+q"});
            const int statut = p_.Wait(1000);
            if (statut != -1 || !p_.Running())
                return statut;
        }
        return -1;
    }
    void Souris(int x, int y)
    {
        RunXdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(x), std::to_string(y)});
    }
    void Clic(int x, int y)
    {
        RunXdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(x), std::to_string(y),
                    "click", "1"});
        usleep(300000);
    }
    void Capture(const std::string &nom)
    {
        ScreenImage image;
        if (CaptureWindow(fenetre_, image))
            WritePngArtifact(nom, image.width, image.height, image.rgb);
    }

    XvfbDisplay x_;
    ChildProcess p_;
    unsigned long fenetre_ = 0;
    std::vector<int> lignes_;
    std::string home_, programme_, dossier_;
};

// The first staff's elements of a saved score: pitch and duration.
std::vector<std::pair<int, uint32_t>> Elements(const std::string &chemin)
{
    std::vector<std::pair<int, uint32_t>> v;
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return v;
    PorteeHdl p = (*doc->partitionCourante)->portees[0];
    for (int32_t i = 0; i < (*p)->nbElements; i++) {
        const EltPortee e = ((const EltPortee *)*(*p)->elements)[i];
        if (e.hauteur >= 0)
            v.push_back({e.hauteur, e.duree});
    }
    LibereDocumentNatif(doc);
    return v;
}

} // namespace

TEST_F(PaletteDureeProgramme, ADottedEighthChosenInThePaletteIsEnteredAndKept)
{
    const std::string fichier = dossier_ + "/a.zel";
    ASSERT_TRUE(EcritPartitionUnePortee(fichier));
    // A first run writes the layout file; the note values are then opened
    // at a place of the test's choosing.
    ASSERT_NO_FATAL_FAILURE(Lance("a.zel"));
    ASSERT_EQ(Quitte(), 0);
    const std::string disposition = Cherche(home_, "Palettes.cfg");
    ASSERT_FALSE(disposition.empty());
    const std::string ouverte = OuvreBloc(LitFichier(disposition), "Duree", kPaletteX, kPaletteY, 262, 76);
    std::ofstream(disposition) << ouverte;
    ASSERT_EQ(CleBloc(LitFichier(disposition), "Duree", "Open"), 1) << disposition << "\n" << LitFichier(disposition);
    lignes_.clear();
    ASSERT_NO_FATAL_FAILURE(Lance("a.zel"));
    Capture("PaletteDuree-open");

    Clic(kPaletteX + kDecalageItemX + 5 * 28 + 14, kPaletteY + kDecalageItemY + 19); // item 7, the eighth
    Clic(kPaletteX + kDecalageItemX + 1 * 28 + 14, kPaletteY + kDecalageItemY + 38 + 19); // item 12, one dot
    Capture("PaletteDuree-chosen");
    Clic(300, lignes_[2]);
    Souris(800, 700);
    const std::string avant = LitFichier(fichier);
    RunXdotool({"key", "ctrl+s"});
    std::string apres = LitFichier(fichier);
    for (int essai = 0; essai < 100 && apres == avant; essai++, usleep(100000))
        apres = LitFichier(fichier);
    Capture("PaletteDuree-entered");
    const auto v = Elements(fichier);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].second, 30240u) << "a dotted eighth";

    ASSERT_EQ(Quitte(), 0);
    const std::string texte = LitFichier(disposition);
    EXPECT_EQ(CleBloc(texte, "Duree", "DureeNote"), 7) << texte;
    EXPECT_EQ(CleBloc(texte, "Duree", "Pointe"), 1) << texte;
}
