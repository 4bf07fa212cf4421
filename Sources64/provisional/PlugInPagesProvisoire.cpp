// Stand-in page drawing of the viewer: the page picture is recorded at the
// layout's 72 dpi and drawn fitted, centred, in the page area.
#include "PlugInDessin.h"
#include "PlugInEvenements.h"

#include "BreDocument.h"
#include "ColorManager.h"
#include "DrawPicture.h"
#include "Pictures.h"
#include "PlugInBoutons.h"
#include "PlugInDessinBoutons.h"
#include "PlugInEntrees.h"
#include "PlugInEtat.h"
#include "PlugInSkins.h"
#include "PlugInTitre.h"
#include "QuickDraw.h"
#include "Shapes.h"

void PlugInOubliePages(EtatPlugIn *etat)
{
    for (Handle &h : etat->imagesPages)
        if (h) {
            KillPicture(h);
            h = nullptr;
        }
}

void PlugInDoDraw(EtatPlugIn *etat, Boolean complet)
{
    GrafPtr port = PlugInPortFenetre(etat);
    GrafPtr sauve = qd.thePort;
    if (port)
        _SetPort(port);
    if (complet)
        PlugInDessineFond(etat);
    if (etat->titreMontre)
        PlugInDessineEtat(etat);
    PlugInDessineBoutons(etat);
    Rect zone = {(int16_t)(etat->haut + PlugInHauteurEntete(etat)), etat->gauche, PlugInBasFenetre(etat),
                 PlugInDroiteFenetre(etat)};
    if (etat->document && etat->partitionMontree && zone.bottom > zone.top && zone.right > zone.left) {
        const RGBColor &bureau = etat->couleurs[kCouleurBureau];
        RGBForeColor(&bureau);
        PaintRect(&zone);
        // The page is laid out at 72 dpi for its picture, as the program's
        // previews are.
        static Rect page;
        if (!etat->imagesPages[0]) {
            int16_t nb = 0;
            PrepareDocumentInvisible(etat->document, &page, &nb);
            const int16_t n = etat->page >= 1 && etat->page <= nb ? etat->page : 1;
            Rect cadre = {0, 0, (int16_t)(page.bottom - page.top), (int16_t)(page.right - page.left)};
            etat->imagesPages[0] = DessinePageDocumentInvisible(etat->document, n, 0, &cadre);
        }
        int32_t w = page.right - page.left, h = page.bottom - page.top;
        if (w <= 0 || h <= 0)
            w = 595, h = 842;
        // Fitted into the area with an 8-pixel margin, proportions kept.
        const int32_t zw = zone.right - zone.left - 16, zh = zone.bottom - zone.top - 16;
        if (zw > 0 && zh > 0) {
            int32_t dw = zw, dh = (int32_t)((int64_t)zw * h / w);
            if (dh > zh)
                dh = zh, dw = (int32_t)((int64_t)zh * w / h);
            Rect d;
            d.left = (int16_t)(zone.left + (zone.right - zone.left - dw) / 2);
            d.top = (int16_t)(zone.top + 8);
            d.right = (int16_t)(d.left + dw);
            d.bottom = (int16_t)(d.top + dh);
            RGBColor blanc = {0xFFFF, 0xFFFF, 0xFFFF};
            RGBForeColor(&blanc);
            PaintRect(&d);
            if (etat->imagesPages[0])
                DrawPicture(etat->imagesPages[0], &d);
        }
        ForeColor(33);
    }
    if (sauve)
        _SetPort(sauve);
}

void PlugInTacheIdle(EtatPlugIn *etat)
{
    GrafPtr port = PlugInPortFenetre(etat);
    GrafPtr sauve = qd.thePort;
    if (port)
        _SetPort(port);
    if (!etat->aideSurvolCoupee)
        PlugInAideSurvol(etat);
    if (sauve)
        _SetPort(sauve);
}
