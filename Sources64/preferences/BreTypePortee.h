// The staff kind dialog (1006): what kind of staff a staff is (a standard
// staff and its clef, drums, percussion, a text line, a fretted, harmonica
// or accordion staff shown as notation or tablature, Gregorian chant, an
// audio track), the staff converted to the kind chosen; without a staff, a
// new staff of that kind. Main thread only.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

struct SDoc;
struct Portee;
typedef Portee **PorteeHdl;

enum { kDialogueTypePortee = 1006 };

// The staff converted, the new staff, or the staff unchanged on Cancel;
// null when no staff was made or a conversion question was answered no.
PorteeHdl DialogueTypePortee(SDoc *doc, PorteeHdl portee);

// What OK on the dialog's items chooses: the kind, clef code and variant
// and the tablature variant (1000 for none). `varianteAvant` is the
// variant of the staff's own record at opening (1000 without one).
struct ChoixTypePortee {
    int16_t type;
    int16_t cle;
    uint8_t varianteCle;
    int32_t variante;
};
ChoixTypePortee CalculeChoixTypePortee(int16_t radio, Boolean tablature, int32_t varianteAvant);
