// The settings record the application fills first and the toolbox reads
// everywhere, and the stored path of the executable. Statically allocated;
// written once at start-up on the main thread, then only read.
#pragma once

#include "TeloTypes.h"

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
    uint32_t windowOptions;
    uint16_t systemFontMode;
    RGBColor inversionColour;
    char versionText[256];
};

extern TeloSettingsRec teloSettings;

// Stores a copy of the executable's full path; returns the copy.
const char *SystemDependantSetAppFileName(const char *path);
// The stored path; 0 with an empty `out` when none is stored.
int SystemDependantGetAppFileName(char *out);
// The executable's folder with a trailing "/"; 0 with an empty `out`.
int SystemDependantGetApplicationExePath(char *out);

} // extern "C"
