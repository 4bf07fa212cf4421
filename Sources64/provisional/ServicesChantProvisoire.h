// The singing palette's new voice, until the voice chooser is built. Main
// thread only.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;

struct SDoc;
// A new singing voice: the user picks a staff of the front document in a
// pop-up of its staves at the mouse; that staff sings with the default
// voice (its voice record made) and its voice settings open. The staff
// chosen, or null when none was.
PorteeHdl NouvelleVoixChant(void);
