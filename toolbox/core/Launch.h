// The process's launch as the application sees it: the platform's start,
// the single-instance hand-over, the executable's path and the signal of a
// crash the last run ended with. Main thread, at start-up.
#pragma once

#include "TeloTypes.h"
// The settings record the application fills before the launch
// (teloSettings: names, single instance, window options).
#include "WinterSysStartup.h"

extern "C" {

enum { kTeloExePathSize = 1024 };

// Sets up the platform before anything else of the toolbox runs.
void TeloInitProcess(void);
// Hands this launch's documents to a running instance, or claims the
// instance: exePathOut (kTeloExePathSize bytes) receives this executable's
// path when this launch goes on, else an empty string.
void TeloManageProcess(int argc, char **argv, char *exePathOut);
// The exit status of a launch that ends after the hand-over.
int TeloGetLaunchStatus(void);
// Records the application file's path (as the launch found it).
void TeloSetAppFileName(const char *path);
// The signal that ended the previous run, 0 when it ended normally.
int32_t TeloCrashSignal(void);
// Called with the report text on the crashing thread, inside the handler.
typedef void (*TeloCrashCallback)(const char *report);
// Installs the crash trap; fatal 0 keeps the reports for the next start.
void TeloInitCrashTrap(TeloCrashCallback callback, int32_t fatal);

} // extern "C"
