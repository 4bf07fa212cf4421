// Colour adjustments. The HSL shift works in integer units: hue 1536 steps
// a turn with the blue byte in the role red has in the usual formula,
// saturation 0..256, lightness as max + min (0..510); it is not exact (a
// pixel may come back a unit or two off with zero shifts).
#include "OffscreenColour.h"

#include "OffscreenPrivate.h"

#include <math.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>

namespace {

// A float held to 0..255 (NaN giving 0), then truncated.
uint8_t ToByte(float v)
{
    // The test is negated so that NaN, for which each comparison is false, also takes this branch.
    if (!(v > 0))
        return 0;
    // The bound is tested before the cast, because converting a float beyond the byte range is
    // undefined.
    return v >= 255.0f ? 255 : (uint8_t)v;
}

// Calls f(p, plane) on each physical pixel, row by row, and does nothing when OffscreenLook fails.
// The flag tells f whether p's opacity byte may be used.
template <typename F> void EachPixel(Offscreen *off, F f)
{
    OffscreenView v;
    if (!OffscreenLook(off, &v))
        return;
    for (int32_t y = 0; y < v.height; y++) {
        uint8_t *p = OffscreenPixel(v, 0, y);
        for (int32_t x = 0; x < v.width; x++, p += 4)
            f(p, v.plane);
    }
}

int32_t Max3(int32_t a, int32_t b, int32_t c) { return a > b ? (a > c ? a : c) : (b > c ? b : c); }
int32_t Min3(int32_t a, int32_t b, int32_t c) { return a < b ? (a < c ? a : c) : (b < c ? b : c); }

// Takes the pixel to hue, saturation and lightness, shifts them and rebuilds three levels, lo, mid
// and hi, which kOrder deals out to the bytes. Bytes (10, 20, 30) give sum 40, d 20, S 128 and H
// 896. A shift of 512, a third of a turn, makes H 1408, and the same three levels come back as
// (30, 10, 20).
void ShiftHSL(uint8_t *p, int32_t shift, int32_t sat, int32_t light)
{
    const int32_t p0 = p[0], p1 = p[1], p2 = p[2];
    const int32_t mx = Max3(p0, p1, p2), mn = Min3(p0, p1, p2), sum = mx + mn, d = mx - mn;
    int32_t S = 0, H = 0;
    if (d) {
        // The divisor can't be zero here: with d above 0, the largest byte is above 0 and the
        // smallest below 255. It is also at least d, so S stays within 256.
        S = d * 256 / (sum <= 255 ? sum : 510 - sum);
        if (p0 == mx)
            H = (p1 - p2) * 256 / d + shift;
        else if (p1 == mx)
            H = (p2 - p0) * 256 / d + shift + 512;
        else
            H = (p0 - p1) * 256 / d + shift + 1024;
    }
    // Shifts from OffscreenHSL lie within half a turn, so one step is enough in either loop. H may
    // remain exactly 1536, which is why kOrder has a seventh row.
    while (H < 0)
        H += 1536;
    while (H > 1536)
        H -= 1536;
    int32_t S2;
    // Handled apart because the next formula would divide by zero. Otherwise 50 doubles S, -50
    // halves it and -100 brings it to 0, which ends in grey.
    if (sat == 100)
        S2 = 255;
    else if (sat >= 0)
        S2 = S * 100 / (100 - sat);
    else
        S2 = (sat + 100) * S / 100;
    if (S2 > 256)
        S2 = 256;
    int32_t out[3];
    // S must be tested as well as S2: at sat 100 a grey pixel also gets S2 = 255, and would be
    // coloured with the hue of H = 0.
    if (S == 0 || S2 <= 0) {
        out[0] = out[1] = out[2] = sum >> 1;
    } else {
        int32_t r = sum < 255 ? sum : 510 - sum;
        int32_t chroma = (r * S2) >> 8;
        int32_t lo = (sum - chroma) / 2, hi = lo + chroma;
        int32_t t = H % 512;
        // Over each 512 steps mid climbs from lo to hi and falls back, peaking at t = 256, so
        // neighbouring sectors of 256 steps join without a jump.
        int32_t mid = lo + (((256 - abs(t - 256)) * chroma) >> 8);
        static const uint8_t kOrder[7][3] = {{2, 1, 0}, {1, 2, 0}, {0, 2, 1}, {0, 1, 2}, {1, 0, 2}, {2, 0, 1}, {2, 0, 1}};
        const int32_t level[3] = {lo, mid, hi};
        for (int c = 0; c < 3; c++)
            out[c] = level[kOrder[H >> 8][c]];
    }
    for (int c = 0; c < 3; c++) {
        // Lightness moves each byte a percentage of the way to 0 or to 255, so -100 gives black
        // and 100 gives white.
        int32_t v = out[c];
        if (light < 0)
            v = v * (light + 100) / 100;
        else if (light > 0)
            v = v + (255 - v) * light / 100;
        p[c] = (uint8_t)OffscreenClamp(v, 0, 255);
    }
}

// Entries still negative between two set ones are interpolated.
void CompleteTable(int16_t *t)
{
    // Both ends are set first, so each gap below has a set entry on either side.
    if (t[0] < 0)
        t[0] = 0;
    if (t[255] < 0)
        t[255] = 255;
    int32_t i0 = 0;
    for (int32_t i = 1; i < 256; i++) {
        if (t[i] < 0)
            continue;
        // Runs only when i - i0 is 2 or more, so the division is sound. With t[0] = 0 and t[4] = 8
        // set, t[2] becomes 0 + 8 * 2 / 4 = 4.
        for (int32_t k = i0 + 1; k < i; k++)
            t[k] = (int16_t)(t[i0] + (t[i] - t[i0]) * (k - i0) / (i - i0));
        i0 = i;
    }
}

} // namespace

