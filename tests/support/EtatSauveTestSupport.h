// Comparing two files the program saved of one score state: they may
// differ only in the save date they record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace programme {

// True when every differing byte lies within 8 bytes of a big-endian count
// of seconds since 1904 that is within a day of now.
inline bool MemeEtatSauve(const std::string &a, const std::string &b)
{
    if (a.size() != b.size())
        return false;
    const uint32_t maintenant = (uint32_t)(time(nullptr) + 2082844800u);
    std::vector<size_t> dates;
    for (size_t k = 0; k + 4 <= b.size(); k++) {
        const uint32_t v = (uint32_t)(uint8_t)b[k] << 24 | (uint32_t)(uint8_t)b[k + 1] << 16 |
                           (uint32_t)(uint8_t)b[k + 2] << 8 | (uint8_t)b[k + 3];
        if (v + 86400u > maintenant && v < maintenant + 86400u)
            dates.push_back(k);
    }
    for (size_t k = 0; k < a.size(); k++) {
        if (a[k] == b[k])
            continue;
        bool date = false;
        for (size_t d : dates)
            date = date || (k + 8 >= d && k <= d + 8);
        if (!date)
            return false;
    }
    return true;
}

} // namespace programme
