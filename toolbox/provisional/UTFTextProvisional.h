// Services the text layer calls from other modules: the interface language
// and theme fonts (from the appearance layer), the library's Unicode mode
// and the exact font-name lookup.
#pragma once

#include "Appearance.h"
#include "ThemeState.h"

#include "Pictures.h"
#include "QuickDraw.h"

extern "C" {


// The library's Unicode text mode; returns the previous value.
// True with the ID when a font of exactly that name is registered.

} // extern "C"
