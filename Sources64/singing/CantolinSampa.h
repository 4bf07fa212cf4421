// The phoneme table of a language: each 16-bit phoneme code with its SAMPA
// text, the voice fragments that sound it and a word that shows it; the
// conversions between SAMPA texts, codes and fragment names built on it,
// and the lookup of a voice fragment by name. Main thread only.
#pragma once

#include "ParamVoix.h"
#include "TeloTypes.h"

struct Langue;
struct TacheChant;

enum {
    kTailleSampa = 4,          // 3 bytes and a zero
    kNbFragmentsPhoneme = 16,
    kTailleExemplePhoneme = 64, // 63 characters and a zero
    kCodeSilence = 32,
};

struct EntreeSampa {
    uint16_t code;
    uint16_t codeSecondaire;
    char sampa[kTailleSampa];
    char fragments[kNbFragmentsPhoneme][kTailleIdFragment];
    UniChar exemple[kTailleExemplePhoneme];
};

// Reads the table file named by a setup file's SAMPA key (the current folder
// is the language's) into the record's table, then sorts it by decreasing
// SAMPA length.
void LitTableSampa(Langue &langue, const char *fichier);
int CompareLongueurSampa(const void *a, const void *b);

void FixeTableSampaContexte(TacheChant *contexte, uint16_t langue);
// The entry of the phoneme at *curseur, the cursor moved past it; "+name"
// gives a transient entry of that one fragment. Null when none.
const EntreeSampa *PhonemeSuivant(TacheChant *contexte, uint16_t langue, const UniChar **curseur);
uint16_t SymboleSampaPrefixe(TacheChant *contexte, uint16_t langue, const char **curseur);
// The codes of a SAMPA text into `sortie` (room for `taille` units, zero
// included).
void SampaVersSymboles(TacheChant *contexte, uint16_t langue, const char *sampa, UniChar *sortie, int32_t taille);
void SampaDeSymbole(TacheChant *contexte, uint16_t langue, uint16_t code, char *sortie, int32_t taille);
void SymbolesVersSampa(TacheChant *contexte, uint16_t langue, const UniChar *codes, char *sortie, int32_t taille);
void FragmentsDeSymbole(TacheChant *contexte, uint16_t langue, uint16_t code, char *sortie, int32_t taille);
void SymbolesVersFragments(TacheChant *contexte, uint16_t langue, const UniChar *codes, char *sortie, int32_t taille);
Boolean SymbolesOntFragment(TacheChant *contexte, uint16_t langue, const UniChar *codes);
int32_t DureePhonemeSuivant(TacheChant *contexte, uint16_t langue, const UniChar **curseur);
void ExemplesFragment(TacheChant *contexte, uint16_t langue, const char *fragment, UniChar *sortie, int32_t taille);
Boolean FragmentUtiliseLangue(TacheChant *contexte, uint16_t langue, const char *fragment);
// The first entry in table order with that code, null when none.
const EntreeSampa *EntreeDeCode(uint16_t langue, uint16_t code);

int32_t IndexFragmentNom(Handle fragments, const char *nom);
FragmentVoix *ChercheFragmentNom(Handle fragments, const char *nom);
