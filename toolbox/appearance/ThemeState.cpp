// The current theme, dark mode and the interface language. The dark-mode
// request starts unknown (65535) and is fixed from the platform by the
// first TeloInitDarkMode unless TeloSetDarkMode came first; whether a
// theme allows dark mode is worked out again for each theme.
#include "ThemeState.h"

#include "Appearance.h"
#include "SkinBrushes.h"
#include "SkinMenus.h"
#include "SkinWindow.h"
#include "Diagnostics.h"
#include "Memory.h"
#include "MenusBar.h"
#include "Paths.h"
#include "PluginInstances.h"
#include "Resources.h"
#include "ThemeLoad.h"
#include "ToolboxInit.h"
#include "WinterSysDefaults.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {

// Holds the current theme, dark mode and language in module variables that drawing code reads
// through short accessors. Installing a theme swaps the Collection, takes the thumb style from the
// name, then works out dark mode again. Dark mode is in force when both the request and the
// theme's permission are set; otherwise the colour converters change nothing. A language change
// swaps one resource file for another and measures the menu bar again.
const CollectionTag kThemeValueTag = TELO_FOURCC('t', 'v', 'a', 'l');
const int32_t kDarkModeValue = 8;
const uint16_t kDarkModeUnknown = 65535;
const int32_t kStyleRunBytes = 22;
// Counted from the start of a run, and the runs follow a two-byte count: run 0 has its colour at 2
// + 14 = 16, run 1 at 38.
const int32_t kStyleRunColourOffset = 14;
const size_t kThemeNameBytes = 256;

Collection gTheme = nullptr;
char gThemeName[kThemeNameBytes] = "";
char gThemePath[2048] = "";
uint16_t gThumbStyle = 1;
uint16_t gDarkRequest = kDarkModeUnknown;
uint16_t gDarkAllowed = 0;
int16_t gLanguage = kTeloLangueAucune;
int16_t gLanguageFile = -1;

void Complement(RGBColor *c)
{
    c->red = (uint16_t)(65535 - c->red);
    c->green = (uint16_t)(65535 - c->green);
    c->blue = (uint16_t)(65535 - c->blue);
}

} // namespace

