// Page previews (see ApercuPage.h).
#include "ApercuPage.h"

#include "BackingScale.h"
#include "ColorManager.h"
#include "CompatAccessors.h"
#include "CopyBits.h"
#include "DrawPicture.h"
#include "Offscreen.h"
#include "Pictures.h"
#include "QuickDraw.h"
#include "SMISEPAG.h"
#include "Shapes.h"

namespace {

const int16_t kCopieTramee = 64;    // a copy that dithers as it reduces
const int32_t kFacteurLissage = 3; // the page is drawn this much larger, then reduced

void DessineFeuille(const Rect *cadre)
{
    Rect ombre = *cadre;
    InsetRect(&ombre, -4, -4);
    Rect feuille = ombre;
    _OffsetRect(&ombre, 3, 3);
    ForeColor(33);
    PaintRect(&ombre);
    ForeColor(30);
    PaintRect(&feuille);
    ForeColor(33);
}

} // namespace

Boolean DessineApercuPage(SDoc *doc, int16_t page, const Rect *rectPage, const Rect *zone)
{
    if (!doc || !zone || !rectPage || !doc->partitionCourante)
        return false;
    GrafPtr port;
    GetPort(&port);
    const int32_t largeur = rectPage->right - rectPage->left, hauteur = rectPage->bottom - rectPage->top;
    if (page < 1 || page > GetNbPages(doc->partitionCourante) || largeur <= 0 || hauteur <= 0 || largeur > 32767 ||
        hauteur > 32767)
        return false;
    // The page fitted into the zone, its proportions kept, centred.
    const int32_t l = zone->right - zone->left, h = zone->bottom - zone->top;
    int32_t lf, hf;
    if ((int64_t)h * largeur > (int64_t)hauteur * l) {
        lf = l;
        hf = (int32_t)((int64_t)l * hauteur / largeur);
    } else {
        hf = h;
        lf = (int32_t)((int64_t)h * largeur / hauteur);
    }
    Rect cadre;
    cadre.left = (int16_t)(zone->left + (l - lf) / 2);
    cadre.top = (int16_t)(zone->top + (h - hf) / 2);
    cadre.right = (int16_t)(cadre.left + lf);
    cadre.bottom = (int16_t)(cadre.top + hf);
    // The page recorded as a picture, played into an offscreen three times
    // the sheet's size and reduced smoothly onto it.
    Handle image = lf > 0 && hf > 0 ? DessinePageDocumentInvisible(doc, page, 0, rectPage) : nullptr;
    _SetPort(port);
    DessineFeuille(&cadre);
    if (!image)
        return false;
    GrafPtr hors = nullptr;
    if (lf * kFacteurLissage <= 32767 && hf * kFacteurLissage <= 32767)
        hors = TeloCreatePortOffscreenScaled((int16_t)(lf * kFacteurLissage), (int16_t)(hf * kFacteurLissage), 32,
                                             (int16_t)TeloGetPortBackingScale(port));
    if (hors) {
        const Rect grand = {0, 0, (int16_t)(hf * kFacteurLissage), (int16_t)(lf * kFacteurLissage)};
        _SetPort(hors);
        ForeColor(30);
        PaintRect(&grand);
        ForeColor(33);
        DrawPicture(image, &grand);
        _SetPort(port);
        // The copy colours the page with the port's colours: black on white,
        // whatever the list drawn before left there.
        ForeColor(33);
        BackColor(30);
        CopyBits(GetPortBitMapForCopyBits(hors), GetPortBitMapForCopyBits(port), &grand, &cadre, kCopieTramee,
                 nullptr);
        TeloClosePortOffscreen(hors);
    } else {
        // Short of memory for the offscreen: the picture drawn as it is.
        ForeColor(33);
        BackColor(30);
        EraseRect(&cadre);
        DrawPicture(image, &cadre);
    }
    KillPicture(image);
    return true;
}
