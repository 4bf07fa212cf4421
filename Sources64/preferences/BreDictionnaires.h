// The translation of names written in English (models, staff models, model
// folders, voice presets) into the interface language, word by word,
// through text dictionaries: "DICT_Global.txt" in the installation's Data
// folder and the "DICT_*.TXT" files lying among the models.
//
// A dictionary file is text in any charset the text loader recognises.
// Lines end at any byte from 1 to 13; a line that is a language name
// ("FRANCAIS", "FRENCH", "ENGLISH" ...) starts that language's section;
// inside the interface language's section every line holding "=" maps a
// source (before the first "=") to a target. On either side a leading or
// trailing "*" glues the word to its neighbour (the translated word moves
// in front of the previous one), "[a|b]" holds the plural-only part a and
// the singular-only part b. Main thread only.
#pragma once

#include "TeloTypes.h"

#include <cstdint>

#pragma pack(push, 2)
// One entry, 40 bytes; its four strings belong to the dictionary.
struct EntreeDico {
    char *sourceSingulier;
    char *sourcePluriel;
    char *cibleSingulier;
    char *ciblePluriel;
    uint8_t f0; // source leads with a star and target ends with one
    uint8_t f1; // source ends with a star and target leads with one
    uint8_t f2; // source leads with a star, does not end with one, target leads with one
    uint8_t f3; // source ends with a star, does not lead with one, target ends with one
    uint8_t f4; // the target's stars were written against the text: tab separator
    uint8_t reserve[3];
};
#pragma pack(pop)
static_assert(sizeof(EntreeDico) == 40, "a dictionary entry is 40 bytes");

// A handle of EntreeDico records in file order (tag 'Dico').
typedef Handle Dictionnaire;

enum { kTailleTraduction = 512 };

// Translates with the global dictionary of the interface language (built
// again when the language changed) and applies the brace substitution.
// The result lies in a static 512-byte buffer shared with TraduitTexteDico.
const char *TraduitTexte(const char *texte);
// Translates with a dictionary (null: no entry); with `substitue` the
// "{...}" groups of the result are substituted.
const char *TraduitTexteDico(const char *texte, Dictionnaire dico, Boolean substitue);

// Without `copie` a new empty dictionary; with it, a deep copy of the global
// dictionary of the interface language. Null on a memory failure.
Dictionnaire CopieDictionnaireGlobal(Boolean copie);
// Adds to `dico` the entries of the interface language found in every
// dictionary file of the current folder and its sub-folders; the current
// folder is kept.
void AjouteDictionnairesDossier(Dictionnaire dico);
// Adds one file's entries of the interface language; false when the file
// cannot be read.
Boolean LitSectionDico(const char *chemin, Dictionnaire dico);
// Adds the entries of the interface language from text already in memory
// (UTF-8).
void LitSectionDicoTexte(const char *texte, int32_t longueur, Dictionnaire dico);
// Parses one "source=target" line into an entry appended to `dico`; false
// for a line without "=" or a memory failure.
Boolean AjouteEntreeDico(Dictionnaire dico, const char *ligne);
// One side of an entry: its singular and plural forms (buffers of
// kTailleTraduction bytes) and its stars.
void LitMoitieEntreeDico(const char *texte, char *singulier, char *pluriel, Boolean *etoileAvant,
                         Boolean *etoileApres, Boolean *contreTexte);
// A dictionary file's name: longer than 8 bytes, "DICT_" ... ".TXT"
// without regard to case.
Boolean EstFichierDictionnaire(const char *nom);
int32_t GetNbEntreesDico(Dictionnaire dico);
void LibereDictionnaire(Dictionnaire dico);
// The "{a/b}" substitution of a translated text into `sortie` (taille bytes).
void SubstitueAccolades(const char *texte, char *sortie, size_t taille);
// Forgets the cached global dictionary (it is read again on next use).
void OublieDictionnaireGlobal(void);
