// Offscreen utilities and image effects.
#include "SDESSIN.h"

#include "ByteOrder.h"
#include "ColorManager.h"
#include "CopyBits.h"
#include "Memory.h"
#include "MouseKeys.h"
#include "MusicTextProvisional.h"
#include "PictureBits.h"
#include "Regions.h"
#include "Resources.h"
#include "SRESOLUT.h"
#include "Shapes.h"

#include <cstring>

// One measuring port shared by all callers, made on first use and null again after
// LiberePortMesure.
static GrafPtr sPortMesure;

GrafPtr CreePortMesure(void)
{
    if (!sPortMesure)
        sPortMesure = CarboniseCreatePort();
    return sPortMesure;
}

// Makes the measuring port current and returns the port that was current before, which the caller
// must set again when done. If the port cannot be created, the current port does not change.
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
    // Detached before disposal, so that the current port never points at a freed one.
    if (qd.thePort == sPortMesure)
        _SetPort(nullptr);
    CarboniseDisposePort(sPortMesure);
    sPortMesure = nullptr;
}

GrafPtr CreeOffscreenProfondeur(int16_t largeur, int16_t hauteur, int16_t profondeur)
{
    // A depth of 24 or a negative one becomes 32; other depths pass through unchanged.
    if (profondeur == 24 || profondeur < 0)
        profondeur = 32;
    return TeloCreatePortOffscreenScaled(largeur, hauteur, (uint16_t)profondeur, 1);
}

// A view of an offscreen's pixels. It owns nothing and holds good only while the port exists.
struct Pixels {
    uint8_t *base;
    uint32_t ligne; // bytes per row
    int16_t largeur, hauteur;
    uint16_t profondeur;
};

// Fails on a null port, absent pixels or an empty size, so callers can pass the result of a
// creation unchecked and test only this.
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

// A 24-bit pixel occupies four bytes like a 32-bit one; 16 bits take two and 8 bits one.
static uint16_t Octets(uint16_t profondeur) { return profondeur == 24 ? 4 : (uint16_t)(profondeur / 8); }

GrafPtr DupliqueOffscreen(GrafPtr source)
{
    Pixels s, d;
    if (!GetPixels(source, &s))
        return nullptr;
    GrafPtr copie = CreeOffscreenProfondeur(s.largeur, s.hauteur, (int16_t)s.profondeur);
    // The copy may be null here, which LibereOffscreen accepts.
    if (!GetPixels(copie, &d)) {
        LibereOffscreen(&copie);
        return nullptr;
    }
    uint32_t n = (uint32_t)s.largeur * Octets(s.profondeur);
    // Rows are copied one by one, because the two ports may pad their rows differently.
    for (int16_t y = 0; y < s.hauteur; y++)
        memcpy(d.base + (size_t)y * d.ligne, s.base + (size_t)y * s.ligne, n);
    return copie;
}

// Mode 1 is a quarter turn counterclockwise, 2 a half turn and 3 a quarter turn clockwise. The
// source is left as it was and the caller owns the new port.
GrafPtr TourneOffscreen90(GrafPtr source, int16_t mode)
{
    Pixels s, d;
    if (mode < 1 || mode > 3 || !GetPixels(source, &s))
        return nullptr;
    // Pixels are moved as whole bytes, so only these depths can be turned.
    if (s.profondeur != 8 && s.profondeur != 16 && s.profondeur != 24 && s.profondeur != 32)
        return nullptr;
    int16_t w = s.largeur, h = s.hauteur;
    // A quarter turn swaps width and height; a half turn keeps them.
    GrafPtr tourne = mode == 2 ? CreeOffscreenProfondeur(w, h, (int16_t)s.profondeur)
                               : CreeOffscreenProfondeur(h, w, (int16_t)s.profondeur);
    if (!GetPixels(tourne, &d)) {
        LibereOffscreen(&tourne);
        return nullptr;
    }
    uint16_t b = Octets(s.profondeur);
    for (int16_t y = 0; y < h; y++)
        for (int16_t x = 0; x < w; x++) {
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
            // In a source 4 wide and 2 high, the top right pixel (3, 0) goes to (0, 0) in mode 1,
            // to (0, 1) in mode 2 and to (1, 3) in mode 3.
            memcpy(d.base + (size_t)dy * d.ligne + (size_t)dx * b, s.base + (size_t)y * s.ligne + (size_t)x * b, b);
        }
    return tourne;
}

