// Weak stand-ins for the services the head and figure drawing needs from
// modules that are not written yet. Provisional: each is replaced at link
// time by the real routine of the same name.
#include "TetesNotesProvisoire.h"

#include "CourbesLissees.h"
#include "SPOLMUSI.h"
#include "SRESOLUT.h"
#include "Shapes.h"

#include <cstdlib>

enum {
    kLongueurArcMax = 10000,
    kStyleArcPointille = 4,
    kStyleArcTirets = 6,
    kStyleArcOndule = 8
};

__attribute__((weak)) void DessineArcLiaison(int16_t style, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                                             int16_t xMilieu, int16_t yMilieu, int16_t epaisseur, float)
{
    if (abs(x2 - x1) > kLongueurArcMax)
        return;
    // Thin ends, the full thickness in the middle.
    PointCourbeLissee points[3] = {};
    const float bouts = (float)epaisseur / 4.0f;
    points[0].x = x1, points[0].y = y1, points[0].epaisseur = bouts;
    points[1].x = xMilieu, points[1].y = yMilieu, points[1].epaisseur = epaisseur;
    points[2].x = x2, points[2].y = y2, points[2].epaisseur = bouts;
    switch (style) {
    case kStyleArcPointille:
    case kStyleArcTirets:
    case kStyleArcOndule:
        TraceCourbeLisseeStyle(style, true, points, 3, 6, 0);
        break;
    default:
        TraceCourbeLisseePleine(true, points, 3, 0, 6.0f);
        break;
    }
}

