// The mark parameter dialog, as far as the element editor needs it: the
// parameter words of a mark's kind shown as numbers in dialog 7010, with a
// button that puts the kind's factory values back. OK stores the numbers
// in the record and calls the apply callback; Cancel puts the words back
// as they were. Kinds without parameters answer at once. Always 1.
// Provisional (weak: the attachment layer's own dialog replaces it).
#pragma once

#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "TeloTypes.h"

typedef void (*ProcAppliqueParametresMarque)(void);

int32_t EditeParametresMarque(PorteeHdl portee, int32_t indexElement, EltPortee *element,
                              AttributsElement *attributs, int16_t ligne, int16_t genre,
                              ProcAppliqueParametresMarque applique);

// How many numbers the dialog shows for a kind (0: no dialog), and the
// record's value of number k (0-based) of that kind.
int16_t GetNbParametresMarque(int16_t genre);
int32_t GetParametreMarque(const AttributsElement *attributs, int16_t genre, int16_t k);
void SetParametreMarque(AttributsElement *attributs, int16_t genre, int16_t k, int32_t valeur);
