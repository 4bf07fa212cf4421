// The whole program with one palette opened where a test wants it: a
// first run writes the palette layout, the palette's block is then opened
// over a rectangle of the test's choosing, and the program runs again.
// Driven with xdotool only.
#pragma once

#include "ChildProcess.h"
#include "PngArtifacts.h"
#include "ProgrammeTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace programme {

// The layout with one palette's block opened over the global rectangle
// (x, y, x + l, y + h): its Open, Posx, Poxy, Taillex and Tailley lines
// rewritten.
inline std::string OuvreBloc(const std::string &texte, const std::string &bloc, int x, int y, int l, int h)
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

class PaletteProgramme : public ::testing::Test {
protected:
    enum { kDemarrageMs = 240000 };
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PrepareAffichageSon(x_, 1600, 1200, &home_, &bin_));
        programme_ = bin_ + "/brevano";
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

    // Runs the program on a score and waits for its staff to show: its
    // lines are read again short of where the palettes a layout reopens
    // stand when those cover them.
    void Lance(const std::string &fichier)
    {
        lignes_.clear();
        ASSERT_TRUE(p_.Start(programme_, {"brevano", fichier}, environnement_));
        std::string ligne;
        ASSERT_TRUE(ReadLineStartingWith(p_, "*** Brevano Init time", ligne, kDemarrageMs)) << p_.Stderr();
        fenetre_ = FenetreProgramme(100);
        ASSERT_NE(fenetre_, 0u);
        for (int essai = 0; essai < 300 && lignes_.size() < 5; essai++, usleep(200000)) {
            ScreenImage image;
            if (CaptureWindow(fenetre_, image)) {
                lignes_ = LignesPortee(image, 250, 600);
                if (lignes_.size() < 5)
                    lignes_ = LignesPortee(image, 250, 450);
            }
        }
        if (lignes_.size() < 5u) {
            ScreenImage image;
            if (CaptureWindow(fenetre_, image))
                WritePngArtifact("Lance-no-staff", image.width, image.height, image.rgb);
        }
        ASSERT_GE(lignes_.size(), 5u) << "no staff shows";
    }
    // A first run on the score writes the layout; the palette's block is
    // opened over (x, y, l, h), then the program runs again. The layout
    // file's path goes to `disposition_`.
    void LanceAvecPalette(const std::string &fichier, const std::string &bloc, int x, int y, int l, int h)
    {
        ASSERT_NO_FATAL_FAILURE(LanceAvecPalettes(fichier, {{bloc, x, y, l, h}}));
    }
    // A palette's block of the layout file opened at a place of the test's.
    struct PaletteOuverte {
        std::string bloc;
        int x, y, l, h;
    };
    // A first run writes the layout file; the blocks are opened in it and
    // the program started again.
    void LanceAvecPalettes(const std::string &fichier, const std::vector<PaletteOuverte> &palettes)
    {
        ASSERT_NO_FATAL_FAILURE(Lance(fichier));
        ASSERT_EQ(Quitte(), 0);
        disposition_ = Cherche(home_, "Palettes.cfg");
        ASSERT_FALSE(disposition_.empty());
        std::string texte = LitFichier(disposition_);
        for (const PaletteOuverte &p : palettes)
            texte = OuvreBloc(texte, p.bloc, p.x, p.y, p.l, p.h);
        std::ofstream(disposition_) << texte;
        for (const PaletteOuverte &p : palettes)
            ASSERT_EQ(CleBloc(LitFichier(disposition_), p.bloc, "Open"), 1) << LitFichier(disposition_);
        ASSERT_NO_FATAL_FAILURE(Lance(fichier));
    }
    int Quitte() { return QuitteProgramme(p_, fenetre_, 800, 600); }
    void Souris(int x, int y)
    {
        RunXdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(x), std::to_string(y)});
    }
    // The program's answer to what was sent once its run time was `avant`:
    // it, its display server and its window manager at rest (see
    // AttendRepos), for at least `auMoinsMs` and at most `auPlusMs`.
    bool Repos(long long avant, int auMoinsMs = 100, int auPlusMs = 5000) const
    {
        return AttendRepos(p_.Pid(), {x_.ServerPid(), x_.WindowManagerPid()}, avant, auMoinsMs, auPlusMs);
    }
    // An xdotool command (a pointer move, a key), then the program's answer
    // to it (see Repos).
    bool Xdotool(const std::vector<std::string> &commande, int auMoinsMs = 100, int auPlusMs = 5000)
    {
        const long long avant = ActiviteProcessus(p_.Pid()).ns;
        RunXdotool(commande);
        return Repos(avant, auMoinsMs, auPlusMs);
    }
    // The pointer moved to (x, y), and the program's answer to it.
    void SourisRepos(int x, int y)
    {
        Xdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(x), std::to_string(y)}, 50);
    }
    // A left click at (x, y) of the program's window, then the program's
    // answer to it: until it rests, up to five seconds on a loaded machine.
    // A click that starts what never rests (playing, recording) goes
    // through ClicSansRepos instead.
    void Clic(int x, int y)
    {
        const long long avant = ActiviteProcessus(p_.Pid()).ns;
        ClicSeul(x, y);
        Repos(avant);
        espace_.Apres(x, y);
    }
    // A click followed by a fixed pause.
    void ClicSansRepos(int x, int y)
    {
        ClicSeul(x, y);
        usleep(300000);
        espace_.Apres(x, y);
    }
    // The click alone, spaced from the last one near it (see EspaceClics).
    void ClicSeul(int x, int y)
    {
        espace_.Avant(x, y);
        RunXdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(x), std::to_string(y),
                    "click", "1"});
    }
    void Capture(const std::string &nom) { CaptureFenetre(fenetre_, nom); }

    XvfbDisplay x_;
    ChildProcess p_;
    unsigned long fenetre_ = 0;
    std::vector<int> lignes_;
    EspaceClics espace_;
    std::string home_, bin_, programme_, dossier_, disposition_;
    // What the program's environment gets besides this process's.
    std::vector<std::string> environnement_ = {"ASAN_OPTIONS=detect_leaks=0"};
};

} // namespace programme
