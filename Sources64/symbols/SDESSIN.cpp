// Offscreen utilities and image effects, and the drawing kit built on them.
#include "SDESSIN.h"
#include "BreMenusPopup.h"
#include "BreSouris.h"
#include "Appearance.h"
#include "BreItems.h"
#include "BreTextData.h"
#include "ThemeState.h"
#include "Controls.h"
#include "ExtendedTEDraw.h"
#include "CompatAccessors.h"
#include "CourbesLissees.h"
#include "SCONTENU.h"
#include "BrePalettes.h"
#include "BreStyles.h"
#include "WindowProc.h"
#include "BreRecopiePicture.h"
#include "SkinBrushes.h"
#include "SIMAGES.h"
#include "Dialogs.h"
#include "BreEvenements.h"
#include "SGRAPHIXDessin.h"
#include "BrePanes.h"
#include "SGRAPHIX.h"
#include "BrePreferences.h"
#include "BreDocument.h"
#include "FichiersImages.h"
#include "BrePaletteStyleTexte.h"
#include "QuickDrawRecords.h"
#include "SPOSITIO.h"
#include "SVUEPAGE.h"
#include "TeloAntiAlaisDraw.h"
#include "UnicodeInput.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <vector>
#include "BreFiles.h"
#include "GDevices.h"
#include "DialogPlacement.h"
#include "Preferences.h"

#include "ByteOrder.h"
#include "ColorManager.h"
#include "CopyBits.h"
#include "Memory.h"
#include "MouseKeys.h"
#include "Pictures.h"
#include "QuickDraw.h"
#include "PictureBits.h"
#include "Regions.h"
#include "Resources.h"
#include "SRESOLUT.h"
#include "Shapes.h"

#include "ArithmetiqueMesures.h"
#include "BreAlertes.h"
#include "BreDocument.h"
#include "ColorManager.h"
#include "ConvertImage.h"
#include "CourbesLissees.h"
#include "BreAccesPortee.h"
#include "BreChantLecture.h"
#include "CourbesParam.h"
#include "DrawText.h"
#include "DrawPicture.h"
#include "ExtendedTEDraw.h"
#include "ExtendedTE.h"
#include "ExtendedTELayout.h"
#include "ExtendedTESelect.h"
#include "ExtendedTEStyles.h"
#include "Folders.h"
#include "OffscreenPixels.h"
#include "OffscreenTransform.h"
#include "OffscreenWorlds.h"
#include "SSELECT.h"
#include "PngCodec.h"
#include "QuickDrawText.h"
#include "SPOLMUSI.h"
#include "TeloAntiAlaisDraw.h"
#include "TextState.h"
#include "UTFText.h"
#include "SystemServices.h"
#include "EventWait.h"

#include <cmath>
#include <cstring>
#include <vector>

// One port is shared by the text measuring functions, so that setting fonts and moving the pen
// while measuring leaves the port being drawn in alone. It is created on first demand and lives
// until LiberePortMesure.
static GrafPtr sPortMesure;

// Returns null when the port cannot be created; since the static then stays null, the next call
// tries again.
GrafPtr CreePortMesure(void)
{
    if (!sPortMesure)
        sPortMesure = CarboniseCreatePort();
    return sPortMesure;
}

// Makes the measuring port current and returns the port that was current before, not the measuring
// one. The caller must hand that value back to _SetPort when it has finished. If no measuring port
// could be made, the current port stays in place and measuring happens there.
GrafPtr GetPortMesure(void)
{
    GrafPtr avant = qd.thePort;
    if (CreePortMesure())
        _SetPort(sPortMesure);
    return avant;
}

void LiberePortMesure(void)
{
    if (!sPortMesure)
        return;
    // The current port is dropped before its memory goes; otherwise qd.thePort would point at a
    // disposed port. Clearing the static afterwards lets CreePortMesure build a new one later.
    if (qd.thePort == sPortMesure)
        _SetPort(nullptr);
    CarboniseDisposePort(sPortMesure);
    sPortMesure = nullptr;
}

GrafPtr CreeOffscreenProfondeur(int16_t largeur, int16_t hauteur, int16_t profondeur)
{
    // Depth 24 and negative depths are created as 32 bits. A 24-bit request therefore gets four
    // bytes per pixel, the same size that Octets reports for 24, so row copies between the two
    // agree. The final argument asks for a scale of 1.
    if (profondeur == 24 || profondeur < 0)
        profondeur = 32;
    return TeloCreatePortOffscreenScaled(largeur, hauteur, (uint16_t)profondeur, 1);
}

// A borrowed view of a port's pixel memory: nothing here is owned, and the base address is good
// only while the port lives. Effects below use one for the source and one for the destination.
struct Pixels {
    uint8_t *base;
    // Rows may be padded, so the address of a row is base + y * ligne, not y times the width in
    // bytes.
    uint32_t ligne; // bytes per row
    int16_t largeur, hauteur;
    uint16_t profondeur;
};

// Fills the view and reports whether it can be used. A null port, a port without pixel memory and
// an empty rectangle all give false, and the fields must not be read then. This lets callers pass
// a freshly created port straight in without testing the creation first.
static Boolean GetPixels(GrafPtr port, Pixels *p)
{
    if (!port)
        return false;
    Rect r;
    p->base = (uint8_t *)TeloGetInfoOffscreen(port, &r, &p->ligne, &p->profondeur);
    p->largeur = (int16_t)(r.right - r.left);
    p->hauteur = (int16_t)(r.bottom - r.top);
    return p->base != nullptr && p->largeur > 0 && p->hauteur > 0;
}

// Bytes per pixel: 32 and 24 give 4, 16 gives 2, 8 gives 1. A depth under 8 divides down to 0, so
// code that addresses single pixels has to refuse such depths first, as TourneOffscreen90 does.
static uint16_t Octets(uint16_t profondeur) { return profondeur == 24 ? 4 : (uint16_t)(profondeur / 8); }

// Returns a new offscreen that the caller must release, or null if the source is unusable or the
// copy cannot be created.
GrafPtr DupliqueOffscreen(GrafPtr source)
{
    Pixels s, d;
    if (!GetPixels(source, &s))
        return nullptr;
    GrafPtr copie = CreeOffscreenProfondeur(s.largeur, s.hauteur, (int16_t)s.profondeur);
    if (!GetPixels(copie, &d)) {
        LibereOffscreen(&copie);
        return nullptr;
    }
    uint32_t n = (uint32_t)s.largeur * Octets(s.profondeur);
    // Rows are copied one at a time because the two ports may pad their rows differently; one
    // memcpy over the whole image would shear it when the strides differ.
    for (int16_t y = 0; y < s.hauteur; y++)
        memcpy(d.base + (size_t)y * d.ligne, s.base + (size_t)y * s.ligne, n);
    return copie;
}

// Mode 1 is a quarter turn counterclockwise, 2 a half turn, 3 a quarter turn clockwise; other
// modes return null. The source is left unchanged and the caller owns the result.
GrafPtr TourneOffscreen90(GrafPtr source, int16_t mode)
{
    Pixels s, d;
    if (mode < 1 || mode > 3 || !GetPixels(source, &s))
        return nullptr;
    if (s.profondeur != 8 && s.profondeur != 16 && s.profondeur != 24 && s.profondeur != 32)
        return nullptr;
    int16_t w = s.largeur, h = s.hauteur;
    // A quarter turn swaps width and height, a half turn keeps them.
    GrafPtr tourne = mode == 2 ? CreeOffscreenProfondeur(w, h, (int16_t)s.profondeur)
                               : CreeOffscreenProfondeur(h, w, (int16_t)s.profondeur);
    if (!GetPixels(tourne, &d)) {
        LibereOffscreen(&tourne);
        return nullptr;
    }
    uint16_t b = Octets(s.profondeur);
    for (int16_t y = 0; y < h; y++)
        for (int16_t x = 0; x < w; x++) {
            // Worked case for a source 3 wide and 2 high, pixel x = 2, y = 0 (top right): mode 1
            // sends it to (0, 0), top left; mode 2 to (0, 1), bottom left; mode 3 to (1, 2),
            // bottom right.
            int32_t dx, dy;
            if (mode == 1) {
                dx = y;
                dy = w - 1 - x;
            } else if (mode == 2) {
                dx = w - 1 - x;
                dy = h - 1 - y;
            } else {
                dx = h - 1 - y;
                dy = x;
            }
            memcpy(d.base + (size_t)dy * d.ligne + (size_t)dx * b, s.base + (size_t)y * s.ligne + (size_t)x * b, b);
        }
    return tourne;
}

// The result is set to an empty rectangle first, so a null offscreen yields zero width and height
// and callers can test the size instead of the pointer.
void GetRectOffscreen(GrafPtr offscreen, Rect *rect)
{
    if (!rect)
        return;
    *rect = Rect{0, 0, 0, 0};
    if (offscreen)
        TeloGetInfoOffscreen(offscreen, rect, nullptr, nullptr);
}

// Takes the address of the caller's pointer so that it can be cleared: a second call on the same
// variable does nothing. Other copies of the pointer are not cleared.
void LibereOffscreen(GrafPtr *offscreen)
{
    if (!offscreen || !*offscreen)
        return;
    // A port being closed must not remain current, or later drawing calls would go through a dead
    // qd.thePort.
    if (qd.thePort == *offscreen)
        _SetPort(nullptr);
    TeloClosePortOffscreen(*offscreen);
    *offscreen = nullptr;
}

// Repeats the offscreen from the rectangle's top left corner, each tile scaled to the current
// resolution. The foreground and background are left black and white on return.
void PaveOffscreenResolution(GrafPtr offscreen, const Rect *rect)
{
    if (!offscreen || !rect || !qd.thePort)
        return;
    Rect source;
    GetRectOffscreen(offscreen, &source);
    int32_t w = EchelleResolution(source.right - source.left), h = EchelleResolution(source.bottom - source.top);
    // A zero step would keep the loops below from advancing, so a tile that scales down to nothing
    // ends the call here.
    if (w <= 0 || h <= 0)
        return;
    RgnHandle clip = NewRgn();
    if (clip)
        GetClip(clip);
    // Tiles in the last row and column may stick out of the rectangle; this clip cuts them.
    ClipRect(rect);
    // CopyBits colours what it copies with the port's foreground and background; black on white
    // keeps the source colours as they are.
    ForeColor(kTeloBlackColor);
    BackColor(kTeloWhiteColor);
    for (int32_t y = rect->top; y < rect->bottom; y += h)
        for (int32_t x = rect->left; x < rect->right; x += w) {
            Rect dest = {(int16_t)y, (int16_t)x, (int16_t)(y + h), (int16_t)(x + w)};
            CopyBits(GetPortBitMapForCopyBits(offscreen), GetPortBitMapForCopyBits(qd.thePort), &source, &dest, 100,
                     nullptr);
        }
    if (clip) {
        SetClip(clip);
        DisposeRgn(clip);
    } else {
        // With no region to hold the old clip, the clip is opened to the whole port rather than
        // left at the tiled rectangle.
        ClipRect(&qd.thePort->portRect);
    }
}

// Picture pairs -------------------------------------------------------------

static GrafPtr DessinePictureOffscreen(Handle picture, const Rect &cadre, int16_t profondeur)
{
    // The frame is expected at origin (0, 0), as ChargePairePictures makes it, because it serves
    // both as the size of the port and as the drawing rectangle inside it.
    GrafPtr offscreen = CreeOffscreenProfondeur((int16_t)(cadre.right - cadre.left),
                                                (int16_t)(cadre.bottom - cadre.top), profondeur);
    if (!offscreen)
        return nullptr;
    GrafPtr avant = qd.thePort;
    _SetPort(offscreen);
    // A picture need not paint its whole frame, so the port is erased before drawing to give the
    // uncovered pixels a known colour.
    EraseRect(&offscreen->portRect);
    DrawPicture(picture, &cadre);
    _SetPort(avant);
    return offscreen;
}

// Loads an image and its mask. When both numbers are equal the mask is computed from the image by
// CreeSilhouetteOffscreen, which is the one case that uses force; otherwise the second picture is
// rendered as the mask.
Boolean ChargePairePictures(int16_t id1, int16_t id2, PairePictures *paire, Boolean masqueProfond, int16_t force)
{
    if (!paire)
        return false;
    // The pair is overwritten without being released: one that already holds offscreens must go
    // through LiberePairePictures first, or they are lost.
    memset(paire, 0, sizeof *paire);
    GrafPtr avant = qd.thePort;
    Handle p1 = GetPicture(id1);
    if (!p1)
        return false;
    Rect cadre;
    TeloGetPicFrame(p1, &cadre);
    // The frame is moved to the origin, keeping its size: a frame with left 10, top 20, right 110,
    // bottom 70 becomes 0, 0, 100, 50.
    _OffsetRect(&cadre, (int16_t)-cadre.left, (int16_t)-cadre.top);
    paire->cadre = cadre;
    paire->image = DessinePictureOffscreen(p1, cadre, 32);
    if (id2 == id1) {
        paire->masque = CreeSilhouetteOffscreen(paire->image, force);
    } else {
        Handle p2 = GetPicture(id2);
        if (!p2) {
            LibereOffscreen(&paire->image);
            ReleaseResource(p1);
            _SetPort(avant);
            return false;
        }
        Rect cadre2;
        TeloGetPicFrame(p2, &cadre2);
        _OffsetRect(&cadre2, (int16_t)-cadre2.left, (int16_t)-cadre2.top);
        // A mask 1 bit deep goes with DessinePairePicturesMasque, which uses CopyMask; one of 32
        // bits gives CopyDeepMask its intermediate levels.
        paire->masque = DessinePictureOffscreen(p2, cadre2, masqueProfond ? 32 : 1);
        ReleaseResource(p2);
    }
    ReleaseResource(p1);
    _SetPort(avant);
    // If one offscreen could not be made the result is false but the other may still be held in
    // the pair; LiberePairePictures releases it.
    return paire->image && paire->masque;
}

// Draws at natural size with the top left corner at (h, v). The image's frame is used for the mask
// too, so both pictures must have the same dimensions.
void DessinePairePicturesMasque(const PairePictures *paire, int16_t h, int16_t v)
{
    if (!paire || !paire->image || !paire->masque || !qd.thePort)
        return;
    Rect dest = paire->cadre;
    _OffsetRect(&dest, h, v);
    BackColor(kTeloWhiteColor);
    ForeColor(kTeloBlackColor);
    CopyMask(GetPortBitMapForCopyBits(paire->image), GetPortBitMapForCopyBits(paire->masque),
             GetPortBitMapForCopyBits(qd.thePort), &paire->cadre, &paire->cadre, &dest);
}

void DessinePairePicturesMasqueProfond(const PairePictures *paire, const Rect *destination)
{
    if (!paire || !paire->image || !paire->masque || !destination || !qd.thePort)
        return;
    // Image and mask rectangles are read separately, so the two may differ in size; each is fitted
    // to the destination.
    Rect source, masque;
    GetRectOffscreen(paire->image, &source);
    GetRectOffscreen(paire->masque, &masque);
    BackColor(kTeloWhiteColor);
    ForeColor(kTeloBlackColor);
    CopyDeepMask(GetPortBitMapForCopyBits(paire->image), GetPortBitMapForCopyBits(paire->masque),
                 GetPortBitMapForCopyBits(qd.thePort), &source, &masque, destination, 0, nullptr);
}

Boolean LiberePairePictures(PairePictures *paire)
{
    if (!paire)
        return true;
    LibereOffscreen(&paire->image);
    LibereOffscreen(&paire->masque);
    // Clearing the whole record leaves the pair ready for another ChargePairePictures; releasing
    // an already empty pair is harmless.
    memset(paire, 0, sizeof *paire);
    return true;
}

// Silhouettes and shadows ---------------------------------------------------

GrafPtr CreeSilhouetteOffscreen(GrafPtr source, int16_t force)
{
    // Makes a grey mask from a 32-bit image: pure black stays black, and other pixels become a
    // light grey that darkens as the pixel does. Returns null for other depths; the caller owns
    // the result.
    Pixels s, d;
    if (!GetPixels(source, &s) || Octets(s.profondeur) != 4)
        return nullptr;
    // Strength is a percentage; values below 1 select 35. Up to 100 the grey computed below stays
    // within 0 to 255.
    if (force < 1)
        force = 35;
    GrafPtr silhouette = CreeOffscreenProfondeur(s.largeur, s.hauteur, 32);
    if (!GetPixels(silhouette, &d)) {
        LibereOffscreen(&silhouette);
        return nullptr;
    }
    for (int16_t y = 0; y < s.hauteur; y++)
        for (int16_t x = 0; x < s.largeur; x++) {
            const uint8_t *p = s.base + (size_t)y * s.ligne + (size_t)x * 4;
            uint8_t *q = d.base + (size_t)y * d.ligne + (size_t)x * 4;
            uint8_t gris = 0;
            if (p[0] || p[1] || p[2]) {
                // With force 35, a pixel averaging 100 gives t = 155 * 35 / 255 = 21, then grey
                // 255 - 21 * 255 / 100 = 202. A white pixel gives t = 0 and stays 255.
                int32_t a = (p[0] + p[1] + p[2]) / 3;
                int32_t t = (int16_t)((255 - a) * force / 255);
                gris = (uint8_t)(255 - (t * 255) / 100);
            }
            q[0] = q[1] = q[2] = gris;
            q[3] = 255;
        }
    return silhouette;
}

// Multiplies the three colour bytes by facteur / 255 and leaves the fourth alone. The factor must
// lie in 0 to 255. Repeated calls compound: 200 at factor 128 becomes 100, then 50.
static void Assombrit(uint8_t *pixel, int32_t facteur)
{
    for (int k = 0; k < 3; k++)
        pixel[k] = (uint8_t)(pixel[k] * facteur / 255);
}

