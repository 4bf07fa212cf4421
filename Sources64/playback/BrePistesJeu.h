// Audio tracks while a score plays: each audio staff's recording is read
// ahead from its sample stream into a ring of 5 ms blocks and mixed by the
// voice renderer into the staff's channel, in step with the player and
// delayed by the score's lead-in like the notes. The rings are filled on
// the main thread (playback service) and on the timer thread inside the
// audio-data lock; the renderer reads them inside the player lock, only the
// slots the filler is not writing.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;

#pragma pack(push, 2)
// A stretch of a track's blocks in range mode; the list ends with an entry
// whose first and last block are -1 and whose silent byte is 1.
struct SegmentPiste {
    uint32_t premier;   // 0xFFFFFFFF none
    int32_t dernier;    // -1: to the end of the track
    uint8_t silencieux;
};
#pragma pack(pop)

// The play state of one track (one per staff of the playing score).
struct EtatPisteJeu {
    int16_t portee;
    uint8_t inutilise;
    uint8_t active;
    uint8_t suitNotation;  // follows the notated timeline in range mode
    int16_t bits;
    int32_t frequence;     // Hz
    int16_t nbBlocs;       // ring slots
    uint8_t *anneau;
    int16_t lecture;       // negative while the lead-in runs down
    int16_t ecriture;
    int32_t source;        // position in blocks of the track
    uint16_t segment;
    Handle segments;       // 'plnu', SegmentPiste records
    uint32_t generation;   // of the segments: rebuilt when it is not the module's
    int32_t *destination;  // the staff channel's mix buffer of the block
    int16_t volumePrecedent; // 1/64 units
};

enum { kBlocsAnneauPiste = 200, kBlocsParRemplissage = 100 };

// Source frames per 5 ms block at a rate: 110 at 22050 Hz, 220 at 44100.
int32_t TramesParBloc(int32_t frequence);
int32_t TempsEnBlocsPiste(PartitionHdl partition, PorteeHdl piste, int32_t temps, Boolean joue);
// Positions a track at a time. Its ring and, in range mode, its segments
// are allocated by the first call after a start or an edit (main thread);
// later calls, such as the jumps and loops the timer thread makes under
// the player lock, only reposition and allocate nothing.
void PreparePisteJeu(int16_t piste, int32_t temps);
// The range, the play order or the tracks changed: the next preparation
// builds the segments again.
void InvalideSegmentsPistesJeu(void);
// Prepares every enabled track of the playing score for a start position.
void PreparePistesJeu(int32_t temps);
void RemplitPistesJeu(void);
void MetAJourPistesJeu(void);
Boolean MixePisteJeu(int16_t piste, int16_t gain, int16_t decalage);
// Frees every track's ring (the stop).
void LiberePistesJeu(void);
// The play state of a track, null when it has none.
const EtatPisteJeu *GetEtatPisteJeu(int16_t piste);
