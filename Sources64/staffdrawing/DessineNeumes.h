// Drawing of a Gregorian staff's elements: neumes in square notation with
// their accidentals, dots, ledger lines and episema marks, and divisiones
// for runs of rests. Everything goes to the current port. Main thread only.
#pragma once

#include "TypesPortees.h"

struct SDoc;
struct Neume;
struct FRect;

// Turns a note's layout rectangle into the window rectangle of its head.
typedef int32_t (*ProcRectNoteNeume)(SDoc *doc, PorteeHdl portee, int16_t xMesure, int16_t mesure,
                                     const LongRect *rect, Rect *fenetre, int16_t taille, uint8_t courte);

// Slot 7. The last flag is the insertion preview: the element is then the
// note being entered, drawn at x.
int32_t DessineObjetGregorien(PorteeHdl portee, int16_t x, int16_t xMesure, EltPortee *elements, uint32_t t,
                              int32_t i, int32_t n, int16_t mesure, int16_t attributs, uint8_t drapeau1,
                              uint8_t apercu);
void DessineDivisio(PorteeHdl portee, int16_t x, int32_t nbSilences, int16_t couleur);
void DessineNeume(PorteeHdl portee, const Neume *neume, int16_t xMesure, int16_t mesure, ProcRectNoteNeume proc);
// A square head filling f with two rounded corners; hollowed between two
// horns at the bottom, or at the top when the flag is set.
void DessineCarreGregorien(const FRect *f, uint8_t creuxHaut);
void DessineEpisema(uint8_t dessus, SDoc *doc, PorteeHdl portee, int16_t xMesure, int16_t mesure, int32_t gauche,
                    int32_t droite, int32_t y, ProcRectNoteNeume proc);
void DessineCarreGregorienCentre(float x, float y, float taille);

int32_t RectNoteNeumeFenetre(SDoc *doc, PorteeHdl portee, int16_t xMesure, int16_t mesure, const LongRect *rect,
                             Rect *fenetre, int16_t taille, uint8_t courte);
int32_t RectNoteNeumeCurseur(SDoc *doc, PorteeHdl portee, int16_t xMesure, int16_t mesure, const LongRect *rect,
                             Rect *fenetre, int16_t taille, uint8_t courte);
