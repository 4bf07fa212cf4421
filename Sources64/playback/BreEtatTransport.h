// The transport state the whole program reads: stopped, playing, or
// playing into a MIDI file. The play palette owns it and shows it. Any
// thread may read it.
#pragma once

#include "TeloTypes.h"

// Transport state: 0 stopped, 1 playing (also recording or rendering), 2
// playing into a MIDI file. The setter redraws the play and pause buttons.
int16_t GetEtatTransport(void);
void SetEtatTransport(int16_t etat);
