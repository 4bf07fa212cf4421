// The custom items of the fragment recording dialogs.
#include "BreDialogueSamplesVoix.h"

#include "BreItems.h"
#include "BreSamplesVoix.h"
#include "ColorManager.h"
#include "QuickDraw.h"
#include "Regions.h"
#include "SCVTDGIT.h"
#include "Shapes.h"
#include "SkinBrushes.h"
#include "ExtendedTEDraw.h"
#include "ExtendedTE.h"
#include "TextState.h"

#include <string.h>

namespace {

void Couleur(uint16_t r, uint16_t g, uint16_t b)
{
    const RGBColor c = {r, g, b};
    RGBForeColor(&c);
}

const int16_t kPoliceStatut = 20;

} // namespace

void DessineFormeOnde(const Rect *r, Handle sample)
{
    const int32_t n = NbEchantillonsSample(sample);
    const int32_t w = r->right - r->left;
    if (!sample || w <= 0)
        return;
    const int32_t k = n / w;
    const double echelle = (double)(r->bottom - r->top) / 32767.0;
    const int32_t milieu = (r->top + r->bottom) / 2;
    const int16_t *s = EchantillonsSample(sample);
    _MoveTo(r->left, (int16_t)milieu);
    for (int32_t x = 0; x < w; x++) {
        int32_t haut = 0, bas = 0;
        for (int32_t i = x * k; i < (x + 1) * k && i < n; i++) {
            if (s[i] > haut)
                haut = s[i];
            if (s[i] < bas)
                bas = s[i];
        }
        const int16_t h = (int16_t)(r->left + x);
        _MoveTo(h, (int16_t)(milieu - haut / 2 * echelle));
        _LineTo(h, (int16_t)(milieu - bas / 2 * echelle));
    }
}

void DessineOndeRect(const Rect *r)
{
    RgnHandle clip = NewRgn();
    GetClip(clip);
    ClipRect(r);
    const RGBColor fond = {0, 0, 20480};
    RGBBackColor(&fond);
    EraseRect(r);
    Couleur(65000, 65000, 65000);
    _MoveTo((int16_t)(r->left + 1), (int16_t)(r->bottom - 2));
    _LineTo((int16_t)(r->left + 1), (int16_t)(r->top + 1));
    _LineTo((int16_t)(r->right - 2), (int16_t)(r->top + 1));
    Couleur(30000, 30000, 30000);
    _LineTo((int16_t)(r->right - 2), (int16_t)(r->bottom - 2));
    _LineTo((int16_t)(r->left + 1), (int16_t)(r->bottom - 2));
    _FrameRect(r);
    const int32_t w = r->right - r->left;
    if (!SampleSaisie) {
        if (SampleReference) {
            Couleur(0, 65535, 0);
            DessineFormeOnde(r, SampleReference);
        }
    } else {
        const int32_t n = NbEchantillonsSample(SampleSaisie);
        const int16_t k = w > 0 ? (int16_t)(n / w) : 0;
        if (EnveloppeSample && k > 0) {
            Couleur(0, 0, 65535);
            const int32_t hauteur = r->bottom - r->top;
            for (int32_t i = 0; i < NbTramesEnveloppe; i++) {
                const int32_t e = EnveloppeSample[i];
                if (e == 0)
                    continue;
                int32_t y = (int32_t)((int64_t)e * hauteur / 110000 + 1);
                if (y > hauteur)
                    y = hauteur;
                Rect b = {(int16_t)(r->bottom - y), (int16_t)(r->left + 256 * i / k), r->bottom,
                          (int16_t)(r->left + 256 * (i + 1) / k)};
                PaintRect(&b);
            }
        }
        Couleur(65535, 0, 0);
        DessineFormeOnde(r, SampleSaisie);
        if (DebutSelection >= 0 && w > 0 && n / w > 0) {
            const int32_t pas = n / w;
            Rect s = {(int16_t)(r->top + 4), (int16_t)(r->left + DebutSelection / pas), (int16_t)(r->bottom - 4),
                      (int16_t)(r->left + FinSelection / pas)};
            _InvertRect(&s);
        }
    }
    SetClip(clip);
    DisposeRgn(clip);
    ForeColor(kTeloBlackColor);
    BackColor(GetCouleurFondStd());
}

void DessineItemOnde(DialogPtr dialogue, int16_t item)
{
    GrafPtr avant;
    GetPort(&avant);
    _SetPort(GetDialogPort(dialogue));
    Rect r;
    GetRectItem(dialogue, item, &r);
    DessineOndeRect(&r);
    _SetPort(avant);
}

void DessineItemStatut(DialogPtr dialogue, int16_t item)
{
    GrafPtr avant;
    GetPort(&avant);
    _SetPort(GetDialogPort(dialogue));
    Rect r;
    GetRectItem(dialogue, item, &r);
    BackColor(GetCouleurFondStd());
    EraseRect(&r);
    TextFont(kPoliceStatut);
    TextSize(24);
    TextBoxUTF(TexteStatut, (int32_t)strlen(TexteStatut), &r, teJustCenter);
    TextFont(0);
    TextSize(9);
    ForeColor(kTeloBlackColor);
    _SetPort(avant);
}
