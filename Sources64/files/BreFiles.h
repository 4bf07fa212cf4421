// The file layer: the current file through which every binary codec reads
// and writes (a stdio file, optionally LZW-compressed, a fixed memory block
// or a growing handle, nestable by push and pop), the temporary-file table,
// small file utilities, host-order stdio routines and the debug log.
// Main thread only; the sample-stream code brackets its temporary-file calls
// with the player critical section.
#pragma once

#include "BreDossiers.h" // GetDossierReglages: the user's settings folder
#include "TeloTypes.h"

#include <stdio.h>

// ---------------------------------------------------------------------------
// The current file

enum {
    kModeFichierAucun = 0,
    kModeFichierDisque = 1,
    kModeFichierBloc = 2,
    kModeFichierHandle = 3
};

// One level of the current file. The live level is a single process-wide
// instance; enclosing levels are copies chained through `precedent`.
struct EtatFichierCourant {
    FILE *fichier;             // mode 1: the open stream, owned by the record
    int32_t mode;              // kModeFichier...
    Boolean ecriture;          // the target is written (compressor, not decoder)
    uint8_t lzw;               // 1 while LZW coding is on (file mode only)
    Boolean erreur;            // sticky write error, cleared by OpenFile
    void *bloc;                // mode 2: a Ptr; mode 3: a Handle
    int32_t taille;            // length of the memory target, -1 unknown
    int32_t position;          // next byte in modes 2 and 3
    EtatFichierCourant *precedent; // pushed copy of the enclosing level
};

Boolean OpenFile(const char *path, const char *fopenMode);
// Ends the coder, flushes, syncs and closes (mode 1), or disposes the
// memory target (modes 2 and 3). Returns false, and sets the sticky error,
// when the data could not all be written out.
Boolean CloseFile(void);
// The system's error number of the first failure since the last OpenFile, 0
// when none is known.
int GetErreurSystemeFichier(void);
FILE *GetFichierCourantFILE(void);
void SetFichierCourantFILE(FILE *stream);
uint8_t SetModeLZW(uint8_t on);
uint8_t GetModeLZW(void);
int32_t GetPosWrite(void);
void SetPosWrite(int32_t offset);
void SetPosEnd(void);
void UnGetCar(int c);

int ReadCar(void);
Boolean WriteCar(int byte);
// n bytes written as n WriteCar would write them, in one block where the
// target takes them at once (a file without compression, a block or a
// handle with the room); the same sticky error and result.
Boolean WriteCars(const void *octets, int32_t n);
void SkipBlock(int32_t n);
Boolean EofFile(void);
int32_t GetPos(void);
void SetPos(int32_t offset);
int32_t SonavelFileSize(void);
Boolean GetFileError(void);
Boolean IsMemFile(void);
void SaveFichierCourant(EtatFichierCourant *record);
void RestoreFichierCourant(const EtatFichierCourant *record);

// Memory targets. Each opener pushes the current level and returns false
// (the level then reads as empty and refuses writes until its closer) when
// the pushed copy cannot be allocated.
Boolean OpenMemFileRead(void *block);
Boolean OpenMemFileWrite(void *block);
void CloseMemFileRead(void);
void CloseMemFileWrite(void);
Ptr GetMemFilePtr(void);
void SetMemFilePtr(const void *p);
Boolean OpenHandleFileWrite(Handle h);
void ReserveHandleFileWrite(int32_t n);
int32_t CloseHandleFileWrite(void);
Boolean OpenHandleFileRead(Handle h);
void CloseHandleFileRead(void);

// ---------------------------------------------------------------------------
// Temporary files: callers hold a 16-bit entry index, never a path.

Boolean TempInitDossier(void);
int16_t TempNew(const char *prefix, int32_t sizeHint);
void TempDispose(int16_t index);
void TempDisposeInterne(int16_t index);
void TempDisposeAll(void);
int32_t TempRead(void *buffer, int32_t size, int32_t count, int16_t index);
int32_t TempWrite(const void *buffer, int32_t size, int32_t count, int16_t index);
Boolean TempFill(int16_t index, int byte, int32_t n);
int TempSetPos(int16_t index, int32_t offset);
uint32_t TempGetPos(int16_t index);
int32_t TempGetSize(int16_t index);
// Resizes the data file; false when the file could not be resized.
Boolean TempSetSize(int16_t index, int32_t size);
void TempClose(int16_t index);
FILE *TempGetFILE(int16_t index);
void TempGetNom(int16_t index, char *buffer);
int16_t DupliqueFichierTemporaire(int16_t index);
int16_t TempSnapshot(int16_t index, Boolean keep, Boolean close);
Boolean TempMaterialise(int16_t index);
// Moves every live temporary file into `folder` and makes it the
// temporary folder; false when a copy fails.
Boolean TempDeplaceFichiers(const char *folder);
Boolean VerifieDossierTemp(const char *path);
// The preferences' choice of temporary folder (the standard one when
// dossierTmpStd is set, else nomDossierTemp, made when missing) made the
// temporary folder; false when nomDossierTemp cannot be used. Live files
// stay where they are.
Boolean CreeDossierTemporaire(void);
// Moves every live temporary file from the folder `ancien` (a path ending
// with "/") into the current temporary folder; nothing when they are the
// same.
void DeplaceFichiersTemporaires(const char *ancien);
// The folder a change of temporary folder proposes first: the one the
// preferences name, else the current one.
void TempDossierPropose(char *choisi, size_t taille);
// Makes the folder choisi (a "/" is added; the buffer holds one more byte)
// the temporary folder and moves every temporary file there; false when
// nothing moved (same folder, unusable, or a copy failed).
Boolean TempChangeDossierVers(char *choisi);
// Writes 500 MiB through a temporary file and copies it once, with the
// progress display; the ticks it took, false when stopped or a write failed.
Boolean TempMesureVitesse(uint32_t *ticks);
// The folder temporary files are created in, with a trailing "/".
const char *TempGetDossier(void);
// Size of the entry table (indices 1 to this count are valid).
int16_t TempGetNbEntrees(void);

