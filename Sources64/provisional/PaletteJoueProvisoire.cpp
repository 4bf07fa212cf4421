// Stand-ins for the transport palette's neighbours: the output volume is
// kept per document here; the knobs are a plain dial with a pointer, turned
// by the angle of the mouse around it.
#include "PaletteJoueProvisoire.h"
#include "BreMixMaitre.h"

#include "BreSouris.h"
#include "ColorManager.h"
#include "MouseKeys.h"
#include "Events.h"
#include "QuickDraw.h"
#include "Shapes.h"

#include <algorithm>
#include <cmath>
#include <map>

#define PROVISOIRE __attribute__((weak))


namespace {

// The dial: a square at the top of the rectangle, clear of the 10-pixel
// label below it.
Rect Cadran(const Rect *rect)
{
    const int16_t cote = (int16_t)std::max(0, std::min(rect->right - rect->left, rect->bottom - rect->top - 10) - 4);
    const int16_t g = (int16_t)((rect->left + rect->right - cote) / 2);
    return Rect{(int16_t)(rect->top + 2), g, (int16_t)(rect->top + 2 + cote), (int16_t)(g + cote)};
}

// The value under a point: 0 straight below the centre, growing clockwise,
// from 45 degrees (the minimum) to 315 (the maximum); `quart` takes the
// quarter of the circle (0 bottom-left .. 3 bottom-right).
int32_t ValeurAngle(const Rect *cadran, Point point, int16_t minimum, int16_t maximum, int16_t *quart)
{
    const double ch = (cadran->left + cadran->right) / 2.0, cv = (cadran->top + cadran->bottom) / 2.0;
    double theta = 270.0 - std::atan2(cv - point.v, point.h - ch) * 180.0 / M_PI;
    if (theta >= 360.0)
        theta -= 360.0;
    *quart = (int16_t)(theta / 90.0);
    const double t = std::clamp((theta - 45.0) * 10000.0 / 270.0, 0.0, 10000.0);
    return minimum + (int32_t)(t * (maximum - minimum) / 10000.0);
}

} // namespace

// While the button is held the value follows the mouse's angle around the
// dial; crossing the gap at the bottom pins it to the end it came from.
PROVISOIRE int16_t SuitBoutonRotatif(const Rect *rect, int16_t minimum, int16_t maximum, SDoc *doc, int16_t valeur,
                                     ChangeBoutonRotatif change)
{
    if (!rect || maximum <= minimum)
        return valeur;
    const Rect c = Cadran(rect);
    int16_t precedent = -1;
    Point m;
    GetMouse(&m);
    do {
        int16_t quart = 0;
        int32_t v = ValeurAngle(&c, m, minimum, maximum, &quart);
        if (precedent == 0 && quart >= 2)
            v = minimum, quart = 0;
        else if (precedent == 3 && quart <= 1)
            v = maximum, quart = 3;
        precedent = quart;
        if (v != valeur) {
            valeur = (int16_t)v;
            if (change)
                change(doc, valeur);
        }
        if (!BoutonEncoreEnfonce())
            break;
        AttendMouvementSouris(&m);
    } while (BoutonEncoreEnfonce());
    return valeur;
}
PROVISOIRE void DialoguePostTraitement(SDoc *) {}
PROVISOIRE Boolean IsEnregistrementNumeriqueEnCours(void) { return false; }
PROVISOIRE void JoueDepuisMarqueNommee(SDoc *) {}
PROVISOIRE void VideSortieMidi(void) {}
PROVISOIRE void RelanceMetronome(PartitionHdl) {}