// Here black is the background: each source pixel that is not pure black becomes solid black in a
// white result and casts a fading diagonal shadow down and to the right. The source is not
// modified and must have four bytes per pixel.
GrafPtr CreeOmbreOffscreen(GrafPtr source, int16_t longueur, int16_t force)
{
    Pixels s, d;
    if (!GetPixels(source, &s) || Octets(s.profondeur) != 4)
        return nullptr;
    GrafPtr ombre = CreeOffscreenProfondeur(s.largeur, s.hauteur, 32);
    if (!GetPixels(ombre, &d)) {
        LibereOffscreen(&ombre);
        return nullptr;
    }
    for (int16_t y = 0; y < d.hauteur; y++)
        memset(d.base + (size_t)y * d.ligne, 255, (size_t)d.largeur * 4);
    // The multiplier next to the shape: force 40 gives 255 - 102 = 153, while force 0 gives 255,
    // which means no shadow.
    int32_t sombre = 255 - (force * 255) / 100;
    for (int16_t y = 0; y < s.hauteur; y++)
        for (int16_t x = 0; x < s.largeur; x++) {
            const uint8_t *p = s.base + (size_t)y * s.ligne + (size_t)x * 4;
            if (!p[0] && !p[1] && !p[2])
                continue;
            uint8_t *q = d.base + (size_t)y * d.ligne + (size_t)x * 4;
            q[0] = q[1] = q[2] = 0;
            if (sombre >= 255 || longueur <= 0)
                continue;
            // Number of diagonal steps before the bottom or the right edge is reached, whichever
            // is nearer.
            int32_t limite = s.hauteur - y < s.largeur - x ? s.hauteur - y : s.largeur - x;
            for (int32_t k = 1; k < limite; k++) {
                // The multiplier climbs back to 255, so the length counts tenths of a pixel. With
                // force 40 and longueur 50: k = 1 gives 153 + 1020 / 50 = 173, k = 4 gives 234, k
                // = 5 gives 255 and ends the trail.
                int32_t f = sombre + (255 - sombre) * k * 10 / longueur;
                if (f >= 255)
                    break;
                int32_t ry = y + k - 1, rx = x + k;
                if (ry >= d.hauteur || rx >= d.largeur)
                    break;
                // Shadows of neighbouring pixels multiply where they overlap. Scan order does not
                // matter for the shape itself: its pixels are set to 0, and darkening 0 leaves 0.
                Assombrit(d.base + (size_t)ry * d.ligne + (size_t)rx * 4, f);
            }
        }
    return ombre;
}

// Adds a coloured shadow to the image in place. Unlike CreeOmbreOffscreen, white is the background
// here, and the trail takes the tint of the pixel that casts it.
void OmbreOffscreen(GrafPtr offscreen, int16_t longueur, int16_t force)
{
    Pixels s, d;
    if (!GetPixels(offscreen, &s) || Octets(s.profondeur) != 4)
        return;
    // The result is built in a separate port because the source pixels are still being read while
    // trails are laid over their neighbours.
    GrafPtr copie = CreeOffscreenProfondeur(s.largeur, s.hauteur, 32);
    if (!GetPixels(copie, &d)) {
        LibereOffscreen(&copie);
        return;
    }
    for (int16_t y = 0; y < d.hauteur; y++)
        memset(d.base + (size_t)y * d.ligne, 255, (size_t)d.largeur * 4);
    for (int16_t y = 0; y < s.hauteur; y++)
        for (int16_t x = 0; x < s.largeur; x++) {
            const uint8_t *p = s.base + (size_t)y * s.ligne + (size_t)x * 4;
            if (p[0] == 255 && p[1] == 255 && p[2] == 255)
                continue;
            int32_t niveau[3];
            // The trail's starting level for each channel: a value of 55 at force 50 gives 255 -
            // 200 * 50 / 100 = 155. White channels stay at 255 and so cast nothing.
            for (int k = 0; k < 3; k++)
                niveau[k] = 255 - (255 - p[k]) * force / 100;
            Boolean blanc = niveau[0] >= 255 && niveau[1] >= 255 && niveau[2] >= 255;
            int32_t limite = s.hauteur - y < s.largeur - x ? s.hauteur - y : s.largeur - x;
            for (int32_t k = 0; k < limite; k++) {
                uint8_t *q = d.base + (size_t)(y + k) * d.ligne + (size_t)(x + k) * 4;
                for (int c = 0; c < 3; c++) {
                    // Step 0 multiplies in the pixel's own colour, later steps the fading trail.
                    // From level 155 with longueur 50, k = 1 gives 155 + 100 * 10 / 50 = 175 and k
                    // = 5 reaches 255. Beyond that the clamp to 255 makes the multiplication leave
                    // the pixel unchanged.
                    int32_t f = k == 0 ? p[c] : niveau[c] + (255 - niveau[c]) * k * 10 / (longueur > 0 ? longueur : 1);
                    q[c] = (uint8_t)(q[c] * (f < 255 ? f : 255) / 255);
                }
                // With a trail that is fully white, as at force 0, step 0 has already laid down
                // the pixel and the rest would change nothing.
                if (blanc)
                    break;
            }
        }
    // The fourth byte comes back too, and it is 255 throughout, because the working copy was
    // filled with 255 and only three channels were multiplied.
    for (int16_t y = 0; y < s.hauteur; y++)
        memcpy(s.base + (size_t)y * s.ligne, d.base + (size_t)y * d.ligne, (size_t)s.largeur * 4);
    LibereOffscreen(&copie);
}

// Repacking old direct pixel data -------------------------------------------

static CurseurPicture *sCurseur;

// The cursor is borrowed, not copied: it must outlive the reading, and its position and error flag
// are changed by Lit. Null switches the reading off.
void SetCurseurPicture(CurseurPicture *curseur) { sCurseur = curseur; }
CurseurPicture *GetCurseurPicture(void) { return sCurseur; }

// Advances the cursor by n bytes, copying them when dest is given and just skipping them when it
// is null. A request past the end moves nothing and sets the error flag, after which further reads
// on that cursor fail as well, so callers can check once at the end.
static Boolean Lit(void *dest, int32_t n)
{
    if (!sCurseur || sCurseur->erreur || n < 0 || n > sCurseur->taille - sCurseur->consommes) {
        if (sCurseur)
            sCurseur->erreur = true;
        return false;
    }
    if (dest)
        memcpy(dest, sCurseur->debut + sCurseur->consommes, (size_t)n);
    sCurseur->consommes += n;
    return true;
}

// Describes the rows that RecompressePixDataPict writes: 32-bit direct pixels, four components of
// 8 bits, packed component by component. Resolutions are 16.16 fixed point, hence the shift of 72.
static void RecritPixMap(PixMap *pm, int32_t largeur)
{
    pm->baseAddr = nullptr;
    pm->rowBytes = (uint32_t)largeur * 4;
    pm->pixMapFlag = 1;
    pm->packType = 4;
    pm->hRes = 72u << 16;
    pm->vRes = 72u << 16;
    pm->pixelType = 16;
    pm->pixelSize = 32;
    pm->cmpCount = 4;
    pm->cmpSize = 8;
}

// Reads a pixmap's rows from the cursor and, when construit is set, returns them repacked in a new
// handle owned by the caller. The pixmap fields are rewritten to match. Without construit a null
// result is normal, so success must then be judged by the cursor's error flag.
Handle RecompressePixDataPict(PixMap *pm, Boolean construit)
{
    if (!pm || !sCurseur)
        return nullptr;
    int32_t w = pm->bounds.right - pm->bounds.left;
    int32_t lignes = pm->bounds.bottom - pm->bounds.top;
    if (w <= 0 || lignes <= 0 || w > 32767) {
        RecritPixMap(pm, w > 0 ? w : 0);
        return nullptr;
    }
    Handle resultat = construit ? NewHandleMem(0, TELO_FOURCC('h', 'p', 'c', 'k')) : nullptr;
    if (construit && !resultat)
        return nullptr;
    // The top bit of rowBytes is a flag, not part of the length. The old length has to be taken
    // now, because it decides how rows are read and RecritPixMap replaces it at the end.
    uint32_t ligneOctets = pm->rowBytes & 0x7FFF;
    // Short of memory the rows are still all read, so the cursor ends after
    // the data, but nothing is built: no data rather than a stream cut
    // short or missing a row's count, and the pixmap keeps its fields.
    Boolean court = false;
    // QuickDraw stores rows shorter than 8 bytes without packing, so there is no byte count in
    // front of them.
    if (ligneOctets < 8) {
        for (int32_t y = 0; y < lignes; y++) {
            // The address is taken before Lit, which moves the cursor past the row.
            const uint8_t *ligne = sCurseur->debut + sCurseur->consommes;
            if (!Lit(nullptr, w * 4))
                break;
            if (resultat && !court && !TeloAppendPtrToHandle(ligne, resultat, w * 4))
                court = true;
        }
    } else {
        // Each row unpacked to w bytes of 255 (the opaque plane) and its
        // components; a row is never longer than 4 w bytes.
        uint8_t *ligne = (uint8_t *)NewPtr((Size)w * 4);
        // Room for the worst case of packing 4 w bytes, where flag bytes are added to data that
        // does not compress: w = 126 gives 504 bytes of data and a buffer of 512 + 8.
        uint8_t *paquet = (uint8_t *)NewPtr((Size)w * 512 / 126 + 8);
        court = resultat != nullptr && (!ligne || !paquet);
        // Zero when the row buffer is missing: the loops below then store nothing but still
        // consume the input.
        const int32_t capacite = ligne ? w * 4 : 0;
        for (int32_t y = 0; y < lignes; y++) {
            int32_t compte = 0;
            uint8_t octets[2];
            // The packed size in front of a row takes two bytes, high byte first, when the
            // unpacked row is longer than 250 bytes, and one byte otherwise.
            if (ligneOctets > 250) {
                if (!Lit(octets, 2))
                    break;
                compte = (octets[0] << 8) | octets[1];
            } else {
                if (!Lit(octets, 1))
                    break;
                compte = octets[0];
            }
            if (ligne)
                memset(ligne, 255, (size_t)w);
            // Filling starts after the opaque plane, so the unpacked components land behind it in
            // the order they are read.
            int32_t rempli = ligne ? w : 0;
            // A run needs a flag byte and at least one data byte. What is left of the count when
            // the loop ends is skipped below, so the cursor still lands on the next row.
            while (compte >= 2) {
                uint8_t code;
                if (!Lit(&code, 1))
                    break;
                compte--;
                int8_t n = (int8_t)code;
                if (pm->packType == 4) {
                    // A negative flag repeats the next byte 1 - n times: 0xFE is -2 and gives
                    // three copies. A flag of zero or more announces n + 1 literal bytes. The
                    // capacity test keeps an overlong run from writing past the row.
                    if (n < 0) {
                        uint8_t v;
                        if (n == -128 || !Lit(&v, 1))
                            break;
                        compte--;
                        for (int32_t k = 0; k < 1 - n && rempli < capacite; k++)
                            ligne[rempli++] = v;
                    } else {
                        int32_t m = n + 1;
                        const uint8_t *src = sCurseur->debut + sCurseur->consommes;
                        if (!Lit(nullptr, m))
                            break;
                        compte -= m;
                        for (int32_t k = 0; k < m && rempli < capacite; k++)
                            ligne[rempli++] = src[k];
                    }
                } else {
                    // Other pack types count in units of two bytes: a repeat takes 2, and flag 3
                    // is followed by 8 literal bytes. This branch just moves the cursor past them.
                    int32_t m = n < 0 ? 2 : 2 * (n + 1);
                    if (!Lit(nullptr, m))
                        break;
                    compte -= m;
                }
            }
            if (compte > 0 && !Lit(nullptr, compte))
                break;
            if (sCurseur->erreur)
                break;
            if (resultat && !court) {
                Ptr src = (Ptr)ligne, dst = (Ptr)paquet;
                PackBits(&src, &dst, w * 4);
                int32_t longueur = (int32_t)((uint8_t *)dst - paquet);
                uint8_t tete[2] = {(uint8_t)(longueur >> 8), (uint8_t)longueur};
                // The size of the new count follows the new row length, by the rule used for
                // reading: w = 62 gives 248 bytes and a one-byte count, w = 63 gives 252 and a
                // two-byte count. The second byte of tete is the low one, so it serves alone in
                // the short case.
                const Boolean ok = (w * 4 <= 250 ? TeloAppendPtrToHandle(&tete[1], resultat, 1)
                                                 : TeloAppendPtrToHandle(tete, resultat, 2)) &&
                                   TeloAppendPtrToHandle(paquet, resultat, longueur);
                court = !ok;
            }
        }
        if (ligne)
            DisposePtr((Ptr)ligne);
        if (paquet)
            DisposePtr((Ptr)paquet);
    }
    // A partly built result is thrown away, and the return comes before RecritPixMap so that the
    // pixmap still describes the original data.
    if ((sCurseur->erreur || court) && resultat) {
        DisposeHandle(resultat);
        return nullptr;
    }
    RecritPixMap(pm, w);
    return resultat;
}

// Text in rectangles -------------------------------------------------------

enum { kModeMotifCopie = 8, kModeMotifOu = 9, kCouleurRouge = 205 };

// Builds the laid out text record shared by the measuring functions; the caller disposes of it.
// Retour true wraps lines at the rectangle's width. Mode, angle, text and wrapping are set before
// ExtendedTECalText, since the line layout depends on them.
static ExtendedTEHandle NouveauTexteStyle(const Rect *rect, const char *texte, int32_t longueur,
                                          const StyleTexte *style, int16_t angle, Boolean unicode, Boolean retour)
{
    ExtendedTEHandle te = ExtendedTEStylNew(rect, rect);
    if (!te)
        return nullptr;
    ExtendedSetUnicodeMode(te, unicode);
    ExtendedTESetRotation(te, angle);
    SetTexteDataExtendedTE(te, texte, texte && longueur > 0 ? longueur : 0, style);
    ExtendedTESetWrap(retour, te);
    ExtendedTESetNoClipToViewRect(true, te);
    ExtendedTECalText(te);
    ExtendedTESetEraseBackground(false, te);
    return te;
}

// Sum of the line heights from the first to the last; a record without lines gives 0 instead of
// asking for line -1.
static int32_t HauteurLignes(ExtendedTEHandle te)
{
    return (*te)->nLines > 0 ? (int32_t)ExtendedTEGetHeight((*te)->nLines - 1, 0, te) : 0;
}

// Uses a text record to find the line breaks but draws each line itself with the port's current
// font. Extra is added between lines. A null text or negative length is treated as empty.
void DessineTexteRect(const char *texte, int32_t longueur, const Rect *rect, int16_t justification, int16_t extra)
{
    if (!rect || !qd.thePort)
        return;
    ExtendedTEHandle te = ExtendedTENew(rect, rect);
    if (!te)
        return;
    ExtendedTESetText(texte, texte && longueur > 0 ? longueur : 0, te);
    TeloFontInfo info;
    GetFontMetrics(&info);
    float y = (float)(int32_t)(rect->top + info.ascent);
    std::vector<char> ligne;
    for (int32_t i = 0; i < (*te)->nLines; i++) {
        // The entry after the last line holds the end of the text, so i + 1 is valid for the last
        // line too.
        const int32_t debut = (*te)->lineStarts[i], fin = (*te)->lineStarts[i + 1];
        // Drawing may move the record's text: each line is copied first.
        ligne.assign(*(*te)->hText + debut, *(*te)->hText + fin);
        int32_t n = (int32_t)ligne.size();
        // The return that ends a paragraph belongs to its line but must not be drawn or counted in
        // the width.
        if (n > 0 && ligne[n - 1] == '\r')
            n--;
        // The drawing and width calls take a 16-bit count.
        if (n > 32767)
            n = 32767;
        const int16_t v = (int16_t)y;
        if (justification == teJustLeft) {
            _MoveTo(rect->left, v);
            _DrawText(ligne.data(), 0, (int16_t)n);
        } else if (justification == teJustRight) {
            _MoveTo((int16_t)(rect->right - TextWidth(ligne.data(), 0, (int16_t)n)), v);
            _DrawText(ligne.data(), 0, (int16_t)n);
        } else {
            // Justifications other than left and right are centred. Leading spaces are left out so
            // that they do not push the words off centre, and a line of spaces draws nothing. In a
            // rectangle from 0 to 100, text 40 wide starts at 30.
            int32_t blancs = 0;
            while (blancs < n && ligne[blancs] == ' ')
                blancs++;
            if (blancs < n) {
                const int16_t reste = (int16_t)(n - blancs);
                const int16_t largeur = TextWidth(ligne.data(), (int16_t)blancs, reste);
                _MoveTo((int16_t)((rect->left + rect->right - largeur) / 2), v);
                _DrawText(ligne.data(), (uint16_t)blancs, reste);
            }
        }
        y = (float)(int32_t)(y + ExtendedTEGetHeight(i, i, te) + extra);
    }
    ExtendedTEDispose(te);
}

