// Regions of fresh zeroed pages mapped from the system, for a structure that
// is built in place and freed in one piece (a large document's tree). They
// never pass through the tagged layer or the Memory Manager.
#pragma once

#include "TeloTypes.h"

#include <stddef.h>

extern "C" {

// A region of `size` bytes (a multiple of the page) starting on a multiple
// of `alignment` (a power of two, at least a page), marked for huge pages
// when `hugePages` is true; null when the arguments are not so or the
// system refuses. Pages not yet touched cost address space only.
void *TeloMapRegion(size_t size, size_t alignment, Boolean hugePages);
// Makes the pages of [offset, offset + length) of a region ready for
// writing in one go; false where that cannot be done, and the pages then
// fault in on first use as usual.
Boolean TeloPrefaultRegion(void *region, size_t offset, size_t length);
// Gives back a region of TeloMapRegion with the size it was mapped with;
// false for a null region, a size of 0 or a range the system refuses.
Boolean TeloUnmapRegion(void *region, size_t size);

} // extern "C"
