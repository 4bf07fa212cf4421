// Shared between the file selector's listing and sorting modules only.
#pragma once

#include "WinterSelectorList.h"

#include <vector>

// Working room of entry records for one listing or one sort, kept while the
// selector runs so that relisting and re-sorting a large folder reuse their
// memory, and freed with the list (SelectorDisposeList).
std::vector<SelectorFileEntry> &SelectorScratchEntries(void);

// The toolbox's upper-casing (upcase) of every byte, made once: names are
// compared a byte at a time by the thousands while sorting and matching.
const uint8_t *SelectorFoldTable(void);
