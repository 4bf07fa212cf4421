// Geometric transforms. A sample between pixels combines two neighbours of
// a row (colours weighted by their opacities), then two rows by their
// combined weights shifted down 8 bits; positions are accumulated in single
// precision as the images are walked.
#include "OffscreenTransform.h"

#include "OffscreenPrivate.h"

#include <math.h>
#include <string.h>

namespace {

// Used by the rotation, its bounding box and the shears; the perspective tilt has its own
// constant, one digit apart in the seventh decimal. The two are not interchangeable to the last
// bit, so merging them could move sampled positions slightly.
const double kRadiansPerDegree = 3.1415926 / 180;
const double kRadiansPerDegreeTilt = 3.1415927 / 180;

// Held in the byte order of a pixel, so px can be stored straight into an image; the entry points
// swap their red, green, blue arguments to fit. Rotation and shears pass used = true, the
// perspective tilt passes false.
struct Fill {
    uint8_t px[4]; // blue, green, red, opacity
    bool used;     // false: neighbours outside weigh nothing
};

// One row's contribution: colour and weight A = (255 - f) a0 + f a1.
struct RowSample {
    // Plain colour values of 0 to 255, already divided by A, so they can be weighted again when
    // two rows are combined.
    uint32_t c[3];
    // Reaches 255 x 255 = 65025 for two opaque neighbours, so A >> 8 gives 254 at most.
    uint32_t A;
};

// Gives the pixel and its opacity for any coordinates, so callers need no edge tests of their own.
// Without an opacity plane the fourth byte is ignored and the pixel counts as 255.
void Neighbour(const OffscreenView &s, int32_t x, int32_t y, const Fill &fill, const uint8_t **p, uint32_t *a)
{
    if (x >= 0 && x < s.width && y >= 0 && y < s.height) {
        *p = OffscreenPixel(s, x, y);
        *a = s.plane ? (*p)[kOffOpacity] : 255;
    } else {
        *p = fill.px;
        *a = fill.used ? fill.px[kOffOpacity] : 0;
    }
}

// Needs f in 0..255, which Split ensures; a larger f would wrap 255 - f. Opacity scales each
// neighbour's share: with f = 127, a0 = 255 and a1 = 0, A is 128 x 255 = 32640, the colour is p0's
// alone, and the opacity later becomes 32640 >> 8 = 127.
RowSample CombineRow(const OffscreenView &s, int32_t y, int32_t x0, uint32_t f, const Fill &fill)
{
    const uint8_t *p0, *p1;
    uint32_t a0, a1;
    Neighbour(s, x0, y, fill, &p0, &a0);
    Neighbour(s, x0 + 1, y, fill, &p1, &a1);
    RowSample r = {{0, 0, 0}, (255 - f) * a0 + f * a1};
    // When both neighbours weigh nothing there is no colour to average; the zeros stay and the
    // division by zero is avoided.
    if (r.A)
        for (int c = 0; c < 3; c++)
            r.c[c] = (p0[c] * (255 - f) * a0 + p1[c] * f * a1) / r.A;
    return r;
}

// Two rows by weights w0 and w1 into the pixel.
void CombineRows(const uint32_t *c0, uint32_t w0, const uint32_t *c1, uint32_t w1, uint8_t *out)
{
    uint32_t sum = w0 + w1;
    memset(out, 0, 4);
    if (!sum)
        return;
    for (int c = 0; c < 3; c++)
        out[c] = (uint8_t)((c0[c] * w0 + c1[c] * w1) / sum);
    out[kOffOpacity] = (uint8_t)(sum >> 8);
}

// A sample on an exact row: that row's colour, opacity A >> 8.
void OneRow(const RowSample &r, uint8_t *out)
{
    memset(out, 0, 4);
    if (!r.A)
        return;
    for (int c = 0; c < 3; c++)
        out[c] = (uint8_t)r.c[c];
    out[kOffOpacity] = (uint8_t)(r.A >> 8);
}

// floor(p) and the 8-bit fraction trunc((p - floor(p)) x scale), held
// below 256 when the subtraction rounds up to a whole step.
void Split(float p, float scale, int32_t *whole, uint32_t *frac)
{
    float f = floorf(p);
    *whole = (int32_t)f;
    int32_t k = (int32_t)((p - f) * scale);
    *frac = (uint32_t)OffscreenClamp(k, 0, 255);
}

// A position far outside any image stands for "outside"; it also keeps
// float-to-integer conversions defined.
bool Usable(float v, int32_t size) { return v > -4.0f && v < (float)size + 4.0f; }

// Without an opacity plane the fourth byte of the destination is left as it was.
void Store(const OffscreenView &d, uint8_t *q, const uint8_t *px) { memcpy(q, px, d.plane ? 4 : 3); }

// Each line of the result reads the source line of the same index at a fractional offset. The
// result grows by the length of the sheared side times |tan|: 20 wide and 10 high at 45 degrees
// becomes 30 wide. The caller owns the returned image; null means the source or the new image
// could not be used.
Offscreen *Skew(Offscreen *src, const Fill &fill, float angle, bool columns)
{
    OffscreenView s;
    if (!OffscreenLook(src, &s))
        return nullptr;
    // Only NaN differs from itself. It would fail both comparisons of the clamp below and pass
    // through; infinities are caught by the clamp.
    if (!(angle == angle))
        angle = 0;
    float clamped = angle < -45 ? -45 : angle > 45 ? 45 : angle;
    // The slope is a ratio, so it serves both the logical size computed here and the per-line
    // shift in physical pixels further down.
    float t = (float)tan(clamped * kRadiansPerDegree), at = fabsf(t);
    const Rect &b = s.bounds;
    int32_t w = b.right - b.left, h = b.bottom - b.top;
    if (columns)
        h = (int32_t)((float)b.right * at + (float)b.bottom + 0.5f) - b.top;
    else
        w = (int32_t)((float)b.bottom * at + (float)b.right + 0.5f) - b.left;
    Offscreen *out = OffscreenNew(w, h, s.scale, s.plane);
    OffscreenView d;
    if (!OffscreenLook(out, &d)) {
        TeloClosePortOffscreen(out);
        return nullptr;
    }
    // Lines slide along themselves: rows sideways, or columns down.
    const int32_t lines = columns ? d.width : d.height, along = columns ? d.height : d.width;
    const int32_t srcLines = columns ? s.width : s.height, srcAlong = columns ? s.height : s.width;
    // The offset runs from -(lines x t) up towards 0 for a positive slope, and from 0 downwards
    // for a negative one. It is never meaningfully above 0, so lines move only right or down, into
    // the added space. At 45 degrees with 10 rows, row 0 starts near destination column 10.
    float shift = t > 0 ? -(float)srcLines * t : 0;
    for (int32_t line = 0; line < lines; line++, shift += t) {
        int32_t whole;
        uint32_t f;
        Split(shift, 255.0f, &whole, &f);
        for (int32_t i = 0; i < along; i++) {
            int32_t x = columns ? line : i, y = columns ? i : line;
            uint8_t *q = OffscreenPixel(d, x, y);
            int32_t i0 = i + whole;
            // Index -1 is let through because its second neighbour is pixel 0: that sample blends
            // the fill into the image's first edge. At srcAlong - 1 the second neighbour is the
            // fill, which blends the other edge.
            if (i0 < -1 || i0 >= srcAlong) {
                Store(d, q, fill.px);
                continue;
            }
            const uint8_t *p0, *p1;
            uint32_t a0, a1;
            if (columns) {
                Neighbour(s, line, i0, fill, &p0, &a0);
                Neighbour(s, line, i0 + 1, fill, &p1, &a1);
            } else {
                Neighbour(s, i0, line, fill, &p0, &a0);
                Neighbour(s, i0 + 1, line, fill, &p1, &a1);
            }
            const uint32_t c0[3] = {p0[0], p0[1], p0[2]}, c1[3] = {p1[0], p1[1], p1[2]};
            uint8_t px[4];
            // Here the two "rows" are two neighbours on one line, so one pass suffices and the
            // weights are opacity times share, up to 65025 together.
            CombineRows(c0, a0 * (255 - f), c1, a1 * f, px);
            Store(d, q, px);
        }
    }
    return out;
}

} // namespace

