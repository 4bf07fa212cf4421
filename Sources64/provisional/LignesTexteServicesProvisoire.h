// What the text lines and staff texts need of the old texts' conversion,
// in the least form those modules will replace. Weak definitions in
// LignesTexteServicesProvisoire.cpp; provisional.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
// The staves' text objects of files before 0x0850, brought to today's
// form. Nothing describes their old layout yet: the texts are kept as
// read.
void ConvertitAnciensTextes(PartitionHdl partition);
