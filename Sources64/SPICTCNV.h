// Old pictures of scores: direct pixel images in the 24-bit layout the
// picture player no longer accepts are rewritten into 32-bit pixels; every
// other byte is kept. Main thread only.
#pragma once

#include "TeloTypes.h"

// True when at least one image was rewritten and the handle's content
// replaced. A picture with an unknown version, or whose lengths or rows run
// past its end, is left exactly as it was (reported once).
Boolean ConvertPictureFromOldFormat(Handle picture);
