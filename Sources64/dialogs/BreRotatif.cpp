// Rotary knobs. The knob is a user pane whose title holds its activity
// ("" without box, "1" on, "0" off) and whose tagged data hold its title
// and end labels (UTF-8); its reference constant is 'ROTA'. The dial is one
// shared image (the theme's knob, the hand-drawn dial or picture 140) on
// which the pointer is painted at the value's angle, from a quarter turn
// past the bottom (the minimum) clockwise to three quarters past (the
// maximum), shadowed and resampled to the knob's size. Main thread only.
#include "BreRotatif.h"
#include "BrePotard.h"

#include "BreAlertes.h"
#include "BreHorloge.h"
#include "BreItems.h"
#include "BrePalettes.h"
#include "BreRessources.h"
#include "BreSouris.h"
#include "BreStyles.h"
#include "BreValeurControle.h"
#include "SDESSIN.h"

#include "Appearance.h"
#include "BackingScale.h"
#include "Compositing.h"
#include "DrawPicture.h"
#include "Offscreen.h"
#include "OffscreenBlur.h"
#include "OffscreenOpacity.h"
#include "OffscreenPixels.h"
#include "OffscreenResample.h"
#include "ColorManager.h"
#include "ThemeState.h"
#include "CompatAccessors.h"
#include "ControlData.h"
#include "ControlDefs.h"
#include "DialogPlacement.h"
#include "Memory.h"
#include "MouseKeys.h"
#include "Polygons.h"
#include "QuickDraw.h"
#include "QuickDrawText.h"
#include "Regions.h"
#include "Resources.h"
#include "Shapes.h"
#include "TextState.h"
#include "WindowProc.h"
#include "Windows.h"
#include "BreJukeboxLecture.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Builds, draws and tracks a rotary control made from a Control Manager user pane. InstalleRotatif
// parses a resource and passes it to CreeRotatif, which attaches DessineRotatif, SuitRotatif and
// TesteRotatif to the control; these read what they need back from the control, and
// PlanRotatifRect gives all three the same layout. Dragging turns a mouse point into an angle and
// then a value through ValeurRotatifPas, while drawing turns the value back into an angle. The
// image in sEtat is made at first use, copied for each drawing and kept until
// LibereBoutonsRotatifs.
const uint32_t kFonctionsRotatif = 34; // user pane that tracks
const ResType kTagTitre = TELO_FOURCC('R', 'T', 'I', 'T');
const ResType kTagMinimum = TELO_FOURCC('R', 'M', 'I', 'N');
const ResType kTagMaximum = TELO_FOURCC('R', 'M', 'A', 'X');
// Part code that TesteRotatif and SuitRotatif return for a hit; 0 means none.
const int16_t kReponseRotatif = 7;
const int16_t kTailleDefaut = 11;
const int16_t kEffetTexteControle = 127;
const int16_t kFaceGras = 1;
// This is 180 / 3.14, slightly more than the exact 57.2958, so a half turn comes out as about
// 180.09 degrees.
const double kDegresParRadian = 57.324840764331206;

// The shared drawing state: the knob image (black made transparent), the
// pointer's shape and colour, and the drop shadow.
struct EtatRotatifs {
    Offscreen *image = nullptr;
    bool parametres = false;
    bool main = false;  // the theme is drawn by hand (noted only without a theme image)
    int16_t forme = 0;  // 0 arrow, 1 disc
    // Lengths in percent of half the image's side: distance of the tip from the centre, distance
    // of the back corners, half the width at the back, and how far the notch lies beyond the
    // corners. A disc uses the first two as its outer and inner edges.
    int16_t s[4] = {98, 40, 30, 10};
    RGBColor pointeur = {0xFFFF, 0, 0};
    int16_t ombre[2] = {0, 0}; // offset, opacity (percent)
} sEtat;

const int16_t kPictureRotatif = 140;
const int16_t kCoteImageMain = 200;


// Theme font 5 at 10/11 of its size.
void GetPoliceControle(int16_t *police, int16_t *taille) { PoliceControleTheme(police, taille, kTailleDefaut); }

// The grey depends on the control's highlight, not on the title that Actif reads, so a knob
// switched off by its box keeps black text. Dark mode gives white in both cases.
void StyleRotatif(ControlHandle c, int16_t face, StyleTexte *s)
{
    memset(s, 0, sizeof *s);
    GetPoliceControle(&s->police, &s->taille);
    s->face = face;
    const bool actif = (*c)->contrlHilite < kControlInactiveQuiet;
    if (TeloIsDarkMode())
        s->couleur = RGBColor{0xFFFF, 0xFFFF, 0xFFFF};
    else
        s->couleur = actif ? RGBColor{0, 0, 0} : RGBColor{0x8000, 0x8000, 0x8000};
}

int16_t LargeurTexteUTF(const char *utf)
{
    TexteControleSauve garde;
    int16_t police, taille;
    GetPoliceControle(&police, &taille);
    TextFont(police);
    TextSize(taille);
    TextFace(0);
    // Rounded up so that a fraction of a pixel does not cut the text. The width is that of the
    // plain face and does not hold for the bold title.
    return (int16_t)ceilf(TeloUTFStringWidth(utf));
}

