// Outputs of a score's instruments: their names, switching outputs while
// the score may be playing, snapshots of every slot's output around audio
// rendering, and the adaptation of an opened document to the devices
// configured here. The output assignment dialog (1031) and the output
// chooser (1079) are dialogs/sound/DialoguesSorties.h's. Main thread only.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct DocumentModele;

// The kind last given to an instrument by the assignment or the adaptation.
extern OSType DerniereSortieAffectee;
// The kinds the dialogs offer, zero-terminated; refilled on every use.
extern OSType TableSortiesProposees[3];

// At least 64 bytes for `texte`.
void GetNomSortieSon(char *texte, OSType sortie, int32_t port);
// Refills TableSortiesProposees.
void RemplitTableSorties(void);
void AffecteSortieInstrument(PartitionHdl partition, int16_t i, OSType sortie, int32_t port);
// Handle 'torg' of (kind, port) pairs, one per slot; null when memory is short.
Handle SauveSortiesInstruments(PartitionHdl partition);
void RestaureSortiesInstruments(PartitionHdl partition, Handle sauvegarde);
void SortiesMidiVersSynthetiseur(PartitionHdl partition);
// Adapts the outputs of a document's instruments to the configured
// devices, each checked on its own port; a MIDI instrument whose port has
// no device takes the port proposed, any other change keeps the port.
void VerifieSortiesInstruments(DocumentModele *doc, Boolean sansQuestion);

// Row of the output list for a kind and port (0 synthesiser, 1 to 3 the
// MIDI ports), and back; the row shown selected when the dialog opens.
int16_t LigneSortie(OSType sortie, int32_t port);
void SortieDeLigne(int16_t ligne, OSType *sortie, int32_t *port);
int16_t LigneSortieInitiale(PartitionHdl partition);
// Whether another allocated slot than `i` is named `nom`, ignoring case.
Boolean NomInstrumentPris(PartitionHdl partition, const char *nom, int16_t i);