// Lays the text out and draws it at once, turned by angle. SansRetour is the opposite of the
// wrapping flag: when it is nonzero, lines are not wrapped to the rectangle.
void DessineTexteStyleRotation(const char *texte, int32_t longueur, const Rect *rect, int16_t angle,
                               const StyleTexte *style, int16_t justification, int16_t efface, int16_t sansRetour)
{
    if (!rect || !qd.thePort)
        return;
    ExtendedTEHandle te = ExtendedTEStylNew(rect, rect);
    if (!te)
        return;
    ExtendedTESetRotation(te, angle);
    SetTexteDataExtendedTE(te, texte, texte && longueur > 0 ? longueur : 0, style);
    ExtendedTESetJust(justification, te);
    ExtendedTESetWrap(!sansRetour, te);
    ExtendedTESetNoClipToViewRect(true, te);
    ExtendedTECalText(te);
    // Left inactive: an active record would draw its caret after the text.
    ExtendedTESetEraseBackground(efface != 0, te);
    ExtendedTEDoText(te, 0, (*te)->length, ExtendedTEGetHeight(0, (*te)->nLines, te));
    ExtendedTEDispose(te);
}

// Draws as at 72 dots per inch whatever the current resolution, which is global state and is
// therefore put back afterwards.
void DessineTexteStyle72(const char *texte, int32_t longueur, const Rect *rect, int16_t angle,
                         const StyleTexte *style, int16_t justification, int16_t efface, int16_t sansRetour)
{
    const int16_t avant = GetResolution();
    SetResolution(72);
    DessineTexteStyleRotation(texte, longueur, rect, angle, style, justification, efface, sansRetour);
    SetResolution(avant);
}

// Takes the port's font, face, size and colour as a style record, so that styled drawing looks
// like plain text drawn in the same port. Without a port the record is all zeros.
static void StyleCourant(StyleTexte *style)
{
    memset(style, 0, sizeof *style);
    if (!qd.thePort)
        return;
    style->police = (int16_t)qd.thePort->txFont;
    style->face = qd.thePort->txFace;
    style->taille = (int16_t)qd.thePort->txSize;
    style->couleur = qd.thePort->rgbFgColor;
}

void DessineTexteStyleCourant(const char *texte, const Rect *rect, int16_t justification, Boolean efface,
                              Boolean sansRetour, Boolean metal)
{
    if (!texte || !rect || !qd.thePort)
        return;
    StyleTexte style;
    StyleCourant(&style);
    // The erasing is done here with the theme background, which is why 0 is passed for it in the
    // drawing call below. Metal suppresses it.
    if (efface && !metal)
        EffaceRectFondTheme(rect);
    DessineTexteStyle72(texte, (int32_t)strlen(texte), rect, 0, &style, justification, 0, sansRetour);
}

// Centres wrapped UTF-8 text both ways. The height has to be measured first, with the same width,
// style, resolution and mode as the drawing, or the vertical centring would be off.
void DessineTexteCentre(const char *texte, const Rect *rect)
{
    if (!texte || !rect || !qd.thePort)
        return;
    RgnHandle clip = SauveClipRect(rect);
    StyleTexte style;
    StyleCourant(&style);
    const int32_t longueur = (int32_t)strlen(texte);
    const int16_t h = HauteurTexteStyle72(texte, longueur, (int16_t)(rect->right - rect->left), &style, true);
    Rect r = *rect;
    // In a rectangle 100 high, text 40 high starts 30 lower. When the text is taller than the
    // rectangle the top moves up instead, and the clip set at the start cuts both ends.
    r.top = (int16_t)(r.top + (r.bottom - r.top - h) / 2);
    const int16_t avant = GetResolution();
    SetResolution(72);
    ExtendedTEHandle te = ExtendedTEStylNew(&r, &r);
    if (te) {
        ExtendedSetUnicodeMode(te, true);
        SetTexteDataExtendedTE(te, texte, longueur, &style);
        ExtendedTESetJust(teJustCenter, te);
        ExtendedTESetWrap(true, te);
        ExtendedTESetNoClipToViewRect(true, te);
        ExtendedTECalText(te);
        ExtendedTESetEraseBackground(false, te);
        ExtendedTEDoText(te, 0, (*te)->length, ExtendedTEGetHeight(0, (*te)->nLines, te));
        ExtendedTEDispose(te);
    }
    SetResolution(avant);
    RestaureClip(clip);
}

void DessineTexteRectSurMotif(int16_t idMotif, const char *texte, int32_t longueur, const Rect *rect,
                              int16_t justification)
{
    if (!rect || !qd.thePort)
        return;
    // When the document background preference is 0 the rectangle is simply erased; otherwise it is
    // filled with pattern idMotif, its grid anchored at (0, 0).
    if (Prefs.idPictFondDocument != 0)
        PeintRectMotif(0, 0, rect, idMotif);
    else
        EraseRect(rect);
    DessineTexteRect(texte, longueur, rect, justification, 0);
}

// The greatest pen position the measuring hook reached.
static int16_t sMesureMax;

// Stands in for the drawing routine of a text record: it advances the pen by the width of the run
// without drawing, so successive runs on a line add up, and keeps the rightmost position reached
// over the lines.
static int16_t ProcMesureTexte(ExtendedTEHandle te, int32_t, const char *texte, int32_t longueur)
{
    if (longueur <= 0)
        return 0;
    // UTF-8 text is measured as such; other text goes through the call with a 16-bit count, hence
    // the cap at 32767.
    const int32_t largeur = (*te)->mode == kExtendedTEModeUTF8
                                ? (int32_t)UTFTextWidth(qd.thePort, texte, 0, longueur)
                                : (int32_t)TextWidth(texte, 0, (int16_t)(longueur > 32767 ? 32767 : longueur));
    Move((int16_t)largeur, 0);
    Point pen;
    GetPen(&pen);
    if (pen.h > sMesureMax)
        sMesureMax = pen.h;
    return 0;
}

// Runs a full drawing pass with the measuring routine swapped in, then puts the previous routine
// back. The result is a horizontal position one past the rightmost pen, not a width, unless the
// text starts at 0. The pen of the current port is moved, so the measuring port should be current.
static int16_t MesureLargeur(ExtendedTEHandle te, int16_t depart)
{
    sMesureMax = depart;
    const ExtendedDrawTextProc avant = (*te)->drawTextProc;
    (*te)->drawTextProc = ProcMesureTexte;
    ExtendedTEDoText(te, 0, (*te)->length, ExtendedTEGetHeight(0, (*te)->nLines, te));
    (*te)->drawTextProc = avant;
    return (int16_t)(sMesureMax + 1);
}

// Measures text without wrapping, in a rectangle as large as 16-bit coordinates allow. Either
// result pointer may be null. If the record cannot be created, neither result is written, so
// callers should set defaults beforehand.
void MesureTexteStyleDansPort(const char *texte, int32_t longueur, const StyleTexte *style, uint16_t *largeur,
                              uint16_t *hauteur, Boolean unicode)
{
    GrafPtr avant = GetPortMesure();
    const Rect tout = {0, 0, 32767, 32767};
    ExtendedTEHandle te = NouveauTexteStyle(&tout, texte, longueur, style, 0, unicode, false);
    if (te) {
        if (hauteur)
            *hauteur = (uint16_t)HauteurLignes(te);
        if (largeur)
            *largeur = (uint16_t)MesureLargeur(te, 0);
        ExtendedTEDispose(te);
    }
    _SetPort(avant);
}

// Wraps the text to the rectangle's width, then sets bottom and right to fit what was laid out.
// Left and top stay fixed, and the rectangle is unchanged if the layout fails.
void RectTexteStyle(const char *texte, int32_t longueur, const StyleTexte *style, Rect *rect, Boolean unicode)
{
    if (!rect)
        return;
    GrafPtr avant = GetPortMesure();
    ExtendedTEHandle te = NouveauTexteStyle(rect, texte, longueur, style, 0, unicode, true);
    if (te) {
        rect->bottom = (int16_t)(rect->top + HauteurLignes(te));
        rect->right = MesureLargeur(te, rect->left);
        ExtendedTEDispose(te);
    }
    _SetPort(avant);
}

// Height of the text wrapped to the given width, at resolution 72. The port and the resolution are
// both restored, and a failure to build the record gives 0.
int16_t HauteurTexteStyle72(const char *texte, int32_t longueur, int16_t largeur, const StyleTexte *style,
                            Boolean unicode)
{
    const int16_t resolution = GetResolution();
    SetResolution(72);
    GrafPtr avant = GetPortMesure();
    const Rect r = {0, 0, 32767, largeur};
    int16_t h = 0;
    ExtendedTEHandle te = NouveauTexteStyle(&r, texte, longueur, style, 0, unicode, true);
    if (te) {
        h = (int16_t)HauteurLignes(te);
        ExtendedTEDispose(te);
    }
    _SetPort(avant);
    SetResolution(resolution);
    return h;
}

int32_t GetAscentTexteStyle(const char *texte, int32_t longueur, int16_t largeur, const StyleTexte *style,
                            Boolean sansRetour)
{
    GrafPtr avant = GetPortMesure();
    const Rect r = {0, 0, 32767, largeur};
    int32_t ascent = 0;
    ExtendedTEHandle te = NouveauTexteStyle(&r, texte, longueur, style, 0, false, !sansRetour);
    if (te) {
        ExtendedTextStyle s;
        int16_t hauteurLigne = 0, a = 0;
        ExtendedTEGetStyle(0, &s, &hauteurLigne, &a, te);
        // The style at offset 0 gives the ascent before zooming; a missing style handle or a zoom
        // that is not positive counts as 1. An ascent of 12 at zoom 1.5 gives 18.
        const float zoom = (*te)->hStyle && (**(*te)->hStyle).zoom > 0 ? (**(*te)->hStyle).zoom : 1.0f;
        ascent = (int32_t)((float)a * zoom);
        ExtendedTEDispose(te);
    }
    _SetPort(avant);
    return ascent;
}

int32_t GetAscentTexteStyle72(const char *texte, int32_t longueur, int16_t largeur, const StyleTexte *style,
                              Boolean sansRetour)
{
    const int16_t resolution = GetResolution();
    SetResolution(72);
    const int32_t ascent = GetAscentTexteStyle(texte, longueur, largeur, style, sansRetour);
    SetResolution(resolution);
    return ascent;
}

// Returns a new region covering the turned rectangle of the text, which the caller must dispose
// of, or null. The record is built in the current port, not in the measuring one.
RgnHandle GetRgnTexteTourne(const char *texte, int32_t longueur, const Rect *rect, const StyleTexte *style,
                            int16_t angle)
{
    if (!rect)
        return nullptr;
    ExtendedTEHandle te = NouveauTexteStyle(rect, texte, longueur, style, angle, false, true);
    if (!te)
        return nullptr;
    RgnHandle rgn = ExtendedRotateGetRgnFromRect(te, rect);
    ExtendedTEDispose(te);
    return rgn;
}

// Lays the text out and builds a region on each call just for this test, so code that tests many
// points would do better to keep the region from GetRgnTexteTourne.
Boolean PtDansTexteTourne(Point pt, const char *texte, int32_t longueur, const Rect *rect, const StyleTexte *style,
                          int16_t angle)
{
    RgnHandle rgn = GetRgnTexteTourne(texte, longueur, rect, style, angle);
    if (!rgn)
        return false;
    const Boolean dedans = PtInRgn(pt, rgn);
    DisposeRgn(rgn);
    return dedans;
}

void SetPoliceTailleStyle(int16_t police, int16_t face, float taille)
{
    SetPoliceMusiqueTaille((uint16_t)police, taille);
    TextFace(face);
}

void SetStyleTexte(const StyleTexte *style)
{
    if (style)
        SetStyleTexteTaille(style, style->taille);
}

// The size argument replaces the one in the style, so scaled text can use a style without changing
// it; SetStyleTexte passes the style's own size.
void SetStyleTexteTaille(const StyleTexte *style, float taille)
{
    if (!style)
        return;
    SetPoliceMusiqueTaille((uint16_t)style->police, taille);
    TextFace(style->face);
    RGBForeColor(&style->couleur);
}

// Resets the port to the standard font, plain and black. In QuickDraw a size of 0 selects the
// default size.
void InitPoliceStandard(void)
{
    TextFont(GetPoliceStandard(1));
    TextSize(0);
    TextFace(0);
    ForeColor(kTeloBlackColor);
}

void SetEffetTexteCouleur(Boolean actif) { TeloSetColorTextEffect(127, actif); }

// Titled boxes: the title is set in the standard font at 8 points, bold,
// beside a low box or centred above a tall one.
static const char *TitreBoite(int16_t *largeur)
{
    // Leaves the title font set in the port, so the title can be drawn right away. A caller that
    // merely wants the width has to put the font back itself.
    const char *titre = GetIndChaineUTF(1082, 5);
    TextFont(GetPoliceStandard(1));
    TextSize(8);
    TextFace(1); // bold
    *largeur = TextWidth(titre, 0, (int16_t)strlen(titre));
    return titre;
}

// Splits the space between title and box. Under 30 high, the title goes to the left: with left 10
// and a title 40 wide, the box starts at 58. Otherwise the title is centred and the box starts 14
// lower. The baseline is computed before the top moves.
static void PlaceTitre(Rect *r, int16_t largeurTitre, Point *titre)
{
    titre->v = (int16_t)(r->top + 10);
    if (r->bottom - r->top < 30) {
        titre->h = r->left;
        r->left = (int16_t)(r->left + largeurTitre + 8);
    } else {
        titre->h = (int16_t)((r->left + r->right - largeurTitre) / 2);
        r->top = (int16_t)(r->top + 14);
    }
}

// Gives the text area of a titled box without drawing. On input the rectangle is the whole space
// including the title; on output it is the inside of the box, and bandeIcone receives the strip 18
// wide at its right.
void GetRectsBoiteTitree(Rect *rect, Rect *bandeIcone)
{
    if (!rect || !qd.thePort)
        return;
    // TitreBoite changes font, face and size, so all three are saved here and restored before the
    // geometry is worked out.
    const int16_t police = (int16_t)qd.thePort->txFont, face = qd.thePort->txFace;
    const float taille = qd.thePort->txSize;
    int16_t largeur;
    TitreBoite(&largeur);
    TextFont(police);
    TextFace(face);
    FTextSize(taille);
    Point titre;
    PlaceTitre(rect, largeur, &titre);
    const int16_t droite = rect->right;
    rect->right = (int16_t)(rect->right - 18);
    if (bandeIcone)
        *bandeIcone = Rect{rect->top, rect->right, rect->bottom, droite};
    InsetRect(rect, 4, 2);
}

// Draws the title, the rounded white box, the icon and the text. The port is left in black, plain,
// size 9, not in its former state.
void DessineBoiteTitree(const Rect *rect, const char *texte, Boolean surligne)
{
    if (!rect || !qd.thePort)
        return;
    Rect r = *rect;
    int16_t largeur;
    const char *titre = TitreBoite(&largeur);
    Point p;
    PlaceTitre(&r, largeur, &p);
    SetForeColor(surligne ? 254 : 255);
    _MoveTo(p.h, p.v);
    DrawString(titre);
    RGBColor fond;
    GetBackColor(&fond);
    BackColor(kTeloWhiteColor);
    CarboniseEraseRoundRect(&r, 12, 12);
    RGBBackColor(&fond);
    DessineIcone32(912, (int16_t)(r.right - 20), r.top);
    r.right = (int16_t)(r.right - 18);
    r.left = (int16_t)(r.left + 2);
    InsetRect(&r, 4, 2);
    if (texte) {
        SetForeColor(254);
        TextFont(GetPoliceStandard(1));
        TextSize(10);
        TextFace(0);
        // Clipping to the inner rectangle stops a long text before it runs over the icon strip.
        RgnHandle clip = SauveClipRect(&r);
        _MoveTo(r.left, (int16_t)(r.bottom - 2));
        DrawString(texte);
        RestaureClip(clip);
    }
    ForeColor(kTeloBlackColor);
    TextSize(9);
    TextFace(0);
}

// Erasing, dimming and tinting ----------------------------------------------

void EffaceRectBlanc(const Rect *rect) { EffaceRectCouleur(rect, 65535, 65535, 65535); }

void EffaceRectCouleur(const Rect *rect, uint16_t r, uint16_t g, uint16_t b)
{
    if (!rect || !qd.thePort)
        return;
    const RGBColor c = {r, g, b};
    CarboniseEraseColorRect(rect, &c);
}

// Erases with the standard theme background and then restores the port's own background colour, so
// the call has no lasting effect on the port.
void EffaceRectFondTheme(const Rect *rect)
{
    if (!rect || !qd.thePort)
        return;
    RGBColor fond;
    GetBackColor(&fond);
    CarboniseSetStdThemeBackground();
    EraseRect(rect);
    RGBBackColor(&fond);
}

void EffaceRectFondThemeBis(const Rect *rect) { EffaceRectFondTheme(rect); }

void SetFondThemeStd(void) { CarboniseSetStdThemeBackground(); }

void EffaceEtDessineElement(const char *texte, int32_t longueur, const Rect *rect, int16_t justification)
{
    EffaceRectFondTheme(rect);
    if (rect && texte && longueur > 0)
        TeloTextBoxEx(texte, longueur, nullptr, rect, false, false, justification, kExtendedTEModeUTF8);
}

// Draws in white and then restores the previous foreground colour; the text is read as Roman, not
// as UTF-8 as in EffaceEtDessineElement.
void DessineTexteBlanc(const char *texte, int32_t longueur, const Rect *rect, int16_t justification)
{
    if (!rect || !texte || !qd.thePort)
        return;
    RGBColor encre;
    GetForeColor(&encre);
    ForeColor(kTeloWhiteColor);
    TeloTextBoxEx(texte, longueur, nullptr, rect, false, false, justification, kExtendedTEModeRoman);
    RGBForeColor(&encre);
}

