// Playing a document from its window: the pane's play commands, the front
// document's play, the hidden document a tutorial plays, and the follow
// view told of the player's starts and stops. The player itself takes the
// model's record (playback/BrePlayKit.h). Main thread only.
#pragma once

#include "TeloTypes.h"

struct SDoc;
struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;
struct EltPortee;

// Starts the pane's document at its start.
Boolean JoueDocument(SDoc *doc);
// Starts it where its paused play stopped, following the play as the
// preferences say.
void JoueDocumentDepuisPosition(SDoc *pane);
// Plays the front document (nothing when it plays already, after stopping
// another one); reports and answers false without a document.
Boolean JoueDocumentDevant(void);
Boolean LanceLectureDocument(SDoc *doc, Boolean autoKaraoke, Boolean defileNotes, Boolean suiviAuto,
                             int16_t mesuresDecompte, uint32_t couleurNotesJouees);
// The play-control dialog LanceLectureDocument opens with `suiviAuto`:
// installed by the dialog (null: none).
void InstalleDialogueSuiviLecture(int16_t (*dialogue)(void));
// Plays a score file in a hidden document (tutorials): false when the file
// could not be read. The warnings about unknown sounds and fonts stay off
// while it opens; the preferences are restored. The document stays until
// FermeFichierArrierePlan, which stops it when it plays and closes it.
Boolean JoueFichierArrierePlan(const char *chemin);
void FermeFichierArrierePlan(void);
SDoc *GetDocumentFond(void);
// The sample synthesiser's block for the pane's document
// (RenduVoixNumeriquesDocument).
void RenduVoixNumeriques(SDoc *document, uint8_t *sortie, int32_t octets);
// What a staff group's standard staves sound at a layout position of the
// pane's score (JoueNotesGroupeDocument).
void JoueNotesGroupe(SDoc *doc, PorteeHdl portee, int32_t position, const EltPortee *note, const void *attributs);
// The score of the first visible document window from the front with an
// audible staff; null when none.
PartitionHdl GetPartitionAudible(void);
