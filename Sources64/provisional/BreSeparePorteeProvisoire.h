// Nothing is left here: the staff split's services are built (the chord
// list and diagrams in AccordsPortee.h, the note prompt in SaisieNote.h).
// The header stays only for an include of the MIDI file reader; it goes
// with that include.
#pragma once
