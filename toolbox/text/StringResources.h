// String resources of the interface: the strings of 'STR#' lists (a
// big-endian 16-bit count, then length-prefixed Mac Roman strings, string 1
// first) and single 'STR ' strings, read through the Resource Manager.
// Main thread only.
#pragma once

#include "TeloTypes.h"

extern "C" {

enum {
    kTeloIndStringBytes = 256,    // GetIndString: 255 bytes and the terminator
    kTeloIndStringUTFBytes = 766  // GetIndStringUTF: 765 bytes and the terminator
};

// False: GetSring turns the 'STR ' data into a zero-terminated string.
extern uint8_t StringMode;

// Copies string `index` (from 1) of the 'STR#' resource `id` into buffer
// (at least 256 bytes) as a zero-terminated string and returns true; a
// missing resource, an index outside 1..count or a list cut short leave
// the buffer empty and return false.
Boolean GetIndString(char *buffer, int16_t id, int16_t index);
// The same, converted to UTF-8 in a buffer of at least 766 bytes.
Boolean GetIndStringUTF(char *buffer, int16_t id, int16_t index);
// The 'STR ' resource `id`, or null. Unless StringMode is set its data is a
// zero-terminated string; a handle already converted is not converted again.
Handle GetSring(int16_t id);

} // extern "C"
