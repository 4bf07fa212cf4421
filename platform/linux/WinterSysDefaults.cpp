// Fixed platform answers: the "Ubuntu 9.1" theme, 1-pixel borders, 250 ms
// double-click and caret times, the language of LANG, the decimal point of
// the C library and that of the user's locale, and the built-in file
// selector.
#include "WinterSysDefaults.h"

#include "StandardFile.h"
#include "Winter/WinterFileDialogs.h"
#include "WinterSysFiles.h"

#include <clocale>
#include <langinfo.h>
#include <locale.h>
#include <cstdlib>
#include <cstring>

// Answers the toolbox's questions about the system, largely with constants that do not look at the
// real desktop settings. Several SystemDependant functions just forward to a WinterSys twin, so a
// value is changed in the twin and both follow. Only the language and the two decimal points come
// from the environment or the C library. Each decimal point is worked out on the first call and
// kept in its function's static variable without locking. The file dialogs are passed on with
// their extra arguments set to zero.
static const char kDefaultTheme[] = "Ubuntu 9.1";
static const int32_t kCapabilities[] = {1, 1, 0, 0};
// Holds the last byte given to SystemDependantSetOptionByte, 0 before that; no code here acts on
// it.
static uint8_t sOptionByte;

extern "C" {

// No size is passed, so out must have room for 11 bytes: ten characters and the final NUL.
void WinterSysGetDefaultThemeName(char *out) { strcpy(out, kDefaultTheme); }
void SystemDependantGetDefaultTheme(char *out) { WinterSysGetDefaultThemeName(out); }
int16_t WinterSysGetWindowsMargin(void) { return 1; }
int16_t SystemDependantGetBorderWidth(void) { return WinterSysGetWindowsMargin(); }
int32_t WinterSysGetDblClickSpeed(void) { return 250; }
int32_t SystemDependantGetDoubleClickTime(void) { return WinterSysGetDblClickSpeed(); }
int32_t WinterSysGetCaretTime(void) { return 250; }
int32_t SystemDependantGetCaretBlinkTime(void) { return WinterSysGetCaretTime(); }

void WinterSysGetOSLang(char *out3)
{
    const char *lang = getenv("LANG");
    // Takes two bytes unchecked: "fr_FR.UTF-8" gives "fr", while an unset LANG or the one-letter
    // "C" gives "en".
    if (lang && strlen(lang) >= 2) {
        out3[0] = lang[0];
        out3[1] = lang[1];
    } else {
        out3[0] = 'e';
        out3[1] = 'n';
    }
    out3[2] = 0;
}

int SystemDependantGetOSLanguage(char *out3)
{
    WinterSysGetOSLang(out3);
    return 1;
}

int32_t WinterSysCapability(int32_t n)
{
    // The limit is computed from the table, so added entries are covered without a change here;
    // negative and larger numbers give 0.
    return n >= 0 && n < (int32_t)(sizeof kCapabilities / sizeof kCapabilities[0]) ? kCapabilities[n] : 0;
}

int32_t SystemDependantIsSupportUnicode(void) { return WinterSysCapability(0); }

char SystemDependantGetDecimalPoint(void)
{
    // Zero means not yet read. The first answer stays, even if the process changes its locale
    // later.
    static char point;
    if (!point) {
        const char *p = localeconv()->decimal_point;
        point = p && *p ? *p : '.';
    }
    return point;
}

// The process keeps LC_NUMERIC at "C" (so "%f" and strtod agree); the
// user's separator is read from the environment's locale on the side.
char WinterSysGetDecimalPoint(void)
{
    static char point;
    if (!point) {
        // Set before the lookup, so any failure below leaves a usable answer and the lookup is not
        // repeated.
        point = '.';
        // The empty name selects the environment's locale in a separate object, leaving the
        // process's own locale untouched.
        locale_t user = newlocale(LC_NUMERIC_MASK, "", (locale_t)0);
        if (user) {
            const char *radix = nl_langinfo_l(RADIXCHAR, user);
            // Only a separator of exactly one byte fits the result: "," is taken, but a multi-byte
            // UTF-8 separator leaves ".".
            if (radix && radix[0] && !radix[1])
                point = radix[0];
            // The radix text belongs to this locale object, so it is freed only after the
            // character is copied.
            freelocale(user);
        }
    }
    return point;
}

int32_t SystemDependantIsDarkMode(void) { return 0; }
int32_t TeloIsWine(void) { return 0; }
int32_t SystemDependantApplicationHasFocus(void) { return 1; }
int32_t SystemDependantGetFileColorLabelIndex(const char *) { return -1; }

// Either pointer may be null; the other still receives an empty string.
void SystemDependantGetInternetDefaults(char *text1Out, char *text2Out)
{
    if (text1Out)
        text1Out[0] = 0;
    if (text2Out)
        text2Out[0] = 0;
}

int32_t SystemDependantGetPtrSize(void *) { return -1; }
int32_t SystemDependantMemCheck(void) { return 1; }
void SystemDependantOpenBrowser(const char *url) { RazedaVozUdarIriridi(url); }
void SystemDependantForceFPUMask(void) {}
void SystemDependantActivateResourceFork(void) {}
void SystemDependantActivateUnicodeInputForWindow(void *) {}
void SystemDependantSetOptionByte(uint8_t value) { sOptionByte = value; }
uint8_t SystemDependantGetOptionByte(void) { return sOptionByte; }

// Returns nothing, so the caller has only reply to learn the outcome from, whereas
// SystemDependantPutFile also returns the dialog's result.
void SystemDependantGetFile(Point where, const char *prompt, const char *typeList, SFReply *reply)
{
    WinterGetFileDialog(where, prompt, typeList, reply, 0, 0, 0);
}

int16_t SystemDependantPutFile(Point where, const char *prompt, const char *defaultName, const char *typeList, SFReply *reply)
{
    return WinterPutFileDialog(where, prompt, defaultName, typeList, reply, 0, 0);
}

Boolean SystemDependantSelectFolder(const char *prompt, char *pathOut)
{
    return WinterSelectFolderDialog(prompt, pathOut, 0, 0);
}

} // extern "C"
