// EPS text and font embedding. The font table lives for the whole run and
// is never emptied: a record keeps the PostScript name found for it until
// the next document's embedding recomputes it. The font-file list lives for
// one EPSEmbedFonts call; records that lead to the same file share one
// entry, so each file is embedded once per document.
#include "TeloEPSText.h"

#include "TeloEPSDraw.h"
#include "TTFtoPS.h"

#include "EncodedStrings.h"
#include "Memory.h"
#include "Paths.h"
#include "Resources.h"
#include "TeloStrings.h"
#include "WinterSysText.h"

#include <stdio.h>
#include <string.h>
#include <strings.h>

namespace {

const OSType kTagFontTable = TELO_FOURCC('A', 'e', 'p', '1');
const OSType kTagFontFiles = TELO_FOURCC('A', 'e', 'p', '2');
const OSType kTagSegment = TELO_FOURCC('A', 'e', 'p', '6');
const int16_t kRecordedStyles = 0x6B; // bold, italic, outline, condense, extend
const int16_t kLookedUpStyles = 0x63; // outline is drawn from the plain file
const int16_t kOutline = 8;
const float kLookupSize = 12;
const float kDefaultSize = 12;
const char kOutlineSuffix[] = "-OUTLINE";
const char kFallbackName[] = "Times";
const char kNoFileName[] = "-";
const char kFontNameKey[] = "/FontName /";

Handle gFonts; // EPSFontRecord, 'Aep1'

// The codes of the converted fonts of the current document: for each
// embedded subset, by its PostScript name, the code (1 to 255) of each of
// its encoded characters, 0 for the others.
const OSType kTagCodes = TELO_FOURCC('A', 'e', 'p', '7');
const int32_t kMaxEncodings = 64;
struct EncodingOfFont {
    char psName[256];
    Handle codes; // 65536 bytes
};
EncodingOfFont gEncodings[kMaxEncodings];
int32_t gEncodingCount;

void ForgetEncodings()
{
    for (int32_t i = 0; i < gEncodingCount; i++)
        DisposeHandleMem(gEncodings[i].codes);
    gEncodingCount = 0;
}

void KeepEncoding(const char *psName, const uint8_t *written)
{
    if (gEncodingCount >= kMaxEncodings)
        return;
    Handle codes = NewHandleMemClear(65536, kTagCodes);
    if (!codes)
        return;
    uint8_t *c = (uint8_t *)*codes;
    int32_t next = 1;
    for (uint32_t u = 1; u <= 0xFFFF && next <= 255; u++)
        if ((written[u >> 3] >> (u & 7)) & 1)
            c[u] = (uint8_t)next++;
    EncodingOfFont &e = gEncodings[gEncodingCount++];
    snprintf(e.psName, sizeof e.psName, "%s", psName);
    e.codes = codes;
}

const uint8_t *EncodingOf(const char *psName)
{
    for (int32_t i = 0; i < gEncodingCount; i++)
        if (strcmp(gEncodings[i].psName, psName) == 0)
            return (const uint8_t *)*gEncodings[i].codes;
    return nullptr;
}

struct StandardName {
    const char *contains;
    const char *name;
};
const StandardName kStandardNames[] = {
    {"AvantGarde", "AvantGarde-Book"},
    {"Bookman", "Bookman"},
    {"Courier", "Courier"},
    {"Helvetica", "Helvetica"},
    {"Arial", "Helvetica"},
    {"Geneva", "Helvetica"},
    {"NewCentury", "NewCenturySchlbk-Roman"},
    {"Palatino", "Palatino-Roman"},
    {"Symbol", "Symbol"},
    {"Times", "Times-Roman"},
    {"Chancery", "ZapfChancery-MediumItalic"},
    {"Ding", "ZapfDingbats"},
};

const char *StandardNameOf(const char *family)
{
    for (const StandardName &s : kStandardNames)
        if (TeloStristr(family, s.contains))
            return s.name;
    return "Helvetica";
}

int32_t RecordCount() { return gFonts ? (int32_t)(GetTailleHandle(gFonts) / (Size)sizeof(EPSFontRecord)) : 0; }
EPSFontRecord *Record(int32_t i) { return (EPSFontRecord *)*gFonts + i; }

// The record of the family and masked style, appended when new; -1 when
// memory is short.
int32_t FindRecord(const char *family, uint16_t style)
{
    int32_t n = RecordCount();
    for (int32_t i = 0; i < n; i++)
        if (Record(i)->style == style && strcmp(Record(i)->family, family) == 0)
            return i;
    if (!gFonts) {
        gFonts = NewHandleMemClear(0, kTagFontTable);
        if (!gFonts)
            return -1;
    }
    Size size = (Size)(n + 1) * (Size)sizeof(EPSFontRecord);
    RetailleHandle(gFonts, size);
    if (GetTailleHandle(gFonts) < size)
        return -1;
    EPSFontRecord *r = Record(n);
    memset(r, 0, sizeof *r);
    snprintf(r->family, sizeof r->family, "%s", family);
    r->style = style;
    return n;
}

void WriteStandardString(EPSLine &l, const UniChar *units, int32_t count)
{
    l.Char('(');
    for (int32_t i = 0; i < count; i++) {
        if (IsPSFontStdChar(units[i])) {
            l.Char((char)units[i]);
        } else {
            char octal[16];
            const int n = snprintf(octal, sizeof octal, "\\%03o", units[i]);
            l.Bytes(octal, n > 0 ? (size_t)n : 0);
        }
    }
    l.Text(") _prstd ");
}

// A converted font's text: runs of encoded characters as strings of their
// codes, so that a reader knows each glyph's character by its name; a
// character beyond the encoding by its glyph name.
void WriteGlyphString(EPSLine &l, const char *psName, const UniChar *units, int32_t count)
{
    const uint8_t *codes = EncodingOf(psName);
    for (int32_t i = 0; i < count;) {
        if (!codes || !codes[units[i]]) {
            l.Text("/uni").Hex2((uint8_t)(units[i] >> 8)).Hex2((uint8_t)units[i]).Text(" _gs ");
            i++;
            continue;
        }
        l.Char('<');
        for (; i < count && codes[units[i]]; i++)
            l.Hex2(codes[units[i]]);
        l.Text("> _pe ");
    }
}

// ---------------------------------------------------------------------------
// Embedding

void CopyName(char *out, size_t room, const char *name)
{
    size_t n = strnlen(name, room - 1);
    memcpy(out, name, n);
    out[n] = 0;
}

int32_t FileCount(Handle files) { return (int32_t)(GetTailleHandle(files) / (Size)sizeof(EPSFontFile)); }
EPSFontFile *File(Handle files, int32_t i) { return (EPSFontFile *)*files + i; }

bool FileFor(const char *family, int16_t style, char *path)
{
    path[0] = 0;
    return SystemDependantGetFontFileName(family, kLookupSize, style, path) && path[0];
}

// The next smaller style to look up: condense, extend, bold, italic go in
// that order.
int16_t Reduced(int16_t s)
{
    const int16_t order[] = {32, 64, 1, 2};
    for (int16_t bit : order)
        if (s & bit)
            return (int16_t)(s & ~bit);
    return 0;
}

// The file of the family for the style or a reduced one; *found is the
// style the file really provides. The platform answers with its nearest
// face, so a file given again for a smaller style provides no more than it.
bool LookUpFile(const char *family, int16_t style, char *path, uint16_t *found)
{
    int16_t s = (int16_t)(style & kLookedUpStyles);
    while (!FileFor(family, s, path)) {
        if (s == 0)
            return false;
        s = Reduced(s);
    }
    char smaller[kEPSPathRoom + 1024];
    while (s != 0) {
        int16_t r = Reduced(s);
        if (!FileFor(family, r, smaller) || strcmp(smaller, path) != 0)
            break;
        s = r;
    }
    *found = (uint16_t)s;
    return true;
}

bool IsPFB(const char *path)
{
    size_t n = strlen(path);
    return n >= 4 && strcasecmp(path + n - 3, "pfb") == 0;
}

uint32_t FileBytesLeft(FILE *f)
{
    long at = ftell(f);
    if (at < 0 || fseek(f, 0, SEEK_END) != 0)
        return 0;
    long end = ftell(f);
    fseek(f, at, SEEK_SET);
    return end > at ? (uint32_t)(end - at) : 0;
}

// Reads a PFB file as the text that goes into the document: its segments
// until the end segment, the binary ones as hexadecimal. The whole program
// is read before anything is appended, so a damaged file adds nothing. The
// font's name, when the file gives one, goes to name.
Handle ReadPFB(const char *path, char *name, size_t nameRoom)
{
    FILE *f = Telofopen(path, "rb");
    if (!f)
        return nullptr;
    Handle text = NewHandleMem(0, kTagSegment);
    bool ok = text != nullptr;
    name[0] = 0;
    while (ok) {
        uint8_t head[6];
        size_t got = fread(head, 1, 2, f);
        if (got == 0)
            break;
        if (got < 2 || head[0] != 0x80) {
            ok = false;
            break;
        }
        if (head[1] == 3)
            break;
        if (fread(head + 2, 1, 4, f) != 4) {
            ok = false;
            break;
        }
        uint32_t length = head[2] | (uint32_t)head[3] << 8 | (uint32_t)head[4] << 16 | (uint32_t)head[5] << 24;
        // A length the file cannot hold is a damaged file, not an allocation.
        if (length > FileBytesLeft(f)) {
            ok = false;
            break;
        }
        Ptr bytes = NewPtrMem((Size)length + 1, kTagSegment);
        if (!bytes || fread(bytes, 1, length, f) != length) {
            if (bytes)
                DisposePtrMem(bytes);
            ok = false;
            break;
        }
        bytes[length] = 0;
        if (head[1] == 2) {
            static const char hex[] = "0123456789ABCDEF";
            Ptr line = NewPtrMem((Size)length * 2 + 1, kTagSegment);
            if (!line) {
                DisposePtrMem(bytes);
                ok = false;
                break;
            }
            for (uint32_t i = 0; i < length; i++) {
                line[2 * i] = hex[(uint8_t)bytes[i] >> 4];
                line[2 * i + 1] = hex[(uint8_t)bytes[i] & 15];
            }
            line[2 * length] = '\n';
            ok = PtrAndHandMem(line, text, (Size)length * 2 + 1) == noErr;
            DisposePtrMem(line);
        } else {
            // The name stops at the first blank or control byte, inside the segment.
            const char *at = (const char *)memmem(bytes, length, kFontNameKey, sizeof kFontNameKey - 1);
            if (at) {
                at += sizeof kFontNameKey - 1;
                size_t n = 0;
                while (at + n < bytes + length && (uint8_t)at[n] > 32 && n + 1 < nameRoom)
                    n++;
                memcpy(name, at, n);
                name[n] = 0;
            }
            ok = PtrAndHandMem(bytes, text, (Size)length) == noErr;
        }
        DisposePtrMem(bytes);
    }
    fclose(f);
    if (!ok && text) {
        DisposeHandleMem(text);
        text = nullptr;
    }
    return text;
}

void EmbedFile(EPSFontFile *entry, Handle files, int32_t index)
{
    char path[kEPSPathRoom];
    memcpy(path, entry->path, sizeof path);
    if (IsPFB(path)) {
        char name[256];
        Handle text = ReadPFB(path, name, sizeof name);
        if (text) {
            HLock(text);
            EPSWriteBytes(*text, GetTailleHandle(text));
            DisposeHandleMem(text);
            entry = File(files, index);
            memcpy(entry->psName, name, sizeof name);
            entry->stdEncoding = 1;
            return;
        }
    }
    // Only the characters the document draws are converted.
    char name[256] = "";
    uint8_t *used = (uint8_t *)NewPtrMem(2 * kEPSUsedBytes, kTagSegment);
    int32_t result = used ? (memcpy(used, File(files, index)->used, kEPSUsedBytes), 0) : -1;
    if (result == 0)
        result = TTFtoPsSubset(path, EPSCurrentOutput(), name, used, used + kEPSUsedBytes);
    if (result == 0)
        KeepEncoding(name, used + kEPSUsedBytes);
    if (used)
        DisposePtrMem((Ptr)used);
    entry = File(files, index);
    if (result == 0) {
        snprintf(entry->psName, sizeof entry->psName, "%s", name);
        entry->stdEncoding = 0;
    } else {
        snprintf(entry->psName, sizeof entry->psName, "%s", kFallbackName);
        entry->stdEncoding = 1;
    }
}

} // namespace

