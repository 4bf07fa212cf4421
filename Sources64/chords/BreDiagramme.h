// Chord diagrams of a staff: the diagram record of a staff's diagram list
// ('T167', count in the staff) and the guitar chord record of the chord
// lists, each holding a chord definition. A diagram owns nothing.
#pragma once

#include "BreAccords.h"
#include "TeloTypes.h"

#pragma pack(push, 2)

// One finger of a fingering: fret row from the base fret, strings covered.
struct DoigtAccord {
    int8_t fret;
    int8_t fromString;
    int8_t toString;
};

enum { kNbCordesDiagramme = 6, kNbDoigtsDiagramme = 5 };

struct DiagrammeAccord {
    uint32_t id;               // fingerprint of the chord shown
    DefAccord def;
    int32_t debut;             // ticks, or x x 32 at staff size 72 when absolu
    int32_t fin;
    int32_t haut;
    int32_t bas;
    int16_t decalageGauche;
    int16_t decalageDroite;
    int16_t indexAccord;       // last lookup, -1 none; not stored
    int16_t transposition;     // semitones; not stored
    uint16_t reserve;
    uint8_t afficheNom;
    uint8_t reserve2;
    uint16_t couleurGrille;    // colour numbers, 0 inherited; stored as bytes
    uint16_t couleurPoints;
    uint16_t couleurTexte;
    uint8_t absolu;            // 1: debut and fin are positions, not times
    uint8_t selectionne;
    uint32_t etat;             // always 0
    char stringMarks[kNbCordesDiagramme];
    int8_t position;           // base fret
    int8_t fingerCount;        // 0..5
    DoigtAccord fingers[kNbDoigtsDiagramme];
    uint8_t reserve3;
    uint32_t ancrageElement;   // kept while bar tables change; not stored
    int32_t ancrageDecalage;
};

// A guitar chord: one fingering of one chord on one neck (`def.Nom`), as
// the chord dictionary, a staff's chord set and the chord grids keep it.
// The block from `stringMarks` to `fingers` is laid out as in a diagram.
struct AccordGuitare {
    uint32_t id;               // digest of the fingering
    DefAccord def;
    uint8_t defaultMark;       // the preferred fingering of its name
    uint8_t transposable;      // every string covered: the shape moves along the neck
    char stringMarks[kNbCordesDiagramme]; // 'X' muted, '0' open, ' ' fretted, 0 unset
    int8_t position;           // fret of the first row, at least 1
    int8_t fingerCount;        // 0..5
    DoigtAccord fingers[kNbDoigtsDiagramme];
    uint8_t autoCreated;       // made by the tablature naming on its own
    uint8_t used;              // taken by a label in the last naming pass
};
#pragma pack(pop)
static_assert(sizeof(DiagrammeAccord) == 128, "a chord diagram is 128 bytes");
static_assert(sizeof(AccordGuitare) == 84, "a guitar chord is 84 bytes");

struct Portee;
typedef Portee **PorteeHdl;

// Grows the staff's list by one zeroed record (making the list when it has
// none) and returns its index, the old count; -1 when memory runs out or
// the list is full, the list then unchanged.
int16_t AjouteDiagramme(PorteeHdl portee);
// The records the staff's list holds (its count, within the handle's size).
int16_t GetNbDiagrammes(PorteeHdl portee);
// Diagram i of the staff, or null outside the list. The pointer lives until
// the list next changes size.
DiagrammeAccord *GetDiagramme(PorteeHdl portee, int16_t i);
