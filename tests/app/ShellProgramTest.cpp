// Launching the whole program as a user does: options that end a launch at
// once, a launch without a display, one instance per display, the file
// named on the command line in front of the reopened ones, and the offer
// to reopen the documents of a crashed run. Each test has its own X
// server; the program is driven with xdotool only.
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreFiles.h"
#include "ChildProcess.h"
#include "PartitionVideTestSupport.h"
#include "MetriquesPortee.h"
#include "PngArtifacts.h"
#include "Portees.h"
#include "ReglagesTestSupport.h"
#include "ProgrammeTestSupport.h"
#include "XvfbDisplay.h"
#include "XvfbServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace shell_program_test {

namespace {

using namespace programme;

const int kStartMs = 240000;

// The emergency list a crash leaves, wherever the documents folder is.
std::string ListeSecours()
{
    std::error_code e;
    for (auto it = std::filesystem::recursive_directory_iterator(getenv("HOME"), e);
         it != std::filesystem::recursive_directory_iterator(); it.increment(e))
        if (it->path().filename() == "emergency_activated.txt")
            return it->path().string();
    return "";
}

// True once the program has ended (Wait reaps it and forgets its pid).
bool Fini(ChildProcess &p) { return !p.Running(); }

class Lancement : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string bin;
        ASSERT_NO_FATAL_FAILURE(PrepareEcranNuSon(x_, 1280, 1024, &home_, &bin));
        programme_ = bin + "/brevano";
        dossier_ = home_ + "/scores";
        ASSERT_EQ(mkdir(dossier_.c_str(), 0755), 0);
        for (const char *nom : {"a.zel", "b.zel", "x.zel"})
            ASSERT_TRUE(EcritPartitionUnePortee(dossier_ + "/" + nom)) << nom;
        ASSERT_EQ(chdir(dossier_.c_str()), 0);
    }

    bool Lance(ChildProcess &p, const std::vector<std::string> &args)
    {
        std::vector<std::string> argv{"brevano"};
        argv.insert(argv.end(), args.begin(), args.end());
        SansDocumentAuDemarrage();
        return p.Start(programme_, argv, {"ASAN_OPTIONS=detect_leaks=0"});
    }

    // The program's top-level window on the current display, 0 when none
    // shows within the wait.
    unsigned long Fenetre()
    {
        return FenetreProgramme();
    }

    // Types keys into the window until the quit ends the program.
    int Quitte(ChildProcess &p, unsigned long fenetre)
    {
        return QuitteProgramme(p, fenetre, 300, 300);
    }

    // Clicks into the middle of the front score's staff: the note tool
    // puts a note there.
    bool AjouteNote(unsigned long fenetre)
    {
        ScreenImage image;
        for (int essai = 0; essai < 100; essai++, usleep(200000)) {
            if (!CaptureWindow(fenetre, image))
                continue;
            const std::vector<int> lignes = LignesPortee(image, 300, 600);
            if (lignes.size() < 5) {
                if (essai == 99)
                    WritePngArtifact("Lancement-no-staff", image.width, image.height, image.rgb);
                continue;
            }
            RunXdotool({"mousemove", "--window", std::to_string(fenetre), "420", std::to_string(lignes[2]), "click", "1"});
            return true;
        }
        return false;
    }

    XvfbDisplay x_;
    std::string home_, programme_, dossier_;
};

} // namespace

// --help and --version answer on standard output and end with 0; an
// unknown option is refused on standard error with 2. None of them needs
// a display or opens a window.
TEST_F(Lancement, OptionsEndTheLaunchAtOnce)
{
    unsetenv("DISPLAY");
    const struct {
        const char *option;
        int statut;
        const char *sortie, *erreur;
    } cas[] = {
        {"--help", 0, "Usage: brevano", ""},
        {"--version", 0, "Brevano ", ""},
        {"--frobnicate", 2, "", "unknown option '--frobnicate'"},
    };
    for (const auto &c : cas) {
        ChildProcess p;
        ASSERT_TRUE(Lance(p, {c.option, "a.zel"}));
        std::string sortie, ligne;
        while (p.ReadLine(ligne, 30000))
            sortie += ligne + "\n";
        EXPECT_EQ(p.Wait(30000), c.statut) << c.option;
        const std::string erreur = p.Stderr();
        if (*c.sortie)
            EXPECT_EQ(sortie.rfind(c.sortie, 0), 0u) << c.option << ": " << sortie;
        else
            EXPECT_EQ(sortie, "") << c.option;
        if (*c.erreur) {
            EXPECT_NE(erreur.find(c.erreur), std::string::npos) << erreur;
            EXPECT_NE(erreur.find("Usage: brevano"), std::string::npos) << erreur;
        } else {
            EXPECT_EQ(erreur, "") << c.option;
        }
    }
}

