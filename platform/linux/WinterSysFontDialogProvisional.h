// The font chooser dialog, until the system dialogs provide it: every
// choice is cancelled. Weak, so the real dialog replaces it at link time.
#pragma once

#include "TeloTypes.h"

// The caller's choice, read when the dialog opens and written on OK.
struct WinterFontChoice {
    int16_t font;  // registry font ID
    uint8_t face;  // style bits
    int16_t size;  // pixels
    RGBColor colour;
};

enum {
    // Panels of the chooser.
    kWinterFontPanelFamily = 1,
    kWinterFontPanelStyle = 2,
    kWinterFontPanelSize = 4,
    kWinterFontPanelColour = 8
};

extern "C" {

// where packs the window's top-left (vertical low, horizontal high); true
// when the dialog ended with OK, the choice then holding the user's pick.
Boolean WinterSysGetFont(int32_t where, const char *title, int16_t minSize, int16_t maxSize,
                         WinterFontChoice *choice, int16_t panels);

} // extern "C"
