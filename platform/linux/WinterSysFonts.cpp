// The font system over fontconfig and FreeType. Families come from
// fontconfig's system font set, one registry record each with the list of
// its faces and metrics read with FreeType; ports open the best face of
// their family through a shared face cache. Main thread only.
#include "WinterSysFonts.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <math.h>
#include <stddef.h>
#include <stdio.h>
#include <string.h>
#include <strings.h>

#include "BackingScale.h"
#include "DFontFiles.h"
#include "Memory.h"
#include "PixelBlocks.h"
#include "Resources.h"
#include "WinterSysFreeType.h"
#include "WinterSysText.h"

namespace {

// Turns fontconfig patterns into registry records, and a port's font, size, style and angle into a
// ready FreeType face. Browsing and local installs both go through RegisterPattern, which fills
// one flat pattern record and appends it to its family's face list; the code opens a font file
// only when metrics, a port or a glyph map need it. Selecting a port's face scores that list
// against the wanted style, opens the winner through the cache and returns the style bits still to
// be imitated. Cached faces are shared and counted, so each open needs a matching release. Entry
// points that use FreeType or fontconfig call InitFontSystem first.
const OSType kTagFaceList = TELO_FOURCC('f', 'v', 'a', 'r');
const OSType kTagPatterns = TELO_FOURCC('w', 't', 'l', '1');
const OSType kTagFace = TELO_FOURCC('a', 'f', 't', 'f');
// The entry count is a hard limit, the size of gFaces. The byte limit below only triggers
// evictions: when every face is in use, a new one may still go past it.
const int32_t kFaceCacheEntries = 200;
const int32_t kFaceCacheBytes = 1000000;
// Font ID whose name is given when no listed font covers Japanese; WinterSysAddDefaultFonts
// registers candidates for it.
const uint16_t kJapaneseFallbackId = 0xE200;

// Set by the first InitFontSystem. gFreeType is usable only after that call.
bool gInited;
FT_Library gFreeType;

// How a fontconfig value is converted and stored. The kind must agree with the field's type, since
// FillPattern writes through a cast: a char array for kString, int32_t for kInteger and kBool,
// double for kDouble, uint32_t for kCoverage, a bit array for kLatin1 and four doubles for
// kMatrix.
enum RowKind { kString, kInteger, kBool, kDouble, kCoverage, kLatin1, kMatrix };
struct PatternRow {
    const char *property;
    RowKind kind;
    size_t offset;
    size_t size;
};

// Takes the offset and size from the field itself, so reordering or resizing fields of
// WinterFontPattern needs no change in the table.
#define ROW(prop, kind, field) {prop, kind, offsetof(WinterFontPattern, field), sizeof(((WinterFontPattern *)nullptr)->field)}
// The charset property has two rows on purpose: one reduces it to coverage class bits, the other
// to a map of the Latin-1 characters.
const PatternRow kRows[] = {
    ROW(FC_FAMILY, kString, family), ROW(FC_STYLE, kString, style), ROW(FC_SLANT, kInteger, slant),
    ROW(FC_WEIGHT, kInteger, weight), ROW(FC_SIZE, kDouble, size), ROW(FC_ASPECT, kDouble, aspect),
    ROW(FC_PIXEL_SIZE, kDouble, pixelsize), ROW(FC_SPACING, kInteger, spacing), ROW(FC_FOUNDRY, kString, foundry),
    ROW(FC_ANTIALIAS, kBool, antialias), ROW(FC_HINTING, kBool, hinting), ROW(FC_HINT_STYLE, kInteger, hintstyle),
    ROW(FC_VERTICAL_LAYOUT, kBool, verticallayout), ROW(FC_AUTOHINT, kBool, autohint),
    ROW(FC_GLOBAL_ADVANCE, kBool, globaladvance), ROW(FC_WIDTH, kInteger, width), ROW(FC_FILE, kString, file),
    ROW(FC_INDEX, kInteger, index), ROW("rasterizer", kString, rasterizer), ROW(FC_OUTLINE, kBool, outline),
    ROW(FC_SCALABLE, kBool, scalable), ROW(FC_SCALE, kDouble, scale), ROW(FC_DPI, kDouble, dpi),
    ROW(FC_RGBA, kInteger, rgba), ROW(FC_MINSPACE, kBool, minspace), ROW(FC_CHARSET, kCoverage, coverageClasses),
    ROW(FC_CHARSET, kLatin1, latin1Map), ROW(FC_LANG, kString, lang), ROW(FC_FONTVERSION, kInteger, fontversion),
    ROW(FC_FULLNAME, kString, fullname), ROW(FC_FAMILYLANG, kString, familylang),
    ROW(FC_STYLELANG, kString, stylelang), ROW(FC_FULLNAMELANG, kString, fullnamelang),
    ROW(FC_CAPABILITY, kString, capability), ROW(FC_FONTFORMAT, kString, fontformat),
    ROW(FC_EMBOLDEN, kBool, embolden), ROW(FC_EMBEDDED_BITMAP, kBool, embeddedbitmap),
    ROW(FC_DECORATIVE, kBool, decorative), ROW(FC_LCD_FILTER, kInteger, lcdfilter),
    ROW(FC_FONT_FEATURES, kString, fontfeatures), ROW(FC_NAMELANG, kString, namelang),
    ROW(FC_PRGNAME, kString, prgname), ROW("hash", kString, hash), ROW(FC_POSTSCRIPT_NAME, kString, postscriptname),
    ROW("charwidth", kInteger, charwidth), ROW("charheight", kInteger, charheight), ROW(FC_MATRIX, kMatrix, matrix),
};
#undef ROW
static_assert(sizeof kRows / sizeof kRows[0] == 47, "one row per pattern property");

// Tests a character set against testSet and returns the bits of the classes it covers. A class
// needs a percentage of its range, plus one character: 0xF000 to 0xF0FF at 30 gives 255 * 30 / 100
// + 1 = 77 characters, while a range of one character at 0 gives 1, that character itself.
uint32_t CoverageClasses(FcCharSet *set)
{
    uint32_t classes = 0;
    for (const WinterCoverageTest *t = testSet; t->classBit; t++) {
        uint32_t needed = (t->last - t->first) * (uint32_t)t->percentage / 100 + 1;
        uint32_t found = 0;
        // Stops as soon as enough characters are found, so a full range is not walked to its end.
        for (uint32_t c = t->first; c <= t->last && found < needed; c++)
            if (FcCharSetHasChar(set, c))
                found++;
        if (found >= needed)
            classes |= t->classBit;
    }
    return classes;
}

// Flattens a fontconfig pattern into a record of fixed size. Fields whose property is absent or
// has an unexpected type stay zero or empty, because the record is cleared first. Strings are
// copied, cut to their field, so the record outlives the pattern.
void FillPattern(FcPattern *pattern, WinterFontPattern *out)
{
    memset(out, 0, sizeof *out);
    for (const PatternRow &row : kRows) {
        // Only value 0 of a property is read, so a family listed under several names is known by
        // its first. The value still belongs to the pattern and must not be freed here.
        FcValue v;
        if (FcPatternGet(pattern, row.property, 0, &v) != FcResultMatch)
            continue;
        char *field = (char *)out + row.offset;
        switch (row.kind) {
        case kString:
            if (v.type == FcTypeString && v.u.s)
                snprintf(field, row.size, "%s", (const char *)v.u.s);
            break;
        case kInteger:
            // A number may be stored as an integer or a double; both are accepted, so a weight of
            // 80.0 is kept as 80.
            if (v.type == FcTypeInteger)
                *(int32_t *)field = v.u.i;
            else if (v.type == FcTypeDouble)
                *(int32_t *)field = (int32_t)v.u.d;
            break;
        case kBool:
            if (v.type == FcTypeBool)
                *(int32_t *)field = v.u.b;
            break;
        case kDouble:
            if (v.type == FcTypeDouble)
                *(double *)field = v.u.d;
            else if (v.type == FcTypeInteger)
                *(double *)field = v.u.i;
            break;
        case kCoverage:
            if (v.type == FcTypeCharSet)
                *(uint32_t *)field = CoverageClasses((FcCharSet *)v.u.c);
            break;
        case kLatin1:
            // Bit 0 stands for the space, 0x20. For 'A', 0x41, the distance is 33, which sets bit
            // 1 of byte 4; the 224 characters take 28 bytes.
            if (v.type == FcTypeCharSet)
                for (uint32_t c = 0x20; c <= 0xFF; c++)
                    if (FcCharSetHasChar((FcCharSet *)v.u.c, c))
                        field[(c - 0x20) >> 3] |= (char)(1 << ((c - 0x20) & 7));
            break;
        case kMatrix:
            if (v.type == FcTypeMatrix && v.u.m) {
                double *m = (double *)field;
                m[0] = v.u.m->xx;
                m[1] = v.u.m->xy;
                m[2] = v.u.m->yx;
                m[3] = v.u.m->yy;
            }
            break;
        }
    }
}

WinterFaceList *FaceList(TeloFontRec *rec) { return (WinterFaceList *)rec->faces; }

// Adds a copy of the pattern to the record's face list, creating the list on first use. Style
// names are unique within a family: a second face with the same style is refused. False also means
// that memory ran out, in which case the faces already listed stay in place.
bool AppendFace(TeloFontRec *rec, const WinterFontPattern *pattern)
{
    if (!rec->faces) {
        rec->faces = NewPtrMemClear(sizeof(WinterFaceList), kTagFaceList);
        if (!rec->faces)
            return false;
    }
    WinterFaceList *list = FaceList(rec);
    for (uint32_t i = 0; i < list->count; i++)
        if (strcmp(list->patterns[i].style, pattern->style) == 0)
            return false;
    // The array grows by one element and may move, so pointers into the patterns, such as the
    // result of WinterSysGetBestFontVariation, do not survive an append.
    Size size = (Size)((list->count + 1) * sizeof(WinterFontPattern));
    Ptr grown = list->patterns ? ReallocPtrMem((Ptr)list->patterns, size, kTagPatterns)
                               : NewPtrMem(size, kTagPatterns);
    if (!grown)
        return false;
    list->patterns = (WinterFontPattern *)grown;
    list->patterns[list->count++] = *pattern;
    return true;
}

// Rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
int32_t RoundHalfAway(double v) { return (int32_t)(v < 0 ? ceil(v - 0.5) : floor(v + 0.5)); }

// Opens the file and raises the family's metrics to this face's where they are larger, so the
// record ends up with the maximum over its faces, in thousandths of the em. A file that does not
// open changes nothing.
void RaiseMetrics(TeloFontRec *rec, const char *file)
{
    FT_Face face;
    if (!file[0] || FT_New_Face(gFreeType, file, 0, &face) != 0)
        return;
    // Guards the divisions: a face that is not scalable has no units per em.
    if (face->units_per_EM != 0) {
        double upem = face->units_per_EM;
        // With 2048 units per em, an ascender of 1901 gives 928. FreeType's descender is negative
        // below the baseline, so its sign is turned: -483 gives 236. The leading is 5% of both
        // together, here 58.
        double ascent = face->ascender * 1000.0 / upem;
        double descent = -face->descender * 1000.0 / upem;
        double widMax = face->max_advance_width * 1000.0 / upem;
        double leading = (ascent + descent) * 0.05;
        int32_t a = RoundHalfAway(ascent), d = RoundHalfAway(descent);
        int32_t w = RoundHalfAway(widMax), l = RoundHalfAway(leading);
        if (a > rec->ascent)
            rec->ascent = a;
        if (d > rec->descent)
            rec->descent = d;
        if (w > rec->widMax)
            rec->widMax = w;
        if (l > rec->leading)
            rec->leading = l;
    }
    FT_Done_Face(face);
}

// Files one pattern under its family, making the family's record on first sight. desc is scratch
// space of the caller, overwritten here and copied where kept. A pattern without a family name is
// skipped. Strict name search is on only during the lookups, and each way out after that turns it
// off again.
void RegisterPattern(FcPattern *pattern, WinterFontPattern *desc, uint8_t transcoding)
{
    FillPattern(pattern, desc);
    if (!desc->family[0])
        return;
    TeloSetFontSearchStrict(1);
    TeloFontRec *rec = TeloGetFontStructFromName(desc->family);
    if (!rec) {
        // The new record is built in a temporary block, handed to TeloAddFont and then freed. The
        // face list must therefore go on the registry's own record, which the second lookup
        // fetches.
        Ptr fresh = NewPtrMemClear(sizeof(TeloFontRec), kTagFace);
        if (!fresh) {
            TeloSetFontSearchStrict(0);
            return;
        }
        TeloFontRec *r = (TeloFontRec *)fresh;
        r->id = 0xFFFF;
        // A family name longer than the record's name field is cut there.
        memcpy(r->name, desc->family, sizeof r->name - 1);
        snprintf(r->familyName, sizeof r->familyName, "%s", desc->family);
        r->isSystemFamily = 1;
        r->transcoding = transcoding;
        r->musicCharset = (desc->coverageClasses & kTeloCoverageMusic) ? 1 : 0;
        r->musicCharsetTested = 1;
        // These flags and the coverage come from the first face seen of the family; later faces
        // only join its list.
        r->outline = (uint8_t)(desc->outline != 0);
        r->proportional = desc->spacing == 0;
        r->coverageClasses = desc->coverageClasses;
        r->decorative = (uint16_t)(desc->decorative != 0);
        r->ascent = desc->charheight;
        TeloAddFont(r);
        DisposePtrMem(fresh);
        TeloSetFontSearchStrict(1);
        rec = TeloGetFontStructFromName(desc->family);
    }
    if (rec) {
        bool known = false;
        if (rec->faces)
            for (uint32_t i = 0; i < FaceList(rec)->count; i++)
                known = known || strcmp(FaceList(rec)->patterns[i].style, desc->style) == 0;
        // Its metrics are read when the family's are first asked for.
        if (!known)
            AppendFace(rec, desc);
    }
    TeloSetFontSearchStrict(0);
}

bool Contains(const char *s, const char *what) { return strcasestr(s, what) != nullptr; }

// Rates how well a face suits the style; higher is better. Weight, slant and outline add up, and
// *provided receives the bold and italic bits that the face itself supplies. For a plain style,
// Regular (weight 80, slant 0) scores 1, Bold -99 and Bold Italic -199.
int32_t ScoreFace(const WinterFontPattern *f, int16_t style, int16_t *provided)
{
    const char *s = f->style;
    int32_t w = f->weight, sl = f->slant, score;
    *provided = 0;
    // Tested before "bold", because both names contain that word; a half-bold face must rank
    // between regular and bold.
    bool demi = Contains(s, "demibold") || Contains(s, "semibold");
    if (style & kTeloStyleBold) {
        if (demi) {
            score = 51;
            *provided |= kTeloStyleBold;
        } else if (Contains(s, "bold")) {
            score = 101;
            *provided |= kTeloStyleBold;
        } else if (w > 80) {
            // Without a telling style name the weight decides, on a scale where 80 is regular and
            // 215 is 100%. Weight 180 gives q = 74, scores 75 and counts as bold; 147 gives 49, so
            // the bold still has to be imitated.
            int32_t q = (w - 80) * 100 / 135;
            score = q > 100 ? 101 : q + 1;
            if (q >= 50)
                *provided |= kTeloStyleBold;
        } else
            score = (w - 80) * 100 / 80 + 1;
    } else {
        if (demi)
            score = -49;
        else if (Contains(s, "bold"))
            score = -99;
        else if (w > 80) {
            // The same scale turned round: the heavier the face, the lower its score for a plain
            // style. Weight 180 scores 1 - 74 = -73.
            int32_t q = (w - 80) * 100 / 135;
            score = q >= 101 ? -99 : 1 - q;
        } else
            score = 1 - abs((w - 80) * 100 / 80);
    }
    if (style & kTeloStyleItalic) {
        if (Contains(s, "italic")) {
            score += 100;
            *provided |= kTeloStyleItalic;
        } else {
            // Catches slanted faces whose style name lacks "italic", such as an oblique with slant
            // 110, which gets the full 100; an upright one gets 0.
            int32_t q = sl * 100 / 110;
            score += q;
            if (q >= 50)
                *provided |= kTeloStyleItalic;
        }
    } else
        score -= Contains(s, "italic") ? 100 : sl * 100 / 110;
    // The outline bit is not put in *provided, so it stays among the remaining style bits even
    // when it raised the score.
    if ((style & kTeloStyleOutline) && f->outline)
        score += 100;
    return score;
}

// The face cache: opened faces keyed by pixel size and file path tail.
struct CachedFace {
    // In 1/64 pixel: 12 pixels are held as 768.
    int32_t pixelSize;
    // The last 255 characters of the path at most, padded with zeros, since the lookup compares
    // all 256 bytes.
    char tail[256];
    uint16_t hash;
    // Owned by the cache; ports hold counted references to it.
    WinterFaceRec *rec;
};
// Kept in the order of opening, oldest first and without gaps; the first gNbFaces entries are
// valid.
CachedFace gFaces[kFaceCacheEntries];
int32_t gNbFaces;

// Keeps the end of a long path, where the file name is: of 300 characters, the first 45 are
// dropped. Clearing the whole buffer first makes equal tails equal in every byte.
void PathTail(const char *path, char tail[256])
{
    memset(tail, 0, 256);
    size_t n = strlen(path);
    const char *from = n > 255 ? path + n - 255 : path;
    memcpy(tail, from, strlen(from));
}

// A quick filter ahead of the full comparison, so collisions do no harm. For size 768 and the tail
// "a" (97), k is 768 + 97 * 65536, and adding its upper half to its lower gives 865.
uint16_t FaceHash(int32_t pixelSize, const char *tail)
{
    int32_t sum = 0;
    for (const char *p = tail; *p; p++)
        sum += (signed char)*p;
    uint32_t k = (uint32_t)pixelSize + 65536u * (uint32_t)sum;
    return (uint16_t)((k + (k >> 16)) & 0xFFFF);
}

// Releases the oldest unreferenced face; false when every face is in use.
bool ReleaseOneFace()
{
    for (int32_t i = 0; i < gNbFaces; i++)
        if (gFaces[i].rec->refCount <= 0) {
            FT_Done_Face((FT_Face)gFaces[i].rec->face);
            DisposePtrMem((Ptr)gFaces[i].rec);
            // Closes the gap while keeping the order, on which "oldest" depends.
            memmove(gFaces + i, gFaces + i + 1, (size_t)(gNbFaces - i - 1) * sizeof gFaces[0]);
            gNbFaces--;
            return true;
        }
    return false;
}

// Returns a face for this file and size with one reference added for the caller, who gives it back
// with WinterSysReleaseFace; null when the file does not open, the size cannot be set or there is
// no room. Its transform belongs to whichever port set it last.
WinterFaceRec *OpenCachedFace(const char *path, int32_t pixelSize)
{
    char tail[256];
    PathTail(path, tail);
    uint16_t hash = FaceHash(pixelSize, tail);
    for (int32_t i = 0; i < gNbFaces; i++)
        if (gFaces[i].hash == hash && gFaces[i].pixelSize == pixelSize && memcmp(gFaces[i].tail, tail, 256) == 0) {
            gFaces[i].rec->refCount++;
            return gFaces[i].rec;
        }
    FT_Face face;
    if (FT_New_Face(gFreeType, path, 0, &face) != 0)
        return nullptr;
    // At 72 dpi a point is a pixel, so the size in 1/64 point is the size in 1/64 pixel. The width
    // of 0 means the same as the height.
    if (FT_Set_Char_Size(face, 0, pixelSize, 72, 72) != 0) {
        FT_Done_Face(face);
        return nullptr;
    }
    int32_t entryBytes = (int32_t)(sizeof(CachedFace) + sizeof(WinterFaceRec));
    // Evicts unused faces until both limits hold or none is left to evict. The bytes counted are
    // those of the cache's own records, not FreeType's memory.
    while ((gNbFaces >= kFaceCacheEntries || (gNbFaces + 1) * entryBytes > kFaceCacheBytes) && ReleaseOneFace()) {
    }
    WinterFaceRec *rec = (WinterFaceRec *)NewPtrMemClear(sizeof(WinterFaceRec), kTagFace);
    if (!rec || gNbFaces >= kFaceCacheEntries) {
        // No memory, or every cached face is in use by a port: no face.
        if (rec)
            DisposePtrMem((Ptr)rec);
        FT_Done_Face(face);
        return nullptr;
    }
    rec->refCount = 1;
    snprintf(rec->path, sizeof rec->path, "%s", path);
    rec->face = face;
    CachedFace &c = gFaces[gNbFaces++];
    c.pixelSize = pixelSize;
    memcpy(c.tail, tail, 256);
    c.hash = hash;
    c.rec = rec;
    return rec;
}

} // namespace

