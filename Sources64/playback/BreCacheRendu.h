// The render cache of velocity variants: an instrument's soft and hard
// variants (its samples through the variant filter pairs) computed once and
// kept in a file, read back the next time the samples load. Sound-base
// instruments cache in the base's cache folder across runs; instruments of
// user sample files in temporary files of this run. Main thread.
#pragma once

#include "TeloTypes.h"

struct Instrument;

// Makes the variant tables (reconstruit: always compute and write); 1 when
// the variants are in place or not wanted, 0 when the file cannot be
// created.
int16_t CacheRenduNumerique(Instrument *instrument, Boolean reconstruit = false);
// Deletes the temporary cache file of an instrument from a sample file.
void SupprimeCacheRendu(Instrument *instrument);
// The cache file's full path; false when its folder is unknown.
Boolean CheminCacheRendu(Instrument *instrument, char *chemin, size_t taille);
