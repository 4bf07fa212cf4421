// MIDI input capture: while a score plays, what the MIDI input plays goes
// into the recording's temporary file as Standard MIDI File track data (a
// variable-length delta in 192nds of a quarter note, then the message);
// with nothing playing, the input sounds the instrument of the selected
// staff. The recording (BreEnregistrementMidi) starts and stops the
// capture; the playback service drains the input on each of its runs.
// Main thread only: the stop drains a last time before it clears the flag,
// and a run after that does nothing.
#pragma once

#include "BreEntreeThru.h"
#include "Portees.h"
#include "TeloTypes.h"

struct SDoc;

// The playback service's step: drains the input while a capture runs.
void ServiceCaptureMidi(void);
// Moves every pending input event to the capture's file; the count moved.
int32_t VideEntreeMidi(void);
// The program number of the instrument the input follows (-1 none yet).
int16_t GetProgrammeThru(void);
// With nothing playing, a MIDI input event (genre 1 note on, 2 note off,
// 0xB0 a controller, as the input driver reads them) sounds on the
// instrument the input follows in the score when that instrument plays
// through the built-in synthesiser; an instrument on a MIDI output hears
// the input through the sequencer's own through connection instead. Each
// note on starts a note of its own (chords sound whole), its note off (or
// note on of velocity 0) ends that note only, and the sustain pedal
// (controller 64) holds released notes until it goes up. True when the
// event was sounded or ended or held a sounded note.
Boolean SonneEntreeThru(PartitionHdl partition, int32_t genre, int16_t note, int16_t velocite);
// The idle step of the through notes: a change of the followed staff or
// of its instrument ends them.
void ServiceThru(PartitionHdl partition);

// The recording's start and stop: the document captured and the
// temporary file (BreFiles) the track data goes to, written at its end.
void DebuteCaptureMidi(SDoc *doc, int16_t fichier);
void TermineCaptureMidi(void);
SDoc *GetDocumentCapture(void);
int32_t GetNbEvenementsCaptures(void);

// A delta time as a MIDI variable-length quantity: the bytes written into
// octets (room for 5), most significant group first.
int32_t CodeDeltaMidi(uint32_t delta, uint8_t octets[5]);
