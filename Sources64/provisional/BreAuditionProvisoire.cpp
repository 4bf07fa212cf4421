// Weak stand-in for what note audition needs from the chord module: the
// pitches of a chord symbol. It gives way at link time to the real routine
// of the same name. Main thread only.
#include "BreAudition.h"

#define PROVISOIRE __attribute__((weak))

// No chord symbols are kept yet: a symbol has no notes.
PROVISOIRE int16_t GetNotesSymboleAccord(const void *symbole, int16_t *hauteurs, int16_t max)
{
    (void)symbole;
    if (hauteurs && max >= 1)
        hauteurs[0] = -1;
    return 0;
}
