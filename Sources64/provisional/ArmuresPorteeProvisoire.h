// Stand-ins for what the bar-start drawing calls of modules not written
// yet: microtonal accidentals and the text-line separators. Every function
// is weak, so that the real routine replaces it at link time. Provisional.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct Partition;
typedef Partition **PartitionHdl;
struct EltPortee;
struct MarqueElement;
struct AttributsElement;

// Separators through the staff's text-line areas at x; none here.
// Draws one mark anchored at (x, y); s is the staff's glyph size. Here it
// only notes the call (kind and anchor x) for GetTraceMarquesProvisoire.
void DessineMarque(PorteeHdl portee, int32_t index, EltPortee *element, MarqueElement *marque,
                   AttributsElement *attributs, float xNote, float yNote, float x, float y, float s);
const char *GetTraceMarquesProvisoire(void);
void RazTraceMarquesProvisoire(void);
