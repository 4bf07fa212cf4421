// The keyboard as the interface asks about it outside events: the key
// predicates, the modifier snapshot and the shift override (BreEtatClavier.h,
// which the model asks too), the user-abort poll that throttles long loops
// to one keyboard reading a second, and the Record palette's MIDI-input
// switch. Main thread only; the state is static for the whole run.
#pragma once

#include "BreAbandonUtilisateur.h"
#include "BreEntreeMidiActive.h"
#include "BreEtatClavier.h"
#include "TeloTypes.h"

// Ticks between two keyboard readings of the abort poll.
enum { kIntervalleAbandon = 60 };

// 1 when the user asks to abort (Escape, or command with the comma key);
// reads the keyboard only when the tick count is past the next poll tick,
// and pumps the platform before its reading unless a test injected the key
// map, so that a loop that never takes events still sees the key. The
// abort stays set until LitAbandonUtilisateur. The two are the source of
// BreAbandonUtilisateur.h, through which the program asks
// (TesteAbandonUtilisateur).
Boolean TesteAbandonClavier(void);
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

// The abort poll's state back to the start of a run (tests).
void RemetAZeroAbandonUtilisateur(void);
