// The application's dialogs on the test's own display, with its resources
// open; the user's part is played by the dialog loop's idle hook (which may
// read and change the dialog and force the item to hit), or by xdotool
// from it.
#pragma once

#include "BreDialogue.h"
#include "Dialogs.h"
#include "Events.h"
#include "MainWindowTestSupport.h"
#include "Resources.h"
#include "Windows.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

struct DialoguesApplication : ::testing::Test {
    XvfbDisplay x;
    // The display's size; a fixture whose dialog needs more room sets it in
    // its constructor.
    int largeurEcran = 800, hauteurEcran = 600;
    void SetUp() override
    {
        ASSERT_TRUE(x.Start(largeurEcran, hauteurEcran));
        OpenFocusedMainWindow();
        InitWindows();
        InitDialogs(nullptr);
        const char *dossier = getenv("BREVANO_BINARY_DIR");
        const std::string chemin = std::string(dossier ? dossier : ".") + "/Rsrc/Tivane.rsr";
        ASSERT_GT(OpenResFile(chemin.c_str()), 0) << chemin;
        FlushEvents(everyEvent, 0);
        SetValeurDialogueCourant(1);
    }
    void TearDown() override { ProcIdleDialogue = nullptr; }
};
