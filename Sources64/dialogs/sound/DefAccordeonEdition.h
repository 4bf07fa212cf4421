// The accordion definition editor: a tabbed dialog over a working copy of
// a definition (sound/DefAccordeon.h). Main thread only.
#pragma once

#include "DefAccordeon.h"
#include "TeloTypes.h"

// Runs the three-page definition editor (names, bass side, treble side) on
// a working copy and copies it back when accepted.
Boolean EditeDefinitionAccordeon(DefAccordeon *def);
