// The singing palette's remaining stand-ins; see the header. Provisional.
#include "RessourcesChanteurProvisoire.h"

#include "CantolinRessources.h"
#include "ParamVoix.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "ColorManager.h"
#include "Shapes.h"
#include "BreDossiers.h"
#include "Paths.h"
#include "BREPOBJ.h"

#include <cstdlib>
#include <cstring>

namespace {

// Stored in valeurIcone once the built-in figure is drawn, so later calls skip the drawing.
const int16_t kMarqueImageChargee = 64;

Boolean ChanteursEssai(void)
{
    const char *v = getenv("BREVANO_CHANTEURS_ESSAI");
    return v && strcmp(v, "1") == 0;
}

} // namespace

// The caller provides 1024 bytes of palette (256 entries of 4) and 2048 of pixels, one index each
// in rows of 32.
void ImageChanteurEssai(int16_t n, uint8_t *palette, uint8_t *pixels)
{
    static const uint8_t kHabits[4][3] = {{200, 40, 40}, {40, 90, 210}, {40, 160, 70}, {180, 120, 20}};
    memset(palette, 0, 1024);
    memset(pixels, 0, 32 * 64);
    // The sign is dropped before the modulo to keep the index in range: -5 gives robe 1.
    const uint8_t *habit = kHabits[(n < 0 ? -n : n) % 4];
    const uint8_t couleurs[4][3] = {{0, 0, 0}, {240, 200, 160}, {habit[0], habit[1], habit[2]}, {60, 40, 20}};
    for (int i = 1; i < 4; i++) {
        palette[4 * i] = couleurs[i][0];
        palette[4 * i + 1] = couleurs[i][1];
        palette[4 * i + 2] = couleurs[i][2];
        palette[4 * i + 3] = 1;
    }
    // Index 0 stays unused: the stage shows through it.
    for (int y = 0; y < 64; y++)
        for (int x = 0; x < 32; x++) {
            // Offsets from the head's centre, a disc of radius 7. The first matching shape wins:
            // the robe widens from 4 columns each side at row 19 to 12 at row 43, so it hides the
            // arms completely from row 34.
            const int dx = x - 16, dy = y - 11;
            uint8_t c = 0;
            if (dx * dx + dy * dy <= 49)
                c = y < 7 ? 3 : 1;                       // hair, face
            else if (y >= 19 && y < 44 && abs(dx) <= 4 + (y - 19) / 3)
                c = 2;                                   // robe
            else if (y >= 21 && y < 36 && abs(dx) >= 7 && abs(dx) <= 9)
                c = 1;                                   // arms
            else if (y >= 44 && y < 62 && abs(dx) >= 2 && abs(dx) <= 5)
                c = 3;                                   // legs
            pixels[y * 32 + x] = c;
        }
}

void ChargeImageChanteur(PorteeHdl portee)
{
    if (!portee)
        return;
    if (!ChanteursEssai()) {
        ChargeIconeChanteur(portee);
        return;
    }
    // Must come before the handle is read, since the record may not exist yet; if it is still
    // absent, nothing is drawn.
    EnsureParamVoixPortee(portee);
    Handle h = (*portee)->reglagesVoix;
    ParamVoix *v = h && *h ? (ParamVoix *)*h : nullptr;
    if (v && v->valeurIcone != kMarqueImageChargee) {
        // The staff index picks the robe, so staves 0 and 4 look alike.
        ImageChanteurEssai((int16_t)((*portee)->index), v->imageIcone, v->masqueIcone);
        v->valeurIcone = kMarqueImageChargee;
    }
}

