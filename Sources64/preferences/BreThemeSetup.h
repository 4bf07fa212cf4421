// The theme setup: the chosen theme and the overrides the user puts on it
// (effect durations, theme values, picture, interface fonts, tint), kept
// in "SetupTheme.cfg" of the settings folder and written into every theme
// the theme reader loads. Main thread only.
#pragma once

#include "Collections.h"
#include "Dialogs.h"
#include "TeloTypes.h"

#include <stdio.h>

enum { kNbPolicesTheme = 7, kTaillePoliceTheme = 128 };

struct ReglagesTheme {
    char NAME[256];
    int16_t TRPP, TRPM, TRPA;   // effect durations (floating, menus, alerts), in tenths
    int16_t TRSP;               // theme value 2
    char DSFI[256];             // picture replacing the theme's, empty for none
    int16_t FSCR;               // theme value 0: -1 not set, else 0 or 1
    int16_t AFNT;               // theme value 4
    char POLI[kNbPolicesTheme][kTaillePoliceTheme]; // "name,size,style", empty: the theme's own
    char JAPF[kNbPolicesTheme][kTaillePoliceTheme]; // the same for the Japanese interface
    RGBColor CLRT;              // tint, all 0 for none
};

extern ReglagesTheme ReglagesThemeCourant;

// The defaults, then "SetupTheme.cfg"; hands the theme name and the
// override callback to the theme reader.
void LitSetupTheme(void);
// Writes "SetupTheme.cfg" through a temporary file; false when it failed.
Boolean EcritSetupTheme(void);
// The overrides into a theme just read.
void AppliqueReglagesTheme(Collection theme);
void GetNomThemeCourant(char *nom);
// With the busy cursor: the theme named in the setup made current (its
// overrides written in as it is read) and put on every window. Nothing
// when no theme is named.
void ChangeThemeCourant(void);

// Items of the Themes page: 7 the theme's picture (or the one chosen), 16
// to 22 the seven interface fonts, each its label (string list 1083) in
// the slot's font: black when the slot is set, blue for the theme's own
// font, red in the standard font when the font cannot be found.
void DessineImageBureauTheme(DialogPtr dialogue, int16_t item);
void DessineItemPolice(DialogPtr dialogue, int16_t item);
// The font chooser on slot item - 16 (from the theme's own font when the
// slot is empty); true when a font was chosen and the theme put on again.
Boolean ChoisitPoliceTheme(int16_t item);
// A font description "name,size,style" read back; false when it holds
// no name. The style is the toolbox's bits (bold 1, italic 2, underline 4).
Boolean LitSpecPolice(const char *descr, char *nom, size_t taille, float *points, int16_t *style);
void EcritSpecPolice(char *descr, size_t taille, const char *nom, float points, int16_t style);
