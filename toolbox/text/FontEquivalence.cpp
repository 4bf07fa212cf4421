// The font-equivalence table. While it is built, each line of the text is a
// group of names; a name's substitute is found depth first: the name
// itself, the other names of groups it leads, of groups holding it, then,
// recursively, the names of every group holding it. Lists of names are
// handles of 256-byte slots.
#include "FontEquivalence.h"

#include "Diagnostics.h"
#include "FontRegistry.h"
#include "Memory.h"
#include "CompatAccessors.h"

#include <string.h>
#include <strings.h>

namespace {

const OSType kTagTable = TELO_FOURCC('f', 'n', 't', 'q');
const OSType kTagGroups = TELO_FOURCC('f', 'n', 't', 'b');
const OSType kTagGroup = TELO_FOURCC('f', 'n', 'l', 'i');
const OSType kTagTried = TELO_FOURCC('f', 'n', 'l', 't');
const OSType kTagVisited = TELO_FOURCC('f', 'n', 'l', 'r');
// In the table this word marks a name with no installed substitute. A lookup of "Default" itself
// is answered from the kDefaultEntry row.
const char kDefault[] = "Default";
const char kDefaultEntry[] = "Times New Roman";
const int16_t kFallbackID = 1;

// One block of gCount TeloFontEQEntry records. gCount moves only after an append that worked, and
// DisposeTable resets the two together.
Handle gTable;
int16_t gCount;

typedef char Slot[kTeloFontEQNameBytes];

// A growable list of 256-byte name slots, or of group handles.
int32_t Count(Handle list, Size item) { return list ? (int32_t)(GetTailleHandle(list) / item) : 0; }

// Works on raw bytes, so name slots, group handles and table entries share it. The first append
// creates a null *list. The size is read back after the resize: a list that could not grow gives
// false and keeps its old items. item must not point into the list, which growing may move.
bool Append(Handle *list, const void *item, Size size, OSType tag)
{
    Size at = *list ? GetTailleHandle(*list) : 0;
    if (!*list)
        *list = NewHandleMem(size, tag);
    else
        RetailleHandle(*list, at + size);
    if (!*list || GetTailleHandle(*list) < at + size)
        return false;
    memcpy(*(*list) + at, item, (size_t)size);
    return true;
}

bool AppendName(Handle *list, const char *name, OSType tag)
{
    // The name is copied to a zeroed local slot first, as it may point into a block that the
    // growth moves. Longer names are cut to 255 bytes and keep their NUL.
    Slot s = {};
    memcpy(s, name, strnlen(name, sizeof s - 1));
    return Append(list, s, sizeof s, tag);
}

const char *NameAt(Handle list, int32_t i) { return ((const Slot *)*list)[i]; }

// Case counts here, unlike in Find, so group names link up only when spelled alike.
bool Holds(Handle list, const char *name)
{
    for (int32_t i = 0, n = Count(list, sizeof(Slot)); i < n; i++)
        if (strcmp(NameAt(list, i), name) == 0)
            return true;
    return false;
}

Handle GroupAt(Handle groups, int32_t i) { return ((Handle *)*groups)[i]; }

bool Installed(const char *name)
{
    int16_t id = 0;
    // Id 0 counts as not installed even when the lookup succeeds.
    return CarboniseGetIDFontFromName(name, &id) && id != 0;
}

// Each line with at least one name becomes a group.
Handle ParseGroups(const char *text)
{
    Handle groups = nullptr, group = nullptr;
    const char *p = text;
    // Each turn reads at most one name. A comma continues the same group, a '#' goes round again
    // to skip the comment, and a line end or the final NUL closes the group.
    for (;;) {
        while (*p == ' ' || *p == '\t')
            p++;
        if (*p == '#')
            while (*p && *p != '\r' && *p != '\n')
                p++;
        const char *start = p;
        while (*p && *p != ',' && *p != '#' && *p != '\r' && *p != '\n')
            p++;
        if (p > start) {
            Slot s = {};
            size_t n = (size_t)(p - start) < sizeof s - 1 ? (size_t)(p - start) : sizeof s - 1;
            memcpy(s, start, n);
            Append(&group, s, sizeof s, kTagGroup);
        }
        if (*p == ',') {
            p++;
            continue;
        }
        if (*p == '#')
            continue;
        // The groups list takes over the handle; if it cannot grow, the group is freed here. Blank
        // lines, comment lines and the LF of a CR LF pair leave group null and add nothing.
        if (group && !Append(&groups, &group, sizeof group, kTagGroups))
            DisposeHandleMem(group);
        group = nullptr;
        if (!*p)
            break;
        p++; // CR or LF
    }
    return groups;
}

void DisposeGroups(Handle groups)
{
    for (int32_t i = 0, n = Count(groups, sizeof(Handle)); i < n; i++)
        DisposeHandleMem(GroupAt(groups, i));
    if (groups)
        DisposeHandleMem(groups);
}

// Tests the names of a group not yet tried; true with the first installed.
bool TryGroup(Handle group, int32_t first, Handle *tried, char *found)
{
    for (int32_t j = first, m = Count(group, sizeof(Slot)); j < m; j++) {
        const char *other = NameAt(group, j);
        if (Holds(*tried, other))
            continue;
        if (Installed(other)) {
            strcpy(found, other);
            return true;
        }
        AppendName(tried, other, kTagTried);
    }
    return false;
}

// With the lines "A,B" and "B,D" and only D installed, a search for A finds neither A nor B in the
// first group, then recurses into B, which leads the second group, and returns D. `found` needs
// 256 bytes and is written only on success.
bool Search(Handle groups, const char *name, Handle *tried, Handle *visited, char *found)
{
    if (Installed(name)) {
        strcpy(found, name);
        return true;
    }
    AppendName(tried, name, kTagTried);
    int32_t n = Count(groups, sizeof(Handle));
    for (int32_t i = 0; i < n; i++) {
        Handle g = GroupAt(groups, i);
        if (strcmp(NameAt(g, 0), name) == 0 && TryGroup(g, 1, tried, found))
            return true;
    }
    for (int32_t i = 0; i < n; i++) {
        Handle g = GroupAt(groups, i);
        if (Holds(g, name) && TryGroup(g, 0, tried, found))
            return true;
    }
    // `tried` holds names known not to be installed, `visited` those whose groups are already
    // being followed. Marking a name before the recursive call ends cycles such as "A,B" with
    // "B,A".
    AppendName(visited, name, kTagVisited);
    for (int32_t i = 0; i < n; i++) {
        Handle g = GroupAt(groups, i);
        if (!Holds(g, name))
            continue;
        for (int32_t j = 0, m = Count(g, sizeof(Slot)); j < m; j++) {
            Slot other;
            strcpy(other, NameAt(g, j)); // the lists may move while searching
            if (Holds(*visited, other))
                continue;
            AppendName(visited, other, kTagVisited);
            if (Search(groups, other, tried, visited, found))
                return true;
        }
    }
    return false;
}

// The result points into gTable, so it holds only until the table grows or is disposed of.
const TeloFontEQEntry *Find(const char *name)
{
    for (int16_t i = 0; i < gCount; i++) {
        const TeloFontEQEntry *e = (const TeloFontEQEntry *)*gTable + i;
        if (strcasecmp(e->name, name) == 0)
            return e;
    }
    return nullptr;
}

void DisposeTable(void)
{
    if (gTable)
        DisposeHandleMem(gTable);
    gTable = nullptr;
    gCount = 0;
}

} // namespace

