// String utilities. Case and accent folding reads bytes as Mac Roman: a-z
// and the accented vowels, C cedilla and N tilde of the table below fold to
// plain capitals; every other byte compares as its unsigned value.
#include "TeloStrings.h"

#include "Memory.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// Edits, compares and searches zero-terminated strings and text held in handles. The
// formatted-append functions share Format, which builds the text apart from its destination, on
// the stack or in a block, before anything is moved. Comparison and upper-casing go through one
// folding table, built on first use. The handle replacers find their matches themselves and leave
// the exchange to Splice, which changes the handle's size, so positions and pointers are worked
// out again after it. Functions that write to a plain char pointer without a size rely on the
// caller for enough room.
const OSType kTagScratch = TELO_FOURCC('b', 'u', 'f', 'f');
const OSType kTagDup = TELO_FOURCC('a', 's', 't', 'r');
const OSType kTagSplice = TELO_FOURCC('d', 'a', 't', 'a');
const OSType kTagReplacement = TELO_FOURCC('r', 'r', 'r', 'r');
const OSType kTagAttributes = TELO_FOURCC('x', 'm', 'l', 's');
const OSType kTagAttrName = TELO_FOURCC('x', 'a', 'k', 'y');
const OSType kTagAttrValue = TELO_FOURCC('x', 'a', 'v', 'a');

// Formatted text up to this size is built on the stack.
const int32_t kScratchSize = 4096;

// Maps each byte to its compare form: first identity with a-z moved to capitals, then the accented
// codes on top. For example byte 142 (é) becomes 'E'.
struct Fold {
    uint8_t to[256];
    Fold()
    {
        for (int c = 0; c < 256; c++)
            to[c] = (uint8_t)(c >= 'a' && c <= 'z' ? c - 32 : c);
        static const struct {
            char letter;
            uint8_t codes[10];
        } kAccents[] = {
            {'A', {135, 136, 137, 138, 139, 140, 203, 204, 229, 231}},
            {'C', {130, 141}},
            {'E', {131, 142, 143, 144, 145, 230, 232, 233}},
            {'I', {146, 147, 148, 149, 234, 235, 236, 237}},
            {'N', {132}},
            {'O', {133, 151, 152, 153, 154, 155, 238, 239, 241}},
            {'U', {134, 156, 157, 158, 159, 242, 243, 244}},
        };
        for (const auto &a : kAccents)
            for (uint8_t code : a.codes)
                if (code)
                    to[code] = (uint8_t)a.letter;
    }
};

inline uint8_t Folded(char c)
{
    // Built once, on the first call.
    static const Fold fold;
    return fold.to[(uint8_t)c];
}

// Formats into a scratch of exactly the formatted size: a stack buffer when
// it fits, else a tagged block that the caller frees with ReleaseFormatted.
// Returns null (nothing to append) when the format fails or memory runs out.
char *Format(char *stackScratch, const char *format, va_list args, int32_t *length)
{
    va_list measure;
    // vsnprintf uses up the list it is given, so the measuring pass runs on a copy and args stays
    // fresh for a second pass into the block.
    va_copy(measure, args);
    int n = vsnprintf(stackScratch, kScratchSize, format, measure);
    va_end(measure);
    if (n < 0)
        return nullptr;
    *length = n;
    // The terminator needs a byte as well: 4095 characters still fit on the stack, 4096 go to a
    // block.
    if (n < kScratchSize)
        return stackScratch;
    char *block = NewPtrMem(n + 1, kTagScratch);
    if (block)
        vsnprintf(block, n + 1, format, args);
    return block;
}

void ReleaseFormatted(char *text, char *stackScratch)
{
    if (text && text != stackScratch)
        DisposePtrMem(text);
}

// Appends formatted text, first a "," when asked and the destination is
// not empty.
void AppendFormatted(char *destination, bool comma, const char *format, va_list args)
{
    char scratch[kScratchSize];
    int32_t n = 0;
    // The text is complete before destination is touched, so destination may itself be one of the
    // arguments.
    char *text = Format(scratch, format, args, &n);
    if (!text)
        return;
    if (comma && destination[0])
        strcat(destination, ",");
    // Copies n + 1 bytes to include the terminator.
    memcpy(destination + strlen(destination), text, n + 1);
    ReleaseFormatted(text, scratch);
}

bool IsBlankOrHigh(uint8_t c)
{
    return c <= 32 || c >= 128;
}

