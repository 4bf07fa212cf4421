// Field codecs over the current file: big-endian integers, floats as their
// bit patterns, native strings, rectangles and raw blocks, and the two
// process-wide native-format versions (read and written) that every codec
// of the native format consults. Main thread only, like the current file.
#pragma once

#include "Collections.h"
#include "TeloTypes.h"

struct LongRect;

// Native-format version of the current format; 0 stands for it.
enum { kVersionFormatCourante = 39264 };

// Set only through SetVersionLecture and SetVersionEcriture.
extern uint16_t VersionLecture;
extern uint16_t VersionEcriture;

uint16_t SetVersionLecture(uint16_t version);
uint16_t SetVersionEcriture(uint16_t version);
int16_t NombreVersionsFormat(void);
uint16_t VersionApplicationCodee(void);
void SignaleUnitsPreserve(Boolean flag);

// Readers deliver 32-bit results that callers narrow; past the end each
// byte reads as -1 (ReadShort gives 0xFEFF, ReadLong 0xFEFFFEFF).
int32_t ReadShort(void);
Boolean WriteShort(int32_t value);
int32_t ReadLong(void);
uint32_t ReadULong(void);
Boolean WriteLong(int32_t value);
float ReadFloat(void);
Boolean WriteFloat(float value);
int32_t ReadShortIntel(void);
Boolean WriteShortIntel(int32_t value);
Boolean ReadBool(void);

void ReadBlock(void *buffer, int32_t n);
void SkipBytes(int32_t n);
void WriteZeros(int32_t n);
void WriteZerosCourt(int16_t n);
Boolean WriteBlock(const void *buffer, int32_t n);
void SwapShort(int16_t *a, int16_t *b);
void SwapLong(int32_t *a, int32_t *b);

// A native string (one length byte below 255, else 255 and a big-endian
// 16-bit length, then the bytes) into a buffer of `size` bytes; false for a
// negative length or data that end inside the string.
Boolean ReadString(char *buffer, int32_t size);
Boolean WriteString(const char *text);
// A styled text is written in its older markup below 39265 (always as 255,
// a 16-bit length and the bytes); ReadStringTexte rebuilds the style header
// of a styled text with the fonts of this system, reporting each font it
// had to replace or could not find (ConversionFontCallback).
Boolean ReadStringTexte(char *buffer, int32_t size);
void ConversionFontCallback(const char *ancien, const char *nouveau, int16_t inutilise, Boolean substitue);
// Converts a zero-terminated text of an old document from Mac Roman to
// UTF-8 in place, in a buffer of `size` bytes, never cutting a character:
// what does not fit in size - 1 bytes is dropped whole.
void MacRomanVersUTF8(char *texte, int32_t size);
// Bytes up to and including a zero byte, the end of the data, or size - 1
// bytes (the rest of the text is then read and dropped).
void ReadCString(char *buffer, int32_t size);
Boolean WriteCString(const char *text);

void ReadRect(Rect *r);
void WriteRect(const Rect *r);
void ReadLongRect(LongRect *r);
void WriteLongRect(const LongRect *r);
void ReadQuatreLongs(int32_t values[4]);
void WriteQuatreLongs(const int32_t values[4]);

// A 32-bit count, then per item its tag, id, size and attributes (32 bits
// each) and its data. A null collection is written as a count of 0, which
// reads back as no collection. False when an item's data cannot be had.
Boolean WriteCollection(Collection c);
// Null for a count of 0, and for data that end inside an item or cannot be
// held in memory. An item's size is bounded by the bytes left when they are
// known, and otherwise costs memory only as its data arrive.
Collection ReadCollection(void);
// The same, telling a failure (false, *c null) from a count of 0 (true,
// *c null).
Boolean LitCollection(Collection *c);

void SauvePositionFichier(void);
void RestaurePositionFichier(void);

// Spreads one byte over three bit-field bytes of a small record.
void LitDrapeauxOctet(uint8_t record[3]);
