// The chord line's label menu, whose owner is not built yet. Main thread
// only.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;

// The label menu of a click on a chord label of the chord-name line: the
// label's chord in root position and in each inversion, as slash chords.
// Until the menu exists the call is recorded (the label in Mac Roman, its
// bar) and answers 0, leaving the label as it was.
Boolean MenuEtiquetteAccord(PorteeHdl portee, int16_t mesure, char *etiquette, int16_t longueur);
int32_t GetNbAppelsMenuEtiquetteAccord(void);
