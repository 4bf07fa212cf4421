// Documents packed in zip archives: one native document written as the
// only entry of a new archive, and a native document picked among the
// entries of an archive and read back without a file of its own.
// Archive work goes through minizip; temporary files are created with
// exclusive names in the temporary folder, so no name taken from an archive
// ever reaches the file system. Main thread only.
#pragma once

#include "TeloTypes.h"

struct DocumentModele;

// The entry comment of written documents.
extern const char kCommentaireEntreeZip[];
// Longest entry name kept, terminator excluded.
enum { kLongueurNomEntreeZip = 255 };

// Writes the document as the archive `temporaire` (a full path) whose only
// entry is named after `destination` with the extension "zel". 1 on success.
// (The pane record's entry points, EcritPaquetZip and LitPaquetZip, are the
// interface's: shell/BreDocumentNatifPane.h.)
int32_t EcritPaquetZipModele(DocumentModele *doc, const char *destination, const char *temporaire);
// Reads a native document from the archive at `chemin`; the document then
// has no file. 1 on success. Among several candidate entries the chooser
// installed picks one; with none installed nothing is read.
int32_t LitPaquetZipModele(DocumentModele *doc, const char *chemin);

// Archive services over minizip (void * stands for zipFile and unzFile).
// Entries are read into memory through the current-file layer, so no name
// taken from an archive ever reaches the file system; an entry larger than
// kTailleMaxEntreeZip is refused, whatever its packed size. Messages go to
// standard output only.
enum {
    kTailleMaxEntreeZip = 256 * 1024 * 1024,
    kErreurMemoireZip = -104
};
// minizip's date record, filled from a file's modification time.
struct DateFichierZip {
    uint32_t secondes, minutes, heures, jour, mois, annees; // month 0..11, years since 1900
};
// The bytes of the named entry in a new handle (tag 'mxla'), or null when
// the file is no zip, holds no such entry or the entry cannot be read.
Handle ChargeEntreeZip(const char *chemin, const char *nomEntree);
// True when the last ChargeEntreeZip failed because its entry unpacks to
// more than kTailleMaxEntreeZip bytes.
Boolean EntreeZipTropGrande(void);
// The bytes of the index-th entry (from 0) and its name (256 bytes); null
// past the last entry, and for an entry whose name is absolute or climbs
// out of its folder ("..").
Handle ChargeEntreeZipParIndex(const char *chemin, int16_t index, char nom[256]);
// Writes the bytes of the reader's current entry to the current file; a
// folder entry writes nothing. 0 or the minizip error (-104 no memory).
int32_t ExtraitEntreeZipCourante(void *lecteur, const char *motDePasse);
void LibereEntreeZip(Handle entree);
// 1 when the file could be examined; "-" (or a missing file) gives the
// date of time 0.
int32_t GetDateFichierZip(const char *chemin, DateFichierZip *date);
// Adds one deflated entry (level 9, raw, the comment above) from the
// memory block when `donnees` is given, else from the file `source`, whose
// date it then carries. 0, or -104 (no memory), -1 (file error) or the
// minizip error of opening the entry.
int32_t EcritFichierZip(void *archive, const char *source, const char *nomEntree, const void *donnees,
                        uint32_t longueur);
// Who picks one of n candidate entry names (n > 1) when a package holds
// several: the index in candidate order, or -1 for none (cancelled). The
// interface installs its choice dialog. Installs choix (null: none); the
// one it replaces.
typedef int32_t (*ChoixEntreeZip)(const char (*noms)[kLongueurNomEntreeZip + 1], int32_t n);
ChoixEntreeZip InstalleChoixEntreeZip(ChoixEntreeZip choix);
// True when the entry name ends with an extension a document can be read from.
Boolean EstEntreeZipCandidate(const char *nom);
