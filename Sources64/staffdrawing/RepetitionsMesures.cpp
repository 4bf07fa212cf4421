// Multi-bar repeat signs. The sign's size, offsets and count text come from
// the repeat-sign values of the current graphic setup (ReglagesNumero and
// its style): horizontal offset, sign offset, count offset, count size in
// sixteenths of a line spacing, size percent.
#include "RepetitionsMesures.h"

#include "BREPOBJ.h"
#include "ColorManager.h"
#include "DrawText.h"
#include "Pictures.h"
#include "Polygons.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "QuickDrawText.h"
#include "ReglagesGraphiques.h"
#include "SDESSIN.h"
#include "SDESSIN.h"
#include "SRESOLUT.h"
#include "Shapes.h"
#include "UTFText.h"

// Both public draw calls share one routine that takes the sign's picture from a two-slot cache,
// scales it into a square and writes the count over it. A picture is recorded on first demand in a
// scratch port, its slashes made from one polygon moved sideways. Size, offsets and font are read
// from the graphic setup at each draw, so a changed setup needs no new picture.
enum {
    kCadreRepetition = 1000,
    kCoteSigne = 30,               // 72-dpi units at 100 %
    kPoliceChiffreDefaut = 20,
    kFaceChiffreDefaut = 1,
    kDecalageSigne = 1,            // in ReglagesNumero
    kDecalageChiffre = 2,
    kTailleChiffre = 3,
    kPourcentageSigne = 4
};

static Handle sPictureDeux, sPictureQuatre;

// One slash, painted at each horizontal offset in turn.
static void PeintBarres(const int16_t *decalages, int n)
{
    PolyHandle barre = OpenPoly();
    _MoveTo(150, 632);
    _LineTo(278, 632);
    _LineTo(680, 214);
    _LineTo(552, 214);
    _LineTo(150, 632);
    ClosePoly();
    if (!barre)
        return;
    int16_t decalage = 0;
    for (int i = 0; i < n; i++) {
        // OffsetPoly moves relative to the last place while the table is absolute, so the
        // difference is applied: -180, 0, 180, 360 become moves of -180, 180, 180, 180.
        OffsetPoly(barre, (int16_t)(decalages[i] - decalage), 0);
        decalage = decalages[i];
        PaintPoly(barre);
    }
    KillPoly(barre);
}

static Handle ConstruitPicture(Boolean quatre)
{
    GrafPtr avant = GetPortMesure();
    // The classic shape calls below record only into a QuickDraw picture:
    // a scratch port in float mode would leave the picture empty.
    const uint8_t modeAvant = TeloSetQDLegacy(1);
    RgnHandle clip = NewRgn();
    if (clip)
        GetClip(clip);
    Rect cadre;
    _SetRect(&cadre, 0, 0, kCadreRepetition, kCadreRepetition);
    // Set before recording starts: a wide-open clip can overflow and turn empty when a QuickDraw
    // picture is played back scaled.
    ClipRect(&cadre);
    Handle pic = OpenPicture(&cadre);
    PenPat(&qd.black);
    ForeColor(kTeloBlackColor);
    BackColor(kTeloWhiteColor);
    Rect point1, point2;
    if (quatre) {
        static const int16_t kDecalages[] = {-180, 0, 180, 360};
        PeintBarres(kDecalages, 4);
        _SetRect(&point1, 62, 246, 182, 366);
        _SetRect(&point2, 870, 496, 990, 616);
    } else {
        static const int16_t kDecalages[] = {0, 200};
        PeintBarres(kDecalages, 2);
        _SetRect(&point1, 242, 246, 362, 366);
        _SetRect(&point2, 700, 496, 820, 616);
    }
    PaintOval(&point1);
    PaintOval(&point2);
    if (pic)
        ClosePicture();
    TeloSetQDLegacy(modeAvant);
    // The clip goes back while the scratch port is still current; the caller's port returns last,
    // or it would receive the scratch port's clip.
    if (clip) {
        SetClip(clip);
        DisposeRgn(clip);
    }
    _SetPort(avant);
    return pic;
}

Handle GetPictureRepetition(int16_t nbMesures)
{
    Handle *cache = nbMesures == 2 ? &sPictureDeux : nbMesures == 4 ? &sPictureQuatre : nullptr;
    if (!cache)
        return nullptr;
    // A failed recording leaves the slot null, so the next call tries again.
    if (!*cache)
        *cache = ConstruitPicture(nbMesures == 4);
    return *cache;
}

static void DessineRepetition(PorteeHdl portee, int16_t nbMesures, int16_t x, int16_t y)
{
    Handle pic = GetPictureRepetition(nbMesures);
    if (!portee)
        return;
    const ReglagesGraphiques &g = ReglagesGraphiquesCourants;
    // Without resolution scaling, 50 percent gives a side of 15; the half is cut to 7, so the
    // square is 14 wide and stays symmetric about x.
    const int32_t cote = (int32_t)((float)g.ReglagesNumero[kPourcentageSigne] * (float)EchelleResolution(kCoteSigne) *
                                   0.01f);
    const int32_t demi = cote / 2;
    Rect carre;
    _SetRect(&carre, (int16_t)(x - demi), (int16_t)(y - demi), (int16_t)(x + demi), (int16_t)(y + demi));
    // The count is placed from this square's top, so the sign offset moves sign and count
    // together.
    _OffsetRect(&carre, 0, (int16_t)EchelleResolution(g.ReglagesNumero[kDecalageSigne]));
    if (pic)
        DrawUTFPicture(pic, &carre);
    ForeColor(kTeloBlackColor);
    BackColor(kTeloWhiteColor);
    const StyleTexte &style = g.StyleNumero;
    const int16_t police = style.police ? style.police : (int16_t)kPoliceChiffreDefaut;
    // The style's face counts only together with a style font; font 0 takes both defaults.
    const int16_t face = style.police ? style.face : (int16_t)kFaceChiffreDefaut;
    // A setting of 32 with a line spacing of 8 gives size 16.
    SetPoliceTailleStyle(police, face,
                         (float)g.ReglagesNumero[kTailleChiffre] * 0.0625f * (*portee)->interligneFenetre);
    // Room for one digit only, which holds for the counts 2 and 4 passed here.
    const char texte[2] = {(char)('0' + nbMesures), 0};
    const int16_t largeur = TextWidth(texte, 0, 1);
    _MoveTo((int16_t)((carre.left + carre.right - largeur) / 2),
            (int16_t)(carre.top + EchelleResolution(g.ReglagesNumero[kDecalageChiffre]) - EchelleResolution(4)));
    _DrawText(texte, 0, 1);
}

void DessineRepetitionDeuxMesures(PorteeHdl portee, int16_t x, int16_t y) { DessineRepetition(portee, 2, x, y); }

void DessineRepetitionQuatreMesures(PorteeHdl portee, int16_t x, int16_t y) { DessineRepetition(portee, 4, x, y); }