static void Grise(const Rect *rect, int32_t encre, Boolean fondBlanc)
{
    if (!rect || !qd.thePort)
        return;
    TeloPenAndColorState etat;
    TeloGetPenAndColorState(&etat);
    PenPat(&qd.gray);
    // In this pattern mode the pen colours just the set pixels of the grey pattern and leaves
    // those between them, so half of what lies underneath still shows: the dimmed look.
    PenMode(kModeMotifOu);
    ForeColor(encre);
    if (fondBlanc)
        BackColor(kTeloWhiteColor);
    PaintRect(rect);
    TeloSetPenAndColorState(&etat);
}

void GriseRect(const Rect *rect) { Grise(rect, kTeloWhiteColor, false); }

void GriseRectFondStd(const Rect *rect) { Grise(rect, GetCouleurFondStd(), true); }

// Blends white over the rectangle. The operation colour is the weight for each channel: 0 leaves
// the channel unchanged and 65535 turns it fully white.
void EclaircitRect(const Rect *rect, const RGBColor *couleurOperation)
{
    if (!rect || !couleurOperation || !qd.thePort)
        return;
    TeloPenAndColorState etat;
    TeloGetPenAndColorState(&etat);
    OpColor(couleurOperation);
    ForeColor(kTeloWhiteColor);
    PenMode(kTeloModeBlendPen);
    PenPat(&qd.black);
    PaintRect(rect);
    TeloSetPenAndColorState(&etat);
}

void TeinteRect(const Rect *rect, const RGBColor *couleur)
{
    if (!rect || !couleur || !qd.thePort)
        return;
    TeloPenAndColorState etat;
    TeloGetPenAndColorState(&etat);
    // The weight is the complement of the tint. A channel of 65535 gets weight 0 and leaves the
    // pixels as they are, while a channel of 0 gets full weight and is removed. White is therefore
    // a tint without effect, and light areas take on the colour.
    const RGBColor operation = {(uint16_t)(65535 - couleur->red), (uint16_t)(65535 - couleur->green),
                                (uint16_t)(65535 - couleur->blue)};
    OpColor(&operation);
    RGBForeColor(couleur);
    PenMode(kTeloModeBlendPen);
    PenPat(&qd.black);
    PaintRect(rect);
    TeloSetPenAndColorState(&etat);
}

void TeinteRectSelection(const Rect *rect) { TeinteRect(rect, &Prefs.CouleurSelectionRGB); }

void TeinteRectSelectionBis(const Rect *rect) { TeinteRectSelection(rect); }

void TeinteRectNumero(const Rect *rect, uint32_t numero)
{
    RGBColor c;
    CvtColorNumberToRGB(numero, &c);
    TeinteRect(rect, &c);
}

void SurligneRect(const Rect *rect)
{
    if (!rect || !qd.thePort)
        return;
    // Clearing the top bit of HiliteMode makes the next inversion swap the background with the
    // highlight colour instead of inverting the pixels. Setting it again keeps later inversions
    // ordinary. A second call on the same rectangle undoes the first.
    HiliteMode &= 0x7F;
    _InvertRect(rect);
    HiliteMode |= 0x80;
}

// Tints part of the current port by rewriting its colour indexes, which works for 8-bit ports
// alone; others are left untouched. The map from old index to new is kept between calls and
// rebuilt when the colour changes.
void TeinteOffscreenRect(const Rect *rect, const RGBColor *couleur)
{
    static RGBColor sDerniere;
    static Boolean sCarte;
    static uint8_t sIndex[256];
    Pixels p;
    if (!rect || !couleur || !GetPixels(qd.thePort, &p) || p.profondeur != 8)
        return;
    if (!sCarte || memcmp(&sDerniere, couleur, sizeof sDerniere) != 0) {
        // Multiplying by black would turn everything black, so black is taken to mean inversion
        // instead.
        const Boolean noir = couleur->red == 0 && couleur->green == 0 && couleur->blue == 0;
        for (int32_t i = 0; i < 256; i++) {
            RGBColor c;
            Index2Color(i, &c);
            if (noir) {
                c = {(uint16_t)~c.red, (uint16_t)~c.green, (uint16_t)~c.blue};
            } else {
                // Each channel is scaled by the tint: 65535 with a tint of 32768 gives 32767. The
                // product of two 16-bit values needs the unsigned 32-bit type.
                c.red = (uint16_t)((uint32_t)c.red * couleur->red / 65536);
                c.green = (uint16_t)((uint32_t)c.green * couleur->green / 65536);
                c.blue = (uint16_t)((uint32_t)c.blue * couleur->blue / 65536);
            }
            sIndex[i] = (uint8_t)Color2Index(&c);
        }
        sDerniere = *couleur;
        sCarte = true;
    }
    Rect zone = *rect;
    // Memory is written directly, so clipping has to be done by hand. It uses the bounding box of
    // the clip region, not its exact shape.
    if (qd.thePort->clipRgn && *qd.thePort->clipRgn)
        SectRect(&zone, &(*qd.thePort->clipRgn)->rgnBBox, &zone);
    Rect bornes = qd.thePort->portRect;
    if (!SectRect(&zone, &bornes, &zone))
        return;
    for (int32_t y = zone.top; y < zone.bottom; y++) {
        // The first byte of the pixel memory is the port's top left corner, whose coordinates need
        // not be 0, hence the subtraction of the port bounds.
        uint8_t *ligne = p.base + (size_t)(y - bornes.top) * p.ligne;
        for (int32_t x = zone.left; x < zone.right; x++)
            ligne[x - bornes.left] = sIndex[ligne[x - bornes.left]];
    }
}

// Patterns, pictures and backgrounds ----------------------------------------

// The last pixel pattern asked for.
static int16_t sIdMotif;
// Owned by this cache: users must not dispose of it, and it goes away when another number is asked
// for.
static PixPatHandle sMotif;

static PixPatHandle ChargeMotif(int16_t id)
{
    // A null pattern is not taken as cached, so a number that failed to load is tried again at the
    // next call.
    if (id != sIdMotif || !sMotif) {
        if (sMotif)
            DisposePixPat((Handle)sMotif);
        sMotif = GetPixPat(id);
        sIdMotif = id;
    }
    return sMotif;
}

// Remainder keeping the sign of the dividend, as C's.
static int32_t Reste(int32_t a, int32_t b) { return b ? a % b : 0; }

// Fills the rectangle with pixel pattern id, its grid anchored at (h, v). If the pattern cannot be
// loaded the rectangle is filled with white.
void PeintRectMotif(int16_t h, int16_t v, const Rect *rect, int16_t id)
{
    if (!rect || !qd.thePort)
        return;
    PixPatHandle motif = ChargeMotif(id);
    if (!motif) {
        EffaceRectBlanc(rect);
        return;
    }
    GrafPtr port = qd.thePort;
    const int16_t origineH = port->portRect.left, origineV = port->portRect.top;
    RgnHandle clip = NewRgn(), zone = NewRgn();
    if (!clip || !zone) {
        DisposeRgn(clip);
        DisposeRgn(zone);
        return;
    }
    GetClip(clip);
    // The origin moves so that the tile grid starts at (h, v); the
    // rectangle and the clip move with it to stay where they were.
    const int16_t dh = (int16_t)Reste(-h, 64), dv = (int16_t)Reste(-v, 64);
    // With h = 10, dh is -10: the point at 10 gets coordinate 0, and a rectangle from 10 to 50 is
    // painted as 0 to 40 on the same pixels.
    Rect r = *rect;
    RectRgn(zone, &r);
    // The intersection is taken in the old coordinates, in which both the rectangle and the clip
    // are expressed, and moved afterwards. SetOrigin does not shift the clip region by itself.
    SectRgn(zone, clip, zone);
    _OffsetRgn(zone, dh, dv);
    _OffsetRect(&r, dh, dv);
    SetOrigin((int16_t)(origineH + dh), (int16_t)(origineV + dv));
    SetClip(zone);
    PenPixPat(motif);
    const int16_t mode = GetPortPenMode(port);
    PenMode(kModeMotifCopie);
    PaintRect(&r);
    PenMode(mode);
    PenPat(&qd.black);
    // The origin comes back first, because the saved clip is expressed in the original
    // coordinates.
    SetOrigin(origineH, origineV);
    SetClip(clip);
    DisposeRgn(clip);
    DisposeRgn(zone);
}

// Covers the rectangle with copies of the offscreen on a grid that passes through (h, v), drawing
// just the tiles that touch the clip.
void PaveOffscreenRect(const Rect *rect, int16_t h, int16_t v, GrafPtr offscreen)
{
    if (!rect || !offscreen || !qd.thePort)
        return;
    GrafPtr port = qd.thePort;
    Rect source;
    GetRectOffscreen(offscreen, &source);
    const int32_t W = source.right - source.left, H = source.bottom - source.top;
    if (W <= 0 || H <= 0)
        return;
    RgnHandle clip = SauveClipRect(rect);
    Rect zone = *rect;
    if (port->clipRgn && *port->clipRgn)
        zone = (*port->clipRgn)->rgnBBox;
    // Start of the tile that holds the rectangle's corner: with left 130, h 10 and W 50, the
    // remainder of 120 is 20 and x0 is 110, which is h plus two tiles.
    const int32_t x0 = rect->left - Reste(rect->left - h, W), y0 = rect->top - Reste(rect->top - v, H);
    GrafPtr tuile = offscreen, copie = nullptr;
    const int32_t echelle = TeloGetPortBackingScale(port);
    // When port and offscreen have different backing scales, the tile is converted once here
    // instead of at each copy. If the converted tile cannot be created, the original is used.
    if (TeloGetPortBackingScale(offscreen) != echelle) {
        copie = TeloCreatePortOffscreenScaled((int16_t)W, (int16_t)H, 32, (int16_t)echelle);
        if (copie) {
            CopyBits(GetPortBitMapForCopyBits(offscreen), GetPortBitMapForCopyBits(copie), &source,
                     &copie->portRect, srcCopy, nullptr);
            _SetPort(port);
            tuile = copie;
        }
    }
    // The flag is cleared for a tile without transparent pixels, so that it is copied as opaque.
    // It is restored after the loop, since the tile may be the caller's own offscreen.
    const uint8_t opacite = tuile->opacityInAlpha;
    if (OffscreenIsOpaque(tuile))
        tuile->opacityInAlpha = 0;
    Rect depart;
    GetRectOffscreen(tuile, &depart);
    for (int32_t x = x0; x < rect->right && x < zone.right; x += W)
        for (int32_t y = y0; y < rect->bottom && y < zone.bottom; y += H) {
            // Tiles wholly to the left of the clip or above it are skipped; the loop conditions
            // already stop at its right and bottom.
            if (zone.left >= x + W || zone.top >= y + H)
                continue;
            const Rect dest = {(int16_t)y, (int16_t)x, (int16_t)(y + H), (int16_t)(x + W)};
            CopyBits(GetPortBitMapForCopyBits(tuile), GetPortBitMapForCopyBits(port), &depart, &dest, srcCopy,
                     nullptr);
        }
    tuile->opacityInAlpha = opacite;
    if (copie)
        LibereOffscreen(&copie);
    _SetPort(port);
    RestaureClip(clip);
}

// Sixteen pictures rendered 4 x 4 times; entry 0 the last loaded.
struct EntreePicture {
    // Zero marks an unused entry, the state in which the static table starts; picture number 0 is
    // handled before the table is searched.
    int16_t id;
    // Owned by the table. It may be null for a picture that could not be rendered, and that
    // failure is remembered as long as the entry stays.
    GrafPtr offscreen;
};
static EntreePicture sPictures[16];

// Renders sixteen copies side by side, so that filling a large area takes fewer copies later. The
// caller owns the result.
static GrafPtr RendPicture(int16_t id)
{
    Handle picture = GetPicture(id);
    if (!picture)
        return nullptr;
    Rect cadre;
    TeloGetPicFrame(picture, &cadre);
    const int32_t w = cadre.right - cadre.left, h = cadre.bottom - cadre.top;
    GrafPtr offscreen = nullptr;
    // Four times the size must still fit 16-bit coordinates, so a picture may be at most 8191 on a
    // side.
    if (w > 0 && h > 0 && w * 4 <= 32767 && h * 4 <= 32767)
        offscreen = TeloCreatePortOffscreenScaled((int16_t)(w * 4), (int16_t)(h * 4), 32,
                                                  (int16_t)TeloGetCurrentPortBackingScale());
    if (offscreen) {
        GrafPtr avant = qd.thePort;
        _SetPort(offscreen);
        EraseRect(&offscreen->portRect);
        // Dithering is a global setting: it is switched on for the rendering and then put back as
        // it was.
        const Boolean tramage = TeloGetDithering();
        TeloSetDithering(true);
        for (int32_t i = 0; i < 4; i++)
            for (int32_t j = 0; j < 4; j++) {
                const Rect r = {(int16_t)(j * h), (int16_t)(i * w), (int16_t)((j + 1) * h), (int16_t)((i + 1) * w)};
                DrawPicture(picture, &r);
            }
        TeloSetDithering(tramage);
        _SetPort(avant);
    }
    ReleaseResource(picture);
    return offscreen;
}

// Tiles the rectangle with a picture and returns the offscreen used. The result belongs to the
// cache and must not be released; a later call for other pictures may dispose of it.
GrafPtr DessinePictureCache(int16_t id, int16_t h, int16_t v, const Rect *rect)
{
    if (!rect || !qd.thePort)
        return nullptr;
    RGBColor encre, fond;
    GetForeColor(&encre);
    GetBackColor(&fond);
    if (id == 0) {
        EffaceRectBlanc(rect);
        return sPictures[0].offscreen;
    }
    int32_t i = 0;
    while (i < 16 && sPictures[i].id != id)
        i++;
    if (i == 16) {
        // The entry loaded longest ago is released before the move overwrites it. A hit does not
        // reorder the table, so entries leave in the order they were loaded, not in the order of
        // last use.
        LibereOffscreen(&sPictures[15].offscreen);
        memmove(&sPictures[1], &sPictures[0], 15 * sizeof sPictures[0]);
        // After the move, entries 0 and 1 hold the same pointer until entry 0 is refilled; both of
        // its fields are replaced here.
        sPictures[0].id = id;
        sPictures[0].offscreen = RendPicture(id);
        i = 0;
    }
    GrafPtr offscreen = sPictures[i].offscreen;
    if (offscreen) {
        ForeColor(kTeloBlackColor);
        BackColor(kTeloWhiteColor);
        RgnHandle clip = SauveClipRect(rect);
        PaveOffscreenRect(rect, h, v, offscreen);
        RestaureClip(clip);
    } else {
        EffaceRectBlanc(rect);
    }
    RGBForeColor(&encre);
    RGBBackColor(&fond);
    return offscreen;
}

// Converts stored image data to an offscreen owned by the caller. Kind 3 tries the PNG decoder
// first, and the general converter takes over if that gives nothing.
GrafPtr ConvertitImageOffscreen(int32_t genre, Handle donnees, int32_t, int16_t angle)
{
    if (!donnees)
        return nullptr;
    GrafPtr offscreen = nullptr;
    if (genre == 3)
        offscreen = ConvertPNGToOffscreen(donnees);
    if (!offscreen)
        offscreen = TeloConvertImageToOffscreen(donnees);
    if (offscreen && angle != 0) {
        // A new port receives the turned image, and the unturned one is then released. If turning
        // fails, the unturned image is returned.
        GrafPtr tourne = OffscreenRotate(offscreen, 255, 255, 255, 0, (float)-angle);
        if (tourne) {
            LibereOffscreen(&offscreen);
            offscreen = tourne;
        }
    }
    return offscreen;
}

void DessineOffscreenRect(GrafPtr offscreen, const Rect *rect)
{
    if (!rect || !qd.thePort)
        return;
    // Without an image, a crossed box marks its place. The -1 keeps the diagonals inside the
    // frame, as the right and bottom edges of a rectangle lie outside it.
    if (!offscreen) {
        _FrameRect(rect);
        _MoveTo(rect->left, rect->top);
        _LineTo((int16_t)(rect->right - 1), (int16_t)(rect->bottom - 1));
        _MoveTo((int16_t)(rect->right - 1), rect->top);
        _LineTo(rect->left, (int16_t)(rect->bottom - 1));
        return;
    }
    GrafPtr port = qd.thePort;
    Rect source;
    GetRectOffscreen(offscreen, &source);
    CopyBits(GetPortBitMapForCopyBits(offscreen), GetPortBitMapForCopyBits(port), &source, rect, 100, nullptr);
    _SetPort(port);
}

static void DessinePict2(Handle pict, const Rect *rect, const RGBColor *couleur, float angle)
{
    Handle lue = LitPict2(pict, 1, couleur);
    if (!lue)
        return;
    // A QuickDraw picture keeps its version opcode after the size and frame.
    const uint8_t *p = GetHandleSize(lue) >= 12 ? (const uint8_t *)*lue : nullptr;
    // The opcode follows 2 bytes of size and 8 of frame, so it sits at offset 10: 00 11 for
    // version 2 and 11 01 for version 1. Such pictures are drawn upright, as this branch takes no
    // angle; other data, or data under 12 bytes, goes to the general routine.
    if (p && ((p[10] == 0x00 && p[11] == 0x11) || (p[10] == 0x11 && p[11] == 0x01)))
        DrawUTFPicture(lue, rect);
    else
        TeloDrawPicture(lue, rect, angle);
    DisposeHandleMem(lue);
}

// A null colour stands for the port's present foreground colour.
void DessinePict2Couleur(Handle pict, const Rect *rect, const RGBColor *couleur, float angle)
{
    if (!pict || !rect || !qd.thePort)
        return;
    RGBColor encre;
    GetForeColor(&encre);
    DessinePict2(pict, rect, couleur ? couleur : &encre, angle);
}

