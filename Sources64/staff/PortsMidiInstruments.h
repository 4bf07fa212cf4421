// The check of the score's MIDI outputs: the instruments that play through
// a MIDI output the hardware settings do not provide are named, and on the
// user's yes they play through the built-in sounds instead. Main thread.
#pragma once

#include "TeloTypes.h"

struct SDoc;
struct Instrument;

// True when the instrument plays through a MIDI output that exists.
Boolean PortMidiInstrumentDisponible(const Instrument *instrument);
// With `silencieux` set nothing is said when every output exists. True
// when instruments were moved to the built-in sounds (one undo unit).
Boolean VerifiePortsMidiInstruments(SDoc *doc, int16_t silencieux);
