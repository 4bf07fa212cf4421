// Least forms of the dialog item kit's buttons and duration pop-up that
// the swing, short-bar, speaker and parameter dialogs use; the kit's own
// module replaces them.
#include "BreSwingProvisoire.h"

#include "BreDialogueProvisoire.h"
#include "CompatAccessors.h"
#include "QuickDraw.h"
#include "QuickDrawText.h"
#include "DrawText.h"
#include "Shapes.h"

#include <string.h>

#define PROVISOIRE __attribute__((weak))

namespace {

const int32_t kDureesParDefaut[] = {161280, 80640, 40320, 20160, 10080, -1};
int32_t sDurees[64];
int16_t sNbDurees = 0;
int16_t sDureeChoisie = 0;

} // namespace



PROVISOIRE void InstalleMenuDurees(DialogPtr, int16_t, const int32_t *durees)
{
    if (!durees)
        durees = kDureesParDefaut;
    sNbDurees = 0;
    while (durees[sNbDurees] >= 0 && sNbDurees < (int16_t)(sizeof sDurees / sizeof sDurees[0]))
        sDurees[sNbDurees] = durees[sNbDurees], sNbDurees++;
    sDureeChoisie = 0;
}

PROVISOIRE void SetMenuDurees(int32_t duree)
{
    for (int16_t i = 0; i < sNbDurees; i++)
        if (sDurees[i] == duree)
            sDureeChoisie = i;
}

PROVISOIRE int32_t GetMenuDurees(void) { return sNbDurees ? sDurees[sDureeChoisie] : 0; }

