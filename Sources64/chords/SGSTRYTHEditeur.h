// The rhythm pattern editor: one pattern of a score opened as a score of
// its own in an editor window (one staff per track, or one percussion
// staff for a pattern shown as a drum view), edited with the ordinary
// score editor in a modal loop, and turned back into the pattern's tracks
// when the window's OK ends the loop. The host score's instrument table is
// lent to the editor score for the loop's length. Main thread only; one
// editor at a time.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;
struct SDoc;

enum {
    kSortieEditeurValide = 5,  // the window's OK: the edits go into the pattern
    kSortieEditeurAnnule = 6
};

// Runs the editor on pattern `index` of the host score; the loop's exit
// code (kSortieEditeurValide keeps the edits), or 0 when nothing ran (no
// such pattern: an internal error is reported; no window).
int16_t EditeRythmeGuitare(PartitionHdl hote, int16_t index);
// The pattern's tracks become the editor score's staves (a staff of the
// tempo kind never becomes a track); its length the bars its notes reach,
// its time signature the editor's.
void CaptureRythmeGuitare(PartitionHdl editeur, PartitionHdl hote, int16_t index);
// Staves premiere..derniere merged into one new percussion staff named
// `nom`, one line per sound, at the end of the score; the staves merged go.
// Null (nothing changed) for a bad range.
PorteeHdl FusionnePorteesBatterie(PartitionHdl partition, const char *nom, int16_t premiere, int16_t derniere);

// Whether the score is the open editor's, shown as a drum view (the
// pattern's tracks merged on one percussion staff).
Boolean EstVueBatterieEditeur(PartitionHdl partition);

// One turn of the editor's loop; the event loop's own turn unless a test
// installs its own (null puts the event loop's back). False ends the loop
// with the exit code in *item.
typedef Boolean (*ProcTourEditeurRythme)(SDoc *editeur, int16_t *item);
void SetProcTourEditeurRythme(ProcTourEditeurRythme proc);
