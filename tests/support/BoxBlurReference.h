// A plain reference for the box-blur passes, written straight from their
// rule: the mean of positions x - r .. x + r - 1, divisor 2r; colour
// positions outside repeat the end pixel, opacity positions outside count
// as the edge value; with multiply the pixel's own opacity weighs the sum
// (a x sum / (510 r)).
#pragma once

#include "OffscreenTestSupport.h"

#include <random>
#include <vector>

inline std::vector<int> ReferenceBoxLine(const std::vector<int> &v, int r, bool colour, int edge, bool multiply)
{
    const int n = (int)v.size();
    std::vector<int> out(n);
    for (int x = 0; x < n; x++) {
        long sum = 0;
        for (int p = x - r; p < x + r; p++)
            sum += p < 0 ? (colour ? v[0] : edge) : p >= n ? (colour ? v[n - 1] : edge) : v[p];
        out[x] = (int)(multiply && !colour ? v[x] * sum / (510L * r) : sum / (2L * r));
    }
    return out;
}

// The expected image after one pass over channels [first, last] of `before`
// (a copy of the pixels), rows (vertical false) or columns.
inline std::vector<Px> ReferenceBoxPass(const std::vector<Px> &before, int w, int h, int r, bool vertical,
                                        bool colour, bool opacity, int edge, bool multiply)
{
    std::vector<Px> after = before;
    const int lines = vertical ? w : h, n = vertical ? h : w;
    for (int line = 0; line < lines; line++)
        for (int c = 0; c < 4; c++) {
            if (c < 3 ? !colour : !opacity)
                continue;
            std::vector<int> v(n);
            auto at = [&](int i) -> Px & { return after[vertical ? i * w + line : line * w + i]; };
            auto byte = [&](Px &p) -> uint8_t & { return c == 0 ? p.b : c == 1 ? p.g : c == 2 ? p.r : p.a; };
            for (int i = 0; i < n; i++)
                v[i] = byte(at(i));
            std::vector<int> out = ReferenceBoxLine(v, r, c < 3, edge, multiply);
            for (int i = 0; i < n; i++)
                byte(at(i)) = (uint8_t)out[i];
        }
    return after;
}

inline std::vector<Px> Pixels(Offscreen *off)
{
    std::vector<Px> all;
    for (int32_t y = 0; y < PhysH(off); y++)
        for (int32_t x = 0; x < PhysW(off); x++)
            all.push_back(Get(off, x, y));
    return all;
}

// A w x h image of pseudo-random pixels, the same for each seed.
inline OffPtr Noise(int16_t w, int16_t h, unsigned seed, bool plane = true, int16_t scale = 1)
{
    OffPtr off = Image(w, h, Rgba(0, 0, 0), plane, scale);
    std::mt19937 random(seed);
    for (int32_t y = 0; y < PhysH(off.get()); y++)
        for (int32_t x = 0; x < PhysW(off.get()); x++)
            Set(off.get(), x, y, Px{(uint8_t)random(), (uint8_t)random(), (uint8_t)random(), (uint8_t)random()});
    return off;
}
