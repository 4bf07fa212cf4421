// The playback staff selection dialog (dialog 1033): while a score plays,
// the user picks the staves heard, each row keyed by a letter, and moves
// the play position. One instance at a time; main thread only.
#pragma once

#include "BreDialogue.h"
#include "Lists.h"
#include "Portees.h"
#include "TeloTypes.h"

// The selection-only switch, kept across openings (and in each score).
extern uint8_t SelectionSeule;

int16_t DialogueJeuPortees(void);
void AppliqueSelectionPortees(PartitionHdl partition, Boolean seule);
void MetAJourSelectionPortees(PartitionHdl partition);
Boolean FiltreLettresPortees(ContexteDialogue *contexte, EventRecord *evenement, int16_t *item);
void AffichePositionJeu(DialogPtr dialogue, PartitionHdl partition, int32_t position);
void DessineMarquesPortees(PartitionHdl partition, ListHandle liste);
void DessineBoutonsJeu(DialogPtr dialogue, int16_t item);
void DessineListePortees(DialogPtr dialogue, int16_t item);
void ActiveChampsPosition(DialogPtr dialogue);
uint32_t DebutMesureDansOrdreJeu(PartitionHdl partition, int32_t mesure);

// Whether the staff at index i is listed in the dialog.
Boolean EstPorteeListee(PartitionHdl partition, int16_t i);
// The letter of row ligne, 0 past the 26th row.
char LettreLignePortee(int16_t ligne);
// Steps a minutes:seconds position by pas seconds (+1 or -1); seconds wrap
// into the minutes and nothing goes below 0:00.
void AvanceTempsJeu(int16_t *minutes, int16_t *secondes, int16_t pas);
