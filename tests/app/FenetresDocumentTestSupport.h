// Real score windows in a test: the test's own display with the main
// window in front, and the language kit whose templates the windows are
// made from.
#pragma once

#include "Dialogs.h"
#include "MainWindowTestSupport.h"
#include "Resources.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

inline void OuvreFenetresDocuments(XvfbDisplay &x)
{
    ASSERT_TRUE(x.Start(1024, 768));
    OpenFocusedMainWindow();
    InitDialogs(nullptr);
    const char *bin = getenv("BREVANO_BINARY_DIR");
    ASSERT_GT(OpenResFile((std::string(bin ? bin : ".") + "/Rsrc/Tivane.rsr").c_str()), 0);
}
