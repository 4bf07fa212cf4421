// MIDI input capture: while a score plays, what the MIDI input plays goes
// into the recording's temporary file as Standard MIDI File track data (a
// variable-length delta in 192nds of a quarter note, then the message);
// with nothing playing, the input sounds the instrument of the selected
// staff. The recording (BreEnregistrementMidi) starts and stops the
// capture; the playback service drains the input on each of its runs.
// Main thread only: the stop drains a last time before it clears the flag,
// and a run after that does nothing.
#pragma once

#include "Portees.h"
#include "TeloTypes.h"

struct SDoc;

// Whether a capture runs.
Boolean CaptureMidiActive(void);
// The playback service's step: drains the input while a capture runs.
void ServiceCaptureMidi(void);
// Moves every pending input event to the capture's file; the count moved.
int32_t VideEntreeMidi(void);
// Where the input follows a score that is not playing: the first staff
// from the selection's first one whose instrument slot is in use.
void ActualiseInstrumentThru(PartitionHdl partition);
// The program number of the instrument the input follows (-1 none yet).
int16_t GetProgrammeThru(void);
// With nothing playing, a note of the MIDI input (genre 1 note on, 2 note
// off, as the input driver reads them) sounds on the instrument the input
// follows in the score when that instrument plays through the built-in
// synthesiser; an instrument on a MIDI output hears the input through the
// sequencer's own through connection instead. A note on starts the note
// (ending the one before), its note off ends it. True when the event was
// sounded or ended a sounded note.
Boolean SonneEntreeThru(PartitionHdl partition, int32_t genre, int16_t note, int16_t velocite);

// The recording's start and stop: the document captured and the
// temporary file (BreFiles) the track data goes to, written at its end.
void DebuteCaptureMidi(SDoc *doc, int16_t fichier);
void TermineCaptureMidi(void);
SDoc *GetDocumentCapture(void);
int32_t GetNbEvenementsCaptures(void);

// A delta time as a MIDI variable-length quantity: the bytes written into
// octets (room for 5), most significant group first.
int32_t CodeDeltaMidi(uint32_t delta, uint8_t octets[5]);