void TexteData(ControlHandle c, ResType tag, char *texte)
{
    texte[0] = 0;
    Size n = 0;
    // One byte is held back for the closing zero. A tag that was never set reads as an empty text,
    // and the length is bounded on both sides before it serves as an index, since the reported
    // size may exceed what was asked for.
    if (GetControlData(c, 0, tag, kTailleTexteRotatif - 1, texte, &n) != noErr)
        n = 0;
    if (n < 0)
        n = 0;
    if (n > kTailleTexteRotatif - 1)
        n = kTailleTexteRotatif - 1;
    texte[n] = 0;
}

bool AvecBoite(ControlHandle c)
{
    char titre[kTailleTexteRotatif];
    TeloGetControlTitle(c, titre, 0);
    return titre[0] != 0;
}

bool Actif(ControlHandle c)
{
    char titre[kTailleTexteRotatif];
    TeloGetControlTitle(c, titre, 0);
    // A knob without box has an empty title and therefore counts as on.
    return titre[0] == 0 || titre[0] == '1';
}

ControlHandle ControleItem(DialogPtr dialogue, int16_t item)
{
    ControlHandle c = nullptr;
    if (!dialogue || GetDialogItemAsControl(dialogue, item, &c) != noErr)
        return nullptr;
    return c;
}

Boolean RectValeur(ControlHandle c, Rect *rect)
{
    PlanRotatif p;
    // Worked out afresh at each call, so the editor gets the right place even after the control
    // has moved.
    PlanRotatifRect(&(*c)->contrlRect, AvecBoite(c), &p);
    *rect = p.valeur;
    return true;
}

int32_t DessineEdition(ControlHandle c, int16_t partie)
{
    DessineRotatif(c, partie);
    return 0;
}

// The port of the knob's window for the life of the object.
struct PortRotatif {
    GrafPtr avant = nullptr;
    explicit PortRotatif(ControlHandle c)
    {
        GetPort(&avant);
        // A missing control or owner leaves the current port in place; the destructor sets the
        // saved port back in either case.
        if (c && *c && (*c)->contrlOwner)
            _SetPort(CarboniseGetWindowPort((*c)->contrlOwner));
    }
    ~PortRotatif() { _SetPort(avant); }
};

void DessineBoite(const Rect *boite, bool croix)
{
    const RGBColor blanc = {0xFFFF, 0xFFFF, 0xFFFF}, noir = {0, 0, 0};
    RGBForeColor(&blanc);
    PaintRect(boite);
    RGBForeColor(&noir);
    _FrameRect(boite);
    if (croix) {
        _MoveTo(boite->left, boite->top);
        // The pen hangs below and to the right of its point, so the last pixel inside the box is
        // at right - 1, bottom - 1.
        _LineTo((int16_t)(boite->right - 1), (int16_t)(boite->bottom - 1));
        _MoveTo(boite->left, (int16_t)(boite->bottom - 1));
        _LineTo((int16_t)(boite->right - 1), boite->top);
    }
}

} // namespace

// Resource ---------------------------------------------------------------------

Boolean LitDescriptionRotatif(const uint8_t *o, Size taille, DescriptionRotatif *d)
{
    if (!o || !d || taille < 1)
        return false;
    memset(d, 0, sizeof *d);
    Size p = 0;
    auto Compte = [&](char *sortie) {
        // Reads a counted string at p and moves p past it. It fails when the length byte or the
        // text would run beyond the data; the output needs room for 255 bytes and a zero.
        if (p >= taille)
            return false;
        const uint8_t n = o[p];
        if (p + 1 + n > taille)
            return false;
        memcpy(sortie, o + p + 1, n);
        sortie[n] = 0;
        p += 1 + n;
        return true;
    };
    // Seven bytes follow the title: two that are skipped, the minimum and maximum as big-endian
    // words, and the flags. A title of 3 letters takes 4 bytes, so the shortest description with
    // that title is 11 bytes long.
    if (!Compte(d->titre) || p + 7 > taille)
        return false;
    p += 2; // reserved
    d->minimum = (int16_t)((o[p] << 8) | o[p + 1]);
    d->maximum = (int16_t)((o[p + 2] << 8) | o[p + 3]);
    d->drapeaux = o[p + 4];
    p += 5;
    // The labels may be left off when they are not shown.
    if (p >= taille && !(d->drapeaux & kRotatifLabels))
        return true;
    // Once any label data follow, both labels must be whole, even if the flag says they are not
    // shown.
    return Compte(d->labelMinimum) && Compte(d->labelMaximum);
}

// Geometry ---------------------------------------------------------------------

