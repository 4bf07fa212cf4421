// Swing and humanise: the selected notes get a play delay (256ths of a
// quarter note) and a played length (percent of the duration) that the
// player reads; their notation is left alone. Main thread only; the last
// amounts of the dialog are module state.
#pragma once

#include "BreSwingElements.h"
#include "TeloTypes.h"

#include <stdint.h>

struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;

enum { kDialogueSwing = 1097 };

Boolean DialogueSwing(int16_t *swing, int16_t *aleatoire);
int16_t CommandeSwing(PartitionHdl partition);
int16_t CommandeSupprimeSwing(PartitionHdl partition);
// The swing of the notes themselves (AppliqueSwing, SwingElement ...):
// BreSwingElements.h.
