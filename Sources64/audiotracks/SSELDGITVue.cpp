// The waveform view. Coordinates truncate toward zero; the first visible
// frame is the scroll value times the scroll unit of the current sample.
#include "SSELDGITVue.h"

#include "BreItems.h"
#include "ColorManager.h"
#include "Controls.h"
#include "Memory.h"
#include "QuickDraw.h"
#include "SCVTDGIT.h"
#include "SSELDGIT.h"
#include "Shapes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

VueSample sVue = {{0, 0, 0, 0}, 1, 0, 0, -1, false};

const RGBColor kFond = {0, 0, 20000};
const RGBColor kGrille = {0, 0, 30000};
const RGBColor kCentre = {0, 0, 50000};
const RGBColor kOnde = {0, 65535, 0};
const RGBColor kOndeSuperposee = {36864, 0, 0};
const RGBColor kZoneAvantDepart = {0, 0, 49152};
const RGBColor kMarqueDepart = {65535, 0, 0};
const RGBColor kMarqueBoucle = {61440, 0, 0};
const RGBColor kNoir = {0, 0, 0};
const RGBColor kBlanc = {65535, 65535, 65535};

const int16_t kPasGrille = 16;
const int16_t kHauteurMarques = 8; // the marker strip and the band below the wave
const int16_t kProcheMarque = 7;
const int32_t kFramesParPasAscenseur = 32000;
const int32_t kMinUniteAscenseur = 8;
const int32_t kMargeAscenseur = 10;

Handle Courant(void)
{
    const EtatEditionSamples *e = GetEtatEditionSamples();
    if (!e->ensemble)
        return nullptr;
    Handle h = EchantillonEdition(e->courant);
    return h && *h && GetTailleHandle(h) >= kSurplusEchantillonDgit ? h : nullptr;
}

int32_t FramesCourant(void)
{
    Handle h = Courant();
    if (!h)
        return 0;
    const uint32_t n = LitEnteteEchantillon(h).longueur;
    return (int32_t)std::min<uint32_t>(n, INT32_MAX);
}

int16_t Largeur(void)
{
    return (int16_t)(sVue.rect.right - sVue.rect.left);
}

void Ligne(int16_t x0, int16_t y0, int16_t x1, int16_t y1)
{
    _MoveTo(x0, y0);
    _LineTo(x1, y1);
}

// The loop marker of frame f: a line down to the strip and a flag.
void DessineMarqueBoucle(int32_t frame, Boolean versGauche)
{
    const Rect &v = sVue.rect;
    const int16_t bandeHaut = (int16_t)(v.bottom - kHauteurMarques);
    const int16_t bandeBas = (int16_t)(v.bottom - 2);
    const int16_t x = PositionVersX(frame);
    if (x < v.left - kProcheMarque || x > v.right + kProcheMarque)
        return;
    RGBForeColor(&kMarqueBoucle);
    Ligne(x, v.top, x, (int16_t)(bandeBas - 1));
    for (int16_t dy = 0; dy <= bandeBas + 1 - bandeHaut; dy++) {
        // The flag narrows from its widest, 4 pixels down, to a point.
        const int16_t l = dy <= 4 ? dy : (int16_t)std::max(0, 4 - (dy - 4) * 4 / std::max(1, bandeBas + 1 - bandeHaut - 4));
        Ligne(x, (int16_t)(bandeHaut + dy), (int16_t)(versGauche ? x - l : x + l), (int16_t)(bandeHaut + dy));
    }
}

} // namespace

VueSample *GetVueSample(void)
{
    return &sVue;
}

int32_t UniteAscenseurVue(int32_t frames)
{
    return std::max(frames / kFramesParPasAscenseur + 1, kMinUniteAscenseur);
}

float GetZoomVue(void)
{
    return (float)std::max<int32_t>(sVue.zoom, 1);
}

