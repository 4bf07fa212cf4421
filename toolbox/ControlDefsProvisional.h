// Least forms of what the built-in control definitions ask of the Dialog
// Manager and the alerts until those exist; each is weak so that the real
// module replaces it. Main thread only.
#pragma once

#include "Controls.h"
#include "ExtendedTE.h"

extern "C" {

// The dialog's text record, null when it has none.
ExtendedTEHandle GetDialogTextEditHandle(WindowRecord *dialog);
// The item that has the keyboard focus, 0 for none.
int16_t GetDialogKeyboardFocusItem(WindowRecord *dialog);
// The number of the dialog item holding the control, 0 when none does.
int16_t TeloGetItemNumFromControl(WindowRecord *dialog, ControlHandle control);
// The text handle of an edit-text control, made from its 'text' data on
// first use; null for other kinds.
Handle TeloGetEditHText(ControlHandle control);
// Copies a UTF-8 text into out (241 bytes) with ^0..^3 replaced by the
// strings given to ParamText; at most 240 bytes are written.
void TeloParamTextSubstitute(const char *text, char *out);

} // extern "C"
