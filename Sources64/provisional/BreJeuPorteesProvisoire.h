// Calls of the playback staff dialog into the score view and the interface
// pictures, declared here until those modules' own headers carry them.
#pragma once

#include "BREPOBJ.h"
#include "Dialogs.h"
#include "Portees.h"
#include "TeloTypes.h"

struct SDoc;

// Whether the document follows the play position in its view.
// Draws interface picture n over rect, lit or not.
// User item drawing procedure: the themed grow box.
