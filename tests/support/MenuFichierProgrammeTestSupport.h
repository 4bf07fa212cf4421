// A whole-program test through the File menu: its own display with a
// window manager, HOME made current, the program started with nothing to
// open (a first start shows a score of the piano model), keys, clicks,
// menus and submenus of the File title, names typed into the file
// selector, files awaited wherever the program's dialog put them, and the
// program killed if the test left it running.
#pragma once

#include "ChildProcess.h"
#include "Memory.h"
#include "MenuPanneauTestSupport.h"
#include "ProgrammeTestSupport.h"
#include "Resources.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace programme {

// File is the second title of the menu bar.
const size_t kTitreMenuFichier = 1;

// The folder icons of the file selector's side list, top to bottom: the
// middle of each, in window coordinates.
inline std::vector<std::pair<int, int>> DossiersSelecteur(const ScreenImage &image)
{
    auto bleu = [](const uint8_t *p) { return p[0] < 60 && p[1] > 190 && p[1] < 225 && p[2] > 235; };
    std::vector<std::pair<int, int>> r;
    // An icon's tab and body are a row apart: rows of blue closer than
    // three rows make one icon.
    int debut = -1, dernier = -1, x0 = 0;
    for (int y = 0; y < image.height; y++) {
        int premier = -1;
        for (int x = 60; x < image.width / 2 && premier < 0; x++)
            if (bleu(image.At(x, y)) && bleu(image.At(x + 4, y)))
                premier = x;
        if (premier >= 0) {
            if (debut < 0) {
                debut = y;
                x0 = premier;
            }
            dernier = y;
        } else if (debut >= 0 && y - dernier > 2) {
            r.push_back({x0 + 8, (debut + dernier) / 2});
            debut = -1;
        }
    }
    // The side list's icons share their column: other blue goes.
    std::vector<std::pair<int, int>> colonne;
    for (const auto &a : r) {
        int memes = 0;
        for (const auto &b : r)
            memes += std::abs(a.first - b.first) <= 2;
        if (memes >= 4)
            colonne.push_back(a);
    }
    return colonne;
}

// The text of item n (from 1) of menu resource `menu` in the program's
// Rsrc/Tivane.rsr; "" when there is none.
inline std::string ItemMenuRessource(const std::string &bin, int16_t menu, int n)
{
    const int16_t ref = OpenResFile((bin + "/Rsrc/Tivane.rsr").c_str());
    if (ref <= 0)
        return "";
    UseResFile(ref);
    std::string item;
    Handle h = Get1Resource(TELO_FOURCC('M', 'E', 'N', 'U'), menu);
    if (h && *h) {
        const uint8_t *p = (const uint8_t *)*h;
        const size_t taille = (size_t)GetHandleSize(h);
        size_t at = 14;
        if (at < taille)
            at += 1 + p[at];
        for (int k = 1; at < taille && p[at]; k++) {
            const std::string texte((const char *)p + at + 1, p[at]);
            at += 1 + p[at] + 4;
            if (k == n) {
                item = texte;
                break;
            }
        }
    }
    CloseResFile(ref);
    return item;
}

// Whether a menu item reads `nom` followed by an ellipsis (three dots, the
// Mac Roman or the UTF-8 one).
inline bool ItemAvecPoints(const std::string &item, const std::string &nom)
{
    return item == nom + "..." || item == nom + "\xC9" || item == nom + "\xE2\x80\xA6";
}

