// The font registry: one record per font family, kept contiguously in a
// handle in the order added; a record's position is its index and its id
// is the 16-bit font number that ports and documents store. Main thread.
#pragma once

#include "TeloTypes.h"

extern "C" {

struct TeloFontRec {
    uint16_t id;  // 0xFFFF in a record handed to TeloAddFont: assign one
    char name[256];
    char familyName[1024];
    int32_t ascent;  // thousandths of the em
    int32_t descent;
    int32_t leading;
    int32_t widMax;
    uint8_t isSystemFamily;
    uint8_t transcoding;  // 0 none, 1 MacRoman
    uint8_t musicCharset;
    uint8_t musicCharsetTested;
    uint8_t outline;
    uint8_t proportional;
    uint8_t charset;
    uint32_t coverageClasses;
    uint16_t decorative;
    void *faces;
    uint8_t glyphMapReady;
    uint8_t glyphMap[8192];
};

void TeloAddFont(const TeloFontRec *record);
void TeloDisposeFontList(void);
uint16_t TeloGetNbFonts(void);
void TeloSetFontSearchStrict(uint8_t strict);
TeloFontRec *TeloGetFontStructFromIndex(int32_t index);
uint16_t TeloGetFontIDFromIndex(int32_t index);
uint16_t TeloGetFontIDFromName(const char *name);
char *TeloGetFontNameFromID(uint16_t id);

} // extern "C"
