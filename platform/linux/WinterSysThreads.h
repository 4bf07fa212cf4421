// Worker threads for the toolbox's parallel executor: started with default
// attributes and always joined, so none outlives the run that started it.
#pragma once

#include "TeloTypes.h"

extern "C" {

typedef void (*WinterThreadEntry)(void *argument);

// An opaque thread, or null when the system refused to start one.
void *SystemDependantStartThread(WinterThreadEntry entry, void *argument);
// Waits for the thread to end and releases it.
void SystemDependantJoinThread(void *thread);

} // extern "C"