void DessinePict2IndexCouleur(Handle pict, const Rect *rect, int32_t constante, float angle)
{
    if (!pict || !rect || !qd.thePort)
        return;
    if (constante == 0) {
        DessinePict2(pict, rect, nullptr, angle);
        return;
    }
    // Setting the constant as foreground and reading it back converts it to RGB. The old
    // foreground is restored before drawing, so the port keeps its colour.
    RGBColor avant, couleur;
    GetForeColor(&avant);
    ForeColor(constante);
    GetForeColor(&couleur);
    RGBForeColor(&avant);
    DessinePict2(pict, rect, &couleur, angle);
}

// Renders the image once at its natural size into *rendu.
static void RendImage(ObjetGraphique *image, GrafPtr *rendu)
{
    Rect taille;
    GetTailleGraphique(image, &taille);
    _OffsetRect(&taille, (int16_t)-taille.left, (int16_t)-taille.top);
    // On an empty image or a lack of memory the result is left untouched, so DessineFondImage
    // finds its cache still null and tries again at the next drawing.
    if (taille.right <= 0 || taille.bottom <= 0)
        return;
    GrafPtr offscreen = CreeOffscreenProfondeur(taille.right, taille.bottom, 32);
    if (!offscreen)
        return;
    GrafPtr avant = qd.thePort;
    _SetPort(offscreen);
    ForeColor(kTeloBlackColor);
    BackColor(kTeloWhiteColor);
    const int32_t genre = GetGenreObjetGraphique(image);
    const int16_t angle = GetAngleObjetGraphique(image);
    // These kinds are converted to an offscreen that already includes the angle and is kept in the
    // record; the others are drawn as pictures and turned while drawing.
    if (genre >= 2 && genre <= 6) {
        EraseRect(&offscreen->portRect);
        // The cache field of a stored record need not be aligned: it is
        // read and written by copy.
        GrafPtr *champ = GetCacheObjetGraphique(image);
        GrafPtr converti = nullptr;
        if (champ)
            memcpy(&converti, champ, sizeof converti);
        if (!converti) {
            converti = ConvertitImageOffscreen(genre, GetDonneesObjetGraphique(image), 0, angle);
            if (champ)
                memcpy(champ, &converti, sizeof converti);
        }
        DessineOffscreenRect(converti, &offscreen->portRect);
        // A converted image stored in the record belongs to it. Without a place to store it, it is
        // ours and must be released here.
        if (!champ)
            LibereOffscreen(&converti);
    } else {
        const Boolean tramage = TeloGetDithering();
        TeloSetDithering(true);
        TeloDrawPicture(GetDonneesObjetGraphique(image), &offscreen->portRect, (float)angle);
        TeloSetDithering(tramage);
    }
    _SetPort(avant);
    *rendu = offscreen;
}

// Draws a background and returns the offscreen used, or null; that offscreen still belongs to its
// cache. The port's colours are restored.
GrafPtr DessineFondImage(Boolean actif, ObjetGraphique *image, GrafPtr *cache, int16_t idMotif,
                         const RGBColor *couleurFond, int16_t h, int16_t v, const Rect *rect)
{
    if (!rect || !qd.thePort)
        return nullptr;
    RGBColor encre, fond;
    GetForeColor(&encre);
    GetBackColor(&fond);
    GrafPtr resultat = nullptr;
    // The pattern number decides first: below 1 is a plain colour even when an image exists.
    // Otherwise an active image wins, then 1 to 1999 name pixel patterns and numbers from 2000
    // name pictures.
    if (idMotif < 1) {
        if (couleurFond)
            RGBBackColor(couleurFond);
        EraseRect(rect);
    } else if (actif && image && cache && GetGenreObjetGraphique(image) != 0) {
        if (!*cache)
            RendImage(image, cache);
        if (*cache) {
            RgnHandle clip = SauveClipRect(rect);
            PaveOffscreenRect(rect, h, v, *cache);
            RestaureClip(clip);
        }
        resultat = *cache;
    } else if (idMotif < 2000) {
        PeintRectMotif(h, v, rect, idMotif);
    } else {
        resultat = DessinePictureCache(idMotif, h, v, rect);
    }
    RGBForeColor(&encre);
    RGBBackColor(&fond);
    return resultat;
}

// The record shows the image the document keeps, and saves, in its native
// data; when that changed (a file read into the document), what was
// rendered from the old one goes.
ObjetGraphique *GetImageFondDocument(SDoc *doc)
{
    if (!doc)
        return nullptr;
    // A cleared record has kind 0 and no data, which matches a document without an image.
    if (!doc->imageFond)
        doc->imageFond = (ObjetGraphique *)NewPtrClear(sizeof(ObjetGraphique));
    ObjetGraphique *image = doc->imageFond;
    if (!image)
        return nullptr;
    const int32_t genre = doc->natif.image ? doc->natif.genreImage : 0;
    if (image->donnees != doc->natif.image || image->genre != genre) {
        // Renderings are dropped while the record still describes the old image. The data handle
        // itself is shared with the document, not copied, so it is not disposed of here.
        LibereOffscreenGraphique(image);
        LibereOffscreen(&doc->offscreenFond);
        image->donnees = doc->natif.image;
        image->genre = genre;
    }
    return image;
}

GrafPtr *GetOffscreenFondDocument(SDoc *doc) { return doc ? &doc->offscreenFond : nullptr; }

// The image is kept by the master pane, so the question is put to it; an empty handle counts as no
// image.
Boolean IsImageFondChargee(SDoc *doc)
{
    SDoc *maitre = doc ? GetMasterPane(doc) : nullptr;
    return maitre && maitre->natif.genreImage != 0 && maitre->natif.image && GetHandleSize(maitre->natif.image) > 0;
}

void ChoisitFondFenetre(SDoc *doc, int16_t fond)
{
    // "Default" is the plain background colour; Background 1 to 7 are the
    // window patterns of those numbers.
    const int16_t id = fond < 0 ? (int16_t)0 : (int16_t)(fond + 1);
    // Choosing the present background again neither saves the preferences nor redraws. Otherwise a
    // choice of -1 stores 0, and 0 stores 1.
    if (Prefs.idPictFondDocument == id)
        return;
    Prefs.idPictFondDocument = id;
    SauvePreferences();
    if (doc)
        RedessineVuesDocument(GetMasterPane(doc));
}

// Reads the image from the master pane, so the panes of a document share one image and one
// rendering. The preferences decide between colour, pattern and image.
void DessineFondDocument(SDoc *doc, int16_t h, int16_t v, const Rect *rect)
{
    SDoc *maitre = doc ? GetMasterPane(doc) : nullptr;
    ObjetGraphique *image = maitre && maitre->natif.image ? GetImageFondDocument(maitre) : nullptr;
    GrafPtr *rendu = maitre ? GetOffscreenFondDocument(maitre) : nullptr;
    DessineFondImage(true, image, rendu, Prefs.idPictFondDocument, &Prefs.CouleurFondRGB, h, v, rect);
}

void DessineTexteSurFond(SDoc *doc, const char *texte, int32_t longueur, const Rect *rect, int16_t justification)
{
    DessineFondDocument(doc, 0, 0, rect);
    DessineTexteRect(texte, longueur, rect, justification, 0);
}

void ChoisitImageFondDocument(SDoc *doc)
{
    SDoc *maitre = doc ? GetMasterPane(doc) : nullptr;
    ObjetGraphique *image = maitre ? GetImageFondDocument(maitre) : nullptr;
    if (!image || !ChoisitFichierImage(image))
        return;
    // The chooser freed the old data; the document keeps the new.
    maitre->natif.image = image->donnees;
    // The native fields are brought in line with the record before redrawing. Otherwise
    // GetImageFondDocument would see a difference and put the old values back.
    maitre->natif.genreImage = (int16_t)image->genre;
    LibereOffscreen(GetOffscreenFondDocument(maitre));
    RedessineVuesDocument(maitre);
    MarqueDocumentModifie(maitre, 1);
}

// Releases the record and the renderings but not the native image data, from which
// GetImageFondDocument can build them again.
void LibereRenduFondDocument(SDoc *doc)
{
    if (!doc)
        return;
    if (ObjetGraphique *image = doc->imageFond) {
        LibereOffscreenGraphique(image);
        DisposePtr((Ptr)image);
        doc->imageFond = nullptr;
    }
    LibereOffscreen(&doc->offscreenFond);
}

void LibereImageFondDocument(SDoc *doc)
{
    SDoc *maitre = doc ? GetMasterPane(doc) : nullptr;
    if (!maitre)
        return;
    // The record goes before the data, because it refers to the same handle that is disposed of on
    // the next line.
    LibereRenduFondDocument(maitre);
    DisposeHandleMem(maitre->natif.image);
    maitre->natif.image = nullptr;
    maitre->natif.genreImage = 0;
}

// Frames and small marks ------------------------------------------------------

void DessineCadreCreux(const Rect *rect, Boolean efface)
{
    if (!rect || !qd.thePort)
        return;
    // The background colour is saved and restored, but the pen size, the white background pattern
    // and the black foreground remain set on return.
    RGBColor fond;
    GetBackColor(&fond);
    BackPat(&qd.white);
    PenSize(1, 1);
    const int16_t l = rect->left, t = rect->top, r = rect->right, b = rect->bottom;
    if (efface) {
        // The inset of 2 leaves room for the two nested one-pixel frames drawn below, each in two
        // colours: one for left and top, one for right and bottom.
        Rect dedans = *rect;
        InsetRect(&dedans, 2, 2);
        RGBColor gris;
        CvtIndexEnRGB(247, &gris);
        CarboniseEraseColorRect(&dedans, &gris);
    }
    SetForeColor(255);
    _MoveTo(l, (int16_t)(b - 1));
    _LineTo(l, t);
    _LineTo((int16_t)(r - 1), t);
    SetForeColor(251);
    _MoveTo((int16_t)(r - 1), (int16_t)(t + 1));
    _LineTo((int16_t)(r - 1), (int16_t)(b - 1));
    _LineTo((int16_t)(l + 1), (int16_t)(b - 1));
    SetForeColor(246);
    _MoveTo((int16_t)(l + 1), (int16_t)(b - 2));
    _LineTo((int16_t)(l + 1), (int16_t)(t + 1));
    _LineTo((int16_t)(r - 2), (int16_t)(t + 1));
    SetForeColor(249);
    _MoveTo((int16_t)(r - 2), (int16_t)(t + 2));
    _LineTo((int16_t)(r - 2), (int16_t)(b - 2));
    _LineTo((int16_t)(l + 2), (int16_t)(b - 2));
    ForeColor(kTeloBlackColor);
    RGBBackColor(&fond);
}

void DessineFlechePopup(const Rect *rect)
{
    if (!rect)
        return;
    // Places an image 11 wide and 8 high, centred vertically and 4 from the right edge: in a
    // rectangle from 0 to 20 its top is at 6.
    const int16_t t = (int16_t)(rect->top + (rect->bottom - rect->top - 8) / 2);
    const Rect r = {t, (int16_t)(rect->right - 15), (int16_t)(t + 8), (int16_t)(rect->right - 4)};
    DessineImageId(&r, 120, true);
}

// Draws a solid stroke in the margin to the left of the rectangle, then a grey one across it. The
// first stroke ends exactly at the left edge, so the second continues from the pen position.
void DessineLigneInsertion(const Rect *rect, int16_t y)
{
    if (!rect || !qd.thePort)
        return;
    const int16_t regle = Prefs.IsIconeZoomPortee ? 24 : 12;
    PenSize(2, 2);
    PenPat(&qd.black);
    ForeColor(kCouleurRouge);
    _MoveTo((int16_t)(rect->left - regle), y);
    Line(regle, 0);
    PenPat(&qd.gray);
    _LineTo(rect->right, y);
    PenNormal();
    ForeColor(kTeloBlackColor);
}

void CvtIndexEnCouleur(int32_t numero, CouleurEnregistree *couleur)
{
    if (!couleur)
        return;
    couleur->utilise = 1;
    CvtIndexEnRGB(numero, &couleur->rgb);
}

// Theme button kind of the small bevel button the palettes use.
enum { kBoutonBiseauPetit = 8 };
// Colour number of an inactive swatch, and the string that labels a swatch
// without a colour.
enum { kCouleurSwatchInactif = 247, kChaineSansCouleur = 257 };

void DessineBoutonBiseauTheme(const Rect *rect)
{
    if (!rect || !qd.thePort)
        return;
    ThemeButtonDrawInfo etat = {};
    DrawThemeButton(rect, kBoutonBiseauPetit, &etat, nullptr, nullptr, nullptr, nullptr);
}

void DessineFondBoutonBiseau(const Rect *rect)
{
    if (!rect || !qd.thePort)
        return;
    if (TeloIsDarkMode())
        EffaceRectCouleur(rect, 32768, 32768, 32768);
    else
        DessineBoutonBiseauTheme(rect);
}

// Uses the background of the palette's dialog if it has one and a theme background otherwise. The
// colour stays set in the current port, so callers save and restore it around their drawing.
void SetFondDialoguePalette(DescripteurPalette *palette)
{
    DialogPtr dialogue = GetDialoguePalette(palette);
    if (dialogue) {
        RGBColor fond;
        GetPortBackColor(GetDialogPort(dialogue), &fond);
        RGBBackColor(&fond);
    } else {
        SetThemeBackground(7, 32, true);
    }
}

void EffaceRectFondPalette(DescripteurPalette *palette, const Rect *rect)
{
    if (!rect || !qd.thePort)
        return;
    RGBColor fond;
    GetBackColor(&fond);
    SetFondDialoguePalette(palette);
    EraseRect(rect);
    RGBBackColor(&fond);
}

void DessineTexteRectPalette(DescripteurPalette *palette, const char *texte, int32_t longueur, const Rect *rect,
                             int16_t justification)
{
    if (!rect || !texte || !qd.thePort)
        return;
    RGBColor fond;
    GetBackColor(&fond);
    SetFondDialoguePalette(palette);
    TextBox(texte, longueur, rect, justification);
    RGBBackColor(&fond);
}

void DessineDegradeHorizontal(const Rect *rect, const RGBColor *depuis, const RGBColor *vers)
{
    if (!rect || !depuis || !vers || !qd.thePort)
        return;
    const int32_t largeur = rect->right - rect->left;
    if (largeur <= 0)
        return;
    RGBColor encre;
    GetForeColor(&encre);
    // From 0 to 1000 over 3 columns the step is 333.33 and the columns get 0, 333 and 666: the end
    // colour is approached, not reached, in the last column.
    const float pas[3] = {((float)vers->red - depuis->red) / largeur, ((float)vers->green - depuis->green) / largeur,
                          ((float)vers->blue - depuis->blue) / largeur};
    // The components are truncated after every step, as the colour is set
    // column by column.
    float c[3] = {(float)depuis->red, (float)depuis->green, (float)depuis->blue};
    for (int32_t i = 0; i < largeur; i++) {
        RGBColor couleur = {(uint16_t)c[0], (uint16_t)c[1], (uint16_t)c[2]};
        RGBForeColor(&couleur);
        _MoveTo((int16_t)(rect->left + i), rect->top);
        _LineTo((int16_t)(rect->left + i), (int16_t)(rect->bottom - 1));
        for (int k = 0; k < 3; k++) {
            c[k] = std::trunc(c[k] + pas[k]);
            // Keeping the value in range makes the conversion to 16 bits in the next column valid.
            c[k] = std::min(65535.0f, std::max(0.0f, c[k]));
        }
    }
    RGBForeColor(&encre);
}

// The theme push button of a swatch, and its content area.
static void DessineCadreSwatch(const Rect *rect, Rect *contenu)
{
    // Draws the button and returns the area inside it to be filled with colour. That area is the
    // one the theme gives for a popup button.
    DessineBoutonTheme(rect, "", true, true);
    ThemeButtonDrawInfo etat = {};
    etat.state = kThemeStateActive;
    GetThemeButtonContentBounds(rect, kThemePopupButton, &etat, contenu);
}

static void DessineSwatchSansCouleur(const Rect *rect)
{
    const char *libelle = GetChaineApp(kChaineSansCouleur);
    DessineBoutonTheme(rect, libelle ? libelle : "", true, true);
}

void DessineBoutonCouleur(const Rect *rect, int32_t numero, Boolean actif)
{
    if (!rect || !qd.thePort)
        return;
    // Numbers below 1 mean no colour: a labelled button is drawn instead of a filled one.
    if (numero < 1) {
        DessineSwatchSansCouleur(rect);
        return;
    }
    Rect contenu;
    DessineCadreSwatch(rect, &contenu);
    RGBColor c;
    CvtIndexEnRGB(actif ? numero : kCouleurSwatchInactif, &c);
    EffaceRectCouleur(&contenu, c.red, c.green, c.blue);
}

void DessineBoutonCouleurRGB(const Rect *rect, const CouleurEnregistree *couleur, Boolean actif)
{
    (void)actif; // a colour record fills the swatch whether active or not
    if (!rect || !qd.thePort)
        return;
    if (!couleur || !couleur->utilise) {
        DessineSwatchSansCouleur(rect);
        return;
    }
    Rect contenu;
    DessineCadreSwatch(rect, &contenu);
    EffaceRectCouleur(&contenu, couleur->rgb.red, couleur->rgb.green, couleur->rgb.blue);
}

// A swatch counts as active when its item is enabled, the application is in front and the dialog
// is the front window, help balloons apart.
static Boolean SwatchActif(DialogPtr dialogue, int16_t item)
{
    return EstItemActif(dialogue, item) && EstApplicationDevant() && FrontWindowSansBulle() == dialogue;
}

