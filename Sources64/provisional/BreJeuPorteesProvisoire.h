// Calls of the playback staff dialog into the score model, the score view
// and the interface pictures, until those modules provide them.
#pragma once

#include "BREPOBJ.h"
#include "Dialogs.h"
#include "Portees.h"
#include "TeloTypes.h"

struct SDoc;

// Moves the document's play cursor (and its view) to a position.
void PlaceCurseurLecture(SDoc *doc, int16_t mode, int32_t ticks);
// Whether the document follows the play position in its view.
Boolean GetSuiviLecture(SDoc *doc);
// Draws interface picture n over rect, lit or not.
void DessineFondFenetre(const Rect *rect, int16_t image, Boolean allume, Boolean actif);
// User item drawing procedure: the themed grow box.
void DessineBoiteAgrandir(DialogPtr dialogue, int16_t item);