// Without a display the launch says so and ends with 1 at once, claiming
// nothing: the next launch with a display is the instance and opens its
// own file.
TEST_F(Lancement, WithoutADisplayTheLaunchEndsAndTheNextOneStarts)
{
    unsetenv("DISPLAY");
    ChildProcess perdu;
    ASSERT_TRUE(Lance(perdu, {"a.zel"}));
    EXPECT_EQ(perdu.Wait(60000), 1);
    EXPECT_NE(perdu.Stderr().find("Cannot open display"), std::string::npos) << perdu.Stderr();
    setenv("DISPLAY", x_.Name().c_str(), 1);

    ChildProcess p;
    ASSERT_TRUE(Lance(p, {"b.zel"}));
    std::string ligne;
    std::vector<std::string> vues;
    ASSERT_TRUE(ReadLineStartingWith(p, "*** Brevano Init time", ligne, kStartMs, &vues)) << p.Stderr();
    // Only the file of the launch that went on opens.
    for (const std::string &v : vues)
        EXPECT_NE(v, "[a.zel]");
    EXPECT_NE(std::find(vues.begin(), vues.end(), "[b.zel]"), vues.end());
    EXPECT_EQ(Quitte(p, Fenetre()), 0) << p.Stderr();
}

// One instance per user and display: a launch on another display starts
// an instance of its own with its own file; a second launch on the first
// display hands its file over, says so and ends.
TEST_F(Lancement, OneInstancePerDisplay)
{
    ChildProcess premier;
    ASSERT_TRUE(Lance(premier, {"a.zel"}));
    std::string ligne;
    ASSERT_TRUE(ReadLineStartingWith(premier, "*** Brevano Init time", ligne, kStartMs)) << premier.Stderr();

    XvfbDisplay autre;
    ASSERT_TRUE(autre.Start(1280, 1024)); // DISPLAY now names it
    ChildProcess ailleurs;
    ASSERT_TRUE(Lance(ailleurs, {"b.zel"}));
    std::vector<std::string> vues;
    ASSERT_TRUE(ReadLineStartingWith(ailleurs, "*** Brevano Init time", ligne, kStartMs, &vues)) << ailleurs.Stderr();
    EXPECT_NE(std::find(vues.begin(), vues.end(), "[b.zel]"), vues.end());
    EXPECT_EQ(Quitte(ailleurs, Fenetre()), 0) << ailleurs.Stderr();

    setenv("DISPLAY", x_.Name().c_str(), 1);
    ChildProcess second;
    ASSERT_TRUE(Lance(second, {"x.zel"}));
    EXPECT_EQ(second.Wait(kStartMs), 0) << second.Stderr();
    EXPECT_NE(second.Stderr().find("Opened in the running Tivane Companion (display " + x_.Name() + ")"),
              std::string::npos)
        << second.Stderr();
    EXPECT_TRUE(ReadLineStartingWith(premier, "[x.zel]", ligne, 60000)) << premier.Stderr();

    // An instance that does not drain its queue (stopped here) takes ten
    // documents; a launch handing it twelve says the last two were not
    // opened and fails, rather than report them opened. Going on, the
    // instance opens the ten.
    ASSERT_EQ(kill(premier.Pid(), SIGSTOP), 0);
    std::vector<std::string> douze;
    for (int i = 0; i < 12; i++) {
        douze.push_back("f" + std::to_string(i) + ".zel");
        ASSERT_TRUE(EcritPartitionUnePortee(dossier_ + "/" + douze.back()));
    }
    ChildProcess plein;
    ASSERT_TRUE(Lance(plein, douze));
    const int statut = plein.Wait(kStartMs);
    kill(premier.Pid(), SIGCONT);
    EXPECT_EQ(statut, 1) << plein.Stderr();
    EXPECT_NE(plein.Stderr().find("/f11.zel\" over to the running instance"), std::string::npos) << plein.Stderr();
    EXPECT_NE(plein.Stderr().find("Not everything was opened in the running Tivane Companion"), std::string::npos)
        << plein.Stderr();
    EXPECT_EQ(plein.Stderr().find("Opened in the running"), std::string::npos) << plein.Stderr();
    std::set<std::string> ouverts;
    while (ouverts.size() < 10 && ReadLineStartingWith(premier, "[f", ligne, 60000))
        ouverts.insert(ligne);
    EXPECT_EQ(ouverts.size(), 10u) << premier.Stderr();
    EXPECT_EQ(ouverts.count("[f11.zel]"), 0u);
    EXPECT_EQ(Quitte(premier, Fenetre()), 0) << premier.Stderr();
}

