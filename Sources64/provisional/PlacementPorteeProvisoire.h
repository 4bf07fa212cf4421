// Stand-ins for the page layout, view and text services the staff
// placement calls before their own modules exist: every one is weak, so
// the real routine replaces it at link time. Provisional.
#pragma once

#include "BreEnTete.h"
#include "BreStyles.h"
#include "QuickDraw.h"

struct Portee;
typedef Portee **PorteeHdl;
struct SDoc;

// Intersects the clip with r and returns the previous clip; RestaureClip
// puts it back and frees it.
RgnHandle SauveClipRect(const Rect *r);
void RestaureClip(RgnHandle clip);
// Styled text in a rectangle (provisional: one line from the rectangle's
// left on the line of its ascent, without rotation).
void DessineTexteStyleRotation(const char *texte, int32_t longueur, const Rect *rect, int16_t rotation,
                               const StyleTexte *style, int16_t justification, int16_t option1, int16_t option2);
