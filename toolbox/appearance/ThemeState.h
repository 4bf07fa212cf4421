// The state every drawing routine of the looks consults besides the theme
// itself: the current theme Collection and its name, the scroll-bar thumb
// style, the dark-mode switch, and the interface language with its
// resource file; also the opening of the toolbox's own resource files.
// Main thread only.
#pragma once

#include "Collections.h"
#include "QuickDraw.h"

// Interface languages.
enum {
    kTeloLangueFrancais = 0,
    kTeloLangueAnglais = 1,
    kTeloLangueItalien = 2,
    kTeloLangueAllemand = 3,
    kTeloLangueEspagnol = 4,
    kTeloLangueJaponais = 5,
    kTeloLanguePortugais = 6,
    kTeloLangueNeerlandais = 7,
    kTeloLangueArabe = 8,
    kTeloLangueAucune = -1
};

extern "C" {

// The current theme; an empty Collection until a theme is installed, so
// callers may always read and add values.
Collection TeloCurrentTheme(void);
// Installs a theme read by ReadTheme (the previous one is disposed) under
// its name; the thumb style follows the name ("Classic": fixed thumbs).
void TeloSetCurrentTheme(Collection theme, const char *name);
const char *TeloGetCurrentThemeName(void);
// "<Themes folder>/<current theme>/"; the current folder is left as it
// was. When the Themes folder cannot be found or made, the path last built.
const char *TeloGetCurrentThemePath(void);
// style: 0 for "Classic", 1 (proportional thumbs) otherwise.
OSStatus GetThemeScrollBarThumbStyle(uint16_t *style);

// Dark mode: requested by the platform (or TeloSetDarkMode) and allowed by
// the theme (drawn by hand, or its DARKMODE value).
void TeloInitDarkMode(void);
Boolean TeloIsDarkModeAllowed(void);
Boolean TeloIsDarkMode(void);
// Stores the request and answers the previous one; a change drops the
// cached theme brushes so that they are rebuilt for the new mode.
Boolean TeloSetDarkMode(Boolean on);
// Complements the colour (or every run colour of a style-scrap handle)
// while dark mode is in force.
void TeloCvtColorToDarkMode(RGBColor *colour);
void TeloCvtStScrpHandleToDarkMode(Handle styles);

// The language of the platform's setting (English for any language not
// listed above).
int16_t TeloGetSystemLanguage(void);
// Makes language current: its resource file ("WLang.rsr" for French,
// "WLangUS.rsr" for the others) replaces the open one, and the menu bar
// is measured again. Nothing when it is already current.
void TeloFixeLangue(int16_t language);
int16_t TeloGetLangue(void);
Boolean TeloIsCurrentLanguageJaponais(void);
// The language word of a theme's information texts: "EN" 0, "FR" 1,
// "DE" 2, "ES" 3, "IT" 4, "JP" 5, any other word 0.
int16_t CvtStringToLanguage(const char *word);
// Opens "WInit.rsr", ending the process with a failure status when it is
// missing, then "WAdd.rsr"; answers the latter's reference (negative when
// missing).
int16_t telo_ouvreFichierRessSys(void);

} // extern "C"