// The previous session's list names a.zel; the launch names b.zel. Both
// open, b.zel in front: a note clicked into the front score and Ctrl+S
// change b.zel and leave a.zel as it was. Nothing else of the folder opens.
TEST_F(Lancement, NamedFileOpensInFrontOfTheReopenedOnes)
{
    std::string liste("3.02PART", 8);
    std::string titre("a.zel"), dossier(dossier_ + "/");
    titre.resize(780, '\0');
    dossier.resize(780, '\0');
    const int16_t volume = 0;
    const uint32_t id = 0;
    liste += titre + std::string((const char *)&volume, 2) + std::string((const char *)&id, 4) + dossier;
    Ecrit(Reglage("AUTOLOAD.CFG"), liste);
    const std::string a = Lit(dossier_ + "/a.zel"), b = Lit(dossier_ + "/b.zel");

    ChildProcess p;
    ASSERT_TRUE(Lance(p, {"b.zel"}));
    std::string ligne;
    std::vector<std::string> vues;
    ASSERT_TRUE(ReadLineStartingWith(p, "*** Brevano Init time", ligne, kStartMs, &vues)) << p.Stderr();
    const unsigned long fenetre = Fenetre();
    ASSERT_NE(fenetre, 0u);
    ASSERT_TRUE(AjouteNote(fenetre));
    ScreenImage image;
    if (CaptureWindow(fenetre, image))
        WritePngArtifact("Lancement-named-file-in-front", image.width, image.height, image.rgb);
    bool ecrit = false;
    for (int essai = 0; essai < 60 && !ecrit; essai++) {
        RunXdotool({"key", "ctrl+s"});
        usleep(500000);
        ecrit = Lit(dossier_ + "/b.zel") != b;
    }
    ASSERT_TRUE(ecrit) << "b.zel was not saved";
    EXPECT_EQ(Lit(dossier_ + "/a.zel"), a);
    // Behind it, the reopened a.zel: once b.zel is closed it takes a note
    // and a save of its own.
    const long long avant = ActiviteProcessus(p.Pid()).ns;
    RunXdotool({"key", "ctrl+w"});
    AttendRepos(p.Pid(), {x_.ServerPid()}, avant, 100, 5000); // b.zel closed
    ASSERT_TRUE(AjouteNote(fenetre));
    ecrit = false;
    for (int essai = 0; essai < 60 && !ecrit; essai++) {
        RunXdotool({"key", "ctrl+s"});
        usleep(500000);
        ecrit = Lit(dossier_ + "/a.zel") != a;
    }
    EXPECT_TRUE(ecrit) << "a.zel was not open behind b.zel";
    for (const std::string &v : vues)
        EXPECT_EQ(v.find("x.zel"), std::string::npos) << v;
    EXPECT_EQ(Quitte(p, fenetre), 0) << p.Stderr();
}

