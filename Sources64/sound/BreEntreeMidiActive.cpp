// The switch of the MIDI input; see the header.
#include "BreEntreeMidiActive.h"

// On from the start: the preferences reader sets it to 1 whatever the file
// holds, and the MIDI reader must not drop input before that.
static uint8_t sEntreeMidiActive = 1;

Boolean IsEntreeMidiActive(void) { return sEntreeMidiActive; }

Boolean FixeEntreeMidiActive(Boolean active)
{
    const Boolean avant = sEntreeMidiActive;
    sEntreeMidiActive = active;
    return avant;
}
