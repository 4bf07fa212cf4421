// A tutorial file for the whole-program tests (made with zetfixture.py):
// two frames of 670 by 500 pixels, the first solid red for 2 s with a
// click, the second solid blue for 4 s. Header only.
#pragma once

#include "ProgrammeTestSupport.h"
#include "SoundCapture.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace tutoriel_zet {

// n RGB555 words of one colour, run-length coded, as zetfixture.py's
// hexadecimal token.
inline std::string Rle(uint16_t mot, int n)
{
    std::string hex;
    char b[16];
    snprintf(b, sizeof b, "%08x", n * 2);
    hex += b;
    while (n > 0) {
        const int k = n < 256 ? n : 256;
        snprintf(b, sizeof b, "8000%02x%04x", k - 1, mot);
        hex += b;
        n -= k;
    }
    return hex;
}

// Writes the tutorial at `chemin`; its bytes (empty when it could not be
// made).
inline std::string EcritTutorielRougeBleu(const std::string &chemin)
{
    const int w = 670, h = 500;
    const char *src = getenv("BREVANO_SOURCE_DIR");
    const std::vector<std::string> argv = {"python3", std::string(src ? src : ".") + "/tests/support/zetfixture.py",
                                           chemin,    "entd",
                                           "xize=s:" + std::to_string(w), "yize=s:" + std::to_string(h),
                                           "entf",    "begf",
                                           "nbms=s:2000", "cptt=s:1",
                                           "rfrb=b:1", "rwdt=x:" + Rle(0x7C00, w * h),
                                           "endf",    "begf",
                                           "nbms=s:4000", "cptt=s:1",
                                           "rwdt=x:" + Rle(0x001F, w * h), "endf",
                                           " end"};
    if (RunCommand(argv) != 0)
        return std::string();
    return programme::LitFichier(chemin);
}

// Whether the picture area of the video window whose content starts at
// (h, v) shows the colour (red or blue) over most of it.
inline bool RemplitImage(const ScreenImage &image, int h, int v, bool rouge)
{
    int n = 0;
    for (int y = v + 300; y < v + 500; y += 10)
        for (int x = h + 60; x < h + 660; x += 10) {
            const uint8_t *p = image.At(x, y);
            n += rouge ? (p[0] > 200 && p[1] < 40 && p[2] < 40) : (p[2] > 200 && p[0] < 40 && p[1] < 40);
        }
    return n >= 1100;
}

} // namespace tutoriel_zet
