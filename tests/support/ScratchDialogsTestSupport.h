// Dialogs without a display: scratch folders whose system folder holds an
// empty "WInit.rsr", plain 32-bit ports, a 1024 x 768 screen, and the
// Window and Dialog Managers started.
#pragma once

#include "Dialogs.h"
#include "PixelTestSupport.h"
#include "ResourceFileFixtures.h"
#include "TestSupport.h"
#include "Windows.h"

#include <gtest/gtest.h>

#include <cstdio>

inline void StartScratchDialogs()
{
    ASSERT_TRUE(UseScratchFolders());
    FILE *system = fopen(TestPath("sys/WInit.rsr").c_str(), "wb");
    ASSERT_NE(system, nullptr);
    fclose(system);
    StartPixelTests();
    qd.screenBits.bounds = Rect{0, 0, 768, 1024};
    InitWindows();
    InitDialogs(nullptr);
}