void GetRectOffscreen(GrafPtr offscreen, Rect *rect)
{
    if (!rect)
        return;
    *rect = Rect{0, 0, 0, 0};
    // A null offscreen leaves the empty rectangle set just above.
    if (offscreen)
        TeloGetInfoOffscreen(offscreen, rect, nullptr, nullptr);
}

void LibereOffscreen(GrafPtr *offscreen)
{
    if (!offscreen || !*offscreen)
        return;
    // The port must not stay current once closed. The caller's pointer is then cleared, so a
    // second call does nothing.
    if (qd.thePort == *offscreen)
        _SetPort(nullptr);
    TeloClosePortOffscreen(*offscreen);
    *offscreen = nullptr;
}

void PaveOffscreenResolution(GrafPtr offscreen, const Rect *rect)
{
    if (!offscreen || !rect || !qd.thePort)
        return;
    Rect source;
    GetRectOffscreen(offscreen, &source);
    // The tile step is the offscreen's size scaled to the current resolution. A step of zero would
    // keep the loops below from ending, hence the test that follows.
    int32_t w = EchelleResolution(source.right - source.left), h = EchelleResolution(source.bottom - source.top);
    if (w <= 0 || h <= 0)
        return;
    RgnHandle clip = NewRgn();
    if (clip)
        GetClip(clip);
    // Cuts the tiles that overhang: steps of 30 across a width of 100 draw four tiles, and the
    // last, from 90 to 120, stops at 100.
    ClipRect(rect);
    // CopyBits tints with the port's colours; black on white leaves the source's colours as they
    // are.
    ForeColor(kTeloBlackColor);
    BackColor(kTeloWhiteColor);
    for (int32_t y = rect->top; y < rect->bottom; y += h)
        for (int32_t x = rect->left; x < rect->right; x += w) {
            Rect dest = {(int16_t)y, (int16_t)x, (int16_t)(y + h), (int16_t)(x + w)};
            CopyBits(GetPortBitMapForCopyBits(offscreen), GetPortBitMapForCopyBits(qd.thePort), &source, &dest, 100,
                     nullptr);
        }
    // Without a region to save the old clip in, the clip is opened to the whole port instead.
    if (clip) {
        SetClip(clip);
        DisposeRgn(clip);
    } else {
        ClipRect(&qd.thePort->portRect);
    }
}

// Picture pairs -------------------------------------------------------------

static GrafPtr DessinePictureOffscreen(Handle picture, const Rect &cadre, int16_t profondeur)
{
    GrafPtr offscreen = CreeOffscreenProfondeur((int16_t)(cadre.right - cadre.left),
                                                (int16_t)(cadre.bottom - cadre.top), profondeur);
    if (!offscreen)
        return nullptr;
    GrafPtr avant = qd.thePort;
    _SetPort(offscreen);
    // Erased first, since a picture need not paint all of its frame.
    EraseRect(&offscreen->portRect);
    DrawPicture(picture, &cadre);
    _SetPort(avant);
    return offscreen;
}

// Draws picture id1 as the image and picture id2 as its mask; equal ids make the mask from the
// image's own silhouette, the one case that uses force. masqueProfond selects a 32-bit mask over a
// 1-bit one.
Boolean ChargePairePictures(int16_t id1, int16_t id2, PairePictures *paire, Boolean masqueProfond, int16_t force)
{
    if (!paire)
        return false;
    // Cleared without releasing anything, so a pair already loaded must go through
    // LiberePairePictures first.
    memset(paire, 0, sizeof *paire);
    GrafPtr avant = qd.thePort;
    Handle p1 = GetPicture(id1);
    if (!p1)
        return false;
    Rect cadre;
    TeloGetPicFrame(p1, &cadre);
    // The frame is moved to the origin, so that the offsets given when drawing are the position of
    // the image's top left corner.
    _OffsetRect(&cadre, (int16_t)-cadre.left, (int16_t)-cadre.top);
    paire->cadre = cadre;
    paire->image = DessinePictureOffscreen(p1, cadre, 32);
    if (id2 == id1) {
        paire->masque = CreeSilhouetteOffscreen(paire->image, force);
    } else {
        Handle p2 = GetPicture(id2);
        // Without its mask the image is of no use; it is released here, so this failure leaves no
        // port behind.
        if (!p2) {
            LibereOffscreen(&paire->image);
            ReleaseResource(p1);
            _SetPort(avant);
            return false;
        }
        Rect cadre2;
        TeloGetPicFrame(p2, &cadre2);
        _OffsetRect(&cadre2, (int16_t)-cadre2.left, (int16_t)-cadre2.top);
        paire->masque = DessinePictureOffscreen(p2, cadre2, masqueProfond ? 32 : 1);
        ReleaseResource(p2);
    }
    ReleaseResource(p1);
    _SetPort(avant);
    // False here may leave one of the two ports allocated; LiberePairePictures frees whichever
    // exists.
    return paire->image && paire->masque;
}

