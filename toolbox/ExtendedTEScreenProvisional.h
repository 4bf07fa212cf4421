// Least forms of the toolkit calls the styled-text engine's editing half
// makes whose own modules are not written yet: the pop-up menu of the
// contextual menu (nothing chosen) and the convenience wrappers that feed a
// key or a click to a record in its port. Each definition is weak: the real
// module's definition replaces it.
#pragma once

#include "ExtendedTE.h"
#include "Menus.h"

extern "C" {

// (menu id << 16) | chosen item; 0 when nothing was chosen.
int32_t PopUpMenuSelect(MenuHandle menu, int16_t top, int16_t left, int16_t popUpItem);
// ExtendedTEKey and ExtendedTEClick in the record's port with a neutral
// drawing state, the caller's port and state given back afterwards.
void CarboniseExtendedTEKey(uint16_t character, ExtendedTEHandle te);
void CarboniseExtendedTEClick(Point pt, Boolean extend, ExtendedTEHandle te);

} // extern "C"
