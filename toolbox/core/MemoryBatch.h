// Many handles made at once, for callers that make hundreds in a row: the
// memory section is taken once for all of them rather than once each.
#pragma once

#include "TeloTypes.h"

extern "C" {

// Up to n cleared handles of one size and tag into `handles`, as n calls of
// NewHandleMemClear would make them, in every memory mode. Answers how many
// were made (the first ones): fewer only when memory ran out.
int32_t NewHandlesMemClear(Size size, OSType tag, Handle *handles, int32_t n);

} // extern "C"
