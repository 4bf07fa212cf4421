// The toolbox's own modal colour chooser: a hue/saturation/lightness field
// and slider, four palettes, typed RGB, HSL and HTML values. Its display
// choices and the last 16 chosen colours persist in "WteloColorPicker.pref".
// The dialog's state lives in statics while it is open. Main thread only.
#pragma once

#include "Dialogs.h"

extern "C" {

enum { kPickCancel = 0, kPickOK = 1, kPickNone = 2 };

// Item numbers of the picker.
enum {
    kPickerModeItem = 1,
    kPickerFieldItem = 2,
    kPickerSliderItem = 3,
    kPickerGridItem = 4,
    kPickerPaletteItem = 5,
    kPickerSwatchItem = 6,
    kPickerRedItem = 8,
    kPickerGreenItem = 10,
    kPickerBlueItem = 12,
    kPickerHueItem = 14,
    kPickerSaturationItem = 16,
    kPickerLightnessItem = 18,
    kPickerHtmlItem = 20,
    kPickerCancelItem = 21,
    kPickerOKItem = 22,
    kPickerNoneItem = 23
};

enum { kPickerMaxRecent = 16, kPickerPrefMagic = 257 };

// where may be null; title, okTitle and cancelTitle null or empty take the
// defaults; noneTitle null means no None button. colour is shown at the
// start and receives the choice on OK and None.
int16_t TeloPickColor(const Point *where, const char *title, const char *okTitle, const char *cancelTitle,
                      const char *noneTitle, const RGBColor *palette, int16_t paletteCount, RGBColor *colour);

// Colour models, components in 0..1. TeloRGBToHSL sets the picker's hue,
// saturation and lightness.
void TeloRGBToHSL(float red, float green, float blue);
void TeloHSLToRGB(float *red, float *green, float *blue, float hue, float saturation, float lightness);

void TeloDrawColorGrid(const RGBColor *colours, int16_t count, const Rect *rect, const RGBColor *highlight);
void TeloDrawPickerItem(DialogPtr dialog, int16_t item);
void TeloUpdatePickerFields(DialogPtr dialog, Boolean drawNow);
Boolean TeloPickColorFilter(DialogPtr dialog, EventRecord *event, int16_t *item);

// The picker's current colour, each part optional (arrays of three).
void TeloGetPickerColor(float *rgb, float *hsl);
void TeloSetPickerColor(float red, float green, float blue);
// Applies the text typed into edit item `item` to the current colour; false
// when the text is no acceptable value for that field (nothing changes).
Boolean TeloPickerTypedValue(int16_t item, const char *text);

} // extern "C"