extern "C" {

void OffscreenBCS(Offscreen *off, float brightness, float contrast, float saturation)
{
    // Contrast scales around 128, after the brightness offset. With brightness 10 and contrast 20,
    // a byte of 100 becomes (100 - 118) * 1.2 + 128 = 106.4, stored as 106 if saturation is 0.
    const float k = (contrast + 100) * 0.01f, m = (100 + saturation) * 0.01f, shift = brightness - 128;
    EachPixel(off, [=](uint8_t *p, bool) {
        float v[3];
        for (int c = 0; c < 3; c++)
            v[c] = ((float)p[c] + shift) * k + 128;
        // L is the midpoint of the largest and smallest values, taken before clamping. Saturation
        // stretches the distance from it; at -100, m is 0 and all three bytes become L.
        float L = (fmaxf(fmaxf(v[0], v[1]), v[2]) + fminf(fminf(v[0], v[1]), v[2])) * 0.5f;
        for (int c = 0; c < 3; c++)
            p[c] = ToByte(fminf(fmaxf((v[c] - L) * m + L, 0.0f), 255.0f) + 0.5f);
    });
}

void OffscreenHSL(Offscreen *off, int32_t hueDegrees, int32_t saturation, int32_t lightness)
{
    // The angle is cut to 16 bits, then raised by 100000 full turns and 180 degrees so that the
    // remainder is taken of a positive number. The result is -180..179: 270 degrees gives h = -90
    // and a shift of -384.
    uint32_t turn = (uint32_t)(int32_t)(int16_t)hueDegrees + 36000180u;
    int32_t h = (int32_t)(turn % 360) - 180;
    int32_t shift = h * 1536 / 360;
    EachPixel(off, [=](uint8_t *p, bool) { ShiftHSL(p, shift, saturation, lightness); });
}

void OffscreenBrightnessLut(Offscreen *off, uint16_t channel, int16_t table[256])
{
    if (!table)
        return;
    // This writes to the caller's table, which comes back with no unset entries.
    CompleteTable(table);
    uint8_t t[256];
    for (int i = 0; i < 256; i++)
        t[i] = (uint8_t)OffscreenClamp(table[i], 0, 255);
    switch (channel) {
    case kOffscreenLutOpacity:
        EachPixel(off, [&](uint8_t *p, bool plane) {
            if (plane)
                p[kOffOpacity] = t[p[kOffOpacity]];
        });
        break;
    case kOffscreenLutBlue:
    case kOffscreenLutGreen:
    case kOffscreenLutRed: {
        // The blue, green and red channel numbers are 1 to 3, one more than the byte's place in
        // the pixel.
        const int c = channel - 1;
        EachPixel(off, [&](uint8_t *p, bool) { p[c] = t[p[c]]; });
        break;
    }
    case kOffscreenLutLuminance:
        EachPixel(off, [&](uint8_t *p, bool) {
            // The curve is looked up at the rounded mean and all three bytes take the same factor,
            // which keeps their ratios until one reaches 255. Bytes (50, 100, 150) with t[100] =
            // 200 give k = 2 and (100, 200, 255). Black is left alone whatever t[0] holds, since s
            // would be the divisor.
            int32_t s = p[0] + p[1] + p[2];
            if (!s)
                return;
            int32_t L = (int32_t)floorf((float)s * 0.33333334f + 0.5f);
            float k = (float)(t[L > 255 ? 255 : L] * 3) / (float)s;
            for (int c = 0; c < 3; c++)
                p[c] = ToByte((float)p[c] * k);
        });
        break;
    default: // no such channel: nothing changes
        break;
    }
}

void OffscreenBrightnessCurve(Offscreen *off, int16_t channel, ...)
{
    int16_t table[256];
    // -1 marks an entry as unset for CompleteTable. The ends are preset to 0 and 255, so a call
    // without pairs gives the identity curve, while a pair may still replace either end.
    for (int i = 0; i < 256; i++)
        table[i] = -1;
    table[0] = 0;
    table[255] = 255;
    va_list ap;
    va_start(ap, channel);
    for (;;) {
        int in = va_arg(ap, int);
        // A negative input ends the list before its output is read; a negative output also ends
        // it, and its input is dropped.
        if (in < 0)
            break;
        int out = va_arg(ap, int);
        if (out < 0)
            break;
        // Inputs above 255 land on the last entry, and a repeated input keeps its latest output.
        // The single pair (128, 192) leads to table[64] = 96.
        table[in > 255 ? 255 : in] = (int16_t)(out > 255 ? 255 : out);
    }
    va_end(ap);
    OffscreenBrightnessLut(off, (uint16_t)channel, table);
}

void OffscreenHighlight(Offscreen *off, float factor)
{
    // Results are truncated; a negative factor gives black, and large ones saturate at 255.
    EachPixel(off, [=](uint8_t *p, bool) {
        for (int c = 0; c < 3; c++)
            p[c] = ToByte((float)p[c] * factor);
    });
}

void OffscreenChannelMixer(Offscreen *off, float redConstant, float redFromRed, float redFromGreen,
                           float redFromBlue, float greenConstant, float greenFromRed, float greenFromGreen,
                           float greenFromBlue, float blueConstant, float blueFromRed, float blueFromGreen,
                           float blueFromBlue)
{
    // Rows in pixel byte order (blue, green, red), columns: constant, red,
    // green, blue inputs.
    const float m[3][4] = {{blueConstant, blueFromRed, blueFromGreen, blueFromBlue},
                           {greenConstant, greenFromRed, greenFromGreen, greenFromBlue},
                           {redConstant, redFromRed, redFromGreen, redFromBlue}};
    // Constants are in byte units, while coefficients multiply bytes: 1 for a channel's own input
    // and 0 elsewhere leaves the image unchanged. Only three bytes are copied back, so the opacity
    // stays.
    EachPixel(off, [&](uint8_t *p, bool) {
        const float r = p[kOffRed], g = p[kOffGreen], b = p[kOffBlue];
        uint8_t out[3];
        for (int c = 0; c < 3; c++)
            out[c] = ToByte(m[c][0] + m[c][1] * r + m[c][2] * g + m[c][3] * b);
        memcpy(p, out, 3);
    });
}

void OffscreenGlow(Offscreen *off, float amount)
{
    const float weight = amount * 6.030863e-6f;
    EachPixel(off, [=](uint8_t *p, bool) {
        // The product is at most 255 cubed, which a float still holds exactly. A pixel with any
        // zero colour byte gets k = 0 and doesn't change; bright ones move furthest toward white.
        // At amount 0.005, a grey of 200 has k of about 0.24 and becomes 213.
        float k = (float)(p[0] * p[1] * p[2]) * weight;
        for (int c = 0; c < 3; c++)
            p[c] = ToByte((float)(255 - p[c]) * k + (float)p[c]);
    });
}

void OffscreenDistort(Offscreen *map, Offscreen *image, int16_t left, int16_t top, float amount, float shading,
                      float highlight)
{
    OffscreenView m, v, w;
    if (!OffscreenLook(map, &m) || !OffscreenLook(image, &v) || m.width < 3 || m.height < 3)
        return;
    // Source pixels are read from this copy, because the image is overwritten as the loop goes and
    // would otherwise feed moved pixels into later ones.
    Offscreen *work = OffscreenDuplicate(image);
    if (!OffscreenLook(work, &w)) {
        TeloClosePortOffscreen(work);
        return;
    }
    // left and top are scaled by the image's own scale; from there map and image pixels correspond
    // one to one.
    const int32_t s = v.scale, ox = left * s, oy = top * s;
    const float slope = (float)s * 0.0004901961f;
    // The map's outermost pixels are skipped, since the slope needs all eight neighbours.
    for (int32_t y = 1; y <= m.height - 2; y++) {
        int32_t iy = y + oy;
        if (iy < 0 || iy >= v.height)
            continue;
        for (int32_t x = 1; x <= m.width - 2; x++) {
            int32_t ix = x + ox;
            if (ix < 0 || ix >= v.width)
                continue;
            auto at = [&](int32_t dx, int32_t dy) { return (float)OffscreenPixel(m, x + dx, y + dy)[0]; };
            // gx is positive where the map brightens to the right, gy where it brightens downward.
            float gx = 0.707f * (at(1, -1) + at(1, 1) - at(-1, -1) - at(-1, 1)) + (at(1, 0) - at(-1, 0));
            float gy = 0.707f * (at(-1, 1) + at(1, 1) - at(-1, -1) - at(1, -1)) + (at(0, 1) - at(0, -1));
            // Flat parts of the map leave the image pixel wholly untouched, without shading or
            // highlight.
            if (gx == 0 && gy == 0)
                continue;
            const uint8_t *centre = OffscreenPixel(m, x, y);
            // The centre's brightest byte scales the slope, so a black map pixel displaces
            // nothing.
            float k = (float)Max3(centre[0], centre[1], centre[2]) * slope;
            gx *= k;
            gy *= k;
            float h = 0;
            if (highlight != 0) {
                // Only slopes of equal sign get a highlight; the two directions use different
                // gains and powers, both capped at 1.
                if (gx > 0 && gy > 0)
                    h = fminf(1.0f, powf(gx * gy * 0.3f * highlight, 2));
                else if (gx < 0 && gy < 0)
                    h = fminf(1.0f, powf(gx * gy * highlight * 0.16f, 4));
            }
            float dx = gx * amount, dy = gy * amount;
            // The offset says where to read, not where to write, so each target pixel is filled
            // once and no holes appear. Column 10 with dx = 2.7 reads column 12.
            float sx = (float)ix + dx, sy = (float)iy + dy;
            uint8_t px[4];
            uint8_t *dst = OffscreenPixel(v, ix, iy);
            memcpy(px, dst, 4);
            // A position outside the image keeps the pixel's own value, already in px. The test is
            // made on floats, before the casts.
            if (sx >= 0 && sy >= 0 && sx < (float)v.width && sy < (float)v.height)
                memcpy(px, OffscreenPixel(w, (int32_t)sx, (int32_t)sy), 4);
            if (shading != 0) {
                float q = sqrtf(dx * dx + dy * dy) * shading * 0.05f;
                for (int c = 0; c < 3; c++)
                    px[c] = shading > 0 ? ToByte((float)px[c] + (float)(int32_t)((255 - px[c]) * fminf(q, 1.0f)))
                                        : ToByte((float)px[c] * fminf(-q, 1.0f));
            }
            if (h != 0)
                for (int c = 0; c < 3; c++)
                    px[c] = ToByte((float)(255 - px[c]) * h + (float)px[c]);
            // With a plane, the opacity moves along with the colour; without one the fourth byte
            // is not written.
            memcpy(dst, px, v.plane ? 4 : 3);
        }
    }
    TeloClosePortOffscreen(work);
}

} // extern "C"