extern "C" {

// Turns the four corners about the centre and takes their extremes. Only right and bottom are read
// as the size, so r must start at the origin. A null argument leaves out untouched; an angle that
// is not finite counts as 0.
void OffscreenGetRotatedBoundRect(const Rect *r, Rect *out, float angle)
{
    if (!r || !out)
        return;
    if (!isfinite(angle))
        angle = 0;
    const double radians = angle * kRadiansPerDegree;
    const float sn = (float)sin(radians), cs = (float)cos(radians);
    const float W = r->right, H = r->bottom, cx = W * 0.5f, cy = H * 0.5f;
    const float xs[4] = {0, W, 0, W}, ys[4] = {0, 0, H, H};
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (int i = 0; i < 4; i++) {
        float x = cx + (xs[i] - cx) * cs - (ys[i] - cy) * sn;
        float y = cy + (xs[i] - cx) * sn + (ys[i] - cy) * cs;
        // The first corner seeds all four extremes; the initial zeros would otherwise count as a
        // point of the box.
        if (i == 0 || x < minX)
            minX = x;
        if (i == 0 || x > maxX)
            maxX = x;
        if (i == 0 || y < minY)
            minY = y;
        if (i == 0 || y > maxY)
            maxY = y;
    }
    int32_t left = (int32_t)(minX + 0.5f), right = (int32_t)(maxX + 0.5f);
    int32_t top = (int32_t)(minY + 0.5f), bottom = (int32_t)(maxY + 0.5f);
    _SetRect(out, 0, 0, (int16_t)(right - left), (int16_t)(bottom - top));
}

Offscreen *OffscreenRotate(Offscreen *src, uint8_t fillRed, uint8_t fillGreen, uint8_t fillBlue, uint8_t fillOpacity,
                           float angle)
{
    OffscreenView s;
    if (!OffscreenLook(src, &s))
        return nullptr;
    if (!isfinite(angle))
        angle = 0;
    Rect box;
    OffscreenGetRotatedBoundRect(&s.bounds, &box, angle);
    Offscreen *out = OffscreenNew(box.right, box.bottom, s.scale, s.plane);
    OffscreenView d;
    if (!OffscreenLook(out, &d)) {
        TeloClosePortOffscreen(out);
        return nullptr;
    }
    const Fill fill = {{fillBlue, fillGreen, fillRed, fillOpacity}, true};
    const uint32_t fillColour[3] = {fillBlue, fillGreen, fillRed};
    const double radians = angle * kRadiansPerDegree;
    const float sn = (float)sin(radians), cs = (float)cos(radians);
    // Centres are those of pixel indices, hence size - 1: a 4-pixel side has indices 0 to 3 and
    // centre 1.5.
    const float cxs = (float)(s.width - 1) * 0.5f, cys = (float)(s.height - 1) * 0.5f;
    const float cxd = (float)(d.width - 1) * 0.5f, cyd = (float)(d.height - 1) * 0.5f;
    // For these exact values each pixel is copied whole, so opacity is not reduced by the weights.
    // Equivalent angles such as 270 or -180 take the blended path.
    const bool nearest = angle == 90 || angle == -90 || angle == 180;
    // Source position of the first destination pixel, found by turning its offset from the centre
    // backwards. A step down adds (sn, cs), a step right adds (cs, -sn). For a 4 x 4 image at 90
    // degrees it starts at (0, 3), and moving right reads upwards through column 0: a clockwise
    // turn.
    float rowX = cxs - cxd * cs - cyd * sn, rowY = cys + cxd * sn - cyd * cs;
    for (int32_t r = 0; r < d.height; r++, rowX += sn, rowY += cs) {
        float sx = rowX, sy = rowY;
        uint8_t *q = OffscreenPixel(d, 0, r);
        for (int32_t c = 0; c < d.width; c++, sx += cs, sy -= sn, q += 4) {
            if (nearest) {
                bool inside = sx >= 0 && sy >= 0 && sx < (float)s.width && sy < (float)s.height;
                uint8_t px[4];
                if (inside) {
                    memcpy(px, OffscreenPixel(s, (int32_t)sx, (int32_t)sy), 4);
                    if (!s.plane)
                        px[kOffOpacity] = 255;
                }
                Store(d, q, inside ? px : fill.px);
                continue;
            }
            int32_t x0, y0;
            uint32_t fx, fy;
            Split(sx, 256.0f, &x0, &fx);
            Split(sy, 256.0f, &y0, &fy);
            // Column -1 counts as inside since its right neighbour is column 0.
            const bool columnInside = x0 >= -1 && x0 < s.width;
            uint8_t px[4] = {0, 0, 0, 0};
            // On an exact row the second row would weigh nothing, and skipping it avoids a second
            // 8-bit shift: an opaque pixel keeps 254 rather than 253.
            if (fy == 0) {
                if (y0 < 0 || y0 >= s.height || !columnInside) {
                    Store(d, q, fill.px);
                    continue;
                }
                OneRow(CombineRow(s, y0, x0, fx, fill), px);
                Store(d, q, px);
                continue;
            }
            uint32_t colour[2][3], weight[2];
            for (int k = 0; k < 2; k++) {
                int32_t y = y0 + k;
                uint32_t share = k ? fy : 255 - fy;
                if (y >= 0 && y < s.height && columnInside) {
                    RowSample rs = CombineRow(s, y, x0, fx, fill);
                    memcpy(colour[k], rs.c, sizeof rs.c);
                    // Shifted back to 8 bits before the row share is applied, so that it is on the
                    // same scale as fillOpacity in the other branch and the sum fits CombineRows.
                    weight[k] = share * (rs.A >> 8);
                } else {
                    memcpy(colour[k], fillColour, sizeof fillColour);
                    weight[k] = share * fillOpacity;
                }
            }
            CombineRows(colour[0], weight[0], colour[1], weight[1], px);
            Store(d, q, px);
        }
    }
    return out;
}

Offscreen *OffscreenRightSkew(Offscreen *src, uint8_t fillRed, uint8_t fillGreen, uint8_t fillBlue,
                              uint8_t fillOpacity, float angle)
{
    const Fill fill = {{fillBlue, fillGreen, fillRed, fillOpacity}, true};
    return Skew(src, fill, angle, false);
}

Offscreen *OffscreenBottomSkew(Offscreen *src, uint8_t fillRed, uint8_t fillGreen, uint8_t fillBlue,
                               uint8_t fillOpacity, float angle)
{
    const Fill fill = {{fillBlue, fillGreen, fillRed, fillOpacity}, true};
    return Skew(src, fill, angle, true);
}

int16_t OffscreenPerspective(Offscreen *off, float angle, float, float, float distance)
{
    OffscreenView v, t;
    // Seen from distance 0 nothing can be seen: nothing changes either.
    if (angle == 0 || distance == 0 || !isfinite(angle) || !isfinite(distance) || !OffscreenLook(off, &v))
        return 0;
    Offscreen *tmp = OffscreenNew(v.bounds.right - v.bounds.left, v.bounds.bottom - v.bounds.top, v.scale, v.plane);
    if (!OffscreenLook(tmp, &t)) {
        TeloClosePortOffscreen(tmp);
        return 0;
    }
    // Measured from the line of sight, so T below is the cotangent of the tilt; the early return
    // for angle 0 keeps cb from being practically zero.
    const double b = (90 - angle) * kRadiansPerDegreeTilt;
    const float sb = (float)sin(b), cb = (float)cos(b);
    const float T = sb / cb, D = distance, H = (float)v.height, W = (float)v.width;
    const Fill none = {{0, 0, 0, 0}, false};
    int16_t result = 0;
    bool found = false;
    for (int32_t y = v.height - 1; y >= 0; y--) {
        // Depth at which the ray through screen row y meets the plane hinged on the bottom edge,
        // where z = D. With H = 100, D = 100 and 45 degrees, row 50 gives z = 150 / 1 = 150, and
        // sy = 100 - 50 / 0.7071, about 29.
        float z = (H * 0.5f + T * D) / (((float)y - H * 0.5f) / D + T);
        float sy = H - (z - D) / cb;
        // Rows are walked from the bottom up, so the first hit is the lowest such row; later ones
        // must not replace it.
        if (!found && sy < 0) {
            result = (int16_t)y;
            found = true;
        }
        uint8_t *q = OffscreenPixel(t, 0, y);
        // Written as a negated range so that a NaN position also clears the row. Down to -1 a
        // sample can still blend with row 0.
        if (!(sy <= H && sy >= -1)) {
            memset(q, 0, (size_t)t.width * 4);
            continue;
        }
        int32_t y0;
        uint32_t fy;
        Split(sy, 256.0f, &y0, &fy);
        for (int32_t x = 0; x < t.width; x++, q += 4) {
            // The row shrinks about its middle by z / D: at z = 150 and D = 100, one step on
            // screen covers 1.5 source pixels.
            float sx = ((float)x - W * 0.5f) * (z / D) + W * 0.5f;
            uint8_t px[4] = {0, 0, 0, 0};
            if (Usable(sx, v.width)) {
                int32_t x0;
                uint32_t fx;
                Split(sx, 256.0f, &x0, &fx);
                RowSample rows[2] = {{{0, 0, 0}, 0}, {{0, 0, 0}, 0}};
                for (int k = 0; k < (fy ? 2 : 1); k++)
                    if (x0 >= -1 && x0 < v.width && y0 + k >= 0 && y0 + k < v.height)
                        rows[k] = CombineRow(v, y0 + k, x0, fx, none);
                if (fy)
                    CombineRows(rows[0].c, (255 - fy) * (rows[0].A >> 8), rows[1].c, fy * (rows[1].A >> 8), px);
                else
                    OneRow(rows[0], px);
            }
            memcpy(q, px, 4);
        }
    }
    // The result was built in a separate image because the sampling reads rows of off that writing
    // in place would already have replaced.
    OffscreenCopy(tmp, off, 0, 0, 0, 0);
    TeloClosePortOffscreen(tmp);
    return result;
}

// Swaps rows from both ends towards the middle; with 5 rows, 0 and 4 then 1 and 3 change places
// and row 2 stays. All four bytes of a pixel move, so opacity follows its colour.
void OffscreenFlip(Offscreen *off)
{
    OffscreenView v;
    if (!OffscreenLook(off, &v) || v.height < 2)
        return;
    const size_t row = (size_t)v.width * 4;
    for (int32_t y = 0; y < v.height / 2; y++) {
        uint8_t *a = OffscreenPixel(v, 0, y), *b = OffscreenPixel(v, 0, v.height - 1 - y);
        for (size_t i = 0; i < row; i++) {
            uint8_t k = a[i];
            a[i] = b[i];
            b[i] = k;
        }
    }
}

// Works within each row, swapping whole pixels so the byte order is kept; the middle column of an
// odd width stays.
void OffscreenMirror(Offscreen *off)
{
    OffscreenView v;
    if (!OffscreenLook(off, &v) || v.width < 2)
        return;
    for (int32_t y = 0; y < v.height; y++)
        for (int32_t x = 0; x < v.width / 2; x++) {
            uint8_t *a = OffscreenPixel(v, x, y), *b = OffscreenPixel(v, v.width - 1 - x, y);
            uint8_t k[4];
            memcpy(k, a, 4);
            memcpy(a, b, 4);
            memcpy(b, k, 4);
        }
}

} // extern "C"
