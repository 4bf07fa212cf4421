// What playback asks of the MIDI input: whether a capture runs (the
// recording's capture, editing/BreCaptureMidi.h, answers), which staff the
// input follows with nothing playing, the notes it sounds there and their
// end. Main thread only.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;

// Whether a capture runs: the answer of the question installed, false
// when none is (no recording without the interface).
Boolean CaptureMidiActive(void);
typedef Boolean (*QuestionCaptureMidi)(void);
// Installs question (null: none); the one it replaces.
QuestionCaptureMidi InstalleQuestionCaptureMidi(QuestionCaptureMidi question);

// Where the input follows a score that is not playing: the first staff
// from the selection's first one whose instrument slot is in use.
void ActualiseInstrumentThru(PartitionHdl partition);
// Ends every note the input sounds and closes their player: the start of
// playback (before its outputs open), the capture's start, the quit.
void ArreteNotesThru(void);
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
