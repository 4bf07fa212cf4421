// Text line definitions of a staff (line 1 lyrics, line 2 chord names) and
// the staff's text items. An item owns its text handle.
#pragma once

#include "BreStyles.h"

struct Portee;
typedef Portee **PorteeHdl;

struct DefLigneTexte {
    int16_t numero;          // 1 lyrics, 2 second line
    int32_t mode;
    uint8_t drapeau;         // flag byte
    StyleTexte styleA;
    StyleTexte styleB;
    StyleTexte styleC;
    char nom[256];           // UTF-8, zero-terminated
    uint8_t octet1;          // position byte; 255 for line 2
    uint16_t valeurPosition;
    uint8_t octet2;          // the byte before the unit mode
    int32_t valeur32;        // unit mode: 1 the unit is bar length / value, 0 value x bar length
    int16_t valeur16;        // unit value, 0..256
    uint8_t octet3;          // the two end bytes
    uint8_t octet4;
    uint8_t octet5;          // last byte
    // Called before each slot's syllable: (staff, item's bar, slot, x) -> 1.
    int32_t (*dessine)(PorteeHdl portee, int32_t item, int32_t position, int32_t x);
};

#pragma pack(push, 2)
// One text item of a staff: a free text (line 0) or a syllable or label of
// text line 1 or 2 (one item per bar and verse).
struct TextePortee {
    int32_t debut;             // ticks
    int32_t fin;               // ticks, inclusive
    int32_t haut;              // vertical range, bottom exclusive
    int32_t bas;
    int16_t decalageGauche;    // free texts: x offsets at staff size 72
    int16_t decalageDroite;
    uint32_t ligne;            // 0 free text, 1 lyrics, 2 second line
    StyleTexte style;
    int16_t angle;             // degrees; documents keep the text's script code here
    uint8_t selectionne;
    uint8_t reserve;
    uint32_t etat;             // 0 drawn; 1 the verse has no row in its bar
    int16_t couplet;
    Handle texte;              // zero-terminated TextData, 'T253'
    uint32_t vue;              // view that shows the item; -2 where the staff is shown
    uint32_t ancrage;          // element id saved around bar changes
    int32_t decalageAncrage;
};
#pragma pack(pop)
static_assert(sizeof(TextePortee) == 68, "a staff text item is 68 bytes");
