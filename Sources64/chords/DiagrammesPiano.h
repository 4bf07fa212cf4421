// Piano chord diagrams: a chord of neck 4000 shown on a two-octave
// keyboard with its keys marked, and the table of piano chords the chord
// dialogs offer (18 roots by 32 suffixes, built once). Main thread only
// (the current port).
#pragma once

#include "BreDiagramme.h"

struct RGBColor;

enum { kNbDiagrammesPianoMax = 18 * 32 };

// Draws the chord's pitches (with its inversion) on a keyboard in `rect`
// of the current port, the name above or below it when shown. The keys
// are filled in colour number `touches`, or in greys when it is below 2;
// the frame and the name in their colours (black when null).
void DessineDiagrammePiano(const DefAccord *accord, const Rect *rect, Boolean afficheNom, Boolean nomDessus,
                           const RGBColor *cadre, uint16_t touches, const RGBColor *texte);
// The same from a list of pitches ascending, ended by a negative one: two
// octaves from the C of the lowest; nothing when the list is empty.
void DessineClavierAccord(const Rect *rect, const char *nom, const int16_t *hauteurs, Boolean afficheNom,
                          Boolean nomDessus, const RGBColor *cadre, uint16_t touches, const RGBColor *texte);
// The piano chord table ('taba' handle of AccordGuitare records of neck
// 4000), made on the first call and kept for the run.
Handle GetTableDiagrammesPiano(void);