void DessinePairePicturesMasque(const PairePictures *paire, int16_t h, int16_t v)
{
    if (!paire || !paire->image || !paire->masque || !qd.thePort)
        return;
    // Image and mask are both read through the image's frame and drawn at its size, without
    // scaling.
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
    // Image and mask each supply their full rectangle, so the two may differ in size and both are
    // fitted to the destination.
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
    // Also clears the frame; the emptied pair can be released again or reloaded.
    memset(paire, 0, sizeof *paire);
    return true;
}

// Silhouettes and shadows ---------------------------------------------------

GrafPtr CreeSilhouetteOffscreen(GrafPtr source, int16_t force)
{
    Pixels s, d;
    if (!GetPixels(source, &s) || Octets(s.profondeur) != 4)
        return nullptr;
    // A strength below 1 stands for the default of 35.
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
            // Only a pixel whose three colour bytes are all 0 lies outside the shape and keeps
            // mask value 0.
            if (p[0] || p[1] || p[2]) {
                // The darker the pixel, the lower its mask value: an average of 55 at strength 35
                // gives t = 200 * 35 / 255 = 27, then 255 - 68 = 187, while white gives 255. A
                // strength of at most 100 keeps the value within 0 to 255.
                int32_t a = (p[0] + p[1] + p[2]) / 3;
                int32_t t = (int16_t)((255 - a) * force / 255);
                gris = (uint8_t)(255 - (t * 255) / 100);
            }
            q[0] = q[1] = q[2] = gris;
            q[3] = 255;
        }
    return silhouette;
}

// Multiplies the three colour bytes by facteur / 255 and leaves the fourth alone; repeated calls
// on one pixel deepen the shade.
static void Assombrit(uint8_t *pixel, int32_t facteur)
{
    for (int k = 0; k < 3; k++)
        pixel[k] = (uint8_t)(pixel[k] * facteur / 255);
}

// Builds a new white port in which each source pixel that is not black becomes black and casts a
// fading trail down and to the right. The source is only read, and the caller owns the result.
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
    // Factor at the start of a trail: strength 40 gives 255 - 102 = 153, and strength 0 gives 255,
    // which means no trail.
    int32_t sombre = 255 - (force * 255) / 100;
    for (int16_t y = 0; y < s.hauteur; y++)
        for (int16_t x = 0; x < s.largeur; x++) {
            const uint8_t *p = s.base + (size_t)y * s.ligne + (size_t)x * 4;
            if (!p[0] && !p[1] && !p[2])
                continue;
            uint8_t *q = d.base + (size_t)y * d.ligne + (size_t)x * 4;
            // Trails multiply, so a pixel set to 0 stays black whichever trails cross it later.
            q[0] = q[1] = q[2] = 0;
            if (sombre >= 255 || longueur <= 0)
                continue;
            // Steps left before the right or bottom edge, whichever is nearer.
            int32_t limite = s.hauteur - y < s.largeur - x ? s.hauteur - y : s.largeur - x;
            for (int32_t k = 1; k < limite; k++) {
                // The length counts in tenths of a step: from 153 with length 100, step 1 gives
                // 153 + 10 = 163, and step 10 reaches 255, where the trail ends.
                int32_t f = sombre + (255 - sombre) * k * 10 / longueur;
                if (f >= 255)
                    break;
                // The row lags one behind the column, so step 1 lands on the pixel's right-hand
                // neighbour.
                int32_t ry = y + k - 1, rx = x + k;
                if (ry >= d.hauteur || rx >= d.largeur)
                    break;
                Assombrit(d.base + (size_t)ry * d.ligne + (size_t)rx * 4, f);
            }
        }
    return ombre;
}

