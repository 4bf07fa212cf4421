// Interface texts by number: the interface language, string lookups into
// one shared buffer (each call overwrites the last result) and conversion
// between the interface code page (Shift-JIS for Japanese, Mac Roman
// otherwise) and UTF-8. The texts come from the resource files open (the
// language kit opens its files above the application's); the model reads
// them as the interface does. Main thread only.
#pragma once

#include "TeloTypes.h"

#include <stddef.h>

enum {
    kListeChainesApp = 1000,
    kListeChainesApp2 = 1001,
    kListeChainesAide = 1004,
    // 255 characters of three UTF-8 bytes each, and the terminator.
    kTailleChaineApp = 766,
    kTailleChaineSTRc = 512
};

// The interface language number (0 French, 1 English ... 8 Arabic; -1
// unset). English until start-up or a caller sets it; start-up reads
// Langue.cfg unless a caller set it first.
int16_t GetLangueInterface(void);
void SetLangueInterface(int16_t langue);
// Whether a caller or start-up chose the language (set to 0 or above).
Boolean LangueInterfaceFixee(void);
// Puts back a language and its chosen state as they were.
void RetablitLangueInterface(int16_t langue, Boolean fixee);

// n below 500: 'STR#' 1000 entry n; above: 'STR#' 1001 entry n - 500; 500,
// 0 and below: empty. UTF-8.
const char *GetChaineApp(int16_t n);
// Entry n of a 'STR#' list: as stored (interface code page), or in UTF-8.
const char *GetIndChaine(int16_t liste, int16_t n);
const char *GetIndChaineUTF(int16_t liste, int16_t n);
// The help texts ('STR#' 1004), UTF-8.
const char *GetChaineAide(int16_t n);
// The zero-terminated 'STRc' resource; id 0 gives "".
const char *GetChaineSTRc(int16_t id);
// The count of a 'STR#' list, 0 when absent or when its strings do not all
// lie within the resource.
int16_t GetNbChainesSTR(int16_t liste);
// Flags of ChercheChaineSTR: the text only begins with the entry; case
// does not count.
enum { kChercheDebut = 1, kChercheSansCasse = 2 };
// The first entry of the list matching texte, 0 for none.
int16_t ChercheChaineSTR(int16_t liste, const char *texte, int16_t flags);

// In place, in a buffer of `taille` bytes: the result is cut on a character
// boundary when it does not fit.
void ConvertitTexteLocalEnUTF(char *texte, size_t taille);
void ConvertitChaineEnUTF(char *texte, size_t taille);
void ConvertitUTFEnTexteLocal(char *texte, size_t taille);