void PlanRotatifRect(const Rect *c, Boolean avecBoite, PlanRotatif *plan)
{
    const int16_t h = (int16_t)(c->bottom - c->top), w = (int16_t)(c->right - c->left);
    int16_t d;
    // A frame higher than 54 gives the knob what remains above 24 pixels of value and title,
    // limited by the width and by 40: 60 high and 50 wide gives 36. Lower frames get 30, or their
    // width when that is below 30.
    if (h > 54) {
        d = (int16_t)(h - 24);
        if (w < d)
            d = w;
        if (d > 40)
            d = 40;
    } else if (w > 29) {
        d = 30;
    } else {
        d = w < 40 ? w : (int16_t)40;
    }
    // Rounded down, so an odd diameter makes the knob one pixel narrower than high.
    const int16_t q = (int16_t)(d / 2);
    const int16_t milieu = (int16_t)(c->left + w / 2);
    plan->bouton = Rect{c->top, (int16_t)(milieu - q), (int16_t)(c->top + d), (int16_t)(milieu + q)};
    plan->valeur = Rect{plan->bouton.bottom, c->left, (int16_t)(plan->bouton.bottom + 12), c->right};
    // Without a box the rectangle is empty and _PtInRect finds no point in it.
    if (avecBoite)
        plan->boite = Rect{(int16_t)(c->top + 3), (int16_t)(c->left + 3), (int16_t)(c->top + 11), (int16_t)(c->left + 11)};
    else
        plan->boite = Rect{0, 0, 0, 0};
    // Starts 2 pixels inside the value line; DessineRotatif shortens the number's rectangle by the
    // same 2.
    plan->titre = Rect{(int16_t)(plan->valeur.bottom - 2), c->left, (int16_t)(c->bottom - 2), c->right};
}

double AngleRotatifDegres(const Rect *rect, Point p, int16_t *quart, int32_t *position)
{
    const double ch = (rect->left + rect->right) / 2.0, cv = (rect->top + rect->bottom) / 2.0;
    // Measures clockwise from straight down: below the centre is about 0, left 90, above 180 and
    // right 270. The vertical difference is reversed because v grows downwards.
    double theta = 270.0 - atan2(cv - p.v, p.h - ch) * kDegresParRadian;
    if (theta >= 360.0)
        theta -= 360.0;
    if (quart)
        *quart = (int16_t)(theta * 0.011111111);
    if (position) {
        // The factor is 10000 / 270, which spreads the positions over the arc from 45 to 315
        // degrees: 45 gives 0, 180 gives 5000 and 315 gives 10000. Points in the gap at the bottom
        // are held at the nearer end.
        double t = (theta - 45.0) * 37.03703703703704;
        *position = t < 0 ? 0 : t > 10000 ? 10000 : (int32_t)t;
    }
    return theta;
}

int32_t AngleRotatif(const Rect *rect, Point point, int16_t *quart, int16_t mort)
{
    const double theta = AngleRotatifDegres(rect, point, quart, nullptr);
    // Same scale with a gap of mort degrees centred on the bottom: 90 leaves the arc from 45 to
    // 315, and 0 uses the full turn. mort must stay below 360.
    const double t = (theta - mort / 2.0) * 10000.0 / (360 - mort);
    return t < 0 ? 0 : t > 10000 ? 10000 : (int32_t)t;
}

int32_t ValeurRotatifPas(const Rect *rect, Point point, int32_t minimum, int32_t maximum, int16_t *precedent)
{
    int16_t q = 0;
    int32_t t = 0;
    AngleRotatifDegres(rect, point, &q, &t);
    const double etendue = (double)maximum - minimum;
    double decalage;
    // Keeps the value from jumping between its ends when the mouse crosses the gap at the bottom.
    // Coming from the lower left into the right half holds the minimum; coming from the lower
    // right into the left half holds the maximum.
    if (*precedent == 0 && (q == 2 || q == 3)) {
        decalage = 0;
    } else if (*precedent == 3 && (q == 0 || q == 1)) {
        decalage = etendue;
    } else {
        // The constants multiply out to t / 10000: over 0 to 127 a position of 5000 gives 63.5,
        // which floor makes 63. The quadrant is remembered in this branch only, so a held value
        // stays held until the mouse returns to the half it left.
        decalage = (float)etendue * (float)(2.0 / (3.0 * M_PI)) * (float)(t * 3.0 * M_PI / 20000.0);
        *precedent = q;
    }
    return (int32_t)floor(minimum + decalage);
}

// Drawing ----------------------------------------------------------------------