int32_t MaxAscenseurVue(void)
{
    const int32_t frames = FramesCourant();
    const int32_t m = (frames - Largeur() * (int32_t)GetZoomVue()) / UniteAscenseurVue(frames) + kMargeAscenseur;
    return std::max<int32_t>((int16_t)m, 0);
}

void SetZoomVue(float valeur)
{
    sVue.zoom = std::max<int32_t>((int32_t)valeur, 1);
    sVue.maxAscenseur = MaxAscenseurVue();
    sVue.ascenseur = std::min(sVue.ascenseur, sVue.maxAscenseur);
}

int32_t PremiereFrameVue(void)
{
    return sVue.ascenseur * UniteAscenseurVue(FramesCourant());
}

int16_t PositionVersX(int32_t frame)
{
    return (int16_t)((double)(frame - PremiereFrameVue()) / GetZoomVue() + sVue.rect.left);
}

int32_t XVersPosition(int16_t x)
{
    return (int32_t)(GetZoomVue() * (float)(x - sVue.rect.left)) + PremiereFrameVue();
}

int32_t PasAscenseurVue(int16_t partie)
{
    const float z = GetZoomVue();
    const int32_t unite = UniteAscenseurVue(FramesCourant());
    const int32_t fleche = std::max<int32_t>(1, (int32_t)(z / (float)unite));
    const int32_t page = (int32_t)(z * (float)Largeur() / (float)unite);
    switch (partie) {
    case kControlUpButtonPart:
        return -fleche;
    case kControlDownButtonPart:
        return fleche;
    case kControlPageUpPart:
        return -page;
    case kControlPageDownPart:
        return page;
    default:
        return 0;
    }
}

void DefileVueSample(Boolean versDebut)
{
    sVue.maxAscenseur = MaxAscenseurVue();
    const int32_t pas = PasAscenseurVue(versDebut ? kControlUpButtonPart : kControlDownButtonPart);
    sVue.ascenseur = std::max(0, std::min(sVue.ascenseur + pas, sVue.maxAscenseur));
}

void TexteValeurAscenseur(char *texte)
{
    snprintf(texte, 16, "%d", (int)PremiereFrameVue());
}

void CadreVueSample(int32_t a, int32_t b)
{
    if (b - a < 1 || Largeur() <= 0)
        return;
    SetZoomVue((float)(b - a) / (float)Largeur() + 1);
    const float z = GetZoomVue();
    const int32_t premiere = std::min((int32_t)((float)(b - a - Largeur() * z) * 0.5f + (float)a), a);
    const int32_t valeur = premiere / UniteAscenseurVue(FramesCourant());
    sVue.ascenseur = std::max(0, std::min(valeur, sVue.maxAscenseur));
}

void DessineOndeSample(Handle h, int32_t f, float n, const Rect *r)
{
    if (!h || !*h || GetTailleHandle(h) < kSurplusEchantillonDgit || !r)
        return;
    const EchantillonDgit e = LitEnteteEchantillon(h);
    if (e.compactage != 0 || (e.nbBits != 8 && e.nbBits != 16))
        return;
    const int32_t octets = e.nbBits / 8;
    const int64_t frames = std::min<int64_t>(e.longueur, (GetTailleHandle(h) - kEnteteEchantillonDgit) / octets);
    const Rect &v = sVue.rect;
    const double echelle = (double)(v.bottom - v.top) / (double)(1 << e.nbBits);
    const int32_t c = (v.top + v.bottom) / 2;
    const int32_t pas = std::max<int32_t>((int32_t)n, 1);
    const uint8_t *d = (const uint8_t *)*h + kEnteteEchantillonDgit;
    for (int32_t x = r->left; x < r->right && f >= 0 && f < frames; x++) {
        int32_t mini = INT32_MAX, maxi = INT32_MIN;
        for (int64_t k = f; k <= f + pas && k < frames; k++) {
            int32_t s;
            if (octets == 2) {
                int16_t w;
                memcpy(&w, d + k * 2, 2);
                s = w;
            } else {
                s = d[k];
            }
            mini = std::min(mini, s);
            maxi = std::max(maxi, s);
        }
        const auto y = [&](int32_t s) {
            return (int16_t)(octets == 2 ? c - s * echelle : v.bottom - s * echelle);
        };
        Ligne((int16_t)x, y(maxi), (int16_t)x, y(mini));
        f += pas;
    }
}

