// Sustain pedal objects: dynamics objects of kind 23 (down) and 24 (up) in a
// staff's dynamics table, made from the MIDI sustain controller on import
// and from the pedal marks of older scores on load, and played: each staff
// keeps its next pedal change in its player state, and the clock step hands
// every change due to the staff's output driver. The import and the
// conversion run on the main thread; the scheduling and the playing run in
// the clock step and allocate nothing.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct Partition;
typedef Partition **PartitionHdl;
struct EltPortee;

enum {
    kGenrePedaleEnfoncee = 23,
    kGenrePedaleRelevee = 24,
    // Two changes of one kind closer than a sixteenth are the same change.
    kFenetrePedale = 10079
};

// A pedal change at t (value 0..100; above 0 down) on the staff: an object
// of that kind within the pedal window takes the value and the result is
// -1; otherwise a new object (top position haut, flag byte drapeau) and its
// index, negative when the table cannot grow.
int16_t AjoutePedale(PorteeHdl portee, int32_t t, int16_t valeur, int32_t haut, uint8_t drapeau);
// The pedal marks of the elements of an old score become pedal objects.
void ConvertitMarquesPedale(PartitionHdl partition);
// The staff's next pedal change at or after `depuis`, kept in its player
// state (time -1 when none).
void PrepareProchainePedale(PartitionHdl partition, PorteeHdl portee, int32_t depuis);
// Plays every pedal change of every staff due at notated time `maintenant`.
void JouePedalesDues(PartitionHdl partition, int32_t maintenant);
// The element's special mark 0..5 (its first mark of kind 22..27), -1 none.
int16_t GetIndexMarqueSpeciale(PorteeHdl portee, const EltPortee *element);
