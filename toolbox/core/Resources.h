// The Resource Manager: resource files (big-endian: a 256-byte header, a
// data area of length-prefixed blocks, a map of types, references and
// names), the chain of open files with the current one, lookups by type
// and id or name, and on-demand loading of resource data into handles the
// manager owns until released or detached. The search for the toolbox's
// system folder ("WInit.rsr") is built once. Main thread only; no lock.
#pragma once

#include "TeloTypes.h"

#include <stdio.h>

extern "C" {

// Stored format.
enum {
    kResHeaderSize = 256,
    kResMapHeaderSize = 28,        // reserved text, type and name list offsets
    kResTypeEntrySize = 8,
    kResRefEntrySize = 12,
    kResEmptyFileSize = 288,
    kResAttrChanged = 2,
    kResMaxDataArea = 0x1000000,   // 3-byte offsets: 16 MiB of data at most
    // Map offsets are 16 bits, and a name offset of 0xFFFF means no name:
    // the name list, every reference list and every name start below it.
    kResMaxMapOffset = 0xFFFF
};
#define kResLibraryTag "Telo"

// One resource of an open file; lives in a handle ('ArM1' read, 'ArM3' added).
struct ResEntryRec {
    ResType type;
    int16_t id;
    uint8_t attributes;   // kResAttrChanged: changed in memory, not yet written
    char *name;           // NUL-terminated, or null
    int32_t dataOffset;   // file position of the block's length word; -1 never written
    int32_t newDataOffset; // scratch of UpdateResFile
    Handle data;          // null while not loaded
    uint16_t fileRef;
    Handle next;
};

// One row of a file's type table.
struct ResTypeRow {
    ResType type;
    uint16_t count;
    Handle first;         // the type's first entry; the others follow by next
};

// One open resource file ('ArM1' pointer), linked most recent first.
struct ResFileRec {
    uint16_t refNum;
    char folder[1024];    // ends with '/'
    char fileName[1024];  // the name opened (extension cut to three letters)
    char givenName[1024]; // as given to OpenResFile; compared without case
    uint8_t changed;
    uint32_t dataOffset;
    uint32_t mapOffset;
    uint32_t dataLength;
    uint32_t mapLength;
    uint16_t typeListOffset;
    uint16_t nameListOffset;
    Handle entries;
    uint8_t isVolatile;
    FILE *stream;
    int16_t numTypes;
    Handle typeTable;     // ResTypeRow[numTypes]
    ResFileRec *next;
};

// The records behind an entry handle and a file's type table (null when the
// file has no types).
inline ResEntryRec *ResEntry(Handle h) { return (ResEntryRec *)*h; }
inline ResTypeRow *ResRows(ResFileRec *f) { return f->typeTable ? (ResTypeRow *)*f->typeTable : nullptr; }

extern ResFileRec *TeloPremierFichierRessource;
extern uint8_t ResLoad;
// Folder reference numbers: 0 the folder current when the search path was
// built, 1 the executable's folder, 2 the system folder. 0xFFFF: not set.
extern uint16_t TeloPathRessource[3];

// File level.
int16_t OpenResFile(const char *name);
void UseResFile(int16_t refNum);
int16_t CurResFile(void);
OSErr ResError(void);
void SetResLoad(Boolean load);
int16_t HomeResFile(Handle h);
void TeloSetResFileVolatile(int16_t refNum, Boolean flag);
int16_t TeloFindOpenResFile(const char *name);
int16_t telo_id_premier_fichier_ressource(void);
ResFileRec *telo_localise_fichier(int16_t refNum);
// Locates the toolbox's system folder once (slot 2 of the search path).
// False when it is nowhere: the reasons are then printed on stderr and kept
// for the box shown at exit, and every later call fails at once.
Boolean telo_init_path_ressource(void);
OSErr telo_fixe_path_ressource(int16_t n);
FILE *telo_ouvre_ressource(const char *name, const char *mode, int16_t level, char *folderOut, char *nameOut);
char *GetPathStdTelo(char *buffer);
int32_t TeloGetTailleFichier(FILE *stream);

// Counting and indexed access.
int16_t CountTypes(void);
int16_t Count1Types(void);
void GetIndType(ResType *typeOut, int16_t index);
void Get1IndType(ResType *typeOut, int16_t index);
int16_t CountResources(ResType type);
int16_t Count1Resources(ResType type);
Handle GetIndResource(ResType type, int16_t index);
Handle Get1IndResource(ResType type, int16_t index);
void telo_GetIndResInfo(ResType type, int16_t index, int16_t *idOut, char *nameOut);

// Lookups.
Handle GetResource(ResType type, int16_t id);
Handle Get1Resource(ResType type, int16_t id);
Handle GetNamedResource(ResType type, const char *name);

// Per-resource calls.
void GetResInfo(Handle h, int16_t *idOut, ResType *typeOut, char *nameOut);
void SetResInfo(Handle h, int16_t id, const char *name);
void ReleaseResource(Handle h);
void DetachResource(Handle h);
int32_t SizeResource(Handle h);
Boolean RealFont(int16_t font, int16_t size);
// Font numbers and names of the font registry, as length-prefixed strings:
// 0 for an unknown name, an empty name for an unknown number (1 reads as 3).
void GetFNum(ConstStr255Param name, int16_t *numOut);
void GetFontName(int16_t num, Str255 nameOut);
void telo_purge_type(ResType type);

// Drawing.
struct GrafPort;
// A new offscreen with colour icon id drawn into r, transparent where the
// icon is; without r the icon's own size from the origin. Null when there
// is no such icon. The current port is the same afterwards.
struct GrafPort *TeloCvtColorIconToOffscreen(int16_t id, const Rect *r);

// Calls that do nothing here.
OSErr InitResources(void);
void RsrcZoneInit(void);
void HNoPurge(Handle h);
void HPurge(Handle h);
void HLockHi(Handle h);
void SetResAttrs(Handle h, int16_t attrs);
int16_t GetResAttrs(Handle h);

// Shared by the reading and the editing halves of the manager.
void TeloSetResError(OSErr err);
void TeloSetCurResFileRef(uint16_t refNum);
Handle TeloFindResEntry(Handle h, ResFileRec **fileOut);
Boolean telo_lit_ressource(ResFileRec *file, Handle entry);
void TeloCloseResStream(ResFileRec *file);
void TeloResFilePath(const ResFileRec *file, char *out, size_t size);
// Cuts an extension of more than three letters, in place, as the search
// for a resource file does: "X.rsrc" becomes "X.rsr"; ".#" keeps it.
void TeloCutResFileExtension(char *name);

// Changing and rewriting files.
void ChangedResource(Handle h);
void AddResource(Handle h, ResType type, int16_t id, const char *name);
void RemoveResource(Handle h);
void WriteResource(Handle h);
void UpdateResFile(int16_t refNum);
void CreateResFile(const char *name);
void CloseResFile(int16_t refNum);

} // extern "C"
