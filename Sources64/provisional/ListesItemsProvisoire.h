// The list clicks and the in-place text editor the font substitution list
// and the playback staff dialog call, until the dialog kit provides them.
#pragma once

#include "Dialogs.h"
#include "Lists.h"
#include "BreListes.h"
#include "BreListesClavier.h"
#include "TeloTypes.h"

// Edits texte (of at most limite bytes, terminator included) in a text
// field over rect; the edited text is written back.
void SuitSourisCouleur(const Rect *rect, Boolean cadre, char *texte, int16_t option, int16_t limite,
                       Boolean toutSelectionner, const char *interdits, void *rappel);
