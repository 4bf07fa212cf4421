// Alerts: modal dialogs described by an 'ALRT' and its 'DITL', shown, run
// until an item is hit and closed in one call, and the four ParamText
// strings that replace ^0 to ^3 in every static text drawn afterwards.
// Main thread only; an alert runs a nested modal loop.
#pragma once

#include "Dialogs.h"

extern "C" {

// The four substitution strings, UTF-8, NUL-terminated inside their slot.
enum { kParamTextSlots = 4, kParamTextSlotSize = 255 };
extern char prmtexte[kParamTextSlots][kParamTextSlotSize];

// Longest substituted text in bytes; the output buffer holds one more.
enum { kParamTextOutputMax = 240 };

// Strings in the interface encoding, each may be null.
void ParamText(const char *s0, const char *s1, const char *s2, const char *s3);
// Copies a UTF-8 text into out (kParamTextOutputMax + 1 bytes) with ^0 to
// ^3 replaced by the ParamText strings; an empty string drops its
// placeholder. Returns the bytes written.
int32_t TeloSubstitueParamText(const char *text, char *out);

// The item hit; -1 when the 'ALRT' is missing, 0 when its 'DITL' is.
int16_t Alert(int16_t alertID, ModalFilterProcPtr filter);
int16_t StopAlert(int16_t alertID, ModalFilterProcPtr filter);
int16_t NoteAlert(int16_t alertID, ModalFilterProcPtr filter);
int16_t CautionAlert(int16_t alertID, ModalFilterProcPtr filter);
// The engine behind the four: kind -1 no icon, 0 stop, 1 note, 2 caution.
int16_t telo_alerte(int16_t alertID, ModalFilterProcPtr filter, int16_t kind);
void CouldAlert(int16_t alertID);
void FreeAlert(int16_t alertID);

} // extern "C"
