// The singing-synthesis palette. The stage geometry, the labels and the
// drag are plain functions over the stage rectangle; the palette's slots
// draw and handle the four items of dialog 6025.
#include "BrePaletteCantolin.h"

#include "BreItems.h"
#include "BreLangue.h"
#include "BreMenus.h"
#include "BrePalettes.h"
#include "BreRessources.h"
#include "ColorManager.h"
#include "CompatAccessors.h"
#include "Controls.h"
#include "Dialogs.h"
#include "QuickDraw.h"
#include "QuickDrawRecords.h"
#include "QuickDrawText.h"
#include "RessourcesChanteurProvisoire.h"
#include "SDESSIN.h"
#include "Shapes.h"
#include "TextState.h"
#include "WindowTracking.h"
#include "Windows.h"

#include <cmath>
#include <cstring>

namespace {

DescripteurPalette *sPalette = nullptr;
Boolean sAbsent = true;
Boolean sRessourcesOuvertes = false;

const char *const kAdresseFr = "https://www.brevano.org/fr/chant/";
const char *const kAdresseEn = "https://www.brevano.org/en/singing/";

Boolean Rencontre(const Rect &a, const Rect &b)
{
    Rect r;
    return SectRect(&a, &b, &r);
}

void DessineScene(DialogPtr dialogue, int16_t item)
{
    Rect S;
    GetRectItem(dialogue, item, &S);
    ForeColor(kTeloBlackColor);
    if (sAbsent) {
        // An explanation on white, the Install button below it.
        ForeColor(kTeloWhiteColor);
        PaintRect(&S);
        Rect t = S;
        InsetRect(&t, 4, 4);
        TextFont(3);
        TextFace(0);
        TextSize(9);
        ForeColor(kTeloBlackColor);
        const char *texte = GetChaineApp(kChaineCantolinAbsent);
        DessineTexteRect(texte, (int32_t)strlen(texte), &t, 0, 0);
        // The button lies on the stage: drawn again over it.
        ControlHandle bouton = nullptr;
        if (GetDialogItemAsControl(dialogue, kItemCantolinInstaller, &bouton) == noErr && bouton)
            Draw1Control(bouton);
        return;
    }
    // The stage without singer files cannot be reached yet; a dark stage.
    const RGBColor fond = {8192, 8192, 16384};
    RGBForeColor(&fond);
    PaintRect(&S);
    ForeColor(kTeloBlackColor);
}

void DessineBas(DialogPtr dialogue, int16_t item)
{
    Rect r;
    GetRectItem(dialogue, item, &r);
    ForeColor(kTeloBlackColor);
    PaintRect(&r);
}

void Agence(DialogPtr dialogue, int16_t w, int16_t h)
{
    TailleCantolin(&w, &h);
    SizeWindow(GetDialogWindow(dialogue), w, h, true);
    Rect t;
    GetRectItem(dialogue, kItemCantolinTitre, &t);
    const int16_t h1 = EstItemVisible(dialogue, kItemCantolinTitre) ? (int16_t)(t.bottom - t.top) : 0;
    if (h1) {
        t.right = w;
        SetRectItem(dialogue, kItemCantolinTitre, &t);
    }
    Rect s = {h1, 0, (int16_t)(h - 33), w};
    SetRectItem(dialogue, kItemCantolinScene, &s);
    Rect b = {(int16_t)(h - 33), 0, h, w};
    SetRectItem(dialogue, kItemCantolinBas, &b);
    Rect bouton;
    GetRectItem(dialogue, kItemCantolinInstaller, &bouton);
    const int16_t bw = (int16_t)(bouton.right - bouton.left), bh = (int16_t)(bouton.bottom - bouton.top);
    bouton.left = (int16_t)((w - bw) / 2);
    bouton.right = (int16_t)(bouton.left + bw);
    bouton.bottom = (int16_t)(s.bottom - 12);
    bouton.top = (int16_t)(bouton.bottom - bh);
    SetRectItem(dialogue, kItemCantolinInstaller, &bouton);
}

void InitCantolin(DialogPtr dialogue)
{
    if (!dialogue)
        return;
    DefAfficheItem(dialogue, kItemCantolinScene, (ControlUserItemProcPtr)DessineScene);
    DefAfficheItem(dialogue, kItemCantolinBas, (ControlUserItemProcPtr)DessineBas);
    sRessourcesOuvertes = OuvreRessourcesChanteur(true);
    sAbsent = !sRessourcesOuvertes;
    int16_t w = kLargeurMinCantolin, h = kHauteurMinCantolin;
    if (sPalette && !EmptyRect(&sPalette->rectFenetre)) {
        w = (int16_t)(sPalette->rectFenetre.right - sPalette->rectFenetre.left);
        h = (int16_t)(sPalette->rectFenetre.bottom - sPalette->rectFenetre.top);
    }
    Agence(dialogue, w, h);
    if (sAbsent) {
        HideDItem(dialogue, kItemCantolinBas);
        ShowDItem(dialogue, kItemCantolinInstaller);
        SetTexteLongItem(dialogue, kItemCantolinInstaller, GetLangueInterface() == 0 ? "Installer" : "Install");
    } else {
        ShowDItem(dialogue, kItemCantolinBas);
        HideDItem(dialogue, kItemCantolinInstaller);
    }
}

void FermeCantolin(DialogPtr)
{
    if (sRessourcesOuvertes)
        LibereRessourcesChanteur();
    sRessourcesOuvertes = false;
}

void ClicCantolin(DialogPtr, int16_t item)
{
    if (item == kItemCantolinInstaller && sAbsent)
        OuvrePageWeb(AdressePageCantolin(GetLangueInterface()));
    else if (item != kItemCantolinScene && item != kItemCantolinBas)
        DeplacePalette(sPalette);
}

} // namespace

