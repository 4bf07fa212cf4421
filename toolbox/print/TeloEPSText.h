// Text of EPS pages and the fonts it needs: the text callback records every
// family, style and character in the run-long font table during the silent
// pass, and EPSEmbedFonts embeds each font file once per document (PFB as
// it is, TrueType converted to a Type 3 font). Main thread only.
#pragma once

#include "TeloEPS.h"

enum { kEPSUsedBytes = 65536 / 8, kEPSPathRoom = 3072, kEPSRecordNameRoom = 255 };

#pragma pack(push, 1)
struct EPSFontRecord {
    char family[256];
    uint16_t style;     // QuickDraw style & 0x6B
    uint8_t stdEncoding; // 1: strings shown with _prstd
    uint16_t provided;  // the style bits the font file already has
    char psName[kEPSRecordNameRoom];
    uint8_t used[kEPSUsedBytes]; // bit c: UTF-16 code unit c was drawn
    int32_t fileIndex;           // entry of the document's font-file list, -1 without a file
};
struct EPSFontFile {
    char path[kEPSPathRoom];
    char psName[256];
    uint16_t styleFound;
    uint8_t stdEncoding;
    uint8_t used[kEPSUsedBytes];
};
#pragma pack(pop)

extern "C" {

void EPSTextProc(void *state, const char *text, int32_t length, int16_t font, int16_t style, int16_t mode,
                 const float *scale, const float *rgb, Boolean transcode, float x, float y, float size, float extra,
                 float angle, float hScale);
// Embeds the fonts of the table into the current output.
void EPSEmbedFonts(void);
// The characters written unchanged into a PostScript string.
Boolean IsPSFontStdChar(uint16_t code);
// The font table ('Aep1'), null before the first text; for tests.
Handle EPSFontTable(void);

} // extern "C"
