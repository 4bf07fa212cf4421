// Least forms of the toolkit calls the styled-text engine's editing half
// makes whose own modules are not written yet: the convenience wrappers
// that feed a key or a click to a record in its port. Each definition is
// weak: the real module's definition replaces it.
#pragma once

#include "ExtendedTE.h"
#include "MenuSelect.h"

extern "C" {

// ExtendedTEKey and ExtendedTEClick in the record's port with a neutral
// drawing state, the caller's port and state given back afterwards.
void CarboniseExtendedTEKey(uint16_t character, ExtendedTEHandle te);
void CarboniseExtendedTEClick(Point pt, Boolean extend, ExtendedTEHandle te);

} // extern "C"