namespace {

// The size of a window as xdotool reports it ("Geometry: WxH").
std::string Taille(unsigned long fenetre)
{
    const std::string g = RunProgram({"xdotool", "getwindowgeometry", std::to_string(fenetre)});
    const size_t at = g.find("Geometry: ");
    return at == std::string::npos ? "" : g.substr(at + 10, g.find('\n', at) - at - 10);
}

// A start after a crash: the questions hold the start until they are
// answered, and the emergency copies are still there while they wait. The
// key answers every question the same way.
void AttendQuestionsEtRepond(ChildProcess &p, const std::string &touche)
{
    std::string ligne;
    ASSERT_TRUE(ReadLineStartingWith(p, "*** Brevano Starting time", ligne, kStartMs)) << p.Stderr();
    EXPECT_FALSE(ReadLineStartingWith(p, "*** Brevano Init time", ligne, 10000)) << "no question was asked";
    EXPECT_NE(ListeSecours(), "") << "the copies went before the answer";
    // A crash report answered yes opens the support mail composer with the
    // crash files before the copies are offered: it is cancelled, and the
    // second question answered.
    bool demarre = false;
    bool rapportRepondu = false;
    for (int essai = 0; essai < 400 && !demarre; essai++) {
        size_t questions = 0;
        const std::string erreurs = p.Stderr();
        for (size_t k = erreurs.find("Question: "); k != std::string::npos; k = erreurs.find("Question: ", k + 1))
            questions++;
        const bool composeur = touche == "Return" && questions == 1 && rapportRepondu;
        RunXdotool({"key", composeur ? std::string("Escape") : touche});
        rapportRepondu = rapportRepondu || questions == 1;
        demarre = ReadLineStartingWith(p, "*** Brevano Init time", ligne, 500);
    }
    ASSERT_TRUE(demarre) << p.Stderr();
}

} // namespace

class Secours : public Lancement {
protected:
    // Opens x.zel, puts a note into it and ends the run with `fin` (a
    // signal to the program, or the loss of its X server when 0). The
    // main window's size while it ran goes to *taille.
    void ExecutionInterrompue(int signal, std::string *taille = nullptr, std::string *erreurs = nullptr)
    {
        pid_t serveur = -1;
        const std::string ecran = StartXvfbServer(1280, 1024, &serveur);
        ASSERT_NE(ecran, "");
        setenv("DISPLAY", ecran.c_str(), 1);
        ChildProcess p;
        ASSERT_TRUE(Lance(p, {"x.zel"}));
        std::string ligne;
        ASSERT_TRUE(ReadLineStartingWith(p, "*** Brevano Init time", ligne, kStartMs)) << p.Stderr();
        const unsigned long fenetre = Fenetre();
        ASSERT_NE(fenetre, 0u);
        if (taille)
            *taille = Taille(fenetre);
        const long long avant = ActiviteProcessus(p.Pid()).ns;
        ASSERT_TRUE(AjouteNote(fenetre));
        // The click reaches the score: the program, with its display
        // server, at rest after it.
        AttendRepos(p.Pid(), {serveur}, avant, 100, 5000);
        if (signal) {
            // The crash box comes once the documents are saved; Return
            // closes it, with no window manager to give it the keys.
            ASSERT_GT(p.Pid(), 0);
            p.Signal(signal);
            bool fini = false;
            for (int essai = 0; essai < 120 && !fini; essai++) {
                RunXdotool({"key", "Return"});
                p.Wait(500);
                fini = Fini(p);
            }
            if (!fini) {
                const char *bin = getenv("BREVANO_BINARY_DIR");
                RunProgram({"import", "-window", "root", std::string(bin ? bin : ".") + "/test-artifacts/Secours-crash-box.png"});
            }
            EXPECT_TRUE(fini) << "Return did not close the crash box";
        } else {
            kill(serveur, SIGKILL);
            EXPECT_EQ(p.Wait(60000), 1) << p.Stderr();
            EXPECT_NE(p.Stderr().find("The connection to the X display was lost"), std::string::npos) << p.Stderr();
        }
        for (int essai = 0; essai < 600 && !Fini(p); essai++)
            p.Wait(100);
        if (erreurs)
            *erreurs = p.Stderr();
        if (signal)
            kill(serveur, SIGKILL);
        waitpid(serveur, nullptr, 0);
        setenv("DISPLAY", x_.Name().c_str(), 1);
        ASSERT_NE(ListeSecours(), "") << p.Stderr();
    }
};

