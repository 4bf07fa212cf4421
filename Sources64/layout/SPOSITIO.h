// Bar positions: where a time falls on the x axis of the notated bar table
// and back, which bar holds an x, and the parts of a bar's width. Lengths
// are at the score's staff size. Past the last bar the score goes on with
// virtual bars. Every routine first runs the score's pending updates (bar
// start times and layout for the time conversions, layout for the rest);
// a score without a bar table gives 0. Main thread only.
#pragma once

#include "BreDocument.h"

int32_t TempsVersPositionX(PartitionHdl partition, uint32_t t);
// Signed: an x in the left half of bar 0's header gives -2.
int32_t PositionXVersTemps(PartitionHdl partition, int32_t x);
int16_t PositionXVersMesure(PartitionHdl partition, int32_t x);
int32_t DebutMesureX(PartitionHdl partition, int16_t i);
int32_t DebutContenuMesureX(PartitionHdl partition, int16_t i);
// Header width less change width (16 scaled units outside the table): the
// header part of a bar, as the score model names it; the widest header the
// staves draw at a bar is LargeurEnteteMesure (EntetesMesures).
int16_t LargeurMesure(PartitionHdl partition, int16_t i);
int16_t GetLargeurEnteteMesure(PartitionHdl partition, int16_t i);
int16_t GetDecalageContenuMesure(PartitionHdl partition, int16_t i);
int16_t GetLargeurChangementsMesure(PartitionHdl partition, int16_t i);
int16_t LargeurNotesMesure(PartitionHdl partition, int16_t i);
// The end space of a bar (GetEspaceFinMesure names the stored setting).
int16_t GetEspaceFinMesurePosition(PartitionHdl partition, int16_t i);
int16_t GetLargeurTotaleMesure(PartitionHdl partition, int16_t i);
int16_t GetLargeurRegleeMesure(PartitionHdl partition, int16_t i);
// Normal view: the bar at a window x, and the times at the pane's edges.
int16_t MesureAuPointFenetre(SDoc *doc, int32_t h);
void GetTempsVisiblesFenetre(SDoc *doc, uint32_t *premier, uint32_t *dernier);

// Score-to-window coordinates. A score position is a LongPoint in layout
// units (x along the notated bar table, y down the stacked staves); window
// results are 16-bit and never wrap: points clamp to -32000..32000. In the
// normal view a position maps by offsets alone; the system views go
// through the page system that shows it on a shown page. Lists of rectangles are handles
// of Rect, appended to.
struct Portee;
typedef Portee **PorteeHdl;
Boolean PositionVersPointFenetre(SDoc *doc, LongPoint position, Point *point, uint16_t *page);
Boolean PositionPorteeVersPointFenetre(SDoc *doc, PorteeHdl portee, LongPoint position, Point *point,
                                       uint16_t *page);
void PositionSurPorteeVersPoint(SDoc *doc, PorteeHdl portee, int32_t x0, LongPoint position, Point *point);
Boolean RectPartitionVersFenetre(SDoc *doc, const LongRect *rect, Rect *fenetre);
Boolean RectPartitionVersRectsFenetre(SDoc *doc, const LongRect *rect, Handle liste);
void RectsFenetreDepuisPosition(SDoc *doc, const LongRect *rect, int16_t largeur, Handle liste);
void RectPorteeVersFenetre(SDoc *doc, PorteeHdl portee, int32_t x0, const LongRect *rect, Rect *fenetre);
void AjouteRectPorteeFenetre(SDoc *doc, PorteeHdl portee, int32_t x0, const LongRect *rect, Handle liste);
void AjouteRectPorteeFenetreTablature(SDoc *doc, PorteeHdl portee, int32_t x0, const LongRect *rect, int16_t largeur,
                                      Handle liste);
Boolean PointFenetreVersPositionPortee(SDoc *doc, PorteeHdl portee, Point point, LongPoint *position, int16_t choix);
int16_t PointFenetreVersPosition(SDoc *doc, Point point, LongPoint *position, Boolean drapeau);
Boolean PointFenetreVersPositionX(SDoc *doc, Point point, LongPoint *position);
Boolean RectFenetreVersPartition(SDoc *doc, const Rect *fenetre, LongRect *rect);
void PorteesAutourPointFenetre(SDoc *doc, Point point, int16_t *dessus, int16_t *dessous);
int32_t PositionXVersPositionVue(PartitionHdl partition, int32_t x);
int32_t PositionVueVersPositionX(PartitionHdl partition, int32_t x);
// Normal view, not clamped: the window x of a layout x, of a time and of a
// bar's start.
int32_t GetXFenetreNormale(SDoc *doc, int32_t x);
int32_t GetXTempsFenetreNormale(SDoc *doc, uint32_t t);
int32_t GetXDebutMesureFenetreNormale(SDoc *doc, int32_t mesure);
