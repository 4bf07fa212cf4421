// Stand-ins for the page layout, view and text services the staff
// placement calls before their own modules exist: every one is weak, so
// the real routine replaces it at link time. Provisional.
#pragma once

#include "BreStyles.h"
#include "QuickDraw.h"

struct Portee;
typedef Portee **PorteeHdl;
struct SDoc;

// Where a laid-out system shows a staff: its page and system item, the
// staff's placement (screen rectangle, base line and tablature offset in
// layout units), and what the pages table says of them: whether the page
// is laid out, the system's first bar and its start and end fields.
struct PlacementSysteme {
    int16_t page;
    int16_t systeme;
    Rect rect;
    int16_t ligneBase;
    int16_t decalageTablature;
    uint8_t pageMiseEnPage;
    int16_t premiereMesure;
    int32_t debutSysteme;
    int32_t finSysteme;
};

typedef Boolean (*ProcChercheSysteme)(SDoc *doc, PorteeHdl portee, uint32_t t, PlacementSysteme *placement);

// True when a laid-out system shows the staff at time t (provisional: asks
// the procedure installed with SetProcChercheSysteme, finds nothing
// without one).
Boolean ChercheSystemeDePosition(SDoc *doc, PorteeHdl portee, uint32_t t, int16_t option1, int16_t option2,
                                 PlacementSysteme *placement);
void SetProcChercheSysteme(ProcChercheSysteme proc);
// Clips the current port to the system of a placement (provisional: to the
// placement's rectangle).
void ClipRectSysteme(SDoc *doc, const PlacementSysteme *placement);
// Score position of the horizontal scroll bar; 0 in page view.
int32_t GetPositionAscenseurH(SDoc *doc);
// Intersects the clip with r and returns the previous clip; RestaureClip
// puts it back and frees it.
RgnHandle SauveClipRect(const Rect *r);
void RestaureClip(RgnHandle clip);
// Styled text in a rectangle (provisional: one line from the rectangle's
// left on the line of its ascent, without rotation).
void DessineTexteStyleRotation(const char *texte, int32_t longueur, const Rect *rect, int16_t rotation,
                               const StyleTexte *style, int16_t justification, int16_t option1, int16_t option2);
