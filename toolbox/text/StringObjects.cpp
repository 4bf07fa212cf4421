// String objects hold their UTF-16 units with a terminating zero, so a
// length of 1 is the empty string. Reading back never writes outside the
// caller's buffer. The text box splits paragraphs at CR, at LF not after a
// CR, and at the end, and wraps a paragraph wider than the box at its
// blanks, or inside a word that alone is wider.
#include "StringObjects.h"

#include "DialogPlacement.h"
#include "EncodedStrings.h"
#include "FontSettings.h"
#include "Memory.h"
#include "PortText.h"
#include "TeloAntiAlaisDraw.h"
#include "TextConversion.h"
#include "TextState.h"
#include "Appearance.h"
#include "ThemeState.h"
#include "Pictures.h"
#include "QuickDraw.h"

#include <math.h>
#include <string.h>

namespace {

// Creates, reads back and lays out immutable UTF-16 strings. The creators convert or copy their
// input into a fresh block of units and hand it to NewObject, which takes it over; CFRelease frees
// both blocks. Encodings are mapped to the converters' charset numbers by GetCharsetFromEncoding,
// so creation and reading back share one mapping. TeloCFStringTextBox splits a copy of the text
// into paragraphs, and PlaceLine and WrapParagraph pass a Layout along whose y moves down line by
// line. Measuring and drawing take the same path, so both arrive at the same height.
const OSType kTagFrom8Bit = TELO_FOURCC('A', 'c', 'S', '1');
const OSType kTagFromUnits = TELO_FOURCC('A', 'c', 'S', '2');
const OSType kTagUnits = TELO_FOURCC('a', 'c', 'f', '1');
const OSType kTagWork = TELO_FOURCC('a', 'c', 'f', '2');
const int32_t kMaxOutWidth = 32767;

// Owns units from the call on: they are freed here when the object cannot be allocated, so callers
// must not dispose them after a null result.
TeloCFString *NewObject(OSType tag, UniChar *units, int32_t count)
{
    TeloCFString *s = (TeloCFString *)NewPtrMem(sizeof(TeloCFString), tag);
    if (!s) {
        DisposeEncodedStr(units);
        return nullptr;
    }
    s->count = count;
    s->chars = units;
    return s;
}

// Control characters such as tab count as blanks too.
bool IsBreakChar(UniChar c) { return c <= 32; }

// The state of one layout run: y is the top of the next line and widest the largest line width so
// far; the other fields stay fixed.
struct Layout {
    Boolean draw;
    const UniChar *units;
    int16_t left, right, just;
    float ascent, lineHeight, y, widest;
};

float Width(const UniChar *units, int32_t start, int32_t n)
{
    return n > 0 ? TeloFTextWidth(units, start, n, true) : 0.0f;
}

// Records the width and moves y even when not drawing, so that a measuring call sees the same
// lines.
void PlaceLine(Layout &l, int32_t start, int32_t n)
{
    float w = Width(l.units, start, n);
    if (w > l.widest)
        l.widest = w;
    if (l.draw && n > 0) {
        float boxWidth = (float)(l.right - l.left);
        float x = l.just == kTeloTextBoxCentre  ? l.left + (boxWidth - w) / 2
                  : l.just == kTeloTextBoxRight ? l.right - w
                                                : (float)l.left;
        // y is the top of the line, while drawing starts from the baseline, one ascent lower.
        FMoveTo(x, l.y + l.ascent);
        TeloPortDrawClippedText(qd.thePort, l.units, start, n, true, 0.0f);
    }
    l.y += l.lineHeight;
}

// Breaks one paragraph wider than the box into lines.
void WrapParagraph(Layout &l, int32_t start, int32_t end)
{
    float boxWidth = (float)(l.right - l.left);
    int32_t s = start;
    while (s < end) {
        // lastBreak is the latest blank noted on this line, or -1. A second blank right after a
        // noted one does not move it.
        int32_t lastBreak = -1, i = s;
        for (; i < end; i++) {
            // The whole stretch from the line's start is measured again for each added unit. With
            // room for 8 equal units, "aaa bbb ccc" stops at index 8 with lastBreak 7, giving "aaa
            // bbb" and then "ccc".
            if (Width(l.units, s, i - s + 1) > boxWidth)
                break;
            // A blank that leaves at least one character before it.
            if (IsBreakChar(l.units[i]) && i - s >= 2 && (lastBreak < 0 || i - lastBreak >= 2))
                lastBreak = i;
        }
        if (i >= end) {
            PlaceLine(l, s, end - s);
            return;
        }
        if (lastBreak >= 0) {
            PlaceLine(l, s, lastBreak - s);
            // Blanks at the break are dropped, so the next line does not start with them. If they
            // reach the paragraph's end, no further line is made.
            s = lastBreak;
            while (s < end && IsBreakChar(l.units[s]))
                s++;
        } else {
            // At least one unit is taken even if it is wider than the box; otherwise s would stand
            // still and the loop would not end.
            int32_t n = i - s > 0 ? i - s : 1; // a word wider than the box
            PlaceLine(l, s, n);
            s += n;
        }
    }
}

// Rounds halves upwards (12.5 gives 13, -12.5 gives -12) and clamps first, since a float outside
// the int16_t range must not be cast.
int16_t Rounded(float v)
{
    float r = floorf(v + 0.5f);
    return (int16_t)(r > kMaxOutWidth ? kMaxOutWidth : r < -kMaxOutWidth ? -kMaxOutWidth : r);
}

} // namespace

