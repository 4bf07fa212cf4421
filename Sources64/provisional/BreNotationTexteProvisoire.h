// Least forms of the symbol drawing that short notation strings hand their
// notes and accidentals to. Provisional.
#pragma once

#include "TeloTypes.h"

struct EltPortee;
struct ReglageNoteTexte;

// Draws n notes at the pen with the spacing values and join flag; the
// width drawn. The stand-in draws nothing and answers W per note.
int32_t DessineElementsTexte(const EltPortee *elements, const ReglageNoteTexte *reglages, int32_t n, int16_t espaceW,
                             int16_t espaceG, Boolean joint, float echelle);
// Draws an accidental (0 natural, 1 sharp, 3 flat, 4 double sharp, 5 double
// flat) in the music font at the pen.
void DessineAlterationTexte(int16_t alteration, float points, uint32_t couleur);

// What the stand-ins were last given, for tests.
struct TraceNotationTexte {
    int32_t nbElements;
    uint32_t durees[16];
    int8_t hauteurs[16];
    uint8_t orthographes[16];
    int16_t espaceW, espaceG;
    Boolean joint;
    int32_t nbAlterations;
    int16_t alteration;
};
const TraceNotationTexte *GetTraceNotationTexte(void);
void VideTraceNotationTexte(void);
