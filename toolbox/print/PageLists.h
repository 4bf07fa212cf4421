// The page lists of the vector writers: a handle of fixed-size entries,
// each owning the recorded picture of its page. Entries are copied out,
// since the handle may move.
#pragma once

#include "Memory.h"

#include <string.h>

template <typename Entry> int32_t PageListCount(Handle pages)
{
    return (int32_t)(GetTailleHandle(pages) / (Size)sizeof(Entry));
}

template <typename Entry> Entry PageListEntry(Handle pages, int32_t i)
{
    Entry e;
    memcpy(&e, *pages + (size_t)i * sizeof e, sizeof e);
    return e;
}

// Disposes of every page's picture, then of the list.
template <typename Entry> void PageListFree(Handle pages)
{
    const int32_t n = PageListCount<Entry>(pages);
    for (int32_t i = 0; i < n; i++) {
        Entry e = PageListEntry<Entry>(pages, i);
        if (e.picture)
            DisposeHandleMem(e.picture);
    }
    DisposeHandleMem(pages);
}