extern "C" {

// Frees the patterns before the list that points to them; a family without faces passes null.
void WinterSysDisposeFaceList(void *faces)
{
    WinterFaceList *list = (WinterFaceList *)faces;
    if (!list)
        return;
    if (list->patterns)
        DisposePtrMem((Ptr)list->patterns);
    DisposePtrMem((Ptr)list);
}

// Probes for CoverageClasses: class bit, first and last character, percentage. One typical
// character stands for each script; the music class asks for a share of its range. The row with a
// zero class bit ends the table.
const WinterCoverageTest testSet[] = {
    {kTeloCoverageLatin, 0x004A, 0x004A, 0},    {kTeloCoverageLatin1, 0x00C9, 0x00C9, 0},
    {kTeloCoverageCyrillic, 0x0410, 0x0410, 0}, {kTeloCoverageHiragana, 0x306E, 0x306E, 0},
    {kTeloCoverageKatakana, 0x30A6, 0x30A6, 0}, {kTeloCoverageCJK, 0x4E06, 0x4E06, 0},
    {kTeloCoverageMusic, 0xF000, 0xF0FF, 30},   {0, 0, 0, 0},
};

// The font state lives inside the port's own platform fields, so it needs no allocation. All zeros
// is a valid start: nothing chosen, no face, and a horizontal scale that the first selection turns
// into 1.
WinterPortFontState *WinterPortFonts(GrafPort *port)
{
    return port ? (WinterPortFontState *)(void *)port->platformFields1 : nullptr;
}

// Loads the fontconfig configuration and starts FreeType on the first call; later calls return at
// once, so any entry point may call it.
void InitFontSystem(void)
{
    if (gInited)
        return;
    gInited = true;
    FcConfig *config = FcInitLoadConfigAndFonts();
    if (config) {
        FcConfigSetCurrent(config);
        FcConfigDestroy(config); // the current configuration keeps its own reference
    }
    FT_Init_FreeType(&gFreeType);
}

void WinterSysBrowseAndAddFont(const char *)
{
    InitFontSystem();
    FcFontSet *set = FcConfigGetFonts(FcConfigGetCurrent(), FcSetSystem);
    if (!set)
        return;
    // One scratch record serves all patterns, as RegisterPattern clears and refills it each time.
    // The font set belongs to fontconfig and is not freed.
    WinterFontPattern *desc = (WinterFontPattern *)NewPtrMem(sizeof(WinterFontPattern), kTagPatterns);
    if (!desc)
        return;
    uint8_t transcoding = WinterTextGetCurTranscodeVal();
    for (int i = 0; i < set->nfont; i++)
        RegisterPattern(set->fonts[i], desc, transcoding);
    DisposePtrMem((Ptr)desc);
}

// Reads the metrics of faces not yet measured. The counter persists in the list: if four faces
// were measured and a fifth has joined since, only the fifth is opened. A file that does not open
// is counted too, so it is not tried again.
void WinterSysMeasureFontFaces(TeloFontRec *record)
{
    WinterFaceList *list = record ? FaceList(record) : nullptr;
    if (!list)
        return;
    InitFontSystem();
    for (; list->measured < list->count; list->measured++)
        RaiseMetrics(record, list->patterns[list->measured].file);
}

void WinterSysAddDefaultFonts(void)
{
// The three sans lists hold the same six names and differ only in their order. The null at the end
// closes the variable argument list and is cast so that it is passed as a char pointer.
#define SANS0 "Ubuntu", "DejaVu Sans", "Bitstream Vera Sans", "FreeSans", "Gill Sans", "Sans", (const char *)nullptr
#define SANS3 "DejaVu Sans", "Ubuntu", "Bitstream Vera Sans", "FreeSans", "Gill Sans", "Sans", (const char *)nullptr
#define SANS13 "FreeSans", "Ubuntu", "DejaVu Sans", "Bitstream Vera Sans", "Gill Sans", "Sans", (const char *)nullptr
#define SERIF "FreeSerif", "DejaVu Serif", "Bitstream Vera Serif", "Luxi Serif", "Serif", (const char *)nullptr
#define MONO "FreeMono", "DejaVu Sans Mono", "American Typewriter", "Terminal", "Monospace", (const char *)nullptr
    TeloAddDefaultMultipleFont(0, SANS0);
    TeloAddDefaultMultipleFont(1, SANS0);
    TeloAddDefaultMultipleFont(3, SANS3);
    TeloAddDefaultMultipleFont(13, SANS13);
    TeloAddDefaultMultipleFont(20, SERIF);
    TeloAddDefaultMultipleFont(14, MONO);
    TeloAddDefaultMultipleFont(0xE100, SERIF);
    TeloAddDefaultMultipleFont(0xE200, SANS0);
    TeloAddDefaultMultipleFont(0xE300, "FreeMono", "DejaVu Sans Mono", "American Tyewriter", "Terminal", "Sans",
                               (const char *)nullptr);
    TeloAddDefaultMultipleFont(0xE180, SERIF);
    TeloAddDefaultMultipleFont(0xE181, SERIF);
    TeloAddDefaultMultipleFont(0xE182, SERIF);
    TeloAddDefaultMultipleFont(0xE281, SANS13);
    TeloAddDefaultMultipleFont(0xE380, MONO);
#undef SANS0
#undef SANS3
#undef SANS13
#undef SERIF
#undef MONO
}

// Writes the name of a font for the language as a Pascal string: a length byte, then the
// characters, with no closing zero, up to 256 bytes in all. Returns 0, with nothing written, for
// other languages or a null buffer; otherwise 1, with the fallback font's name if the search finds
// none.
Boolean WinterSysGetBestLocalizedFont(int16_t language, char *nameOut)
{
    if (language != 5 || !nameOut)
        return 0;
    uint16_t id = kJapaneseFallbackId;
    // Tried in order: a font with all three classes first, then one with hiragana, katakana or CJK
    // alone.
    const uint32_t tiers[] = {kTeloCoverageHiragana | kTeloCoverageKatakana | kTeloCoverageCJK,
                              kTeloCoverageHiragana, kTeloCoverageKatakana, kTeloCoverageCJK};
    int32_t n = TeloGetNbFonts();
    bool found = false;
    for (uint32_t tier : tiers) {
        for (int32_t i = 0; i < n && !found; i++) {
            TeloFontRec *rec = TeloGetFontStructFromIndex(i);
            if (rec && (rec->coverageClasses & tier) == tier) {
                // The first font that matches decides its tier: with an ID of 0x8000 or above it
                // is passed over and the search goes on with the next tier.
                if (rec->id < 0x8000) {
                    id = rec->id;
                    found = true;
                }
                break;
            }
        }
        if (found)
            break;
    }
    Str255 name;
    GetFontName((int16_t)id, name);
    memcpy(nameOut, name, (size_t)name[0] + 1);
    return 1;
}

// Picks the family's best-scoring face; the size plays no part. *remainingOut gets the bits the
// face lacks: bold italic from a family with only Regular and Bold picks Bold, 101 against 1, and
// leaves italic. On a null result all bits remain. The pointer leads into the record's list and
// must not be freed.
WinterFontPattern *WinterSysGetBestFontVariation(TeloFontRec *record, float, int16_t style, int16_t *remainingOut)
{
    if (remainingOut)
        *remainingOut = style;
    if (!record || !record->faces || FaceList(record)->count == 0)
        return nullptr;
    WinterFaceList *list = FaceList(record);
    int32_t best = 0, bestScore = 0;
    int16_t bestProvided = 0;
    for (uint32_t i = 0; i < list->count; i++) {
        int16_t provided;
        int32_t score = ScoreFace(list->patterns + i, style, &provided);
        // The first face is taken whatever its score, as scores can be negative: a family with
        // only a Bold face scores -99 for a plain style. On a tie the earlier face stays.
        if (i == 0 || score > bestScore) {
            best = (int32_t)i;
            bestScore = score;
            bestProvided = provided;
        }
    }
    if (remainingOut)
        *remainingOut = (int16_t)(style & ~bestProvided);
    return list->patterns + best;
}

// Makes the port's face match its font, size, style and angle, and returns the style bits that
// neither the face nor its matrix provides, for the caller to imitate. When no face can be had,
// st->face is null and the bits are still returned.
int32_t WinterSysSelectPortFace(GrafPort *port, float angle, Boolean withCoverage)
{
    WinterPortFontState *st = WinterPortFonts(port);
    if (!st)
        return 0;
    InitFontSystem();
    if (st->hScale == 0.0f)
        st->hScale = 1.0f;
    // Fractions of a degree are dropped: 12.7 becomes 12 and -0.5 becomes 0.
    int16_t degrees = (int16_t)angle;
    int32_t backing = TeloGetPortBackingScale(port);
    if (backing < 1)
        backing = 1;
    // Nothing changed since the last selection, so the face is kept, unless coverage is wanted now
    // and was not taken then.
    if (st->chosen && st->fontId == port->txFont && st->size == port->txSize && st->angle == degrees &&
        st->style == port->txFace && st->backingScale == backing && (st->coverageTaken || !withCoverage)) {
        // Another port may have turned the shared face since.
        if (st->face) {
            FT_Matrix m = {st->matrix[0], st->matrix[1], st->matrix[2], st->matrix[3]};
            FT_Set_Transform((FT_Face)st->face->face, &m, nullptr);
        }
        return st->remaining;
    }
    // The request is noted before the steps that can fail, so a font without a usable face is not
    // searched again by calls that repeat it without asking for coverage.
    st->chosen = 1;
    st->fontId = port->txFont;
    st->size = port->txSize;
    st->angle = degrees;
    st->style = port->txFace;
    st->backingScale = backing;
    st->coverageTaken = 0;
    st->stretch = 1.0f;
    // The old face is released before the new one is opened, so that its cache entry can be reused
    // or evicted if the cache is full.
    WinterSysReleaseFace(st->face);
    st->face = nullptr;
    st->remaining = port->txFace;
    st->coverage = 0;
    TeloFontRec *rec = TeloGetFontStructFromID(port->txFont);
    if (!rec)
        return st->remaining;
    // A size of 0 stands for 12. On a display with backing scale 2 that gives 2 * 12 * 64 = 1536,
    // in 1/64 pixel.
    float s = port->txSize != 0.0f ? port->txSize : 12.0f;
    int32_t pixelSize = (int32_t)lround((double)backing * s * 64.0);
    if (pixelSize < 1)
        pixelSize = 1;
    int16_t remaining = port->txFace;
    WinterFontPattern *desc = WinterSysGetBestFontVariation(rec, s, port->txFace, &remaining);
    st->remaining = remaining;
    if (!desc)
        return st->remaining;
    st->face = OpenCachedFace(desc->file, pixelSize);
    if (!st->face)
        return st->remaining;
    double xx = st->hScale, xy = 0, yx = 0, yy = 1;
    if (st->remaining & kTeloStyleItalic) {
        // Slants by the tangent of 10 degrees: a point 100 units above the baseline moves about
        // 17.6 to the right. The bit is then cleared, since the matrix now provides the italic.
        xy = 0.17632698;
        st->remaining &= ~kTeloStyleItalic;
    }
    if (st->remaining & kTeloStyleExtend) {
        xx *= 1.25;
        // stretch collects the factors of the extended and condensed styles only, without hScale.
        // With both styles set, 1.25 * 0.8 brings it back to 1.
        st->stretch *= 1.25f;
        st->remaining &= ~kTeloStyleExtend;
    }
    if (st->remaining & kTeloStyleCondense) {
        xx *= 0.8;
        st->stretch *= 0.8f;
        st->remaining &= ~kTeloStyleCondense;
    }
    if (degrees != 0) {
        // Turns counter-clockwise, as y points up in FreeType: at 90 degrees a plain matrix
        // becomes xx 0, xy -1, yx 1, yy 0.
        double a = degrees * M_PI / 180.0, c = cos(a), sn = sin(a);
        double nxx = xx * c + xy * sn, nxy = -xx * sn + xy * c;
        double nyx = yx * c + yy * sn, nyy = yy * c - yx * sn;
        xx = nxx, xy = nxy, yx = nyx, yy = nyy;
    }
    FT_Matrix m;
    // FreeType takes 16.16 fixed point, where 65536 is 1: the slant of 0.17632698 becomes 11556.
    m.xx = (FT_Fixed)floor(xx * 65536 + 0.5);
    m.xy = (FT_Fixed)floor(xy * 65536 + 0.5);
    m.yx = (FT_Fixed)floor(yx * 65536 + 0.5);
    m.yy = (FT_Fixed)floor(yy * 65536 + 0.5);
    FT_Set_Transform((FT_Face)st->face->face, &m, nullptr);
    // Kept so that the early return above can set the transform again without working it out.
    st->matrix[0] = (int32_t)m.xx;
    st->matrix[1] = (int32_t)m.xy;
    st->matrix[2] = (int32_t)m.yx;
    st->matrix[3] = (int32_t)m.yy;
    if (withCoverage) {
        st->coverage = rec->coverageClasses;
        st->coverageTaken = 1;
    }
    return st->remaining;
}

// Finds the file of the family's best face for the style. pathOut must have room for as many bytes
// as the pattern's file field; it is written only when the result is 1.
Boolean WinterSysGetFontFileName(const char *name, int16_t style, char *pathOut)
{
    TeloSetFontSearchStrict(1);
    TeloFontRec *rec = TeloGetFontStructFromName(name);
    TeloSetFontSearchStrict(0);
    WinterFontPattern *desc = rec ? WinterSysGetBestFontVariation(rec, 0, style, nullptr) : nullptr;
    if (!desc || !pathOut)
        return 0;
    snprintf(pathOut, sizeof desc->file, "%s", desc->file);
    return 1;
}

// Gives back the port's reference. The face stays open in the cache for others, and clearing the
// pointer and chosen keeps a second call from releasing it twice and makes the next selection
// start afresh.
void WinterSysDisposeExtraPortData(GrafPort *port)
{
    WinterPortFontState *st = WinterPortFonts(port);
    if (!st)
        return;
    WinterSysReleaseFace(st->face);
    st->face = nullptr;
    st->chosen = 0;
}

// Drops the text caches only; gFaces is not emptied here.
void WinterSysFreeFontCache(void) { WinterSysDisposeTextCaches(); }

// A font file of the program's or the user's font folder: fontconfig takes
// it as an application font and its families join the font list (names
// already listed keep their record).
int32_t WinterSysInstallLocalFont(const char *, const char *path)
{
    if (!path)
        return 0;
    InitFontSystem();
    FcConfig *config = FcConfigGetCurrent();
    if (!FcConfigAppFontAddFile(config, (const FcChar8 *)path))
        return 0;
    FcFontSet *set = FcConfigGetFonts(config, FcSetApplication);
    if (!set)
        return 0;
    WinterFontPattern *desc = (WinterFontPattern *)NewPtrMem(sizeof(WinterFontPattern), kTagPatterns);
    if (!desc)
        return 0;
    uint8_t transcoding = WinterTextGetCurTranscodeVal();
    int32_t added = 0;
    for (int i = 0; i < set->nfont; i++) {
        FcChar8 *file = nullptr;
        // The application set also holds files added earlier, so the patterns are filtered by
        // path. One file can yield several, as a font collection does.
        if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) == FcResultMatch && file &&
            strcmp((const char *)file, path) == 0) {
            RegisterPattern(set->fonts[i], desc, transcoding);
            added++;
        }
    }
    DisposePtrMem((Ptr)desc);
    // Counts the patterns found for the file, so a font whose families and styles were already
    // listed also reports success.
    return added > 0;
}