namespace {

// The knob image: the theme's own, else the hand-drawn dial of the themes
// drawn by hand, else picture 140 at its frame's size; black becomes
// transparent. Null when none can be made.
Offscreen *CreeImageRotatif(void)
{
    GrafPtr avant;
    GetPort(&avant);
    Offscreen *image = nullptr;
    Rect aire;
    if (TeloGetAireKnob(&aire) && aire.right > aire.left && aire.bottom > aire.top) {
        const int16_t w = (int16_t)(aire.right - aire.left), h = (int16_t)(aire.bottom - aire.top);
        image = TeloCreatePortOffscreenScaled(w, h, 32, (int16_t)TeloGetDefaultBackingScale());
        if (image) {
            OffscreenCreateAlpha(image);
            _SetPort(image);
            const Rect r = {0, 0, h, w};
            // A theme knob that cannot be drawn gives null; the other two sources are not tried.
            // The former port is set back first because the one about to be closed is current.
            if (!TeloDrawKnob(&r)) {
                _SetPort(avant);
                TeloClosePortOffscreen(image);
                image = nullptr;
            }
        }
    } else {
        // ParametresRotatifs later chooses the pointer's colour and the shadow by this flag.
        sEtat.main = TeloThemeDrawByHand();
        if (sEtat.main) {
            const Rect r = {0, 0, kCoteImageMain, kCoteImageMain};
            image = OffscreenCreate(&r);
            if (image) {
                _SetPort(image);
                // The ground is black because black is made transparent at the end, which leaves
                // the dial alone.
                ForeColor(kTeloBlackColor);
                PaintRect(&r);
                const RGBColor anneau = {0xBFFF, 0xBFFF, 0xFFFF}, disque = {0x8000, 0x8000, 0x8000};
                // The dial covers half of the 200-pixel side, so its radius is 50, while the tip
                // of a default arrow lies 98 from the centre and reaches well beyond it.
                const Rect exterieur = {50, 50, 150, 150}, interieur = {60, 60, 140, 140};
                RGBForeColor(&anneau);
                PaintOval(&exterieur);
                RGBForeColor(&disque);
                PaintOval(&interieur);
            }
        } else {
            Handle pic = GetPicture(kPictureRotatif);
            if (pic && GetHandleSize(pic) >= 10) {
                const uint8_t *o = (const uint8_t *)*pic;
                auto Mot = [&](int i) { return (int16_t)((o[i] << 8) | o[i + 1]); };
                // A picture starts with a size word and then its frame as big-endian words: top at
                // 2, left at 4, bottom at 6 and right at 8, hence the 10 bytes required above. An
                // empty or reversed frame gives no image.
                const int16_t w = (int16_t)(Mot(8) - Mot(4)), h = (int16_t)(Mot(6) - Mot(2));
                const Rect r = {0, 0, h, w};
                image = w > 0 && h > 0 ? OffscreenCreate(&r) : nullptr;
                if (image) {
                    _SetPort(image);
                    ForeColor(kTeloBlackColor);
                    PaintRect(&r);
                    DrawPicture(pic, &r);
                }
            }
            if (pic)
                ReleaseResource(pic);
        }
    }
    _SetPort(avant);
    if (image)
        OffscreenCreateOpacityFromColor(image, "000000");
    return image;
}

// Shape, colour and shadow each fall back on a default of their own when the theme gives none. It
// must run after CreeImageRotatif, which sets sEtat.main.
void ParametresRotatifs(void)
{
    int16_t forme[5];
    if (TeloGetKnobArrowShape(forme)) {
        sEtat.forme = forme[0];
        for (int i = 0; i < 4; i++)
            sEtat.s[i] = forme[i + 1];
    } else {
        sEtat.forme = 0;
        const int16_t defaut[4] = {98, 40, 30, 10};
        memcpy(sEtat.s, defaut, sizeof defaut);
    }
    RGBColor c;
    if (TeloGetKnobArrowColor(&c))
        sEtat.pointeur = c;
    else if (sEtat.main)
        sEtat.pointeur = TeloIsDarkMode() ? RGBColor{0xC800, 0xC800, 0xC800} : RGBColor{0x4800, 0x4800, 0x4800};
    else
        sEtat.pointeur = RGBColor{0xFFFF, 0, 0};
    int16_t ombre[2];
    if (TeloGetKnobShadow(ombre)) {
        sEtat.ombre[0] = ombre[0];
        sEtat.ombre[1] = ombre[1];
    } else if (sEtat.main) {
        sEtat.ombre[0] = sEtat.ombre[1] = 0;
    } else {
        sEtat.ombre[0] = 8;
        sEtat.ombre[1] = 15;
    }
    sEtat.parametres = true;
}

// The pointer at the value's angle, painted into the image (current port).
void DessinePointeurImage(int16_t W, int16_t valeur, int16_t minimum, int16_t maximum)
{
    // The factor is 2 / (3 pi), so the range covers three quarters of a turn starting at pi / 4:
    // the minimum lies 45 degrees past the bottom, the middle straight up and the maximum at 315
    // degrees. Equal limits would divide by zero and get the minimum's angle.
    const double a = maximum != minimum
                         ? (valeur - minimum) / ((maximum - minimum) * 0.21220659079525908) + 0.785398163375
                         : 0.785398163375;
    const double s = sin(a), k = cos(a);
    // Both coordinates come from the width, so the image has to be square for the pointer to turn
    // about its centre.
    const double ch = W / 2.0, cv = W / 2.0;
    auto En = [&](double distance, double dh, double dv) {
        // Gives the point at a distance from the centre along the pointer, where angle 0 looks
        // down and the angle grows clockwise. dh and dv add a shift, which the callers use to step
        // sideways from the pointer's axis.
        Point p;
        p.h = (int16_t)(ch - s * distance + dh);
        p.v = (int16_t)(cv + k * distance + dv);
        return p;
    };
    RGBForeColor(&sEtat.pointeur);
    PenPat(&qd.black);
    if (sEtat.forme == 1) {
        // The disc lies between the two distances: with 98 and 40 on a side of 200, the centre is
        // 69 away and the radius 29, so it covers 40 to 98.
        const double centre = (sEtat.s[0] + sEtat.s[1]) * W * 0.0025, rayon = (sEtat.s[0] - sEtat.s[1]) * W * 0.0025;
        const Point c = En(centre, 0, 0);
        const Rect r = {(int16_t)(c.v - rayon), (int16_t)(c.h - rayon), (int16_t)(c.v + rayon), (int16_t)(c.h + rayon)};
        PaintOval(&r);
        return;
    }
    // One percent of half the side. On a side of 200 the default arrow has its tip at 98, its back
    // corners at 40 and 30 to each side, and its notch at 50.
    const double u = W * 0.005;
    const double s3 = sEtat.s[2] * u;
    const Point pointe = En(sEtat.s[0] * u, 0, 0);
    const Point gauche = En(sEtat.s[1] * u, -k * s3, -s * s3);
    const Point creux = En((sEtat.s[1] + sEtat.s[3]) * u, 0, 0);
    const Point droite = En(sEtat.s[1] * u, k * s3, s * s3);
    // The moves and lines up to ClosePoly are recorded in the polygon rather than drawn; the
    // polygon must then be released with KillPoly.
    PolyHandle poly = OpenPoly();
    if (!poly)
        return;
    _MoveTo(pointe.h, pointe.v);
    _LineTo(gauche.h, gauche.v);
    _LineTo(creux.h, creux.v);
    _LineTo(droite.h, droite.v);
    _LineTo(pointe.h, pointe.v);
    ClosePoly();
    PaintPoly(poly);
    KillPoly(poly);
}

} // namespace

