// Unicode input. The switches and the pending Shift-JIS lead byte live for
// the process; the pending UTF text lives from its picture comment to the
// next text drawn or the end of the picture. A keyboard layout is read in
// place, big-endian: version, 256 modifier entries, the table count, 128
// characters per table, then the dead-key records.
#include "UnicodeInput.h"

#include "ByteOrder.h"
#include "CharsetDetect.h"
#include "Events.h"
#include "HtmlText.h"
#include "Memory.h"
#include "ShiftJIS.h"
#include "SingleByteText.h"
#include "TextConversion.h"
#include "TimeManager.h"
#include "Appearance.h"
#include "Pictures.h"
#include "QuickDraw.h"
#include "UnicodeMode.h"
#include "WinterSysConsole.h"
#include "WinterSysDefaults.h"

#include <string.h>

namespace {

const OSType kTagPendingUTF = TELO_FOURCC('u', 'p', 'c', 't');
const OSType kTagFileText = TELO_FOURCC('T', '2', '2', '4');
const uint32_t kShiftJisWaitTicks = 60;

// Each offset follows from the field before it: the version takes 2 bytes, so the modifiers start
// at 2; 256 of them end at 258; the 2-byte count ends at 260, where the tables begin.
const size_t kKchrModifiers = 2, kKchrTableCount = 258, kKchrTables = 260, kKchrTableSize = 128;

uint8_t gUnicodeInput, gUnicodeApplication;
// Zero means that no lead byte is waiting, which works because zero is never a Shift-JIS lead.
uint8_t gPendingLead;
uint32_t gPendingLeadTick;

// This code owns the handle. A null handle means no pending text, and only then do the length and
// angle carry no meaning; an empty text is a non-null handle with length 0.
Handle gPendingText;
int32_t gPendingLength;
int16_t gPendingAngle;
QDCommentProcPtr gSavedComment;

// Tells whether a count in this charset is in 2-byte units; the load and save routines use it to
// go between units and bytes.
bool IsUTF16(int32_t charset)
{
    int32_t c = charset & kTeloCharsetMask;
    return c == kTeloCharsetUTF16BE || c == kTeloCharsetUTF16LE || c == kTeloCharsetUTF16;
}

} // namespace

