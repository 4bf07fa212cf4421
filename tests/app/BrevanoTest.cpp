// The whole program: started on a score under its own X server with a null
// sound device, it shows the score in a window and quits on Ctrl+Q.
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreFiles.h"
#include "ChildProcess.h"
#include "PartitionVideTestSupport.h"
#include "ArithmetiqueMesures.h"
#include "ConfigMateriel.h"
#include "LectureTestSupport.h"
#include "MetriquesPortee.h"
#include "PngArtifacts.h"
#include "Portees.h"
#include "Preferences.h"
#include "ReglagesTestSupport.h"
#include "ProgrammeTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace brevano_test {

namespace {

// The program under a name of its own (the single-instance check goes by
// name), started in a folder holding x.zel.
class Programme : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string home;
        // The main window must fit for captures.
        ASSERT_NO_FATAL_FAILURE(programme::PrepareEcranNuSon(x_, 1600, 1200, &home));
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
        programme::SansDocumentAuDemarrage();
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

// The magnitude of one frequency in 44100 Hz samples.
double Amplitude(const std::vector<double> &echantillons, double frequence)
{
    double re = 0, im = 0;
    for (size_t i = 0; i < echantillons.size(); i++) {
        const double phase = 2 * M_PI * frequence * (double)i / 44100.0;
        re += echantillons[i] * std::cos(phase);
        im += echantillons[i] * std::sin(phase);
    }
    return std::hypot(re, im);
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
        fin = statut != -1 || !p.Running();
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
    premier.Signal(SIGKILL);
    premier.Wait(10000);
}

// The milestone run: settings that name a sound device and ask for a
// document to play once opened, a score of three notes on the built-in
// synthesiser, and the started program. The test device writes what it
// plays into a file; the score must be heard there while it shows.
TEST_F(Programme, PlaysTheOpenedScoreThroughTheSoundDevice)
{
    const std::string home = getenv("HOME");
    const std::string brut = home + "/heard.raw";
    const char *bin = getenv("BREVANO_BINARY_DIR");
    Ecrit(home + "/.asoundrc",
          programme::kAsoundrcMuet + programme::PeripheriqueBrevtest(bin ? bin : ".", brut));
    ASSERT_TRUE(SetNomSortiePCM("brevtest"));
    ASSERT_TRUE(SauveConfigMateriel());
    Prefs.AutoPlay = 1;
    SauvePreferences();
    InitPreferences();
    {
        DocumentLecture d(2, 1, 120);
        const int16_t i = CreeInstrument(d.partition, 0, "piano", kSortieZels);
        (*d.Portee(0))->indexInstrument = i;
        AjouteNotes(d.Portee(0), {{69, kTicksNoire, 0}, {72, kTicksNoire, 0}, {76, kTicksRonde / 2, 0}});
        ASSERT_TRUE(SauveDocumentNatifChemin(d.doc, (dossier_ + "/joue.zel").c_str(), kVersionFormatPlusRecente, false));
    }

    ChildProcess p;
    ASSERT_TRUE(Lance(p, {"joue.zel"}));
    std::string ligne;
    ASSERT_TRUE(ReadLineStartingWith(p, "[joue.zel]", ligne, 240000)) << p.Stderr();

    // Sound reaches the device: samples that are not all zero, and enough
    // of them after the first loud one for the note below (the device
    // plays at the real rate, so they come in over a fifth of a second).
    // The first note is the A at 440 Hz (16-bit stereo frames at 44100 Hz).
    size_t sonores = 0;
    std::vector<double> gauche;
    size_t debut = 0;
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while ((sonores < 2000 || debut + 500 + 8000 > gauche.size()) && std::chrono::steady_clock::now() < limite) {
        usleep(200000);
        const std::string octets = Lit(brut);
        sonores = 0;
        for (size_t k = 0; k + 1 < octets.size(); k += 2)
            sonores += octets[k] != 0 || octets[k + 1] != 0;
        gauche.clear();
        for (size_t k = 0; k + 3 < octets.size(); k += 4)
            gauche.push_back((int16_t)((uint8_t)octets[k] | (uint8_t)octets[k + 1] << 8));
        debut = 0;
        while (debut < gauche.size() && std::fabs(gauche[debut]) < 50)
            debut++;
    }
    ASSERT_GE(sonores, 2000u) << "the device heard " << Lit(brut).size() << " bytes\n" << p.Stderr();
    ASSERT_LE(debut + 500 + 8000, gauche.size());
    const std::vector<double> note(gauche.begin() + (long)debut + 500, gauche.begin() + (long)debut + 8500);
    EXPECT_GT(Amplitude(note, 440), 10 * Amplitude(note, 523)) << "A4 rather than the C after it";
    EXPECT_GT(Amplitude(note, 440), 10 * Amplitude(note, 330));

    unsigned long fenetre = 0;
    for (int essai = 0; essai < 100 && !fenetre; essai++, usleep(100000))
        fenetre = FenetreX();
    EXPECT_NE(fenetre, 0u);
    p.Signal(SIGKILL);
    p.Wait(10000);
}

namespace {

// Whether the window shows the five lines of the score's staff.
bool MontrePortee(unsigned long fenetre)
{
    ScreenImage image;
    return CaptureWindow(fenetre, image) && CinqLignesRegulieres(LignesSombres(image, 160, 560, 40, image.height));
}

// Waits up to ten seconds for the staff to show (or to be gone).
bool AttendPortee(unsigned long fenetre, bool visible)
{
    for (int essai = 0; essai < 50; essai++, usleep(200000))
        if (MontrePortee(fenetre) == visible)
            return true;
    return false;
}

// The save question's buttons stand in a row above its bottom edge, the
// first on the right: a point on the leftmost button's label, or false when
// no question shows.
bool PointTroisiemeBouton(unsigned long fenetre, int *x, int *y)
{
    ScreenImage image;
    programme::BoiteQuestion boite;
    if (!CaptureWindow(fenetre, image) || !programme::TrouveQuestion(image, &boite) ||
        !programme::PremierBouton(image, boite, x, y))
        return false;
    *x += 12;
    return true;
}

// Waits up to ten seconds for the window to have closed: neither its staff
// nor the question shows, twice 200 ms apart. The question over the staff
// hides it too, and an alert sliding out still covers part of it.
bool AttendFermeture(unsigned long fenetre)
{
    int x = 0, y = 0, vides = 0;
    for (int essai = 0; essai < 50 && vides < 2; essai++, usleep(200000))
        vides = !MontrePortee(fenetre) && !PointTroisiemeBouton(fenetre, &x, &y) ? vides + 1 : 0;
    return vides == 2;
}

// Waits up to ten seconds for the file to be written after `date`.
bool AttendEcriture(const std::string &fichier, time_t date)
{
    struct stat st;
    for (int essai = 0; essai < 50; essai++, usleep(200000))
        if (stat(fichier.c_str(), &st) == 0 && st.st_mtime > date)
            return true;
    return false;
}

} // namespace

// Closing a changed score asks first: Escape keeps the window, "don't
// save" closes it and leaves the file as it was, Return saves it.
TEST_F(Programme, ClosingAChangedScoreAsksWhetherToSave)
{
    const std::string fichier = dossier_ + "/x.zel";
    const std::string avant = Lit(fichier);
    ChildProcess p;
    ASSERT_TRUE(Lance(p, {"x.zel"}));
    std::string ligne;
    ASSERT_TRUE(ReadLineStartingWith(p, "*** Brevano Init time", ligne, 240000)) << p.Stderr();
    unsigned long fenetre = 0;
    for (int essai = 0; essai < 100 && !fenetre; essai++, usleep(100000))
        fenetre = FenetreX();
    ASSERT_NE(fenetre, 0u);
    ASSERT_TRUE(AttendPortee(fenetre, true));
    RunXdotool({"mousemove", "--window", std::to_string(fenetre), "300", "140"});

    // Options > Status Band (Ctrl+R) changes the document; Ctrl+W asks.
    RunXdotool({"key", "ctrl+r"});
    RunXdotool({"key", "ctrl+w"});
    int x = 0, y = 0;
    bool question = false;
    for (int essai = 0; essai < 50 && !question; essai++, usleep(200000))
        question = PointTroisiemeBouton(fenetre, &x, &y);
    ASSERT_TRUE(question) << p.Stderr();
    RunXdotool({"key", "Escape"});
    usleep(1000000);
    EXPECT_FALSE(PointTroisiemeBouton(fenetre, &x, &y)) << "the question is gone";
    EXPECT_TRUE(AttendPortee(fenetre, true)) << "Escape keeps the window";

    // Asked again, the third button gives the changes up.
    RunXdotool({"key", "ctrl+w"});
    question = false;
    for (int essai = 0; essai < 50 && !question; essai++, usleep(200000))
        question = PointTroisiemeBouton(fenetre, &x, &y);
    ASSERT_TRUE(question);
    ScreenImage image;
    CaptureWindow(fenetre, image);
    WritePngArtifact("Programme-save-question", image.width, image.height, image.rgb);
    RunXdotool({"mousemove", "--window", std::to_string(fenetre), std::to_string(x), std::to_string(y), "click", "1"});
    EXPECT_TRUE(AttendFermeture(fenetre)) << "the window closes";
    EXPECT_EQ(Lit(fichier), avant) << "nothing was saved";

    // Opened again by a second start, changed, and closed with Return: saved.
    ChildProcess second;
    ASSERT_TRUE(Lance(second, {fichier}));
    EXPECT_EQ(second.Wait(240000), 0) << second.Stderr();
    ASSERT_TRUE(AttendPortee(fenetre, true)) << p.Stderr();
    struct stat st;
    ASSERT_EQ(stat(fichier.c_str(), &st), 0);
    const time_t date = st.st_mtime;
    sleep(1);
    RunXdotool({"mousemove", "--window", std::to_string(fenetre), "300", "140"});
    RunXdotool({"key", "ctrl+r"});
    RunXdotool({"key", "ctrl+w"});
    question = false;
    for (int essai = 0; essai < 50 && !question; essai++, usleep(200000))
        question = PointTroisiemeBouton(fenetre, &x, &y);
    ASSERT_TRUE(question);
    RunXdotool({"key", "Return"});
    EXPECT_TRUE(AttendEcriture(fichier, date)) << "the file was written";
    EXPECT_TRUE(AttendFermeture(fenetre)) << "the window closes";
    SDoc *relu = OuvreDocumentNatifChemin(fichier.c_str());
    ASSERT_NE(relu, nullptr) << "the saved file reads back";
    EXPECT_EQ((*relu->partitionCourante)->nbPortees, 1);
    LibereDocumentNatif(relu);
    p.Signal(SIGKILL);
    p.Wait(10000);
}

}  // namespace brevano_test
