// The pronunciation fixes of the singer's languages on top of the letter
// rules: substitution of letter groups, Catalan stress, French mute e and
// liaison, English special words and linking r, the Hebrew shva, and the
// phrase-level corrections of syllables (English syllabic consonants, a
// vowel moved into the next syllable of a word). Main thread only.
#pragma once

#include "TeloTypes.h"

struct SyllabeChant;
struct TacheChant;

enum { kCodeSonOptionnel = '?' };

Boolean EstVoyelle(UniChar c);
Boolean EstVoyelleDico(UniChar c);

// Applies the language's substitution pairs to a byte text in place, cut to
// taille - 1 bytes.
void PretraiteTexte(uint16_t langue, char *texte, int32_t taille);
// Adds the stress accent to a word in place when the language's
// preprocessing is "CAT".
void AccentueMotCatalan(uint16_t langue, UniChar *mot);
Boolean FinitParSuffixe(const UniChar *mot, const char *suffixe);
// Mode 1 accents the vowel of the last syllable, mode 2 that of the one
// before.
void PlaceAccentTonique(UniChar *mot, int16_t mode);
Boolean FinitParRoman(const UniChar *mot, const char *fin);

// The language's post-processing of a converted word ("FR", "EN", "HEB").
void PostTraiteMot(TacheChant *contexte, uint16_t langue, const UniChar *mot, const uint8_t *syllabes,
                   const UniChar *motPrecedent, const UniChar *motSuivant, const uint16_t *cellulesPrecedent,
                   uint16_t *cellules, uint16_t *liaison);
// The corrections of a phrase's syllables once they have their phonemes and
// have been analysed.
void AjusteSyllabesPhonetiques(TacheChant *contexte, SyllabeChant *premiere, int32_t nb);
