// Swing and humanise on the notes of a score: a note gets a play delay
// (256ths of a quarter note) and a played length (percent of the duration)
// that the player reads; its notation is left alone. The commands and
// their dialog are the shell's (BreSwing.h). Main thread only.
#pragma once

#include "TeloTypes.h"

#include <stdint.h>

struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;

struct ParametresSwing {
    int16_t swing;     // 256ths of a quarter note
    int16_t aleatoire; // the largest random delay, 256ths of a quarter note
};

// CommandeSwing without the dialog, the window refresh and the modified mark;
// the swing amount in percent of an eighth note.
int16_t AppliqueSwing(PartitionHdl partition, int16_t swingPourcent, int16_t aleatoire);
int16_t SwingElement(PorteeHdl portee, int32_t i, const ParametresSwing *parametres, uint8_t *drapeau);
int16_t SupprimeSwingElement(PorteeHdl portee, int32_t i, const ParametresSwing *parametres, uint8_t *drapeau);
// The element's start minus the start of its bar, in ticks.
uint32_t PositionDansMesure(PartitionHdl partition, PorteeHdl portee, int32_t i);
