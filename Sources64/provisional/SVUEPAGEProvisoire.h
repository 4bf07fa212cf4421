#pragma once

#include "Preferences.h"

#include "QuickDraw.h"

#include <cstdint>


// The bar-number label of a bar above its system in the page view, and the
// band rectangle across the system at that height; false when the bar is
// not on a shown page. Until the layout handles land.
struct SDoc;
