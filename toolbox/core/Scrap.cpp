// The Scrap Manager. The scrap file holds exactly the scrap data, so an
// unloaded scrap is loaded, worked on in memory and written back by each
// call that reads or changes it.
#include "Scrap.h"

#include "Diagnostics.h"
#include "Folders.h"
#include "Memory.h"
#include "Paths.h"
#include "Resources.h"
#include "WinterSysClipboard.h"

#include <cstdio>
#include <cstring>

static const char kScrapFileName[] = "ClpBoard.srp";
static const OSType kTagLoaded = TELO_FOURCC('A', 's', 'p', '1');
static const OSType kTagEmpty = TELO_FOURCC('A', 's', 'p', '2');
static const OSType kTagPurged = TELO_FOURCC('A', 's', 'p', '3');
static const OSType kTagPreserved = TELO_FOURCC('A', 's', 'p', '4');
// Bytes in front of each entry's data: type, length + 4, length.
static const int32_t kEntryHeader = 12;

extern "C" {
ScrapInfoRec TeloScrapInfo = {0, nullptr, 0, kScrapStateUnused, kScrapFileName};
}

static ScrapInfoRec &S = TeloScrapInfo;

extern "C" ScrapInfoRec *InfoScrap(void) { return &S; }

// Opens the scrap file: in the preferences folder, else by the resource
// search in the system folder.
static FILE *OpenScrapFile(const char *mode)
{
    int16_t vol = 0;
    int32_t folder = 0;
    char path[1100];
    if (FindFolder(0, TELO_FOURCC('p', 'r', 'e', 'f'), 1, &vol, &folder) == noErr && TeloGetNomChemin(folder, path)) {
        strncat(path, kScrapFileName, sizeof path - strlen(path) - 1);
        return Telofopen(path, mode);
    }
    return telo_ouvre_ressource(kScrapFileName, mode, 2, nullptr, nullptr);
}

static bool StartIfUnused(void)
{
    if (S.state != kScrapStateUnused)
        return false;
    S.data = NewHandleMem(0, kTagEmpty);
    S.size = 0;
    S.state = kScrapStateLoaded;
    return true;
}

static void TruncateScrapFile(void)
{
    FILE *f = OpenScrapFile("wb");
    if (f)
        fclose(f);
    S.size = 0;
}

static void SetData(Handle h, int32_t size)
{
    if (S.data && S.data != h)
        DisposeHandleMem(S.data);
    S.data = h;
    S.size = size;
}

extern "C" int32_t ZeroScrap(void)
{
    StartIfUnused();
    S.count++;
    if (S.state == kScrapStateUnloaded) {
        TruncateScrapFile();
        return 0;
    }
    Handle h = NewHandleMem(0, kTagEmpty);
    if (h)
        SetData(h, 0);
    else
        RetailleHandle(S.data, 0), S.size = 0;
    return 0;
}

extern "C" int32_t LoadScrap(void)
{
    if (S.state == kScrapStateLoaded)
        return 0;
    FILE *f = OpenScrapFile("rb");
    if (!f)
        return -1;
    int32_t size = TeloGetTailleFichier(f);
    Handle h = size >= 0 ? NewHandleMem(size, kTagLoaded) : nullptr;
    bool ok = h && (size == 0 || fread(*h, 1, (size_t)size, f) == (size_t)size);
    fclose(f);
    if (!ok) {
        if (h)
            DisposeHandleMem(h);
        return -1;
    }
    SetData(h, size);
    S.state = kScrapStateLoaded;
    return 0;
}

extern "C" int32_t UnloadScrap(void)
{
    if (S.state != kScrapStateLoaded)
        return 0;
    FILE *f = OpenScrapFile("wb");
    if (!f)
        return -1;
    bool ok = S.size == 0 || fwrite(*S.data, 1, (size_t)S.size, f) == (size_t)S.size;
    ok = fclose(f) == 0 && ok;
    if (!ok)
        return kScrapWriteErr;
    if (S.data)
        DisposeHandleMem(S.data);
    S.data = nullptr;
    S.state = kScrapStateUnloaded;
    return 0;
}

