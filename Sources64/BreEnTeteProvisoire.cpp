// Least forms of the play marker, page palette, zoom tool and in-place
// number entry the navigation bar and the scroll bars call. Provisional.
#include "BreEnTeteProvisoire.h"
#include "SMISEPAG.h"
#include "CompatAccessors.h"
#include "DialogPlacement.h"

#define PROVISOIRE __attribute__((weak))

PROVISOIRE Boolean DessineCurseurLecture(SDoc *) { return false; }
PROVISOIRE void MetAJourPaletteModePage(void) {}
PROVISOIRE void OutilZoom(SDoc *, int16_t, Point) {}

// Without the entry field the number stays as it was.
PROVISOIRE int32_t SaisieNombreRect(const Rect *, int16_t, int32_t valeur, int32_t minimum, int32_t maximum, int16_t)
{
    return valeur < minimum ? minimum : (valeur > maximum ? maximum : valeur);
}

PROVISOIRE int16_t GetPremiereMesurePage(PartitionHdl partition, int16_t page)
{
    const int16_t n = partition ? GetNbPages(partition) : 0;
    PageMiseEnPage *p = page >= 0 && page < n ? GetPageMiseEnPage(partition, page) : nullptr;
    for (int16_t k = 0; p && k < GetNbElementsPage(p); k++) {
        const ElementPageMep *e = GetElementPage(p, k);
        if (e->genre == kElementSysteme)
            return e->premiereMesure;
    }
    return n;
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
