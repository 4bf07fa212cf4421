// What the singing palette still takes from stand-ins until the singer's
// renderer is built. Provisional.
#pragma once

#include "TeloTypes.h"

#include <cstdint>

struct Portee;
typedef Portee **PorteeHdl;

// The staff's picture: the singer's own (colour icon 20000 of its files)
// when never loaded; where the environment sets BREVANO_CHANTEURS_ESSAI to
// 1, a built-in figure of its own for each staff instead (robes of four
// colours by staff index), so that the singers of a test tell apart.
void ChargeImageChanteur(PorteeHdl portee);
// The built-in figure of variant n into a picture.
void ImageChanteurEssai(int16_t n, uint8_t *palette, uint8_t *pixels);
