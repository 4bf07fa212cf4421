// What the keyboard map still takes from stand-ins: the print loop of its
// printed sheet.
#pragma once

#include "QuickDraw.h"
#include "TeloTypes.h"

struct SDoc;

// The print loop is the one of the score printing (a scripted job until the
// print modules exist).
#include "SDESPAGEProvisoire.h"
