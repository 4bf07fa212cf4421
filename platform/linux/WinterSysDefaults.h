// Platform answers the toolbox asks of the system: the default theme,
// border width, double-click and caret times, the system language, the
// capabilities of this platform, and the plain forms of the file selector.
// Main thread.
#pragma once

#include "TeloTypes.h"

struct SFReply;

extern "C" {

void WinterSysGetDefaultThemeName(char *out);
void SystemDependantGetDefaultTheme(char *out);
int16_t WinterSysGetWindowsMargin(void);
int16_t SystemDependantGetBorderWidth(void);
int32_t WinterSysGetDblClickSpeed(void);
int32_t SystemDependantGetDoubleClickTime(void);
int32_t WinterSysGetCaretTime(void);
int32_t SystemDependantGetCaretBlinkTime(void);
// out3: the first two letters of LANG and a NUL, else "en".
void WinterSysGetOSLang(char *out3);
int SystemDependantGetOSLanguage(char *out3);
// 0 Unicode, 1 and above asked by the rasteriser: 1, 1, 0, 0, then 0.
int32_t WinterSysCapability(int32_t n);
int32_t SystemDependantIsSupportUnicode(void);
// The C library's decimal point, "." when it has none.
char SystemDependantGetDecimalPoint(void);
// The decimal separator of the user's locale (LC_ALL, LC_NUMERIC, LANG),
// whatever the process's numeric locale; read once and kept.
char WinterSysGetDecimalPoint(void);
int32_t SystemDependantIsDarkMode(void);
int32_t TeloIsWine(void);
int32_t SystemDependantApplicationHasFocus(void);
int32_t SystemDependantGetFileColorLabelIndex(const char *path);
void SystemDependantGetInternetDefaults(char *text1Out, char *text2Out);
int32_t SystemDependantGetPtrSize(void *block);
int32_t SystemDependantMemCheck(void);
void SystemDependantOpenBrowser(const char *url);
void SystemDependantForceFPUMask(void);
void SystemDependantActivateResourceFork(void);
void SystemDependantActivateUnicodeInputForWindow(void *window);
void SystemDependantSetOptionByte(uint8_t value);
uint8_t SystemDependantGetOptionByte(void);

// Plain forms of the open, save and folder dialogs.
void SystemDependantGetFile(Point where, const char *prompt, const char *typeList, SFReply *reply);
int16_t SystemDependantPutFile(Point where, const char *prompt, const char *defaultName, const char *typeList, SFReply *reply);
Boolean SystemDependantSelectFolder(const char *prompt, char *pathOut);

} // extern "C"
