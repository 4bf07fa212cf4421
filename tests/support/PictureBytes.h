// Reading recorded legacy pictures in tests: the actions a test drew start
// after the header, the background colour (0x1B) and the clip (0x01) that
// every picture opens with, and end before the end-of-picture opcode.
#pragma once

#include "Memory.h"
#include "Pictures.h"

#include <stdint.h>
#include <string.h>

#include <vector>

inline const uint8_t *RecordedActions(Handle pic)
{
    const uint8_t *p = (const uint8_t *)*pic + kTeloPicHeaderBytes;
    p += 2 + sizeof(RGBColor); // 00 1B and the colour
    uint16_t clipSize;
    memcpy(&clipSize, p + 2, sizeof clipSize);
    return p + 2 + clipSize;
}

// Where the end-of-picture opcode of a closed picture starts.
inline const uint8_t *PictureEnd(Handle pic)
{
    return (const uint8_t *)*pic + GetTailleHandle(pic) - 2;
}

// The bytes of the actions a test drew: up to the end opcode of a closed
// picture, or up to the running length of an open one.
inline std::vector<uint8_t> RecordedActionBytes(Handle pic)
{
    static const uint8_t kClosed[4] = {0x00, 0x11, 0xCA, 0xFE};
    const uint8_t *end;
    if (memcmp(*pic + kTeloPicLengthOffset, kClosed, sizeof kClosed) == 0) {
        end = PictureEnd(pic);
    } else {
        uint32_t used;
        memcpy(&used, *pic + kTeloPicLengthOffset, sizeof used);
        end = (const uint8_t *)*pic + used;
    }
    return std::vector<uint8_t>(RecordedActions(pic), end);
}