void InitBoutonsRotatifs(void)
{
    // An existing image is kept even if the theme has changed since; LibereBoutonsRotatifs has to
    // run before a new one is made. After a failure the image is still null, so the next call
    // tries again.
    if (sEtat.image)
        return;
    sEtat.main = false;
    sEtat.image = CreeImageRotatif();
    ParametresRotatifs();
}

void LibereBoutonsRotatifs(void)
{
    if (sEtat.image)
        TeloClosePortOffscreen(sEtat.image);
    // The image is null again and the settings are back to their defaults, so the next use builds
    // everything anew.
    sEtat = EtatRotatifs();
}

Boolean GetImageRotatif(Offscreen **image, Boolean *dessineMain)
{
    InitBoutonsRotatifs();
    // The image is lent: sEtat still owns it, and the caller must not close or paint it.
    if (image)
        *image = sEtat.image;
    if (dessineMain)
        *dessineMain = sEtat.main;
    return sEtat.image != nullptr;
}

void DessineBoutonRotatif(const Rect *rect, int16_t valeur, int16_t minimum, int16_t maximum, Boolean pointeur)
{
    if (!rect || EmptyRect(rect) || !qd.thePort)
        return;
    InitBoutonsRotatifs();
    if (!sEtat.image)
        return;
    GrafPtr port = qd.thePort;
    RGBColor encre, fond;
    GetForeColor(&encre);
    GetBackColor(&fond);
    // The pointer goes onto a copy, because the shared image serves knobs with other values.
    Offscreen *image = OffscreenDuplicate(sEtat.image);
    if (!image)
        return;
    Rect cadre;
    GetPortBounds(image, &cadre);
    const int16_t W = (int16_t)(cadre.right - cadre.left);
    if (pointeur) {
        _SetPort(image);
        DessinePointeurImage(W, valeur, minimum, maximum);
        _SetPort(port);
    }
    if (sEtat.ombre[1] != 0) {
        // Image units per unit of the target, so that the shadow looks alike at any size. For an
        // image 200 wide and a knob of 40 the ratio is 5: an offset of 8 becomes 8 image units,
        // the blur 10, and an opacity of 15 percent is raised to 29.
        const double f = (double)W / (rect->right - rect->left);
        const int16_t decalage = (int16_t)floor(sEtat.ombre[0] * f * 0.2);
        const int16_t flou = (int16_t)floor(2 * f);
        const uint16_t opacite = (uint16_t)floor(pow(sEtat.ombre[1] / 100.0, 0.65) * 100);
        uint16_t x = 0, y = 0;
        Offscreen *ombre = OffscreenDropShadow(image, decalage, decalage, 0, 0, 0, flou, opacite, &x, &y);
        if (ombre) {
            // The shadow makes the image larger. Cutting it back to the former size at x, y keeps
            // the knob from shifting or shrinking in its rectangle.
            const Rect propre = {(int16_t)y, (int16_t)x, (int16_t)(y + cadre.bottom - cadre.top),
                                 (int16_t)(x + cadre.right - cadre.left)};
            Offscreen *coupe = OffscreenCrop(ombre, &propre);
            TeloClosePortOffscreen(ombre);
            // If the shadow or the cut fails, the knob is drawn without shadow.
            if (coupe) {
                TeloClosePortOffscreen(image);
                image = coupe;
            }
        }
    }
    // Resampled in device pixels, then labelled at the port's scale.
    auto Remplace = [&](Offscreen *autre) {
        // Takes over the new image and closes the old one. A step that returns null leaves the
        // previous image in place, and the drawing goes on with it.
        if (autre) {
            TeloClosePortOffscreen(image);
            image = autre;
        }
    };
    const int32_t echelle = TeloGetPortBackingScale(port);
    if (TeloGetPortBackingScale(image) != 1)
        Remplace(OffscreenRelabelBackingScale(image, 1));
    // A knob of 40 on a port of scale 2 is resampled to 80 pixels; labelled with scale 2
    // afterwards, it measures 40 again and keeps its fine detail.
    Remplace(OffscreenSmoothResize(image, 0, (float)(rect->right - rect->left) * echelle,
                                   (float)(rect->bottom - rect->top) * echelle));
    if (echelle != 1)
        Remplace(OffscreenRelabelBackingScale(image, (int16_t)echelle));
    _SetPort(port);
    GetPortBounds(image, &cadre);
    // QuickDraw tints a bit copy with the port's colours; black on white leaves the image as it
    // is. The caller's colours are put back at the end.
    ForeColor(kTeloBlackColor);
    BackColor(kTeloWhiteColor);
    OffscreenCopyBits(image, &cadre, rect, 1);
    TeloClosePortOffscreen(image);
    _SetPort(port);
    RGBForeColor(&encre);
    RGBBackColor(&fond);
}

