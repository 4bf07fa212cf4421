// Opening a Standard MIDI File (also a karaoke "kar" file) as a finished
// score: the header checked, the tracks read into a raw score, then the
// score finished for reading: quantised when its lengths are irregular,
// clefs chosen from the range of each staff and tuplet values marked.
// Main thread only, not re-entrant.
#pragma once

#include "TeloTypes.h"

struct SDoc;
struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;

// Imports the current file (open, positioned at its start) into a new
// score of the document. True when a score was imported; false on a
// refused file (with a warning), an allocation failure or a user break.
Boolean ChargeFichierMidi(SDoc *doc, Boolean interactif, int32_t inutile, Boolean scindePiano, Boolean ornements);
// "MThd" at offset 0 or 20 of the current file; the position is left at 0.
Boolean IsFichierMidi(void);
Boolean IsFichierKaraoke(const char *nom);
// Written-pitch transposition of an instrument code, in semitones.
int16_t GetTranspositionInstrument(int32_t code);

// Finishing a raw imported score; false on a failed quantisation.
Boolean FinaliseImportMidi(SDoc *doc, Boolean scindePiano, Boolean ornements);
// Whether some duration of the score is not a plain, dotted or double-dotted
// note value after removing at most one tuplet factor.
Boolean ContientDureesIrregulieres(PartitionHdl partition);
// The tuplet code a duration calls for, 0 for none.
uint8_t CodeNoletDuree(uint32_t d);
// The quantise question of an opened file (dialog 1052): 1 quantise, 2 do
// not (also its cancel). `canal` holds the percussion channel shown
// (1-based) and receives the one typed; text that is not a number leaves
// it. The settings button opens the quantisation settings and the question
// stays.
int16_t DialogueQuantificationImport(int16_t boutonDefaut, int16_t *canal);
enum {
    kDialogueQuantificationImport = 1052,
    kItemQuantifieImport = 1,
    kItemNeQuantifiePasImport = 2,
    kItemCanalBatterieImport = 3,
    kItemReglagesQuantificationImport = 4
};
// Sets a standard staff's clef from the range of its notes.
void ChoisitClePortee(PorteeHdl portee);
// Makes a staff of the percussion channel a percussion staff: one rule per
// drum sound its notes play, each note placed by its rule.
Boolean ConvertitPorteeBatterie(PartitionHdl partition, PorteeHdl portee);

// The warnings of a refused file.
extern const char kMidiPasDEntete[];
extern const char kMidiFormatInconnu[];
extern const char kMidiEnteteIncorrecte[];