void RedessinePaletteCantolin(void)
{
    if (!EstPaletteOuverte(kPaletteCantolin))
        return;
    DescripteurPalette *p = GetPaletteParId(kPaletteCantolin);
    if (!p || !p->dialogue)
        return;
    WindowPtr w = GetDialogWindow(p->dialogue);
    InvalWindowRect(w, &w->port.portRect);
}

void EnregistrePaletteCantolin(void)
{
    sPalette = EnregistrePalette(kPaletteCantolin, "Cantolin", 0, 0, 0, 0, 0, InitCantolin, nullptr, FermeCantolin,
                                 nullptr, ClicCantolin, nullptr, nullptr, nullptr, nullptr, nullptr);
}

const char *AdressePageCantolin(int16_t langue) { return langue == 0 ? kAdresseFr : kAdresseEn; }

Boolean EstCantolinAbsent(void) { return sAbsent; }

void TailleCantolin(int16_t *largeur, int16_t *hauteur)
{
    if (*largeur < kLargeurMinCantolin)
        *largeur = kLargeurMinCantolin;
    if (*hauteur < kHauteurMinCantolin)
        *hauteur = kHauteurMinCantolin;
}

Rect RectChanteurCantolin(const Rect *S, int16_t pan, int16_t volume)
{
    const int32_t W = S->right - S->left, H = S->bottom - S->top;
    const double s = 0.75 + volume / 508.0;
    const double U = W - 40.0 * W / 216.0;
    const int16_t cx = (int16_t)std::trunc((S->left + S->right) / 2.0 + s * U * (pan - 63.5) / 127.0);
    const int16_t y = (int16_t)(std::trunc(150.0 * H / 200.0) - std::trunc(13.0 * H / 200.0) * (127 - volume) / 127);
    const int16_t l = (int16_t)(32 * s), h = (int16_t)(64 * s);
    return Rect{(int16_t)(y - h), (int16_t)(cx - l / 2), y, (int16_t)(cx - l / 2 + l)};
}

void ValeursPointCantolin(const Rect *S, Point pt, int16_t *pan, int16_t *volume)
{
    const int32_t W = S->right - S->left, H = S->bottom - S->top;
    const double base = std::trunc(150.0 * H / 200.0), pas = std::trunc(13.0 * H / 200.0);
    double v = pas > 0 ? std::trunc((pt.v - base) * 127.0 / pas + 127.0) : 127;
    v = v < 0 ? 0 : v > 127 ? 127 : v;
    const double s = 0.75 + v / 508.0;
    const double U = W - 40.0 * W / 216.0;
    double p = std::trunc((0.5 + (pt.h - (S->left + S->right) / 2.0) / (U * s)) * 127.0);
    p = p < 0 ? 0 : p > 127 ? 127 : p;
    *pan = (int16_t)p;
    *volume = (int16_t)v;
}

void PlaceEtiquettesCantolin(const Rect *S, const Rect *figures, const int16_t *largeurs, int16_t n, Rect *etiquettes)
{
    const int32_t H = S->bottom - S->top;
    const int16_t haut = (int16_t)(S->top + (int16_t)std::trunc(150.0 * H / 200.0) + 4);
    const int16_t bas = (int16_t)(haut + 12);
    for (int16_t i = (int16_t)(n - 1); i >= 0; i--) {
        const int16_t w = largeurs[i] > 64 ? 64 : largeurs[i];
        const int16_t somme = (int16_t)(figures[i].left + figures[i].right);
        const Rect centre = {haut, (int16_t)((somme - w) / 2 - 1), bas, (int16_t)((somme + w) / 2 + 1)};
        Rect r = centre;
        Boolean decale = false;
        for (int16_t j = (int16_t)(n - 1); j > i;) {
            if (!Rencontre(r, etiquettes[j])) {
                j--;
                continue;
            }
            const Rect autre = etiquettes[j];
            const int16_t l = (int16_t)(r.right - r.left), hh = (int16_t)(r.bottom - r.top);
            if (!decale) {
                if (r.left < autre.left) {
                    r.right = (int16_t)(autre.left - 1);
                    r.left = (int16_t)(r.right - l);
                } else {
                    r.left = (int16_t)(autre.right + 1);
                    r.right = (int16_t)(r.left + l);
                }
                decale = true;
            } else {
                const int16_t dessous = (int16_t)(r.top + hh + 1);
                r = centre;
                r.top = dessous;
                r.bottom = (int16_t)(dessous + hh);
                decale = false;
            }
            j = (int16_t)(n - 1);
        }
        etiquettes[i] = r;
    }
}
