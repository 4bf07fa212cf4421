// Weak stand-ins for the graphic setup values that framed free texts read,
// until the graphic setup holds them: the text-frame line width (at base
// resolution 288) and the text-frame margin. Both answer 0.
#pragma once

#include <stdint.h>

int16_t GetEpaisseurCadreTexte(void);
int16_t GetMargeCadreTexte(void);
