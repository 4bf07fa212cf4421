// Drawing links: the arc shapes, one link between its anchor points (cut
// where bar headers lie between its ends), and the queue of links whose
// other end lies on a staff not drawn yet. Main thread only.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct Partition;
typedef Partition **PartitionHdl;
struct EltPortee;

enum { kSansOrigineMesure = -32768 };

// One arc of line style `style` from (x1, y1) to (x2, y2) through the
// control point (cx, cy), `epaisseur` pixels thick, into the current port.
void DessineArcLiaison(int32_t style, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t cx, int16_t cy,
                       int16_t epaisseur, float courbure);
// The anchor of a link end on an element: upper-left (coin) or lower-right
// corner, the last tied piece, the whole chord; window or layout units.
// 0 when it cannot be placed.
int32_t PositionAncrageLiaison(PorteeHdl portee, int32_t i, uint32_t coin, uint32_t dernierePiece, uint8_t accord,
                               uint8_t tablature, uint8_t fenetre, int32_t *x, int32_t *y);
// The y of the end of element i's stem, from an anchor y.
int32_t AjusteAncrageHampe(PorteeHdl portee, int32_t i, uint8_t tablature, uint8_t fenetre, int32_t y);
// Start, control and end points of the link of `genre` starting at element
// i (from record `attributs`, 0xFFFF: the element's own). 0 without one.
int32_t CalculePointsLiaison(uint8_t fenetre, PorteeHdl portee, int32_t i, uint8_t tablature, int32_t attributs,
                             LongPoint *debut, LongPoint *controle, LongPoint *fin, uint32_t *style, int16_t genre,
                             PorteeHdl *porteeFin, int32_t *elementFin);
// 1 when element i belongs to a chord.
int32_t IsElementDansAccord(PorteeHdl portee, int32_t i);
// Draws the link of `genre` starting at element i; xMesure is the window x
// of the bar being drawn (kSansOrigineMesure: no shift).
void DessineLiaisonCoulee(PorteeHdl portee, int32_t xMesure, int32_t i, EltPortee *element, uint8_t tablature,
                          int32_t attributs, uint8_t genre);
// The links starting at element i: drawn now, or queued when they end on
// a later staff (and every beam chain).
void DessineLiaisonsElement(PorteeHdl portee, int16_t xMesure, int32_t i, EltPortee *element, uint8_t tablature,
                            int16_t attributs);
// Draws and empties the queue, never over the staff headers.
void DessineLiaisonsDifferees(PartitionHdl partition);
// Empties the queue without drawing: a new drawing pass starts.
void VideLiaisonsDifferees(void);
// Entries waiting in the queue.
int32_t GetNbLiaisonsDifferees(void);