Boolean WinterSysCanAntialiasFont(void) { return 1; }

void WinterSysRetainFace(WinterFaceRec *face)
{
    if (face)
        face->refCount++;
}

// Dropping to 0 does not close the face; it only lets ReleaseOneFace evict it when room is needed.
// The count stops at 0.
void WinterSysReleaseFace(WinterFaceRec *face)
{
    if (face && face->refCount > 0)
        face->refCount--;
}

// Fills map, which must hold 8192 bytes, with one bit for each of the 65536 characters the font
// has a glyph for. When the font cannot be read the result is 0 and the map is all zeros; with a
// null argument nothing is touched.
Boolean WinterSysReadGlyphMap(const char *path, int16_t style, uint8_t *map)
{
    if (!path || !map)
        return 0;
    memset(map, 0, 8192);
    InitFontSystem();
    char file[4096];
    snprintf(file, sizeof file, "%s", path);
    size_t n = strlen(file);
    static const char kOutline[] = "-OUTLINE";
    // Cuts the "-OUTLINE" mark off the path and shortens n with it, so the extension test below
    // sees the real end: "x.ttf-OUTLINE" goes from 13 characters to 5. The sizeof counts the
    // closing zero, hence the -1.
    if (n >= sizeof kOutline - 1 && strcmp(file + n - (sizeof kOutline - 1), kOutline) == 0)
        file[n -= sizeof kOutline - 1] = 0;
    // A .dfont holds several faces as resources: the one of the style is
    // read from memory.
    Handle sfnt = nullptr;
    FT_Face face;
    FT_Error error;
    if (n > 6 && strcasecmp(file + n - 6, ".dfont") == 0) {
        sfnt = FindFontInDFont(file, (uint16_t)style);
        if (!sfnt)
            return 0;
        // FreeType reads from this memory without copying it, so the handle may be disposed of
        // only after FT_Done_Face.
        error = FT_New_Memory_Face(gFreeType, (const FT_Byte *)*sfnt, (FT_Long)GetTailleHandle(sfnt), 0, &face);
    } else {
        error = FT_New_Face(gFreeType, file, 0, &face);
    }
    if (error != 0) {
        DisposeHandleMem(sfnt);
        return 0;
    }
    // A font without a Unicode map (a symbol font) is read through its own.
    if (!face->charmap && face->num_charmaps > 0)
        FT_Set_Charmap(face, face->charmaps[0]);
    for (uint32_t c = 0; c < 65536; c++) {
        FT_UInt g = FT_Get_Char_Index(face, c);
        // Symbol fonts often keep their characters at 0xF000 to 0xF0FF, so a low code that is
        // missing is looked up there: 0x41 is tried again as 0xF041, yet marked under 0x41, in bit
        // 1 of byte 8. Glyph 0 means missing.
        if ((g == 0 || g == 0xFFFF) && c < 256)
            g = FT_Get_Char_Index(face, 0xF000 + c);
        if (g != 0 && g != 0xFFFF)
            map[c >> 3] |= (uint8_t)(1 << (c & 7));
    }
    FT_Done_Face(face);
    DisposeHandleMem(sfnt);
    return 1;
}

} // extern "C"
