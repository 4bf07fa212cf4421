// Item lists in resource form and stand-in control definitions for the
// dialog tests, so that a dialog can be built without the theme's controls.
#pragma once

#include "ControlData.h"
#include "Controls.h"
#include "Memory.h"

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

extern "C" void __lsan_disable(void) __attribute__((weak));
extern "C" void __lsan_enable(void) __attribute__((weak));

namespace dialogtest {

inline void Put16(std::vector<uint8_t> &b, int v)
{
    b.push_back((uint8_t)(v >> 8));
    b.push_back((uint8_t)v);
}

inline Handle ToHandle(const std::vector<uint8_t> &b)
{
    Handle h = NewHandle((Size)b.size());
    if (h)
        memcpy(*h, b.data(), b.size());
    return h;
}

struct DitlItem {
    Rect r;
    uint8_t type;
    std::string data;
};

// A 'DITL': count - 1, then per item a placeholder long, the rectangle, the
// type and its data, padded to an even length.
inline std::vector<uint8_t> DitlBytes(const std::vector<DitlItem> &items)
{
    std::vector<uint8_t> b;
    Put16(b, (int)items.size() - 1);
    for (const DitlItem &i : items) {
        b.insert(b.end(), 4, 0);
        for (int v : {i.r.top, i.r.left, i.r.bottom, i.r.right})
            Put16(b, v);
        b.push_back(i.type);
        b.push_back((uint8_t)i.data.size());
        b.insert(b.end(), i.data.begin(), i.data.end());
        if (i.data.size() & 1)
            b.push_back(0);
    }
    return b;
}

inline Handle MakeDITL(const std::vector<DitlItem> &items) { return ToHandle(DitlBytes(items)); }

inline bool Inside(Point p, const Rect &r) { return p.h >= r.left && p.h < r.right && p.v >= r.top && p.v < r.bottom; }

// A control that answers part 1 anywhere inside its bounds and draws nothing.
inline int32_t PlainDefinition(int16_t, ControlHandle c, int16_t message, intptr_t parameter)
{
    if (message != testCntl)
        return 0;
    Point p;
    p.v = (int16_t)(parameter & 0xFFFF);
    p.h = (int16_t)((uint32_t)parameter >> 16);
    return Inside(p, (*c)->contrlRect) ? 1 : 0;
}

// Registered definitions live as long as the process, where the leak
// checker does not look.
inline void RegisterDefinitions(std::initializer_list<int16_t> ids, ControlDefProc proc = PlainDefinition)
{
    ControlDefinition definition = {kControlDefProcPtr, proc};
    if (__lsan_disable)
        __lsan_disable();
    for (int16_t id : ids)
        RegisterControlDefinition(id, &definition, 0);
    if (__lsan_enable)
        __lsan_enable();
}

} // namespace dialogtest