// A crash with a changed score: the next start asks, Yes reopens the
// changed score under its own name (a save writes it over x.zel), and the
// start after that asks nothing.
TEST_F(Secours, CrashedRunIsOfferedAndReopenedChanged)
{
    const std::string original = Lit(dossier_ + "/x.zel");
    ExecutionInterrompue(SIGSEGV);
    ASSERT_FALSE(HasFailure());

    ChildProcess p;
    ASSERT_TRUE(Lance(p, {}));
    AttendQuestionsEtRepond(p, "Return");
    EXPECT_EQ(ListeSecours(), "");
    // A crash offers its report, then the copy.
    EXPECT_NE(p.Stderr().find("Question: Brevano did not close normally last time. Send a crash report"),
              std::string::npos)
        << p.Stderr();
    const unsigned long fenetre = Fenetre();
    RunXdotool({"mousemove", "--window", std::to_string(fenetre), "300", "300"});
    bool ecrit = false;
    for (int essai = 0; essai < 60 && !ecrit; essai++) {
        RunXdotool({"key", "ctrl+s"});
        usleep(500000);
        ecrit = Lit(dossier_ + "/x.zel") != original;
    }
    EXPECT_TRUE(ecrit) << "the reopened score was not the changed x.zel";
    EXPECT_EQ(Quitte(p, fenetre), 0) << p.Stderr();

    ChildProcess encore;
    ASSERT_TRUE(Lance(encore, {}));
    std::string ligne;
    EXPECT_TRUE(ReadLineStartingWith(encore, "*** Brevano Init time", ligne, kStartMs)) << encore.Stderr();
    EXPECT_EQ(Quitte(encore, Fenetre()), 0) << encore.Stderr();
}

// No to both questions: the copies go once answered, and the score on
// disk is the one last saved.
TEST_F(Secours, DeclinedCopiesGoOnlyAfterTheAnswer)
{
    const std::string original = Lit(dossier_ + "/x.zel");
    ExecutionInterrompue(SIGSEGV);
    ASSERT_FALSE(HasFailure());
    ChildProcess p;
    ASSERT_TRUE(Lance(p, {}));
    AttendQuestionsEtRepond(p, "Escape");
    EXPECT_EQ(ListeSecours(), "");
    EXPECT_EQ(Lit(dossier_ + "/x.zel"), original);
    EXPECT_EQ(Quitte(p, Fenetre()), 0) << p.Stderr();
}

// The X server goes away under a changed score: the program ends with 1,
// the score is saved as after a crash and offered at the next start, and
// the main window keeps the size it had.
TEST_F(Secours, LostDisplaySavesTheDocumentsAndKeepsTheWindowSize)
{
    std::string taille;
    ExecutionInterrompue(0, &taille);
    ASSERT_FALSE(HasFailure());
    ChildProcess p;
    ASSERT_TRUE(Lance(p, {}));
    AttendQuestionsEtRepond(p, "Escape");
    const unsigned long fenetre = Fenetre();
    EXPECT_NE(taille, "");
    EXPECT_EQ(Taille(fenetre), taille);
    EXPECT_EQ(Quitte(p, fenetre), 0) << p.Stderr();
}

// The system's shutdown or the session's end (SIGTERM), a closed terminal
// (SIGHUP) and Ctrl+C (SIGINT) end a run with a changed score as a lost
// display does: the score is saved for the next start, which offers it and
// asks nothing about a crash report; Yes reopens the changed score, and a
// save writes it over x.zel.
class SecoursSignal : public Secours, public ::testing::WithParamInterface<int> {};

TEST_P(SecoursSignal, SavesTheDocumentsForTheNextStart)
{
    const int signal = GetParam();
    const std::string original = Lit(dossier_ + "/x.zel");
    std::string erreurs;
    ExecutionInterrompue(signal, nullptr, &erreurs);
    ASSERT_FALSE(HasFailure());
    EXPECT_NE(erreurs.find("Ended by signal " + std::to_string(signal)), std::string::npos) << erreurs;

    ChildProcess p;
    ASSERT_TRUE(Lance(p, {}));
    AttendQuestionsEtRepond(p, "Return");
    EXPECT_EQ(ListeSecours(), "");
    // The copy is offered, and nothing else: no crash report for an end
    // that was asked for.
    EXPECT_NE(p.Stderr().find("Question: Brevano did not close normally last time. Reopen the scores"),
              std::string::npos)
        << p.Stderr();
    EXPECT_EQ(p.Stderr().find("Send a crash report"), std::string::npos) << p.Stderr();
    const unsigned long fenetre = Fenetre();
    RunXdotool({"mousemove", "--window", std::to_string(fenetre), "300", "300"});
    bool ecrit = false;
    for (int essai = 0; essai < 60 && !ecrit; essai++) {
        RunXdotool({"key", "ctrl+s"});
        usleep(500000);
        ecrit = Lit(dossier_ + "/x.zel") != original;
    }
    EXPECT_TRUE(ecrit) << "the reopened score was not the changed x.zel";
    EXPECT_EQ(Quitte(p, fenetre), 0) << p.Stderr();
}

