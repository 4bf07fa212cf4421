// Window system settings cached from the platform, the highlight colour
// and system-font mode of the settings record, the main window's place and
// the run statistics kept in the toolbox preference file under the
// application's section. Main thread.
#pragma once

#include "TeloTypes.h"

extern "C" {

// Section and key of the folder of the toolbox's system files in the
// preference file; read by the resource search too.
extern const char kTeloPrefSectionChemin[];
extern const char kTeloPrefKeyWtelo[];

int32_t TeloResetWindowsSystemSettings(void);
void TeloResetTimingSettings(void);
int16_t TeloWindowsGetBorderWidth(void);
int32_t TeloWindowsGetDblTime(void);
int32_t TeloWindowsGetCaretTime(void);
void TeloWindowsGetCouleurInvert(RGBColor *colour);
void TeloWindowsSetCouleurInvert(const RGBColor *colour);
uint16_t TeloWindowsGetModePoliceSysteme(void);
void TeloWindowsSetModePoliceSysteme(uint16_t mode);
Boolean TeloWindowsGetPathTelo(char *buffer);
Boolean TeloWindowsGetRectMainWindow(Rect *rect, uint8_t *state);
int32_t TeloWindowsSetRectMainWindow(const Rect *rect, uint8_t state);
void TeloStartRunStatistics(void);
void TeloSaveRunStatistics(void);
int32_t TeloGetInfoApplication(uint32_t *seconds, int32_t *runs, int32_t *crashes);
const char *LMGetCurApName(void);
char *TeloGetApplicationExePath(char *buffer);

} // extern "C"
