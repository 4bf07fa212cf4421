// What the text lines and staff texts need of the bar-repeat signs, and the
// inline notation fields, in the
// least form those modules will replace. Weak definitions in
// LignesTexteServicesProvisoire.cpp; provisional.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;

// The bar whose notes bar `mesure` plays: chains of one-, two- and
// four-bar repeat signs followed back to real notes; the bar itself when
// it holds no sign, and bars below 1 unchanged.
int16_t ReculeIndexElement(PorteeHdl portee, int16_t mesure);

struct Partition;
typedef Partition **PartitionHdl;
// The staves' text objects of files before 0x0850, brought to today's
// form. Nothing describes their old layout yet: the texts are kept as
// read.
void ConvertitAnciensTextes(PartitionHdl partition);
