// Where staff elements stand horizontally, and the inverse questions clicks
// ask: the element before an x, the element nearest a point and the time a
// point stands for. Elements carry no x of their own: it follows from their
// start time, the bar layout and their own offset. A rest that fills a
// whole bar (and the bars continuing it) is centred in it. Also the beam
// geometry shared by stem drawing and the hit tests: the two ends of a
// beam, and the length of a note's stem reaching its beam. Positions are
// signed layout units; nothing here changes the score except the element
// time cache. Main thread only.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct Partition;
typedef Partition **PartitionHdl;
struct DocumentModele;
struct EltPortee;

// The 16 flag bits of an element: its two flag bytes, the second one high.
enum {
    kEltSansAvance = 0x0001,  // a chord note followed by another note of its chord
    kEltPoutre = 0x0002,      // beamed to the next element
    kEltHampeBas = 0x0004,    // stem down (a displaced head goes left)
    kEltTeteDeplacee = 0x0108 // either bit: the head sits on the other side of the stem
};
uint16_t GetDrapeauxElement(const EltPortee *element);

// Start of element i as positions use it: 0 before the list or on an empty
// staff, the end of the last element at or past the count.
uint32_t GetTempsPositionElement(PorteeHdl portee, int32_t i);

int32_t GetPositionElement(PorteeHdl portee, int32_t i);
// The last time-advancing element whose layout x lies left of x (a head
// drawn on the other side of its stem counts half a head over; not on drum
// and empty staves); -1 none.
int32_t GetElementAvantPositionX(PorteeHdl portee, int32_t x, int32_t mesure);
int32_t GetPositionElementCentree(PorteeHdl portee, int32_t i);
int32_t GetPositionElementAffichage(PorteeHdl portee, int32_t i);
// Between these two calls nothing may change a staff or the bar layout: the
// centred positions and element-before searches are then kept instead of
// being worked out again. Calls nest; the last close forgets everything.
void OuvreMemoPositions(void);
void FermeMemoPositions(void);
int32_t GetLargeurGroupeMesures(PartitionHdl partition, int16_t mesure);
int32_t GetLargeurGroupeMesuresPage(PartitionHdl partition, int16_t mesure);

// The last time-advancing element whose head lies left of x, -1 when none.
int32_t GetElementAvantPosition(PorteeHdl portee, int32_t x);
// The middle time of that element, -1 when none or when it is the last.
int32_t GetTempsMilieuAvantPosition(PorteeHdl portee, int32_t x);
// Mode: 0 the head's left edge, 1 its middle, 2 its right edge, 3 the stem
// side. Equal horizontal distances go to the vertically nearer element.
// The bar argument is not used.
int32_t GetElementLePlusProche(PorteeHdl portee, int16_t mesure, int32_t x, int32_t y, int16_t mode);
void GetPointElement(PorteeHdl portee, int32_t i, int32_t *x, int32_t *y);
// Vertical position of element i at time t through the kind's layout slot
// (16 bits significant), 0 without the slot or outside the list.
int32_t GetYElementPosition(PorteeHdl portee, int32_t i, uint32_t t);

// The time a layout point stands for on a staff of the document's current
// score (the staff's own score without a document). A point on a bar line
// (the second half of a bar's first-note offset) gives the bar start minus
// 1 and sets the flag, when given, to 1.
int32_t ConvertitPositionEnTemps(DocumentModele *document, PorteeHdl portee, const LongPoint *point,
                                 uint8_t *drapeau);

// Beams. The document does not change the geometry.
void AjustePoutre(DocumentModele *document, PorteeHdl portee, int32_t premier, int32_t dernier, int32_t x1,
                  int32_t *y1, int32_t x2, int32_t *y2);
int32_t GetLongueurHampePoutre(PorteeHdl portee, int32_t i);