void DessineCadreElement(DialogPtr dialogue, int16_t item, int32_t numero)
{
    if (!dialogue)
        return;
    Rect r;
    GetRectItem(dialogue, item, &r);
    DessineBoutonCouleur(&r, numero, SwatchActif(dialogue, item));
}

void DessineCadreElementRGB(DialogPtr dialogue, int16_t item, const CouleurEnregistree *couleur)
{
    if (!dialogue)
        return;
    Rect r;
    GetRectItem(dialogue, item, &r);
    DessineBoutonCouleurRGB(&r, couleur, SwatchActif(dialogue, item));
}

Boolean EstCouleurSombre(const RGBColor *c) { return c && c->red < 500 && c->green < 500 && c->blue < 500; }

// One inch is 72 points or 254 tenths of a millimetre, and 127 rounds to the nearest: 100 tenths
// give 7327 / 254 = 28 points.
int16_t DixiemesMmVersPoints(int16_t dixiemes) { return (int16_t)(((double)dixiemes * 72 + 127) / 254); }

// Rounds to half a millimetre, that is to multiples of 5: 28 points give 7292 / 360 = 20, then 100
// tenths, where the exact value is 98.8.
int16_t PointsVersDixiemesMm(int16_t points) { return (int16_t)(((int32_t)points * 254 + 180) / 360 * 5); }

void SetAntialiasingTexte(int16_t mode)
{
    static Boolean sLu, sActifSysteme;
    static int16_t sMinimumSysteme;
    // The system's own setting has to be read before the first change, and once only, because
    // later reads would return what this function has set. Modes other than 0 and 1 go back to it.
    if (!sLu) {
        sActifSysteme = IsAntiAliasedTextEnabled(&sMinimumSysteme);
        sLu = true;
    }
    if (mode == 1)
        SetAntiAliasedTextEnabled(true, 4);
    else if (mode == 0)
        SetAntiAliasedTextEnabled(false, 0);
    else
        SetAntiAliasedTextEnabled(sActifSysteme, sMinimumSysteme);
}

void CopieOffscreenDansPort(GrafPtr offscreen, const Rect *source, const Rect *destination, Boolean opacite)
{
    GrafPtr port = qd.thePort;
    if (!offscreen || !source || !destination || !port)
        return;
    // Without opacite the flag is cleared on both ports for the duration of the copy, so that the
    // fourth byte is not used as transparency. Both old values are put back afterwards.
    const uint8_t a = offscreen->opacityInAlpha, b = port->opacityInAlpha;
    if (!opacite)
        offscreen->opacityInAlpha = port->opacityInAlpha = 0;
    CopyBits(GetPortBitMapForCopyBits(offscreen), GetPortBitMapForCopyBits(port), source, destination, srcCopy,
             nullptr);
    offscreen->opacityInAlpha = a;
    port->opacityInAlpha = b;
    _SetPort(port);
}

// Braces, brackets and line styles ------------------------------------------

static int32_t E(int32_t n) { return EchelleResolution(n); }

// One half of a brace through six points, from the top of the half
// (sens 1) or from its bottom (sens -1), opening right (inverse false) or
// left.
static void DemiAccolade(const Rect &r, Boolean inverse, int32_t sens, int32_t t, int32_t o)
{
    const int32_t W = r.right - r.left, H = r.bottom - r.top;
    // L is the side of the brace's tip and D the open side; s and sens mirror one set of formulas
    // for the four cases.
    const int32_t L = inverse ? r.right : r.left, D = inverse ? r.left : r.right, s = inverse ? -1 : 1;
    const int32_t y0 = sens > 0 ? r.top : r.bottom, y1 = sens > 0 ? r.bottom : r.top;
    // Each point is x, y and thickness, and kFinPointsCourbe ends the list. For a half 16 wide and
    // 80 high with no offset, opening right, the curve runs through (16, 0), (8, 10), (6, 25),
    // (10, 55), (8, 70) and (0, 80).
    TraceCourbeLisseePoints(true, 20,
                            D, y0, t / 8,
                            L + s * (W / 2) - s * (o / 8), y0 + sens * (H / 8), t / 2,
                            L + s * (3 * W / 8) - s * (o / 4), y0 + sens * (5 * H / 16), t,
                            L + s * (5 * W / 8) + s * (o / 4), y0 + sens * (11 * H / 16), 7 * t / 8,
                            L + s * (W / 2), y0 + sens * (7 * H / 8), t / 2,
                            L, y1, t / 4,
                            (int32_t)kFinPointsCourbe);
}

static void Accolade(const Rect *rect, int16_t t, int16_t o, Boolean inverse)
{
    if (!rect || rect->bottom < 0 || !qd.thePort)
        return;
    // Both halves end at this height on the same side and with the same thickness, so they join
    // into the tip.
    const int16_t milieu = (int16_t)((rect->top + rect->bottom) / 2);
    const Rect haut = {rect->top, rect->left, milieu, rect->right};
    const Rect bas = {milieu, rect->left, rect->bottom, rect->right};
    DemiAccolade(haut, inverse, 1, t, o);
    DemiAccolade(bas, inverse, -1, t, o);
}

void DessineAccolade(const Rect *rect, int16_t epaisseur, int16_t decalage)
{
    Accolade(rect, epaisseur, decalage, false);
}

void DessineAccoladeInverse(const Rect *rect, int16_t epaisseur, int16_t decalage)
{
    Accolade(rect, epaisseur, decalage, true);
}

// A curved hook through three points from x, away from the bar by sens.
static void Crochet(int32_t x, int32_t sensX, int32_t y, int32_t sensY, int32_t e, int32_t s, int32_t dx,
                    int32_t dy)
{
    // The three thicknesses grow in the ratio 6, 17, 25 from the tip towards the bar. The last
    // point sits near the bar's end, moved by dx and dy.
    TraceCourbeLisseePoints(true, 20,
                            x + sensX * E(e + 4), y + sensY * E(4), E(6 * s) / 10,
                            x + sensX * E(e + 2), y + sensY * E(2), E(17 * s) / 10,
                            x + dx, y + dy, E(25 * s) / 10,
                            (int32_t)kFinPointsCourbe);
}

void DessineCrochetCourbe(const Rect *rect, Boolean crochetHaut, Boolean crochetBas, int16_t taille,
                          int16_t portee)
{
    if (!rect || !qd.thePort)
        return;
    Rect r = *rect;
    _OffsetRect(&r, (int16_t)E(2), 0);
    const int32_t s = taille, e = portee;
    // W is the full thickness of the hook where it meets the bar, 2.5 scaled units for each unit
    // of taille; the bar itself is about a tenth of it.
    const int32_t W = E(25 * s) / 10, u = E(25) / 10, d = W / 20;
    int32_t ay = d, ax = -d;
    if (TeloCanDrawBezier()) {
        ax = E(25 * s) / 200 - d;
        ay = 0;
    }
    // An end without a hook is shortened by 3 scaled units instead.
    if (crochetHaut)
        Crochet(r.left, 1, r.top - u, -1, e, s, ax, ay);
    else
        r.top = (int16_t)(r.top + E(3));
    if (!crochetBas)
        r.bottom = (int16_t)(r.bottom - E(3));
    const int32_t gauche = r.left - W / 10 + E(25 * s) / 200;
    // The bar has a minimum width so that it shows at small sizes: W = 25 gives 2 + 1 = 3, and W =
    // 5, which would round to 0, gives 2.
    const Rect barre = {(int16_t)(r.top + d - u - ay), (int16_t)gauche, (int16_t)(r.bottom + ay - d + u + 1),
                        (int16_t)(gauche + (W / 10 > 1 ? W / 10 : 1) + 1)};
    PaintRect(&barre);
    if (crochetBas)
        Crochet(r.left, 1, r.bottom + u, 1, e, s, ax, -ay);
}

// Mirrored counterpart for the right side: hooks point left, and the bar is drawn as a smoothed
// line between two points rather than as a rectangle.
void DessineCrochetCourbeDroite(const Rect *rect, Boolean crochetHaut, Boolean crochetBas, int16_t taille,
                                int16_t portee)
{
    if (!rect || !qd.thePort)
        return;
    Rect r = *rect;
    _OffsetRect(&r, (int16_t)-E(2), 0);
    const int32_t s = taille, e = portee;
    const int32_t b = (int16_t)(E(25) / 10);
    if (crochetHaut)
        Crochet(r.right, -1, r.top - b, -1, e, s, 0, 0);
    else
        r.top = (int16_t)(r.top + E(3));
    if (!crochetBas)
        r.bottom = (int16_t)(r.bottom - E(3));
    TraceCourbeLisseePoints(true, 20, (int32_t)r.right, r.top - b, E(25 * s) / 10, (int32_t)r.right, r.bottom + b,
                            E(25 * s) / 10, (int32_t)kFinPointsCourbe);
    if (crochetBas)
        Crochet(r.right, -1, r.bottom + b, 1, e, s, 0, 0);
}

void DessineCrochetDroit(const Rect *rect)
{
    if (!rect || !qd.thePort)
        return;
    // The preference counts in units of 1/288 inch: at resolution 72 a value of 8 gives a pen of
    // 2.
    const int16_t w = (int16_t)MulDivArrondi(Prefs.epaisseurCrochetGroupe, GetResolution(), 288);
    const Point plume = qd.thePort->pnSize;
    PenSize(w, w);
    // The pen hangs below its position, so moving up by half its size centres the horizontal
    // strokes on the rectangle's edges.
    const int16_t y1 = (int16_t)(rect->top - w / 2), y2 = (int16_t)(rect->bottom - w / 2);
    _MoveTo(rect->right, y1);
    _LineTo(rect->left, y1);
    _LineTo(rect->left, y2);
    _LineTo(rect->right, y2);
    PenSize(plume.h, plume.v);
}

// Draws a dash at the start of each period, covering the given fraction of it. A negative
// thickness means the larger side of the port's pen.
void DessineLigneTiretee(float x0, float y0, float x1, float y1, float periode, float fraction, float epaisseur)
{
    if (!qd.thePort)
        return;
    if (epaisseur < 0)
        epaisseur = (float)(qd.thePort->pnSize.h > qd.thePort->pnSize.v ? qd.thePort->pnSize.h
                                                                        : qd.thePort->pnSize.v);
    const float dx = x1 - x0, dy = y1 - y0;
    const float longueur = std::sqrt(dx * dx + dy * dy);
    // Written as negated comparisons so that values that are not numbers are refused as well as
    // zero and negative ones.
    if (!(longueur > 0) || !(periode > 0))
        return;
    const int32_t n = (int32_t)(longueur / periode);
    const float sx = dx * periode / longueur, sy = dy * periode / longueur;
    for (int32_t i = 0; i < n; i++)
        DessineTraitEpais(x0 + i * sx, y0 + i * sy, x0 + (i + fraction) * sx, y0 + (i + fraction) * sy,
                          epaisseur);
    // The part of a period left at the end gets a dash no longer than the others. With length 25,
    // period 10 and fraction 0.6, dashes cover 0 to 6, 10 to 16 and 20 to 25.
    float reste = (longueur - n * periode) / periode;
    if (reste > fraction)
        reste = fraction;
    if (reste > 0)
        DessineTraitEpais(x0 + n * sx, y0 + n * sy, x0 + (n + reste) * sx, y0 + (n + reste) * sy, epaisseur);
}

void DessineLignePointillee(int16_t x0, int16_t y0, int16_t x1, int16_t y1, int16_t diametre)
{
    if (!qd.thePort || diametre <= 0)
        return;
    const float dx = (float)(x1 - x0), dy = (float)(y1 - y0);
    const float n = std::sqrt(dx * dx + dy * dy) / diametre;
    if (!(n > 1))
        return;
    const float sx = dx / n, sy = dy / n, rayon = diametre / 2.0f;
    for (int32_t k = 0; k < n - 1; k += 2) {
        FRect disque;
        FSetRect(&disque, x0 + k * sx - rayon, y0 + k * sy - rayon, x0 + k * sx + rayon, y0 + k * sy + rayon);
        FPaintOval(&disque);
    }
}

// Halves go away from zero on both sides: 2.5 gives 3 and -2.5 gives -3, whereas a plain cast
// would drop the fraction.
static int32_t ArrondiLoinDeZero(double v) { return (int32_t)(v < 0 ? v - 0.5 : v + 0.5); }

void DessineLigneOndulee(int16_t x0, int16_t y0, int16_t x1, int16_t y1, int16_t periode)
{
    if (!qd.thePort || periode <= 0)
        return;
    const float dx = (float)(x1 - x0), dy = (float)(y1 - y0);
    const float longueur = std::sqrt(dx * dx + dy * dy);
    if (!IsUnicodeApplication()) {
        // A whole number of waves is stretched or squeezed to end exactly at the far point: length
        // 95 with period 10 gives 10 waves of 9.5.
        const int32_t n = ArrondiLoinDeZero((periode - 1 + longueur) / periode);
        if (n <= 0)
            return;
        const float sx = dx / n, sy = dy / n;
        _MoveTo(x0, y0);
        for (int32_t k = 0; k < n; k++) {
            PointCourbeLissee p[5];
            memset(p, 0, sizeof p);
            const float pas[5] = {0, 0.25f, 0.5f, 0.75f, 1};
            // One wave rises, crosses the line and dips. The offset is purely vertical, even on a
            // slanted line, and the thickness varies along the wave.
            const float decale[5] = {0, (float)-E(2), 0, (float)E(2), 0};
            const float epaisseur[5] = {(float)E(3), (float)E(10), (float)E(15), (float)E(20), (float)E(3)};
            for (int32_t i = 0; i < 5; i++) {
                p[i].x = x0 + (k + pas[i]) * sx;
                p[i].y = y0 + (k + pas[i]) * sy + decale[i];
                p[i].epaisseur = epaisseur[i];
            }
            TraceCourbeLisseePleine(true, p, 5, 2, 8.0f);
        }
        return;
    }
    // In the Unicode application the wave is a row of music font symbols whose size follows the
    // period. Each step is a little less than the character's width, so that neighbours overlap
    // and join.
    const float a = (float)periode / (float)E(16);
    FixePoliceMusiqueFloat(a * 72);
    const int32_t w = CharWidth((char)126) - E((int32_t)(a * 3));
    if (w <= 0)
        return;
    int32_t n = ArrondiLoinDeZero(longueur / w);
    if (n < 1)
        n = 1;
    // Vertical coordinates grow downwards, so dy is negated to obtain an angle that counts
    // counterclockwise; the same sign change appears where the positions are computed.
    const double theta = std::atan2(-dy, dx);
    const int16_t angle = (int16_t)(theta * 180 / M_PI);
    for (int32_t i = 0; i < n; i++) {
        _MoveTo((int16_t)ArrondiLoinDeZero(x0 + i * w * std::cos(theta)),
                (int16_t)ArrondiLoinDeZero(y0 - i * w * std::sin(theta)));
        DessineSymboleMusiqueAngle(126, angle);
    }
}

// ---- Rotation ---------------------------------------------------------

// Pen mode: the pattern xor'ed onto the pixels, so a second frame erases.
enum { kModeMotifXor = 10 };

// Outside the Unicode application angles are ignored: the functions that ask here fall back on the
// plain rectangle.
static Boolean RotationActive(int16_t angle) { return angle != 0 && IsUnicodeApplication(); }

// Turns a vector counterclockwise on the screen for positive angles, in degrees. Since y grows
// downwards, (10, 0) turned by 90 becomes (0, -10), pointing up. The length is unchanged.
void TourneVecteur(int16_t angle, FPoint *resultat, float dx, float dy)
{
    const double r = sqrt((double)dx * dx + (double)dy * dy);
    const double a = atan2(-(double)dy, (double)dx) + angle * M_PI / 180.0;
    resultat->x = (float)(r * cos(a));
    resultat->y = (float)(-r * sin(a));
}

// The rectangle supplies just the centre of the turn; the point may lie outside it. The point is
// replaced by the result.
void TournePointAutourRect(int16_t angle, const FRect *rect, FPoint *point)
{
    const float cx = (rect->left + rect->right) / 2.0f, cy = (rect->top + rect->bottom) / 2.0f;
    FPoint v;
    TourneVecteur(angle, &v, point->x - cx, point->y - cy);
    point->x = cx + v.x;
    point->y = cy + v.y;
}

// Goes through float and drops the fraction of the result, so turning back does not necessarily
// return the exact starting point.
void TourneLongPoint(int16_t angle, const LongRect *rect, LongPoint *point)
{
    const FRect f = {(float)rect->left, (float)rect->top, (float)rect->right, (float)rect->bottom};
    FPoint p = {(float)point->h, (float)point->v};
    TournePointAutourRect(angle, &f, &p);
    point->h = (int32_t)p.x;
    point->v = (int32_t)p.y;
}

// Gives the pen position in the coordinates of the unturned rectangle, by turning it back by the
// opposite angle.
void GetPenAvantRotation(FPoint *resultat, const FRect *rect, int16_t angle)
{
    FGetPen(resultat);
    TournePointAutourRect((int16_t)-angle, rect, resultat);
}

void FMoveTourne(int16_t angle, float dx, float dy)
{
    // Angle 0 takes the direct path, so ordinary drawing is spared the rounding of the
    // trigonometry.
    if (angle == 0) {
        FMove(dx, dy);
        return;
    }
    FPoint v;
    TourneVecteur(angle, &v, dx, dy);
    FMove(v.x, v.y);
}

void FLineTourne(int16_t angle, float dx, float dy)
{
    if (angle == 0) {
        FLine(dx, dy);
        return;
    }
    FPoint v;
    TourneVecteur(angle, &v, dx, dy);
    FLine(v.x, v.y);
}

