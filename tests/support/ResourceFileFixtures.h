// Shared by the resource file tests: a scratch folder to work in, and
// the bytes of a resource file holding one 'STR ' resource, id 128,
// named "Greeting", data 02 'H' 'i', as the Resource Manager rewrites it
// and the resource compiler writes it. Worked out from the format:
// header (data at 0x100, map at 0x107, data length 7, map length 59,
// "Telo", zeros), the block 00000003 02 'H' 'i', then the map: the
// identification text, type list 0x1C, names at 30 + 8 + 12 = 0x32, one
// type with one reference at 0x0A, the reference (id 0x80, name 0,
// attributes 0, data offset 0, 4 zeros) and 08 "Greeting".
#pragma once

#include "Memory.h"
#include "Resources.h"
#include "TestSupport.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// Makes this process's scratch folder current and names a system folder
// through WTELO, so the search for the system files never scans the
// machine.
inline bool UseScratchFolders()
{
    std::string sys = TestPath("sys");
    mkdir(sys.c_str(), 0700);
    setenv("WTELO", sys.c_str(), 1);
    return chdir(TestPath("").c_str()) == 0;
}

// Adds a resource of these bytes to the current resource file.
inline bool AddTestResource(ResType type, int16_t id, const std::vector<unsigned char> &bytes, const char *name = "")
{
    Handle h = NewHandleMem((Size)bytes.size(), TELO_FOURCC('t', 'e', 's', 't'));
    if (!h)
        return false;
    memcpy(*h, bytes.data(), bytes.size());
    AddResource(h, type, id, name);
    return ResError() == noErr;
}

inline std::vector<unsigned char> SmallResourceFileBytes()
{
    std::vector<unsigned char> b(256, 0);
    const unsigned char head[] = {0, 0, 1, 0, 0, 0, 1, 7, 0, 0, 0, 7, 0, 0, 0, 59, 'T', 'e', 'l', 'o'};
    memcpy(b.data(), head, sizeof head);
    const unsigned char data[] = {0, 0, 0, 3, 2, 'H', 'i'};
    b.insert(b.end(), data, data + sizeof data);
    const char *id = "Brevano resource file v1";
    b.insert(b.end(), id, id + 24);
    const unsigned char map[] = {0x00, 0x1C, 0x00, 0x32, 0x00, 0x00, 'S', 'T', 'R', ' ', 0x00, 0x00, 0x00, 0x0A,
                                 0x00, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                 8, 'G', 'r', 'e', 'e', 't', 'i', 'n', 'g'};
    b.insert(b.end(), map, map + sizeof map);
    return b;
}

// A stored 'cicn' of 4 x 2 pixels at 8 bits: colour 0 red, colour 1 blue,
// pixels 0 1 0 1 / 1 1 0 0, and a mask (1 = opaque) leaving only the last
// pixel of the top row transparent. Laid out as the stored colour icon is:
// pixel map (50 bytes: base, row bytes 4 with the pixel-map bit, bounds
// 0 0 2 4, version, pack type and size, resolutions 72 dpi, pixel type,
// size 8, one component of 8 bits, plane bytes, table, reserved), mask and
// one-bit bitmaps (14 bytes: base, row bytes 2, bounds), the data handle,
// then mask rows E0 00 / F0 00, one-bit rows, the colour table (seed,
// flags, size 1 = two entries of value, red, green, blue) and the pixels.
inline std::vector<unsigned char> TwoColourIconBytes()
{
    std::vector<unsigned char> b = {
        0, 0, 0, 0, 0x80, 0x04, 0, 0, 0, 0, 0, 2, 0, 4,        // base, row bytes, bounds
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0x48, 0, 0, 0, 0x48, 0, 0,  // version, pack, resolutions
        0, 0, 0, 8, 0, 1, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 2, 0, 4, // mask bitmap
        0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 2, 0, 4, // one-bit bitmap
        0, 0, 0, 0,                               // data handle
        0xE0, 0x00, 0xF0, 0x00,                   // mask
        0x50, 0x00, 0xC0, 0x00,                   // one-bit image
        0, 0, 0, 0, 0, 0, 0, 1,                   // colour table header
        0, 0, 0xFF, 0xFF, 0, 0, 0, 0,             // 0: red
        0, 1, 0, 0, 0, 0, 0xFF, 0xFF,             // 1: blue
        0, 1, 0, 1, 1, 1, 0, 0};                  // pixels
    return b;
}
