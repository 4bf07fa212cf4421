// The main frame's globals and sizing are part of the physical windows.
#pragma once

#include "PhysicalWindows.h"
