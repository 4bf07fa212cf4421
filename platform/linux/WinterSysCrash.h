// The crash trap: fatal signals of the process end in the application's
// emergency save, a report and the end of the process, never in a hang.
// Everything the handler needs that is not async-signal-safe to learn (the
// system's description, the program name, the documents folder) is taken
// at install; the handler runs on an alternate stack, reads the faulting
// code and stack only through probed copies, and ends the process at once
// when a second fault strikes while it reports.
#pragma once

#include "TeloTypes.h"

enum {
    kWinterCrashPathSize = 2048,
    kWinterCrashTextSize = 1024,
    kWinterCrashInstrBytes = 30,
    kWinterCrashStackWords = 64,
    kWinterCrashReportSize = 4096,
    // Every report byte may become "%XX".
    kWinterCrashUrlSize = 3 * kWinterCrashReportSize + 256
};

// Filled by the signal handler, read by the report writer.
struct WinterCrashInfo {
    char reportPath[kWinterCrashPathSize]; // empty: no file is written
    char osName[kWinterCrashTextSize];
    char osVersion[kWinterCrashTextSize];
    char programName[kWinterCrashTextSize];
    int32_t signalNumber;
    int32_t signalCode;
    char signalText[kWinterCrashTextSize];
    uint64_t instructionAddress;
    uint64_t faultAddress;
    uint32_t fpuControl; // both 0xFFFFFFFF for SIGSEGV
    uint32_t fpuStatus;
    uint32_t flags;
    uint8_t instruction[kWinterCrashInstrBytes];
    uint64_t stack[kWinterCrashStackWords];
    uint32_t cs, gs, fs;
    uint64_t rax, rbx, rcx, rdx, rdi, rsi, rbp, rsp;
    uint64_t r8, r9, r10, r11, r12, r13, r14, r15;
};

extern "C" {

// Called with the report text on the crashing thread, inside the handler.
typedef void (*WinterCrashCallback)(const char *report);

void SystemDependantInitCrashTrap(WinterCrashCallback callback, int32_t fatal);
// Installs the handler for SIGILL, SIGABRT, SIGBUS, SIGFPE, SIGUSR1,
// SIGSEGV, SIGSTKFLT and SIGSYS, and the ending signals' (below); fatal 0 appends reports to crash.log in
// the documents folder and offers to send them.
void WinterSysInitCrashTrap(int32_t fatal);
// Gives the calling thread an alternate signal stack of its own, so that
// a stack overflow on it still reaches the handler. The installing thread
// gets one at install; other threads call this when they start.
void WinterSysCrashAltStack(void);
// Gives back the stack WinterSysCrashAltStack mapped for this thread, before
// the thread ends.
void WinterSysCrashReleaseAltStack(void);
// The X connection is gone: says so on standard error and runs the crash
// callback (the emergency save of the documents), once; the caller then
// ends the process.
void WinterSysDisplayLost(void);
// SIGTERM, SIGHUP and SIGINT (installed with the crash trap, unless the
// process was started with them ignored) only note the request and wake the
// main loop through this descriptor (-1 when none could be made), which the
// event wait watches.
int32_t WinterSysEndingSignalFd(void);
// The signal that asked the program to end, 0 when none has.
int32_t WinterSysEndingSignal(void);
// The fatal signal the crash trap is reporting, 0 when none: the crash
// callback runs for a crash, or (0) for an end that was asked for (an
// ending signal) or forced (the display lost), which is no crash.
int32_t WinterSysCrashSignal(void);
// Called by the main loop: once a signal asked the program to end, says so
// on standard error, runs the crash callback (the emergency save of the
// documents, as after a lost display) and ends the process by that signal.
// Nothing when no signal came, or while the crash trap reports.
void WinterSysCheckEndingSignal(void);
// Writes and handles the report of info (once per process).
void WinterCrashDump(WinterCrashInfo *info, int32_t fatal);
// Builds the report text of info into out (size bytes); its length.
int32_t WinterCrashFormatReport(const WinterCrashInfo *info, char *out, int32_t size);
// Form-encodes text into out (size bytes, at least 3 x the text's length
// + 1 for the whole of it): letters and digits stay, a blank becomes "+",
// CR is dropped, any other byte becomes "%XX".
void WinterCrashFormEncode(const char *text, char *out, int32_t size);
// The crash-report service's host; empty (the default) offers no report.
void WinterSysSetCrashReportHost(const char *host);
// Seconds the save and then the box may take before the process is ended
// anyway; 0 restores the default.
void WinterSysSetCrashWatchdog(uint32_t seconds);

} // extern "C"
