// Hand-made QuickDraw pictures for the player and converter tests: a
// version 2 header (standard big-endian, or host order with the version
// word 0xCAFE), opcodes at even offsets and operands in the picture's order.
#pragma once

#include "Memory.h"
#include "TeloTypes.h"

#include <stdint.h>
#include <string.h>

#include <string>
#include <vector>

struct PictBuilder {
    std::vector<uint8_t> b;
    bool host;

    // Frame left, top, right, bottom.
    PictBuilder(int16_t left, int16_t top, int16_t right, int16_t bottom, bool hostOrder = false) : host(hostOrder)
    {
        W(0);
        W(top);
        W(left);
        W(bottom);
        W(right);
        BE(0x0011);
        BE(host ? 0xCAFE : 0x02FF);
        BE(0x0C00);
        BE(0xFFFF);
        BE(0xFFFF);
        int16_t sides[4] = {top, left, bottom, right};
        for (int16_t s : sides) {
            BE((uint16_t)s);
            BE(0);
        }
        b.resize(40, 0);
    }
    void BE(uint16_t v)
    {
        b.push_back((uint8_t)(v >> 8));
        b.push_back((uint8_t)v);
    }
    // A word in the picture's operand order.
    void W(int32_t v)
    {
        uint16_t u = (uint16_t)v;
        if (host)
            b.insert(b.end(), (uint8_t *)&u, (uint8_t *)&u + 2);
        else
            BE(u);
    }
    void L(uint32_t v)
    {
        if (host) {
            b.insert(b.end(), (uint8_t *)&v, (uint8_t *)&v + 4);
        } else {
            BE((uint16_t)(v >> 16));
            BE((uint16_t)v);
        }
    }
    void Byte(uint8_t v) { b.push_back(v); }
    void Raw(const std::string &s) { b.insert(b.end(), s.begin(), s.end()); }
    void Op(uint16_t op)
    {
        if (b.size() & 1)
            b.push_back(0);
        BE(op);
    }
    void RectOp(uint16_t op, int16_t left, int16_t top, int16_t right, int16_t bottom)
    {
        Op(op);
        W(top);
        W(left);
        W(bottom);
        W(right);
    }
    void LongComment(int16_t kind, const std::string &data)
    {
        Op(0xA1);
        W(kind);
        W((int32_t)data.size());
        Raw(data);
    }
    // The picture with its end opcode, in a new handle.
    Handle Finish(bool end = true)
    {
        if (end)
            Op(0x00FF);
        uint16_t size = (uint16_t)b.size();
        b[0] = (uint8_t)(host ? size : size >> 8);
        b[1] = (uint8_t)(host ? size >> 8 : size);
        Handle h = NewHandleMem((Size)b.size(), TELO_FOURCC('t', 'p', 'i', 'c'));
        if (h)
            memcpy(*h, b.data(), b.size());
        return h;
    }
};
