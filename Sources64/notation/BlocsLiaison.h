// The two link blocks of an attachment record: the arc block (ties and
// slurs, kind 0) and the beam block (kind 1). Each starts with the link's
// start entry and end entry; only the start element's block carries the
// shape. Offsets and heights are points at 72 per inch unless said.
#pragma once

#include <cstdint>

#pragma pack(push, 2)
// One end of a link: its number (0 none, negative while it is renumbered)
// and the index in the score of the staff holding the other end.
struct LienLiaison {
    uint32_t numero;
    uint16_t portee;
};

struct LiaisonCoulee {
    LienLiaison debut;
    LienLiaison fin;
    uint32_t type;          // 0 slur, 1 other arc, 2 tie, 3 same-time arc
    uint32_t styleTrait;    // 0 tapered arc, 1 bracket, 2 dashed bracket, 3 wavy, 4 6 7 dashed curves, 5 line
    uint16_t valeur;        // kept and copied with the block
    int8_t dxDebut;
    int8_t dyDebut;         // negative: up
    int16_t positionSommet; // per mille of the chord, 500 the middle
    int16_t hauteurSommet;  // thousandths of a line spacing; negative: above
    int8_t epaisseur;       // 0 or less: the curve is not drawn
    uint8_t reserve;        // kept and copied with the block
    uint16_t trait;         // curvature x 100
    uint16_t couleur;       // 0: the element's or the staff's colour
    int8_t dxFin;
    int8_t dyFin;
    uint16_t formeFixee;    // 1 when the shape was set by hand
};

struct Ligature {
    LienLiaison debut;
    LienLiaison fin;
    uint16_t position;      // percent along the link, 50 by default
    int16_t barresDebut;    // beam lines on the start half
    int16_t barresFin;      // beam lines on the end half
    int16_t epaisseur;      // quarter points
    int16_t ecart;          // quarter points between beam lines
    int16_t retrait;        // points the lines stop short of the anchors
    uint8_t exterieur;      // drawn beyond the neighbouring links' beams
    uint8_t finNolet;       // a run of tuplet brackets ends here
    uint8_t tremolo;        // a two-note tremolo
    uint8_t reserve;
};
#pragma pack(pop)
static_assert(sizeof(LienLiaison) == 6, "a link entry is 6 bytes");
static_assert(sizeof(LiaisonCoulee) == 38, "the arc block is 38 bytes");
static_assert(sizeof(Ligature) == 28, "the beam block is 28 bytes");
