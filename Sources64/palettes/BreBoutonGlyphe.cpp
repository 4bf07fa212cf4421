// The symbol palettes' button drawing: background, then a glyph with its
// shadow, an image, an italic text or a tuplet figure.
#include "BreBoutonGlyphe.h"

#include "BreAlertes.h"
#include "BreStyles.h"
#include "ColorManager.h"
#include "DrawText.h"
#include "ExtendedTE.h"
#include "PortText.h"
#include "QuickDraw.h"
#include "QuickDrawText.h"
#include "SDESSIN.h"
#include "SIMAGES.h"
#include "SPOLMUSI.h"
#include "Shapes.h"
#include "TeloAntiAlaisDraw.h"
#include "TextState.h"

#include <cstdio>
#include <cstring>

namespace {

// Every button is drawn by DessineBoutonGlyphe, which paints the background, picks a drawing
// branch from the code's range and then puts back the port's font, size, face and pen. The glyph
// branch relies on the font it has set in the port, whereas the text and tuplet branches pass
// their own StyleTexte. The helpers leave the pen colour black or as the text call left it, so the
// entry point sets black again before it returns.
enum { kCouleurNoir = 33, kListeTextesBoutons = 103, kPoliceFigureNolet = 20 };

// One line of a tuplet figure, centred in the rectangle.
void DessineLigneFigure(const char *texte, const Rect *rect, const StyleTexte *style)
{
    DessineTexteStyle72(texte, (int32_t)strlen(texte), rect, 0, style, teJustCenter, 0, 1);
}

void Noir(void)
{
    const RGBColor noir = {0, 0, 0};
    RGBForeColor(&noir);
}

} // namespace

void DessineGlypheOmbre(uint16_t code, int16_t couleur, float x, float y)
{
    // The low byte picks the glyph, so 302 gives 46 (the full stop) and 300 gives 44; the high
    // part only selects how it is doubled.
    const int16_t c = (int16_t)(code % 256);
    FMoveTo(x, y);
    SetForeColor(couleur);
    DrawChar(c);
    // This test must come before the one for codes above 255, which would catch 302 too and set
    // the dots by half a glyph width instead of a fixed gap of 2 pixels.
    if (code == kCodeBoutonDoublePoint) {
        Move(2, 0);
        DrawChar(c);
        Noir();
        // FMoveTo restarts each pass at the same point, so the second pass covers the first
        // instead of running on to the right.
        for (int fois = 0; fois < 2; fois++) {
            FMoveTo(x - 1, y - 1);
            DrawChar(c);
            Move(2, 0);
            DrawChar(c);
        }
        return;
    }
    if (code > 255) {
        // The second glyph half a glyph width to the right of the first:
        // the pen stands after the first glyph, so it steps back by half.
        const int16_t demi = (int16_t)(CharWidth((char)c) / 2);
        Move((int16_t)-demi, 0);
        DrawChar(c);
        Noir();
        for (int fois = 0; fois < 2; fois++) {
            FMoveTo(x - 1, y - 1);
            DrawChar(c);
            Move((int16_t)-demi, 0);
            DrawChar(c);
        }
        return;
    }
    Noir();
    FMoveTo(x - 1, y - 1);
    DrawChar(c);
    FMoveTo(x - 1, y - 1);
    DrawChar(c);
}

void DessineTexteBouton(uint16_t code, const Rect *rect, int16_t dx, int16_t dy, int16_t police, int16_t taille)
{
    if (!rect)
        return;
    const char *texte = GetIndChaineUTF(kListeTextesBoutons, (int16_t)(code - kCodeBoutonTexte));
    Rect r = *rect;
    // Only the top and left edges move; the right and bottom stay, so with dx = 4 the middle of
    // the centring width shifts by 2.
    r.top = (int16_t)(r.top + dy);
    r.left = (int16_t)(r.left + dx);
    StyleTexte style = {};
    style.police = police;
    style.face = 2; // italic
    style.taille = taille;
    DessineTexteStyle72(texte, (int32_t)strlen(texte), &r, 0, &style, teJustCenter, 0, 1);
}