void FMoveToTourne(const FRect *rect, int16_t angle, float x, float y)
{
    FPoint p = {x, y};
    TournePointAutourRect(angle, rect, &p);
    FMoveTo(p.x, p.y);
}

void FLineToTourne(const FRect *rect, int16_t angle, float x, float y)
{
    FPoint p = {x, y};
    TournePointAutourRect(angle, rect, &p);
    FLineTo(p.x, p.y);
}

// The four corners turned: top-left, top-right, bottom-right, bottom-left.
static void CoinsTournes(const Rect *rect, int16_t angle, FPoint coins[4])
{
    const FRect f = {(float)rect->left, (float)rect->top, (float)rect->right, (float)rect->bottom};
    coins[0] = {f.left, f.top};
    coins[1] = {f.right, f.top};
    coins[2] = {f.right, f.bottom};
    coins[3] = {f.left, f.bottom};
    for (int i = 0; i < 4; i++)
        TournePointAutourRect(angle, &f, &coins[i]);
}

void FrameRectTourne(const Rect *rect, int16_t angle)
{
    FPoint c[4];
    CoinsTournes(rect, angle, c);
    FMoveTo(c[0].x, c[0].y);
    // The index modulo 4 returns to the first corner on the last step and closes the outline.
    for (int i = 1; i <= 4; i++)
        FLineTo(c[i % 4].x, c[i % 4].y);
}

void FrameRectAngle(const Rect *rect, int16_t angle)
{
    if (RotationActive(angle))
        FrameRectTourne(rect, angle);
    else
        _FrameRect(rect);
}

// Returns a new region for the caller to dispose of, or null. With no active rotation it is the
// plain rectangle.
RgnHandle GetRgnRectTourne(const Rect *rect, int16_t angle)
{
    RgnHandle rgn = NewRgn();
    if (!rgn)
        return nullptr;
    if (!RotationActive(angle)) {
        RectRgn(rgn, rect);
        return rgn;
    }
    FPoint c[4];
    CoinsTournes(rect, angle, c);
    // Between OpenRgn and CloseRgn the lines are recorded as an outline and not drawn. The corners
    // are rounded to whole pixels for this.
    OpenRgn();
    _MoveTo((int16_t)lroundf(c[0].x), (int16_t)lroundf(c[0].y));
    for (int i = 1; i <= 4; i++)
        _LineTo((int16_t)lroundf(c[i % 4].x), (int16_t)lroundf(c[i % 4].y));
    CloseRgn(rgn);
    return rgn;
}

void PeintRectAngle(const Rect *rect, int16_t angle)
{
    if (!RotationActive(angle)) {
        PaintRect(rect);
        return;
    }
    RgnHandle rgn = GetRgnRectTourne(rect, angle);
    if (rgn) {
        _PaintRgn(rgn);
        DisposeRgn(rgn);
    }
}

// Limits a coordinate before the conversion to 16 bits, where a value out of range would not
// convert to anything meaningful: 40000 becomes 32767.
static int16_t BorneTourne(float v)
{
    // 2^28 bounds the corners; the Rect holds what fits.
    const float b = 268435456.0f;
    v = v > b ? b : v;
    return (int16_t)(v > 32767.0f ? 32767 : v < -32768.0f ? -32768 : (int32_t)v);
}

// Gives the smallest upright rectangle around the turned one. The corners are copied before the
// result is written, so rect and resultat may be the same variable.
void GetRectTourne(const Rect *rect, int16_t angle, Rect *resultat)
{
    if (!RotationActive(angle)) {
        *resultat = *rect;
        return;
    }
    FPoint c[4];
    CoinsTournes(rect, angle, c);
    float l = c[0].x, r = c[0].x, t = c[0].y, b = c[0].y;
    for (int i = 1; i < 4; i++) {
        l = fminf(l, c[i].x);
        r = fmaxf(r, c[i].x);
        t = fminf(t, c[i].y);
        b = fmaxf(b, c[i].y);
    }
    resultat->left = BorneTourne(l);
    resultat->right = BorneTourne(r);
    resultat->top = BorneTourne(t);
    resultat->bottom = BorneTourne(b);
}

void GetLongRectTourne(const LongRect *rect, int16_t angle, LongRect *resultat)
{
    if (!IsUnicodeApplication()) {
        *resultat = *rect;
        return;
    }
    // Keeps the results within 28 bits, positive or negative, which leaves room for adding or
    // subtracting two of them in 32 bits.
    const int32_t borne = 268435455;
    LongPoint c[4] = {{rect->left, rect->top}, {rect->right, rect->top}, {rect->right, rect->bottom},
                      {rect->left, rect->bottom}};
    for (LongPoint &p : c)
        TourneLongPoint(angle, rect, &p);
    LongRect r = {c[0].h, c[0].h, c[0].v, c[0].v};
    for (int i = 1; i < 4; i++) {
        r.left = std::min(r.left, c[i].h);
        r.right = std::max(r.right, c[i].h);
        r.top = std::min(r.top, c[i].v);
        r.bottom = std::max(r.bottom, c[i].v);
    }
    r.left = std::max(-borne, std::min(borne, r.left));
    r.right = std::max(-borne, std::min(borne, r.right));
    r.top = std::max(-borne, std::min(borne, r.top));
    r.bottom = std::max(-borne, std::min(borne, r.bottom));
    *resultat = r;
}

Boolean PtDansFormeRect(Point pt, const Rect *rect, int16_t angle)
{
    if (!RotationActive(angle))
        return _PtInRect(pt, rect);
    // Turning the point back by the angle about the centre tests it against
    // the plain rectangle: the same interior as the turned outline.
    const FRect f = {(float)rect->left, (float)rect->top, (float)rect->right, (float)rect->bottom};
    FPoint p = {(float)pt.h, (float)pt.v};
    TournePointAutourRect((int16_t)-angle, &f, &p);
    // Left and top belong to the rectangle, right and bottom do not, as with _PtInRect.
    return p.x >= f.left && p.x < f.right && p.y >= f.top && p.y < f.bottom;
}

Boolean PtDansLongRectAngle(LongPoint pt, const LongRect *rect, int16_t angle)
{
    // The rectangle is shifted so that the tested point becomes the origin, which does not alter a
    // turn about its centre. The differences are taken in 64 bits so that they cannot overflow.
    const int64_t l = (int64_t)rect->left - pt.h, r = (int64_t)rect->right - pt.h;
    const int64_t t = (int64_t)rect->top - pt.v, b = (int64_t)rect->bottom - pt.v;
    // The edges must fit a 16-bit Rect. A rectangle with an edge more than 32000 away from the
    // point is reported as not containing it, even when it surrounds it.
    for (int64_t v : {l, r, t, b})
        if (v < -32000 || v > 32000)
            return false;
    const Rect court = {(int16_t)t, (int16_t)l, (int16_t)b, (int16_t)r};
    const Point origine = {0, 0};
    return PtDansFormeRect(origine, &court, angle);
}

// ---- Focus frame ------------------------------------------------------

static const OSType kTagCadreFocus = TELO_FOURCC('f', 'c', 's', '1');
static const OSType kTagDonneesFocus = TELO_FOURCC('s', 'e', 'l', 'e');

// The one focus frame on display. It owns its rectangles or region and its copy of the caller's
// data. These must stay as they were when the frame was drawn, since drawing it again is what
// erases it.
static struct {
    // Null when no frame is shown; the other functions test this first.
    SDoc *possesseur;
    // A frame is either this list of rectangles or the region below, and the region takes
    // precedence if present.
    Handle rects;
    RgnHandle rgn;
    ProcCadreFocus proc;
    Ptr donnees;
    // Nonzero protects the frame from EffaceCadreFocusNonGarde. The setters raise it, and erasing
    // or forgetting the frame resets it.
    uint8_t garde;
} sFocus;

// Draws with an exclusive-or pen, so a first call shows the frame and a second one removes it. The
// number of calls must therefore stay balanced, unless the pixels have been repainted in between.
static void DessineCadreFocus(void)
{
    if (!sFocus.possesseur)
        return;
    GrafPtr avant = qd.thePort;
    SetPortDocument(sFocus.possesseur);
    RgnHandle clip = ClipZoneContenu(sFocus.possesseur);
    PenNormal();
    PenMode(kModeMotifXor);
    PenPat(&qd.dkGray);
    if (sFocus.rgn) {
        _FrameRgn(sFocus.rgn);
    } else if (sFocus.rects) {
        const int32_t n = (int32_t)(GetTailleHandle(sFocus.rects) / (Size)sizeof(Rect));
        for (int32_t i = 0; i < n; i++) {
            // The rectangle is copied out of the handle because the drawing procedure may cause
            // the block to move.
            const Rect r = ((Rect *)*sFocus.rects)[i];
            if (sFocus.proc)
                sFocus.proc(&r, sFocus.donnees);
            else
                _FrameRect(&r);
        }
    }
    PenNormal();
    if (clip) {
        SetClip(clip);
        DisposeRgn(clip);
    }
    _SetPort(avant);
}

// Returns whether a frame exists and gives the union of its rectangles in the owner's local
// coordinates. A null argument just asks the question.
Boolean GetBornesCadreFocus(Rect *bornes)
{
    Rect r = {0, 0, 0, 0};
    Boolean trouve = false;
    if (sFocus.possesseur && sFocus.rgn) {
        GetRegionBounds(sFocus.rgn, &r);
        trouve = true;
    } else if (sFocus.possesseur && sFocus.rects) {
        const int32_t n = (int32_t)(GetTailleHandle(sFocus.rects) / (Size)sizeof(Rect));
        for (int32_t i = 0; i < n; i++) {
            const Rect e = ((Rect *)*sFocus.rects)[i];
            if (!trouve)
                r = e;
            else
                _UnionRect(&r, &e, &r);
            trouve = true;
        }
    }
    if (bornes)
        *bornes = r;
    return trouve;
}

void EviteCadreFocusPalette(uint8_t octet)
{
    Rect r;
    if (!GetBornesCadreFocus(&r))
        return;
    GrafPtr avant = qd.thePort;
    // Conversion to screen coordinates depends on the current port, so the owner's port is set for
    // it. Point and Rect list the vertical coordinate first.
    SetPortDocument(sFocus.possesseur);
    Point a = {r.top, r.left}, b = {r.bottom, r.right};
    LocalToGlobal(&a);
    LocalToGlobal(&b);
    _SetPort(avant);
    const Rect ecran = {a.v, a.h, b.v, b.h};
    EvitePaletteStyleTexte(&ecran, octet);
}

static void LibereCadreFocus(void)
{
    if (sFocus.rects)
        DisposeHandle(sFocus.rects);
    if (sFocus.rgn)
        DisposeRgn(sFocus.rgn);
    if (sFocus.donnees)
        DisposePtr(sFocus.donnees);
    sFocus.rects = nullptr;
    sFocus.rgn = nullptr;
    sFocus.donnees = nullptr;
    sFocus.proc = nullptr;
    sFocus.possesseur = nullptr;
}

// The frame must be drawn again before its geometry is released, as nothing could remove it from
// the screen afterwards.
void EffaceCadreFocus(void)
{
    DessineCadreFocus();
    LibereCadreFocus();
    sFocus.garde = 0;
}

// Drops the frame without drawing, for when its pixels are already gone; redrawing then would put
// a frame on the screen instead of removing one.
void OublieCadreFocus(void)
{
    LibereCadreFocus();
    sFocus.garde = 0;
}

void BasculeCadreFocus(void) { DessineCadreFocus(); }

void EffaceCadreFocusNonGarde(void)
{
    if (!sFocus.garde && sFocus.possesseur)
        EffaceCadreFocus();
}

void SetGardeCadreFocus(uint8_t garde) { sFocus.garde = garde; }

SDoc *GetPossesseurCadreFocus(void) { return sFocus.possesseur; }

// Compares count and order: the same rectangles in another order count as different. A null list
// equals an empty one.
static Boolean MemeListe(Handle a, Handle b)
{
    const Size ta = a ? GetTailleHandle(a) : 0, tb = b ? GetTailleHandle(b) : 0;
    if (ta != tb)
        return false;
    for (Size i = 0; i < ta / (Size)sizeof(Rect); i++)
        if (!_EqualRect(&((Rect *)*a)[i], &((Rect *)*b)[i]))
            return false;
    return true;
}

// Shows a frame made of a list of rectangles. List and data are copied, so the caller keeps and
// releases its own.
void SetCadreFocusListe(SDoc *doc, Handle liste, ProcCadreFocus proc, const void *donnees, Size taille)
{
    if (!doc || !liste)
        return;
    // Asking again for the frame already shown just marks it as kept, which avoids flicker. The
    // procedure and data given the first time stay in use.
    if (sFocus.possesseur == doc && !sFocus.rgn && MemeListe(sFocus.rects, liste)) {
        sFocus.garde = 1;
        return;
    }
    // The old frame is erased with its own geometry before the fields change; this also resets
    // garde, which is why it is raised at the end.
    EffaceCadreFocus();
    const Size t = GetTailleHandle(liste);
    sFocus.rects = NewHandleMem(t, kTagCadreFocus);
    if (!sFocus.rects)
        return;
    memcpy(*sFocus.rects, *liste, (size_t)t);
    sFocus.possesseur = doc;
    sFocus.proc = proc;
    if (donnees && taille > 0) {
        sFocus.donnees = NewPtrMem(taille, kTagDonneesFocus);
        // If the copy cannot be made, the frame is still shown and the procedure receives a null
        // data pointer.
        if (sFocus.donnees)
            memcpy(sFocus.donnees, donnees, (size_t)taille);
    }
    DessineCadreFocus();
    sFocus.garde = 1;
}

// Takes ownership of the region, which is disposed of even when no frame can be shown; callers
// must not touch it afterwards. It may be null, in which case the old frame is simply erased.
void SetCadreFocusRgn(SDoc *doc, RgnHandle rgn)
{
    EffaceCadreFocus();
    if (!doc || !rgn) {
        if (rgn)
            DisposeRgn(rgn);
        return;
    }
    sFocus.possesseur = doc;
    sFocus.rgn = rgn;
    DessineCadreFocus();
    sFocus.garde = 1;
}

void SetCadreFocus(SDoc *doc, const Rect *rect, int16_t angle)
{
    if (!doc || !rect)
        return;
    if (RotationActive(angle)) {
        SetCadreFocusRgn(doc, GetRgnRectTourne(rect, angle));
        return;
    }
    Handle liste = NewHandleMem(sizeof(Rect), kTagCadreFocus);
    if (!liste)
        return;
    *(Rect *)*liste = *rect;
    SetCadreFocusListe(doc, liste, nullptr, nullptr, 0);
    DisposeHandle(liste);
}

void SetCadreFocusObjet(SDoc *doc, const LongRect *rect, ProcCadreFocus proc, const void *donnees, Size taille,
                        int16_t angle)
{
    if (!doc || !rect)
        return;
    // Unturned objects may map to several window rectangles, and these go to the drawing
    // procedure. A turned object is framed as a single region, for which proc and donnees are not
    // used.
    if (angle == 0) {
        Handle liste = NewHandleMem(0, kTagCadreFocus);
        if (!liste)
            return;
        if (RectPartitionVersRectsFenetre(doc, rect, liste))
            SetCadreFocusListe(doc, liste, proc, donnees, taille);
        DisposeHandle(liste);
        return;
    }
    Rect r;
    if (RectPartitionVersFenetre(doc, rect, &r))
        SetCadreFocusRgn(doc, GetRgnRectTourne(&r, angle));
}

void DessineCadreSelectionDiscontinue(SDoc *doc, const Rect *rect, int16_t angle)
{
    if (!doc || !rect)
        return;
    GrafPtr avant = qd.thePort;
    SetPortDocument(doc);
    // The clip is narrowed to the window's contents for the frame, and it is restored together
    // with the colour and the port.
    RgnHandle clip = ClipContenuFenetre(doc, 0);
    RGBColor couleurAvant;
    GetForeColor(&couleurAvant);
    CouleurEnregistree c;
    CvtIndexEnCouleur(Prefs.CouleurSelectionDiscontinue, &c);
    RGBForeColor(&c.rgb);
    FrameRectAngle(rect, angle);
    RGBForeColor(&couleurAvant);
    if (clip) {
        SetClip(clip);
        DisposeRgn(clip);
    }
    _SetPort(avant);
}

// ---- Interactive rotation -------------------------------------------------

// Degrees per radian: a full turn of the mouse is a full turn of the object.
static const double kDegresParRadian = 180.0 / M_PI;

// When set, this procedure replaces the real mouse in LitSourisRotation, both for the position and
// for the decision to go on.
static ProcSourisRotation sSourisRotation;

void SetSourisRotation(ProcSourisRotation proc) { sSourisRotation = proc; }

// Without waiting, gives the present position and true. When waiting, returns after a movement and
// tells whether the button is still down, which is what ends TraqueRotation.
static Boolean LitSourisRotation(Point *point, Boolean attendMouvement)
{
    if (sSourisRotation)
        return sSourisRotation(point, attendMouvement);
    if (!attendMouvement) {
        GetMouse(point);
        return true;
    }
    AttendMouvementSouris(point);
    return BoutonEncoreEnfonce();
}

// Direction of the mouse seen from the centre, between -180 and 180: 0 above it, 90 to its left,
// so positive is counterclockwise as elsewhere. It relies on the differences being centre minus
// mouse.
static double AngleSouris(Point centre, Point souris)
{
    return atan2((double)(centre.h - souris.h), (double)(centre.v - souris.v)) * kDegresParRadian;
}

