// One-line UTF-8 fields on dialog user items: each field has its own styled
// text record in UTF-8 mode, takes Unicode keyboard input and works with
// the dialog's default and cancel buttons. All fields of all open dialogs
// sit in one list in creation order; a field is found by (dialog, item).
// A dialog with fields runs ModalDialog with TeloDoUTFEditTextEvent as its
// filter and disposes its fields before itself. Main thread only.
#pragma once

#include "TeloTypes.h"
#include "Dialogs.h"
#include "ExtendedTE.h"

struct EventRecord;

extern "C" {

struct UTFEditTextEntry {
    DialogPtr dialog;
    uint16_t item;
    uint8_t active;          // the dialog's focused field
    uint8_t returnIsDefault; // Return and Enter hit the default button
    ExtendedTEHandle text;   // owned by the entry
};

// Bits of the forbidden-key mask: Return and line feed, other controls.
enum { kUTFEditNoReturn = 1, kUTFEditNoControls = 2 };

void TeloCreateUFTEditText(DialogPtr dialog, int16_t item, const char *text, uint32_t forbidden,
                           uint8_t returnIsDefault, uint32_t maxLength);
Boolean TeloDoUTFEditTextEvent(DialogPtr dialog, EventRecord *event, int16_t *itemHit);
// The list index of the field that became active, -1 without fields.
int32_t TeloNextUTFEditText(DialogPtr dialog);
int16_t TeloActivateUTFEditText(DialogPtr dialog, int16_t item);
void TeloSelUTFEditText(DialogPtr dialog, int16_t item, int16_t start, int16_t end);
void TeloSetRectUTFEditText(DialogPtr dialog, int16_t item, const Rect *r);
void TeloSetUTFEditText(DialogPtr dialog, int16_t item, const char *text);
// With a null buffer: whether the field holds text. Otherwise copies the
// text (at most size - 2 bytes, cut after a whole character) and a NUL;
// true when something was copied.
Boolean TeloGetUTFEditText(DialogPtr dialog, int16_t item, char *buffer, int16_t size);
ExtendedTEHandle TeloGetUTFEditTextRecord(DialogPtr dialog, int16_t item);
int16_t TeloGetActiveUTFEditText(DialogPtr dialog);
int16_t TeloGetUTFEditTextReturnFlag(DialogPtr dialog, int16_t item);
void TeloDisposeUFTEditList(DialogPtr dialog);
// The drawing procedure of a field's user item.
void TeloDrawUTFEditTextItem(WindowRecord *dialog, int16_t item);
// The byte count of text cut to fit a buffer of size bytes as above.
int32_t TeloUTFEditCopyLength(const char *text, int32_t length, int32_t size);

} // extern "C"
