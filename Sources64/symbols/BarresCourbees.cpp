// Thick bar lines with curved ends.
#include "BarresCourbees.h"

#include "SRESOLUT.h"
#include "TeloAntiAlaisDraw.h"

#include <algorithm>
#include <cmath>

namespace {

float Unites(int16_t quarts) { return (float)quarts * (float)GetResolution() / 288.0f; }

// One curl: a quarter of a circle of radius r that leaves the line's end
// at (x, y) along it and ends level, sens 1 to the right, -1 to the left;
// vers -1 goes up (the top end), 1 down. Drawn as a run of short strokes
// with a pen that thins from the thick line's width to a third of it.
void Boucle(float x, float y, float r, float largeur, float sens, float vers)
{
    const int pas = std::max(4, (int)ceilf(r));
    float px = x, py = y;
    for (int i = 1; i <= pas; i++) {
        const float a = (float)M_PI / 2.0f * (float)i / (float)pas;
        const float nx = x + sens * (r - r * cosf(a));
        const float ny = y + vers * r * sinf(a);
        const float w = largeur * (1.0f - 2.0f / 3.0f * (float)i / (float)pas);
        // The pen hangs right of and below its point: centred on the path.
        const float d = std::max(1.0f, w) / 2.0f;
        FPenSize(std::max(1.0f, w), std::max(1.0f, w));
        FMoveTo(px - d, py - d);
        FLineTo(nx - d, ny - d);
        px = nx;
        py = ny;
    }
}

void BarreCourbee(float x, Rect boite, int16_t haut, int16_t bas, int16_t epaisseur, int16_t courbe, float sens)
{
    const float largeur = std::max(1.0f, Unites(epaisseur));
    const float r = Unites(courbe);
    const float y1 = (float)boite.top, y2 = (float)boite.bottom;
    FPenSize(largeur, 0);
    FMoveTo(x, y1);
    FLineTo(x, y2);
    if (r >= 1.0f) {
        // The curls start from the middle of the line's width.
        const float milieu = x + largeur / 2.0f;
        if (haut)
            Boucle(milieu, y1, r, largeur, sens, -1.0f);
        if (bas)
            Boucle(milieu, y2, r, largeur, sens, 1.0f);
    }
    FPenSize(1, 1);
}

} // namespace

void DessineBarreEpaisseCourbeGauche(Rect boite, int16_t haut, int16_t bas, int16_t epaisseur, int16_t courbe)
{
    BarreCourbee((float)boite.left, boite, haut, bas, epaisseur, courbe, 1.0f);
}

void DessineBarreEpaisseCourbeDroite(Rect boite, int16_t haut, int16_t bas, int16_t epaisseur, int16_t courbe)
{
    const float largeur = std::max(1.0f, Unites(epaisseur));
    BarreCourbee((float)boite.right - largeur, boite, haut, bas, epaisseur, courbe, -1.0f);
}
