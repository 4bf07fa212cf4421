// The bar deletion commands: one bar from the bar numbers' menu, a range
// of bars from the dialog. Main thread only.
#pragma once

#include "TeloTypes.h"

struct SDoc;

// One bar removed from everything, as one undo unit.
void SupprimeMesure(SDoc *doc, int16_t mesure);

// The dialog's answers: item 3 the bar count, item 4 the first bar (from 1),
// boxes 7 and 8 the staves inside and outside the selection, 9 the marks,
// 10 the per-staff bar records.
struct ValeursSupprimeMesures {
    int32_t nombre;
    int32_t premiere;
    Boolean dedans, dehors, renvois, mesuresPortee;
};
// Until the dialog exists, a script plays the user's part: it gets the
// values the dialog would show, may change them, and answers true for OK.
// Without a script the dialog itself asks.
typedef Boolean (*ScriptSupprimeMesures)(ValeursSupprimeMesures *valeurs);
void SetScriptSupprimeMesures(ScriptSupprimeMesures script);
Boolean DialogueSupprimeMesures(SDoc *doc);
