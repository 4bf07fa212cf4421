// The keyboard as the application asks about it outside events: key
// predicates read the toolbox key map afresh at each question, the modifier
// snapshot reads the current modifiers word, the shift override lets the
// score hit test run a second pass as if shift were up, the user-abort poll
// throttles long loops to one keyboard reading a second, and the Record
// palette's MIDI-input switch lives here too. Main thread only; the state is
// static for the whole run.
#pragma once

#include "BreEntreeMidiActive.h"
#include "TeloTypes.h"

// Key codes of the classic desktop keyboard as the platform assigns them.
enum {
    kToucheVirgule = 43,
    kToucheEspace = 49,
    kToucheEchappement = 53,
    kToucheCommande = 55,   // either Control key
    kToucheMajuscule = 56,  // left Shift; the right one is 60, not tested
    kToucheOption = 58      // left Alt
};

// Modifier bits of the event modifiers word.
enum { kModifCommande = 0x0100, kModifMajuscule = 0x0200, kModifOption = 0x0800 };

// Ticks between two keyboard readings of the abort poll.
enum { kIntervalleAbandon = 60 };

Boolean IsShiftKeyDown(void);
Boolean IsCommandKeyDown(void);
Boolean IsOptionKeyDown(void);
Boolean IsSpaceKeyDown(void);
// Any key code 0..127; anything else is never down.
Boolean IsKeyDown(int16_t code);
// No separate control key on this platform (the Control keys are command):
// a contextual click is the secondary button alone.
Boolean IsControlKeyDown(void);
// Option only counts in Unicode mode.
Boolean IsOptionKeyDownUnicode(void);
// One reading of the modifiers word; each output 1 or 0.
void GetEtatModifiers(uint8_t *shift, uint8_t *commande, uint8_t *option);

// The forced state while the override is on, else IsShiftKeyDown. Code that
// must agree between the hit test's two passes asks this, never the key.
Boolean GetEtatShift(void);
void ForceEtatShift(uint8_t etat);
void LibereEtatShift(void);
// Whether the override is on, and the state it reports; so that a pass
// that forces it can put it back as it found it.
Boolean GetForcageEtatShift(uint8_t *etat);

// 1 when the user asks to abort (Escape, or command with the comma key);
// reads the keyboard only when the tick count is past the next poll tick.
// The abort stays set until LitAbandonUtilisateur. The model asks the two
// through BreAbandonUtilisateur.h, whose source they are.
Boolean TesteAbandonUtilisateur(void);
// The abort flag, cleared.
Boolean LitAbandonUtilisateur(void);

// Stores the switch, redraws the Record palette; the previous value, so a
// dialog can restore the user's choice on closing.
Boolean SetEntreeMidiActive(Boolean active);
// The Record palette's button and the Options menu's item: flips, redraws
// and saves the preferences.
void InverseEntreeMidiActive(void);
// The switch's item of the Options menu, checked while it is on.
enum { kItemEntreeMidi = 11 };

// Where the keyboard state comes from. The defaults read the toolbox key
// map, the platform's modifiers word and TickCount; the abort poll also
// pumps the platform before its reading so that a loop that never takes
// events still sees the key. Tests inject their own; a null field (or a
// null record) restores the default.
struct SourcesClavier {
    void (*lireTouches)(KeyMap touches);
    uint16_t (*lireModifiers)(void);
    uint32_t (*lireTicks)(void);
};
void SetSourcesClavier(const SourcesClavier *sources);
// The abort poll's state back to the start of a run (tests).
void RemetAZeroAbandonUtilisateur(void);
