// The least of the services the sample driver and element expansion call
// from modules not built yet: see the header.
#include "SonProvisoire.h"

#include "BREPOBJ.h"
#include "Memory.h"
#include "PresetsFx.h"
#include "SINSTRUM.h"


Boolean LitPresetEffet(Handle preset, ParamFx *effets) { return preset && effets; }


static NoteClavier sDerniere = {-1, 0, -1, 0, -1, 0, 0};

void SetNoteOnClavierVirtuel(int16_t instrument, int16_t, int16_t canal, int16_t hauteur, int16_t velocite,
                             int16_t marque, uint32_t couleur, int16_t)
{
    const int32_t enfoncees = sDerniere.enfoncees + 1;
    sDerniere = {instrument, canal, hauteur, velocite, marque, couleur, enfoncees};
}

void RelacheNoteClavierVirtuel(int16_t, int16_t, int16_t, int16_t, Boolean tout)
{
    if (tout)
        sDerniere.enfoncees = 0;
    else if (sDerniere.enfoncees > 0)
        sDerniere.enfoncees--;
}

NoteClavier GetDerniereNoteClavier(void) { return sDerniere; }
void RazClavierVirtuel(void) { sDerniere = {-1, 0, -1, 0, -1, 0, 0}; }
