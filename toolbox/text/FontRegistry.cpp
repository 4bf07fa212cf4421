// The font registry: records added by the platform's font list or by
// callers, ids fixed by the "Fontes" preferences or assigned by order,
// lookups by id, name and index with the default font as fallback (nothing
// in strict mode), and the default-font table that maps the standard font
// numbers to installed families. Main thread, no lock.
#include "FontRegistry.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#include <strings.h>

#include "DFontFiles.h"
#include "Memory.h"
#include "Paths.h"
#include "StandardFile.h"
#include "TTFtoPS.h"
#include "TTFtoSVG.h"
#include "WinterSysFonts.h"
#include "WinterSysPrefs.h"
#include "WinterSysText.h"

namespace {

const OSType kTagFontList = TELO_FOURCC('A', 'f', 'n', '1');
const OSType kTagDefaultFonts = TELO_FOURCC('A', 'f', 'n', '2');
// As a record's id, asks TeloAddFont to assign one.
const uint16_t kAssignId = 0xFFFF;
const uint16_t kFirstOrderedId = 1000;
// One entry for each uint16_t value, so an id indexes the cache without a range check.
const int32_t kIdCacheEntries = 65536;

Handle TeloFontList;  // TeloFontRec records
Handle gIdCache;   // int32_t index per font id, -1 unknown
// The entry count comes from the handle's size, so resizing the handle is what adds an entry.
Handle gDefaults;  // DefaultFontEntry
int32_t TeloNbFonts;
uint8_t gStrict;

TeloFontRec *Records() { return TeloFontList ? (TeloFontRec *)*TeloFontList : nullptr; }
int32_t *IdCache() { return gIdCache ? (int32_t *)*gIdCache : nullptr; }

int32_t NbDefaults() { return gDefaults ? (int32_t)(GetTailleHandle(gDefaults) / sizeof(DefaultFontEntry)) : 0; }
DefaultFontEntry *Defaults() { return gDefaults ? (DefaultFontEntry *)*gDefaults : nullptr; }

void ClearIdCache()
{
    int32_t *cache = IdCache();
    for (int32_t i = 0; cache && i < kIdCacheEntries; i++)
        cache[i] = -1;
}

// The last name looked up and the record it found (-1 none), valid while
// the list is the one it was found in: pictures and texts ask for the same
// few names over and over.
struct LastName {
    char name[sizeof(TeloFontRec::name)];
    int32_t index;
    uint32_t generation;
};
// Generation 0 never equals the starting gGeneration, so the first lookup searches the list.
LastName gLastName = {"", -1, 0};
uint32_t gGeneration = 1; // moves on at every addition and at the disposal

// The list is matched without regard to case and the first record wins, while the remembered name
// must match exactly. Misses are remembered too, as index -1. A name too long for the buffer is
// searched for each time.
int32_t FindName(const char *name)
{
    if (!name)
        return -1;
    if (gLastName.generation == gGeneration && strcmp(gLastName.name, name) == 0 &&
        (gLastName.index < 0 ||
         (gLastName.index < TeloNbFonts && strcasecmp(Records()[gLastName.index].name, name) == 0)))
        return gLastName.index;
    int32_t found = -1;
    for (int32_t i = 0; i < TeloNbFonts && found < 0; i++)
        if (strcasecmp(Records()[i].name, name) == 0)
            found = i;
    const size_t len = strlen(name);
    if (len < sizeof gLastName.name) {
        memcpy(gLastName.name, name, len + 1);
        gLastName.index = found;
        gLastName.generation = gGeneration;
    }
    return found;
}

int32_t FindId(uint16_t id)
{
    for (int32_t i = 0; i < TeloNbFonts; i++)
        if (Records()[i].id == id)
            return i;
    return -1;
}

int32_t DefaultEntryIndex(uint16_t standardId)
{
    for (int32_t i = 0; i < NbDefaults(); i++)
        if (Defaults()[i].standardId == standardId)
            return Defaults()[i].index;
    return -1;
}

// The index of the record of an id, the default-font table first; -1 when
// neither has it. Found indices are kept in the id cache.
int32_t ResolveId(uint16_t id)
{
    int32_t *cache = IdCache();
    if (!cache)
        return -1;
    if (cache[id] >= 0 && cache[id] < TeloNbFonts)
        return cache[id];
    int32_t index = DefaultEntryIndex(id);
    if (index < 0 || index >= TeloNbFonts)
        index = FindId(id);
    if (index >= 0)
        IdCache()[id] = index;
    return index;
}

// The fallback is itself -1 in strict mode or with an empty list, so callers must still expect a
// negative index.
int32_t OrDefault(int32_t index) { return index >= 0 ? index : GetDefaultFontIndex(); }

TeloFontRec *RecordAt(int32_t index) { return index >= 0 && index < TeloNbFonts ? Records() + index : nullptr; }

// Maps a letter to 0..25 whatever its case: 'A' (65) and 'a' (97) give 0, 'Z' (90) gives 25. Other
// characters also land in 0..25; a NUL gives 5.
int32_t LetterValue(char b) { return ((b - 1) & 31) % 26; }

uint16_t AssignedId(const char *name)
{
    // These ids depend on the two characters after "My " alone: "My Ab" gives 0xEA00 + 26 * 0 + 1
    // = 0xEA01. A four-character name reads its NUL as the second one, so "My A" gives 0xEA05.
    if (strlen(name) >= 4 && name[0] == 'M' && name[1] == 'y' && name[2] == ' ')
        return (uint16_t)(0xEA00 + 26 * LetterValue(name[3]) + LetterValue(name[4]));
    char value[81] = "";
    SystemDependantGetPrefString("Fontes", name, "-1", value, sizeof value);
    unsigned short fixed;
    // The preference is read as hexadecimal. The default "-1" becomes 0xFFFF, which is kAssignId,
    // and so leads to the numbering by order.
    if (sscanf(value, "%hx", &fixed) != 1)
        fixed = kAssignId;
    if (fixed != kAssignId)
        return fixed;
    // Relies on the new record not being counted yet: the first one gets 1000, the fourth 1003.
    return (uint16_t)(TeloNbFonts + kFirstOrderedId);
}

void AppendDefault(uint16_t standardId, uint16_t familyId)
{
    if (!gDefaults) {
        gDefaults = NewHandleMemClear(0, kTagDefaultFonts);
        if (!gDefaults)
            return;
    }
    Size size = (Size)((NbDefaults() + 1) * sizeof(DefaultFontEntry));
    RetailleHandle(gDefaults, size);
    if (MemError() != noErr || GetTailleHandle(gDefaults) < size)
        return;
    // NbDefaults already includes the entry just made room for, hence the - 1.
    DefaultFontEntry *e = Defaults() + NbDefaults() - 1;
    e->standardId = standardId;
    e->familyId = familyId;
    // A placeholder meaning the first record, until TeloUpdateSystemFontIDLut turns familyId into
    // a real index. Run that after adding defaults and before looking up ids.
    e->index = 0;
}

bool IsStandardIdTaken(uint16_t standardId) { return FindId(standardId) >= 0; }

void CopyName(char *out, int32_t size, const char *name)
{
    if (!out || size <= 0)
        return;
    snprintf(out, (size_t)size, "%s", name);
}

// The face of the style in a .dfont written out as a TrueType file in the
// temporary folder; false when the collection has no face or the file
// cannot be written.
bool ExtractDFontFace(const char *dfont, const char *family, int16_t style, char *ttf, size_t room)
{
    Handle sfnt = FindFontInDFont(dfont, (uint16_t)style);
    if (!sfnt)
        return false;
    char folder[kTeloMaxFolderPath + 64] = "";
    PushPath("ComputeGlyphMap");
    bool found = TeloSetPathTmp() == noErr && GetNomCheminCourant(folder);
    PopPath("ComputeGlyphMap");
    size_t n = strlen(folder);
    bool ok = found && (size_t)snprintf(ttf, room, "%s%sBitfield-%s-%d.ttf", folder,
                                        n && folder[n - 1] == '/' ? "" : "/", family, style) < room;
    if (ok) {
        FILE *out = fopen(ttf, "wb");
        ok = out != nullptr;
        if (out) {
            Size size = GetTailleHandle(sfnt);
            ok = fwrite(*sfnt, 1, (size_t)size, out) == (size_t)size;
            // fclose comes first in the test so that the file is closed even after a short write;
            // its result counts because buffered data may fail to reach the disk only then.
            ok = fclose(out) == 0 && ok;
            if (!ok)
                SupprimeFichier(ttf);
        }
    }
    DisposeHandleMem(sfnt);
    return ok;
}

// Fills a record's glyph map from the character map of its font file
// through the TrueType converter, writing nothing; the face of the style
// for a .dfont. Fonts the converter cannot read (PostScript outlines,
// collections) are read through the platform's font system.
void ComputeGlyphMap(TeloFontRec *rec, int16_t style)
{
    memset(rec->glyphMap, 0, sizeof rec->glyphMap);
    char path[4096];
    if (SystemDependantGetFontFileName(rec->name, 12, style, path)) {
        size_t n = strlen(path);
        char ttf[kTeloMaxFolderPath + 600];
        bool read = false;
        if (n > 6 && strcasecmp(path + n - 6, ".dfont") == 0) {
            if (ExtractDFontFace(path, rec->name, style, ttf, sizeof ttf)) {
                // The consistency check is off only while the extracted face is read, and must be
                // turned on again for the other callers.
                EnableTTFConsistencyCheck(0);
                read = TTFtoPs(ttf, nullptr, nullptr, rec->glyphMap) == 0;
                EnableTTFConsistencyCheck(1);
                SupprimeFichier(ttf);
            }
        } else {
            read = TTFtoPs(path, nullptr, nullptr, rec->glyphMap) == 0;
        }
        if (!read)
            WinterSysReadGlyphMap(path, style, rec->glyphMap);
    }
    // Set even when no file was found or read, leaving the map as it stands, so that
    // TeloFindFontForChar does not open the font again for every character.
    rec->glyphMapReady = 1;
}

} // namespace

