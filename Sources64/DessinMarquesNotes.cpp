// Lengths written n u follow the glyph size (u = R(s) / 72); the others
// are plain lengths at 72 units per inch scaled to the resolution.
#include "DessinMarquesNotes.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "CourbesLissees.h"
#include "Polygons.h"
#include "Portees.h"
#include "ReglagesGraphiques.h"
#include "SPOLMUSI.h"
#include "SRESOLUT.h"
#include "SVUEPAGE.h"
#include "Shapes.h"
#include "TeloAntiAlaisDraw.h"

#include <cmath>

// Draws note marks with the current port's pen, as lines, ovals, music glyphs or a smooth curve
// around an anchor. Sizes come from the glyph size, the resolution or a scale factor, and several
// are cut to whole units so that both halves of a shape stay equal. The pen position is shared
// state: each shape moves to its own start, and the trill relies on the pen being carried from
// glyph to glyph.
enum { kGlypheTrille = 96, kGlypheOnde = 78 };

static float Unite(float s) { return EchelleResolutionFloat(s) / 72.0f; }

Boolean AfficheMarquesCachees(PartitionHdl partition)
{
    if (!partition)
        return false;
    // Mode 0 shows hidden marks, mode 1 leaves it to the document's option, and other modes hide
    // them.
    const uint32_t mode = GetModeAffichage(partition);
    if (mode == 0)
        return true;
    if (mode != 1)
        return false;
    SDoc *doc = (*partition)->document;
    return doc && doc->optionAffichage != 0;
}

void DessineAccentMarque(float x, float y, float s)
{
    const float u = Unite(s);
    FMoveTo(x + 4 * u, y);
    FLineTo(x - 4 * u, y - 2 * u);
    FMoveTo(x + 4 * u, y);
    FLineTo(x - 4 * u, y + 2 * u);
}

void DessineTiretMarque(float x, float y, float s)
{
    // Truncating the half length keeps the dash symmetric: 4.8 becomes 4, for a dash of 8.
    const int32_t h = (int32_t)(4 * Unite(s));
    FMoveTo(x - h, y);
    FLine((float)(2 * h), 0);
}

void DessineTInverseMarque(float x, float y, float s)
{
    const int32_t h = (int32_t)(2 * Unite(s));
    // Integer division: with h = 3 the bar lies 1 above y and the stem rises 3 more from its
    // middle.
    const float yb = y - h / 2;
    FMoveTo(x - h, yb);
    FLine((float)(2 * h), 0);
    FMoveTo(x, yb);
    FLine(0, (float)-h);
}

int32_t RayonPointMarque(float s)
{
    // With s = 72, resolution 72 and a setting of 20 this gives 2.5, cut to 2. The floor of 1
    // keeps the dot visible at small sizes.
    const int32_t r = (int32_t)(s * GetResolution() * ReglagesGraphiquesCourants.ReglagesEffets[1] / 41472.0f);
    return r < 1 ? 1 : r;
}

void DessinePointMarque(float x, float y, float s)
{
    const float r = (float)RayonPointMarque(s);
    FRect ovale;
    FSetRect(&ovale, x - r, y - r, x + r, y + r);
    FPaintOval(&ovale);
}

// The beam thickness and gap of a staff in 72nds of its glyph size; the
// staff record keeps none yet, so the engraving defaults stand.
static int32_t EpaisseurBarresPortee(PorteeHdl) { return 8; }
static int32_t EcartBarresPortee(PorteeHdl) { return 4; }

void DessineTraitsTremolo(PorteeHdl portee, int16_t n, float x, float y, float s)
{
    if (n < 1 || n > 4)
        return;
    if (portee) {
        // Thickness and gap are in eighths of a point, hence the division by 8 below. At s = 72, a
        // = 9.6 and b = 8, so each stroke sits 17.6 / 8 = 2.2 points above the one before.
        const float a = EpaisseurBarresPortee(portee) * s / 60.0f;
        const float b = EcartBarresPortee(portee) * s / 36.0f;
        FPenSizeResolution(576, a / 4, a);
        for (int16_t i = 0; i < n; i++) {
            const float yi = EchelleResolutionFloat(2.0f * n) + y - EchelleResolutionFloat(i * (a + b)) / 8;
            FMoveTo(x - EchelleResolutionFloat(4), yi);
            FLine(EchelleResolutionFloat(8), -EchelleResolutionFloat(4));
        }
        return;
    }
    // Without a staff, everything is a fraction of v. At s = 72 and 72 units per inch v is 24:
    // strokes are 12 wide, rise 6 and lie 4.5 apart.
    const float v = EchelleResolutionFloat(100 * s) / 300.0f;
    FPenSize(1, v / 12);
    for (int16_t i = 0; i < n; i++) {
        const float yi = y + 0.09375f * n * v - 0.1875f * i * v;
        FMoveTo(x - v / 4, yi);
        FLineTo(x + v / 4, yi - v / 4);
    }
}

int16_t DessineTrilleMarque(uint8_t alteration, const AttributsElement *attributs, float x, float y)
{
    FMoveTo(x, y);
    DessineSymboleMusique(kGlypheTrille);
    if (alteration)
        DessineSymboleMusique(alteration);
    const int16_t n = attributs ? (int16_t)attributs->parametresTrille[0] : 1;
    for (int16_t i = 0; i < n; i++) {
        DessineSymboleMusique(kGlypheOnde);
        // Steps back after each wave so that the next one overlaps it; the pen also ends stepped
        // back after the last.
        FMove(-(float)(int32_t)EchelleResolutionFloat(9), 0);
    }
    return n;
}

void TraceArcMarque(float gauche, float y, float droite, float k)
{
    const int32_t e5 = (int32_t)EchelleResolutionFloat(5 * k), e3 = (int32_t)EchelleResolutionFloat(3 * k);
    const int32_t e10 = (int32_t)EchelleResolutionFloat(10 * k);
    // The points are variadic, so nothing converts them: each value needs its cast to a 32-bit
    // integer. They go as x, y, thickness, closed by the end mark.
    TraceCourbeLisseePoints(true, 20, (int32_t)gauche, (int32_t)y + e5, e5, (int32_t)((gauche + droite) / 2),
                            (int32_t)y + e3, e10, (int32_t)droite, (int32_t)y + e5, e5, (int32_t)kFinPointsCourbe);
}
