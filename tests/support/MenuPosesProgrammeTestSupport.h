// A program test on a score whose clicks wait fixed pauses rather than for
// the program to rest (the dialogs they open keep it busy), and whose menus
// are chosen by their text lines.
#pragma once

#include "MenuPanneauTestSupport.h"
#include "ProgrammeTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

namespace programme {

class ProgrammeClicsPoses : public ProgrammeSurPartition {
protected:
    // A click with fixed pauses: the pointer there, 0.2 s, the click, 0.6 s.
    void Clic(int x, int y)
    {
        Souris(x, y);
        usleep(200000);
        RunXdotool({"click", "1"});
        usleep(600000);
    }
    // Pulls down the menu of title `titre` and chooses its `ligne`th line;
    // the screen `capture` shows the menu open.
    void Choisit(size_t titre, int ligne, const std::string &capture)
    {
        ASSERT_TRUE(ChoisitLigneMenu(fenetre_, titre, (size_t)ligne, [this](int x, int y) { Clic(x, y); }, capture))
            << capture << ": the menu did not open";
    }
};

} // namespace programme
