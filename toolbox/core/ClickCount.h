// The click step every event record passes through: whether a mouse-down
// continues a multiple click, and the click count and click state stamped
// into the record. Events are posted from the timer thread too, so the
// step and every read of its state run inside critical section 0.
#pragma once

#include "Events.h"

extern "C" {

// Counts a mouse-down into the running sequence; stamps clickCount and
// clickState into any event.
void TeloCompteClics(EventRecord *event);

} // extern "C"

// The kept state, read by the Event Manager's click queries.
struct TeloClickState {
    int32_t runningCount;
    int32_t lastCount;
    uint32_t lastTime;   // ticks of the last counted mouse-down, 0 after a reset
    Point lastPoint;     // global
    int16_t state;       // -1 pending, 1 held past the double-click time, 0 released
    uint8_t busy;
};
TeloClickState TeloGetClickState(void);
