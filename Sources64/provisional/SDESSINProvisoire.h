// Stand-ins for what the drawing kit needs of modules that do not exist
// yet: the preferences it reads, styled text loading, theme colours, thick
// lines, tensioned curves, interface images and the fields of a document's
// background image. Every routine is weak, so the real one replaces it at
// link time. Provisional.
#pragma once

#include "BrePalettes.h"

#include "BreStyles.h"
#include "ExtendedTE.h"
#include "QuickDraw.h"
#include "WindowProc.h"

struct SDoc;
struct ObjetGraphique;
struct PointCourbeLissee;

// A thick float segment with square caps, thickness rounded (at least 0.1).

#include "BreRecopiePicture.h"

// GetCouleurFondStd, the standard background colour, comes from the
// toolbox's theme brushes.
#include "SkinBrushes.h"

#include "SIMAGES.h"

// The fields of a graphic object that a background image reads: its kind
// (0 none, 1, 7, 8 pictures, 2..6 bitmaps, 3 PNG), data, converted
// offscreen slot, angle and natural size.
// The natural size as a rectangle at (0, 0); false for the 32 x 32 fallback.


extern "C" {
// Theme services of the appearance layer (the text effect colour is
// WindowProc.h's).
}

// The palettes and the dialog kit's themed buttons.
#include "Dialogs.h"
struct DescripteurPalette;
// Whether the application is in front (the event loop's).
// The front window, the help tip skipped.

// Takes the thickness of each palette bar docked to a screen edge off that
// side of a global rectangle (provisional: no bar is docked).
