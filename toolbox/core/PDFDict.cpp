// Entry addresses stay valid only until the next entry is added: adding
// resizes the one handle that holds them all.
#include "PDFDict.h"

#include "Memory.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

// Keeps a dictionary as one growable handle of fixed-size entries, whose count is derived from the
// handle's size, so there is no counter to keep in step. Adding looks the id up first, then either
// replaces the texts in place or appends a zeroed entry. Lookups scan from the front and return
// the first match. Each entry owns its two text blocks, which are released when it is replaced or
// the dictionary is disposed of.
const OSType kTagDict = TELO_FOURCC('d', 'a', 't', 'a');
const OSType kTagText = TELO_FOURCC('d', 'p', 'p', 't');

PDFDictEntry *Entries(Handle dict) { return dict && *dict ? (PDFDictEntry *)*dict : nullptr; }

char *Copy(const char *s)
{
    if (!s)
        s = "";
    size_t n = strlen(s) + 1;
    char *p = NewPtrMem((Size)n, kTagText);
    if (p)
        memcpy(p, s, n);
    return p;
}

int CompareIds(const void *a, const void *b)
{
    const char *x = ((const PDFDictEntry *)a)->id, *y = ((const PDFDictEntry *)b)->id;
    return strcmp(x ? x : "", y ? y : "");
}

} // namespace

extern "C" {

int32_t PDFNbEntryDict(Handle dict)
{
    return dict ? (int32_t)(GetTailleHandle(dict) / (Size)sizeof(PDFDictEntry)) : 0;
}

PDFDictEntry *PDFNewEntry(Handle *dict)
{
    if (!dict)
        return nullptr;
    if (!*dict && !(*dict = NewHandleMem(0, kTagDict)))
        return nullptr;
    int32_t n = PDFNbEntryDict(*dict);
    Size size = (Size)(n + 1) * (Size)sizeof(PDFDictEntry);
    RetailleHandle(*dict, size);
    // The size is read back to learn whether the growth took place; on a mismatch no entry is
    // handed out.
    if (GetTailleHandle(*dict) != size)
        return nullptr;
    PDFDictEntry *e = Entries(*dict) + n;
    // Zeroing leaves both texts null until the caller fills them, and the searches skip null
    // texts.
    memset(e, 0, sizeof *e);
    return e;
}

PDFDictEntry *PDFSearchEntry(Handle dict, const char *id)
{
    int32_t n = PDFNbEntryDict(dict);
    PDFDictEntry *e = Entries(dict);
    for (int32_t i = 0; id && i < n; i++)
        if (e[i].id && strcmp(e[i].id, id) == 0)
            return &e[i];
    return nullptr;
}

PDFDictEntry *PDFSearchDataEntry(Handle dict, const char *data)
{
    int32_t n = PDFNbEntryDict(dict);
    PDFDictEntry *e = Entries(dict);
    for (int32_t i = 0; data && i < n; i++)
        if (e[i].data && strcmp(e[i].data, data) == 0)
            return &e[i];
    return nullptr;
}

const char *PDFGetDataFromId(Handle dict, const char *id)
{
    PDFDictEntry *e = PDFSearchEntry(dict, id);
    return e ? e->data : nullptr;
}

// Returns second on every path, so the result does not tell whether the entry was stored. A null
// id matches nothing, so it appends an entry with an empty id.
uint32_t PDFAddEntry(Handle *dict, const char *id, const char *data, uint32_t first, uint32_t second)
{
    if (!dict)
        return second;
    // Copies first: id or data may be texts of the entry being replaced.
    char *newId = Copy(id), *newData = Copy(data);
    PDFDictEntry *e = PDFSearchEntry(*dict, id);
    if (e) {
        DisposePtrMem(e->id);
        DisposePtrMem(e->data);
    } else if (!(e = PDFNewEntry(dict))) {
        DisposePtrMem(newId);
        DisposePtrMem(newData);
        return second;
    }
    e->id = newId;
    e->data = newData;
    e->first = first;
    e->second = second;
    return second;
}

void PDFAddDict(Handle source, Handle *destination)
{
    // The count is taken once, so entries appended to the same handle during the loop are not
    // visited.
    int32_t n = PDFNbEntryDict(source);
    for (int32_t i = 0; i < n; i++) {
        // The source may be the destination: copy the entry out before the
        // handle can move.
        PDFDictEntry e = Entries(source)[i];
        PDFAddEntry(destination, e.id, e.data, e.first, e.second);
    }
}

// Whole entries are moved, so an entry address obtained earlier may point at another pair
// afterwards.
void PDFSortDictById(Handle dict)
{
    int32_t n = PDFNbEntryDict(dict);
    if (n > 1)
        qsort(Entries(dict), (size_t)n, sizeof(PDFDictEntry), CompareIds);
}

void PDFDumpDict(Handle dict)
{
    int32_t n = PDFNbEntryDict(dict);
    for (int32_t i = 0; i < n; i++) {
        const PDFDictEntry &e = Entries(dict)[i];
        printf("%d %s %s %d %d\n", i, e.id ? e.id : "", e.data ? e.data : "", (int)e.first, (int)e.second);
    }
}

void PDFDisposeDict(Handle *dict)
{
    if (!dict || !*dict)
        return;
    int32_t n = PDFNbEntryDict(*dict);
    for (int32_t i = 0; i < n; i++) {
        DisposePtrMem(Entries(*dict)[i].id);
        DisposePtrMem(Entries(*dict)[i].data);
    }
    DisposeHandleMem(*dict);
    *dict = nullptr;
}

} // extern "C"
