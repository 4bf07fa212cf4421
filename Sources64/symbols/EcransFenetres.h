// The usable areas of the screens, for placing windows and palettes: a
// device's rectangle less the menu bar where it shows, the dock and the
// palette bars docked to the screen edges. Main thread only.
#pragma once

#include "Dialogs.h"
#include "QuickDraw.h"
#include "Windows.h"

// The usable area of the first device that meets the rectangle; false, with
// the main device's area, when none does.
Boolean GetRectEcranDeRect(const Rect *rect, Rect *ecran);
// The same, leaving the docked palette bars out of the reckoning.
Boolean GetRectEcranDeRectSansPalettes(const Rect *rect, Rect *ecran);
Boolean RectDansEcran(const Rect *rect);
Boolean PtDansEcran(Point pt);
void GetRectEcranPrincipal(Rect *rect);
// The main device as the platform reports it, without the menu bar step.
void GetRectEcranPrincipalPlateforme(Rect *rect);
// The area of the device holding most of the window (the main one without
// a window); the menu bar is taken off whatever the device.
void GetRectEcranFenetre(WindowPtr fenetre, Rect *rect);
void GetRectEcranDialogue(DialogPtr dialogue, Rect *rect);
// The union of every device's rectangle; answers 0.
int16_t GetRectTousEcrans(Rect *rect);

// Fits a window's content rectangle into a limit, its frame included: a
// window that overflows moves in, and with a minimum size it shrinks first
// as far as that minimum.
void AjusteRectFenetreLimite(WindowPtr fenetre, Rect *rect, const Rect *limite, const Rect *minimum);
void AjusteRectFenetreEcran(DialogPtr dialogue, Rect *rect, const Rect *minimum);

// The memory and voices overlay at the top right of the screen, drawn only
// while switched on and only when its text changed.
void SetDiagnosticMemoire(Boolean actif);
void AfficheDiagnosticMemoire(void);
// The text last drawn by the overlay, "" before the first.
const char *GetTexteDiagnosticMemoire(void);
