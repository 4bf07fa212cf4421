// The notes an element's attachment adds to its own when it plays: its
// grace notes before and after it, and the figure of its ornament mark
// (turns, mordents and the like), for the player's element expansion.
// Main thread, and the clock step that prepares the notes.
#pragma once

#include "TeloTypes.h"

struct AttributsElement;

// One note of an ornament figure.
struct NoteOrnement {
    int8_t hauteur;
    int8_t velocite;     // -1: the element's own
    int32_t duree;       // ticks
    uint8_t sansAvance;  // the next note starts with this one
};

// The notes of the attachment's grace notes and ornament figure for an
// element of `duree` ticks at `hauteur` (ticksNoire ticks a quarter note):
// those played before the main note and those after it, at most
// `capacite` of each. Together they leave the main note at least a tick.
void ConstruitOrnement(const AttributsElement *attributs, int32_t duree, int32_t ticksNoire, int8_t hauteur,
                       NoteOrnement *avant, int16_t *nbAvant, NoteOrnement *apres, int16_t *nbApres,
                       int16_t capacite);
