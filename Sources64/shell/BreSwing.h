// Swing and humanise: the selected notes get a play delay (256ths of a
// quarter note) and a played length (percent of the duration) that the
// player reads; their notation is left alone. Main thread only; the last
// amounts of the dialog are module state.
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

enum { kDialogueSwing = 1097 };

Boolean DialogueSwing(int16_t *swing, int16_t *aleatoire);
int16_t CommandeSwing(PartitionHdl partition);
int16_t CommandeSupprimeSwing(PartitionHdl partition);
// CommandeSwing without the dialog, the window refresh and the modified mark;
// the swing amount in percent of an eighth note.
int16_t AppliqueSwing(PartitionHdl partition, int16_t swingPourcent, int16_t aleatoire);
int16_t SwingElement(PorteeHdl portee, int32_t i, const ParametresSwing *parametres, uint8_t *drapeau);
int16_t SupprimeSwingElement(PorteeHdl portee, int32_t i, const ParametresSwing *parametres, uint8_t *drapeau);
// The element's start minus the start of its bar, in ticks.
uint32_t PositionDansMesure(PartitionHdl partition, PorteeHdl portee, int32_t i);
