// What the scroll bars need of the item drawing kit before it exists: the
// themed text button. Weak definitions in BreAscenseursProvisoire.cpp.
#pragma once

#include "Dialogs.h"
#include "QuickDraw.h"
#include "TeloTypes.h"

// A themed push button in the rectangle of the dialog's port labelled with
// a UTF-8 text; size 0 normal, 1 small, 3 mini (any other draws nothing).
void DessineBoutonTexte(DialogPtr dialogue, const Rect *rect, const char *texte, Boolean enfonce, Boolean inactif,
                        int16_t taille);
