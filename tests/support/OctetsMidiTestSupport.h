// Bytes of Standard MIDI File fixtures written by hand: listed bytes, a
// variable-length quantity (through the program's own encoder) and
// big-endian 16- and 32-bit numbers.
#pragma once

#include "BreMidiFichier.h"

#include <cstdint>
#include <initializer_list>
#include <string>

namespace octets_midi {

inline std::string Octets(std::initializer_list<int> liste)
{
    std::string s;
    for (int c : liste)
        s += (char)(uint8_t)c;
    return s;
}

inline std::string Vlq(uint32_t v)
{
    uint8_t b[5];
    const int16_t n = CodeQuantiteVariable(v, b);
    return std::string((const char *)b, (size_t)n);
}

inline std::string Be16(uint32_t v) { return Octets({(int)(v >> 8 & 255), (int)(v & 255)}); }
inline std::string Be32(uint32_t v) { return Be16(v >> 16) + Be16(v & 0xFFFF); }

}  // namespace octets_midi
