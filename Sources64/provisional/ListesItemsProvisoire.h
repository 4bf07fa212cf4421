// The list headers the font substitution list, the playback staff dialog
// and the sound dialogs reach through this file.
#pragma once

#include "Dialogs.h"
#include "Lists.h"
#include "BreListes.h"
#include "BreListesClavier.h"
#include "TeloTypes.h"
