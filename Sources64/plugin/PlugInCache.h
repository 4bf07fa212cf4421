// The viewer's cache folder (the private temporary folder, or a "Cache"
// folder in the current folder when the system has none), the names of the
// copies kept in it, the debug log of the entry points, the chord
// dictionary written beside the cache, and the release of the viewer's
// process-wide resources. Main thread only.
#pragma once

#include "TeloTypes.h"

struct EtatPlugIn;

enum {
    kTailleBlocCopieCache = 102400,
    kTailleNomCache = 287
};

void PlugInCreeDossierCache(void);
// Makes the cache folder current, finding it first when needed.
void PlugInFixeDossierCache(void);
// Creates, in the current folder, the next cache file "F%08d.<extension>"
// that did not exist (created exclusively, so a name taken meanwhile is
// skipped too) and writes its name; the open file is closed. False when no
// name could be created.
Boolean PlugInNomCache(char *nom, size_t taille, const char *extension);
// Copies the document file (nomFichier, read in `dossierSource` when given,
// else in the current folder) into the cache file `nomCache`, which
// PlugInNomCache made. Sets the in-cache byte on success.
Boolean PlugInCopieDansCache(EtatPlugIn *etat, const char *dossierSource, const char *nomCache);
// Opens the cached copy as the current file for reading.
Boolean PlugInOuvreCache(EtatPlugIn *etat);
// Deletes the cached copy; the current folder is unchanged.
void PlugInSupprimeCache(EtatPlugIn *etat);
// One line in the viewer log while logging is on.
void PlugInLog(const char *format, ...) __attribute__((format(printf, 1, 2)));
void PlugInEcritChords(void);
int32_t PlugInDispose(void);

// Logging switch (off by default) and the preferred log folder (empty:
// the application's folder, the settings folder, then the temporary one).
void PlugInFixeLog(Boolean actif);
Boolean PlugInGetLog(void);
void PlugInFixeDossierLog(const char *dossier);
// The cache name counter, and the folder found (null before the first need).
uint32_t PlugInGetCompteurCache(void);
void PlugInFixeCompteurCache(uint32_t compteur);
const char *PlugInGetDossierCache(void);
// Forgets the cache folder found, so the next need looks again.
void PlugInOublieDossierCache(void);
// Blocks read by the last copy into the cache (the empty last read counted).
int32_t PlugInGetLecturesCopieCache(void);
