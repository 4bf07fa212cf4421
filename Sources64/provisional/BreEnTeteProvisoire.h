// Least forms of the play marker, page palette, zoom tool and in-place
// number entry the navigation bar and the scroll bars call. Provisional.
#pragma once

#include "TeloTypes.h"
#include "QuickDraw.h"
#include "Controls.h"
#include "Dialogs.h"

struct SDoc;
struct Partition;
typedef Partition **PartitionHdl;

// Draws (XOR) the play-position marker of the playing window; true when drawn.
void MetAJourPaletteModePage(void);
// Zoom tool: kinds 11 (in) to 14 at a window point.
void OutilZoom(SDoc *doc, int16_t genre, Point point);
// Number typed in a rectangle, limited to minimum..maximum.
int32_t SaisieNombreRect(const Rect *rect, int16_t drapeaux, int32_t valeur, int32_t minimum, int32_t maximum,
                         int16_t drapeaux2);
// First bar of the first system of a page; the number of pages for a page
// without a system.
int16_t GetPremiereMesurePage(PartitionHdl partition, int16_t page);
