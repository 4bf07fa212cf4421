// Least forms of the play marker, page palette, zoom tool and in-place
// number entry the navigation bar and the scroll bars call. Provisional.
#include "BreEnTeteProvisoire.h"
#include "SMISEPAG.h"
#include "CompatAccessors.h"
#include "DialogPlacement.h"

#define PROVISOIRE __attribute__((weak))

PROVISOIRE Boolean DessineCurseurLecture(SDoc *) { return false; }
PROVISOIRE void MetAJourPaletteModePage(void) {}

// Without the entry field the number stays as it was.
PROVISOIRE int32_t SaisieNombreRect(const Rect *, int16_t, int32_t valeur, int32_t minimum, int32_t maximum, int16_t)
{
    return valeur < minimum ? minimum : (valeur > maximum ? maximum : valeur);
}

// A plain toolbox scroll bar until the themed one exists.
PROVISOIRE ControlHandle CreeControlePerso(DialogPtr dialogue, int16_t item, int32_t valeur, int32_t minimum,
                                           int32_t maximum, ProcTexteCurseur texte, ControlActionProcPtr action)
{
    if (!dialogue)
        return nullptr;
    Rect r;
    TeloGetDialogItemRect(dialogue, item, &r);
    ControlHandle c = NewControl(GetDialogWindow(dialogue), &r, "", true, 0, 0, 0, kControlScrollBarProc,
                                 texte ? (intptr_t)texte : -1);
    if (!c)
        return nullptr;
    SetControl32BitMinimum(c, minimum);
    SetControl32BitMaximum(c, maximum);
    SetControl32BitValue(c, valeur);
    CarboniseSetNewControl(dialogue, item, c);
    if (action)
        SetControlAction(c, action);
    ShowControl(c);
    return c;
}
