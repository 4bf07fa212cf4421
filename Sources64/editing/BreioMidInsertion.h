// Bringing a MIDI recording into a score: the recorded Standard MIDI File
// is imported into a hidden scratch document, a dialog (1126) chooses the
// staves of the score that receive the recorded staves (existing staves
// from a chosen one on, the rest as new staves), whether the recorded notes
// replace the bars' contents or join them, and, for a one-staff recording,
// whether it is split over two staves or copied at a chosen note first.
// The chosen staves then receive the notes bar by bar and the scratch
// document is closed. Main thread only.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

struct SDoc;
struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;

enum {
    kDialogueInsertionMidi = 1126,
    kItemInsertionPreferences = 3,
    kItemInsertionNombre = 4,
    kItemInsertionNbPortees = 5,
    kItemInsertionScinde = 6,
    kItemInsertionCopie = 7,
    kItemInsertionNomNote = 8,
    kItemInsertionChoixNote = 9,
    kItemInsertionRemplace = 10,
    kItemInsertionAjoute = 11,
    kItemInsertionVolet = 12,
    kItemInsertionListe = 14,
    kChaineNouvellesPortees = 410
};

// The one-staff option of the dialog, kept while the application runs: 0
// none, 1 split the staff over two staves, 2 copy it with the chosen note.
enum { kInsertionSansOption = 0, kInsertionScinde = 1, kInsertionCopie = 2 };
uint32_t GetOptionPorteeInsertionMidi(void);
void SetOptionPorteeInsertionMidi(uint32_t option, int16_t note);

// Imports the recorded file into a scratch document, asks where its staves
// go and inserts them into the document's score from play time `debut`.
// `nombre` is shown in the dialog. True when notes were inserted; false,
// the score untouched, when the file cannot be imported, holds no staff or
// the dialog is cancelled. The scratch document is always closed.
Boolean InsereFichierMidiPartition(SDoc *doc, PorteeHdl preselection, const char *chemin, int32_t nombre,
                                   uint32_t debut);
// The list of the dialog's item 14.
void DessineListeInsertionMidi(DialogPtr dialogue, int16_t item);

// The insertion itself, once the staves are chosen: the recorded staves of
// `source` go to the standard staves of the document's score from the
// `premiere`-th one on (counting standard staves only; as many as there
// are, the rest, or all from a `premiere` past the last, become new
// staves). `ajoute` keeps what the bars held; otherwise the recorded bars
// replace it. `duree` is the recording's length in ticks. True when a
// staff received notes.
Boolean InsereImportDansPartition(SDoc *doc, PartitionHdl source, int16_t premiere, Boolean ajoute, uint32_t debut,
                                  int32_t duree);

// The sort order of the score views' per-staff records, each of which
// starts with a staff identifier (u32): the order of their staves in the
// score of the document given to SetDocumentTriPortees. A record whose
// staff is not found there compares equal to any other.
void SetDocumentTriPortees(SDoc *doc);
int CompareIdPortees(const void *a, const void *b);

// A staff name (or instrument name) not used yet in the score: a name in
// use has its trailing number increased until it is free ("Piano 2" gives
// "Piano 3"), or " - 1" appended when it has none.
void NomPorteeLibre(PartitionHdl partition, const char *nom, char *sortie, size_t taille);
void NomInstrumentLibre(PartitionHdl partition, const char *nom, char *sortie, size_t taille);
