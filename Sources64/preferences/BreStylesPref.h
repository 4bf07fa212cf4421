// The 17 text style preferences kept in the preferences record: their
// defaults, accessors and their "StyleFonte" lines of "GENERAL.CFG".
// Indexes run 0..16; a bad index is reported and nothing changes.
// Main thread only.
#pragma once

#include "BreStyles.h"
#include "Dialogs.h"

// Style n into *style (untouched on a bad index).
void GetStylePref(int16_t n, StyleTexte *style);
int16_t GetFontStylePref(int16_t n);
int16_t GetSizeStylePref(int16_t n);
int16_t GetFaceStylePref(int16_t n);
// Makes style n the current port's text font, size, face and colour.
void AppliqueStylePref(int16_t n);
void ForceStylePref(int16_t n, const StyleTexte *style);
// The 17 defaults.
void InitStylePrefs(void);
// The fixed standard font, plain, size 10, black: InitStyleStandard, in
// BrePolices.h.
// Font number of Courier (the mail texts' default).
int16_t GetPoliceCourier(void);

// The "StyleFonte" lines: one per style, and the reader of one line's
// values after its key.
Boolean EcritStylesPref(void);
void LitStyleFonte(void);

// The Fonts page of the preferences dialog: items 7 to 23 stand for styles
// 0 to 16, each drawn as its label (string list 1017) in its style; a click
// edits the style in the text dialog (style only); item 6 puts back the
// defaults.
enum {
    kItemPolicesDefauts = 6,
    kPremierItemStylePref = 7,
    kDernierItemStylePref = 23
};
void DessineItemStylePref(DialogPtr dialogue, int16_t item);
// True when the style was changed (the item is then redrawn).
Boolean EditeItemStylePref(DialogPtr dialogue, int16_t item);
