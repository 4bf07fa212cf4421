// String resources of the interface: the strings of 'STR#' lists (a
// big-endian 16-bit count, then length-prefixed Mac Roman strings, string 1
// first), read through the Resource Manager. Main thread only.
#pragma once

#include "TeloTypes.h"

extern "C" {

// Copies string `index` (from 1) of the 'STR#' resource `id` into buffer
// (at least 256 bytes) as a zero-terminated string and returns true; a
// missing resource, an index outside 1..count or a list cut short leave
// the buffer empty and return false.
Boolean GetIndString(char *buffer, int16_t id, int16_t index);

} // extern "C"
