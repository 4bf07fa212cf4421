// HTML text (charset 3): ASCII with character entities, line breaks as
// "<br>". The entity table, the decoder to UTF-16, the encoder from UTF-16
// and the process-wide default for undeclared bytes from 0x7F up.
#pragma once

#include "EncodedStrings.h"

extern "C" {

enum { TELO_HTML_ENTITIES = 147 };

#pragma pack(push, 2)
// One entity: its unit, then its name (at most seven characters,
// zero-padded). Names compare case-sensitively.
struct TeloHtmlEntity {
    uint16_t unit;
    char name[8];
};
#pragma pack(pop)
static_assert(sizeof(TeloHtmlEntity) == 10, "an entity record is 10 bytes");

// The entities, then a record whose unit is 0.
extern const TeloHtmlEntity HTML2UnicodeTab[TELO_HTML_ENTITIES + 1];

void SetHTMLDefault8BitEncoding(int32_t charset);
int32_t GetHTMLDefault8BitEncoding(void);

UniChar *HTMLTextToUnicode(const char *text, int32_t start, int32_t count, int32_t *length);
char *UnicodeTextToHTML(const UniChar *units, int32_t start, int32_t count, int32_t *length);

} // extern "C"
