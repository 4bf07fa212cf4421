// Small placement routines shared by the chord drawing: where a tie or slur
// meets a head of each shape, the packing of a chord's accidentals into
// columns, and the instrument positions (fretboard, harmonica) an element
// carries in its attachment. Main thread only.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;

// Accidentals to place are pairs of floats, x then y (screen units,
// downwards); kAlterationPlacee as y marks a pair that needs no place or
// has one.
static const float kAlterationPlacee = 2147483648.0f;

#pragma pack(push, 1)
// One instrument position, as the fretboard and harmonica windows read it.
struct PositionInstrument {
    uint16_t numero;    // slot or entry number
    int16_t valeur;
    int16_t valeur2;
    uint8_t octet3;
    uint8_t octet6;
    uint8_t reserve1[2];
    uint8_t octet7;
    uint8_t reserve2;
    uint16_t couleur;   // colour number
};
#pragma pack(pop)
static_assert(sizeof(PositionInstrument) == 14, "an instrument position is 14 bytes");

enum { kNbPositionsInstrument = 16 };

// Vertical offset, in scaled units, of the point where a tie or slur meets
// a head of that shape (0..23; any other shape gives 0).
float GetDecalageAttacheTete(int16_t forme, Boolean hampe, Boolean drapeau);

// Gives each of the n pairs (2n floats) the x of its column, right to
// left, keeping the accidentals of one column more than the graphic
// setup's minimum gap apart; every y becomes kAlterationPlacee.
void PlaceAlterationsEnColonnes(float *paires, int32_t n, float interligne);
// The graphic setup's gap between an accidental and its head (points at 72
// per inch).
int16_t GetDistanceAlterationTete(void);
// The accidentals of a chord arranged in the columns the chord drawing
// gives them: (x, y) pairs, an x of kSansAlterationAccord for a note
// without one; only the x values are meaningful afterwards.
static const float kSansAlterationAccord = 2147483648.0f;
void RangeAlterationsAccord(float *positions, int32_t n, float interligne);

// Fills the two lists (kNbPositionsInstrument entries each) from element
// i's position slots and, with marks, from its trill and ornament marks.
// zeros1/zeros2 (may be null) count the slot entries whose sixth byte is 0.
// True when at least one entry was produced.
Boolean GetPositionsInstrumentElement(PorteeHdl portee, int32_t i, int32_t argumentActualise, Boolean avecMarques,
                                      int16_t *nb1, int16_t *nb2, PositionInstrument *liste1,
                                      PositionInstrument *liste2, int16_t *zeros1, int16_t *zeros2);
