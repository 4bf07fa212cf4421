// Text line definitions of a staff (line 1 lyrics, line 2 chord names).
#pragma once

#include "BreStyles.h"

struct Portee;
typedef Portee **PorteeHdl;

struct DefLigneTexte {
    int16_t numero;          // 1 lyrics, 2 second line
    int32_t mode;
    uint8_t drapeau;
    StyleTexte styleA;
    StyleTexte styleB;
    uint8_t octet1;          // 255 for line 2
    uint8_t octet2;
    int32_t valeur32;
    int16_t valeur16;
    uint8_t octet3;
    uint8_t octet4;
    uint8_t octet5;
    void (*dessine)(PorteeHdl portee, int32_t i);
};
