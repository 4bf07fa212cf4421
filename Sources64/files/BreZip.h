// Documents packed in zip archives: one native document written as the
// only entry of a new archive, and a native document picked among the
// entries of an archive and read back without a file of its own.
// Archive work goes through minizip; temporary files are created with
// exclusive names in the temporary folder, so no name taken from an archive
// ever reaches the file system. Main thread only.
#pragma once

#include "Lists.h"
#include "TeloTypes.h"

struct SDoc;

// The entry comment of written documents.
extern const char kCommentaireEntreeZip[];
// Longest entry name kept, terminator excluded.
enum { kLongueurNomEntreeZip = 255 };

// Writes the document as the archive `temporaire` (a full path) whose only
// entry is named after `destination` with the extension "zel". 1 on success.
int32_t EcritPaquetZip(SDoc *doc, const char *destination, const char *temporaire);
// Reads a native document from the archive at `chemin`; the document then
// has no file. 1 on success.
int32_t LitPaquetZip(SDoc *doc, const char *chemin);

// Archive services over minizip (void * stands for zipFile and unzFile).
// Adds the file as a deflated entry (level 9, raw, comment above, the
// file's modification time); 0 or a minizip error code.
int32_t AjouteFichierZip(void *archive, const char *fichier, const char *nomEntree, Handle donnees, int32_t inutile);
// Extracts the current entry of an open archive into the current file;
// the flags are kept for the callers' form: nothing is ever asked.
int32_t ExtraitEntreeZip(void *archive, int *sansDossiers, int *remplace, const char *motDePasse);
// The candidate list of the open choice dialog; null when none is shown.
ListHandle GetListeCandidatsZip(void);
// True when the entry name ends with an extension a document can be read from.
Boolean EstEntreeZipCandidate(const char *nom);
