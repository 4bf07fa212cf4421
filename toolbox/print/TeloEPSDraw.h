// The EPS writer's drawing callbacks of the picture player: lines, clips,
// Bezier paths and images become PostScript through EPSPrintf; colour, pen
// and clip are written only when they change. Coordinates are flipped by
// EPSFlipY. Each callback answers true when it wrote the shape, false to let
// the player draw it another way.
#pragma once

#include "TeloEPS.h"

#include "Pictures.h"

#include <string.h>

// A piece of the page's text built without printf and appended at once:
// each number as EPSFormatFixed writes it, followed by a space.
class EPSLine {
public:
    EPSLine() : writing_(EPSWriting()) {}
    ~EPSLine() { Flush(); }
    EPSLine(const EPSLine &) = delete;
    EPSLine &operator=(const EPSLine &) = delete;
    EPSLine &Number(float value, int32_t decimals)
    {
        if (!writing_)
            return *this;
        Room(kEPSNumberRoom + 1);
        used_ += EPSFormatFixed(text_ + used_, value, decimals);
        text_[used_++] = ' ';
        return *this;
    }
    EPSLine &Integer(int32_t value)
    {
        if (!writing_)
            return *this;
        char digits[12];
        uint32_t v = value < 0 ? 0u - (uint32_t)value : (uint32_t)value;
        int32_t k = 0;
        do {
            digits[k++] = (char)('0' + v % 10);
            v /= 10;
        } while (v > 0);
        Room(k + 2);
        if (value < 0)
            text_[used_++] = '-';
        while (k > 0)
            text_[used_++] = digits[--k];
        text_[used_++] = ' ';
        return *this;
    }
    EPSLine &Text(const char *text) { return Bytes(text, strlen(text)); }
    EPSLine &Bytes(const char *bytes, size_t count)
    {
        if (!writing_)
            return *this;
        if (count > sizeof text_ / 2) {
            Flush();
            EPSWriteBytes(bytes, (Size)count);
            return *this;
        }
        Room((int32_t)count);
        memcpy(text_ + used_, bytes, count);
        used_ += (int32_t)count;
        return *this;
    }
    EPSLine &Char(char c)
    {
        if (!writing_)
            return *this;
        Room(1);
        text_[used_++] = c;
        return *this;
    }
    // Two hexadecimal digits of the byte, capitals.
    EPSLine &Hex2(uint8_t byte)
    {
        if (!writing_)
            return *this;
        static const char kDigits[] = "0123456789ABCDEF";
        Room(2);
        text_[used_++] = kDigits[byte >> 4];
        text_[used_++] = kDigits[byte & 15];
        return *this;
    }
    void Flush()
    {
        if (used_ > 0)
            EPSWriteBytes(text_, used_);
        used_ = 0;
    }

private:
    void Room(int32_t count)
    {
        if (used_ + count > (int32_t)sizeof text_)
            Flush();
    }
    bool writing_; // nothing is built during the silent pass
    char text_[1024];
    int32_t used_ = 0;
};

extern "C" {

Boolean EPSLineProc(void *state, const float *line, const float *rgb, const Pattern *pat, int16_t mode,
                    const float *pen);
Boolean EPSClipProc(void *state, Handle rects, const FRect *centre, const Region *rgn, float angle);
Boolean EPSPathProc(void *state, int32_t kind, int32_t verb, const void *path, const float *fore, const float *back,
                    const Pattern *pat, int16_t mode, const float *pen, const void *gradient);
void EPSImageProc(void *state, GrafPort *image, const FRect *src, const FRect *dst, float hRes, float vRes);

// Writes "setrgbcolor" when the 16-bit colour differs from the state's.
void EPSSetColour(EPSPageState *state, uint16_t red, uint16_t green, uint16_t blue);
// A 0..1 component as the writer keeps it.
uint16_t EPSColourComponent(float c);

} // extern "C"