extern "C" {

Collection TeloCurrentTheme(void)
{
    if (!gTheme)
        gTheme = NewCollection();
    return gTheme;
}

void TeloSetCurrentTheme(Collection theme, const char *name)
{
    // Reinstalling the Collection already current must not dispose it, or gTheme would point at
    // freed storage.
    if (gTheme && gTheme != theme)
        DisposeCollection(gTheme);
    gTheme = theme;
    strncpy(gThemeName, name ? name : "", kThemeNameBytes - 1);
    gThemeName[kThemeNameBytes - 1] = 0;
    gThumbStyle = strcasecmp(gThemeName, "Classic") == 0 ? 0 : 1;
    // Has to follow the assignment of gTheme, because the permission is read from the current
    // theme.
    TeloInitDarkMode();
}

const char *TeloGetCurrentThemeName(void) { return gThemeName; }

const char *TeloGetCurrentThemePath(void)
{
    char saved[sizeof gThemePath];
    const bool haveSaved = TeloGetCurrentDir(saved, sizeof saved) != nullptr;
    // Leaves room for the rest of the path: at most 1789 characters here, 255 of name and the last
    // slash make 2045, within the 2048 bytes.
    char themes[sizeof gThemePath - kThemeNameBytes - 2];
    if (SetThemeDir() && TeloGetCurrentDir(themes, sizeof themes)) {
        // The folder comes with its separator.
        snprintf(gThemePath, sizeof gThemePath, "%s%s/", themes, gThemeName);
    }
    if (haveSaved)
        TeloSetCurrentDir(saved);
    return gThemePath;
}

OSStatus GetThemeScrollBarThumbStyle(uint16_t *style)
{
    if (style)
        *style = gThumbStyle;
    return noErr;
}

void TeloInitDarkMode(void)
{
    // The platform is asked only while the request is unknown, so later theme changes redo the
    // permission and keep the request.
    if (gDarkRequest == kDarkModeUnknown)
        gDarkRequest = SystemDependantIsDarkMode() ? 1 : 0;
    uint8_t allowed = 0;
    // One byte of room for the value. A failed read counts as 0, and a stored value other than 1
    // gives no permission.
    int32_t size = 1;
    Collection theme = TeloCurrentTheme();
    if (theme && GetCollectionItem(theme, kThemeValueTag, kDarkModeValue, &size, &allowed) != noErr)
        allowed = 0;
    gDarkAllowed = TeloThemeDrawByHand() || allowed == 1 ? 1 : 0;
}

Boolean TeloIsDarkModeAllowed(void) { return gDarkAllowed != 0; }

Boolean TeloIsDarkMode(void) { return gDarkAllowed && gDarkRequest != kDarkModeUnknown && gDarkRequest != 0; }

Boolean TeloSetDarkMode(Boolean on)
{
    const uint16_t previous = gDarkRequest;
    // Low bytes are compared: the unknown state 65535 gives 255, which differs from 0 and 1, so a
    // first explicit request is stored.
    if ((uint8_t)previous == (uint8_t)on)
        return (Boolean)previous;
    gDarkRequest = on ? 1 : 0;
    TeloFreeThemeBrushes();
    return (Boolean)previous;
}

void TeloCvtColorToDarkMode(RGBColor *colour)
{
    if (colour && TeloIsDarkMode())
        Complement(colour);
}

void TeloCvtStScrpHandleToDarkMode(Handle styles)
{
    if (!styles || !*styles || !TeloIsDarkMode())
        return;
    const int32_t size = (int32_t)GetHandleSize(styles);
    if (size < 2)
        return;
    int16_t runs = 0;
    memcpy(&runs, *styles, 2);
    for (int32_t i = 0; i < runs; i++) {
        const int32_t at = 2 + i * kStyleRunBytes + kStyleRunColourOffset;
        // Stops when the count promises more runs than the handle holds: 46 bytes hold two runs,
        // and the colour of a third would start at 60.
        if (at + (int32_t)sizeof(RGBColor) > size)
            break;
        RGBColor c;
        memcpy(&c, *styles + at, sizeof c);
        Complement(&c);
        memcpy(*styles + at, &c, sizeof c);
    }
}

int16_t TeloGetSystemLanguage(void)
{
    char code[4] = {0, 0, 0, 0};
    SystemDependantGetOSLanguage(code);
    // An empty or three-letter code gives English, as does a two-letter code absent from the
    // table, "en" included.
    if (strlen(code) != 2)
        return kTeloLangueAnglais;
    static const struct {
        const char *code;
        int16_t language;
    } kCodes[] = {{"fr", kTeloLangueFrancais},   {"it", kTeloLangueItalien},  {"de", kTeloLangueAllemand},
                  {"es", kTeloLangueEspagnol},   {"jp", kTeloLangueJaponais}, {"ja", kTeloLangueJaponais},
                  {"pt", kTeloLanguePortugais},  {"nl", kTeloLangueNeerlandais}, {"ar", kTeloLangueArabe}};
    for (const auto &c : kCodes)
        if (strcasecmp(code, c.code) == 0)
            return c.language;
    return kTeloLangueAnglais;
}

void TeloFixeLangue(int16_t language)
{
    if (language == gLanguage)
        return;
    // A change after the start-up keeps the caller's current resource
    // file, so that the files the program opened since stay searched.
    const bool change = gLanguageFile >= 0;
    // Read before the close and open below, since opening a resource file makes it the current
    // one.
    const int16_t current = CurResFile();
    if (gLanguageFile >= 0)
        CloseResFile(gLanguageFile);
    const char *file = language == kTeloLangueFrancais ? "WLang.rsr" : "WLangUS.rsr";
    gLanguageFile = OpenResFile(file);
    if (change && current != gLanguageFile && current > 0)
        UseResFile(current);
    if (gLanguageFile < 0) {
        gLanguageFile = -1;
        TeloErreur("Can't find '%s'", file);
    }
    // Recorded even when the file did not open, so asking for the same language again returns at
    // once.
    gLanguage = language;
    TeloCalculeMBarHeight();
}

int16_t TeloGetLangue(void) { return gLanguage; }

Boolean TeloIsCurrentLanguageJaponais(void) { return gLanguage == kTeloLangueJaponais; }

// Answers the position in kWords, which is not the kTeloLangue numbering: "FR" gives 1 here while
// kTeloLangueFrancais is 0. A null word gives 0.
int16_t CvtStringToLanguage(const char *word)
{
    static const char *const kWords[] = {"EN", "FR", "DE", "ES", "IT", "JP"};
    for (int16_t i = 0; word && i < (int16_t)(sizeof kWords / sizeof kWords[0]); i++)
        if (strcasecmp(word, kWords[i]) == 0)
            return i;
    return 0;
}

int16_t telo_ouvreFichierRessSys(void)
{
    if (OpenResFile("WInit.rsr") < 0) {
        TeloErreur("Le fichier 'Winit.rsr' est introuvable.");
        // The toolbox cannot run without it: end with a failure status.
        if (!TeloIsPlugin())
            exit(EXIT_FAILURE);
        return -1;
    }
    return OpenResFile("WAdd.rsr");
}

} // extern "C"