extern "C" {

Handle EPSFontTable(void) { return gFonts; }

Boolean IsPSFontStdChar(uint16_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == ',' ||
           c == ':' || c == ';';
}

void EPSTextProc(void *state, const char *text, int32_t length, int16_t font, int16_t style, int16_t, const float *,
                 const float *rgb, Boolean, float x, float y, float size, float, float angle, float)
{
    EPSPageState *s = (EPSPageState *)state;
    if (!s || !text || length <= 0)
        return;
    // Size 0 is the default size, as the players draw it; a font scaled to
    // nothing would stop the document.
    if (!(size > 0))
        size = kDefaultSize;
    if (rgb)
        EPSSetColour(s, EPSColourComponent(rgb[0]), EPSColourComponent(rgb[1]), EPSColourComponent(rgb[2]));
    EPSLine l;
    l.Number(x, 2).Number(EPSFlipY(y), 2).Text("moveto\n");
    if (angle != 0)
        l.Number(angle, 2).Text("rotate ");
    Str255 pascal = {};
    GetFontName(font, pascal);
    char family[256];
    memcpy(family, pascal + 1, pascal[0]);
    family[pascal[0]] = 0;
    int32_t count = 0;
    UniChar *units = UTFTextToUnicode(text, 0, length, &count);
    int32_t index = FindRecord(family, (uint16_t)(style & kRecordedStyles));
    if (index >= 0 && units)
        for (int32_t i = 0; i < count; i++)
            Record(index)->used[units[i] >> 3] |= (uint8_t)(1 << (units[i] & 7));
    if (EPSWriting() && units) {
        EPSFontRecord *r = index >= 0 ? Record(index) : nullptr;
        if (!r || !r->psName[0]) {
            l.Char('/').Text(StandardNameOf(family)).Char(' ').Number(size, 2).Integer((uint8_t)style).Text("_ft ");
            WriteStandardString(l, units, count);
        } else {
            int32_t simulated = (uint8_t)style & ~r->provided;
            if (!((s->flags & kEPSFontKnown) && strcmp(s->fontName, r->psName) == 0 && s->fontSize == size &&
                  s->fontStyle == simulated))
                l.Char('/').Text(r->psName).Char(' ').Number(size, 2).Integer(simulated).Text("_ft ");
            snprintf(s->fontName, sizeof s->fontName, "%s", r->psName);
            s->fontSize = size;
            s->fontStyle = simulated;
            s->flags |= kEPSFontKnown;
            // The record may move while the text is written: keep its flag.
            if (r->stdEncoding)
                WriteStandardString(l, units, count);
            else
                WriteGlyphString(l, s->fontName, units, count);
        }
    }
    if (angle != 0)
        l.Number(-angle, 2).Text("rotate ");
    l.Char('\n');
    if (units)
        DisposeEncodedStr(units);
}

void EPSEmbedFonts(void)
{
    ForgetEncodings();
    if (!gFonts)
        return;
    Handle files = NewHandleMemClear(0, kTagFontFiles);
    if (!files)
        return;
    int32_t n = RecordCount();
    char path[kEPSPathRoom + 1024];
    for (int32_t i = 0; i < n; i++) {
        EPSFontRecord *r = Record(i);
        char family[256];
        memcpy(family, r->family, sizeof family);
        uint16_t found = 0;
        if (!LookUpFile(family, (int16_t)r->style, path, &found)) {
            Record(i)->fileIndex = -1;
            continue;
        }
        r = Record(i);
        if ((r->style & kOutline) && strlen(path) + sizeof kOutlineSuffix <= sizeof path)
            strcat(path, kOutlineSuffix);
        // A path the entry cannot hold whole would name another file.
        if (strlen(path) >= kEPSPathRoom) {
            r->fileIndex = -1;
            continue;
        }
        int32_t count = FileCount(files), at = -1;
        for (int32_t k = 0; k < count && at < 0; k++)
            if (strcmp(File(files, k)->path, path) == 0)
                at = k;
        if (at >= 0) {
            for (int32_t b = 0; b < kEPSUsedBytes; b++)
                File(files, at)->used[b] |= Record(i)->used[b];
        } else {
            Size size = (Size)(count + 1) * (Size)sizeof(EPSFontFile);
            RetailleHandle(files, size);
            if (GetTailleHandle(files) < size) {
                Record(i)->fileIndex = -1;
                continue;
            }
            EPSFontFile *e = File(files, count);
            memset(e, 0, sizeof *e);
            memcpy(e->path, path, strlen(path) + 1); // shorter than the field, checked above
            memcpy(e->used, Record(i)->used, kEPSUsedBytes);
            e->styleFound = found;
            at = count;
        }
        Record(i)->fileIndex = at;
    }
    int32_t count = FileCount(files);
    for (int32_t k = 0; k < count; k++)
        EmbedFile(File(files, k), files, k);
    for (int32_t i = 0; i < n; i++) {
        EPSFontRecord *r = Record(i);
        if (r->fileIndex >= 0 && r->fileIndex < count) {
            EPSFontFile *e = File(files, r->fileIndex);
            CopyName(r->psName, sizeof r->psName, e->psName);
            r->provided = (uint16_t)(e->styleFound & r->style);
            r->stdEncoding = e->stdEncoding;
        } else {
            snprintf(r->psName, sizeof r->psName, "%s", kNoFileName);
            r->style = 0;
            r->provided = 0;
            r->stdEncoding = 1;
        }
    }
    DisposeHandleMem(files);
}

} // extern "C"
