// Curved thick bar lines and the application's colours. Provisional.
#include "BarresRenvoisProvisoire.h"

#include "ColorManager.h"
#include "SRESOLUT.h"
#include "TeloAntiAlaisDraw.h"

#define PROVISOIRE __attribute__((weak))

// The plain thick line, then a short hook at each end bent towards the
// inside of the repeat (sens 1 right, -1 left).
static void LigneEpaisseCourbee(float x, float y1, float y2, int16_t epaisseur, int16_t courbe, float sens)
{
    const float l = (float)courbe * (float)GetResolution() / 288.0f;
    FPenSizeResolution(288, (float)epaisseur, 0);
    FMoveTo(x, y1);
    FLineTo(x, y2);
    FMoveTo(x, y1);
    FLineTo(x + sens * l, y1 - l / 2.0f);
    FMoveTo(x, y2);
    FLineTo(x + sens * l, y2 + l / 2.0f);
}

PROVISOIRE void DessineBarreEpaisseCourbeGauche(Rect boite, int16_t, int16_t, int16_t epaisseur, int16_t courbe)
{
    LigneEpaisseCourbee((float)boite.left, (float)boite.top, (float)boite.bottom, epaisseur, courbe, 1.0f);
}

PROVISOIRE void DessineBarreEpaisseCourbeDroite(Rect boite, int16_t, int16_t, int16_t epaisseur, int16_t courbe)
{
    const float w = (float)epaisseur * (float)GetResolution() / 288.0f;
    LigneEpaisseCourbee((float)boite.right - (w < 1.0f ? 1.0f : w), (float)boite.top, (float)boite.bottom, epaisseur,
                        courbe, -1.0f);
}

PROVISOIRE void Index2CouleurApplication(int32_t index, RGBColor *couleur)
{
    if (index == 409) {
        *couleur = RGBColor{0x0000, 0x4000, 0xC000};
        return;
    }
    Index2Color(index, couleur);
}
