// The classic toolbox types, declared once for the whole system. Records
// here are in host byte order; stored big-endian forms are converted at the
// edges. Every module of the toolbox and the application includes this.
#pragma once

#include <stddef.h>
#include <stdint.h>

typedef unsigned char Boolean;
typedef unsigned char Byte;
typedef signed char SignedByte;
typedef char *Ptr;
typedef Ptr *Handle;
typedef int16_t OSErr;
typedef int32_t OSStatus;
typedef uint32_t OSType;
typedef uint32_t FourCharCode;
typedef uint32_t ResType;
typedef int32_t Size;
typedef int32_t Fixed;
typedef int16_t ShortFixed;
typedef uint16_t UniChar;
typedef uint32_t UnicodeScalarValue;
typedef int16_t ScriptCode;
typedef void (*ProcPtr)(void);

typedef unsigned char Str255[256];
typedef unsigned char Str63[64];
typedef unsigned char Str31[32];
typedef unsigned char Str15[16];
typedef unsigned char *StringPtr;
typedef const unsigned char *ConstStringPtr;
typedef const unsigned char *ConstStr255Param;
typedef StringPtr *StringHandle;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
#ifndef nil
#define nil nullptr
#endif

// A four-character code with its first character in the most significant
// byte, so that codes compare as whole numbers.
#define TELO_FOURCC(a, b, c, d) \
    ((uint32_t)(uint8_t)(a) << 24 | (uint32_t)(uint8_t)(b) << 16 | (uint32_t)(uint8_t)(c) << 8 | (uint32_t)(uint8_t)(d))

// Passed by value as one 32-bit word: v in the low half, h in the high half.
struct Point {
    int16_t v;
    int16_t h;
};
static_assert(sizeof(Point) == 4, "Point is two 16-bit coordinates");

// Right and bottom edges are exclusive.
struct Rect {
    int16_t top;
    int16_t left;
    int16_t bottom;
    int16_t right;
};
static_assert(sizeof(Rect) == 8, "Rect is four 16-bit coordinates");

typedef Rect *RectPtr;

struct RGBColor {
    uint16_t red;
    uint16_t green;
    uint16_t blue;
};
static_assert(sizeof(RGBColor) == 6, "RGBColor is three 16-bit components");

// A 32-bit rectangle, stored left, right, top, bottom.
struct LongRect {
    int32_t left;
    int32_t right;
    int32_t top;
    int32_t bottom;
};
static_assert(sizeof(LongRect) == 16, "LongRect is four 32-bit values");

// Horizontal then vertical.
struct LongPoint {
    int32_t h;
    int32_t v;
};
static_assert(sizeof(LongPoint) == 8, "LongPoint is two 32-bit values");

// Result codes shared by several managers.
enum {
    noErr = 0,
    fnfErr = -43,
    ioErr = -36,
    eofErr = -39,
    dupFNErr = -48,
    paramErr = -50,
    memFullErr = -108,
    nilHandleErr = -109,
    memWZErr = -111,
    resNotFound = -192,
    resFNotFound = -193,
    addResFailed = -194,
    resAttrErr = -198,
    userCanceledErr = -128
};

// The keyboard state as 128 bits, one per key code (GetKeys).
typedef uint32_t KeyMap[4];
