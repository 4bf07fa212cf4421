// The float picture format: "FPCT", 'A', LF, then text command lines
// (keyword, blank, argument count, blank, TAB, arguments, CR LF). The
// writers append to a picture handle one value at a time; the readers walk
// the stream bytes by position and never read past the size given.
#pragma once

#include "TeloTypes.h"

enum {
    kFPictEnd = 0,
    kFPictVers = 1,
    kFPictBBox = 2,
    kFPictClip = 3,
    kFPictPnSize = 4,
    kFPictBrush = 5,
    kFPictBackBrush = 6,
    kFPictGradient = 7,
    kFPictFillPattern = 8,
    kFPictLineCap = 9,
    kFPictLine = 10,
    kFPictRect = 11,
    kFPictShape = 12,
    kFPictTxFont = 13,
    kFPictText = 14,
    kFPictOffscreen = 15,
    kFPictUnknown = 16,
    kFPictHeaderBytes = 6,   // "FPCT", 'A', LF
    kFPictFormByte = 4,      // 'A': the text form
    kFPictNumberToken = 256, // room of a number token, NUL included
    kFPictPatternDigits = 16
};

// One row of an enumeration table; a row with a null name ends the table.
struct FPictEnumRow {
    const char *name;
    int32_t value;
};

extern "C" {

extern const FPictEnumRow kFPictVerbTable[];
extern const FPictEnumRow kFPictCapTable[];
extern const FPictEnumRow kFPictJoinTable[];
extern const FPictEnumRow kFPictStyleTable[];
extern const FPictEnumRow kFPictBoolTable[];

// Writers. A value that cannot be appended (memory short) is lost; the
// stream is not rolled back.
void FPictWriteCommandHead(Handle h, int16_t opcode, int32_t count);
void FPictWriteInt(Handle h, int32_t value);
void FPictWriteFloat(Handle h, float value);
void FPictWriteString(Handle h, const char *text);
void FPictWriteEnum(Handle h, int32_t value, const FPictEnumRow *table);
// Null writes the empty string: the pattern is unchanged.
void FPictWritePattern(Handle h, const uint8_t *pattern);
void FPictWriteComment(Handle h, const char *text);
// Raw bytes: the line ends and the indents between values.
void FPictWriteRaw(Handle h, const char *bytes, int32_t length);
// A command written whole: from FPictBeginCommand to its FPictEndCommand
// what is written to the handle gathers aside and is appended at once (a
// command is tens of pieces, each append a resize). Nothing may read the
// handle past what it held at the start until the end. Brackets nest; the
// outermost one's handle is the one gathered.
void FPictBeginCommand(Handle h);
void FPictEndCommand(void);
// The float encoding into text (room for 64 bytes), blank included; its length.
int32_t FPictFormatFloat(float value, char *out);

// Readers: each returns the position after what it consumed.
int32_t FPictReadToken(const uint8_t *data, int32_t pos, int32_t size, char *buffer, int32_t capacity);
int32_t FPictReadFloat(const uint8_t *data, int32_t pos, int32_t size, float *value);
int32_t FPictReadInt(const uint8_t *data, int32_t pos, int32_t size, int32_t *value);
int32_t FPictReadPattern(const uint8_t *data, int32_t pos, int32_t size, uint8_t *pattern);
// The opcode of a keyword (exact case), -1 for an unknown one (UNKNOWN too).
int16_t FPictLookupKeyword(const char *keyword);
// The keyword written for an opcode: "UNKNOWN" past the table.
const char *FPictKeyword(int16_t opcode);
// A name looked up in the verb, cap, join, style and boolean tables in that
// order, case ignored; 0 when none has it.
int32_t FPictLookupEnum(const char *name);

} // extern "C"