// Low-level operations on one entry, no sharing link followed.
Boolean TempOuvre(int16_t index);
void TempFerme(int16_t index);
int TempSeek(int16_t index, int32_t offset, int whence);
int32_t TempTell(int16_t index);
size_t TempFread(void *buffer, size_t size, size_t count, int16_t index);
size_t TempFwrite(const void *buffer, size_t size, size_t count, int16_t index);
int32_t TempTaille(int16_t index);

// ---------------------------------------------------------------------------
// Names, extensions and whole files

// Longest path the file layer handles, terminator excluded.
enum { kLongueurCheminMax = 780 };
// The product's fixed name, "Brevano" (the emergency folder and the debug
// log are named after it), also copied into nom when given.
const char *GetNomProduitFixe(char *nom);

const char *GetExtensionType(int16_t code);
void ChangeExtension(char *path, const char *extension);
void ChangeExtensionType(char *path, int16_t code);
Boolean HasExtension(const char *name, const char *extension);
void SepareNomExtension(const char *name, char *base, char *extension);
void IncrementeNomFichier(const char *name, char *result);

Handle ChargeFichierHandle(const char *path);
// A new 32-bit offscreen from a PNG file, or null.
struct GrafPort *ChargeImagePNG(const char *path);
Boolean SauveHandleFichier(const char *path, Handle h);

// A file written under a fresh name beside its destination (made by the
// system as it is opened, never through an existing file or link) and put in
// its place only once every write, the flush and the close succeeded: the
// file it replaces stays whole when anything fails.
struct EcritureSure {
    FILE *f;
    char temporaire[4096];
    char destination[4096];
};
// The stream to write to, or null (nothing made) when the file cannot be made.
FILE *OuvreEcritureSure(EcritureSure *e, const char *chemin);
// Flushes, syncs and closes the stream, then renames it over the destination
// when `ok` and all of that succeeded; otherwise removes it. True when the
// destination now holds what was written.
Boolean TermineEcritureSure(EcritureSure *e, Boolean ok);
int32_t TailleFichierFILE(FILE *stream);
Boolean FichierNonVide(const char *path);
Boolean CopieFichier(const char *source, const char *destination);
FILE *OuvreFichierPrefs(const char *name, const char *mode);
void DeleteFichierPrefs(const char *name);
int SupprimeFichierChemin(const char *path);
int64_t EspaceDisqueLibre(void);

// Host-order routines for small private files; readers return what fread
// returns, writers what fwrite returns.
size_t ReadLongNatif(int32_t *value, FILE *stream);
size_t WriteLongNatif(int32_t value, FILE *stream);
size_t ReadULongNatif(uint32_t *value, FILE *stream);
size_t WriteULongNatif(uint32_t value, FILE *stream);
size_t ReadShortNatif(int16_t *value, FILE *stream);
size_t WriteShortNatif(int16_t value, FILE *stream);
size_t ReadByteNatif(uint8_t *value, FILE *stream);
size_t WriteByteNatif(uint8_t value, FILE *stream);
size_t ReadRectNatif(Rect *r, FILE *stream);
size_t WriteRectNatif(const Rect *r, FILE *stream);
size_t ReadBlocNatif(void *buffer, size_t n, FILE *stream);
size_t WriteBlocNatif(const void *buffer, size_t n, FILE *stream);
// A 16-bit length then the bytes; returns the length + 2 (0 on failure).
int32_t WriteStringNatif(const char *text, FILE *stream);
size_t ReadStringNatif(char *buffer, int32_t size, FILE *stream);
// One line into a buffer of n + 1 bytes (a newline kept at its end unless
// the file ended); returns the characters stored, -1 at the end of file.
int32_t ReadLigneNatif(char *buffer, int32_t n, FILE *stream);

// ---------------------------------------------------------------------------
// Debug log "<code>-log.txt" in the settings folder, at most 2000 lines a run.

void DebugLog(const char *format, ...) __attribute__((format(printf, 1, 2)));
void GetNomsFichiersLog(char *logName, char *backupName);

// The running product's number in the maker's product table (0 unknown)
// and its short code ("" unknown), the prefix of the log and update names.
int16_t GetCodeProduit(void);
const char *GetSigleProduit(void);
