// A picture the exports are given: recorded on a 32-bit offscreen port, a
// black 40-point square at (10, 10) in the picture's frame.
#pragma once

#include "Offscreen.h"
#include "Pictures.h"
#include "PixelTestSupport.h"
#include "QuickDraw.h"
#include "TeloAntiAlaisDraw.h"

#include <gtest/gtest.h>

class ImageCarreNoir : public ::testing::Test {
protected:
    // The port is `cote` square; `cadre` is the picture's frame.
    ImageCarreNoir(int16_t cote, Rect cadre) : cote_(cote), cadre_(cadre) {}
    void SetUp() override
    {
        StartPixelTests();
        port = NewOffscreen(cote_, cote_);
        _SetPort(port);
        port->legacyQD = 0;
        FForeColor(0, 0, 0, 255);
        pic = OpenPicture(&cadre_);
        FRect r = {10, 10, 50, 50};
        FPaintRect(&r);
        ClosePicture();
    }
    void TearDown() override
    {
        KillPicture(pic);
        _SetPort(nullptr);
        TeloClosePortOffscreen(port);
    }
    GrafPort *port = nullptr;
    Handle pic = nullptr;

private:
    int16_t cote_;
    Rect cadre_;
};
