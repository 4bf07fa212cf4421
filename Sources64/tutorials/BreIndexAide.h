// The documentation search index: a temporary file of entries in a small
// brace markup ("{N" page "}", "{T" title "}", "{M" anchor "}", "{A"
// location "}", then the searchable text and "{E}"), ended by one zero
// byte, built from the single-file manual ("printable.htm") or from the
// interface itself; its writer and its reader, and the manual's page
// reader. Main thread only.
#pragma once

#include "TeloTypes.h"

#include <stdint.h>
#include <stdio.h>

enum {
    kTailleTamponIndexAide = 131072,
    kTailleChampPageImprimable = 255,
    kListeLabelsIndexAide = 1104
};

#define kFichierManuel "printable.htm"
#define kFichierManuelXML "xmlprintable.htm"

// Builds the index of the manual or, with `interface`, of the interface,
// into a new temporary file recorded as the index read by LitCarIndexAide:
// its size, 0 when none could be built.
int32_t ConstruitIndexAide(Boolean interface);
// Appends the formatted text (without its terminator) at the current
// position of the temporary file.
void EcritIndexAide(int16_t fichier, const char *format, ...) __attribute__((format(printf, 2, 3)));

// The index the reader reads (0: none), and the new search that starts it
// again from its first byte.
int16_t GetFichierIndexAide(void);
void FixeFichierIndexAide(int16_t fichier);
void RecommenceLectureIndexAide(void);
// The next byte of the index (0 at its end, which sets the end flag), and
// the bytes handed out since the search began.
int32_t LitCarIndexAide(void);
int32_t GetOctetsLusIndexAide(void);
// The bytes buffered ahead of the reader, for a caller that takes runs of
// them at once (filled when empty): their count, 0 at the end; then the
// count of them taken. The index's zero is left to LitCarIndexAide.
int32_t OctetsDisponiblesIndexAide(const uint8_t **octets);
void AvanceIndexAide(int32_t n);
// Whether the reader has handed out the index's final zero.
Boolean FinIndexAide(void);

// Everything from the current position up to and including the first
// occurrence of the marker (or to the end of the file), in a new block
// (tag 'mlgr') the caller frees; "" at the end; null when memory lacks.
Ptr LitJusquaMarque(FILE *fichier, const char *marque);
// The next page of the manual: its HTML text in a new block the caller
// frees, its title and file name (each up to 254 characters); null when
// no page is left.
Ptr LitPageImprimable(FILE *fichier, char *titre, char *nom);
// The next character of an HTML text, decoded to Mac Roman; the pointer
// moves past what it consumed.
int32_t LitCarHTML(const char **texte);
