// Letter-to-sound rules of the singer's languages: the dictionaries a setup
// file names, in rule form ("dic") or as a text list of words and their
// pronunciations compiled into rules, and the conversion of one word into
// four phoneme cells per letter. Main thread only.
#pragma once

#include "Darray.h"
#include "TeloTypes.h"

#include <string>
#include <utility>
#include <vector>

struct Langue;
struct TacheChant;

enum {
    kTailleMotifRegle = 14, // 13 characters and a zero
    kNbPhonemesRegle = 4,
    kLongueurMotMax = 254,
    kCellulesParLettre = 4,
    kTailleCellulesMot = kLongueurMotMax * kCellulesParLettre + 1,
    kTailleLiaison = 8,
};

struct RegleLettre {
    UniChar motif[kTailleMotifRegle];
    uint16_t phonemes[kNbPhonemesRegle + 1];
};

struct LettreRegles {
    uint16_t lettre;
    Darray regles; // RegleLettre
};

struct GroupeRegles {
    int16_t longueur; // context characters, left and right together
    Darray lettres;   // LettreRegles
};

// The word entries of a language's text dictionaries, key and value, in
// file order, kept until the setup file has been read.
typedef std::vector<std::pair<std::string, std::string>> SourcesDico;

// A dictionary in rule form; it replaces the groups read before.
void LitDicoCompile(Langue &langue, const char *fichier);
// A text dictionary: its names, letters and options go to the record, its
// word entries to `sources`.
void LitDicoTexte(Langue &langue, const char *fichier, SourcesDico &sources);
// Compiles the word entries into the record's rule groups.
void CompileDicoTexte(Langue &langue, const SourcesDico &sources);

// Converts one word (lower-cased here) into 4 cells a letter in `cellules`
// (kTailleCellulesMot units) and the liaison to sound before it (empty when
// none, kTailleLiaison units). `syllabes` gives each letter's syllable
// number, the neighbours are lower case; any of them may be null. False
// when the language has no rules.
Boolean PhonetiseMot(TacheChant *contexte, uint16_t langue, const UniChar *mot, const uint8_t *syllabes,
                     const UniChar *motPrecedent, const UniChar *motSuivant, const uint16_t *cellulesPrecedent,
                     uint16_t *cellules, uint16_t *liaison);
