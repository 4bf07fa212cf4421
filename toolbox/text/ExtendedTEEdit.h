// The user-facing half of the styled-text engine: typed keys, clicks,
// double and triple clicks, drags, Cut, Copy, Paste and Clear, and the
// insertion and deletion primitives they rest on. No insertion takes a
// field past its maximum length; a cut-off insertion ends on a whole UTF-8
// character. Main thread only.
#pragma once

#include "ExtendedTE.h"

extern "C" {

// Overwrite mode, shared by every record; toggled by the insert key.
extern uint8_t ExtendedTEOverwriteMode;

enum {
    kExtendedForbidLineEnds = 1,
    kExtendedForbidControls = 2,
    kExtendedForbidHigh = 8,
    kExtendedForbidHighAndLetters = 16,
    kExtendedForbidSigns = 32,
    kExtendedForbidSymbols = 64,
    kExtendedForbidDigits = 128,
    kExtendedForbidSeparators = 256
};

// Keys.
void ExtendedTEKey(uint16_t character, ExtendedTEHandle te);
// A dialog's key event; `dialog` is the dialog's window.
void ExtendedTEDialogKey(int32_t key, ExtendedTEHandle te, void *dialog);
// True when the record's forbidden classes refuse the character.
Boolean ExtendedTEIsForbidden(ExtendedTEHandle te, uint16_t character);

// Clicks, in the record's local coordinates.
void ExtendedTEClick(Point pt, Boolean extend, ExtendedTEHandle te);
void ExtendedTESelectWord(Point pt, ExtendedTEHandle te);

// Insertion and deletion.
void ExtendedTEStylInsert(const void *bytes, int32_t length, Handle scrap, ExtendedTEHandle te);
void ExtendedTEInsert(const void *bytes, int32_t length, ExtendedTEHandle te);
void ExtendedTEInsertNoGraph(const void *bytes, int32_t length, Handle scrap, ExtendedTEHandle te);
void ExtendedTEFastAddData(const void *bytes, int32_t length, ExtendedTEHandle te);
void ExtendedTEDelete(ExtendedTEHandle te);

// Scrap commands.
void ExtendedTECut(ExtendedTEHandle te);
void ExtendedTECopy(ExtendedTEHandle te);
void ExtendedTEPaste(ExtendedTEHandle te);
void ExtendedTEStylPaste(ExtendedTEHandle te, Boolean withStyles);

} // extern "C"
