// Draws one widget of a theme folder into an offscreen and writes it as a
// PNG, without a display: a button through the Appearance interface, or a
// boxed element through the look the theme draws with.
//
//     themeshot [--dark] [--size WxH] [--at X,Y]... FOLDER WIDGET OUT.png
//
// WIDGET is button:KIND:STATE:VALUE:ADORNMENT (a push button pulses at
// phase VALUE when its adornment has the default bit),
// box:ELEMENT:STATE:ADORNMENT, or track:KIND:VALUE:ATTRIBUTES:ENABLE (a
// scroll bar with its arrows or a slider, over 0..100 with a view of 20). The widget fills the picture less 10 pixels
// on every side, over the theme's dialog background. frame:TYPE:STATE:ATTRIBUTES
// is a whole window frame without title text, the picture being the
// window's structure; menubar:STATE the menu bar's background across the
// whole picture. Each --at prints the
// colour there as "X,Y RRGGBB". The exit status is 0 when the picture was
// written, 1 when the theme or the widget could not be drawn, 2 on a bad
// command line.
#include "Appearance.h"
#include "Collections.h"
#include "ColorManager.h"
#include "Offscreen.h"
#include "OffscreenPixels.h"
#include "PngCodec.h"
#include "QuickDraw.h"
#include "Shapes.h"
#include "SkinBox.h"
#include "SkinBrushes.h"
#include "SkinFrames.h"
#include "SkinIconItems.h"
#include "SkinTiles.h"
#include "ThemeLoad.h"
#include "ThemeState.h"
#include "VectBox.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

const int32_t kMenuBarElement = 39;

int Usage()
{
    fprintf(stderr, "usage: themeshot [--dark] [--size WxH] [--at X,Y]... FOLDER "
                    "button:KIND:STATE:VALUE:ADORNMENT|box:ELEMENT:STATE:ADORNMENT|track:KIND:VALUE:ATTRIBUTES:ENABLE|"
                    "frame:TYPE:STATE:ATTRIBUTES|menubar:STATE OUT.png\n");
    return 2;
}

// The numbers after the widget's name, separated by ':'.
bool Numbers(const char *text, std::vector<long> *out, size_t count)
{
    const char *at = strchr(text, ':');
    while (at && out->size() < count) {
        char *end = nullptr;
        const long v = strtol(at + 1, &end, 0);
        if (end == at + 1)
            return false;
        out->push_back(v);
        at = *end == ':' ? end : nullptr;
        if (!at && *end)
            return false;
    }
    return out->size() == count && !at;
}

bool Pair(const char *text, char sep, int *a, int *b)
{
    char *end = nullptr;
    *a = (int)strtol(text, &end, 10);
    if (end == text || *end != sep)
        return false;
    const char *second = end + 1;
    *b = (int)strtol(second, &end, 10);
    return end != second && !*end;
}

} // namespace

