// Typed entry of a slider's or knob's value: a small edit field over the
// control, read at every key and set into the control live; Tab moves to
// another control of the same kind, Return, Enter or a click outside ends
// the entry. Runs its own event loop, keeping playback fed. Main thread only.
#pragma once

#include "Controls.h"
#include "TeloTypes.h"

// The rectangle of the edit field for a control (the answer is not read).
typedef Boolean (*ProcRectValeurControle)(ControlHandle controle, Rect *rect);
// Draws the control in its editing state (called with part 3).
typedef int32_t (*ProcDessinValeurControle)(ControlHandle controle, int16_t partie);

// A float control holds thousandths and shows them with two decimals. The
// action procedure, when given, is called with the control and 0 after
// every change of value.
void EditeValeurControle(ControlHandle controle, ProcRectValeurControle rect, ProcDessinValeurControle dessin,
                         ControlActionProcPtr action, Boolean flottant);
// True while an entry is open.
Boolean EditionValeurEnCours(void);
