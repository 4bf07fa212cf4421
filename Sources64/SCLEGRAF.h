// Staff drawing records: the tuplet descriptor every element carries, the
// stem record and the process-wide stem queue, and readers of the element
// bytes the drawing uses. The queue belongs to the main thread; the
// grace-note drawing, its only nested user, saves and restores it.
#pragma once

#include "TeloTypes.h"
#include "BREPOBJ.h"

#include <cstring>

#pragma pack(push, 1)
// Tuplet descriptor: ratio byte (high nibble num, low nibble den: the notes
// last num/den of their plain value; 0x11 none), a flag byte whose bits 0..3
// travel into every figure made from the element, then drawing fields.
struct Nolet {
    uint8_t rapport;
    uint8_t drapeaux;
    uint8_t dessin[8];
};
#pragma pack(pop)
static_assert(sizeof(Nolet) == 10, "a tuplet descriptor is 10 bytes");

enum { kPasDeNolet = 0x11 };

inline Nolet NoletElement(const EltPortee *e)
{
    Nolet n;
    memcpy(&n, e->nolet, sizeof n);
    return n;
}
// num/den with den >= 2 or num >= 2, and den not 0.
inline Boolean EstNolet(uint8_t rapport)
{
    const int num = rapport >> 4, den = rapport & 15;
    return den != 0 && (den >= 2 || num >= 2);
}

// Element bytes read by the staff drawing.
inline int32_t ValeurHampeElement(const EltPortee *e) { return (int8_t)e->longueurHampe; }
inline int32_t EchelleElement(const EltPortee *e) { return e->octet5 ? e->octet5 : 100; }
inline int32_t DecalageSilenceElement(const EltPortee *e) { return (int8_t)e->octet2; } // 72-dpi units, up
inline int32_t DecalageAccordElement(const EltPortee *e) { return (int8_t)e->decalageAccord; } // percent
enum { kDrapeauHampeBas = 0x04 };

// One queued stem: one per drawn figure piece.
struct FicheHampe {
    float x;               // stem x (screen)
    float decalageX;       // set by the stem and flag drawers
    float largeurTete;
    uint16_t nbCrochets;   // flag count of the figure (signed use: -1 whole, -2 breve)
    int32_t valeurBase;    // base value of the figure, ticks
    float haut;            // stem extent, starts at 999999
    float bas;             // starts at -999999
    uint8_t versBas;       // stem down: the direction pass
    uint8_t surSubdivision;
    uint8_t lieSuivant;    // beamed on, with the tuplet rule
    uint8_t groupeContinue; // beamed on, without it
    uint8_t debutLien;     // the chord starts a second-layer link
    uint8_t finLien;       // the chord ends one
    uint8_t suiteLien;
    float yBarre;          // set by the beam drawing
    Nolet nolet;
    uint32_t indexElement;
    RGBColor couleur;
    uint16_t echelle;      // percent
    const EltPortee *element;
};

enum { kNbFichesHampes = 256 };

// The queue: one block of 256 records ('queu') and its count. A record is
// appended only while the count is below 256; further pieces of the group
// are drawn without a queued stem.
extern FicheHampe *FileHampes;
extern int16_t NbFichesHampes;

// Allocates the block when it is absent; false when memory is short.
Boolean AlloueFileHampes(void);
// Empties the queue (keeps the block).
void VideFileHampes(void);
// A record with the creation values: extent 999999 / -999999, tuplet data
// with no count and kind 2.
void InitFicheHampe(FicheHampe *fiche, float x, float largeurTete, int16_t nbCrochets, int32_t valeurBase);
// Appends a copy; the index, or -1 when the queue is full or absent.
int32_t AjouteFicheHampe(const FicheHampe *fiche);
void LibereQueueHampes(void);
