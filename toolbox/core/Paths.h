// Volumes, folders and paths: the process-wide table that names each
// folder path by a 1-based folder reference number, the current folder
// (the process's current directory), saved folders, and the small file
// helpers every module uses. Paths are UTF-8 with '/' as separator; a
// folder path ends with the separator and has at most 780 characters. The
// folder table is guarded by critical section 4; the current folder is
// changed from the main thread only.
#pragma once

#include "TeloTypes.h"

#include <stdio.h>
#include <sys/stat.h>

extern "C" {

enum {
    kTeloVolume = 1562,      // the one volume number this platform reports
    kTeloMaxFolderPath = 780, // characters of a folder path, separator included
    kTeloBadFolderErr = -120,
    kTeloNameTooLongErr = -32,
    kTeloFolderReadErr = -9995
};

struct VolParamBlock {
    int32_t dirID;      // folder reference number
    int16_t vRefNum;    // carries the folder reference number too
    char *name;         // path buffer of at least 781 bytes, or null
};

// Separator.
char SeparateurChemin(void);
const char *StrSeparateurChemin(void);
void InitSeparateurChemin(char separator);

// Folder table.
int32_t RegisterFolderPath(const char *path);
const char *TeloFindPathNameFromID(int32_t ref);
Boolean TeloGetNomChemin(int32_t ref, char *buffer);

// Current folder.
OSErr PBHGetVol(VolParamBlock *block, Boolean async);
OSErr PBHSetVol(VolParamBlock *block, Boolean async);
OSErr SetVol(const char *name, int16_t volume);
OSErr GetVol(char *name, int16_t *volumeOut);
OSErr TeloGetVol(int16_t *volumeOut, int32_t *folderOut);
OSErr FixeVolPath(int16_t volume, int32_t ref);
OSErr SetPath(const char *path, int32_t ref);
OSErr FixeChemin(int32_t ref, const char *path);
OSErr FixeCheminRelatif(int16_t volume, int32_t ref, const char *path);
Boolean FixeCheminSurDocument(int32_t a, int32_t b, const char *path);
Boolean SaisitChemin(int16_t *volumeOut, char *name, int32_t *refOut);
Boolean GetNomCheminCourant(char *buffer);
char *GetNomChemin(int16_t volume, int32_t ref, char *buffer);
Boolean GetCurVolName(char *buffer);
void SaisitVolume(int16_t *volumeOut);
OSErr FixeVolume(void);
void AjustePathXCode(void);
int16_t TeloSetCurrentDir(const char *path);
char *TeloGetCurrentDir(char *buffer, int32_t size);
int16_t TeloSetDir(const char *path);
Boolean TeloGetDir(char *buffer);

// Saving the current folder.
void PreservePath(void);
void RestorePath(void);
void PushPath(const char *label);
void PopPath(const char *label);

// Folders and drives.
OSErr DirCreate(int16_t volume, int32_t parentRef, const char *name, int32_t *createdOut);
OSErr DIBadMount(void);
int16_t TeloNbDisk(void);
int16_t TeloWindowsNbDisk(void);
Boolean TeloIsDriveValid(int16_t n);
Boolean TeloWindowsIsDriveValid(int16_t n);
int16_t TeloGetDisk(void);
Boolean TeloSetDisk(int16_t n);
int16_t TeloSelectNextDrive(void);

// Files.
FILE *OuvreFichier(const char *path, const char *mode);
FILE *Telofopen(const char *path, const char *mode);
FILE *RouvreFichierSansCasse(const char *path, const char *mode);
Boolean FichierExiste(const char *path);
Boolean DossierExiste(const char *path);
int EtatFichier(const char *path, struct stat *status);
int SupprimeFichier(const char *path);
int TeloRemoveFile(const char *path);
int SupprimeDossier(const char *path);
int RenommeFichier(const char *from, const char *to);
Handle TeloReadFileDansHandle(const char *path);
Boolean TeloSetFileLength(const char *path, int64_t length);
int64_t TeloGetFileTime(const char *path);
uint32_t GetFileModifiedTime(const char *path);
int32_t TeloGetFileSize(const char *path);

// Names.
void SepareCheminEtNom(const char *path, char *folderOut, char *nameOut);
void SepareNomEtExtension(const char *name, char *baseOut, char *extOut);
void SplitFileName(const char *name, char *baseOut, char *extOut);
void CarboniseSupprimeDeuxPointsNomPathSimple(char *name);

} // extern "C"
