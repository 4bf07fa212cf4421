// Marks placed on bars: they live in the attachment slot of a staff's bar
// record and are anchored at the bar's start. Finding one under the mouse,
// removing it, and opening the marks editor on a bar (the mouse drag that
// moves or sizes one is the editing view's, GlisseMarqueMesure).
// Main thread only.
#pragma once

#include "BreDocumentModele.h"
struct SDoc;

struct Portee;
typedef Portee **PorteeHdl;
struct MarqueElement;
struct AttributsElement;

// The bar of the record whose mark lies under a layout point, or -1; the
// mark's index, rectangle, option key state (for kinds that take it) and
// the part hit: 0 body, 1 right edge, 2 bottom edge or a segment, 3 corner,
// 4-6 the points of a line.
int16_t ChercheMarqueMesureAuPoint(SDoc *doc, PorteeHdl portee, LongPoint point, int16_t *j, LongRect *rect,
                                   uint8_t *option, int16_t *partie);
// A choice in a bar mark's contextual menu: 1-2 the marks editor on the
// bar, 3-6 an orientation of 0, 90, 180 or -90 degrees, 8-10 flip the
// hidden, creation and active bytes.
void ChoixMenuMarqueMesure(SDoc *doc, PorteeHdl portee, int16_t record, int16_t j, int16_t choix);
// Opens the marks editor on the bar under a layout x; 1.
int16_t EditeMarquesMesurePortee(SDoc *doc, PorteeHdl portee, int32_t x);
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
// Whether a mark kind has a size handle: arpeggios, graphic objects, lines
// and the marks that extend to the right.
Boolean APoigneeTailleMarqueMesure(uint16_t genre);
