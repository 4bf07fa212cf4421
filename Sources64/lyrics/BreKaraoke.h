// Karaoke timing: the syllable of a staff's lyrics sung at a played time,
// and the played time of a character of the lyrics. Offsets count bytes of
// the whole lyrics text as ConstruitTexteParoles assembles it for display
// (hyphens, bracket tags and dollar fields left out), over the index it
// fills. Main thread only.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;

// The offset of the syllable sung at played time t and its length in
// bytes; -1 (length 0) when nothing is sung then.
int32_t GetSyllabeKaraokeAuTemps(PorteeHdl portee, int32_t t, int32_t *longueur, Handle index);
// The same, with the syllable's start in milliseconds and, when t falls in
// a pass without lyrics, the wait in milliseconds until the next pass that
// has some (0 when none follows). Either output may be null.
int32_t GetPositionKaraokeAuTemps(PorteeHdl portee, int32_t t, int32_t *longueur, Handle index, int32_t *debutMs,
                                  int32_t *attenteMs);
// The played start and end (ticks) of the syllable holding the n-th
// character (from 0) of the lyrics text; false when there is none.
Boolean GetTempsCaractereKaraoke(PorteeHdl portee, Handle index, int32_t n, int32_t *debut, int32_t *fin);
