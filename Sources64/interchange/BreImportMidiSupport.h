// Small routines of the Standard MIDI File import: closing the notes a
// Note Off ends, ordering the staves an import made, the filter of the
// staff that may take imported lyrics, and an instrument slot set up for
// MIDI output. Main thread, during one import.
#pragma once

#include "TeloTypes.h"

struct LectureMidi;
struct PisteMidi;
struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;

// A Note Off of `cle` on `canal` at time `t`: ends the first sounding note
// of that key and channel from the same track, else every one of them
// whatever its track. Nothing without an import. Always true.
Boolean FermeNoteImport(LectureMidi *import, const PisteMidi *piste, int16_t canal, int16_t cle, uint32_t t);

// A staff of the import with its place before sorting.
struct PorteeImport {
    PorteeHdl portee;
    int32_t rang;
};
// By import key (the track the staff came from), then staff kind; equal
// keys put the staff that stood later first. Never 0 for distinct entries.
int ComparePorteesImport(const void *a, const void *b);
// Sorts the array of staves in place with that order.
void TriePorteesImport(PorteeHdl *portees, int32_t n);

// A standard staff with no text items that is not temporary.
Boolean EstPorteeStandardLibre(PorteeHdl portee);

// Slot `index` of the score plays on MIDI output `port` (0 when the port
// is not configured), channel `canal`; a program with bit 15 set is none
// (program 0, no-program flag), a negative bank is none (bank 0, flag
// clear); percussion on the import's drum channel, or on channels 8 and 9
// (from 0) when it is automatic. The import's instrument hook follows,
// then the slot's MIDI sound settings are applied; with custom MIDI sounds
// on, a slot whose program, bank flag or bank (when set) differ from its
// sound's custom sound loses its standard-sound flag.
void InstalleInstrumentMidi(PartitionHdl partition, int16_t index, int16_t port, int16_t canal, int16_t programme,
                            int16_t banque);