extern "C" {

CFStringRef CFStringCreateWithCString(void *, const char *text, CFStringEncoding encoding)
{
    if (!text)
        return nullptr;
    int32_t from = GetCharsetFromEncoding(encoding, nullptr);
    int32_t count = 0;
    // The terminator is converted with the text, so count includes it as the object requires.
    int32_t bytes = (int32_t)strlen(text) + 1;
    UniChar *units = (UniChar *)ChangeTextEncoding(text, 0, bytes, from, kTeloCharsetUTF16 | kTeloLineEndKeep,
                                                   &count);
    if (!units)
        return nullptr;
    return NewObject(kTagFrom8Bit, units, count);
}

// Null units are accepted when n is 0 and give the empty string, with a count of 1.
CFStringRef CFStringCreateWithCharacters(void *, const UniChar *units, int32_t n)
{
    if (n < 0 || (n > 0 && !units))
        return nullptr;
    UniChar *copy = (UniChar *)NewEncodedStr((int32_t)((n + 1) * sizeof(UniChar)), kTagUnits);
    if (!copy)
        return nullptr;
    if (n)
        memcpy(copy, units, (size_t)n * sizeof(UniChar));
    copy[n] = 0;
    return NewObject(kTagFromUnits, copy, n + 1);
}

// No count of holders is kept, so the first release ends the object and later use of the pointer
// is invalid.
void CFRelease(CFStringRef string)
{
    if (!string)
        return;
    DisposeEncodedStr(string->chars);
    DisposePtrMem((Ptr)string);
}

// The result includes the terminating zero: 1 for an empty string, 0 for a null one.
int32_t CFStringGetLength(CFStringRef string) { return string ? string->count : 0; }

Boolean CFStringGetCString(CFStringRef string, char *buffer, int32_t size, CFStringEncoding encoding)
{
    if (!string || !string->chars || !buffer || size < 1)
        return true;
    int32_t perChar = 1;
    int32_t to = GetCharsetFromEncoding(encoding, &perChar);
    int32_t length = 0;
    char *out = (char *)ChangeTextEncoding(string->chars, 0, string->count, kTeloCharsetUTF16,
                                           to | kTeloLineEndKeep, &length);
    // A failed conversion counts as 0 bytes and leaves an empty string in the buffer. Otherwise
    // the copy is cut at size: "hello" as 8-bit text is 6 bytes, and with size 4 the fourth is
    // overwritten by the terminator, leaving "hel".
    int32_t bytes = out ? length * perChar : 0;
    int32_t n = bytes < size ? bytes : size;
    if (n > 0)
        memcpy(buffer, out, (size_t)n);
    if (out)
        DisposeEncodedStr(out);
    // The terminator: the last copied byte, the last two for UTF-16 when
    // two were copied; never a byte before the buffer.
    int32_t last = n > 0 ? n - 1 : 0;
    buffer[last] = 0;
    if (perChar == 2 && last >= 1)
        buffer[last - 1] = 0;
    return true;
}

void CFStringGetCharacters(CFStringRef string, CFRange range, UniChar *buffer)
{
    if (!string || !string->chars || !buffer || range.location < 0 || range.length < 0)
        return;
    // The range is cut to what follows location: with "abcde", location 3 and length 4 copy 2
    // units and write the zero at index 2. A location past the end gives an empty string. The
    // buffer needs room for length + 1 units.
    int32_t available = string->count - 1 - range.location;
    int32_t n = range.length < string->count - 1 ? range.length : string->count - 1;
    if (n > available)
        n = available > 0 ? available : 0;
    if (n > 0)
        memcpy(buffer, string->chars + range.location, (size_t)n * sizeof(UniChar));
    buffer[n] = 0;
}

CFStringRef CarboniseCreateCFStringFromUTF(const char *text)
{
    if (!text)
        return nullptr;
    int32_t count = 0;
    UniChar *units = UTFTextToUnicode(text, 0, (int32_t)strlen(text) + 1, &count);
    if (!units)
        return nullptr;
    return NewObject(kTagFromUnits, units, count);
}

CFStringEncoding TeloGetSysCFEncoding(void)
{
    return TeloGetLangue() == kTeloLanguageJapanese ? kCFStringEncodingShiftJIS : kCFStringEncodingMacRoman;
}

int32_t TeloInterfaceCharset(void)
{
    return TeloGetSysCFEncoding() == kCFStringEncodingShiftJIS ? kTeloCharsetShiftJis : kTeloCharsetMacRoman;
}

int32_t GetCharsetFromEncoding(CFStringEncoding encoding, int32_t *bytesPerChar)
{
    if (bytesPerChar)
        *bytesPerChar = encoding == kCFStringEncodingUnicode ? 2 : 1;
    switch (encoding) {
    case kCFStringEncodingMacRoman:
        return kTeloCharsetMacRoman;
    case kCFStringEncodingUnicode:
        return kTeloCharsetUTF16;
    case kCFStringEncodingUTF8:
        return kTeloCharsetUTF8;
    case kCFStringEncodingShiftJIS:
        return kTeloCharsetShiftJis;
    // Any other encoding value is read as Windows text.
    default:
        return kTeloCharsetWindows;
    }
}

CFStringEncoding GetEncodingFromCharset(int32_t charset, int32_t *bytesPerChar)
{
    if (bytesPerChar)
        *bytesPerChar = 1;
    // The mask strips the line-end options that may be combined with a charset number.
    switch (charset & kTeloCharsetMask) {
    case kTeloCharsetMacRoman:
        return kCFStringEncodingMacRoman;
    case kTeloCharsetUTF8:
        return kCFStringEncodingUTF8;
    case kTeloCharsetShiftJis:
        return kCFStringEncodingShiftJIS;
    case kTeloCharsetUTF16:
        if (bytesPerChar)
            *bytesPerChar = 2;
        return kCFStringEncodingUnicode;
    default:
        return kCFStringEncodingWindowsLatin1;
    }
}

void TeloCFStringTextBox(Boolean draw, CFStringRef string, Boolean wrap, const Rect *box, int16_t justification,
                         int16_t *width, int16_t *height, int16_t *baseline)
{
    int16_t just = TeloMirrorTextJust(justification);
    if (width)
        *width = 0;
    if (height)
        *height = 0;
    if (baseline)
        *baseline = 0;
    if (!string || string->count <= 0 || !string->chars || !box)
        return;
    int32_t length = string->count - 1;
    UniChar *work = (UniChar *)NewPtrMem((Size)((length + 1) * sizeof(UniChar)), kTagWork);
    if (!work)
        return;
    // The copy takes the terminator along. The Layout points into it, so it is freed only after
    // the last line is placed.
    memcpy(work, string->chars, (size_t)(length + 1) * sizeof(UniChar));
    TeloFontInfo info;
    GetFontInfo(&info);
    // The line height is rounded to a whole number: ascent 11.6 plus descent 3.1 gives 15.
    Layout l = {draw, work, box->left, box->right, just, info.ascent,
                floorf(info.ascent + info.descent + 0.5f), (float)box->top, 0.0f};
    float boxWidth = (float)(box->right - box->left);
    int32_t start = 0;
    // The test is <= so that an empty string, or the empty paragraph after a final CR, still takes
    // one line's height.
    while (start <= length) {
        int32_t end = start;
        while (end < length && work[end] != '\r' && work[end] != '\n')
            end++;
        if (end == start)
            l.y += l.lineHeight;
        else if (!wrap || Width(work, start, end - start) <= boxWidth)
            PlaceLine(l, start, end - start);
        else
            WrapParagraph(l, start, end);
        if (end >= length)
            break;
        // CR LF counts as one separator: in "a\r\nb" the next paragraph starts at index 3.
        start = end + (work[end] == '\r' && end + 1 < length && work[end + 1] == '\n' ? 2 : 1);
    }
    DisposePtrMem((Ptr)work);
    // A wrapped text reports the width of the box, not that of its widest line.
    if (width)
        *width = Rounded(wrap ? boxWidth : l.widest);
    if (height)
        *height = (int16_t)(l.y - box->top);
    // Measured from the bottom of the text up to the first baseline, so normally negative: one
    // line of height 15 with ascent 12 gives -3.
    if (baseline)
        *baseline = (int16_t)(box->top + l.ascent - l.y);
}

} // extern "C"
