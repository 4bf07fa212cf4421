// TrueType fonts as SVG fonts: one SVG 1.1 document holding a font element
// with one glyph element per mapped character, its outline in font units
// (y up). Converted documents are cached in the temporary folder for the
// rest of the run, keyed by the font file's full path, and deleted at exit.
// Main thread only: the outline procedures are library-wide.
#pragma once

#include "TTFReader.h"

enum { kTTFtoSVGOpenFailed = 2, kTTFtoSVGDeleteFailed = 4 };

extern "C" {

// The SVG font document of the TrueType file at path, in h (resized to it):
// 0; 2 when the file cannot be opened, fails the consistency check or is
// not a font; 4 when the reader cannot be closed; (uint32_t)-1 when the
// conversion failed (the handle is then emptied, no cache is written).
uint32_t TTFtoSVG(const char *path, Handle h);
// The offset table's consistency check before a conversion; on at start.
void EnableTTFConsistencyCheck(Boolean on);
// Writes the document of an open font into the current buffer: 0, or
// (uint32_t)-1 with the error in the context.
uint32_t ttf_svgout(ttf_font *font);
// Deletes the cache files this run wrote.
void TTFtoSVGCleanup(void);

} // extern "C"
