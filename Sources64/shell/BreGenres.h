// Musical genres: a tree of up to four levels held in one string list of the
// language kit (a string's level is its count of leading '*'), and the 32-bit
// genre code of a score, four level indices from the most significant byte,
// 0xFF for "no genre at this level" (the deeper levels are then ignored).
// Main thread only.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

#include <stddef.h>
#include <stdint.h>

enum {
    kListeGenres = 1078,
    kChaineSansGenre = 471,
    kNiveauxGenre = 4,
    kTailleNomGenre = 255,
    // Four names and three separators.
    kTailleCheminGenre = kNiveauxGenre * kTailleNomGenre
};
const uint32_t kAucunGenre = 0xFFFFFFFF;

// The names of the code's levels, empty for levels without a genre.
void DecodeCodeGenre(uint32_t code, char noms[kNiveauxGenre][kTailleNomGenre]);
// The level names joined by ">", and the number of levels minus one; -1 with
// an empty text when level 0 has no name.
int32_t CheminGenreTexte(uint32_t code, char *texte, size_t taille);
int16_t GetNbGenres(void);
// The code of list entry n (from 0).
uint32_t CodeGenreDeLigne(int16_t n);
void DessineCheminGenre(DialogPtr dialogue, uint32_t code, const Rect *rect, Boolean cliquable);
int16_t CliqueCheminGenre(DialogPtr dialogue, const Rect *rect, Point point, uint32_t *code);

// Reads the genres from the given strings instead of the language kit (null
// goes back to the kit); the strings must outlive their use.
void SetListeGenres(const char *const *liste, int16_t nb);
