// Album archives ("zea"): a head ("zea ", a 16-bit version, a 32-bit item
// count) and per item a description taken from a jukebox entry followed by
// the document file's bytes, big-endian through the current-file layer,
// without LZW. The archive being read is the current file; the module keeps
// the version read last and an offset index of its items. Main thread only.
#pragma once

#include "TeloTypes.h"

#include <cstdio>

struct EntreeJukebox;
struct DocumentModele;
struct ListeJukebox;

enum {
    kVersionAlbum = 259,
    kVersionAlbumInfos = 257,  // descriptions carry the entry's texts from here on
    kLongueurNomAlbumMax = 779
};

// Whether the conversion worker mode (ModeVant) is on; the document layer
// and the importers ask nothing of the user while it is.
Boolean EstModeVantrel(void);

static const OSType kTagIndexAlbum = TELO_FOURCC('t', 'a', 'b', 's');

// Writes the archive from the list's entries; true when every entry was
// written. The archive is written beside the old file and replaces it only
// when complete: a missing document or an abort leaves the old file.
Boolean EcritArchiveAlbum(const char *chemin, ListeJukebox *liste);
// On the archive open as the current file: reads its head and builds the
// offset index (null when the head is not an album's).
void IndexeArchiveAlbum(void);
void LibereIndexAlbum(void);
int32_t GetNbEntreesAlbum(void);
// The item's description into the entry; the file position is then at the
// item's data (fileSize bytes).
Boolean LitEntreeAlbum(int32_t numero, EntreeJukebox *entree);
// The description fields of version 257 and later, as the archive read
// last has them.
void LitInfosEntreeAlbum(EntreeJukebox *entree);
// After the head: with `index`, builds the offset index into it (and the
// module's); without, skips to item `numero`.
Boolean ParcourtArchiveAlbum(int32_t numero, Ptr *index);
// The offset of an indexed item, -1 outside the index.
int32_t GetOffsetEntreeAlbum(int32_t numero);

// True while an album opens or plays; whoever opens or plays one sets it.
Boolean EstAlbumEnCours(void);
Boolean FixeAlbumEnCours(Boolean enCours);
// The user's abort test polled after each item written (none by default).
void SetTestAbandonAlbum(Boolean (*test)(void));

// The documents of the album open as the current file, by index from 0
// (through the offset index when the album is indexed). Loads entry
// `index` into the document with the native reader, when its name has a
// native score's extension; the current folder and the graphic settings
// are those of before. The document is a model record, a pane's or one
// the model made alone. True when the document was loaded.
Boolean ChargeDocumentArchiveAlbum(DocumentModele *doc, int32_t index);
// Copies the bytes of entry `index` to the open file; true when all were
// read and written.
Boolean ExtraitDocumentArchiveAlbum(int32_t index, FILE *sortie);
