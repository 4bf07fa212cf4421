// Audio-effect marks of staves: the order playback finds them in (by start
// time), the defaults of a new mark and of an effect parameter block.
// Main thread.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct ObjetFX;
struct ParamFx;

enum { kPictureMarqueEffet = 627 };

// Sorts every staff's marks; for the score being played, rebuilds the
// engine's effect channels and returns that result, else 0.
int16_t TrieMarquesEffets(PartitionHdl partition);
int CompareEffetsTemps(const void *a, const void *b);
// A new mark: cleared, bold 9-point caption in font 3, shown, default
// parameters, and the icon of picture 627 (palette index 0, the mask,
// outside its shape). Returns whether the icon was loaded.
Boolean InitMarqueEffet(ObjetFX *marque);
void InitPresetEffet(ParamFx *bloc);
// The names the effect presets and the audio-file exports use: a
// parameter block with the defaults (every activity 0), and a new effect
// record with those parameters, a shown bold 9-point caption in font 3 and
// the icon of colour icon 627. InitObjetFX returns whether the icon loaded.
void InitParamFx(ParamFx *bloc);
Boolean InitObjetFX(ObjetFX *fx);
