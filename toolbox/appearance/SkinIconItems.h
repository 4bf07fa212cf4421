// Copies of the current theme's pieces ('tico' element x 256 + piece) and
// mask layers ('ticl' element x 256 + layer) for the skinned look's
// painters, checked against the sizes their headers announce. Main thread
// only.
#pragma once

#include "Collections.h"
#include "ThemeLoad.h"
#include "ThemeState.h"

#include <cstdint>
#include <vector>

namespace skin_items {

inline std::vector<uint8_t> ThemeItem(CollectionTag tag, int32_t id)
{
    std::vector<uint8_t> out;
    Collection theme = TeloCurrentTheme();
    int32_t size = 0;
    if (!theme || GetCollectionItem(theme, tag, id, &size, nullptr) != noErr || size <= 0)
        return out;
    out.resize((size_t)size);
    if (GetCollectionItem(theme, tag, id, &size, out.data()) != noErr)
        size = 0;
    out.resize((size_t)size);
    return out;
}

// A piece of an element, or none (null) when the theme lacks it.
struct Piece {
    std::vector<uint8_t> bytes;
    Piece() = default;
    Piece(int32_t element, int32_t piece) : bytes(ThemeItem(TELO_FOURCC('t', 'i', 'c', 'o'), element * 256 + piece))
    {
        if (!get())
            bytes.clear();
    }
    const AppearanceCicn *get() const
    {
        if (bytes.size() < kAppearanceCicnHeader)
            return nullptr;
        const AppearanceCicn *p = (const AppearanceCicn *)bytes.data();
        if (p->width <= 0 || p->height <= 0 ||
            bytes.size() < kAppearanceCicnHeader + (size_t)p->width * p->height * 8)
            return nullptr;
        return p;
    }
    explicit operator bool() const { return get() != nullptr; }
    int16_t width() const { return get() ? get()->width : 0; }
    int16_t height() const { return get() ? get()->height : 0; }
};

// A mask layer of an element (0 the shade, 1 the light), or none.
struct Mask {
    std::vector<uint8_t> bytes;
    Mask(int32_t element, int32_t layer) : bytes(ThemeItem(TELO_FOURCC('t', 'i', 'c', 'l'), element * 256 + layer))
    {
        if (!get())
            bytes.clear();
    }
    const AppearanceMask *get() const
    {
        if (bytes.size() < kAppearanceMaskHeader)
            return nullptr;
        const AppearanceMask *p = (const AppearanceMask *)bytes.data();
        if (p->width <= 0 || p->height <= 0 ||
            bytes.size() < kAppearanceMaskHeader + (size_t)p->width * p->height * 4)
            return nullptr;
        return p;
    }
};

} // namespace skin_items
