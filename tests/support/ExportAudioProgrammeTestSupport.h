// The audio exports of the whole program as a person meets them, driven
// with xdotool only: the program started on its new piano score, four A4
// quarters clicked on the treble staff, File > Save in Another Format and
// one of its formats, and what a decoder hears in the file.
#pragma once

#include "ChildProcess.h"
#include "MenuPanneauTestSupport.h"
#include "ProgrammeTestSupport.h"
#include "SonEntenduTestSupport.h"
#include "SoundCapture.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace export_audio_programme {

using namespace programme;

// File is the second title of the menu bar; Save in Another Format is its
// ninth text line. Its submenu: eleven document kinds, a separator, raw
// samples, WAVE, AIFF, MP3, sound resource, Ogg Vorbis.
const size_t kTitreFichier = 1;
const size_t kLigneAutreFormat = 8;

inline std::string Nettoie(std::string s)
{
    while (!s.empty() && (s.back() == '\n' || s.back() == ' '))
        s.pop_back();
    return s;
}

// The largest sample of a signal and its pitch around its loudest part.
struct Entendu {
    double crete = 0;
    double hauteur = 0;
};

inline Entendu Ecoute(const std::vector<double> &s)
{
    Entendu e;
    size_t fort = 0;
    for (size_t i = 0; i < s.size(); i++)
        if (std::fabs(s[i]) > e.crete) {
            e.crete = std::fabs(s[i]);
            fort = i;
        }
    if (s.size() >= 16384 + 2205) {
        const size_t debut = std::min(fort + 2205, s.size() - 16384);
        e.hauteur = HauteurFenetre(s, debut, 16384, 200, 1000);
    }
    return e;
}

// A program run whose captures are named after `nom`.
class ExportAudioProgramme : public ::testing::Test {
protected:
    explicit ExportAudioProgramme(const char *nom) : nom_(nom) {}
    void SetUp() override
    {
        ASSERT_TRUE(x_.Start(1280, 1024));
        ASSERT_TRUE(x_.StartWindowManager());
        home_ = getenv("HOME");
        brut_ = home_ + "/heard.raw";
        const char *bin = getenv("BREVANO_BINARY_DIR");
        bin_ = bin ? bin : ".";
        // A device that plays at the real rate into a file.
        EcritFichier(home_ + "/.asoundrc", "pcm_type.brevtest { lib \"" + bin_ +
                                               "/tests/alsa/libasound_module_pcm_brevtest.so\" }\n"
                                               "pcm.!default {\n  type brevtest\n  file \"" +
                                               brut_ + "\"\n}\n");
        ASSERT_EQ(chdir(home_.c_str()), 0);
    }
    void TearDown() override
    {
        if (p_.Pid() > 0 && p_.Running()) {
            CaptureFenetre(fenetre_, nom_ + "-end");
            p_.Signal(SIGKILL);
            p_.Wait(10000);
        }
    }
    // A pointer move, a click: each followed by the program's answer to
    // it (see AttendRepos) rather than a fixed pause; clicks in one place
    // spaced apart so that two never make a double click.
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
    void Ecarte() { Souris(10, 400); }
    // The program's whole answer to what was just sent (a dialog or the
    // file selector opened and drawn, a popup shown): until the program,
    // its display server and its window manager rest, twenty seconds at
    // most on a loaded machine.
    bool Reponse(int auMoinsMs = 300)
    {
        return AttendRepos(p_.Pid(), {x_.ServerPid(), x_.WindowManagerPid()}, 0, auMoinsMs, 20000);
    }
    // An xdotool command, then the program's whole answer to it.
    bool Envoie(const std::vector<std::string> &commande) { return XdotoolPuisRepos(p_, x_, commande, 300, 20000); }

    // The program on the new piano score it starts on (a treble and a bass
    // staff of 16 bars), then the quarter of the note-values palette and
    // four A4s on the treble staff (its second space from the bottom): the
    // first two fifths into the first bar, the others just left of its bar
    // line, in the bar's empty time, where each is entered after the last.
    // `avantNotes`, when given, runs on the new score before the notes are
    // entered (a staff setting that an empty staff alone offers).
    void QuatreLa(const std::function<void()> &avantNotes = nullptr)
    {
        ASSERT_NO_FATAL_FAILURE(DemarreProgramme(p_, bin_, {"audio"}, &fenetre_));
        ASSERT_GE(AttendLignesPortee(fenetre_).size(), 5u);
        ASSERT_TRUE(AttendCalme(fenetre_));
        CaptureFenetre(fenetre_, nom_ + "-0-new");
        std::vector<int> lignes = LignesPortee(EcranFenetre(fenetre_), 200, 500);
        ASSERT_EQ(lignes.size(), 10u) << "a new piano score shows its two staves";
        if (avantNotes) {
            avantNotes();
            if (::testing::Test::HasFatalFailure())
                return;
            ASSERT_TRUE(AttendCalme(fenetre_));
            lignes = LignesPortee(EcranFenetre(fenetre_), 200, 500);
            ASSERT_EQ(lignes.size(), 10u);
        }
        {
            int x, y;
            ASSERT_TRUE(PointNoirePalette(bin_, &x, &y));
            Clic(x, y);
            Ecarte();
        }
        const int interligne = (lignes[4] - lignes[0]) / 4;
        for (int k = 0; k < 4; k++) {
            const ScreenImage image = EcranFenetre(fenetre_);
            std::vector<int> l = LignesPortee(image, 200, 500);
            ASSERT_GE(l.size(), 5u);
            l.resize(5);
            int debut = 0, barre = 0;
            ASSERT_TRUE(PremiereMesure(image, l, &debut, &barre)) << "note " << k;
            Clic(k == 0 ? debut + (barre - debut) * 2 / 5 : barre - interligne, l[2] + interligne / 2);
            Ecarte();
        }
        CaptureFenetre(fenetre_, nom_ + "-1-entered");
        ASSERT_TRUE(AttendCalme(fenetre_));
    }

    // File > Save in Another Format > the format on text line `ligne` of
    // the submenu.
    void MenuFormat(size_t ligne)
    {
        std::string pourquoi;
        ASSERT_TRUE(ChoisitSousMenu(
            fenetre_, kTitreFichier, kLigneAutreFormat, ligne, [this](int x, int y) { Souris(x, y); },
            [this](int x, int y) { Clic(x, y); }, &pourquoi))
            << pourquoi;
    }

    std::string nom_;
    XvfbDisplay x_;
    ChildProcess p_;
    unsigned long fenetre_ = 0;
    std::string home_, bin_, brut_;
    EspaceClics espace_;
};

} // namespace export_audio_programme