void DessineRotatif(ControlHandle c, int16_t)
{
    if (!c || !*c)
        return;
    PortRotatif port(c);
    TexteControleSauve garde;
    RGBColor avant;
    GetForeColor(&avant);
    PlanRotatif p;
    const bool boite = AvecBoite(c), actif = Actif(c);
    PlanRotatifRect(&(*c)->contrlRect, boite, &p);
    EffaceRectFondThemeBis(&(*c)->contrlRect);
    // A knob that is off is drawn without its pointer and, further down, without its number.
    DessineBoutonRotatif(&p.bouton, (int16_t)(*c)->contrlValue, (int16_t)(*c)->contrlMin, (int16_t)(*c)->contrlMax,
                         actif);
    char texte[kTailleTexteRotatif];
    StyleTexte style, gras;
    StyleRotatif(c, 0, &style);
    StyleRotatif(c, kFaceGras, &gras);
    TexteData(c, kTagTitre, texte);
    if (texte[0])
        DessineTexteStyle72(texte, (int32_t)strlen(texte), &p.titre, 0, &gras, 1, 0, 1);
    // The end labels share the value line with the number: the minimum at its left edge, the
    // maximum at its right edge.
    TexteData(c, kTagMinimum, texte);
    if (texte[0]) {
        Rect r = p.valeur;
        r.right = (int16_t)(r.left + LargeurTexteUTF(texte) + 2);
        DessineTexteStyle72(texte, (int32_t)strlen(texte), &r, 0, &style, 0, 0, 1);
    }
    TexteData(c, kTagMaximum, texte);
    if (texte[0]) {
        Rect r = p.valeur;
        r.left = (int16_t)(r.right - 2 - LargeurTexteUTF(texte));
        DessineTexteStyle72(texte, (int32_t)strlen(texte), &r, 0, &style, 0, 0, 1);
    }
    // Leaves before the number is drawn, so the text colour has to be restored here as well.
    if (boite && !actif) {
        DessineBoite(&p.boite, false);
        RGBForeColor(&avant);
        return;
    }
    snprintf(texte, sizeof texte, "%d", (int)(*c)->contrlValue);
    TeloSetColorTextEffect(kEffetTexteControle, (*c)->contrlHilite >= kControlInactiveQuiet ? 0 : 1);
    Rect r = p.valeur;
    r.bottom = (int16_t)(r.bottom - 2);
    const int16_t largeur = LargeurTexteUTF(texte);
    // Centres the number with a pixel to spare on each side: on a line from 0 to 50, a width of 18
    // gives a rectangle from 15 to 35.
    r.left = (int16_t)((p.valeur.left + p.valeur.right - largeur) / 2 - 1);
    r.right = (int16_t)(r.left + largeur + 2);
    DessineTexteStyle72(texte, (int32_t)strlen(texte), &r, 0, &style, 0, 0, 1);
    if (boite)
        DessineBoite(&p.boite, true);
    RGBForeColor(&avant);
}

// Tracking ---------------------------------------------------------------------

int16_t TesteRotatif(ControlHandle c, Point point)
{
    // A point outside the control gives 0, which SuitRotatif also relies on to refuse a press.
    if (!c || !*c || !_PtInRect(point, &(*c)->contrlRect))
        return 0;
    if (Actif(c))
        return kReponseRotatif;
    // An inactive knob takes a click in its box only: the box turns it on
    // again.
    PlanRotatif p;
    PlanRotatifRect(&(*c)->contrlRect, AvecBoite(c), &p);
    return AvecBoite(c) && _PtInRect(point, &p.boite) ? kReponseRotatif : 0;
}

