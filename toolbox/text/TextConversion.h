// The conversion hub between any two charset numbers (changing line ends on
// the way), URL text, symbol-font text, and the 54 named code pages of the
// import and export dialogs.
#pragma once

#include "EncodedStrings.h"

extern "C" {

enum { TELO_CODE_PAGE_COUNT = 54, TELO_CODE_PAGE_MAP = 223, kTeloCodePageAuto = 0xFFFF };

#pragma pack(push, 2)
// A named code page: its name, then the units of bytes 0x20-0xFE; values
// from 0x8000 up (0xFFFF in the table) mark undefined bytes.
struct TeloCodePageRec {
    char name[256];
    uint16_t map[TELO_CODE_PAGE_MAP];
};
#pragma pack(pop)
static_assert(sizeof(TeloCodePageRec) == 702, "a code-page record is 702 bytes");

extern const TeloCodePageRec TeloCodePages[TELO_CODE_PAGE_COUNT];

// `start` and `count` are bytes for byte charsets and units for 6, 7 and 8;
// the length out is in the destination's bytes or units.
void *ChangeTextEncoding(const void *text, int32_t start, int32_t count, int32_t from, int32_t to,
                         int32_t *length);
void ChangeStrEncoding(void *string, int32_t from, int32_t to);
char *StrToUTF(const char *text, int32_t charset, int32_t length);
void *UTFToStr(const char *text, int32_t charset, int32_t *length);
char *MacRomanTextToWindows(const char *text, int32_t start, int32_t count, int32_t *length);
char *WindowsTextToMacRoman(const char *text, int32_t start, int32_t count, int32_t *length);

UniChar *URLTextDecode(const char *text, int32_t other, int32_t start, int32_t count, int32_t *length);
char *URLTextEncode(const UniChar *units, int32_t other, int32_t start, int32_t count, int32_t *length);

UniChar *GenericTextToUnicode(const char *text, int32_t start, int32_t count, int32_t *length, int32_t high);
char *GenericTextToUTF(const char *text, int32_t start, int32_t count, int32_t *length, int32_t high);

const char *GetCodePageName(int32_t index);
int32_t GetCodePageFromName(const char *name);
int32_t CharsetToCodePageIndex(int32_t charset);
int32_t CodePageIndexToCharset(int32_t index);
UniChar *CodePageTextToUnicode(int32_t index, const char *text, int32_t start, int32_t count, int32_t *length);
char *CodePageTextToUTF(int32_t index, const char *text, int32_t start, int32_t count, int32_t *length);
char *UnicodeTextToCodePage(int32_t index, const UniChar *units, int32_t start, int32_t count, int32_t *length);
char *UTFTextToCodePage(int32_t index, const char *text, int32_t start, int32_t count, int32_t *length);

} // extern "C"