extern "C" int32_t PutScrap(int32_t length, ResType type, const void *source)
{
    if (length < 0 || (length > 0 && !source))
        return -1;
    if (StartIfUnused())
        S.count++;
    bool unloaded = S.state == kScrapStateUnloaded;
    if (unloaded && LoadScrap() != 0) {
        TeloErreur("ScrapManager: Putscrap: Loadscrap Error");
        return -1;
    }
    TeloClearMemCodeErreur();
    int32_t at = S.size;
    RetailleHandle(S.data, at + kEntryHeader + length);
    if (MemError() != noErr || GetTailleHandle(S.data) != at + kEntryHeader + length) {
        TeloErreur("ScrapManager: Putscrap: SetHandle Size Error: Handle %p scrap size=%d length block=%d", (void *)*S.data, (int)S.size, (int)(length + 4));
        return -1;
    }
    int32_t words[3] = {(int32_t)type, length + 4, length};
    memcpy(*S.data + at, words, sizeof words);
    if (length > 0)
        memcpy(*S.data + at + kEntryHeader, source, (size_t)length);
    S.size = at + kEntryHeader + length;
    if (unloaded && UnloadScrap() != 0) {
        TeloErreur("ScapMangger: Putscrap: UnLoadscrap Error");
        return -1;
    }
    return 0;
}

// The data length of the entry at `at`, checked against the scrap size so
// a damaged scrap file cannot send a read outside the data.
static bool EntryAt(int32_t at, ResType *type, int32_t *length)
{
    if (at < 0 || S.size - at < kEntryHeader)
        return false;
    int32_t words[3];
    memcpy(words, *S.data + at, sizeof words);
    if (words[2] < 0 || words[2] > S.size - at - kEntryHeader)
        return false;
    *type = (ResType)words[0];
    *length = words[2];
    return true;
}

extern "C" int32_t GetScrap(Handle destination, ResType type, int32_t *offsetOut)
{
    // Text another program copied may still be on its way in.
    WinterSysFinishClipboardImport();
    if (StartIfUnused())
        S.count++;
    bool unloaded = S.state == kScrapStateUnloaded;
    if (unloaded && LoadScrap() != 0) {
        TeloErreur("ScapMangger: Get: Loadscrap Error");
        return -1;
    }
    int32_t result = noTypeErr, offset = -1;
    ResType t;
    int32_t length;
    for (int32_t at = 0; at < S.size && EntryAt(at, &t, &length); at += kEntryHeader + length)
        if (t == type) {
            result = length;
            offset = at + kEntryHeader;
            break;
        }
    if (offsetOut)
        *offsetOut = offset;
    if (result >= 0 && destination) {
        RetailleHandle(destination, result);
        if (GetTailleHandle(destination) == result && result > 0)
            memcpy(*destination, *S.data + offset, (size_t)result);
    }
    if (unloaded && UnloadScrap() != 0) {
        TeloErreur("ScapManager: Getscrap: UnLoadscrap Error");
        return -1;
    }
    return result;
}

extern "C" void TeloPurgeScrap(ResType type)
{
    bool unloaded = S.state == kScrapStateUnloaded;
    if (unloaded && LoadScrap() != 0) {
        TeloErreur("ScapManager: TeloPurgeScrap: Loadscrap Error");
        return;
    }
    if (!S.data)
        return;
    // Memory short: the scrap stays whole, stale flavours included, rather
    // than losing the entries that could not be copied.
    Handle kept = NewHandleMem(0, kTagPurged);
    ResType t;
    int32_t length;
    for (int32_t at = 0; kept && at < S.size && EntryAt(at, &t, &length); at += kEntryHeader + length)
        if (t != type && !TeloAppendPtrToHandle(*S.data + at, kept, kEntryHeader + length)) {
            DisposeHandleMem(kept);
            kept = nullptr;
        }
    if (kept)
        SetData(kept, GetTailleHandle(kept));
    if (unloaded && UnloadScrap() != 0)
        TeloErreur("ScapManager: TeloPurgeScrap: UnLoadscrap Error");
}

// An unloaded scrap is read from its file for the copy.
extern "C" Handle PreserveScrap(void)
{
    if (S.size == 0)
        return nullptr;
    bool unloaded = S.state == kScrapStateUnloaded;
    if (unloaded && LoadScrap() != 0)
        return nullptr;
    Handle copy = NewHandleMem(S.size, kTagPreserved);
    if (copy)
        memcpy(*copy, *S.data, (size_t)S.size);
    if (unloaded)
        UnloadScrap();
    return copy;
}

// An unloaded scrap stays unloaded: its file receives the restored data.
extern "C" void RestoreScrap(Handle saved)
{
    StartIfUnused();
    S.count++;
    bool unloaded = S.state == kScrapStateUnloaded;
    if (unloaded) {
        TruncateScrapFile();
        S.data = NewHandleMem(0, kTagEmpty);
        S.state = kScrapStateLoaded;
    }
    Handle h = NewHandleMem(saved ? GetTailleHandle(saved) : 0, kTagEmpty);
    if (h) {
        if (saved && GetTailleHandle(saved) > 0)
            memcpy(*h, *saved, (size_t)GetTailleHandle(saved));
        SetData(h, GetTailleHandle(h));
    }
    if (saved)
        DisposeHandleMem(saved);
    if (unloaded)
        UnloadScrap();
}