extern "C" {

Boolean IsUnicodeInput(void *) { return gUnicodeInput; }
Boolean IsUnicodeInputAvailable(void) { return true; }

Boolean EnableUnicodeInput(void *window)
{
    // The switch covers the whole process; the window only matters for the activation call below.
    gUnicodeInput = 1;
    if (window)
        SystemDependantActivateUnicodeInputForWindow(window);
    return true;
}

void DisableUnicodeInput(void *) { gUnicodeInput = 0; }
void PurgeUnicodeInput(void) {}

UniChar GetUnicodeCar(void *)
{
    // With input switched off the stored key is left in place instead of being consumed.
    if (!gUnicodeInput)
        return 0;
    UniChar c = TeloGetLastUnicodeKey();
    TeloSetLastUnicodeKey(0);
    return c;
}

uint8_t SetUnicodeApplication(uint8_t on)
{
    gUnicodeApplication = on;
    return TeloSetUnicodeMode(on);
}

Boolean IsUnicodeApplication(void) { return gUnicodeApplication; }

UniChar CvtCarKeyboardMacRomanToUnicode(int16_t character)
{
    // The mask undoes sign extension: a key passed as -114 (0xFF8E) becomes 0x8E, or 142.
    return (UniChar)MacRomanCharToUnicode(character & 0xFF);
}

// Takes one byte per call. A lead byte is stored and gives 0; the next call joins it with its
// trail, so 0x82 followed by 0xA0 is looked up as the code 0x82A0.
UniChar CvtCarKeyboardShiftJisToUnicode(int16_t character)
{
    uint8_t c = (uint8_t)character;
    uint32_t now = TickCount();
    // The unsigned subtraction stays right when the tick counter wraps. After more than 60 ticks
    // the old lead is dropped and this byte is read afresh.
    if (gPendingLead && now - gPendingLeadTick <= kShiftJisWaitTicks) {
        int32_t code = gPendingLead << 8 | c;
        // Cleared before the code is checked, so an invalid pair uses up both bytes and cannot
        // affect the next key.
        gPendingLead = 0;
        if (!TeloShiftJisHasCode(code))
            return 0;
        int32_t unit = TeloShiftJisCodeToUnicode(code);
        // U+FFFD is the replacement character, reported here as no character.
        return unit == 0xFFFD ? 0 : (UniChar)unit;
    }
    gPendingLead = 0;
    if (!TeloIsShiftJisLead(c))
        return (UniChar)MacRomanCharToUnicode(c);
    gPendingLead = c;
    gPendingLeadTick = now;
    return 0;
}

// The state is 0 when nothing is pending, else 2 plus the byte offset of the pending dead key's
// record. A record holds a table byte, a key byte, a 2-byte completion count, the completion pairs
// and a 2-byte no-match entry. With 5 completions it takes 4 + 10 + 2 = 16 bytes, so the record
// after the first has state 18.
int32_t TeloTranslateKeyKCHR(const void *layout, uint16_t keycode, uint32_t *state)
{
    if (!layout)
        return 0;
    // Without a caller's state, a dead key is forgotten as soon as the call returns.
    uint32_t dummy = 0;
    if (!state)
        state = &dummy;
    const uint8_t *k = (const uint8_t *)layout;
    int32_t tables = BE16(k + kKchrTableCount);
    // The entry is signed: a negative one names no table and yields no character.
    int8_t table = (int8_t)k[kKchrModifiers + (keycode >> 8)];
    uint8_t key = keycode & 0x7F;
    uint8_t c = table >= 0 && table < tables ? k[kKchrTables + (size_t)table * kKchrTableSize + key] : 0;
    const uint8_t *deadKeys = k + kKchrTables + (size_t)tables * kKchrTableSize;
    int32_t deadCount = BE16(deadKeys);
    const uint8_t *records = deadKeys + 2;

    int32_t result = 0;
    if (*state >= 2) {
        const uint8_t *rec = records + (*state - 2);
        int32_t completions = BE16(rec + 2);
        // A zero byte in a pair is skipped, because c is also zero when the key has no character.
        for (int32_t j = 0; j < completions; j++)
            if (rec[4 + 2 * j] && rec[4 + 2 * j] == c) {
                *state = 0;
                return rec[5 + 2 * j];
            }
        uint8_t noMatch = rec[4 + 2 * completions + 1];
        if (c) {
            *state = 0;
            // The accent did not combine, so both characters are returned: accent 0x5E followed by
            // 0x71 gives 0x71005E.
            return noMatch | (int32_t)c << 16;
        }
        // A second dead key returns the first one's no-match character and then becomes the
        // pending one itself.
        result = noMatch;
    } else if (c) {
        return c;
    }
    // No character: the key may start a dead key.
    size_t offset = 0;
    // Dead keys are matched by table and key code, since their character entry is zero. If none
    // matches, the state is kept, so such a key does not cancel a pending accent.
    for (int32_t i = 0; i < deadCount; i++) {
        const uint8_t *rec = records + offset;
        if ((int8_t)rec[0] == table && rec[1] == key) {
            *state = (uint32_t)(2 + offset);
            return result;
        }
        offset += 4 + 2 * (size_t)BE16(rec + 2) + 2;
    }
    return 0;
}

Boolean TeloKCHRIsWhole(const void *layout, Size size)
{
    const uint8_t *k = (const uint8_t *)layout;
    if (!k || size < (Size)kKchrTables)
        return false;
    int32_t tables = BE16(k + kKchrTableCount);
    // The signed comparison lets negative entries through, as the translation treats them as no
    // table.
    for (size_t i = 0; i < 256; i++)
        if ((int8_t)k[kKchrModifiers + i] >= tables)
            return false;
    // The dead-key count follows the last table: with 8 tables it lies at 260 + 1024 = 1284.
    Size at = (Size)(kKchrTables + (size_t)tables * kKchrTableSize);
    if (at + 2 > size)
        return false;
    int32_t deadCount = BE16(k + at);
    at += 2;
    for (int32_t i = 0; i < deadCount; i++) {
        // The 4-byte record header must fit before its completion count can be read; the full
        // record is checked after the step.
        if (at + 4 > size)
            return false;
        at += 4 + 2 * (Size)BE16(k + at + 2) + 2;
        if (at > size)
            return false;
    }
    return true;
}

// Builds an HTML entity name from the letter and the accent and looks it up: 'e' with the
// circumflex key gives "ecirc", which is U+00EA. An unknown key or name returns the base letter
// unchanged.
UniChar GetUnicodeFromDeadKey(int16_t deadKey, int16_t base)
{
    const char *accent = deadKey == kTeloDeadKeyCircumflex ? "circ" : deadKey == kTeloDeadKeyTilde ? "tilde" : nullptr;
    if (!accent) {
        SystemDependantLogConsole("GetUnicodeFromDeadKey unknow deadkey %c\n", (char)deadKey);
        return (UniChar)base;
    }
    char name[16];
    name[0] = (char)base;
    strcpy(name + 1, accent);
    for (const TeloHtmlEntity *e = HTML2UnicodeTab; e->unit; e++)
        if (strncmp(e->name, name, sizeof e->name) == 0)
            return e->unit;
    SystemDependantLogConsole("GetUnicodeFromDeadKey unknow name %s\n", name);
    return (UniChar)base;
}

void UTFCommentProc(int16_t kind, int16_t dataSize, Handle data)
{
    GrafPort *port = qd.thePort;
    if (port && port->picSave) {
        if (gSavedComment)
            gSavedComment(kind, dataSize, data);
        else
            StdComment(kind, dataSize, data);
        return;
    }
    // The header is eight bytes; a shorter comment carries no text.
    if (kind != kTeloUTFCommentKind || dataSize < kTeloUTFCommentHeader || !data || !*data ||
        GetTailleHandle(data) < dataSize)
        return;
    const char *p = *data;
    int16_t version;
    // The version and the angle are taken in machine byte order, without swapping.
    memcpy(&version, p + 4, 2);
    if (memcmp(p, kTeloUTFCommentSignature, 4) != 0 || version != kTeloUTFCommentVersion)
        return;
    // Only a valid comment gets here, so a malformed one leaves the earlier text pending. If the
    // allocation below fails, nothing is pending.
    TeloFreePendingUTFText();
    int32_t n = dataSize - kTeloUTFCommentHeader;
    Handle text = NewHandleMem(n, kTagPendingUTF);
    if (!text)
        return;
    // The handle is dereferenced again instead of reusing p, so the copy stays right if the
    // allocation moved the block.
    memcpy(&gPendingAngle, *data + 6, 2);
    if (n)
        memcpy(*text, *data + kTeloUTFCommentHeader, (size_t)n);
    gPendingText = text;
    gPendingLength = n;
}

void TeloSetUTFCommentChain(QDCommentProcPtr saved) { gSavedComment = saved; }

// The handle stays owned here: the caller must not dispose of it, and the next valid comment or
// TeloFreePendingUTFText ends its life.
Handle TeloGetPendingUTFText(int32_t *length, int16_t *angle)
{
    if (length)
        *length = gPendingText ? gPendingLength : 0;
    if (angle)
        *angle = gPendingText ? gPendingAngle : 0;
    return gPendingText;
}

void TeloFreePendingUTFText(void)
{
    if (gPendingText)
        DisposeHandleMem(gPendingText);
    gPendingText = nullptr;
    gPendingLength = 0;
    gPendingAngle = 0;
}

EncodedStr LoadEncodedTextFile(FILE *file, int32_t source, int32_t destination, int32_t *length)
{
    if (length)
        *length = 0;
    if (!file || fseek(file, 0, SEEK_END) != 0)
        return nullptr;
    long size = ftell(file);
    if (size < 0 || size > INT32_MAX - 2 || fseek(file, 0, SEEK_SET) != 0)
        return nullptr;
    // Two extra zero bytes give a terminator for 8-bit and for UTF-16 text alike; the size limit
    // above keeps the sum within 32 bits.
    char *bytes = (char *)NewEncodedStr((int32_t)size + 2, kTagFileText);
    if (!bytes)
        return nullptr;
    memset(bytes, 0, (size_t)size + 2);
    if (size && fread(bytes, 1, (size_t)size, file) != (size_t)size) {
        DisposeEncodedStr(bytes);
        return nullptr;
    }
    int32_t skip = 0;
    // Only detection sets the skip. When the caller names the source, a mark in the file goes to
    // the conversion with the text.
    if (source == kTeloCharsetDetect)
        source = EvalueCharsetBuffer(bytes, (int32_t)size, &skip);
    int32_t count = (int32_t)size - skip;
    // The conversion counts UTF-16 in units: a 10-byte file with a 2-byte mark leaves 8 bytes, or
    // 4 units, and 5 are passed on.
    if (IsUTF16(source))
        count /= 2;
    // One unit more than the text: the zero after it becomes the terminator.
    int32_t n = 0;
    void *out = ChangeTextEncoding(bytes + skip, 0, count + 1, source, destination, &n);
    DisposeEncodedStr(bytes);
    if (out && length)
        *length = n;
    return out;
}

Boolean SaveEncodedTextFile(FILE *file, const void *text, int32_t count, int32_t source, int32_t destination)
{
    if (!file)
        return false;
    int32_t n = 0;
    void *out = text && count > 0 ? ChangeTextEncoding(text, 0, count, source, destination, &n) : nullptr;
    bool ok = true;
    // Later calls on the same file start past position 0, so text can be written in pieces with
    // one mark at the front. An empty text still writes the mark.
    if (ftell(file) == 0) {
        static const uint8_t kUTF8[] = {0xEF, 0xBB, 0xBF}, kBig[] = {0xFE, 0xFF}, kLittle[] = {0xFF, 0xFE};
        const uint8_t *mark = nullptr;
        size_t markBytes = 0;
        switch (destination & kTeloCharsetMask) {
        case kTeloCharsetUTF8:
            mark = kUTF8, markBytes = sizeof kUTF8;
            break;
        case kTeloCharsetUTF16BE:
            mark = kBig, markBytes = sizeof kBig;
            break;
        case kTeloCharsetUTF16LE:
        case kTeloCharsetUTF16: // machine order: this machine is little-endian
            mark = kLittle, markBytes = sizeof kLittle;
            break;
        default:
            break;
        }
        if (mark)
            ok = fwrite(mark, 1, markBytes, file) == markBytes;
    }
    if (out) {
        // n counts units for UTF-16, so 5 units are 10 bytes.
        size_t bytes = (size_t)n * (IsUTF16(destination) ? 2 : 1);
        // After a failed mark the text is not written, but the converted buffer is still freed
        // below.
        ok = ok && fwrite(out, 1, bytes, file) == bytes;
        DisposeEncodedStr(out);
    }
    return ok;
}

} // extern "C"
