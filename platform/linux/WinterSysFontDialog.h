// The font chooser of the Linux platform: a modal window with the font
// families, the styles, the sizes (with "..." for any other size), an
// optional colour swatch, a live preview, and OK and Cancel. Main thread
// only; all of its state lives for one call.
#pragma once

#include "TeloTypes.h"

// The caller's choice, read when the dialog opens and written on OK.
struct WinterFontChoice {
    int16_t font;  // registry font ID
    uint8_t face;  // style bits: 0 bold, 1 italic, 2 underline, 3 outline, 4 shadow, 5 condensed, 6 extended
    int16_t size;
    RGBColor colour;
};

enum {
    // Panels of the chooser (its last argument).
    kWinterFontPanelFamily = 1,
    kWinterFontPanelStyle = 2,
    kWinterFontPanelSize = 4, // also clamps the size to the minimum and maximum
    kWinterFontPanelColour = 8
};

enum {
    kWinterFontMaxSizes = 19,  // the size list, its "..." entry (-1) included
    kWinterFontStyleRows = 8,
    kWinterFontRowHeight = 16
};

extern "C" {

// where packs the window's top-left (vertical low, horizontal high); true
// when the dialog ended with OK, the choice then holding the user's pick;
// false (the choice untouched) otherwise.
Boolean WinterSysGetFont(int32_t where, const char *title, int16_t minSize, int16_t maxSize,
                         WinterFontChoice *choice, int16_t panels);

// The chooser's model, which the dialog runs on and the tests read. Begin
// takes the choice and the limits and builds the family and size lists;
// End frees them.
void WinterFontBeginChoice(int16_t minSize, int16_t maxSize, const WinterFontChoice *choice, int16_t panels);
void WinterFontEndChoice(void);
// The current font, face, size and colour.
void WinterFontCurrentChoice(WinterFontChoice *out);
int16_t WinterFontFamilyCount(void);
int16_t WinterFontSizeCount(void); // the "..." entry included
// The text of a row and whether it shows selected; rows past the end are
// empty and unselected.
Boolean WinterFontFamilyRow(int32_t row, char *text, size_t size);
Boolean WinterFontStyleRow(int32_t row, char *text, size_t size);
Boolean WinterFontSizeRow(int32_t row, char *text, size_t size);
// The index of the current font in the family list, 0 when not listed.
int32_t WinterFontCurrentFamilyIndex(void);
// Case-insensitive order of two family names.
int WinterFontNameCompare(const char *a, const char *b);
// A typed character: the first family whose first character, upper-cased
// with accents folded, is not below it (else the last) becomes the current
// font; its index, or -1 when the list is empty.
int32_t WinterFontTypeSelect(char c);
// A click on style row: 0 clears the face, 1 to 7 toggle bit row - 1.
void WinterFontClickStyle(int32_t row);
// The text typed in the "Font Size" box: at most as many digits as the
// maximum size has are read, then the size is clamped to the limits. False
// (the size unchanged) when it does not parse.
Boolean WinterFontTypedSize(const char *text);

} // extern "C"
