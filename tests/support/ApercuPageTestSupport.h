// The page preview of the print and graphics-export dialogs, read from the
// program's window: the light grey page frame and the dialog's ground
// below it.
#pragma once

#include "XvfbDisplay.h"

namespace programme {

struct ApercuPage {
    int gauche = -1, haut = -1, bas = -1, basDialogue = -1;
};

inline bool GrisApercuPage(const uint8_t *p) { return p[0] == 0xD0 && p[1] == 0xD0 && p[2] == 0xD0; }
// The dialog's ground: the installed theme's dialog colour or the built-in grey.
inline bool FondDialogueApercu(const uint8_t *p)
{
    return p[0] == p[1] && p[1] == p[2] && (p[0] == 0xC0 || p[0] == 0xEC);
}

// The preview's frame in the upper half of the window, found by a run of 60
// pixels of its grey; false when none is there or it is not yet drawn
// whole (200 rows at the least).
inline bool TrouveApercuPage(const ScreenImage &image, ApercuPage *a)
{
    for (int y = 30; y < image.height / 2; y++) {
        int run = 0;
        for (int x = 0; x < image.width; x++) {
            run = GrisApercuPage(image.At(x, y)) ? run + 1 : 0;
            if (run == 60) {
                a->gauche = x - 60;
                a->haut = y - 1;
                int b = y;
                while (b + 1 < image.height && GrisApercuPage(image.At(a->gauche + 2, b + 1)))
                    b++;
                a->bas = b + 1;
                // Below it the dialog's own grey runs to its bottom edge.
                int d = a->bas + 1;
                while (d < image.height && !FondDialogueApercu(image.At(a->gauche + 2, d)))
                    d++;
                while (d + 1 < image.height && FondDialogueApercu(image.At(a->gauche + 2, d + 1)))
                    d++;
                a->basDialogue = d + 1;
                return a->bas - a->haut > 200;
            }
        }
    }
    return false;
}

} // namespace programme
