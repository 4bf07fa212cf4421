// One virtual X server per test: Xvfb picks a free display number and
// reports it through -displayfd, so tests running side by side never meet.
// Start sets DISPLAY for this process; the destructor stops the server and
// its window manager.
#pragma once

#include "ChildProcess.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class XvfbDisplay {
public:
    ~XvfbDisplay();
    bool Start(int width = 1600, int height = 1200);
    // Starts openbox and waits until it manages the screen.
    bool StartWindowManager();
    const std::string &Name() const { return name_; }
    // The server's and the window manager's process ids; -1 when not running.
    pid_t ServerPid() const { return server_; }
    pid_t WindowManagerPid() const { return wm_ ? wm_->Pid() : -1; }

private:
    pid_t server_ = -1;
    std::unique_ptr<ChildProcess> wm_;
    std::string name_;
};

// A window's pixels as read back from the server (ImageMagick's import):
// 3 bytes a pixel, red, green, blue, rows top to bottom.
struct ScreenImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    const uint8_t *At(int x, int y) const { return &rgb[((size_t)y * width + x) * 3]; }
};
bool CaptureWindow(unsigned long window, ScreenImage &image);
// How many pixels of two images of one size differ (the larger image's
// pixel count when their sizes differ). Compiled with the support library,
// which is optimised: the display tests compare whole windows every tenth
// of a second while they wait for the screen to change or hold still.
int PixelsDiffering(const ScreenImage &a, const ScreenImage &b);
// A small rectangle (x, y, width, height, in the window's coordinates) of a
// window's pixels read straight from the X server: quick enough to follow
// something that changes every second, where a whole-window capture takes
// longer than that.
bool CaptureWindowRect(unsigned long window, int x, int y, int width, int height, ScreenImage &image);

// The value part of one property of a window as xprop prints it.
std::string WindowProperty(unsigned long window, const std::string &property);