INSTANTIATE_TEST_SUITE_P(Fin, SecoursSignal, ::testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const ::testing::TestParamInfo<int> &i) {
                             return std::string(i.param == SIGTERM ? "Term" : i.param == SIGHUP ? "Hangup" : "Interrupt");
                         });

// The untitled score a first start shows (the settings as a person has
// them), changed and then ended by SIGTERM: its copy is listed as a shown
// window, and the next start reopens it.
TEST_F(Secours, TheUntitledStartScoreIsSavedAndReopened)
{
    pid_t serveur = -1;
    const std::string ecran = StartXvfbServer(1280, 1024, &serveur);
    ASSERT_NE(ecran, "");
    setenv("DISPLAY", ecran.c_str(), 1);
    ChildProcess p;
    ASSERT_TRUE(p.Start(programme_, {"brevano"}, {"ASAN_OPTIONS=detect_leaks=0"}));
    std::string ligne;
    ASSERT_TRUE(ReadLineStartingWith(p, "*** Brevano Init time", ligne, kStartMs)) << p.Stderr();
    const unsigned long fenetre = Fenetre();
    ASSERT_NE(fenetre, 0u);
    const long long avant = ActiviteProcessus(p.Pid()).ns;
    ASSERT_TRUE(AjouteNote(fenetre));
    AttendRepos(p.Pid(), {serveur}, avant, 100, 5000);
    ASSERT_GT(p.Pid(), 0);
    p.Signal(SIGTERM);
    p.Wait(60000);
    const std::string liste = ListeSecours();
    ASSERT_NE(liste, "") << p.Stderr();
    const std::string texte = Lit(liste);
    const size_t document = texte.find("TYPE Document");
    ASSERT_NE(document, std::string::npos) << texte;
    const std::string entree = texte.substr(document, texte.find("\n\n", document) - document);
    EXPECT_EQ(entree.find("HIDE 1"), std::string::npos) << entree;
    EXPECT_NE(entree.find("LOAD 1"), std::string::npos) << entree;

    ChildProcess encore;
    ASSERT_TRUE(encore.Start(programme_, {"brevano"}, {"ASAN_OPTIONS=detect_leaks=0"}));
    AttendQuestionsEtRepond(encore, "Return");
    EXPECT_EQ(ListeSecours(), "");
    ScreenImage image;
    size_t lignes = 0;
    for (int essai = 0; essai < 50 && lignes < 5; essai++, usleep(200000))
        if (CaptureWindow(Fenetre(), image))
            lignes = LignesPortee(image, 300, 600).size();
    EXPECT_GE(lignes, 5u) << "the changed score was reopened";
    // Still unsaved, the score would ask before a quit: the run ends here.
    if (encore.Pid() > 0) {
        encore.Signal(SIGKILL);
        encore.Wait(10000);
    }
    kill(serveur, SIGKILL);
    waitpid(serveur, nullptr, 0);
    setenv("DISPLAY", x_.Name().c_str(), 1);
}

// A run with the leak check on, from a score opened to the quit: the
// menu-help handlers of the menu bar's menus are removed at exit, so none
// of them is reported as leaked (the fontconfig cache is not ours).
TEST_F(Lancement, QuitLeavesNoMenuHelpHandlerBehind)
{
    const std::string suppressions = home_ + "/lsan.supp";
    Ecrit(suppressions, "leak:libfontconfig.so\n");
    ChildProcess p;
    SansDocumentAuDemarrage();
    ASSERT_TRUE(p.Start(programme_, {"brevano", "a.zel"},
                        {"ASAN_OPTIONS=detect_leaks=1", "LSAN_OPTIONS=suppressions=" + suppressions}));
    std::string ligne;
    ASSERT_TRUE(ReadLineStartingWith(p, "*** Brevano Init time", ligne, kStartMs)) << p.Stderr();
    const unsigned long fenetre = Fenetre();
    ASSERT_NE(fenetre, 0ul);
    ASSERT_NE(Quitte(p, fenetre), -1) << p.Stderr();
    const std::string erreurs = p.Stderr();
    EXPECT_NE(erreurs.find("ExitApplication"), std::string::npos) << erreurs;
    EXPECT_EQ(erreurs.find("InstalleAideMenus"), std::string::npos) << erreurs;
    EXPECT_EQ(erreurs.find("InstallEventHandler"), std::string::npos) << erreurs;
}

