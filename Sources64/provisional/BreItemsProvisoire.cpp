// Weak stand-ins for the slider and edit-field routines the dialog item
// layer calls: a slider moves as any control does, and no item carries an
// edit field yet. The real routines replace them at link time.
// Provisional.
#include "BreItemsProvisoire.h"

#define PROVISOIRE __attribute__((weak))

PROVISOIRE void DeplaceControle(ControlHandle controle, int16_t h, int16_t v)
{
    if (controle)
        MoveControl(controle, h, v);
}

PROVISOIRE ExtendedTEHandle GetTEChampEdition(DialogPtr dialogue, int16_t item)
{
    (void)dialogue;
    (void)item;
    return nullptr;
}
