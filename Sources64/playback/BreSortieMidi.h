// The MIDI output driver of staves whose instrument plays on a MIDI port:
// per port and channel it keeps what was last sent, emulates the
// instrument's envelopes, vibrato and tremolo with controllers 7 and 1 and
// pitch bend, applies the staff's curves and drives MIDI clock. Every
// message leaves through one byte-output routine. Its state is shared by
// every staff without a lock: the clock step (timer thread) and the main
// thread with the outputs paused are its only callers.
#pragma once

#include "BreDriverSortie.h"
#include "TeloTypes.h"

struct Instrument;

// The byte-output routine (staff handle or null, port, count, bytes) and
// its two optional companions: a port opener (false fails slot 0) and a
// flush run by slot 4.
typedef void (*ProcSortieOctetsMidi)(void *contexte, int32_t port, int32_t longueur, const uint8_t *octets);
typedef Boolean (*ProcOuvrePortSortieMidi)(int32_t port);
typedef void (*ProcVideSortieMidi)(int32_t port);
void FixeSortieOctetsMidi(ProcSortieOctetsMidi sortie, ProcOuvrePortSortieMidi ouvre, ProcVideSortieMidi vide);
ProcSortieOctetsMidi GetSortieOctetsMidi(void);
// Silences the MIDI output: all notes off on every channel of every port,
// then each port's queue drained.
void VideSortieMidi(void);

// The driver's nine operations (slots 7 and 8 do nothing).
const DriverSortie *GetDriverSortieMidi(void);

// Hooks of the MIDI file writer: the number of envelope steps per flush,
// and every note-on as it leaves (staff, element).
void SetHookPasMidi(int32_t (*hook)(void));
void SetHookNoteOnMidi(void (*hook)(PorteeHdl portee, EltPortee *element));
// Two more hooks of the file writer: told each time a staff's output opens
// (staff, channel; false fails the open), and after the all-notes-off
// messages that end a staff.
void SetHookOuvertureMidi(Boolean (*hook)(PorteeHdl portee, int16_t canal));
void SetHookArretMidi(Boolean (*hook)(void));

// Makes the per-channel records ready; false when memory is short (the
// driver then plays nothing, which a file writer must not take for
// silence).
Boolean PrepareEtatsMidi(void);

void SetThruInstrument(Instrument *instrument);
void RazProgrammeInstrument(Instrument *instrument);
