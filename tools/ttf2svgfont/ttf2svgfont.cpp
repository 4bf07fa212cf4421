// ttf2svgfont: writes a TrueType font file as an SVG font document through
// the toolbox's TrueType to SVG conversion.
//
//     ttf2svgfont font.ttf font.svg
//
// The document is written beside its name and renamed into place, so a
// failed conversion never leaves a partial file. Exit status 0 on success,
// 1 with a message on standard error otherwise.
#include "Memory.h"
#include "TTFtoSVG.h"

#include <stdio.h>
#include <string>

namespace {

const OSType kTag = TELO_FOURCC('t', '2', 's', 'v');

int Fail(const char *what, const char *path)
{
    fprintf(stderr, "ttf2svgfont: %s: %s\n", what, path);
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: ttf2svgfont font.ttf font.svg\n");
        return 1;
    }
    Handle svg = NewHandleMem(0, kTag);
    if (!svg)
        return Fail("out of memory", argv[1]);
    uint32_t result = TTFtoSVG(argv[1], svg);
    if (result != 0 || GetTailleHandle(svg) <= 0) {
        DisposeHandleMem(svg);
        return Fail("cannot convert the font", argv[1]);
    }
    std::string part = std::string(argv[2]) + ".part";
    FILE *out = fopen(part.c_str(), "wb");
    if (!out) {
        DisposeHandleMem(svg);
        return Fail("cannot write", part.c_str());
    }
    size_t size = (size_t)GetTailleHandle(svg);
    bool ok = fwrite(*svg, 1, size, out) == size;
    ok = fclose(out) == 0 && ok;
    DisposeHandleMem(svg);
    if (!ok || rename(part.c_str(), argv[2]) != 0) {
        remove(part.c_str());
        return Fail("cannot write", argv[2]);
    }
    return 0;
}
