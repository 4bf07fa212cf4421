// A program test that reads the preference files: its own 1280 x 1024
// display with a window manager, silent sound, HOME made current, the
// program started on its start-up score, clicks and settled screenshots of
// its window, and the program killed if the test left it running.
#pragma once

#include "ChildProcess.h"
#include "ProgrammeTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace programme {

class ProgrammePreferences : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PrepareAffichageSon(x_, 1280, 1024, &home_, &bin_));
        ASSERT_EQ(chdir(home_.c_str()), 0);
        reglages_ = home_ + "/.config/TELOPREF/Zelvor/";
    }
    void TearDown() override
    {
        if (p_.Pid() > 0 && p_.Running()) {
            p_.Signal(SIGKILL);
            p_.Wait(10000);
        }
    }
    void Lance()
    {
        ASSERT_NO_FATAL_FAILURE(DemarreProgramme(p_, bin_, {"brevano"}, &fenetre_));
        ASSERT_GE(AttendLignesPortee(fenetre_).size(), 5u) << "a score opens at start-up";
    }
    // A click, then the program's whole answer to it (a page of the
    // dialog drawn, a theme applied: see AttendRepos), twenty seconds at
    // most; clicks in one place spaced apart so that two never make a
    // double click.
    void Clic(int x, int y)
    {
        XdotoolPuisRepos(p_, x_,
                         {"mousemove", "--window", std::to_string(fenetre_), std::to_string(x), std::to_string(y)}, 50,
                         20000);
        espace_.Avant(x, y);
        XdotoolPuisRepos(p_, x_, {"click", "1"}, 300, 20000);
        espace_.Apres(x, y);
    }
    // The program's whole answer to what was sent before, to its end.
    void Reponse(int auMoinsMs = 300)
    {
        AttendRepos(p_.Pid(), {x_.ServerPid(), x_.WindowManagerPid()}, 0, auMoinsMs, 20000);
    }
    // The screen with the mouse out of the way, once it has settled.
    ScreenImage Ecran()
    {
        XdotoolPuisRepos(p_, x_, {"mousemove", "--window", std::to_string(fenetre_), "1270", "1015"}, 300, 20000);
        return EcranFenetre(fenetre_);
    }

    XvfbDisplay x_;
    ChildProcess p_;
    unsigned long fenetre_ = 0;
    int x0_ = 0, y0_ = 0;
    std::string home_, bin_, reglages_;
    EspaceClics espace_;
};

} // namespace programme
