// Compositing. OffscreenEmbed combines the overlap of two images pixel by
// pixel in one of nine modes; the framing calls and OffscreenCopyBits are
// built on it. An image from drawing code is drawn twice, over opaque black
// and over opaque white: where the two differ the ground showed through,
// and the difference gives the opacity.
#include "Compositing.h"

#include "CopyBits.h"
#include "DirtyRects.h"
#include "OffscreenFill.h"
#include "OffscreenPrivate.h"
#include "OffscreenResample.h"
#include "Regions.h"

#include <string.h>

namespace {

const int16_t kOpaqueCopyMode = 100; // CopyBits: plain copy, never blended

inline uint8_t Add(uint32_t s, uint32_t d) { return (uint8_t)(s + d > 255 ? 255 : s + d); }

// Source pixel p over destination pixel q; a is p's opacity (255 without a
// plane) and dstPlane tells whether q's fourth byte is its opacity.
inline void Combine(uint16_t mode, const uint8_t *p, uint32_t a, uint8_t *q, bool dstPlane)
{
    switch (mode) {
    case kOffscreenEmbedOver:
        if (!a)
            return;
        if (a == 255) {
            memcpy(q, p, 3);
            if (dstPlane)
                q[kOffOpacity] = 255;
            return;
        }
        if (!dstPlane) {
            for (int c = 0; c < 3; c++)
                q[c] = OffscreenBlend(q[c], p[c], a);
            return;
        }
        {
            uint32_t da = q[kOffOpacity];
            uint32_t A = 255 - (255 - da) * (255 - a) / 255; // at least a, so never 0
            uint32_t w = a * 255 / A;
            if (w == 255)
                memcpy(q, p, 3);
            else
                for (int c = 0; c < 3; c++)
                    q[c] = (uint8_t)((p[c] * w + q[c] * (255 - w)) / 255);
            q[kOffOpacity] = (uint8_t)A;
        }
        return;
    case kOffscreenEmbedCopyAll:
        memcpy(q, p, 3);
        if (dstPlane)
            q[kOffOpacity] = (uint8_t)a;
        return;
    case kOffscreenEmbedCopy:
        memcpy(q, p, 3);
        return;
    case kOffscreenEmbedOverlay:
        if (!a)
            return;
        for (int c = 0; c < 3; c++) {
            uint32_t sd = (uint32_t)p[c] * q[c];
            uint32_t t = sd >= 32768 ? 255 : 2 * sd / 256;
            q[c] = OffscreenBlend(q[c], t, a);
        }
        return;
    default:
        break;
    }
    for (int c = 0; c < 3; c++) {
        uint32_t s = p[c], d = q[c];
        switch (mode) {
        case kOffscreenEmbedAdd:
            q[c] = Add(s, d);
            break;
        case kOffscreenEmbedSubtract:
            q[c] = (uint8_t)(d > s ? d - s : 0);
            break;
        case kOffscreenEmbedDarken:
            q[c] = (uint8_t)(s < d ? s : d);
            break;
        case kOffscreenEmbedLighten:
            q[c] = (uint8_t)(s > d ? s : d);
            break;
        case kOffscreenEmbedMultiply:
            q[c] = (uint8_t)(s * d / 255);
            break;
        default: // no such mode: nothing changes
            return;
        }
    }
}

// Fills every pixel of the offscreen with an opaque grey.
void FillOpaque(Offscreen *off, uint8_t grey)
{
    OffscreenView v;
    if (!OffscreenLook(off, &v))
        return;
    Rect all = {0, 0, v.bounds.bottom, v.bounds.right};
    OffscreenFillRect(off, &all, grey, grey, grey, 100);
}

// One row of the "over" mode, the commonest: the same arithmetic as
// Combine, with the mode and the planes decided once for the row, and
// transparent and opaque pixels taken a whole pixel (pairs of transparent
// ones) at a time. Pixels are blue, green, red, opacity in memory: the
// opacity is the high byte of a little-endian 32-bit word.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the pixel words are read little-endian");

void OverRow(const uint8_t *p, uint8_t *q, int32_t n, bool srcPlane, bool dstPlane)
{
    const uint32_t kOpacite = 0xFF000000u;
    int32_t i = 0;
    while (i < n) {
        uint32_t pv;
        memcpy(&pv, p, 4);
        const uint32_t a = srcPlane ? pv >> 24 : 255;
        if (!a) {
            // A run of transparent pixels, two at a time.
            i++, p += 4, q += 4;
            while (i + 2 <= n) {
                uint64_t deux;
                memcpy(&deux, p, 8);
                if (deux & 0xFF000000FF000000ull)
                    break;
                i += 2, p += 8, q += 8;
            }
            continue;
        }
        if (a == 255) {
            uint32_t qv;
            memcpy(&qv, q, 4);
            qv = dstPlane ? (pv | kOpacite) : ((qv & kOpacite) | (pv & ~kOpacite));
            memcpy(q, &qv, 4);
        } else if (!dstPlane || q[kOffOpacity] == 255) {
            // Over an opaque pixel the result stays opaque and the weight
            // is the opacity itself: OffscreenBlend on blue and red at once
            // in two 16-bit lanes, then on green; (t + 1 + (t >> 8)) >> 8 is
            // t / 255 for every t up to 255 x 255.
            uint32_t qv;
            memcpy(&qv, q, 4);
            const uint32_t na = 255 - a;
            uint32_t rb = (pv & 0x00FF00FFu) * a + (qv & 0x00FF00FFu) * na;
            uint32_t g = ((pv >> 8) & 0xFFu) * a + ((qv >> 8) & 0xFFu) * na;
            rb = ((rb + 0x00010001u + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
            g = (g + 1 + (g >> 8)) >> 8;
            qv = (qv & kOpacite) | rb | (g << 8);
            memcpy(q, &qv, 4);
        } else {
            const uint32_t da = q[kOffOpacity];
            const uint32_t A = 255 - (255 - da) * (255 - a) / 255;
            const uint32_t w = a * 255 / A;
            if (w == 255) {
                memcpy(q, p, 3);
            } else {
                q[0] = (uint8_t)((p[0] * w + q[0] * (255 - w)) / 255);
                q[1] = (uint8_t)((p[1] * w + q[1] * (255 - w)) / 255);
                q[2] = (uint8_t)((p[2] * w + q[2] * (255 - w)) / 255);
            }
            q[kOffOpacity] = (uint8_t)A;
        }
        i++, p += 4, q += 4;
    }
}

bool DestinationHasPlane(GrafPort *port)
{
    return TeloIsOffscreen(&port->portBits) && OffscreenHasPlane(port);
}

} // namespace

extern "C" {

void OffscreenEmbed(Offscreen *src, Offscreen *dst, int16_t x, int16_t y, uint16_t mode)
{
    OffscreenView s, d;
    if (!OffscreenLook(src, &s) || !OffscreenLook(dst, &d))
        return;
    Offscreen *resampled = nullptr;
    if (s.scale != d.scale) {
        resampled = OffscreenResampleBackingScale(src, (uint16_t)d.scale);
        if (!OffscreenLook(resampled, &s)) {
            TeloClosePortOffscreen(resampled);
            return;
        }
    }
    const int32_t X = (x - d.bounds.left) * d.scale, Y = (y - d.bounds.top) * d.scale;
    const int32_t x0 = X > 0 ? X : 0, y0 = Y > 0 ? Y : 0;
    const int32_t x1 = X + s.width < d.width ? X + s.width : d.width;
    const int32_t y1 = Y + s.height < d.height ? Y + s.height : d.height;
    for (int32_t ty = y0; ty < y1; ty++) {
        const uint8_t *p = OffscreenPixel(s, x0 - X, ty - Y);
        uint8_t *q = OffscreenPixel(d, x0, ty);
        if (mode == kOffscreenEmbedOver) {
            if (x1 > x0)
                OverRow(p, q, x1 - x0, s.plane, d.plane);
            continue;
        }
        if (mode == kOffscreenEmbedCopyAll && s.plane && d.plane) {
            if (x1 > x0)
                memcpy(q, p, (size_t)(x1 - x0) * 4);
            continue;
        }
        for (int32_t tx = x0; tx < x1; tx++, p += 4, q += 4)
            Combine(mode, p, s.plane ? p[kOffOpacity] : 255, q, d.plane);
    }
    TeloClosePortOffscreen(resampled);
}

Offscreen *OffscreenAddMargins(Offscreen *src, const Rect *margins, uint8_t red, uint8_t green, uint8_t blue,
                               uint8_t percent)
{
    OffscreenView s;
    if (!margins || !OffscreenLook(src, &s))
        return nullptr;
    int32_t w = s.bounds.right - s.bounds.left + margins->left + margins->right;
    int32_t h = s.bounds.bottom - s.bounds.top + margins->top + margins->bottom;
    Offscreen *out = OffscreenNew(w, h, s.scale, true);
    if (!out)
        return nullptr;
    Rect all = {0, 0, (int16_t)h, (int16_t)w};
    OffscreenFillRect(out, &all, red, green, blue, percent);
    OffscreenEmbed(src, out, margins->left, margins->top, kOffscreenEmbedCopyAll);
    return out;
}

Offscreen *OffscreenCrop(Offscreen *src, const Rect *r)
{
    OffscreenView s;
    if (!r || !OffscreenLook(src, &s))
        return nullptr;
    Offscreen *out = OffscreenNew(r->right - r->left, r->bottom - r->top, s.scale, true);
    if (!out)
        return nullptr;
    Rect all = {0, 0, (int16_t)(r->bottom - r->top), (int16_t)(r->right - r->left)};
    OffscreenFillRect(out, &all, 0, 0, 0, 0);
    OffscreenEmbed(src, out, (int16_t)-r->left, (int16_t)-r->top, kOffscreenEmbedCopyAll);
    return out;
}

GrafPort *OffscreenCreateFromDrawing(const Rect *r, int16_t scale, uint8_t atScale, TeloOffscreenDrawProc proc,
                                     void *refCon)
{
    if (!r || !proc || r->right <= r->left || r->bottom <= r->top)
        return nullptr;
    if (scale < 1)
        scale = 1;
    const int16_t drawScale = atScale ? scale : 1;
    const int32_t width = r->right - r->left, height = r->bottom - r->top;
    GrafPort *saved = nullptr;
    GetPort(&saved);
    Offscreen *black = OffscreenNew(width, height, drawScale, true);
    Offscreen *white = OffscreenNew(width, height, drawScale, true);
    _SetPort(saved);
    if (!black || !white) {
        TeloClosePortOffscreen(black);
        TeloClosePortOffscreen(white);
        return nullptr;
    }
    // Both grounds cover the whole image, wherever r lies.
    FillOpaque(black, 0);
    FillOpaque(white, 255);
    _SetPort(black);
    proc(black, atScale, refCon);
    _SetPort(white);
    proc(white, atScale, refCon);
    _SetPort(saved);

    OffscreenView k, w;
    if (OffscreenLook(black, &k) && OffscreenLook(white, &w)) {
        int32_t pw = k.width < w.width ? k.width : w.width, ph = k.height < w.height ? k.height : w.height;
        for (int32_t y = 0; y < ph; y++) {
            uint8_t *kp = OffscreenPixel(k, 0, y);
            const uint8_t *wp = OffscreenPixel(w, 0, y);
            for (int32_t x = 0; x < pw; x++, kp += 4, wp += 4) {
                // Drawing lighter on black than on white is not consistent
                // drawing; held to 0..255.
                int32_t alpha = OffscreenClamp(255 - ((int32_t)wp[kOffBlue] - kp[kOffBlue]), 0, 255);
                if (alpha)
                    for (int c = 0; c < 3; c++)
                        kp[c] = (uint8_t)OffscreenClamp(kp[c] * 255 / alpha, 0, 255);
                kp[kOffOpacity] = (uint8_t)alpha;
            }
        }
    }
    TeloClosePortOffscreen(white);
    if (drawScale == scale)
        return black;
    Offscreen *scaled = OffscreenResampleBackingScale(black, (uint16_t)scale);
    TeloClosePortOffscreen(black);
    return scaled;
}

void OffscreenCopyBits(Offscreen *src, const Rect *srcRect, const Rect *dstRect, uint8_t blend)
{
    GrafPort *port = qd.thePort;
    OffscreenView s;
    Rect meet;
    if (!port || !srcRect || !dstRect || !OffscreenLook(src, &s) || !SectRect(dstRect, &port->portRect, &meet) ||
        !SectRect(srcRect, &s.bounds, &meet))
        return;
    const int16_t srcScale = s.scale, dstScale = TeloGetPortBackingScale(port);
    // The whole image at the port's scale is drawn from itself: the cut-out
    // copy would be the same pixels.
    const bool whole = srcScale == dstScale && s.plane && s.bounds.top == 0 && s.bounds.left == 0 &&
                       _EqualRect(srcRect, &s.bounds);
    Offscreen *crop = whole ? src : OffscreenCrop(src, srcRect);
    if (!crop)
        return;
    auto Done = [&](Offscreen *o) {
        if (o != src)
            TeloClosePortOffscreen(o);
    };
    Rect cropRect = {0, 0, (int16_t)(srcRect->bottom - srcRect->top), (int16_t)(srcRect->right - srcRect->left)};
    if (srcScale != dstScale) {
        cropRect.right = (int16_t)(cropRect.right * srcScale / dstScale);
        cropRect.bottom = (int16_t)(cropRect.bottom * srcScale / dstScale);
        Offscreen *relabelled = OffscreenRelabelBackingScale(crop, dstScale);
        Done(crop);
        crop = relabelled;
        if (!crop)
            return;
    }
    if (blend && OffscreenHasPlane(crop) && DestinationHasPlane(port)) {
        Rect r = *dstRect;
        _OffsetRect(&r, (int16_t)-dstRect->left, (int16_t)-dstRect->top);
        if (!_EqualRect(&r, &cropRect)) {
            Offscreen *sized = OffscreenSmoothResize(crop, 0, r.right, r.bottom);
            Done(crop);
            crop = sized;
            if (!crop)
                return;
        }
        if (port->clipRgn && EntireRectInRgn(dstRect, port->clipRgn)) {
            OffscreenEmbed(crop, port, dstRect->left, dstRect->top, kOffscreenEmbedOver);
        } else if (Offscreen *tmp = OffscreenCrop(port, dstRect)) {
            OffscreenEmbed(crop, tmp, 0, 0, kOffscreenEmbedOver);
            CopyBits(&tmp->portBits, &port->portBits, &r, dstRect, srcCopy, nullptr);
            TeloClosePortOffscreen(tmp);
        }
        Done(crop);
        TeloAddDirtyRect((int16_t)(dstRect->left - port->portBits.bounds.left),
                         (int16_t)(dstRect->top - port->portBits.bounds.top),
                         (int16_t)(dstRect->right - port->portBits.bounds.left),
                         (int16_t)(dstRect->bottom - port->portBits.bounds.top));
        return;
    }
    if (blend) {
        CopyBits(&crop->portBits, &port->portBits, &cropRect, dstRect, srcCopy, nullptr);
    } else {
        uint8_t plane = crop->opacityInAlpha;
        crop->opacityInAlpha = 0;
        CopyBits(&crop->portBits, &port->portBits, &cropRect, dstRect, kOpaqueCopyMode, nullptr);
        crop->opacityInAlpha = plane;
    }
    Done(crop);
}

} // extern "C"
