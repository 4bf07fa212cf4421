// Marks placed on bars: they live in the attachment slot of a staff's bar
// record and are anchored at the bar's start. Where one stands, drawing
// and removing it, and a drag's arithmetic (finding one under the mouse,
// its contextual menu and the marks editor on a bar are the editing side's,
// MarquesMesureFenetre.h; the drag itself is GlisseMarqueMesure's).
// Main thread only.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct MarqueElement;
struct AttributsElement;

// True when a mark was removed.
Boolean RetireMarqueMesurePortee(PorteeHdl portee, int16_t mesure, int16_t j);

// Draws the bar marks of the bars starting from debut to fin, each at its
// bar's start; x is the layout x the segment starts at, drawn from the
// staff's left edge past a header column of largeurEntete pixels.
void DessineMarquesMesures(PorteeHdl portee, const Rect *clip, int32_t x, uint32_t debut, uint32_t fin,
                           int32_t largeurEntete);

// The anchor of a bar mark in the layout.
void PositionMarqueMesure(PorteeHdl portee, int16_t mesure, const MarqueElement *m, int32_t *x, int32_t *y);
// One step of a drag: the offsets from where the drag began, kept to a
// signed byte; and the scale of a graphic object dragged to a height.
void DeplaceMarqueMesure(MarqueElement *m, int32_t a0, int32_t b0, int32_t dx, int32_t dy);
float EchelleMarqueGlissee(int32_t dy, int32_t hauteurObjet);
// The attachment of bar record k of the staff, null when it has none; its
// mark j, null out of range.
AttributsElement *GetAttributsMarquesMesure(PorteeHdl portee, int16_t record);
MarqueElement *GetMarqueMesure(PorteeHdl portee, int16_t record, int16_t j);
// The line mark: three points joined by two segments.
enum { kMarqueLigne = 110 };

// Whether a mark kind has a size handle: arpeggios, graphic objects, lines
// and the marks that extend to the right.
Boolean APoigneeTailleMarqueMesure(uint16_t genre);
