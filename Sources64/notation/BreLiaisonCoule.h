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
struct SDoc;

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
// Start time of element i, duration of its first piece, start and duration
// of its last piece; 1 when it is drawn as at least two tied pieces, else
// 0 with its own duration as the first and 0 for the last. Outputs may be
// null.
int32_t GetTempsPiecesElement(PorteeHdl portee, int32_t i, uint32_t *debut, int32_t *premiereDuree,
                              uint32_t *debutDerniere, int32_t *derniereDuree);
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

// ---- Slur shapes -------------------------------------------------------

// Recomputes the shape of the arc starting at element i: a tie takes the
// tie preset, a slur end offsets that clear stems and marks and an apex
// that follows the notes under it within the score's slope limits. dessus:
// the arc lies above its notes. A locked shape is kept unless forced.
void CalculeFormeLiaisonCoulee(PorteeHdl portee, int32_t i, uint8_t dessus, uint8_t force);
// The raised layout size shapes are measured at, around a series of
// computations (portee null: every staff); the deferred updates of the
// score stay locked in between. Begin returns what end restores.
int16_t DebutCalculHauteResolution(PartitionHdl partition, PorteeHdl portee);
void FinCalculHauteResolution(PartitionHdl partition, PorteeHdl portee, int16_t ancienne);
// How far element k's stem reaches, in layout units (0 without stem).
int16_t GetHampeObstacleLiaison(PorteeHdl portee, int32_t k);
// After edits, while the automatic slur preference is on: the arcs that
// start and end at element i; those at i and every arc passing over it;
// those of elements a..b-1; those of the selection; every arc of a score.
void ActualiseLiaisonsCouleesNote(PorteeHdl portee, int32_t i, uint8_t force);
void ActualiseLiaisonsCouleesElement(PorteeHdl portee, int32_t i);
void ActualiseLiaisonsCouleesPlage(PorteeHdl portee, int32_t a, int32_t b, uint8_t force);
void ActualiseLiaisonsCouleesSelection(PartitionHdl partition);
void ActualiseLiaisonsCouleesPartition(PartitionHdl partition);
// Puts the arc starting at i above (dessus) or below its notes, then
// reshapes it unless its shape is locked. Always 0.
int32_t SetCoteLiaison(PorteeHdl portee, int32_t i, uint8_t dessus);

// ---- Handles and the arc menu ------------------------------------------

// Follows the mouse from a click on handle `poignee` (0 the whole link, 1
// start, 2 apex or middle, 3 end) of the link of `genre` starting at
// element i, until the button is released; `contexte`: the click asks for
// the arc menu instead. The document is marked modified.
void DeplaceLienPoignee(SDoc *doc, PorteeHdl portee, LongPoint position, int32_t i, int16_t poignee,
                        int16_t reserve, uint8_t genre, Boolean contexte);
// Pops up the arc menu for the arc starting at element i.
void MenuLiaison(SDoc *doc, PorteeHdl portee, int32_t i);

// A float to an integer for the link geometry: truncated toward zero,
// bounded to 32 bits, NaN as 0.
int32_t TronqueEntier(double v);
