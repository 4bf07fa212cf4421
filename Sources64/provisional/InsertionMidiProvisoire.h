// Stand-in for what the insertion of a MIDI recording needs of a dialog not
// built yet: the preferences dialog opened at a named page.
#pragma once

#include "TeloTypes.h"

// Opens the preferences dialog at the page of that name.
void ChoisitTheme(const char *page);
