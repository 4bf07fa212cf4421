// The karaoke window: plays a document and shows the lyrics of one or all
// sung staves, a page of the whole lyrics with the sung syllable marked and
// one scrolling strip per staff, with knobs for the tempo, the character
// size, a transposition and the staff's volume. It runs its own modal loop
// and leaves the document as it found it (tempo, volumes, transposition).
// Its layout settings persist in "Karaoke.cfg" in the settings folder.
// Main thread only.
#pragma once

#include "TeloTypes.h"

struct SDoc;
struct Portee;
typedef Portee **PorteeHdl;
typedef struct WindowRecord *DialogPtr;
struct EventRecord;
struct ContexteDialogue;

enum {
    kDialogueKaraoke = 1037,
    kNbTaillesKaraoke = 10
};

// Runs the whole window; returns the close flag (closed by the user rather
// than by the end of playback or item 1). fermeFin closes it when playback
// ends; enregistre shows the record button; demande asks which staff when
// several carry lyrics (otherwise all are shown).
int16_t FenetreKaraoke(SDoc *doc, Boolean fermeFin = false, Boolean enregistre = true, Boolean demande = true);

// "Karaoke.cfg": one key of a DebutKaraoke block (its value read from the
// keyword reader); false for a key it does not know.
Boolean LitCleKaraoke(const char *cle);
// The settings as they stand (what the next opening starts from).
struct ReglagesKaraoke {
    Rect aire;
    int16_t tailleCar;          // index in the size table, 0..9
    int16_t affichePositionNote;
    int16_t tailleLigneAirePortee;
    int16_t tailleLigneDefilante;
};
void GetReglagesKaraoke(ReglagesKaraoke *r);
void SetReglagesKaraoke(const ReglagesKaraoke *r);
// The character size (points) of a size index, the index clamped to the
// table.
int16_t TailleCarKaraoke(int16_t index);

// Lays out the strips and the page for the window's size.
void DisposeZonesKaraoke(DialogPtr dialogue);
// Places the controls (when asked), applies the character size, redraws.
void MiseEnPageKaraoke(DialogPtr dialogue, Boolean deplace);
Boolean FiltreClavierKaraoke(ContexteDialogue *contexte, EventRecord *evenement, int16_t *item);

// What the open window shows, for its tests: the number of displays, the
// current one, and the current syllable (offset and length in its lyrics
// text, -1 none).
struct EtatKaraoke {
    int16_t nbAffichages;
    int16_t courant;
    int32_t syllabe;
    int32_t longueurSyllabe;
};
Boolean GetEtatKaraoke(EtatKaraoke *etat);
