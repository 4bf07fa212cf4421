// Rhythm patterns of a score: short multi-track fragments (a time
// signature, a length in bars, one track of staff elements per instrument)
// that rhythm ranges name by index. The score owns the list ('T147'); a
// pattern owns its track handle ('T149'); a track owns its elements, its
// attachment table and the mark lists inside it. Every copy is deep.
// Main thread only.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;

enum { kTailleNomRythme = 64 };

#pragma pack(push, 2)
// One track of a pattern: the elements of one staff for one instrument.
struct PisteRythme {
    char nom[kTailleNomRythme];
    int16_t instrument;         // instrument slot; negative: skipped by the editor
    uint8_t reserve[2];
    int32_t nbElements;
    Handle elements;            // EltPortee records
    uint16_t nbAttributs;
    uint8_t reserve2[6];
    Handle attributs;           // AttributsElement records the elements refer to
};

struct RythmeGuitare {
    uint8_t vueBatterie;        // edited as one drum staff
    char nom[kTailleNomRythme]; // UTF-8, compared ignoring case
    uint8_t reserve;
    uint16_t nbMesures;         // at least 1
    uint16_t numerateur;
    uint16_t denominateur;
    int16_t nbPistes;
    Handle pistes;              // PisteRythme records, null when none
};
#pragma pack(pop)
static_assert(sizeof(PisteRythme) == 96, "a rhythm track is 96 bytes");
static_assert(sizeof(RythmeGuitare) == 82, "a rhythm pattern is 82 bytes");

// Appends a cleared pattern (one bar, the time signature of the score's
// first bar, no track; with `avecInstruments`, one empty track per distinct
// instrument of the existing patterns). Its index, or -1 when the list
// cannot grow.
int16_t AjouteRythmeGuitare(PartitionHdl partition, Boolean avecInstruments);
// Appends a cleared track to pattern `index` of a list; its index, or -1.
int16_t AjoutePisteRythme(Handle liste, int16_t index);
// Names a pattern; a null or empty name takes the first free "Ryt %d".
void NommeRythmeGuitare(PartitionHdl partition, int16_t index, const char *nom);
// The first pattern of that name ignoring case, or -1.
int16_t ChercheRythmeGuitare(PartitionHdl partition, const char *nom);
// Deep copy of a pattern into a record; false, with the destination left
// without tracks, when memory runs out.
Boolean CopieRythmeGuitare(const RythmeGuitare *source, RythmeGuitare *destination);
// Appends a deep copy of pattern `index` of one score to another (or the
// same); the new index, or -1.
int16_t DupliqueRythmeGuitare(PartitionHdl source, PartitionHdl destination, int16_t index);
// Frees pattern `index` and removes it from the list (later ones move
// down); the rhythm ranges naming it go, those naming a later one follow.
void SupprimeRythmeGuitare(PartitionHdl partition, int16_t index);
// Whether a rhythm range of the score names the pattern.
Boolean IsRythmeUtilise(PartitionHdl partition, int16_t index);
// Frees every track of a pattern; it keeps its name and settings.
void VideRythmeGuitare(PartitionHdl partition, int16_t index);
// Deep copy of the score's list ('dprt'), null when it has none or memory
// runs out (`*echec` then set when given).
Handle DupliqueListeRythmes(PartitionHdl partition, Boolean *echec);
// Forgets the list without freeing it (it now belongs to another score).
void EffaceListeRythmes(PartitionHdl partition);
// Frees a detached list and everything it owns.
void LibereListeRythmes(Handle liste, int16_t nombre);
// Frees the score's list and everything it owns.
void DisposeRythmesPartition(PartitionHdl partition);
Boolean IsInstrumentUtiliseParRythmes(PartitionHdl partition, int16_t instrument);
// Every track played by instrument `ancien` takes `nouveau`.
void ChangeInstrumentRythmes(PartitionHdl partition, int16_t ancien, int16_t nouveau);
// Before instrument `instrument` is deleted: its tracks take the first
// other slot in use, or -1 when there is none.
void RemplaceInstrumentRythmes(PartitionHdl partition, int16_t instrument);

// Plays pattern `index` of the document's score on its own (the pattern
// dialog's Listen): its bars loop while the mouse button is held, and the
// pass playing when it comes up plays to its end.
struct SDoc;
void JoueRythme(SDoc *doc, int16_t index);
