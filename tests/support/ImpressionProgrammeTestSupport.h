// The whole program printing through the logging lpstat, lpoptions and lp
// of tests/support/printstubs, first on its PATH: one printer "P", the
// default one; lp writes the job it is given to lp-job.ps in the stubs'
// folder. Driven with xdotool only.
#pragma once

#include "ChildProcess.h"
#include "ProgrammeTestSupport.h"
#include "TestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace programme {

class ProgrammeImpression : public ::testing::Test {
protected:
    // `fin` names the screen recorded when a test leaves the program
    // running.
    explicit ProgrammeImpression(std::string fin) : fin_(std::move(fin)) {}

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PrepareAffichageSon(x_, 1280, 1024, &home_, &bin_));
        ASSERT_EQ(chdir(home_.c_str()), 0);
        programme_ = bin_ + "/brevano";
        stubs_ = TestPath("stubs");
        ASSERT_EQ(mkdir(stubs_.c_str(), 0700), 0);
        ASSERT_TRUE(EcritFichier(stubs_ + "/lpstat-a", "P accepting requests since Mon 14 Dec 2026\n"));
        ASSERT_TRUE(EcritFichier(stubs_ + "/lpstat-d", "system default destination: P\n"));
    }
    void TearDown() override
    {
        TueProgrammeActif(p_, fenetre_, fin_);
    }

    // Starts the program with no document, named `prefixe` and this
    // process's id, the printer stubs first on its PATH, and waits for its
    // window, given the focus.
    void Demarre(const char *prefixe)
    {
        char nom[32];
        snprintf(nom, sizeof nom, "%s%08d", prefixe, (int)getpid());
        const char *source = getenv("BREVANO_SOURCE_DIR");
        ASSERT_NE(source, nullptr);
        const std::string path = std::string(source) + "/tests/support/printstubs:" + getenv("PATH");
        SansDocumentAuDemarrage();
        ASSERT_TRUE(p_.Start(programme_, {nom},
                             {"ASAN_OPTIONS=detect_leaks=0", "PATH=" + path, "PRINT_STUB_DIR=" + stubs_}));
        std::string ligne;
        ASSERT_TRUE(ReadLineStartingWith(p_, "*** Brevano Init time", ligne, 240000)) << p_.Stderr();
        fenetre_ = FenetreProgramme(100);
        ASSERT_NE(fenetre_, 0u);
        RunXdotool({"windowfocus", "--sync", std::to_string(fenetre_)});
    }
    // Demarre, then the window once it holds still.
    void Lance(const char *prefixe)
    {
        ASSERT_NO_FATAL_FAILURE(Demarre(prefixe));
        AttendCalme(fenetre_);
    }

    ScreenImage Ecran() { return EcranFenetre(fenetre_); }
    // A key, then the program's answer to it: until it, the display server
    // and the window manager rest (see AttendRepos), up to five seconds on
    // a loaded machine.
    void Touche(const std::string &touche) { XdotoolPuisRepos(p_, x_, {"key", touche}); }
    // A key that brings a window up (the preview, the job dialog): its
    // answer, then the screen changed from what it was and holding still.
    // The program may rest while it waits for the printer commands it
    // runs, before the window shows.
    void ToucheFenetre(const std::string &touche)
    {
        const ScreenImage avant = Ecran();
        Touche(touche);
        AttendChangement(fenetre_, avant);
    }
    // Waits for lp's file; its text, "" after 30 s.
    std::string AttendTravail()
    {
        for (int essai = 0; essai < 150; essai++, usleep(200000)) {
            std::string texte = LitFichier(stubs_ + "/lp-job.ps");
            if (texte.find("%%EOF") != std::string::npos)
                return texte;
        }
        return "";
    }

    XvfbDisplay x_;
    ChildProcess p_;
    unsigned long fenetre_ = 0;
    std::string home_, bin_, programme_, stubs_;

private:
    std::string fin_;
};

} // namespace programme
