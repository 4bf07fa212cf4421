// Reading helpers of the native score format that remember running past the
// end of the data: every byte read through them that the current file cannot
// give sets a sticky flag, so a reader can stop at once and refuse a
// truncated file instead of filling records with the file layer's filler
// bytes. Main thread only, like the current file.
#pragma once

#include "TeloTypes.h"

// Clears the flag; called when a read of a whole file starts.
void DebutLectureBornee(void);
// True once a byte was missing since the last DebutLectureBornee.
Boolean DonneesEpuisees(void);
// Records that the data ended (or are unusable) for a reason found by a
// reader itself, such as a length beyond the data left.
void SignaleDonneesEpuisees(void);

int32_t LitU8(void);
int32_t LitI8(void);
int32_t LitU16(void);
int32_t LitI16(void);
uint32_t LitU32(void);
int32_t LitI32(void);
// n bytes into a buffer; missing bytes read as 0.
void LitOctets(void *buffer, int32_t n);
// Skips n bytes (n <= 0 skips nothing), stopping at the end of the data.
void SauteOctets(int64_t n);

// Bytes of the current file still to come when that is known (no LZW coding
// in force), else -1. Counts and lengths taken from a file are bounded by it.
int64_t OctetsRestantsConnus(void);
// False, and the data marked as ended, when n records of at least `taille`
// bytes each cannot fit in what is left of the file.
Boolean NombreTientDansFichier(int64_t n, int64_t taille);

// Stores record i (records of `taille` bytes, read one after the other) in a
// handle that grows by doubling, so that long lists cost linear time; false
// when memory runs out. TermineEnregistrementsHandle trims the handle to
// the n records read.
Boolean AjouteEnregistrementHandle(Handle h, int32_t i, const void *enregistrement, Size taille);
void TermineEnregistrementsHandle(Handle h, int32_t n, Size taille);

// Reads n bytes into a new handle after `entete` bytes copied from `debut`
// (none when entete is 0). The handle grows as the bytes arrive, so a length
// taken from a file costs memory only for data present. Null when the data
// end first (the data are then marked as ended), the length is beyond what
// is left, or memory runs out (`*memoire` set).
Handle LitDonneesHandle(uint32_t n, OSType tag, const void *debut, Size entete, Boolean *memoire);
