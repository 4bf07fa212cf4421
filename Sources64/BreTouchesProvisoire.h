// Weak stand-ins for the keyboard map and held-note entry until they are
// built: the map is empty, and a released note is only recorded.
#pragma once

#include "TeloTypes.h"

struct SDoc;

// One binding of the keyboard map.
#pragma pack(push, 1)
struct LiaisonClavier {
    int32_t action;     // -2000 script, -1000..-745 command, -744 and above note
    int16_t cle;        // key code 0..127
    int16_t noteMidi;   // 0 none
    int16_t modifiers;  // command 0x0100, shift 0x0200, option 0x0800, control 0x1000
    char script[780];
};
#pragma pack(pop)
static_assert(sizeof(LiaisonClavier) == 790, "a binding is 790 bytes");

// The map: a block of NbTouchesClavier bindings (tag 'T058'), null when
// empty.
extern Handle TableClavier;
extern int16_t NbTouchesClavier;

void NoteRelacheeTempsReel(SDoc *doc, uint32_t temps, int16_t note);