class ProgrammeMenuFichier : public ::testing::Test {
protected:
    // `argument`: what the program is started with; `prefixe`: the
    // captures' names.
    ProgrammeMenuFichier(const char *argument, const char *prefixe) : argument_(argument), prefixe_(prefixe) {}
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PrepareAffichage(x_, 1600, 1200, &home_, &bin_));
        ASSERT_EQ(chdir(home_.c_str()), 0);
        // Where the program's file selector and saves start.
        dossier_ = home_ + "/Zelvor Documents/Music";
    }
    void TearDown() override
    {
        if (p_.Pid() > 0 && p_.Running()) {
            CaptureFenetre(fenetre_, prefixe_ + "-end");
            p_.Signal(SIGKILL);
            p_.Wait(10000);
        }
    }
    // Starts the program with nothing to open: a first start shows a score
    // of the piano model.
    void Lance()
    {
        ASSERT_NO_FATAL_FAILURE(DemarreProgramme(p_, bin_, {argument_}, &fenetre_));
        ASSERT_TRUE(AttendCalme(fenetre_));
    }
    // A key, a pointer move, a click: each followed by the program's answer
    // to it (see AttendRepos) rather than a fixed pause; clicks in one
    // place spaced apart so that two never make a double click.
    void Touche(const std::string &touche) { XdotoolPuisRepos(p_, x_, {"key", touche}); }
    void Souris(int x, int y)
    {
        // At least 300 ms: a submenu opens once the pointer has rested on
        // its row that long, while the program sleeps.
        XdotoolPuisRepos(p_, x_, {"mousemove", "--window", std::to_string(fenetre_), std::to_string(x), std::to_string(y)},
                         300);
    }
    void Clic(int x, int y)
    {
        Souris(x, y);
        espace_.Avant(x, y);
        XdotoolPuisRepos(p_, x_, {"click", "1"});
        espace_.Apres(x, y);
    }
    void Ecarte() { Souris(10, 600); }
    // The program's whole answer to what was just sent: a file read, a
    // window, a message or a dialog opened and drawn, until the program,
    // its display server and its window manager rest (twenty seconds at
    // most, for a loaded machine).
    bool AttendReponse(int auMoinsMs = 300)
    {
        return AttendRepos(p_.Pid(), {x_.ServerPid(), x_.WindowManagerPid()}, 0, auMoinsMs, 20000);
    }
    // The menu under title `titre`: its pane, the screen and its text lines.
    PanneauMenu OuvreMenu(size_t titre, ScreenImage *image, std::vector<std::pair<int, int>> *lignes)
    {
        const PanneauMenu p = OuvreMenuTitre(fenetre_, titre, [this](int x, int y) { Clic(x, y); }, image);
        *lignes = LignesPanneau(*image, p);
        return p;
    }
    // Line `ligne` of the File menu, then row `rangee` of its submenu
    // (once its pane has opened at least 150 pixels down), the screen then
    // captured under that name.
    bool ChoisitSousMenuFichier(size_t ligne, size_t rangee, const std::string &capture)
    {
        std::string pourquoi;
        const bool ok = ChoisitSousMenu(
            fenetre_, kTitreMenuFichier, ligne, rangee, [this](int x, int y) { Souris(x, y); },
            [this](int x, int y) { Clic(x, y); }, &pourquoi, 150);
        CaptureFenetre(fenetre_, capture);
        if (!ok)
            fprintf(stderr, "%s: %s\n", capture.c_str(), pourquoi.c_str());
        // The dialog the row opens, drawn and resting.
        AttendRepos(p_.Pid(), {x_.ServerPid(), x_.WindowManagerPid()}, 0, 300, 10000);
        return ok;
    }
    // A name typed into the file selector or the save dialog up, Return.
    void TapeNom(const std::string &nom, bool remplace)
    {
        if (remplace)
            Touche("ctrl+a");
        XdotoolPuisRepos(p_, x_, {"type", "--delay", "60", nom});
        Touche("Return");
    }
    // Waits for a file of that name to appear in HOME, in whichever folder
    // the program's dialog chose, and for the program to be done with the
    // save (at rest); its path ("" after 30 s).
    std::string AttendFichier(const std::string &nom)
    {
        std::string chemin;
        for (int essai = 0; essai < 150 && chemin.empty(); essai++) {
            chemin = RunProgram({"find", home_, "-name", nom, "-type", "f"});
            chemin = chemin.substr(0, chemin.find('\n'));
            if (chemin.empty())
                usleep(200000);
        }
        if (chemin.empty())
            SignalePlafondAttente("AttendFichier", 30000);
        else
            AttendRepos(p_.Pid(), {x_.ServerPid(), x_.WindowManagerPid()}, 0, 100, 10000);
        return chemin;
    }
    // The number of staff lines the front window shows in its top part.
    size_t LignesVisibles()
    {
        std::vector<int> l;
        for (int essai = 0; essai < 50 && l.size() < 5; essai++, usleep(200000))
            l = LignesPortee(EcranFenetre(fenetre_), 250, 500);
        return l.size();
    }
    // Ctrl+Q, the piano score left unsaved ("Don't Save", the question's
    // first button); the exit status, -1 when the program does not end.
    int Quitte()
    {
        return QuitteSansSauver(
            p_, fenetre_, [this](int x, int y) { Souris(x, y); }, [this](const char *t) { Touche(t); },
            [this](int x, int y) { Clic(x, y); });
    }

    XvfbDisplay x_;
    ChildProcess p_;
    unsigned long fenetre_ = 0;
    std::string home_, bin_, dossier_;
    const std::string argument_, prefixe_;
    EspaceClics espace_;
};

} // namespace programme
