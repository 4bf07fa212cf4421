// The transport state the whole program reads: stopped, playing, or
// playing into a MIDI file. The play palette shows it: it installs the
// redraw that each change calls. Any thread may read it.
#pragma once

#include "TeloTypes.h"

// Transport state: 0 stopped, 1 playing (also recording or rendering), 2
// playing into a MIDI file. The setter calls the redraw installed.
int16_t GetEtatTransport(void);
void SetEtatTransport(int16_t etat);
// The state stored, nothing redrawn (the caller redraws later).
void StockeEtatTransport(int16_t etat);

// What a change of the state redraws (the play and pause buttons).
typedef void (*DessinTransport)(void);
// Installs dessin (null: none); the one it replaces.
DessinTransport InstalleDessinTransport(DessinTransport dessin);
