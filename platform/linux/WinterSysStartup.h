// Process start-up of the platform layer: the settings record the
// application fills first and the toolbox reads everywhere, the stored path
// of the executable, and the single-instance hand-over through a POSIX
// message queue private to the user and the X display. Main thread only.
#pragma once

#include "TeloTypes.h"

#include <stddef.h>

extern "C" {

struct TeloSettingsRec {
    char applicationName[255];
    char windowTitleName[255];
    char lowerCaseName[256];
    uint8_t singleInstance;
    uint8_t alerts;
    uint8_t windowShadow;
    uint8_t dropPosition;
    uint8_t dropOpens;
    int16_t initialWidth;
    int16_t initialHeight;
    uint32_t windowOptions; // kTeloWindowStartsMaximised
    uint16_t systemFontMode;
    RGBColor inversionColour;
    uint32_t scalePercent; // interface scale, 0 read as 100
    char versionText[256];
};

enum {
    kTeloWindowStartsMaximised = 2,
    kTeloOpenDocumentEvent = 0x15620001,
    kWinterSysExePathSize = 1024
};

extern TeloSettingsRec teloSettings;

// Numbers print and parse with a decimal point whatever the user's locale.
void WinterSysInit(void);
// Hands the arguments to the running instance's queue. exePathOut (at
// least kWinterSysExePathSize bytes) receives this executable's path, or
// is left empty when this process must end: another instance of this user
// runs on the same display (the arguments went to it), or no display
// answers (nothing was handed over). WinterSysGetLaunchStatus then gives
// the exit status: 0 handed over, 1 no display.
void WinterSysManageProcess(int argc, char **argv, char *exePathOut);
int WinterSysGetLaunchStatus(void);
// `path` made absolute against the current directory ("./" prefixes
// dropped); false when it does not fit in `size` bytes.
Boolean WinterSysMakeAbsolutePath(const char *path, char *out, size_t size);
// Posts every queued document as an open-document request; an empty
// message only brings the main window to the front.
void WinterSysCheckIPCQueue(void);
// Where the queued and dropped documents go: the toolbox's high-level
// event queue registers its poster when it loads (null: they are dropped).
typedef Boolean (*WinterSysDocumentPoster)(const char *path, uint32_t kind);
void WinterSysSetDocumentPoster(WinterSysDocumentPoster poster);
// Hands path to the poster as kind; false without one.
Boolean WinterSysPostDocument(const char *path, uint32_t kind);
// The file-name part of the first command-line word of process pid
// (nameOut: 256 bytes); empty when it cannot be read.
void GetAppNameFromPid(int pid, char *nameOut);
// Replaces in place every character that is not an ASCII letter and not in
// "-" to "9" by "_".
void CleanString(char *text);

// Stores a copy of the executable's full path; returns the copy.
const char *SystemDependantSetAppFileName(const char *path);
// The stored path; 0 with an empty `out` when none is stored.
int SystemDependantGetAppFileName(char *out);
// The executable's folder with a trailing "/"; 0 with an empty `out`.
int SystemDependantGetApplicationExePath(char *out);
// The command line travels through the queue on this platform.
void SystemDependantPosteLigneDeCommande(const char *text);
void WinterSysPosteLigneDeCommande(void);

} // extern "C"
