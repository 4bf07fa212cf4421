// Text line definitions of a staff (line 1 lyrics, line 2 chord names).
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
    void (*dessine)(PorteeHdl portee, int32_t i);
};