void DessineFigureNolet(uint16_t code, const Rect *rect, int16_t taille)
{
    if (!rect)
        return;
    const int32_t n = code - kCodeBoutonNolet;
    // The layout is drawn for size 54 and scaled by taille / 54, each measure cut to whole pixels.
    // Size 40 gives s = 0.74: text size 7, first line from top + 1 to top + 7, and 6 pixels from
    // line to line.
    const float s = taille * 0.018518519f;
    StyleTexte style = {};
    style.police = kPoliceFigureNolet;
    style.face = 1 | 2; // bold italic
    style.taille = (int16_t)(10 * s);
    Rect r = *rect;
    r.top = (int16_t)(rect->top + (int16_t)(2 * s));
    r.bottom = (int16_t)(rect->top + (int16_t)(10 * s));
    char texte[16];
    // Code 3302 leaves n = 302, drawn as 3, a colon and 2.
    snprintf(texte, sizeof texte, "%d", (int)(n / 100));
    DessineLigneFigure(texte, &r, &style);
    const int16_t pas = (int16_t)(9 * s);
    _OffsetRect(&r, 0, pas);
    DessineLigneFigure(":", &r, &style);
    _OffsetRect(&r, 0, pas);
    snprintf(texte, sizeof texte, "%d", (int)(n % 100));
    DessineLigneFigure(texte, &r, &style);
}

float DessineBoutonGlyphe(uint16_t code, uint8_t enfonce, Rect rect, int16_t police, float dx, float dy, float taille)
{
    if (!qd.thePort)
        return 0;
    PenState stylo;
    GetPenState(&stylo);
    const int16_t policeAvant = (int16_t)qd.thePort->txFont;
    const float tailleAvant = qd.thePort->txSize;
    const int16_t faceAvant = qd.thePort->txFace;
    Noir();
    SetPoliceMusiqueTaille((uint16_t)police, taille);
    TextFace(0);
    DessineFondDialogue(&rect, enfonce ? 1 : 0);
    float resultat = 0;
    const float largeurRect = (float)(rect.right - rect.left);
    if (code <= 999) {
        const char c = (char)(code % 256);
        if (enfonce) {
            // The pressed glyph is centred with the whole-pixel width and the released one with
            // the fractional width, which is cut to a whole number only for the answer. In a
            // rectangle 40 wide, a 12-wide glyph starts 14 pixels in when released and 15 when
            // pressed. For doubled codes the width is still that of a single glyph.
            const int16_t w = CharWidth(c);
            const float x = (largeurRect - w) * 0.5f + rect.left + 1 + dx;
            DessineGlypheOmbre(code, kCouleurOmbreEnfonce, x, rect.bottom + dy + 1);
            resultat = w;
        } else {
            const float w = FCharWidth(c);
            const float x = (largeurRect - w) * 0.5f + rect.left + dx;
            DessineGlypheOmbre(code, kCouleurOmbreRelache, x, rect.bottom + dy);
            resultat = (float)(int32_t)w;
        }
    } else if (code < kCodeBoutonTexte) {
        Rect r = rect;
        // The image moves by whole pixels: the casts drop the fraction, so 1.7 moves it by 1.
        _OffsetRect(&r, (int16_t)dx, (int16_t)dy);
        DessineImageId(&r, (int16_t)(code - kCodeBoutonImage), 1);
    } else if (code < kCodeBoutonNolet) {
        DessineTexteBouton(code, &rect, (int16_t)dx, (int16_t)dy, police, (int16_t)taille);
    } else {
        DessineFigureNolet(code, &rect, (int16_t)taille);
    }
    Noir();
    TextFont(policeAvant);
    TextSize(tailleAvant);
    TextFace(faceAvant);
    SetPenState(&stylo);
    return resultat;
}
