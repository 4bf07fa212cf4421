// Chord printing: every fingering of one neck (or the piano chord table)
// printed as pages of diagrams through the print job, with the neck's name
// as the title. Main thread only.
#pragma once

#include "TeloTypes.h"

struct SDoc;
struct ReglagesPartition;

enum { kUniteImpressionAccords = 12 };

// The chords of a neck: a negative neck asks for one in the neck chooser
// (the neck last printed proposed), cancelling prints nothing. The list
// printed is the piano chord table for the piano, else the given list or,
// without one, the chord dictionary.
void ImprimeAccordsGuitare(Handle liste, int32_t manche);
// File > Print > Print Chord List…: (0, -1) prints the dictionary's chords
// of a neck chosen in the neck chooser.
void ImprimeListeAccords(int16_t liste, int16_t manche);

// Columns of diagrams across a page `largeur` wide with the unit u (a cell
// is 7u, a column 8u), and the left margin that centres them.
int16_t ColonnesPageAccords(int16_t largeur, int16_t u, int16_t *marge);
// Draws page `page` (from 1) of a neck's chords of a list in `rect` of the
// current port: page + 1 when chords follow that page, else minus the
// number of pages; -1 without a list. A page count of 0 while counting.
int16_t DessinePageAccordsGuitare(const char *titre, Handle liste, int32_t manche, int16_t page, int16_t nbPages,
                                  const Rect *rect);
// The print settings the chord pages use.
ReglagesPartition *GetReglagesImpressionAccords(SDoc *doc);
