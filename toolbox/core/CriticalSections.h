// Numbered recursive locks shared by the main thread and the timer thread:
// 0 Time Manager and OS queues, 1 memory, 3 plug-in instances, 4 files and
// folders, 5 text encodings, 256 player state, 257 audio data (inside 256).
#pragma once

#include "TeloTypes.h"

extern "C" {

void StartTimerCriticalSection(void);
void EndTimerCriticalSection(void);
void StartMemoryCriticalSection(void);
void EndMemoryCriticalSection(void);
void StartFileCriticalSection(void);
void EndFileCriticalSection(void);

// The other numbered sections (the application's 256 and 257), made and
// deleted by their owner: section n, recursive, shared by every thread.
void TeloNewCriticalSection(int16_t n);
void TeloDeleteCriticalSection(int16_t n);
void TeloStartCriticalSection(int16_t n);
void TeloEndCriticalSection(int16_t n);

} // extern "C"
