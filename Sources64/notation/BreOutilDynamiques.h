// The interactive side of the dynamics objects: the object under the
// mouse, the click tool that creates a mark or hairpin where the user
// clicks or drags the one clicked, the move callback of the drag, rotation
// and selection by kind. Main thread only.
#pragma once

#include "BreLongRect.h"
#include "TeloTypes.h"

struct SDoc;
struct Portee;
typedef Portee **PorteeHdl;
struct DynamiquePortee;

// Draws the objects of a staff whose [start, end] meets [t0, t1] (ends
// included) in one segment of its drawing at x origin x0, those whose
// window rectangle meets the update rectangle; hidden objects only while
// the document shows hidden objects.
void DessineDynamiquesPortee(PorteeHdl portee, const Rect *miseAJour, int32_t x0, int32_t t0, int32_t t1);
// The window rectangle the staff's shown dynamics over [t0, t1] cover, as
// DessineDynamiquesPortee places them; false when there are none.
Boolean EtendueDynamiquesPortee(PorteeHdl portee, int32_t x0, int32_t t0, int32_t t1, Rect *etendue);
// The top of the highest of those rectangles (a tempo mark moved over the
// chord names as it is drawn), of the tempo marks alone when asked,
// window y; false when there are none.
Boolean HautDynamiquesPortee(PorteeHdl portee, int32_t x0, int32_t t0, int32_t t1, Boolean tempoSeulement,
                             int32_t *haut);
// The first object of the staff whose rectangle, turned by its angle, holds
// the layout point; -1 when none or the staff is hidden. bords (optional)
// receives the near-edge mask (1 right, 2 bottom, 4 left, 8 top); octave
// lines and the level marks report no top or bottom edge.
int16_t TrouveDynamiqueAuPoint(SDoc *doc, PorteeHdl portee, LongPoint point, uint32_t *bords);
// The click tool: creates the palette's kind where nothing is hit, drags a
// hit object (single click) or edits it (double click). 0 when nothing
// could be made, else 1.
int32_t ClicDynamique(SDoc *doc, int16_t indexPortee, LongPoint position, Point point, Boolean droit);
// The drag's move: onto another staff first when cible differs, then the
// rectangle, then the end kept after the start. The object's index.
int16_t DeplaceDynamique(PorteeHdl source, PorteeHdl cible, int16_t i, const LongRect *rect);
int32_t TourneDynamique(SDoc *doc, int16_t indexPortee, LongPoint position);
// The context menu of the object under the point (string lists 1115 for
// marks and hairpins, 1117 for octave lines and level marks; a tempo mark
// opens its editor at once).
void MenuContextuelDynamique(SDoc *doc, int16_t indexPortee, LongPoint position);
// What menu item `choix` does to a copy of an object: 3 plays, 4 relative
// (octave lines and level marks: visible), 5..7 modes 3..1 or back to 0
// when already so. False when the item changes nothing.
Boolean AppliqueMenuDynamique(DynamiquePortee *d, int16_t choix);
// Sets or clears the selected byte of the objects chosen by masque (255
// every object; 1 hairpins and "ppp".."fff", 2 octave lines, 4 tempo
// marks, 8 level marks), within the selection's rectangle with restreint.
void SelectionneDynamiques(SDoc *doc, uint16_t masque, Boolean selectionne, Boolean restreint);
// The selection frame of every selected object of the staves shown, one
// per system it crosses, turned by its angle.
void DessineSelectionDynamiques(SDoc *doc);
// The record becomes the template of new objects and its mode the default
// of its category.
void MemoriseModeleDynamique(const DynamiquePortee *d);
// The mode a new object of the kind takes: 2 for kinds 23, 24, else 1,
// until an object is created or edited.
int32_t GetModeDefautDynamique(int32_t genre);
