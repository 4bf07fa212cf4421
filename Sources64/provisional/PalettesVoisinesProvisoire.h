// The neighbouring palettes that the note-values, edit and transport
// palettes call (user palettes and the dock) until those
// modules exist. Weak,
// provisional. Main thread only.
#pragma once

#include "BrePalettesProvisoire.h"
#include "BrePaletteSilence.h"
#include "BrePaletteClef.h"
#include "TeloTypes.h"

// The preference keys "CouplePointePalette" (dots and tuplet mirrored into
// the rests palette) and "AutoDisableTuplet" (a chosen value turns the
// tuplet off).
