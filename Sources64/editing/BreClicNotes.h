// The handlers the click dispatcher of a score window calls: note and rest
// entry at a point, time-range and whole-staff selection by dragging, the
// zoom tool, and dragging a staff to another place in the order. Each works
// on the document's current score, opens an undo unit before it changes
// anything and marks the document modified after. Main thread only.
#pragma once

#include "BreDocument.h"
#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;

// Enters a note, rest or chord note at a layout position of the staff:
// `decrit` opens a named undo unit, `ajout` adds to what is there,
// `option` goes to the insertion, `operationType` lets the staff kind's own
// click operation act first. The new element's index, or negative when
// nothing was entered (the undo unit then goes too).
int32_t ClicNotePortee(SDoc *doc, PorteeHdl portee, LongPoint position, Boolean decrit, Boolean ajout,
                       int16_t option, Boolean operationType);
// The staff whose band holds a window point: the first shown staff whose
// band ends below it, else the last shown staff; -1 without staves.
// Adds a small note at the clicked pitch before an element (-1: the one at
// the clicked time) while the note values are on a small-note choice; the
// new small note's index, or -1.
int32_t AjoutePetiteNote(SDoc *doc, PorteeHdl portee, int32_t element, LongPoint position, Boolean annulation);
int16_t GetPorteeSousPointFenetre(SDoc *doc, Point point);
void SelectionZoneSouris(SDoc *doc, Point point, LongPoint position);
void SelectionPorteesSouris(SDoc *doc, Point point, LongPoint position);
// Kinds 11 zoom in, 12 zoom out, 13 hand, 14 centre; a held click drags a
// frame to zoom into.
void OutilZoom(SDoc *doc, int16_t genre, Point point);
// One step of the zoom tool in (direction 1) or out (-1) around a window
// point, within the tool's limits.
void ZoomDocumentPas(SDoc *doc, int16_t direction, Point point);
// The zoom value that fits a frame of the content into the content: the
// current one times the smaller whole quotient of the sizes, kept within
// the zoom's bounds.
int16_t ZoomPourCadre(int16_t zoom, const Rect *contenu, const Rect *cadre);
void DeplacePorteeSouris(SDoc *doc, int16_t portee, int16_t mesure);
// Where a staff group dropped at a window point goes: the index the group
// is moved to, -1 when the point is over no staff header.
int16_t GetCibleDeplacementPortee(SDoc *doc, int16_t premiere, int16_t derniere, Point point);
// The header rectangle of a staff in the normal view (window units).
Boolean GetRectEnTetePortee(SDoc *doc, int16_t portee, Rect *rect);

// Which adjustable line of a staff lies within 4 pixels of a height
// measured from the staff's top: 3 the base line, 4 the first text line's
// place, 5 the extra line, 6 the bottom staff line on staves whose base
// line is not adjustable (only while the second text line is shown); -1
// none.
int16_t LigneReglableSousPoint(PorteeHdl portee, int32_t v);
// Drags the height of the staves: every staff with shift, the selected
// ones when the clicked staff is among them, else the clicked one.
void TireHauteurPortees(SDoc *doc, int16_t portee, int16_t mesure, Point point);
void TireLignePortee(SDoc *doc, PorteeHdl portee, Point point);
// Inserts the bar-line kind chosen in the palette as a jump mark at the
// clicked time, splitting the bar there; removes one, joining its bar back.
void InsereRenvoiAuClic(SDoc *doc, PorteeHdl portee, LongPoint position);
void SupprimeRenvoiAuClic(SDoc *doc, PorteeHdl portee, int16_t renvoi);
// Auditions the elements the mouse passes over while the button is down.
void OutilEcoute(SDoc *doc, PorteeHdl portee, Point point, LongPoint position);

struct EltPortee;
// The interactive note entry at a layout position of the staff: the time
// from its x, the stem from the note's place; the staff is recomputed after
// the edit. Returns the index of the element to select, or -1.
int32_t InsereNoteAuPoint(SDoc *doc, PorteeHdl portee, LongPoint position, EltPortee *element, int16_t alteration,
                          Boolean aspect, Boolean drapeau, Boolean accord, int16_t option, Boolean drapeau2);
// The interactive note entry at a window point: the pitch from the point
// when asked, the time from its x. Returns the index of the element to
// select, or -1.
int32_t InsereNoteAuClic(SDoc *doc, PorteeHdl portee, int32_t h, int32_t v, EltPortee *element,
                         Boolean hauteurAuPoint, Boolean remplace);
