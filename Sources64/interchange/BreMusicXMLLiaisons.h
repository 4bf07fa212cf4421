// The tie preset shared by the MusicXML import and the slur shaping: the
// offsets and curvature a tie takes from the stems of its two notes.
// Pure arithmetic on an arc block; main thread like its callers.
#pragma once

#include "BlocsLiaison.h"
#include "TeloTypes.h"

// Fills the shape fields of `bloc` as a tie above (dessus) or below its
// notes: type tie, apex in the middle, shape unlocked. `sens` is the start
// note's stem code (0 none, 1, 2); `grace` moves the ends for grace notes;
// an even `position` close to the middle line makes the tie rounder.
void StyleLiaisonTenue(LiaisonCoulee *bloc, Boolean dessus, int16_t sens, Boolean debutHampeBas,
                       Boolean finHampeBas, Boolean grace, int16_t position);
