// TrueType fonts as PostScript: a Type 3 font of one drawing procedure per
// mapped character (or a Type 42 font of the TrueType data), appended to a
// handle. Without a handle only the coverage of the font is computed. The
// procedures _d, _e, _sc, _m, _l, _c, _clf and _cls that the Type 3 font
// calls belong to the document that embeds it. Main thread only.
#pragma once

#include "TTFReader.h"

enum {
    kTTFtoPsOpenFailed = 2,
    kTTFtoPsConversionFailed = 3,
    kTTFtoPsDeleteFailed = 4,
    kTTFCoverageBytes = 65536 / 8
};

extern "C" {

// Converts the font file at path into a Type 3 font appended to output
// (null: nothing is written); a path ending in "-OUTLINE" asks for stroked
// glyphs and loses that suffix. The PostScript name goes to psName (256
// bytes) when given; bit c of coverage (8192 bytes) is set for every code
// the font maps. 0, or 2 (cannot open), 3 (conversion failed, nothing
// appended), 4 (cannot delete the context).
int32_t TTFtoPs(char *path, Handle output, char *psName, uint8_t *coverage);
// The same for the characters of `wanted` (8192 bytes) only: a subset whose
// glyphs are named "uniXXXX" after their characters, the first 255 of them
// in ascending order encoded as codes 1 to 255 (the rest shown by name),
// and .notdef. `written` receives the characters converted.
int32_t TTFtoPsSubset(char *path, Handle output, char *psName, const uint8_t *wanted, uint8_t *written);
// Writes a font of type 3 or 42 through the context's output procedures;
// 0, or (uint32_t)-1 with the error in the context.
uint32_t ttf_psout(ttf_font *font, TTFPutcProc put, TTFPutsProc puts, TTFPrintfProc printf, int32_t type,
                   int32_t outline, uint8_t *coverage, int32_t writeGlyphs);

} // extern "C"
