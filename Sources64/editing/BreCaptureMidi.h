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
// The through notes (GetProgrammeThru, SonneEntreeThru, ServiceThru) are
// BreEntreeThru.h's.

// The recording's start and stop: the document captured and the
// temporary file (BreFiles) the track data goes to, written at its end.
void DebuteCaptureMidi(SDoc *doc, int16_t fichier);
void TermineCaptureMidi(void);
SDoc *GetDocumentCapture(void);
int32_t GetNbEvenementsCaptures(void);

// A delta time as a MIDI variable-length quantity: the bytes written into
// octets (room for 5), most significant group first.
int32_t CodeDeltaMidi(uint32_t delta, uint8_t octets[5]);
