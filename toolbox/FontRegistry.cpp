// Font registry, reduced to what the font-family iterators and name lookups
// need: adding families, ids by the "My " rule or by order, and lookups by
// index, name and id with the default record (index 0) as fallback. Weak, so
// the complete registry replaces it when linked in. Main thread, no lock.
#include "FontRegistry.h"

#include <string.h>
#include <strings.h>

#include "Memory.h"

namespace {

const OSType kTagFontList = TELO_FOURCC('A', 'f', 'n', '1');
const uint16_t kAssignId = 0xFFFF;
const uint16_t kFirstOrderedId = 1000;

Handle gFontList;  // TeloFontRec records
int32_t gNbFonts;
uint8_t gStrict;

TeloFontRec *Records() { return gFontList ? (TeloFontRec *)*gFontList : nullptr; }

int32_t IndexFromName(const char *name)
{
    for (int32_t i = 0; name && i < gNbFonts; i++)
        if (strcasecmp(Records()[i].name, name) == 0)
            return i;
    return -1;
}

int32_t IndexFromId(uint16_t id)
{
    for (int32_t i = 0; i < gNbFonts; i++)
        if (Records()[i].id == id)
            return i;
    return -1;
}

// Not found: the default record (index 0), or nothing in strict mode.
int32_t OrDefault(int32_t index) { return index >= 0 || gStrict || gNbFonts == 0 ? index : 0; }

int32_t LetterValue(char b) { return ((b - 1) & 31) % 26; }

} // namespace

extern "C" {

__attribute__((weak)) void TeloAddFont(const TeloFontRec *record)
{
    if (!record)
        return;
    if (!gFontList) {
        gFontList = NewHandleMemClear(0, kTagFontList);
        if (!gFontList)
            return;
    }
    int32_t same = record->name[0] ? IndexFromName(record->name) : -1;
    if (same >= 0 && Records()[same].id != 0)
        return;
    Size size = (Size)((gNbFonts + 1) * sizeof(TeloFontRec));
    RetailleHandle(gFontList, size);
    if (MemError() != noErr || GetTailleHandle(gFontList) < size)
        return;
    TeloFontRec *rec = Records() + gNbFonts;
    memcpy(rec, record, sizeof *rec);
    if (rec->id == kAssignId) {
        const char *n = rec->name;
        if (strlen(n) >= 4 && n[0] == 'M' && n[1] == 'y' && n[2] == ' ')
            rec->id = (uint16_t)(0xEA00 + 26 * LetterValue(n[3]) + LetterValue(n[4]));
        else
            rec->id = (uint16_t)(gNbFonts + kFirstOrderedId);
    }
    if ((rec->id & 0xF000) == 0xF000)
        rec->transcoding = 0;
    gNbFonts++;
}

__attribute__((weak)) void TeloDisposeFontList(void)
{
    if (gFontList)
        DisposeHandleMem(gFontList);
    gFontList = nullptr;
    gNbFonts = 0;
}

__attribute__((weak)) uint16_t TeloGetNbFonts(void) { return (uint16_t)gNbFonts; }

__attribute__((weak)) void TeloSetFontSearchStrict(uint8_t strict) { gStrict = strict; }

__attribute__((weak)) TeloFontRec *TeloGetFontStructFromIndex(int32_t index)
{
    int32_t i = OrDefault(index >= 0 && index < gNbFonts ? index : -1);
    return i >= 0 ? Records() + i : nullptr;
}

__attribute__((weak)) uint16_t TeloGetFontIDFromIndex(int32_t index)
{
    TeloFontRec *rec = TeloGetFontStructFromIndex(index);
    return rec ? rec->id : 0;
}

__attribute__((weak)) uint16_t TeloGetFontIDFromName(const char *name)
{
    int32_t i = OrDefault(IndexFromName(name));
    return i >= 0 ? Records()[i].id : 0;
}

__attribute__((weak)) char *TeloGetFontNameFromID(uint16_t id)
{
    int32_t i = OrDefault(IndexFromId(id));
    return i >= 0 ? Records()[i].name : nullptr;
}

} // extern "C"