void DessineVueSample(DialogPtr dialogue, int16_t item)
{
    if (dialogue)
        GetRectItem(dialogue, item, &sVue.rect);
    const Rect v = sVue.rect;
    if (!GetEtatEditionSamples()->ensemble)
        return;
    PenNormal();
    RGBForeColor(&kFond);
    PaintRect(&v);
    RGBForeColor(&kGrille);
    for (int16_t x = (int16_t)(v.left + kPasGrille); x < v.right; x += kPasGrille)
        Ligne(x, v.top, x, (int16_t)(v.bottom - 1));
    const int16_t c = (int16_t)((v.top + v.bottom) / 2);
    for (int16_t d = kPasGrille; c - d >= v.top || c + d < v.bottom; d += kPasGrille) {
        if (c - d >= v.top)
            Ligne(v.left, (int16_t)(c - d), (int16_t)(v.right - 1), (int16_t)(c - d));
        if (c + d < v.bottom)
            Ligne(v.left, (int16_t)(c + d), (int16_t)(v.right - 1), (int16_t)(c + d));
    }
    RGBForeColor(&kCentre);
    Ligne(v.left, c, (int16_t)(v.right - 1), c);
    RGBForeColor(&kNoir);
    _FrameRect(&v);
    Handle h = Courant();
    if (h) {
        const EtatEditionSamples *e = GetEtatEditionSamples();
        Rect onde = v;
        onde.bottom = (int16_t)(onde.bottom - kHauteurMarques);
        const int16_t xDepart = PositionVersX((int32_t)e->positionDepart);
        if (xDepart >= 1 && xDepart - 1 > v.left) {
            Rect zone = {v.top, v.left, v.bottom, (int16_t)std::min<int32_t>(xDepart - 1, v.right)};
            RGBForeColor(&kZoneAvantDepart);
            PaintRect(&zone);
        }
        const float z = GetZoomVue();
        if (sVue.superpose) {
            const int32_t a = std::max<int32_t>(e->selectionDebut - 20 * (int32_t)z, 0);
            RGBForeColor(&kOndeSuperposee);
            DessineOndeSample(h, a, z, &onde);
            const int16_t x = (int16_t)(v.left + (e->selectionDebut - a) / (int32_t)z);
            Ligne(x, onde.top, x, (int16_t)(onde.bottom - 1));
        }
        RGBForeColor(&kOnde);
        DessineOndeSample(h, PremiereFrameVue(), z, &onde);
        if (e->selectionFin > e->selectionDebut && e->selectionFin >= 0) {
            Rect s = {(int16_t)(v.top + 1), std::max<int16_t>(0, std::min(PositionVersX(e->selectionDebut), v.right)),
                      (int16_t)(v.bottom - 1), std::max<int16_t>(0, std::min(PositionVersX(e->selectionFin), v.right))};
            TeloInvertRect(&s);
        }
        DessineMarqueBoucle((int32_t)e->debutBoucle, false);
        DessineMarqueBoucle((int32_t)e->finBoucle, true);
        if (xDepart >= 1) {
            RGBForeColor(&kMarqueDepart);
            for (int16_t dy = 0; dy < 6; dy++)
                Ligne((int16_t)(xDepart - 3 + dy / 2), (int16_t)(v.top + dy), (int16_t)(xDepart + 3 - dy / 2),
                      (int16_t)(v.top + dy));
        }
        sVue.maxAscenseur = MaxAscenseurVue();
    }
    RGBBackColor(&kBlanc);
    RGBForeColor(&kNoir);
}
