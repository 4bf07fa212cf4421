// A PNG file a host or a tool saved, read back into an offscreen port that
// closes with its holder, for tests to read its pixels.
#pragma once

#include "Memory.h"
#include "Offscreen.h"
#include "Paths.h"
#include "PngCodec.h"

#include <string>

namespace png_lu_test_support {

struct Image {
    GrafPort *port = nullptr;
    ~Image()
    {
        if (port)
            TeloClosePortOffscreen(port);
    }
};

// False when the file is missing or is not a PNG the codec reads.
inline bool LitPng(const std::string &chemin, Image *image)
{
    Handle h = TeloReadFileDansHandle(chemin.c_str());
    if (!h)
        return false;
    image->port = ConvertPNGToOffscreen(h);
    DisposeHandle(h);
    return image->port != nullptr;
}

}  // namespace png_lu_test_support
