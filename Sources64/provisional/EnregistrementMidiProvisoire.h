// Stand-ins for what MIDI recording needs of modules not built yet: the
// recording window and its scratch score, the sequencer's recording input,
// the echo of the input to a staff's instrument and the record palette's
// recording mode.
#pragma once

#include "TeloTypes.h"

struct SDoc;
struct Portee;
typedef Portee **PorteeHdl;

// The recording window: its scratch score disposed, its display refreshed.
void LibereEnregistrementPartition(void);
void RafraichitFenetreEnregistrement(void);
// The sequencer opened for recording in a mode (2 while playing, 12 from
// stopped) with its recording input connected, and closed; false when it
// cannot record.
Boolean OuvreSequenceurEnregistrement(int16_t mode);
void FermeSequenceurEnregistrement(void);
// MIDI input echoed to the staff's instrument (null: echo off).
void EchoEntreeMidiPortee(PorteeHdl portee);
// The record palette's recording mode: 0 imports what was recorded.
int16_t GetModeEnregistrementPalette(void);