float AngleRotationSouris(Point centre, Point souris, float decalage, int16_t plage)
{
    float a = (float)(AngleSouris(centre, souris) + decalage);
    if (a >= 360.0f)
        a -= 360.0f;
    // The range is centred on upright. With plage 90 the limits are 45 and 315: an angle of 60 is
    // held at 45, and one of 300 at 315.
    if (plage < 360) {
        const float moitie = (float)plage / 2.0f;
        if (a < 180.0f && a > moitie)
            a = moitie;
        else if (a > 180.0f && a < 360.0f - moitie)
            a = 360.0f - moitie;
    }
    return a;
}

// Follows the mouse until LitSourisRotation says stop, storing the angle and calling proc at each
// movement. With a document, the views are also redrawn along with a readout, the outline and a
// centre mark.
void TraqueRotation(SDoc *doc, const Rect *rect, int16_t *angle, ProcRotation proc, void *donnees, int16_t plage)
{
    if (!rect || !angle)
        return;
    const Point centre = {(int16_t)((rect->top + rect->bottom) / 2), (int16_t)((rect->left + rect->right) / 2)};
    Point souris;
    LitSourisRotation(&souris, false);
    const Point depart = souris;
    // The difference between the object's angle and the mouse's direction at the start keeps the
    // object from jumping. With the object at 30 and the mouse at 90 it is -60, so the first angle
    // is again 30.
    const float decalage =
        (souris.h != centre.h || souris.v != centre.v) ? (float)(*angle - AngleSouris(centre, souris)) : *angle;
    for (;;) {
        if (!LitSourisRotation(&souris, true))
            break;
        // On the centre itself the mouse has no direction, so the last angle is kept.
        if (souris.h == centre.h && souris.v == centre.v)
            continue;
        const float a = AngleRotationSouris(centre, souris, decalage, plage);
        *angle = (int16_t)a;
        if (proc)
            proc(donnees, a);
        if (!doc)
            continue;
        CarboniseSetUpdateState(0);
        // The redraw removes the previous readout and outline, which are not drawn in a reversible
        // mode; the new ones are added on top.
        RedessineVuesDocument(doc);
        GrafPtr avant = qd.thePort;
        SetPortDocument(doc);
        char texte[32];
        snprintf(texte, sizeof texte, "%d \xA1", (int)*angle);
        CouleurEnregistree c;
        CvtIndexEnCouleur(247, &c);
        RGBForeColor(&c.rgb);
        TextFont(0);
        TextSize(10);
        TextFace(0);
        // The readout stays beside the point where the drag began and does not follow the mouse.
        _MoveTo((int16_t)(depart.h + 16), (int16_t)(depart.v + 16));
        _DrawText(texte, 0, (int16_t)strlen(texte));
        ForeColor(kTeloBlackColor);
        FrameRectAngle(rect, *angle);
        // Three strokes, the middle one longer and thicker, form a small rounded mark at the
        // centre of rotation.
        PenSize(1, 1);
        _MoveTo((int16_t)(centre.h - 1), (int16_t)(centre.v - 2));
        Line(3, 0);
        PenSize(1, 3);
        _MoveTo((int16_t)(centre.h - 2), (int16_t)(centre.v - 1));
        Line(5, 0);
        PenSize(1, 1);
        _MoveTo((int16_t)(centre.h - 1), (int16_t)(centre.v + 2));
        Line(3, 0);
        PenNormal();
        _SetPort(avant);
        CarboniseSetUpdateState(1);
    }
}

// Draws alignment guides around an object in page view: the page's contents frame, lines through
// the object's edges and the vertical middle of the page. Documents in other views or without a
// page get nothing.
void DessineGuidesObjetPage(SDoc *doc, const Rect *rect, int16_t angle)
{
    if (!doc || !rect || !FenetreEnModePage(doc))
        return;
    PartitionHdl partition = doc->partitionCourante;
    PageMiseEnPage *page = GetNbPages(partition) > 0 ? GetPageMiseEnPage(partition, 0) : nullptr;
    if (!page)
        return;
    GrafPtr avant = qd.thePort;
    SetPortDocument(doc);
    RgnHandle clip = ClipContenuFenetre(doc, 15);
    Rect pane;
    GetRectContenuFenetreRect(doc, 15, &pane);
    CouleurEnregistree c;
    CvtIndexEnCouleur(251, &c);
    RGBForeColor(&c.rgb);
    _FrameRect(&page->contenuEcran);
    CvtIndexEnCouleur(247, &c);
    RGBForeColor(&c.rgb);
    Rect b;
    // The guides touch the upright bounds of the turned object, while its outline is drawn turned
    // further down.
    GetRectTourne(rect, angle, &b);
    for (int16_t y : {b.top, b.bottom}) {
        _MoveTo(pane.left, y);
        _LineTo(pane.right, y);
    }
    for (int16_t x : {b.left, b.right}) {
        _MoveTo(x, pane.top);
        _LineTo(x, (int16_t)(pane.bottom - 1));
    }
    const int16_t milieu = (int16_t)((page->pageEcran.left + page->pageEcran.right) / 2);
    _MoveTo(milieu, page->pageEcran.top);
    _LineTo(milieu, page->pageEcran.bottom);
    CvtIndexEnCouleur(249, &c);
    RGBForeColor(&c.rgb);
    FrameRectAngle(rect, angle);
    CvtIndexEnCouleur(0, &c);
    RGBForeColor(&c.rgb);
    if (clip) {
        SetClip(clip);
        DisposeRgn(clip);
    }
    _SetPort(avant);
}

void EncadreRectPartition(SDoc *doc, const LongRect *rect, int32_t couleur)
{
    Rect r;
    if (!doc || !rect || !RectPartitionVersFenetre(doc, rect, &r))
        return;
    RGBColor avant;
    GetForeColor(&avant);
    ForeColor(couleur);
    _FrameRect(&r);
    RGBForeColor(&avant);
}

// Screen geometry, image files and dialog compaction -------------------------

void AjusteRectZoneEcran(Rect *rect)
{
    if (!rect)
        return;
    TeloAdjustWindowAreaFromDock(rect);
}

// Gives the largest area a window may take: the screen that holds most of it, less the menu bar
// and the dock. A null window, or one on no screen, uses the main screen; with no screen at all
// the result is empty.
void ApplicationDependantGetRectMaxWindow(WindowPtr window, Rect *rect)
{
    if (!rect)
        return;
    GDHandle ecran = nullptr;
    if (window) {
        Rect structure;
        CarboniseGetWindowStructRect(window, &structure);
        ecran = GetMaxDevice(&structure);
    }
    if (!ecran || !*ecran)
        ecran = GetMainDevice();
    if (!ecran || !*ecran) {
        *rect = Rect{0, 0, 0, 0};
        return;
    }
    *rect = (*ecran)->gdRect;
    rect->top = (int16_t)(rect->top + CarboniseGetMenuBarHeight());
    AjusteRectZoneEcran(rect);
}

// Initialising this constant installs the function above as the window area hook when the program
// starts, before main runs. The value itself is just a carrier for the call.
[[maybe_unused]] static const bool sZoneMaxFenetreDonnee =
    (TeloSetRectMaxWindowProc(ApplicationDependantGetRectMaxWindow), true);

// Both ends are included, so 0 to 5 and 5 to 9 overlap. Each interval must have its lower end
// first.
Boolean IntervallesSeChevauchent(int32_t a, int32_t b, int32_t c, int32_t d) { return c <= b && d >= a; }

// Drops the fraction and limits the value, so that the conversion to 16 bits stays in range.
static int16_t Tronque16(double v) { return (int16_t)std::max(-32768.0, std::min(32767.0, std::trunc(v))); }

// Finds the first viewBox in a zero-terminated text and turns its x, y, width and height into a
// rectangle: "0 0 120.7 80" gives right 120 and bottom 80. The result is written only once all
// four numbers are read.
Boolean LitViewBoxSVG(const char *texte, Rect *rect)
{
    if (!texte || !rect)
        return false;
    const char *p = strstr(texte, "viewBox");
    p = p ? strchr(p, '"') : nullptr;
    if (!p)
        return false;
    p++;
    double v[4];
    for (int i = 0; i < 4; i++) {
        while (*p == ' ' || *p == ',' || *p == '\t' || *p == '\n' || *p == '\r')
            p++;
        char *fin = nullptr;
        v[i] = strtod(p, &fin);
        // No number at this place, or the closing quote straight after a number, is refused; the
        // quote after the fourth number is refused as well.
        if (fin == p || *p == '"')
            return false;
        p = fin;
    }
    rect->left = Tronque16(v[0]);
    rect->top = Tronque16(v[1]);
    rect->right = Tronque16(v[0] + v[2]);
    rect->bottom = Tronque16(v[1] + v[3]);
    return true;
}

static Boolean FinitPar(const char *path, const char *extension)
{
    const size_t n = strlen(path), e = strlen(extension);
    return n >= e && strcasecmp(path + n - e, extension) == 0;
}

Boolean GetTailleFichierImage(const char *path, Rect *rect)
{
    if (!path || !rect)
        return false;
    // PNG files take this shorter path; other formats have to be loaded, and all but SVG decoded,
    // just to learn their size.
    if (FinitPar(path, "png"))
        return GetRectFilePng(path, rect) != 0;
    Handle donnees = ChargeFichierHandle(path);
    if (!donnees)
        return false;
    Boolean ok = false;
    const Size taille = GetHandleSize(donnees);
    if (FinitPar(path, "svg")) {
        // The SVG reader works on a zero-terminated string, so the handle grows by one byte for
        // the terminator. If it cannot grow, the size is reported as unknown.
        SetHandleSize(donnees, taille + 1);
        if (MemError() == noErr) {
            (*donnees)[taille] = 0;
            ok = LitViewBoxSVG(*donnees, rect);
        }
    } else {
        Offscreen *image = TeloConvertImageToOffscreen(donnees);
        if (image) {
            GetRectOffscreen(image, rect);
            TeloClosePortOffscreen(image);
            ok = true;
        }
    }
    DisposeHandle(donnees);
    return ok;
}

// Returns a new handle with the PNG data for the caller to release. Rect, if given, is already
// filled when the encoding fails, so the handle is the thing to test.
Handle ConvertitFichierImageEnPng(const char *path, Rect *rect, Boolean alpha, const char *commentaire,
                                  const char *titre, const char *auteur, const char *description)
{
    if (!path)
        return nullptr;
    Handle donnees = ChargeFichierHandle(path);
    if (!donnees)
        return nullptr;
    Offscreen *image = TeloConvertImageToOffscreen(donnees);
    DisposeHandle(donnees);
    if (!image)
        return nullptr;
    if (rect)
        GetRectOffscreen(image, rect);
    Handle png = CvtOffscreenToPngHandle(image, alpha, true, commentaire ? commentaire : "", titre ? titre : "",
                                         auteur ? auteur : "", description ? description : "");
    TeloClosePortOffscreen(image);
    return png;
}

Boolean EcritOffscreenPng(GrafPtr offscreen, FILE *fichier, const char *commentaire, const char *titre,
                          const char *auteur, const char *description)
{
    if (!offscreen || !fichier)
        return false;
    Handle png = CvtOffscreenToPngHandle(offscreen, true, true, commentaire ? commentaire : "", titre ? titre : "",
                                         auteur ? auteur : "", description ? description : "");
    if (!png)
        return false;
    const size_t n = (size_t)GetHandleSize(png);
    const Boolean ok = fwrite(*png, 1, n, fichier) == n;
    DisposeHandle(png);
    return ok;
}

// Writes to a temporary file beside the target and renames it at the end, so a failure part way
// leaves an existing file as it was.
Boolean SauveOffscreenCourantPng(const char *path)
{
    if (!path || !qd.thePort)
        return false;
    char temporaire[kLongueurCheminMax + 16];
    // snprintf returns the length it needed; reaching the buffer size means the name was cut, and
    // a cut name could designate another file.
    if ((size_t)snprintf(temporaire, sizeof temporaire, "%s.tmp", path) >= sizeof temporaire)
        return false;
    FILE *f = fopen(temporaire, "wb");
    if (!f)
        return false;
    Boolean ok = EcritOffscreenPng(qd.thePort, f, "", "", "", "");
    // fclose comes first in the expression so that the file is closed even when writing failed.
    // Its result counts, because buffered data may fail to reach the disk at that moment.
    ok = (fclose(f) == 0) && ok;
    if (ok)
        ok = rename(temporaire, path) == 0;
    if (!ok)
        remove(temporaire);
    return ok;
}

// Works on one mark per line: 1 for a visible item, 2 for a hidden one, 0 for nothing. A gap
// between visible lines that contains hidden marks is reduced to marge. Returns the total removed
// and lists the closures from the end towards the start.
int32_t FermeBandesVides(const uint8_t *marques, int32_t n, int16_t marge, FermetureBande *fermetures,
                         int32_t maximum, int32_t *nbFermetures)
{
    int32_t total = 0, nb = 0;
    if (marques && n > 0) {
        int32_t bas = n - 1;
        for (int32_t ligne = n - 1; ligne >= 0; ligne--) {
            if (marques[ligne] != 1 && ligne != 0)
                continue;
            const int32_t haut = ligne;
            if (ligne == 0 && bas <= marge)
                break;
            if (bas - haut > marge) {
                Boolean cachee = false;
                for (int32_t i = haut + 1; i < bas && !cachee; i++)
                    cachee = marques[i] == 2;
                const int32_t s = (bas - haut) - marge;
                if (cachee && s >= 1) {
                    // The list stops at maximum, but the count and the total go on, so a caller
                    // can tell that its array was too small.
                    if (fermetures && nb < maximum)
                        fermetures[nb] = FermetureBande{haut, s};
                    nb++;
                    total += s;
                }
            }
            bas = haut;
        }
    }
    if (nbFermetures)
        *nbFermetures = nb;
    return total;
}

// Marks the part of [debut, fin) inside [0, n) with the value.
static void Marque(uint8_t *marques, int32_t n, int32_t debut, int32_t fin, uint8_t valeur)
{
    // The limits are brought into the array, so an item partly outside the dialog marks just the
    // part inside.
    for (int32_t i = std::max(0, debut); i < std::min(n, fin); i++)
        marques[i] = valeur;
}

// The item's rectangle where it lies in the dialog, hidden or not.
static Rect RectItemDialogue(DialogPtr dialogue, int16_t item)
{
    Rect r;
    GetRectItem(dialogue, item, &r);
    // The Dialog Manager hides an item by moving it 16384 to the right; taking that off gives back
    // the place it would occupy.
    if (r.left >= 16000) {
        r.left = (int16_t)(r.left - 16384);
        r.right = (int16_t)(r.right - 16384);
    }
    TeloMirrorRectInWindow(&r, dialogue);
    return r;
}

// Shrinks a dialog by closing the space left by hidden items, separately for rows and columns, and
// moves the visible items to suit.
void RedimensionneDialogue(DialogPtr dialogue, int16_t idItems, Boolean horizontal, int16_t margeH,
                           Boolean vertical, int16_t margeV)
{
    if (!dialogue)
        return;
    GrafPtr ancien = qd.thePort;
    GrafPtr port = GetDialogPort(dialogue);
    _SetPort(port);
    const int32_t W = port->portRect.right - port->portRect.left, H = port->portRect.bottom - port->portRect.top;
    const int16_t nbItems = CarboniseGetNbItemDitl(idItems);
    std::vector<uint8_t> colonnes((size_t)std::max(W, 0), 0), lignes((size_t)std::max(H, 0), 0);
    // Hidden items are marked in the first pass and visible ones in the second, so a line touched
    // by both ends up as visible and is not removed.
    for (int pas = 0; pas < 2; pas++)
        for (int16_t item = 1; item <= nbItems; item++) {
            const Boolean visible = EstItemVisible(dialogue, item);
            if (visible != (pas == 1))
                continue;
            const Rect r = RectItemDialogue(dialogue, item);
            const uint8_t valeur = visible ? 1 : 2;
            Marque(lignes.data(), H, r.top, r.bottom, valeur);
            Marque(colonnes.data(), W, r.left, r.right, valeur);
        }
    int32_t largeur = W, hauteur = H;
    auto ferme = [&](std::vector<uint8_t> &marques, int16_t marge, Boolean enHauteur) {
        // A closure uses up at least one line, so this size holds them all.
        std::vector<FermetureBande> fermetures(marques.size() + 1);
        int32_t nb = 0;
        const int32_t total = FermeBandesVides(marques.data(), (int32_t)marques.size(), marge, fermetures.data(),
                                               (int32_t)fermetures.size(), &nb);
        // Closures come from the far end first, so moving the items beyond one does not disturb
        // the limits still to be handled, which lie nearer the start. An item beyond several
        // closures is moved once for each, and its rectangle is read again each time.
        for (int32_t k = 0; k < nb; k++)
            for (int16_t item = 1; item <= nbItems; item++) {
                if (!EstItemVisible(dialogue, item))
                    continue;
                const Rect r = RectItemDialogue(dialogue, item);
                if ((enHauteur ? r.top : r.left) < fermetures[k].limite)
                    continue;
                const int16_t s = (int16_t)fermetures[k].decalage;
                DecaleItem(dialogue, item, enHauteur ? 0 : (int16_t)-s, enHauteur ? (int16_t)-s : 0);
            }
        return total;
    };
    // The column marks were taken before the rows moved anything, and vertical moves do not change
    // them, so the two directions can be closed one after the other.
    if (vertical)
        hauteur -= ferme(lignes, margeV, true);
    if (horizontal)
        largeur -= ferme(colonnes, margeH, false);
    CarboniseSizeDialog(dialogue, (int16_t)largeur, (int16_t)hauteur, false);
    _SetPort(ancien);
}
