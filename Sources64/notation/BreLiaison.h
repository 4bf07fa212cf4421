// Links between elements (ties, slurs, beams), kept only as entries of the
// attachment records at both ends: a link number and the index of the
// staff that holds the other end. The setters record one end; the rebuild
// repairs and renumbers every link of a score. Main thread only.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct Partition;
typedef Partition **PartitionHdl;

enum { kLienArc = 0, kLienLigature = 1 };

// Records that a link of `genre` (0 arc, 1 beam) numbered `numero` starts
// (ends) at element i, its other end on `autre` (null: the same staff); the
// element's attachment is created when needed. Nothing for a bad index.
void SetDebutLien(PorteeHdl portee, int32_t i, int32_t numero, PorteeHdl autre, int16_t genre);
void SetFinLien(PorteeHdl portee, int32_t i, int32_t numero, PorteeHdl autre, int16_t genre);
// A link number no link of the score has yet: the score's counter, raised
// by one.
uint32_t NouveauNumeroLien(PartitionHdl partition);
// The number of the link of `genre` that starts (ends) at element i, 0
// when none or for a bad index; `autre`, when given, receives the staff
// of the link's other end (for an end: the staff its entry names, also
// without a link), null when it names no staff of the score.
uint32_t GetNumeroLienDebut(PorteeHdl portee, int32_t i, PorteeHdl *autre, int16_t genre);
uint32_t GetNumeroLienFin(PorteeHdl portee, int32_t i, PorteeHdl *autre, int16_t genre);
// The element of the staff where link `numero` of `genre` starts (ends),
// its other end on `autre` when that is given; -1 when there is none.
int32_t ChercheDebutLien(PorteeHdl portee, uint32_t numero, PorteeHdl autre, int16_t genre);
int32_t ChercheFinLien(PorteeHdl portee, uint32_t numero, PorteeHdl autre, int16_t genre);
// Rebuilds every link of the score after an edit: reversed arcs are turned
// the right way round (the arc's style and shape go to its new start),
// each start whose end is found is numbered from 1 up (staves in score
// order, arcs before beams on each, elements in order), and every start
// without its end or end without its start is cleared; a record left
// empty is freed. A beam chain out of order keeps its links as they are.
// The score's link counter is left at the count of links plus one.
void RecalculeLiaisonsPartition(PartitionHdl partition);
// After a score was read into a document (not while the reading goes on):
// each entry's staff index is set to the first staff holding the matching
// end, then the links are rebuilt.
void VerifieLiaisonsPartition(PartitionHdl partition);

// The old six-value slur geometry of an arc that starts at element i, and
// two single bytes of it. An element without attachment is reported as an
// internal error and nothing is stored.
void SetGeometrieLiaison(PorteeHdl portee, int32_t i, uint8_t a, uint8_t b, int16_t c, int16_t d, uint8_t e,
                         uint8_t f);
void SetLiaisonOctet3(PorteeHdl portee, int32_t i, uint8_t valeur);
void SetLiaisonOctet4(PorteeHdl portee, int32_t i, uint8_t valeur);

// Bytes of the 16-byte arc geometry of an attachment, in memory order.
enum {
    kGeoOctet1 = 0,
    kGeoOctet2 = 1,
    kGeoValeur1 = 2,  // u16
    kGeoValeur2 = 4,  // u16
    kGeoOctet3 = 6,
    kGeoValeur3 = 7,  // u16
    kGeoOctet4 = 9,
    kGeoOctet5 = 10,
    kGeoOctet6 = 11,
    kGeoDrapeau = 12
};