int16_t SuitRotatif(ControlHandle c, Point depart, ControlActionProcPtr)
{
    if (!c || !*c || !TesteRotatif(c, depart))
        return 0;
    PlanRotatif p;
    const bool boite = AvecBoite(c);
    PlanRotatifRect(&(*c)->contrlRect, boite, &p);
    // The action stored in the control is used, not the one passed in. CreeRotatif stores -1,
    // which like kControlAutoTrackAction is a marker and must not be called.
    ControlActionProcPtr action = (*c)->contrlAction;
    const bool avecAction = action && action != kControlAutoTrackAction && (intptr_t)action != -1;
    if (boite && _PtInRect(depart, &p.boite)) {
        // The state changes on the press, wherever the button is released. The loop waits for the
        // release while TacheLectureIdle keeps running, and the action is not called on this path.
        SetCTitle(c, Actif(c) ? "0" : "1");
        while (StillDown()) {
            TacheLectureIdle();
            AttendPasSouris();
        }
        Draw1Control(c);
        return kReponseRotatif;
    }
    if (_PtInRect(depart, &p.valeur)) {
        // A press on the number edits it as text in that same rectangle; the action runs once the
        // editor has returned, whether or not the value changed.
        EditeValeurControle(c, RectValeur, DessineEdition, nullptr, false);
        if (avecAction)
            action(c, 0);
        return kReponseRotatif;
    }
    // No quadrant is known yet, so the first point is taken as it is, even in the gap at the
    // bottom.
    int16_t quart = -1;
    Point souris = depart;
    // The first pass uses the press point without waiting, so a click without movement sets the
    // value too. The button is tested after the value is set, which lets the last position count.
    for (bool premier = true;; premier = false) {
        if (!premier)
            AttendMouvementSouris(&souris);
        SetControl32BitValue(c, ValeurRotatifPas(&p.bouton, souris, (*c)->contrlMin, (*c)->contrlMax, &quart));
        if (avecAction)
            action(c, 0);
        if (!StillDown())
            break;
    }
    return kReponseRotatif;
}

Boolean SuitRotatifPalette(const Rect *rect, int32_t minimum, int32_t maximum, void *contexte,
                           ProcRotatifPalette procedure)
{
    Point souris;
    GetMouse(&souris);
    int16_t quart = -1;
    // Serves as the reference for the result: true means that the last value differs from the one
    // under the first point, not from the value the caller held. If the button is already up,
    // procedure is not called and the result is false.
    const int32_t premiere = ValeurRotatifPas(rect, souris, minimum, maximum, &quart);
    int32_t derniere = premiere;
    while (StillDown()) {
        // The palettes and the jukebox go on while the knob turns.
        RafraichitToutesPalettes();
        TacheFondJukebox();
        AttendMouvementSouris(&souris);
        derniere = ValeurRotatifPas(rect, souris, minimum, maximum, &quart);
        if (procedure)
            procedure(contexte, derniere, quart);
    }
    return derniere != premiere;
}

// Creation and values ------------------------------------------------------------

ControlHandle CreeRotatif(DialogPtr dialogue, int16_t item, int16_t valeur, const char *titre, int16_t minimum,
                          int16_t maximum, Boolean avecBoite, Boolean avecLabels, const char *labelMinimum,
                          const char *labelMaximum)
{
    if (!dialogue)
        return nullptr;
    InitBoutonsRotatifs();
    Rect r;
    GetRectItem(dialogue, item, &r);
    TeloMirrorRectInWindow(&r, dialogue);
    ControlHandle c = nullptr;
    if (CreateUserPaneControl(dialogue, &r, kFonctionsRotatif, &c) != noErr || !c)
        return nullptr;
    SetCTitle(c, avecBoite ? "1" : "");
    SetControlAction(c, (ControlActionProcPtr)(intptr_t)-1);
    const ControlUserPaneDrawProcPtr dessin = DessineRotatif;
    const ControlUserPaneTrackingProcPtr suivi = SuitRotatif;
    const ControlUserPaneHitTestProcPtr test = TesteRotatif;
    SetControlData(c, 0, kControlDrawProcTag, (Size)sizeof dessin, &dessin);
    SetControlData(c, 0, kControlTrackProcTag, (Size)sizeof suivi, &suivi);
    SetControlData(c, 0, kControlHitTestProcTag, (Size)sizeof test, &test);
    CarboniseSetNewControl(dialogue, item, c);
    // The limits go in before the value, because the Control Manager holds a value within the
    // limits in force.
    SetControl32BitMinimum(c, minimum);
    SetControl32BitMaximum(c, maximum);
    SetControl32BitValue(c, valeur);
    // EstRotatif recognises a knob by this mark, and the item functions below depend on it.
    CarboniseSetControlReference(c, (int64_t)kTypeRotatif);
    auto Texte = [&](ResType tag, const char *macRoman) {
        // An empty text leaves its tag unset; TexteData then returns an empty string and nothing
        // is drawn.
        if (!macRoman || !macRoman[0])
            return;
        // A MacRoman character can take up to three bytes in UTF-8, hence the factor. The
        // conversion works in place, so the whole buffer is offered to it.
        char utf[kTailleTexteRotatif * 3];
        snprintf(utf, sizeof utf, "%s", macRoman);
        ConvertitChaineEnUTF(utf, sizeof utf);
        SetControlData(c, 0, tag, (Size)strlen(utf), utf);
    };
    if (avecLabels) {
        Texte(kTagMinimum, labelMinimum);
        Texte(kTagMaximum, labelMaximum);
    }
    Texte(kTagTitre, titre);
    ShowControl(c);
    return c;
}

