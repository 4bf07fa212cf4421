// Standard MIDI File export. The score is not walked: it is played in
// render mode through the MIDI output driver, whose hooks point at one
// event buffer per track, and the buffers are written as track chunks
// (format 0 or 1, no running status, karaoke tags and timed lyrics).
// Main thread only, with playback stopped.
#pragma once

#include "TeloTypes.h"

struct DocumentModele;
struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;
struct EltPortee;

// Export modes: 0 format 0, 1 format 1, 2 refused, 3 karaoke (format 1,
// lyrics as text events with karaoke marks), 4 format 1 with the tablature
// events.
enum {
    kModeMidiFormat0 = 0,
    kModeMidiFormat1 = 1,
    kModeMidiFormat2 = 2,
    kModeMidiKaraoke = 3,
    kModeMidiTablature = 4
};

// Writes the document's current score (in chained play mode every score)
// to the current file, which is open for writing at 0. True on success;
// false on failure or cancel, and the caller then discards the file.
int32_t SauveFichierMidi(DocumentModele *doc, int16_t mode);

// Writes the document's current score to the current file as one track's
// events, without chunk header (format 0: channel events, tempo and texts
// in one stream, no lyrics), in ticks of the division CalculeResolutionMidi
// chose: the music of a format that carries a MIDI track without the
// Standard MIDI File around it. Playback is stopped first. 1 when the
// track was written, 0 when the score played nothing, -1 on failure or
// cancel.
int32_t EcritFluxPisteUniqueMidi(DocumentModele *doc);

// The division (ticks per quarter note: 192, 960, 1344 or 6720) and the
// render step (420, 140 or 105 score ticks) that represent every note end
// of the score exactly.
void CalculeResolutionMidi(PartitionHdl partition);
int32_t GetDivisionExportMidi(void);
int16_t GetPasExportMidi(void);

// Renders one score into track chunks: the number written, or -1 when the
// render did not start, memory ran out or the user cancelled.
int32_t EcritPistesMidi(DocumentModele *doc, int16_t mode, Boolean sansEntetes, Boolean paroles);
Boolean EcritPisteMidi(int16_t piste);
void InitTempsPistesMidi(int32_t debut);
int16_t AlloueNumeroPisteMidi(int16_t *compteur);
int16_t NumeroPisteUniqueMidi(int16_t *compteur);
Boolean CreePisteUniqueMidi(void);
Boolean ArreteCompteBlocsMidi(void);
void ExporteToutesParolesMidi(void);

// The event writers the driver and the track writer call.
void EnregistreMessageMidi(void *portee, int32_t port, int32_t longueur, const uint8_t *octets);
void EnregistreMessageMidiPiste0(void *portee, int32_t port, int32_t longueur, const uint8_t *octets);
Boolean EcritEntetePisteMidi(PorteeHdl portee, int16_t canal);
// The note-on hook of every export: the syllable the note sings, then in
// the tablature export its string (EcritTablatureNoteMidi).
void EcritNoteOnMidi(PorteeHdl portee, EltPortee *element);
void EcritTablatureNoteMidi(PorteeHdl portee, EltPortee *element);
int32_t CompteBlocsExportMidi(void);
void EcritTempoMidi(float tempo);
void EcritSignaturesMidi(PartitionHdl partition);
// Appends a delta-0 meta event of a UTF-8 text converted to the code page;
// false when the buffer could not grow.
Boolean AjouteTexteMetaMidi(Handle buffer, int16_t type, const char *texte, int16_t codePage);
// To the current file: 0x00 0xFF type, and a variable-length quantity.
Boolean EcritDebutMetaMidi(int16_t type);
Boolean EcritQuantiteVariable(int64_t valeur);

// The track of a staff (merged joined staves share one).
int16_t GetPisteMidiPortee(PorteeHdl portee);
