// Stand-in for the folder table's entry that the image sets need: the
// user's own "Icons" folder. Weak, so the real one replaces it at link
// time. Provisional.
#pragma once

#include "BreDossiers.h"
#include "BrePalettes.h"

#include <cstddef>

#include "QuickDraw.h"


// Drawing under the mouse (the document refresh module's state).
#include "BreDivers.h" // DessinSousSouris
#include "BreDockEtat.h" // dock mode
// The theme's button background: under the mouse colour icon 132 (on) or
// 131 (off), else a small bevel button.
void DessineFondBoutonTheme(const Rect *rect, Boolean on);
// A palette's identifier (6007 the help palette, 6016 and 7016 to 7023
// user palettes), and the palette of a dialog.
struct DescripteurPalette;
// The preference switch that puts the palettes in the dock.
