// Opening a Standard MIDI File (also a karaoke "kar" file) as a finished
// score: the header checked, the tracks read into a raw score, then the
// score finished for reading: quantised when its lengths are irregular,
// clefs chosen from the range of each staff and tuplet values marked.
// Main thread only, not re-entrant.
#pragma once

#include "TeloTypes.h"
#include "BreImportAjustement.h"
#include "BreImportFinition.h"

struct DocumentModele;
struct DocumentModele;
struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;

// Imports the current file (open, positioned at its start) into a new
// score of the document. True when a score was imported; false on a
// refused file (with a warning), an allocation failure or a user break.
Boolean ChargeFichierMidi(DocumentModele *doc, Boolean interactif, int32_t inutile, Boolean scindePiano, Boolean ornements);
// The steps of an import after its tracks were read into the document's
// current score (`lu` false: the user stopped the read, which is said):
// the texts converted from `codePage`, voices, quantisation and layout,
// lyrics onto the staves that sing them, channel settings, the effect
// presets of the preference. `plusieursPistes`: the staves of one track
// share a band. The reading state must still be there (InitLectureMidi).
// True when the score was finished; the window's view of it (the normal
// view, AfficheModeNormal) is then its caller's to set.
Boolean TermineImportMidi(DocumentModele *doc, Boolean lu, Boolean interactif, Boolean scindePiano, Boolean ornements,
                          Boolean plusieursPistes, int16_t typeParoles, int16_t codePage);
// Links each staff to the standard staff before it when both were read
// from the same track: the linked staves share one staff band as voices.
// Staves without a track are left alone.
void LiePorteesPisteMidi(PartitionHdl partition);
// Gives the notes of a standard staff that overlap (a held note under
// moving ones) voices of their own: each later voice becomes a staff right
// after it, of its track and instrument, linked with it and drawn on its
// lines (every staff but `exclue`).
void SepareVoixPistesMidi(PartitionHdl partition, PorteeHdl exclue);
// Whether ChargeFichierMidi gives overlapping notes voices (on by default;
// the insertion of a recording reads it off).
void SetVoixSepareesImportMidi(Boolean oui);
// The voices of each staff split so point their stems apart and move their
// rests off each other where they share a bar; a later voice's rests in a
// bar where it plays nothing are hidden.
void EcarteVoixPistesMidi(PartitionHdl partition);
// A piano whose hands come from two tracks (two adjacent standard staves,
// each with its voices, playing the same piano sound on the same channel)
// is put on a brace with bar lines through it, unless a group already
// holds either staff.
void AccoladePianoPistesMidi(PartitionHdl partition);
// "MThd" at offset 0 or 20 of the current file; the position is left at 0.
Boolean IsFichierMidi(void);
Boolean IsFichierKaraoke(const char *nom);
// Written-pitch transposition of an instrument code, in semitones.
int16_t GetTranspositionInstrument(int32_t code);

// The warnings of a refused file.
extern const char kMidiPasDEntete[];
extern const char kMidiFormatInconnu[];
extern const char kMidiEnteteIncorrecte[];
extern const char kMidiDivisionNulle[];
extern const char kMidiPistesIllisibles[];