// Replaces `patternLength` bytes at `at` by `rsize` bytes of `replacement`
// through a temporary handle; false (text unchanged) when memory runs out.
bool Splice(Handle text, int32_t at, int32_t patternLength, const char *replacement, int32_t rsize)
{
    int32_t size = GetTailleHandle(text);
    // Replacing 3 bytes by 5 in a text of 10 gives 12.
    int32_t newSize = size + rsize - patternLength;
    // At least one byte is requested, so deleting the whole text does not ask for an empty block.
    Handle work = NewHandleMem(newSize > 0 ? newSize : 1, kTagSplice);
    if (!work)
        return false;
    // The new text is put together before the resize, because shrinking the handle first would cut
    // off the tail still to be copied.
    memcpy(*work, *text, at);
    if (rsize > 0)
        memcpy(*work + at, replacement, rsize);
    memcpy(*work + at + rsize, *text + at + patternLength, size - at - patternLength);
    RetailleHandle(text, newSize);
    // The size is checked besides the error code; the text is overwritten only when the handle
    // really has its new size.
    bool resized = MemError() == noErr && GetTailleHandle(text) == newSize;
    if (resized && newSize > 0)
        memcpy(*text, *work, newSize);
    DisposeHandleMem(work);
    return resized;
}

// Copies up to a separator, the end or max bytes, and returns where the next call should go on. At
// the end that is the terminator itself, so repeated calls arrive at an empty string. A negative
// max means no limit.
char *Extract(char *destination, const char *source, const char *separators, int32_t max)
{
    int32_t n = 0;
    for (const char *p = source;; p++) {
        if (!*p) {
            destination[n] = 0;
            return (char *)p;
        }
        // Separators are tested before the limit, so "ab,c" with max 2 gives "ab" and goes on at
        // "c".
        if (strchr(separators, *p)) {
            destination[n] = 0;
            return (char *)p + 1;
        }
        if (max >= 0 && n == max) {
            destination[n] = 0;
            return (char *)p + 1;
        }
        destination[n++] = *p;
    }
}

// One unit of a natural-order comparison: a run of digits as its number,
// or one byte as its folded code.
int64_t NextUnit(const char *&p)
{
    if (*p >= '0' && *p <= '9') {
        int64_t v = 0;
        while (*p >= '0' && *p <= '9') {
            // Digits stop being added once the value reaches the cap, so a long run cannot
            // overflow; the rest of the run is still skipped. "3000000000" compares as 0x7FFFFFFF,
            // and "007" equals "7".
            if (v < 0x7FFFFFFF)
                v = v * 10 + (*p - '0');
            p++;
        }
        return v > 0x7FFFFFFF ? 0x7FFFFFFF : v;
    }
    // This steps over the byte unconditionally, so callers must not call it at the terminator.
    return Folded(*p++);
}

char *CopyRange(const char *from, int32_t n, OSType tag)
{
    // The extra cleared byte terminates the copy; an empty range gives "".
    char *block = NewPtrMemClear(n + 1, tag);
    if (block)
        memcpy(block, from, n);
    return block;
}

} // namespace

