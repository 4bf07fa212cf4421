// Pickup and shortened bars: a bar shorter than its time signature goes in
// front of a chosen bar, with a signature derived from its duration, and the
// bar it pushes keeps the signature it had. Main thread only.
#pragma once

#include "TeloTypes.h"

#include <stdint.h>

struct SDoc;
struct SignatureMesure;

enum { kDialogueMesureCourte = 1148, kMaxDureesMesureCourte = 64 };

// The offered durations of a bar of the given length, ended by -1; the whole
// bar first when asked. Answers the count (without the -1).
int16_t ListeDureesMesureCourte(int32_t longueur, Boolean mesureEntiere, int32_t *liste, int16_t taille);
// The time signature a bar of the duration gets under signature s.
void SignatureMesureCourte(const SignatureMesure *s, int32_t duree, SignatureMesure *t);
Boolean DialogueMesureCourte(SDoc *doc, int16_t *mesure, int32_t *duree, Boolean mesureEntiere);
void InsereMesureCourte(SDoc *doc, int16_t mesure, int32_t duree);
Boolean CommandeMesureCourte(SDoc *doc, int16_t mesure);
