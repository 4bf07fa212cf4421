// Application key handlers: every key event the main loop takes outside
// modal dialogs. Key-down gives the special windows the first chance, turns
// Command keys into menu choices and hands the other keys to the keyboard
// map; key-up ends the notes that held keys started. Main thread only.
#pragma once

#include "TeloTypes.h"
#include "Events.h"

struct SDoc;

// Modifier masks of key events.
enum {
    kModCommande = 0x0100,
    kModMajuscule = 0x0200,
    kModLiaison = 0x1B00,    // command, shift, option, control: what a binding is compared with
    kModTouchesAide = 0x3B00 // the same and right shift: none may be held for F1 and F2
};

// Whole key messages (key code in the second byte, character in the first).
enum {
    kMessageF1 = 0x7A10,
    kMessageF2 = 0x7810,
    kMessageF10 = 0x6D10,
    kMessageF10Bis = 0x6D3F
};

// Keyboard-map actions the handlers know by code.
enum {
    kActionPremiereNote = -744,     // this and above: a note number
    kActionPremiereCommandeNote = -745, // shift falls back to bindings from here up
    kActionArretNotes = -933,
    kActionOctavePlus = -878,       // the keyboard octave up and down
    kActionOctaveMoins = -879,
    kActionEnregistrementPause = -934
};

// The keyboard octave, -3 to 3: note bindings sound 12 semitones per step
// above or below their note.
extern int16_t OctaveClavier;

void ToucheEnfoncee(EventRecord *event, int16_t autoRepetition);
// A key while the full-screen view is open: Escape closes the view; a
// function key (character 0x10) is left to the others (false); every other
// key is taken (true).
Boolean TouchePleinEcran(const EventRecord *event);
void ToucheRelachee(EventRecord *event);
// Runs the keyboard-map binding of a key; 1 when an action ran (or Escape
// stopped a recording), 0 otherwise.
int16_t ToucheClavier(SDoc *pane, int16_t message, int16_t modifiers, Boolean autoRepetition);
Boolean IsToucheAide(const EventRecord *event);
Boolean IsToucheCaptureEcran(const EventRecord *event);
// The master pane of the last keyboard action that ran, null before any.
SDoc *GetPaneDerniereActionClavier(void);

// The binding index for a key code and masked modifiers, -1 when none:
// an exact match first, then the key without modifiers; with
// repliMajuscule, a shifted key with no binding of its own falls back only
// to an unshifted binding that enters a note (action -745 or above).
int16_t ChercheLiaisonClavier(int16_t cle, int16_t modifiers, Boolean repliMajuscule);
