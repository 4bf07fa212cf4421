// Least forms of the chord-diagram services the attached-object list calls
// until the diagram editor exists.
// Weak, provisional.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

#include <cstddef>

struct Portee;
typedef Portee **PorteeHdl;
struct SDoc;

// The chord-diagram dialog on diagram i: true when confirmed. The stand-in
// confirms nothing.
Boolean EditeDiagrammeListe(SDoc *doc, PorteeHdl portee, int16_t i);
