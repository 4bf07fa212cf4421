// The singer's languages: one folder per language in the installation's
// "Cantolin/Languages/", named by its code ("fre-0"), whose setup file
// "<code>-setup.txt" names the language and points at its dictionaries,
// phoneme table, fragment definitions, word lists and flag. Every folder is
// read at the singer's start-up into one table of records sorted by
// language number, which the other stages of the singer ask for rules,
// tables, word lists, letters and options. Main thread only.
#pragma once

#include "Darray.h"
#include "OffscreenPixels.h"
#include "TeloTypes.h"

enum {
    kTailleNomLangue = 100,       // 99 bytes and a zero
    kTailleTexteLangue = 1024,    // credits and comments
    kNbTextesLangue = 9,          // one per interface language
    kTailleCodeLangue = 6,        // "fre-0" and a zero
    kTailleNomCourt = 10,         // tag, processing names, pair texts
    kTailleAlphabetLangue = 1024, // 1023 letters and a zero
    kNbPairesSubstitution = 100,
    kTailleNomListe = 40,
    kTailleTexteSolo = 120,
    kTailleLigneUnicode = 255, // 254 characters and a zero
    kLangueFrancais = 1,
    kLangueAnglais = 3,
};

struct PaireSubstitution {
    char de[kTailleNomCourt];
    char vers[kTailleNomCourt];
};

// A named word list of a language ("ATONE", "LIAISON", "HASPIRE").
struct ListeException {
    char nom[kTailleNomListe];
    Handle mots;      // zero-terminated 16-bit words end to end
    Darray positions; // uint32_t byte offsets of the words
};

// How a letter is said when it stands alone.
struct LettreSolo {
    uint16_t lettre;
    char texte[kTailleTexteSolo];
};

// One language folder.
struct Langue {
    char noms[kNbTextesLangue][kTailleNomLangue];
    char credits[kNbTextesLangue][kTailleTexteLangue];
    char commentaires[kNbTextesLangue][kTailleTexteLangue];
    uint16_t options; // bit 0: unbreakable spaces are processed
    char code[kTailleCodeLangue];
    uint16_t numero;
    char tag[kTailleNomCourt];
    char pretraitement[kTailleNomCourt];
    char posttraitement[kTailleNomCourt];
    uint8_t sampa; // the dictionaries' pronunciations are SAMPA texts
    Offscreen *drapeau;
    Darray tableSampa; // EntreeSampa
    Darray groupes;    // GroupeRegles
    Darray definitions;      // DefFragment without alias
    Darray definitionsAlias; // DefFragment with an alias
    UniChar alphabet[kTailleAlphabetLangue];
    PaireSubstitution paires[kNbPairesSubstitution];
    Handle exceptions; // ListeException records
    Handle solos;      // LettreSolo records
    Handle fragments;  // FragmentVoix records, or null
};

// --- The table ---------------------------------------------------------------
// Reads every language folder of the installation (the table freed first)
// and leaves the languages folder current.
void ChargeLangues(void);
// Reads the folder named by the code below the current folder; the record is
// appended when its setup file exists and is not empty.
void LitDico(const char *code);
void LibereLangues(void);
int32_t GetNbLangues(void);
// The record of number n, else eng-0's, else fre-0's, else the first; null
// when the table is empty. Records move when the table is rebuilt.
Langue *FindLangue(uint16_t numero);
Langue *GetLangueIndex(int32_t index);

// --- Numbers and codes -------------------------------------------------------
uint16_t NumeroLangueDeCode(const char *code);
uint16_t CalculeNumeroLangue(const char *code);
// The code of a number into `code` (6 bytes); returns it.
char *CodeDeNumeroLangue(uint16_t numero, char *code);
uint16_t NumeroLangueDeCodeIso(const char *iso);
// The two-letter code into `iso` (3 bytes), "??" when none; returns it.
char *CodeIsoDeNumeroLangue(uint16_t numero, char *iso);

// --- Records -----------------------------------------------------------------
uint16_t LangueExiste(uint16_t numero);
int32_t GetIndexLangue(uint16_t numero);
int32_t GetIndexLangueDeCode(const char *code);
uint16_t GetNumeroLangueIndex(int32_t index);
const char *GetCodeLangueIndex(int32_t index);
// Name, credit and comment (any may be null; 100, 1024 and 1024 bytes) in
// the interface language, the English ones when those are empty; the
// record's number, 0 and nothing set when out of range.
uint16_t GetInfosLangueIndex(int32_t index, char *nom, char *credit, char *commentaire);
uint16_t GetInfosLangue(uint16_t numero, char *nom, char *credit, char *commentaire);
const char *GetTagLangue(uint16_t numero);
const char *GetPostTraitementLangue(uint16_t numero);
uint16_t GetOptionsLangue(uint16_t numero);
const UniChar *GetAlphabetLangue(uint16_t numero);
Offscreen *GetDrapeauLangue(uint16_t numero);
Darray *GetDicoLangue(uint16_t numero);
Darray *GetTableSampa(uint16_t numero);
ListeException *GetListeException(uint16_t numero, const char *nom);
Boolean MotDansListeException(const UniChar *mot, const ListeException *liste);
const char *GetLettreSolo(uint16_t numero, uint16_t lettre);
Boolean CopieLettreSolo(uint16_t lettre, uint16_t numero, char *texte, int32_t taille);
Boolean EstLettreLangue(uint16_t numero, UniChar c);

// --- Text readers of the language files ---------------------------------------
// One line (CR and LF separate them) of at most 254 characters into
// `ligne` (255 units); the position reached, the count in *n.
int32_t LitLigneUnicode(const UniChar *texte, int32_t position, int32_t longueur, UniChar *ligne, int32_t *n);
// One token (characters below 33 separate them), the same way.
int32_t LitMotUnicode(const UniChar *texte, int32_t position, int32_t longueur, UniChar *mot, int32_t *n);
// Splits the setup file's and the text dictionaries' byte text into lines:
// runs of bytes 1 to 13 separate them, at most 2047 bytes a line. False at
// the end.
Boolean LigneTexteLangue(const char *texte, int32_t longueur, int32_t *position, char *ligne, int32_t taille);
// The file of that name in the current folder, whole, as UTF-8 (16-bit
// units when `unicode`); null when missing or empty. Free with
// DisposeEncodedStr.
void *LitFichierTexteLangue(const char *nom, Boolean unicode, int32_t *longueur);
// Copies at most taille - 1 bytes and a zero.
void CopieBornee(char *destination, const char *source, size_t taille);