extern "C" {

char *sprintcat(char *destination, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    AppendFormatted(destination, false, format, args);
    va_end(args);
    return destination;
}

char *sprintcatvirgule(char *destination, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    AppendFormatted(destination, true, format, args);
    va_end(args);
    return destination;
}

void sprintprepend(char *destination, const char *format, ...)
{
    char scratch[kScratchSize];
    int32_t n = 0;
    va_list args;
    va_start(args, format);
    char *text = Format(scratch, format, args, &n);
    va_end(args);
    if (text) {
        // Moves the old text and its terminator up by n; the new text is then copied without its
        // own terminator, which would overwrite the first old character.
        memmove(destination + n, destination, strlen(destination) + 1);
        memcpy(destination, text, n);
    }
    ReleaseFormatted(text, scratch);
}

void sprintcathandle(Handle handle, Boolean asText, const char *format, ...)
{
    if (!handle)
        return;
    char scratch[kScratchSize];
    int32_t n = 0;
    va_list args;
    va_start(args, format);
    char *text = Format(scratch, format, args, &n);
    va_end(args);
    if (!text)
        return;
    int32_t size = GetTailleHandle(handle);
    if (asText) {
        // The handle holds a string whose terminator counts in its size; an
        // empty or unterminated handle is read up to its end.
        int32_t used = size > 0 ? (int32_t)strnlen(*handle, size) : 0;
        // With "ab" in 3 bytes and "cd" to add, used is 2 and the new size 5. Bytes after the
        // first zero are dropped.
        RetailleHandle(handle, used + n + 1);
        // *handle is read after the resize because the block may have moved. A failed resize
        // leaves the new text out.
        if (MemError() == noErr && GetTailleHandle(handle) == used + n + 1)
            memcpy(*handle + used, text, n + 1);
    } else {
        // As raw data the formatted bytes go at the end without a terminator.
        PtrAndHandMem(text, handle, n);
    }
    ReleaseFormatted(text, scratch);
}

// An empty string counts as blank; tabs do not.
Boolean strspace(const char *s)
{
    for (; *s; s++)
        if (*s != ' ')
            return false;
    return true;
}

void strstripspace(char *s)
{
    // The write position never passes the read position, so the string can be packed in place.
    char *w = s;
    for (; *s; s++)
        if (*s != ' ')
            *w++ = *s;
    *w = 0;
}

// Changes A-Z alone and leaves accented letters as they are, unlike strupr, which also drops their
// accents.
char *strdpr(char *s)
{
    for (char *p = s; *p; p++)
        if (*p >= 'A' && *p <= 'Z')
            *p += 32;
    return s;
}

void strstrip(char *s)
{
    // A string of spaces is wholly counted as lead, which leaves n at 0 and the result empty.
    size_t lead = strspn(s, " ");
    size_t n = strlen(s + lead);
    memmove(s, s + lead, n + 1);
    while (n > 0 && s[n - 1] == ' ')
        s[--n] = 0;
}

void strpurge(char *s)
{
    size_t lead = 0;
    // The test for >= 1 stops at the terminator. Control characters are removed along with spaces,
    // here and at the end; bytes from 128 up are kept.
    while (s[lead] >= 1 && (uint8_t)s[lead] <= 32)
        lead++;
    size_t n = strlen(s + lead);
    memmove(s, s + lead, n + 1);
    while (n > 0 && (uint8_t)s[n - 1] < 33)
        s[--n] = 0;
}

void SubstChars(char *s, const char *from, const char *to)
{
    size_t toLength = strlen(to);
    if (!toLength)
        return;
    // Makes one pass over s for each character of from, in order, so a character put in by one
    // pass can be changed by a later one.
    for (size_t i = 0; from[i]; i++) {
        // When to is shorter, its last character serves for the rest: from "abc" to "xy" turns c
        // into y.
        char replacement = to[i < toLength ? i : toLength - 1];
        for (char *p = s; *p; p++)
            if (*p == from[i])
                *p = replacement;
    }
}

void strfilename(char *s)
{
    for (char *p = s; *p; p++)
        if (strchr("*./:?\\", *p))
            *p = ' ';
    // The packing loop looks back at w[-1], so it needs a first character to start from.
    if (!*s)
        return;
    char *w = s + 1;
    // Runs of spaces shrink to one: "a:/b" becomes "a  b" and then "a b". A single leading or
    // trailing space stays.
    for (char *p = s + 1; *p; p++)
        if (!(*p == ' ' && w[-1] == ' '))
            *w++ = *p;
    *w = 0;
}

int32_t upcase(int32_t c)
{
    return Folded((char)c);
}

// Folds in place, so é becomes a plain E and the accent is lost.
char *strupr(char *s)
{
    for (char *p = s; *p; p++)
        *p = (char)Folded(*p);
    return s;
}

char *TeloStrDup(const char *s)
{
    if (!s)
        return nullptr;
    size_t n = strlen(s) + 1;
    char *copy = NewPtrMem((Size)n, kTagDup);
    if (copy)
        memcpy(copy, s, n);
    return copy;
}

char *strnzcpy(char *destination, const char *source, int32_t size)
{
    if (size <= 0) {
        destination[0] = 0;
        return destination;
    }
    // At most size - 1 bytes are read and copied, leaving one for the terminator: size 4 turns
    // "abcdef" into "abc".
    size_t n = strnlen(source, size - 1);
    memcpy(destination, source, n);
    destination[n] = 0;
    return destination;
}

// Here size is that of the whole destination, not of the room left: with size 8, "abcde" plus
// "xyz" gives "abcdexy". A destination that is already full, or has no terminator within size, is
// left as it is.
char *strnzcat(char *destination, const char *source, int32_t size)
{
    size_t used = strnlen(destination, size > 0 ? size : 0);
    if (size <= 0 || (int32_t)used >= size - 1)
        return destination;
    size_t n = strnlen(source, size - 1 - used);
    memcpy(destination + used, source, n);
    destination[used + n] = 0;
    return destination;
}

char *strextract(char *destination, const char *source, char separator)
{
    char separators[2] = {separator, 0};
    return Extract(destination, source, separators, -1);
}

char *strnextract(char *destination, const char *source, char separator, uint16_t max)
{
    char separators[2] = {separator, 0};
    // max is unsigned, so it cannot turn into the negative value that means no limit.
    return Extract(destination, source, separators, max);
}

char *strextractstr(char *destination, const char *source, const char *separators)
{
    return Extract(destination, source, separators, -1);
}

char *strnextractstr(char *destination, const char *source, const char *separators, uint16_t max)
{
    return Extract(destination, source, separators, max);
}

int32_t StrnCaseCmp(const char *a, const char *b, int32_t n)
{
    // Null input or a count of zero gives -1, not equality.
    if (!a || !b || n <= 0)
        return -1;
    for (int32_t i = 0; i < n; i++) {
        uint8_t ca = Folded(a[i]), cb = Folded(b[i]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
        // Both strings end here, since the folded bytes are equal and no other byte folds to 0.
        // When just one ends, the test above has already decided.
        if (!a[i])
            return 0;
    }
    return 0;
}

char *stristr(const char *haystack, const char *needle)
{
    // An empty needle finds nothing, unlike with strstr.
    if (!haystack || !needle || !*haystack || !*needle)
        return nullptr;
    uint8_t first = Folded(*needle);
    int32_t n = (int32_t)strlen(needle);
    for (const char *p = haystack; *p; p++)
        if (Folded(*p) == first && StrnCaseCmp(p, needle, n) == 0)
            return (char *)p;
    return nullptr;
}

char *TeloStristr(const char *haystack, const char *needle)
{
    return stristr(haystack, needle);
}

int32_t stricmpmixed(const char *a, const char *b)
{
    if (!a || !b)
        return 0;
    // An empty string sorts before a non-empty one. Settling this here and testing for the end
    // after each equal unit keeps NextUnit from starting at a terminator.
    if (!*a || !*b)
        return *a ? 1 : *b ? -1 : 0;
    for (;;) {
        // Numbers are compared by value: "img2" sorts before "img10" because 2 < 10, though '2' is
        // the higher byte.
        int64_t va = NextUnit(a);
        int64_t vb = NextUnit(b);
        if (va != vb)
            return va < vb ? -1 : 1;
        // The first "." after an equal stretch decides: the name that has it
        // there sorts first; a name that ends while the other goes on
        // without a "." compares equal.
        if (!*a)
            return *b == '.' ? 1 : 0;
        if (*b == '.' || !*b || *a == '.')
            return *a == '.' ? -1 : (*b == '.' ? 1 : 0);
    }
}

// Searches the handle's full size byte by byte, so zero bytes do not end the search. A null or
// empty replacement deletes the matches. The same handle is returned, changed in place.
Handle StrHandleSubHandle(Handle text, const char *pattern, Handle replacement, int32_t start)
{
    if (!text || !pattern || !*pattern)
        return text;
    int32_t patternLength = (int32_t)strlen(pattern);
    int32_t rsize = replacement ? GetTailleHandle(replacement) : 0;
    // The size is read again on each round because Splice changes it.
    for (int32_t pos = start < 0 ? 0 : start; pos + patternLength <= GetTailleHandle(text);) {
        if ((*text)[pos] != pattern[0] || memcmp(*text + pos, pattern, patternLength)) {
            pos++;
            continue;
        }
        if (Splice(text, pos, patternLength, rsize ? *replacement : "", rsize))
            pos += rsize;
        else
            pos += patternLength;
    }
    return text;
}

Handle StrSubHandle(Handle text, const char *pattern, const char *replacement, int32_t start)
{
    int32_t n = (int32_t)strlen(replacement);
    // The temporary handle holds the bytes without a terminator, so none gets into the text.
    Handle r = NewHandleMem(n, kTagReplacement);
    if (!r)
        return text;
    if (n > 0)
        memcpy(*r, replacement, n);
    StrHandleSubHandle(text, pattern, r, start);
    DisposeHandleMem(r);
    return text;
}

Handle StrHandleReplaceText(Handle text, const char *pattern, Handle replacement, int32_t start)
{
    if (!text || !pattern || !*pattern)
        return text;
    int32_t size = GetTailleHandle(text);
    bool terminated = size > 0 && (*text)[size - 1] == 0;
    // strstr needs a terminator, so one is added for the search when the last byte is not zero,
    // and taken off again at the end. If it cannot be added, the text is returned unchanged.
    if (!terminated && !TeloAppendPtrToHandle("", text, 1))
        return text;
    int32_t patternLength = (int32_t)strlen(pattern);
    int32_t rsize = replacement ? GetTailleHandle(replacement) : 0;
    int32_t pos = start < 0 ? 0 : start;
    while (pos < GetTailleHandle(text)) {
        // The search stops at the first zero byte after pos, unlike the one in StrHandleSubHandle.
        // *text is read anew each round, as the resize may have moved the block.
        const char *found = strstr(*text + pos, pattern);
        if (!found)
            break;
        int32_t at = (int32_t)(found - *text);
        // A match at 5 with a 3-byte replacement resumes at 8; after a failed exchange the old
        // pattern is stepped over instead.
        pos = Splice(text, at, patternLength, rsize ? *replacement : "", rsize) ? at + rsize : at + patternLength;
    }
    if (!terminated)
        RetailleHandle(text, GetTailleHandle(text) - 1);
    return text;
}

// Finds the next tag of this name from *position and returns its attributes as a handle of name
// and value pairs. *position moves behind the tag, or to length when none is found, so that
// repeated calls walk through the buffer. The caller owns the handle and the two blocks of each
// pair.
Handle StrGetTagAttributes(const char *buffer, const char *tagName, int32_t length, int32_t *position)
{
    int32_t nameLength = (int32_t)strlen(tagName);
    int32_t open = -1;
    for (int32_t i = *position < 0 ? 0 : *position; i < length - nameLength - 2; i++) {
        // The name must match in case and be followed by a blank or high byte, so a search for "a"
        // passes over "<abbr ".
        if (buffer[i] == '<' && !memcmp(buffer + i + 1, tagName, nameLength) &&
            IsBlankOrHigh((uint8_t)buffer[i + 1 + nameLength])) {
            open = i;
            break;
        }
    }
    if (open < 0) {
        *position = length;
        return nullptr;
    }
    Handle list = NewHandleMem(0, kTagAttributes);
    int32_t first = open + 1 + nameLength;
    int32_t depth = 1, j = first + 1;
    // Nested angle brackets are counted, so the tag ends at the '>' that matches its own '<'.
    for (; j < length && depth > 0; j++) {
        if (buffer[j] == '<')
            depth++;
        else if (buffer[j] == '>')
            depth--;
    }
    *position = j;
    if (!list)
        return nullptr;
    // Leaves out the closing '>'; an unclosed tag is read up to the end of the buffer.
    int32_t end = depth == 0 ? j - 1 : length;
    for (int32_t k = first; k < end;) {
        while (k < end && IsBlankOrHigh((uint8_t)buffer[k]))
            k++;
        if (k >= end)
            break;
        // In <img src="a.png"> the name runs from 5 to 8 and gives "src"; the value starts behind
        // the first quote, at 10, and ends at the second, at 15, giving "a.png".
        int32_t nameStart = k;
        while (k < end && buffer[k] != '=' && !IsBlankOrHigh((uint8_t)buffer[k]))
            k++;
        int32_t nameEnd = k;
        while (k < end && buffer[k] != '"')
            k++;
        if (k < end)
            k++;
        int32_t valueStart = k;
        while (k < end && buffer[k] != '"')
            k++;
        int32_t valueEnd = k;
        if (k < end)
            k++;
        TeloTagAttribute pair;
        pair.name = CopyRange(buffer + nameStart, nameEnd - nameStart, kTagAttrName);
        pair.value = CopyRange(buffer + valueStart, valueEnd - valueStart, kTagAttrValue);
        // Once appended, the two blocks belong to the list. Otherwise they are freed below and the
        // loop goes on with the next attribute.
        if (pair.name && pair.value && TeloAppendPtrToHandle(&pair, list, sizeof pair))
            continue;
        DisposePtrMem(pair.name);
        DisposePtrMem(pair.value);
    }
    return list;
}

} // extern "C"
