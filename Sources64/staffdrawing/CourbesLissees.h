// Smooth curves through a few points, each point with its own thickness:
// a filled outline of varying width, or a plain, dotted, dashed or wavy
// line along the curve. The smoothing itself is the graphics library's
// Bezier smoothing; this module builds outlines, flattens them and walks
// them. Main thread only: the drawing mode is module state.
#pragma once

#include "TeloAntiAlaisDraw.h"
#include "TeloTypes.h"

#pragma pack(push, 1)
// One point of a smooth curve. The thickness is in twentieths of a pixel
// for the outline (0.05 x thickness each side) and gives the pen size of
// the line styles (an eighth of it). Arrays have no gaps between records.
struct PointCourbeLissee {
    int32_t reserve;
    float x;
    float y;
    float epaisseur;
    uint8_t reserve2[10];
};
#pragma pack(pop)
static_assert(sizeof(PointCourbeLissee) == 26, "a smooth-curve point is 26 bytes");

enum {
    kModeCourbePleine = 0,     // filled outline
    kModeCourbeLigne = 1,      // plain polyline
    kModeCourbePointillee = 2, // discs
    kModeCourbeTirets = 3,     // dashes
    kModeCourbeOndulee = 4,    // one sine period per step
    kFinPointsCourbe = -32768, // ends the list of TraceCourbeLisseePoints
    kNbMaxPointsCourbe = 16,
    kStyleCourbePointillee = 4,
    kStyleCourbeTirets = 6
};

// Integer points (x, y, thickness) ended by an x of kFinPointsCourbe, at
// most 16; a filled curve of tension 6.
void TraceCourbeLisseePoints(Boolean lisse, int32_t ignore, ...);
void TraceCourbeLisseePleine(Boolean lisse, const PointCourbeLissee *points, int32_t n, int32_t ignore,
                             float tension);
// Style 4 dotted, 6 dashed, any other wavy.
void TraceCourbeLisseeStyle(int16_t style, Boolean lisse, const PointCourbeLissee *points, int32_t n,
                            int16_t tension, int32_t ignore);
// Draws the curve as a plain polyline; answers 0 (sortie may be null).
int32_t TesteCourbeLissee(const PointCourbeLissee *points, int32_t n, float tension, Point *sortie);
// The curve in the mode the last entry routine chose.
void TraceCourbeLissee(const PointCourbeLissee *points, int32_t n, int32_t ignore, Boolean lisse, float tension);
// A float line with lisse, else an integer line with a pen of at least 1 x 1.
void TraceSegmentCourbe(Boolean lisse, int32_t ignore, float x1, float y1, float x2, float y2, float largeur,
                        float hauteur);

// The smoothed outline: 2n records (tag 'bzpt', DisposePtrMem), *nb = 2n
// when both sides are asked for, else n (the first side). Null when n < 2
// or memory is short.
BzPoint *ContourCourbeLissee(const PointCourbeLissee *points, int32_t n, Boolean deuxCotes, int32_t *nb,
                             float tension);
// Appends to h, as pairs of f32, the start and both control points of each
// flat enough piece of the cubic (cut in halves down to depth 7).
void AplatitSegmentBezier(Handle h, const FPoint *debut, const FPoint *controle1, const FPoint *controle2,
                          const FPoint *fin, int32_t profondeur);
