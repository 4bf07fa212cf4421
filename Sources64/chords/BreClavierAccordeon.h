// Button accordion staves: the settings dialog of their tablature record
// (dialog 1134, the keyboard, the line layout, the bellows and left-hand
// options), and the left-hand buttons matched to the chords of the music.
// Main thread only.
#pragma once

#include "Dialogs.h"
#include "TablaturePortee.h"
#include "TeloTypes.h"
#include "TypesPortees.h"

struct SDoc;

enum {
    kDialogueReglagesAccordeon = 1134,
    kNbNotesBoutonMax = 6
};

// The settings dialog (the accordion's settings slot): true when confirmed
// or when the tablature was removed. With `annulation` the change is one
// undo step. Cancel gives the record back as it was when the dialog opened,
// whatever the keyboard editor, the predefined keyboards or "save as
// default" changed meanwhile.
Boolean DialogueReglagesAccordeon(SDoc *doc, PorteeHdl portee, Boolean annulation);
// The dialog's values into the record (what OK stores).
void LitReglagesAccordeon(DialogPtr dialogue, TablaturePortee *tablature, TypePortee type);

// The notes a button's notes text lists ("DO MI SOL", "C E G", "C#4"), in
// letter or Latin names whatever the naming preference (left as it was):
// at most six pitches, then -1 (`hauteurs` holds kNbNotesBoutonMax + 1).
// The count.
int16_t LitListeNotes(const char *texte, int16_t *hauteurs);
// How well a chord fits a button's notes: the chord is a list of 3-value
// records, pitch first, ended by a negative pitch. Bass mode wants a
// button of one note, the other mode one of at least two; 0 when the
// button does not apply.
int32_t ScoreNotesBasse(const int16_t *accord, const char *notes, Boolean basse);
// The label of the left-hand button that fits the chord best at `temps`
// (bass buttons on the strong beats, chord buttons elsewhere), empty when
// none scores above 0; `libelle` holds 36 bytes, `score` (may be null)
// gets the best score.
void NomBoutonMainGauche(int32_t *score, PorteeHdl portee, uint32_t temps, const int16_t *accord, Boolean tire,
                         Boolean pousse, char *libelle);
// The notes of the button labelled `libelle` (exact match; push notes for
// a push label, pull notes for a pull label): their count. An empty label
// gives an empty list; a label no button has gives 0 and leaves the list.
int16_t NotesBoutonMainGauche(PorteeHdl portee, const char *libelle, int16_t *hauteurs);
