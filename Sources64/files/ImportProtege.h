// The one place where a failed allocation is caught: an import runs here,
// so that a container of the standard library that cannot grow (the
// program otherwise uses no exceptions) abandons the import instead of
// ending the program. The importers bound their tables; this is what is
// left for an allocation that still fails. Main thread.
#pragma once

#include "TeloTypes.h"

// Calls import(contexte); false when an allocation failed in it (the
// import then stopped where it stood: the caller refuses the file).
Boolean AppelleImportProtege(void (*import)(void *contexte), void *contexte);
