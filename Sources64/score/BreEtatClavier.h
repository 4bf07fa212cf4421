// The keyboard as the program asks about it outside events: key predicates
// read the toolbox key map afresh at each question, the modifier snapshot
// reads the current modifiers word, and the shift override lets the score
// hit test run a second pass as if shift were up. Main thread only; the
// state is static for the whole run. The user's stop of long work and the
// MIDI-input switch's commands are editing/BreClavierEtat.h's.
#pragma once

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

// Where the keyboard state comes from. The defaults read the toolbox key
// map, the platform's modifiers word and TickCount. Tests inject their own;
// a null field (or a null record) restores the default.
struct SourcesClavier {
    void (*lireTouches)(KeyMap touches);
    uint16_t (*lireModifiers)(void);
    uint32_t (*lireTicks)(void);
};
void SetSourcesClavier(const SourcesClavier *sources);
// One reading of the key map and of the tick count through the sources;
// whether a test injected the key map.
void LitCarteClavier(KeyMap touches);
uint32_t LitTicksClavier(void);
Boolean SourcesClavierInjectees(void);
// Whether key `code` is down in a key map read; false out of 0..127.
Boolean EstToucheEnfoncee(const KeyMap touches, int16_t code);
