// Services the sample driver, the template loader and element expansion call
// that belong to modules not built yet: effect presets, alternation links,
// the virtual keyboard. Each does the least its callers need and is
// replaced when its owner lands. Main thread, except where the
// clock step calls it.
#pragma once

#include "BreCacheRendu.h"
#include "BreMarquesEffets.h"
#include "TeloTypes.h"

struct EltPortee;
struct Instrument;
struct ParamFx;
struct Portee;
typedef Portee **PorteeHdl;

// Reads an 'FXpr' preset into the effect block (left as it is for now).
Boolean LitPresetEffet(Handle preset, ParamFx *effets);


// Virtual keyboard: notes shown while they sound, kept as a record of the
// last note shown for whoever watches it.
struct NoteClavier {
    int16_t instrument;
    int16_t canal;
    int16_t hauteur;
    int16_t velocite;
    int16_t marque;
    uint32_t couleur;
    int32_t enfoncees; // notes held down now
};
void SetNoteOnClavierVirtuel(int16_t instrument, int16_t portee, int16_t canal, int16_t hauteur, int16_t velocite,
                             int16_t marque, uint32_t couleur, int16_t reserve);
void RelacheNoteClavierVirtuel(int16_t instrument, int16_t portee, int16_t canal, int16_t hauteur, Boolean tout);
NoteClavier GetDerniereNoteClavier(void);
void RazClavierVirtuel(void);