extern "C" {

void TeloGetFontList(void) { SystemDependantGetFontList(); }

void TeloAddFont(const TeloFontRec *record)
{
    if (!record)
        return;
    if (!TeloFontList) {
        TeloFontList = NewHandleMemClear(0, kTagFontList);
        gIdCache = NewHandleMem((Size)(kIdCacheEntries * sizeof(int32_t)), kTagFontList);
        // The list and the id cache exist together or not at all; if either allocation fails, the
        // other is released.
        if (!TeloFontList || !gIdCache) {
            TeloDisposeFontList();
            return;
        }
        ClearIdCache();
    }
    // The searches of an addition run strict, and leave strict mode off.
    gStrict = 0;
    // A name already held by a record with a nonzero id makes the addition a no-op. Records with
    // an empty name skip this test.
    int32_t same = record->name[0] ? FindName(record->name) : -1;
    if (same >= 0 && Records()[same].id != 0)
        return;
    Size size = (Size)((TeloNbFonts + 1) * sizeof(TeloFontRec));
    RetailleHandle(TeloFontList, size);
    if (MemError() != noErr || GetTailleHandle(TeloFontList) < size)
        return;
    TeloFontRec *rec = Records() + TeloNbFonts;
    // The copy includes the `faces` value, which TeloDisposeFontList later disposes of, so the
    // registry owns it from here on.
    memcpy(rec, record, sizeof *rec);
    rec->name[sizeof rec->name - 1] = 0;
    rec->familyName[sizeof rec->familyName - 1] = 0;
    if (rec->id == kAssignId)
        rec->id = AssignedId(rec->name);
    // Applies to ids 0xF000 to 0xFFFF, whether given by the caller or just assigned.
    if ((rec->id & 0xF000) == 0xF000)
        rec->transcoding = 0;
    ClearIdCache();
    TeloNbFonts++;
    // Needed because the FindName above has just remembered this name as missing; without the
    // step, the next lookup would still answer -1.
    gGeneration++;
}

void TeloDisposeFontList(void)
{
    if (TeloFontList) {
        // The face lists must go before the block of records that refers to them. The default-font
        // table is kept.
        for (int32_t i = 0; i < TeloNbFonts; i++)
            WinterSysDisposeFaceList(Records()[i].faces);
        DisposeHandleMem(TeloFontList);
    }
    if (gIdCache)
        DisposeHandleMem(gIdCache);
    TeloFontList = nullptr;
    gIdCache = nullptr;
    TeloNbFonts = 0;
    gGeneration++;
}

uint16_t TeloGetNbFonts(void) { return (uint16_t)TeloNbFonts; }

Boolean TeloAddDefaultFont(uint16_t standardId, const char *name)
{
    gStrict = 0;
    // Looks at the ids of the records, not at the default table. With two table entries for one
    // standard id, DefaultEntryIndex uses the first.
    if (IsStandardIdTaken(standardId))
        return 1;
    int32_t i = FindName(name);
    if (i < 0)
        return 0;
    AppendDefault(standardId, Records()[i].id);
    return 1;
}

void TeloAddDefaultMultipleFont(uint16_t standardId, const char *name, ...)
{
    gStrict = 0;
    if (IsStandardIdTaken(standardId))
        return;
    va_list ap;
    va_start(ap, name);
    // Names are tried in order and the first one registered is used. The argument list must end
    // with a null char pointer, which is what stops the loop; if no name is known, nothing is
    // added.
    for (const char *n = name; n; n = va_arg(ap, const char *)) {
        int32_t i = FindName(n);
        if (i >= 0) {
            AppendDefault(standardId, Records()[i].id);
            break;
        }
    }
    va_end(ap);
}

// If standard id 4 was given the family id 1003, held by the record at index 3, the entry's index
// becomes 3 and looking up id 4 then gives that record. An unknown family gets the default font's
// index.
void TeloUpdateSystemFontIDLut(void)
{
    for (int32_t e = 0; e < NbDefaults(); e++) {
        uint16_t target = Defaults()[e].familyId;
        int32_t *cache = IdCache();
        int32_t index = cache && cache[target] >= 0 ? cache[target] : -1;
        if (index < 0) {
            index = DefaultEntryIndex(target);
            if (index < 0 || index >= TeloNbFonts)
                index = FindId(target);
            if (index >= 0 && cache)
                cache[target] = index;
        }
        if (index < 0)
            index = GetDefaultFontIndex();
        Defaults()[e].index = (int16_t)index;
    }
}

// Strict mode lasts until it is turned off here or by the next addition of a font or default font.
void TeloSetFontSearchStrict(uint8_t strict) { gStrict = strict; }

int32_t GetDefaultFontIndex(void)
{
    if (gStrict || TeloNbFonts == 0)
        return -1;
    // The entry for standard id 0 names the default font; without a valid one, the first record
    // serves.
    int32_t index = DefaultEntryIndex(0);
    return index >= 0 && index < TeloNbFonts ? index : 0;
}

int32_t GetLutFontIndex(uint16_t standardId) { return gDefaults ? DefaultEntryIndex(standardId) : -1; }

int32_t TeloGetFontIndexFromID(uint16_t id) { return OrDefault(ResolveId(id)); }

// Points into the list's block, which may move when a font is added, so the pointer should not be
// kept across additions. The same goes for the names returned below.
TeloFontRec *TeloGetFontStructFromID(uint16_t id) { return RecordAt(TeloGetFontIndexFromID(id)); }

char *TeloGetFontNameFromID(uint16_t id)
{
    TeloFontRec *rec = TeloGetFontStructFromID(id);
    return rec ? rec->name : nullptr;
}

uint8_t TeloIsFontMusicCharset(uint16_t id)
{
    TeloFontRec *rec = TeloGetFontStructFromID(id);
    return rec ? rec->musicCharset : 0;
}

int32_t TeloGetFontIndexFromName(const char *name) { return OrDefault(FindName(name)); }

TeloFontRec *TeloGetFontStructFromName(const char *name) { return RecordAt(TeloGetFontIndexFromName(name)); }

uint16_t TeloGetFontIDFromName(const char *name)
{
    TeloFontRec *rec = TeloGetFontStructFromName(name);
    return rec ? rec->id : 0;
}

TeloFontRec *TeloGetFontStructFromIndex(int32_t index)
{
    // An index out of range becomes -1 and so yields the default font, or null in strict mode.
    return RecordAt(OrDefault(index >= 0 && index < TeloNbFonts ? index : -1));
}

uint16_t TeloGetFontIDFromIndex(int32_t index)
{
    TeloFontRec *rec = TeloGetFontStructFromIndex(index);
    return rec ? rec->id : 0;
}

char *TeloGetFontNameFromIndex(int32_t index)
{
    TeloFontRec *rec = TeloGetFontStructFromIndex(index);
    return rec ? rec->name : nullptr;
}

void TeloStrippeNomFonte(char *name)
{
    if (!name)
        return;
    char *out = name;
    // Works in place, as `out` never gets ahead of `in`. "A-B(C)" becomes "ABC)": the closing
    // parenthesis is not in the set.
    for (const char *in = name; *in; in++)
        if (!strchr("\r!(-/;<^", *in))
            *out++ = *in;
    *out = 0;
}

// Takes the shortest font name that begins with `name` and has the charset; on equal lengths the
// earlier record stays. From "Foo CE" and "Foo CE Bold", "Foo" becomes "Foo CE". The buffer must
// have room for a full record name; without a match it is unchanged.
void TeloAdapteNomFonteCharset(char *name, uint8_t charset)
{
    if (!name)
        return;
    size_t len = strlen(name);
    int32_t best = -1;
    for (int32_t i = 0; i < TeloNbFonts; i++) {
        const TeloFontRec *r = Records() + i;
        if (r->charset == charset && strncmp(r->name, name, len) == 0 &&
            (best < 0 || strlen(r->name) < strlen(Records()[best].name)))
            best = i;
    }
    if (best >= 0)
        strcpy(name, Records()[best].name);
}

// Returns the first font in list order that has the character. Glyph maps are made on demand, so a
// rare character may cause many font files to be read once. On failure nameOut is untouched.
Boolean TeloFindFontForChar(UniChar c, int16_t style, char *nameOut, int32_t size)
{
    for (int32_t i = 0; i < TeloNbFonts; i++) {
        TeloFontRec *rec = Records() + i;
        if (!rec->glyphMapReady)
            ComputeGlyphMap(rec, style);
        // One bit per character: 0x41 is bit 1 of byte 8.
        if (rec->glyphMap[c >> 3] & (1 << (c & 7))) {
            CopyName(nameOut, size, rec->name);
            return 1;
        }
    }
    return 0;
}

} // extern "C"
