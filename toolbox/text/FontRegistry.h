// The font registry: one record per font family, kept contiguously in a
// handle in the order added; a record's position is its index and its id
// is the 16-bit font number that ports and documents store. Standard font
// numbers (0 system, 1 and 3 application, 13, 14, 20 and the printer
// families) reach the family chosen for them through the default-font
// table. Main thread, no lock.
#pragma once

#include "TeloTypes.h"

extern "C" {

struct TeloFontRec {
    uint16_t id;  // 0xFFFF in a record handed to TeloAddFont: assign one
    char name[256];
    char familyName[1024];
    int32_t ascent;  // thousandths of the em; the four metrics are complete once
                     // TeloGetFontInfo has been asked for the family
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
    uint32_t coverageClasses;  // kTeloCoverage... bits
    uint16_t decorative;
    void *faces;  // face list of the platform's font system
    uint8_t glyphMapReady;
    uint8_t glyphMap[8192];  // bit c & 7 of byte c >> 3: a glyph for UTF-16 unit c
};

enum {
    kTeloCoverageLatin = 0x01,
    kTeloCoverageLatin1 = 0x02,
    kTeloCoverageCyrillic = 0x04,
    kTeloCoverageHiragana = 0x08,
    kTeloCoverageKatakana = 0x10,
    kTeloCoverageCJK = 0x20,
    kTeloCoverageMusic = 0x40
};

#pragma pack(push, 2)
struct DefaultFontEntry {
    uint16_t standardId;
    uint16_t familyId;
    int16_t index;  // -1: no record
};
#pragma pack(pop)
static_assert(sizeof(DefaultFontEntry) == 6, "DefaultFontEntry is three 16-bit fields");

void TeloGetFontList(void);
void TeloAddFont(const TeloFontRec *record);
void TeloDisposeFontList(void);
uint16_t TeloGetNbFonts(void);
Boolean TeloAddDefaultFont(uint16_t standardId, const char *name);
// Candidates end with a null pointer.
void TeloAddDefaultMultipleFont(uint16_t standardId, const char *name, ...);
void TeloUpdateSystemFontIDLut(void);
void TeloSetFontSearchStrict(uint8_t strict);

int32_t TeloGetFontIndexFromID(uint16_t id);
TeloFontRec *TeloGetFontStructFromID(uint16_t id);
char *TeloGetFontNameFromID(uint16_t id);
uint8_t TeloIsFontMusicCharset(uint16_t id);
TeloFontRec *TeloGetFontStructFromName(const char *name);
uint16_t TeloGetFontIDFromName(const char *name);
int32_t TeloGetFontIndexFromName(const char *name);
TeloFontRec *TeloGetFontStructFromIndex(int32_t index);
uint16_t TeloGetFontIDFromIndex(int32_t index);
char *TeloGetFontNameFromIndex(int32_t index);

int32_t GetDefaultFontIndex(void);
int32_t GetLutFontIndex(uint16_t standardId);

// Removes the bytes with a meaning in menu item texts: CR ! ( - / ; < ^.
void TeloStrippeNomFonte(char *name);
// Among the families of that charset whose name begins with name, copies
// the shortest name over name (a buffer of at least 256 bytes).
void TeloAdapteNomFonteCharset(char *name, uint8_t charset);
// The first family with a glyph for c; its name copied to nameOut (size
// bytes, when not null).
Boolean TeloFindFontForChar(UniChar c, int16_t style, char *nameOut, int32_t size);

} // extern "C"