extern "C" {

TeloFontConvProc CurrentFontConvCallback = nullptr;

void ExtendedSetFontConversionCallback(TeloFontConvProc proc) { CurrentFontConvCallback = proc; }

int32_t FontEQProcessPreferenceFile(const char *text)
{
    // The old table goes first, so a null text leaves an empty table and still returns 1.
    DisposeTable();
    if (!text)
        return 1;
    Handle groups = ParseGroups(text);
    for (int32_t i = 0, n = Count(groups, sizeof(Handle)); i < n; i++) {
        Handle g = GroupAt(groups, i);
        for (int32_t j = 0, m = Count(g, sizeof(Slot)); j < m; j++) {
            TeloFontEQEntry e = {};
            strcpy(e.name, NameAt(g, j));
            // A name that already has an entry, whatever its letter case, is not added again.
            if (Find(strcmp(e.name, kDefault) == 0 ? kDefaultEntry : e.name))
                continue;
            // Both lists start empty for each name, since they describe one search only.
            Handle tried = nullptr, visited = nullptr;
            if (!Search(groups, e.name, &tried, &visited, e.substitute))
                strcpy(e.substitute, kDefault);
            if (tried)
                DisposeHandleMem(tried);
            if (visited)
                DisposeHandleMem(visited);
            if (Append(&gTable, &e, sizeof e, kTagTable))
                gCount++;
        }
    }
    DisposeGroups(groups);
    return 1;
}

int32_t FontEQName(const char *name, char *substitute)
{
    if (!name)
        return -1;
    bool isDefault = strcmp(name, kDefault) == 0;
    const TeloFontEQEntry *e = Find(isDefault ? kDefaultEntry : name);
    int32_t result;
    if (!e)
        result = -1;
    else if (strcmp(e->substitute, kDefault) == 0)
        result = 0;
    else {
        if (substitute)
            strcpy(substitute, e->substitute);
        result = strcasecmp(e->substitute, e->name) != 0 ? 1 : 2;
    }
    // Without a usable substitute, the caller gets that of "Default" while the result still says
    // -1 or 0. The inner call has isDefault set, so it recurses no further. If it finds nothing
    // either, `substitute` is left as it was.
    if (!isDefault && result <= 0 && substitute)
        FontEQName(kDefault, substitute);
    return result;
}

int32_t GetClosestIDFontFromName(const char *name, int16_t *fontID, char *chosen)
{
    if (chosen)
        chosen[0] = 0;
    int16_t id = 0;
    if (name && name[0] && CarboniseGetIDFontFromName(name, &id) && id != 0) {
        if (fontID)
            *fontID = id;
        return 0;
    }
    // Starts empty because FontEQName may write nothing; an empty pick then leads to kFallbackID.
    char pick[kTeloFontEQNameBytes] = {};
    int32_t found = FontEQName(name ? name : "", pick);
    // Only a different font from the table counts as 1. A name that is its own substitute gives 2
    // here, as the direct lookup above has already failed.
    int32_t result = found == 1 ? 1 : 2;
    id = 0;
    if (!pick[0] || !CarboniseGetIDFontFromName(pick, &id) || id == 0) {
        if (result == 1)
            TeloErreur("GetIDFontSelonNom: font '%s' not found", pick);
        id = kFallbackID;
    }
    if (fontID)
        *fontID = id;
    if (chosen)
        strcpy(chosen, pick);
    // Reached only when the direct lookup failed; an installed font returns earlier without a
    // call. The name passed is the pick, even when the id is the fallback.
    if (CurrentFontConvCallback)
        CurrentFontConvCallback(name ? name : "", pick, id, result == 1);
    return result;
}

int16_t TeloFontEQCount(void) { return gCount; }

const TeloFontEQEntry *TeloFontEQGetEntry(int16_t index)
{
    return index >= 0 && index < gCount ? (const TeloFontEQEntry *)*gTable + index : nullptr;
}

} // extern "C"