ControlHandle InstalleRotatif(DialogPtr dialogue, int16_t item, int16_t valeur, int16_t idRessource)
{
    Handle h = GetResource(kTypeRotatif, idRessource);
    // A missing resource gives null without a message, unlike a damaged one.
    if (!h)
        return nullptr;
    DescriptionRotatif d;
    const Boolean lu = LitDescriptionRotatif((const uint8_t *)*h, GetHandleSize(h), &d);
    // d holds its own copies of the texts, so the resource can go before the control is made.
    ReleaseResource(h);
    if (!lu) {
        Collapse("'ROTA' %d is damaged", (int)idRessource);
        return nullptr;
    }
    return CreeRotatif(dialogue, item, valeur, d.titre, d.minimum, d.maximum, (d.drapeaux & kRotatifBoite) != 0,
                       (d.drapeaux & kRotatifLabels) != 0, d.labelMinimum, d.labelMaximum);
}

ControlHandle InstalleRotatifItem(DialogPtr dialogue, int16_t item, int16_t valeur)
{
    // The number held by the dialog item serves as the id of its resource.
    return InstalleRotatif(dialogue, item, valeur, GetNombreItem(dialogue, item));
}

Boolean EstRotatif(ControlHandle c) { return c && *c && (*c)->contrlRfCon == (int64_t)kTypeRotatif; }

Boolean AideSurvolRotatif(ControlHandle) { return false; }

int16_t GetShortRotatif(DialogPtr dialogue, int16_t item)
{
    ControlHandle c = ControleItem(dialogue, item);
    // A wrong item is reported first. The value of a control of another kind is still returned
    // after that, and a missing control gives 0.
    if (!EstRotatif(c))
        Collapse("GetShortRotatif erreur");
    return c ? (int16_t)GetControl32BitValue(c) : (int16_t)0;
}

void SetShortRotatif(DialogPtr dialogue, int16_t item, int16_t valeur)
{
    ControlHandle c = ControleItem(dialogue, item);
    if (!EstRotatif(c))
        Collapse("SetShortRotatif erreur");
    if (c)
        SetControl32BitValue(c, valeur);
}

Boolean GetActiviteRotatif(DialogPtr dialogue, int16_t item)
{
    ControlHandle c = ControleItem(dialogue, item);
    if (!EstRotatif(c)) {
        // An item that is not a knob is reported and then counts as on.
        Collapse("GetActiviteRotatif erreur");
        return true;
    }
    return Actif(c);
}

void SetActiviteRotatif(DialogPtr dialogue, int16_t item, Boolean actif)
{
    ControlHandle c = ControleItem(dialogue, item);
    if (!EstRotatif(c)) {
        Collapse("SetActiviteRotatif erreur");
        return;
    }
    // The title also says whether there is a box, so writing a state into an empty one would make
    // a box appear.
    if (!AvecBoite(c))
        return;
    char titre[4];
    snprintf(titre, sizeof titre, "%c", actif ? '1' : '0');
    SetCTitle(c, titre);
    Draw1Control(c);
}

void SetTitreRotatif(ControlHandle c, const char *texte)
{
    if (!EstRotatif(c))
        return;
    char actuel[kTailleTexteRotatif];
    TexteData(c, kTagTitre, actuel);
    if (!actuel[0])
        return; // a knob made without title keeps none
    // Stored as it comes, so the text must already be UTF-8, whereas CreeRotatif converts the
    // titles it receives. Null counts as an empty text.
    SetControlData(c, 0, kTagTitre, (Size)strlen(texte ? texte : ""), texte ? texte : "");
    Draw1Control(c);
}

void SetBornesRotatif(DialogPtr dialogue, int16_t item, int16_t minimum, int16_t maximum)
{
    ControlHandle c = ControleItem(dialogue, item);
    if (!c)
        return;
    SetControl32BitMinimum(c, minimum);
    SetControl32BitMaximum(c, maximum);
    // The pointer's angle depends on the limits as well as on the value, so the knob is redrawn
    // even if its value stays the same.
    Draw1Control(c);
}

void DeplaceRotatif(ControlHandle c, int16_t h, int16_t v)
{
    if (c)
        MoveControl(c, h, v);
}
