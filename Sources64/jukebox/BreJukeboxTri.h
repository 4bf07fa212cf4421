// Sorting the jukebox list on the field one column shows, in either
// direction, keeping the selection on the same entry. The list's sortKind
// and sortDirection say what the list is sorted on; entries that compare
// equal may change order. Main thread only.
#pragma once

#include "TeloTypes.h"

struct EntreeJukebox;

// The column kind's comparison of two entries in direction 1 (negative, 0
// or positive as for qsort); direction 0 is its exact reverse. False for a
// kind that does not sort (row number, bar sequence, beyond 21).
typedef int (*ComparaisonJukebox)(const EntreeJukebox *a, const EntreeJukebox *b);
ComparaisonJukebox GetComparaisonJukebox(int16_t genre);
Boolean EstGenreTriable(int16_t genre);

// Sorts the global list on sortKind in sortDirection when that kind sorts,
// and marks the list modified in every case.
void TrieSelonColonne(void);
// The sort itself on column kind `genre` (see GetComparaisonJukebox).
void TrieJukebox(int16_t genre, uint8_t sens);
// Sorts only for a kind that is not negative; true.
Boolean TrieJukeboxSi(int16_t genre, uint8_t sens);

// The name an entry shows: its item's title for an item of a file holding
// several, else its file name.
const char *NomAfficheEntree(const EntreeJukebox *entree);
