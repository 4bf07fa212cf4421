// The page-mode palette "ModePage" (6027), which would show the pages of
// the front document in page view. Nothing registers it, so these entry
// points, which the zoom, scrolling, view and layout code call, answer as
// for an absent palette. Main thread only.
#pragma once

#include "QuickDraw.h"
#include "TeloTypes.h"

struct SDoc;

enum { kIdPaletteModePage = 6027 };

// After a change of a document's zoom, scrolling, view mode or page
// layout: acts only while the palette's window is open.
void MetAJourPaletteModePage(void);
// Forgets the document the palette shows (its window, pane or view went
// away).
void EffaceDocumentPalettePage(void);
// Opens the palette over the rectangle when it exists and is closed: 1,
// else 0 and nothing opens.
int16_t OuvrePaletteModePage(const Rect *rect);
// The document the palette shows, null for none.
SDoc *GetDocumentPalettePage(void);
