// Splitting a bar in two at a time inside it, so that a key or clef change
// can start there, and joining the two parts back. The second part is not
// counted in the numbering, so the score reads as before; only bars split
// here (both split marks on the first part) can be joined.
#pragma once

#include "TablesMesures.h"

struct DocumentModele;
struct Portee;
typedef Portee **PorteeHdl;

// Fits a time signature to a duration in ticks starting `decalage` ticks
// into the bar the signature came from: a denominator whose beat divides
// the duration, the beat grouping carried over. False, the record
// unchanged, when no denominator up to 64 fits.
Boolean AjusteSignatureDuree(SignatureMesure *signature, int32_t duree, int32_t decalage);
// Group starts of a signature among its beats that end at or before t
// (ticks from the bar start).
int32_t CompteGroupesAvantTemps(const SignatureMesure *signature, int32_t t);
// Splits the bar holding t on a staff; `mesure` always receives the bar
// after the one holding t (the second part when split).
Boolean CoupeMesureAuTemps(DocumentModele *doc, PorteeHdl portee, uint32_t t, int16_t *mesure);
// Joins bar n into bar n - 1 when n - 1 was split and no shown staff has a
// record of its own at n.
void FusionneMesureAvecPrecedente(DocumentModele *doc, int16_t n);
