// Services the sample driver, the template loader and element expansion call
// that belong to modules not built yet: the ornament builder, effect
// presets, alternation links, the virtual keyboard. Each does the least its callers
// need and is replaced when its owner lands. Main thread, except where the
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
struct AttributsElement;

// One note of an ornament figure.
struct NoteOrnement {
    int8_t hauteur;
    int8_t velocite;
    int32_t duree;       // ticks
    uint8_t sansAvance;  // the next note starts with this one
};
// The notes of the attachment's ornament before and after the main note;
// no figure (both counts 0) until ornaments are built.
void ConstruitOrnement(const AttributsElement *attributs, int32_t duree, int32_t ticksNoire, int8_t hauteur,
                       NoteOrnement *avant, int16_t *nbAvant, NoteOrnement *apres, int16_t *nbApres,
                       int16_t capacite);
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

// The special mark of an element (0..5), -1 none.
int16_t GetIndexMarqueSpeciale(PorteeHdl portee, const EltPortee *element);
