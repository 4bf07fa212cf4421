// Drawing one page of the page layout: its systems (staves, courtesy
// areas, staff names, system lines and group symbols), title texts, lyrics,
// header, footer and page objects, from the rectangles the page-view
// placement gave them; and where a staff's name goes on a system. Every
// score and staff field touched for drawing is put back afterwards. Main
// thread only.
#pragma once

#include "BreDocument.h"
#include "SMISEPAG.h"

// Draws page n (from 1) of the document's layout into the current port:
// n + 1 while another page follows, minus the page count from the last
// page on. A page number out of range draws nothing.
int16_t MiseEnPagePage(SDoc *doc, int16_t n, int16_t premiereMontree, int16_t derniereMontree);
void DessineSelectionPorteeSysteme(PartitionHdl partition, PorteeHdl portee, int16_t premiereMesure, uint32_t t0,
                                   uint32_t t1);
// Big faint bar numbers behind the system's bars from t0 to t1, all at one
// size: the largest, from 100 down by quarters, that fits half of every
// bar's width (not below 8).
void DessineNumerosFondMesures(SDoc *doc, const ElementPageMep *systeme, uint32_t t0, uint32_t t1);
// Draws the block into rect (dessine), or sets rect to where it goes at y
// inside the content rectangle; the text's height.
int16_t DessineTexteTitre(Boolean dessine, const Rect *contenu, int16_t y, const TexteTitre *titre, Rect *rect);

// The rectangle of the staff's name on the system, centred on the staff's
// lines at y offset dy; empty when there is no name to show.
void GetRectNomPortee(PorteeHdl portee, const ElementPageMep *systeme, int32_t dy, int8_t justification, Rect *rect,
                      int16_t *rotation);
// Moves the stored name offsets of a staff read from an older version, so
// that its names keep their place under the styled measure.
void CorrigeDecalagesNomsPortee(PorteeHdl portee);
// The name a system shows: the long one on the score's first system, else
// the short one or the long one when the short one is empty; null for none.
const char *GetNomPorteeSysteme(PorteeHdl portee, Boolean premierSysteme, const StyleTexte **style);
