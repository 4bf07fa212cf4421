// The engraver settings record: the parameters of the automatic horizontal
// spacing of notes. One record is the application's preference, every
// score carries its own copy, and score views keep one too; its reading
// and writing are ReglagesGraveur.h's, beside it.
#pragma once

#include "TeloTypes.h"

#pragma pack(push, 2)
// Units are the engraver's spacing units; the three bytes are switches.
struct EnteteGraveur {
    uint8_t engraveurActif;       // automatic spacing on
    uint8_t unitAdapterEchelle;   // adapt the units to the scale
    uint8_t unitModeAmeliore;     // improved spacing mode
    uint8_t reserve;              // not stored
    int16_t unitRonde;            // whole note
    int16_t unitBlanche;          // half note
    int16_t unitNoire;            // quarter note
    int16_t unitCroche;           // eighth note
    int16_t unitDoubleCroche;     // sixteenth
    int16_t unitTripleCroche;     // thirty-second
    int16_t unitQuadrupleCroche;  // sixty-fourth
    int16_t unitHeader;           // bar header
    int16_t unitAlteration;       // accidental
    int16_t unitAppogiature;      // grace note
    int16_t unitEmpennage;        // flag
    int16_t unitMesureMin;        // minimum bar width
    int16_t unitMesureMax;        // maximum bar width
    int16_t unitMesureVide;       // width of an empty bar
    int16_t unitParoles;          // lyrics
};
#pragma pack(pop)
static_assert(sizeof(EnteteGraveur) == 34, "the engraver settings record is 34 bytes");

enum { kTailleBlocGraveur = 42 };

// Fills a record with the factory values.
void InitEnteteGraveur(EnteteGraveur *reglages);
