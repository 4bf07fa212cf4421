// Provisional page-layout, view and text services for the staff placement.
#include "PlacementPorteeProvisoire.h"

#include "BreDocument.h"
#include "DrawText.h"
#include "ExtendedTE.h"
#include "Regions.h"
#include "SVUEPAGE.h"
#include "Shapes.h"
#include "TextState.h"

// Supplies weak versions of the clipping, scroll and text services that staff placement calls. The
// system search is handed to the procedure installed with SetProcChercheSysteme, and finds nothing
// until one is set.
static ProcChercheSysteme sProcChercheSysteme;

__attribute__((weak)) void SetProcChercheSysteme(ProcChercheSysteme proc) { sProcChercheSysteme = proc; }

__attribute__((weak)) Boolean ChercheSystemeDePosition(SDoc *doc, PorteeHdl portee, uint32_t t, int16_t, int16_t,
                                                       PlacementSysteme *placement)
{
    return sProcChercheSysteme && placement && sProcChercheSysteme(doc, portee, t, placement);
}

__attribute__((weak)) void ClipRectSysteme(SDoc *, const PlacementSysteme *placement)
{
    if (placement)
        ClipRect(&placement->rect);
}

__attribute__((weak)) int32_t GetPositionAscenseurH(SDoc *doc)
{
    // In page mode, or without a document, the horizontal offset is 0.
    return doc && !FenetreEnModePage(doc) ? doc->positionAscenseurH : 0;
}

// Narrows the clip to r and returns the previous one. The caller owns that region and hands it to
// RestaureClip, which puts it back and frees it.
__attribute__((weak)) RgnHandle SauveClipRect(const Rect *r)
{
    RgnHandle avant = NewRgn();
    if (!avant || !r)
        return avant;
    GetClip(avant);
    RgnHandle nouveau = NewRgn();
    if (nouveau) {
        RectRgn(nouveau, r);
        // Intersecting with the old clip means nested calls can only shrink the drawing area.
        SectRgn(avant, nouveau, nouveau);
        SetClip(nouveau);
        DisposeRgn(nouveau);
    }
    return avant;
}

__attribute__((weak)) void RestaureClip(RgnHandle clip)
{
    if (!clip)
        return;
    SetClip(clip);
    DisposeRgn(clip);
}

__attribute__((weak)) void DessineTexteStyleRotation(const char *texte, int32_t longueur, const Rect *rect, int16_t,
                                                     const StyleTexte *style, int16_t, int16_t, int16_t)
{
    if (!texte || !rect || longueur <= 0)
        return;
    if (style) {
        TextFont(style->police);
        TextFace(style->face);
        if (style->taille > 0)
            TextSize(style->taille);
    }
    TeloFontInfo info;
    GetFontMetrics(&info);
    // The pen sits on the baseline, one ascent below the top, so the text hangs from the
    // rectangle's upper edge.
    _MoveTo(rect->left, (int16_t)(rect->top + (int32_t)info.ascent));
    _DrawText(texte, 0, (int16_t)(longueur > 32767 ? 32767 : longueur));
}