// Adds the shadow in place, tinted by the pixels that cast it. Everything is composed in a second
// port, because trails reach pixels that have yet to be read. If that port cannot be made, the
// offscreen stays unchanged.
void OmbreOffscreen(GrafPtr offscreen, int16_t longueur, int16_t force)
{
    Pixels s, d;
    if (!GetPixels(offscreen, &s) || Octets(s.profondeur) != 4)
        return;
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
            // White is the background here and casts nothing.
            if (p[0] == 255 && p[1] == 255 && p[2] == 255)
                continue;
            int32_t niveau[3];
            // Colour at the start of the trail, lightened by the strength: a component of 55 at
            // strength 50 gives 255 - 100 = 155.
            for (int k = 0; k < 3; k++)
                niveau[k] = 255 - (255 - p[k]) * force / 100;
            // With levels this light there is no trail, and only the pixel itself is drawn.
            Boolean blanc = niveau[0] >= 255 && niveau[1] >= 255 && niveau[2] >= 255;
            int32_t limite = s.hauteur - y < s.largeur - x ? s.hauteur - y : s.largeur - x;
            for (int32_t k = 0; k < limite; k++) {
                uint8_t *q = d.base + (size_t)(y + k) * d.ligne + (size_t)(x + k) * 4;
                for (int c = 0; c < 3; c++) {
                    // Step 0 lays down the pixel's own colour and later steps fade to white: from
                    // 155 with length 100, step 1 gives 165 and step 10 gives 255. A length of
                    // zero or less counts as 1, which avoids dividing by zero.
                    int32_t f = k == 0 ? p[c] : niveau[c] + (255 - niveau[c]) * k * 10 / (longueur > 0 ? longueur : 1);
                    // Multiplying into a white port lets overlapping trails darken each other; a
                    // factor of 255 changes nothing.
                    q[c] = (uint8_t)(q[c] * (f < 255 ? f : 255) / 255);
                }
                if (blanc)
                    break;
            }
        }
    // Written back only now that all source pixels have been read.
    for (int16_t y = 0; y < s.hauteur; y++)
        memcpy(s.base + (size_t)y * s.ligne, d.base + (size_t)y * d.ligne, (size_t)s.largeur * 4);
    LibereOffscreen(&copie);
}

// Repacking old direct pixel data -------------------------------------------

static CurseurPicture *sCurseur;

// Keeps the pointer, not a copy: the cursor must outlive its use here, or be replaced by null.
void SetCurseurPicture(CurseurPicture *curseur) { sCurseur = curseur; }
CurseurPicture *GetCurseurPicture(void) { return sCurseur; }

// Reads n bytes or none at all; a null dest just skips them. A short read sets the cursor's error,
// after which each later read fails too. The test subtracts rather than adds, so a large n cannot
// overflow it.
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

// Makes the map describe 32-bit direct pixels, four components of 8 bits each, with rows of four
// bytes per pixel: a width of 10 gives 40.
static void RecritPixMap(PixMap *pm, int32_t largeur)
{
    pm->baseAddr = nullptr;
    pm->rowBytes = (uint32_t)largeur * 4;
    pm->pixMapFlag = 1;
    pm->packType = 4;
    // Resolutions are 16.16 fixed point, so 72 dots per inch sits in the upper half.
    pm->hRes = 72u << 16;
    pm->vRes = 72u << 16;
    pm->pixelType = 16;
    pm->pixelSize = 32;
    pm->cmpCount = 4;
    pm->cmpSize = 8;
}

