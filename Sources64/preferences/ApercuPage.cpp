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

// The last preview drawn, reduced: a dialog draws its preview again at
// every update, and a page played at three times its size and reduced
// costs some fifty recordings of the page. The score's edit generation is
// part of the key, so that a change to the model draws it anew.
struct DernierApercu {
    PartitionHdl partition = nullptr;
    uint32_t generation = 0;
    int16_t page = 0, echelle = 0;
    Rect rectPage = {0, 0, 0, 0}, taille = {0, 0, 0, 0};
    GrafPtr image = nullptr;
};
DernierApercu sDernier;

bool MemeRect(const Rect &a, const Rect &b)
{
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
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
    const int16_t echelle = (int16_t)TeloGetPortBackingScale(port);
    const Rect taille = {0, 0, (int16_t)hf, (int16_t)lf};
    PartitionHdl partition = doc->partitionCourante;
    const uint32_t generation = GetGenerationPartition(partition);
    if (sDernier.image && sDernier.partition == partition && sDernier.generation == generation &&
        sDernier.page == page && sDernier.echelle == echelle && MemeRect(sDernier.rectPage, *rectPage) &&
        MemeRect(sDernier.taille, taille)) {
        DessineFeuille(&cadre);
        ForeColor(33);
        BackColor(30);
        CopyBits(GetPortBitMapForCopyBits(sDernier.image), GetPortBitMapForCopyBits(port), &taille, &cadre, srcCopy,
                 nullptr);
        return true;
    }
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
                                             echelle);
    // The reduced page is kept for the next drawing of the same preview.
    GrafPtr reduit = hors ? TeloCreatePortOffscreenScaled((int16_t)lf, (int16_t)hf, 32, echelle) : nullptr;
    if (hors) {
        const Rect grand = {0, 0, (int16_t)(hf * kFacteurLissage), (int16_t)(lf * kFacteurLissage)};
        _SetPort(hors);
        ForeColor(30);
        PaintRect(&grand);
        ForeColor(33);
        DrawPicture(image, &grand);
        _SetPort(reduit ? reduit : port);
        // The copy colours the page with the port's colours: black on white,
        // whatever the list drawn before left there.
        ForeColor(33);
        BackColor(30);
        CopyBits(GetPortBitMapForCopyBits(hors), GetPortBitMapForCopyBits(reduit ? reduit : port), &grand,
                 reduit ? &taille : &cadre, kCopieTramee, nullptr);
        TeloClosePortOffscreen(hors);
        if (reduit) {
            _SetPort(port);
            ForeColor(33);
            BackColor(30);
            CopyBits(GetPortBitMapForCopyBits(reduit), GetPortBitMapForCopyBits(port), &taille, &cadre, srcCopy,
                     nullptr);
            if (sDernier.image)
                TeloClosePortOffscreen(sDernier.image);
            sDernier.image = reduit;
            sDernier.partition = partition;
            sDernier.generation = GetGenerationPartition(partition);
            sDernier.page = page;
            sDernier.echelle = echelle;
            sDernier.rectPage = *rectPage;
            sDernier.taille = taille;
        }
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
