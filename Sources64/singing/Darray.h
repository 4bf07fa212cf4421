// The singer's growable arrays: the job list, each singer's segments, the
// syllables, the language tables. Asking for element n makes it exist, the
// elements between the last used one and n zeroed; growth allocates n plus
// the array's step elements, so owners that append many choose a large step.
// Main thread only.
#pragma once

#include "TeloTypes.h"

struct Darray {
    char *data;        // the element block, null until the first growth
    uint32_t used;     // elements 0 .. used - 1 exist
    uint32_t alloc;    // elements the block holds
    uint16_t eltSize;  // bytes per element, set by the owner, never 0
    uint16_t step;     // extra elements allocated on growth; 0 counts as 1
};

// An empty array of elements of `taille` bytes growing by `pas`.
void Darray_init(Darray *a, uint16_t taille, uint16_t pas);
// Element n, made to exist; null when memory is exhausted (said once
// through the report, the array unchanged).
void *Darray_find(Darray *a, uint32_t n);
// Removes element n (made to exist first); 1, or 0 when memory is exhausted.
int32_t Darray_delete(Darray *a, uint32_t n);
// Makes `destination` an independent copy of `source` (null: an all-zero
// array).
void Darray_copy(const Darray *source, Darray *destination);
// Frees the block; the counts become 0, the element size and step stay.
void Darray_free(Darray *a);