// Reads the map's rows at the cursor, leaves the cursor after them and rewrites the map to match
// the repacked form. With construit, the caller owns the returned handle; without it the result is
// null even on success, so the cursor's error flag tells the two apart.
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
    // The top bit of a 16-bit rowBytes is a flag in a pixel map, not part of the length.
    uint32_t ligneOctets = pm->rowBytes & 0x7FFF;
    // QuickDraw stores rows shorter than 8 bytes unpacked and without a byte count.
    if (ligneOctets < 8) {
        for (int32_t y = 0; y < lignes; y++) {
            // The address is taken before Lit moves the cursor, and used only once Lit has
            // confirmed that the row lies within the data.
            const uint8_t *ligne = sCurseur->debut + sCurseur->consommes;
            if (!Lit(nullptr, w * 4))
                break;
            if (resultat && PtrAndHandMem(ligne, resultat, w * 4) != noErr)
                break;
        }
    } else {
        // Each row unpacked to w bytes of 255 (the opaque plane) and its
        // components; a row is never longer than 4 w bytes.
        uint8_t *ligne = (uint8_t *)NewPtr((Size)w * 4);
        // PackBits can lengthen data without runs, so this buffer exceeds the row: a width of 126
        // has rows of 504 bytes and gets 520.
        uint8_t *paquet = (uint8_t *)NewPtr((Size)w * 512 / 126 + 8);
        for (int32_t y = 0; y < lignes && ligne && paquet; y++) {
            int32_t compte = 0;
            uint8_t octets[2];
            // Rows over 250 bytes carry a two-byte count, high byte first, so 1 and 44 mean 300;
            // shorter rows have a single byte.
            if (ligneOctets > 250) {
                if (!Lit(octets, 2))
                    break;
                compte = (octets[0] << 8) | octets[1];
            } else {
                if (!Lit(octets, 1))
                    break;
                compte = octets[0];
            }
            memset(ligne, 255, (size_t)w);
            int32_t rempli = w;
            while (compte >= 2) {
                uint8_t code;
                if (!Lit(&code, 1))
                    break;
                compte--;
                int8_t n = (int8_t)code;
                if (pm->packType == 4) {
                    if (n < 0) {
                        uint8_t v;
                        if (n == -128 || !Lit(&v, 1))
                            break;
                        compte--;
                        // A negative code repeats one byte 1 - n times, so -3 writes four. Bytes
                        // beyond the row's 4 w are dropped.
                        for (int32_t k = 0; k < 1 - n && rempli < w * 4; k++)
                            ligne[rempli++] = v;
                    } else {
                        // A code of 0 or more is followed by n + 1 literal bytes.
                        int32_t m = n + 1;
                        const uint8_t *src = sCurseur->debut + sCurseur->consommes;
                        if (!Lit(nullptr, m))
                            break;
                        compte -= m;
                        for (int32_t k = 0; k < m && rempli < w * 4; k++)
                            ligne[rempli++] = src[k];
                    }
                } else {
                    // Other packings count in units of two bytes, which are only stepped over: a
                    // run takes 2 bytes and code 3 takes 8.
                    int32_t m = n < 0 ? 2 : 2 * (n + 1);
                    if (!Lit(nullptr, m))
                        break;
                    compte -= m;
                }
            }
            // Skips what decoding left of this row, so that the next read falls on the next row's
            // count.
            if (compte > 0 && !Lit(nullptr, compte))
                break;
            if (sCurseur->erreur)
                break;
            if (resultat) {
                Ptr src = (Ptr)ligne, dst = (Ptr)paquet;
                // PackBits advances both pointers, so it gets copies, and the packed length is the
                // distance dst has moved.
                PackBits(&src, &dst, w * 4);
                int32_t longueur = (int32_t)((uint8_t *)dst - paquet);
                uint8_t tete[2] = {(uint8_t)(longueur >> 8), (uint8_t)longueur};
                // The count's width follows the new row length, not the old: a width of 62 makes
                // 248 bytes and one count byte, 63 makes 252 and two.
                OSErr err = w * 4 <= 250 ? PtrAndHandMem(&tete[1], resultat, 1) : PtrAndHandMem(tete, resultat, 2);
                if (err == noErr)
                    err = PtrAndHandMem(paquet, resultat, longueur);
                if (err != noErr)
                    break;
            }
        }
        if (ligne)
            DisposePtr((Ptr)ligne);
        if (paquet)
            DisposePtr((Ptr)paquet);
    }
    // A handle cut short by a read error is dropped rather than returned.
    if (sCurseur->erreur && resultat) {
        DisposeHandle(resultat);
        return nullptr;
    }
    // Done last, since the loop still reads the old packType.
    RecritPixMap(pm, w);
    return resultat;
}
