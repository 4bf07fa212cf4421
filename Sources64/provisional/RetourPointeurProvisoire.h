// Least forms of the score services the pointer feedback and the wheel
// rotation call that the score model does not offer yet: the angle of the
// rotatable objects kept outside the staff tables, the scale name of a
// microtonal symbol and the audio time under the pointer. Weak, provisional.
#pragma once

#include "BreLongRect.h"
#include "TeloTypes.h"

#include <cstddef>

struct SDoc;
struct ResultatClic;
struct Portee;
typedef Portee **PorteeHdl;

// The angle of a turnable part whose record the staff tables do not hold
// (kinds 44 and 69 marks, 58 the page-layout view, 102 a page-layout
// object, 105 a staff-group text): false when that part cannot turn.
Boolean GetAngleObjetClic(SDoc *doc, const ResultatClic *resultat, int16_t *angle);
void SetAngleObjetClic(SDoc *doc, const ResultatClic *resultat, int16_t angle);