int main(int argc, char **argv)
{
    bool dark = false;
    int width = 100, height = 40;
    std::vector<std::pair<int, int>> probes;
    int at = 1;
    for (; at < argc && argv[at][0] == '-' && argv[at][1] == '-'; at++) {
        if (strcmp(argv[at], "--dark") == 0) {
            dark = true;
        } else if (strcmp(argv[at], "--size") == 0 && at + 1 < argc) {
            if (!Pair(argv[++at], 'x', &width, &height) || width < 4 || height < 4 || width > 4000 || height > 4000)
                return Usage();
        } else if (strcmp(argv[at], "--at") == 0 && at + 1 < argc) {
            int x = 0, y = 0;
            if (!Pair(argv[++at], ',', &x, &y))
                return Usage();
            probes.emplace_back(x, y);
        } else {
            return Usage();
        }
    }
    if (at + 3 != argc)
        return Usage();
    std::string folder = argv[at];
    const char *widget = argv[at + 1];
    const char *out = argv[at + 2];
    std::vector<long> n;
    const bool button = strncmp(widget, "button:", 7) == 0 && Numbers(widget, &n, 4);
    const bool box = !button && strncmp(widget, "box:", 4) == 0 && Numbers(widget, &n, 3);
    const bool track = !button && !box && strncmp(widget, "track:", 6) == 0 && Numbers(widget, &n, 4);
    const bool frame = !button && !box && !track && strncmp(widget, "frame:", 6) == 0 && Numbers(widget, &n, 3);
    const bool menuBar = !button && !box && !track && !frame && strncmp(widget, "menubar:", 8) == 0 &&
                         Numbers(widget, &n, 1);
    if (!button && !box && !track && !frame && !menuBar)
        return Usage();
    // The other widgets lie 10 pixels in from every side.
    if (!frame && !menuBar && (width < 21 || height < 21))
        return Usage();

    // The output path is taken before the theme's folder becomes current.
    std::string path = out;
    if (path[0] != '/') {
        char here[4096];
        if (!getcwd(here, sizeof here))
            return 1;
        path = std::string(here) + "/" + path;
    }
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    const size_t slash = folder.rfind('/');
    const std::string parent = slash == std::string::npos ? "." : slash == 0 ? "/" : folder.substr(0, slash);
    const std::string name = slash == std::string::npos ? folder : folder.substr(slash + 1);
    if (chdir(parent.c_str()) != 0) {
        fprintf(stderr, "themeshot: cannot enter %s\n", parent.c_str());
        return 1;
    }
    if (!TeloInitColorManager())
        return 1;
    _SetRect(&TeloFrameGrafPort.portRect, 0, 0, 640, 480);
    Collection theme = TeloReadThemeHere(name.c_str(), true);
    if (!theme) {
        fprintf(stderr, "themeshot: cannot read the theme %s\n", folder.c_str());
        return 1;
    }
    TeloSetCurrentTheme(theme, name.c_str());
    const bool byHand = TeloThemeDrawByHand() != 0;
    TeloSetDarkMode(dark);
    TeloInitDarkMode();

    // A frame's port holds the content with the frame's margins around it,
    // as a window's does.
    Rect margins = {0, 0, 0, 0};
    if (frame)
        TeloGetBoxMargins((uint16_t)n[0], (n[2] & 1) != 0, &margins);
    const int contentWidth = width - margins.left - margins.right, contentHeight = height - margins.top - margins.bottom;
    if (contentWidth < 1 || contentHeight < 1)
        return Usage();
    GrafPort *port = TeloCreatePortOffscreenScaled((int16_t)contentWidth, (int16_t)contentHeight, 32, 1);
    if (!port)
        return 1;
    _SetPort(port);
    if (frame) {
        TeloSetSystemMargins(port, &margins);
        TeloSetSystemDrawFlag(port, 1);
    }
    const Rect all = {0, 0, (int16_t)height, (int16_t)width};
    SetThemeBackground(kThemeBrushDialogBackgroundActive, 32, true);
    EraseRect(&all);
    const Rect r = {10, 10, (int16_t)(height - 10), (int16_t)(width - 10)};
    if (frame) {
        TeloSetSystemDrawFlag(port, 0);
        const Rect content = port->portRect;
        DrawThemeWindowFrame((uint16_t)n[0], &content, (uint32_t)n[1], nullptr, (uint32_t)n[2], nullptr, 0, "");
        TeloSetSystemDrawFlag(port, 1);
    } else if (menuBar) {
        const skin_items::Piece piece(kMenuBarElement, (int32_t)n[0]);
        if (!piece) {
            fprintf(stderr, "themeshot: the theme has no menu bar piece for state %ld\n", n[0]);
            TeloClosePortOffscreen(port);
            return 1;
        }
        TeloPlotAppearanceCicnSliced(piece.get(), &all);
    } else if (button) {
        const ThemeButtonDrawInfo info = {(uint32_t)n[1], (uint16_t)n[2], (uint16_t)n[3]};
        DrawThemeButton(&r, (uint16_t)n[0], &info, nullptr, nullptr, nullptr, nullptr);
    } else if (track) {
        ThemeTrackDrawInfo info;
        memset(&info, 0, sizeof info);
        info.kind = (int16_t)n[0];
        info.bounds = r;
        info.min = 0;
        info.max = 100;
        info.value = (int32_t)n[1];
        info.attributes = (uint16_t)(n[2] | kThemeTrackShowThumb);
        info.enableState = (uint8_t)n[3];
        const bool horizontal = (info.attributes & kThemeTrackHorizontal) != 0;
        if (info.kind == kThemeScrollBar || info.kind == kThemeSmallScrollBar) {
            info.trackInfo.scrollbar.viewsize = 20;
            DrawThemeScrollBarArrows(&r, info.enableState, 0, horizontal, &info.bounds);
        }
        DrawThemeTrack(&info, nullptr, nullptr, 0);
    } else if (byHand) {
        TeloMacDrawThemeBox(0, 0, &r, 0, (uint16_t)n[0], (int32_t)n[1], (uint16_t)n[2]);
    } else {
        TeloDrawThemeBox(false, false, &r, false, (uint16_t)n[0], (uint32_t)n[1], (uint32_t)n[2]);
    }

    uint32_t rowBytes = 0;
    uint16_t depth = 0;
    const uint8_t *pixels = (const uint8_t *)TeloGetInfoOffscreen(port, nullptr, &rowBytes, &depth);
    for (const auto &p : probes) {
        if (!pixels || p.first < 0 || p.second < 0 || p.first >= width || p.second >= height) {
            printf("%d,%d outside\n", p.first, p.second);
            continue;
        }
        const uint8_t *q = pixels + (size_t)p.second * rowBytes + 4 * (size_t)p.first;
        printf("%d,%d %02X%02X%02X\n", p.first, p.second, q[2], q[1], q[0]);
    }
    unlink(path.c_str());
    CvtCurrentPortToPngFile(path.c_str());
    TeloClosePortOffscreen(port);
    TeloFreeThemeBrushes();
    TeloSetCurrentTheme(nullptr, "");
    struct stat s;
    const bool written = stat(path.c_str(), &s) == 0 && s.st_size > 0;
    if (!written)
        fprintf(stderr, "themeshot: cannot write %s\n", out);
    return written ? 0 : 1;
}
