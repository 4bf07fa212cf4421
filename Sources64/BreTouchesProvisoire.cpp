// Weak stand-ins for the keyboard map (empty) and held-note entry (a
// release is recorded in the command journal).
#include "BreTouchesProvisoire.h"

#include "BreCommandesProvisoire.h"

__attribute__((weak)) Handle TableClavier = nullptr;
__attribute__((weak)) int16_t NbTouchesClavier = 0;

__attribute__((weak)) void NoteRelacheeTempsReel(SDoc *, uint32_t temps, int16_t note)
{
    NoteAppelCommande("NoteRelacheeTempsReel", (int32_t)temps, note, 0, 0);
}
