// The velocity dialog of Notes > Velocity: the rule and its values,
// remembered in gReglagesVelocite, applied to the selection on OK.
// Main thread only.
#pragma once

#include "TeloTypes.h"

struct SDoc;

// True when confirmed (the change is then made).
Boolean DialogueVelocite(SDoc *doc);
