// The pane record's entry points of the conversion player
// (audiofiles/BreConversion.h): a window's document takes the score the
// conversion area loaded, plays it, and names the staves of its parts.
// Main thread only.
#pragma once

#include "TeloTypes.h"

struct SDoc;
struct Portee;
typedef Portee **PorteeHdl;

void FixePartitionConversion(SDoc *doc);
Boolean JoueDocumentConversion(SDoc *doc);
PorteeHdl GetPorteePartie(SDoc *doc, int32_t partie);