// A FIFO named as a score would hang the open: it is refused with an
// alert, which Return closes, and the program goes on to quit on Ctrl+Q.
TEST_F(Lancement, AFifoIsRefusedAndTheProgramGoesOn)
{
    ASSERT_EQ(mkfifo((dossier_ + "/p.zel").c_str(), 0600), 0);
    ChildProcess p;
    ASSERT_TRUE(Lance(p, {"p.zel"}));
    std::string ligne;
    ASSERT_TRUE(ReadLineStartingWith(p, "[p.zel]", ligne, kStartMs)) << p.Stderr();
    bool demarre = false;
    for (int essai = 0; essai < 400 && !demarre; essai++) {
        RunXdotool({"key", "Return"});
        demarre = ReadLineStartingWith(p, "*** Brevano Init time", ligne, 500);
    }
    ASSERT_TRUE(demarre) << p.Stderr();
    EXPECT_NE(p.Stderr().find("p.zel"), std::string::npos) << p.Stderr();
    EXPECT_EQ(Quitte(p, Fenetre()), 0) << p.Stderr();
}

// Ten launches at the same moment on one display, each naming its own
// file: exactly one goes on and opens all ten; the others hand over and
// end with 0.
TEST_F(Lancement, SimultaneousLaunchesLeaveOneInstanceWithEveryFile)
{
    const int kLancements = 10;
    std::vector<std::unique_ptr<ChildProcess>> lancements;
    for (int i = 0; i < kLancements; i++) {
        const std::string nom = "d" + std::to_string(i) + ".zel";
        ASSERT_TRUE(EcritPartitionUnePortee(dossier_ + "/" + nom));
        lancements.emplace_back(new ChildProcess);
    }
    for (int i = 0; i < kLancements; i++)
        ASSERT_TRUE(Lance(*lancements[i], {"d" + std::to_string(i) + ".zel"}));
    // Until every launch but one has ended (the one left is the instance,
    // which goes on): a quarter of the start's bound at most.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartMs / 4);
    // Ended and not yet reaped, left for Wait to collect.
    auto termine = [](ChildProcess &l) {
        siginfo_t info;
        memset(&info, 0, sizeof info);
        return l.Pid() <= 0 || (waitid(P_PID, (id_t)l.Pid(), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid != 0);
    };
    auto enMarche = [&] {
        int n = 0;
        for (auto &l : lancements)
            n += !termine(*l);
        return n;
    };
    while (enMarche() > 1 && std::chrono::steady_clock::now() < limite)
        usleep(100000);
    ChildProcess *instance = nullptr;
    int restantes = 0;
    for (auto &l : lancements) {
        const int statut = termine(*l) ? l->Wait(kStartMs / 4) : -1;
        if (Fini(*l)) {
            EXPECT_EQ(statut, 0) << l->Stderr();
            EXPECT_NE(l->Stderr().find("Opened in the running"), std::string::npos) << l->Stderr();
        } else {
            instance = l.get();
            restantes++;
        }
    }
    ASSERT_EQ(restantes, 1);
    std::set<std::string> ouverts;
    std::string ligne;
    while (ouverts.size() < (size_t)kLancements && instance->ReadLine(ligne, 120000))
        if (ligne.size() > 2 && ligne[0] == '[' && ligne.back() == ']')
            ouverts.insert(ligne.substr(1, ligne.size() - 2));
    std::set<std::string> attendus;
    for (int i = 0; i < kLancements; i++)
        attendus.insert("d" + std::to_string(i) + ".zel");
    EXPECT_EQ(ouverts, attendus) << instance->Stderr();
    EXPECT_EQ(Quitte(*instance, Fenetre()), 0) << instance->Stderr();
}

}  // namespace shell_program_test
