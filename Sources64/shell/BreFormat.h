// Small text utilities the dialogs, palettes and export code share: short
// floats in the locale's decimal separator, durations, remaining times,
// byte sizes, dates, substitutions, appending to a handle, fitting a text
// into a dialog item, the interface fonts, Shift-JIS byte tests, 8-bit
// code-page tables, compact chord names and the mixer's short labels. All
// work on NUL-terminated byte strings; interface strings are UTF-8 and
// come from the language kit. Main thread only.
#pragma once

#include "BreStyleTexte.h"
#include "TeloTypes.h"
#include "Windows.h"

#include <cstddef>

// The language kit's list of units and words, the weekday names (300 +
// language, Sunday first) and the month names (320 + language).
enum { kListeUnites = 6202, kListeJours = 300, kListeMois = 320 };
// Output buffers of the formatters below that write interface strings
// (units, names) hold at least this many bytes; a kit string is at most
// 255 bytes.
enum { kTailleTexteFormate = 256 };

// "%f" without trailing zeros nor a trailing point, "," for the point when
// the locale says so; returns texte (at least 48 bytes: any float fits).
char *FormateFloatCourt(char *texte, float valeur);
// The reverse (",", when that is the locale's separator, read as "."),
// plus 0.001 so that a value typed as shown is not read just below it.
float LitFloatCourt(const char *texte);
// A new zero-terminated copy of the handle's bytes (tag 'zstr'), null for
// no handle or no memory; the caller disposes it with DisposePtrMem.
Ptr CopieHandleEnChaine(Handle h);
// Decimal digits without leading zeros (at most 6 bytes).
void EcritEntierCourt(char *texte, uint16_t valeur);
// Appends the formatted text, without its NUL, to the handle; nothing
// for no handle.
void AjouteTexteHandle(Handle h, const char *format, ...) __attribute__((format(printf, 2, 3)));
// Replaces every occurrence of motif, left to right without overlap, in a
// text held in a buffer of `capacite` bytes. The result's length is known
// before anything is written: a result that would not fit, or an empty
// motif, leaves the text as it was and answers false.
Boolean RemplaceChaineTexte(char *texte, const char *motif, const char *remplacement, size_t capacite);
Boolean RemplaceChaineNombre(char *texte, const char *motif, int16_t nombre, size_t capacite);
void RemplaceCaractere(char *texte, char ancien, char nouveau);

// "<1 sec", "1mn 01sec", "1 day 01h 01mn 01sec" ...
void FormateDuree(uint32_t secondes, char *texte);
// The time left of a work started at tick `debut`, `fait` of `total` done.
void FormateTempsRestant(uint32_t debut, int32_t fait, int32_t total, char *texte);
// A byte size: "%.2f" in bytes, kilobytes ... terabytes, and the unit.
void FormateValeurUnite(char *nombre, char *unite, float taille);
void FormateCompteA(int32_t compte, char *texte);
void FormateCompteB(int32_t compte, char *texte);
void FormateDeuxComptes(int32_t premier, int32_t second, char *texte);
// Date and time of a count of seconds since 1904, with the weekday and
// month names of `langue`, laid out for the interface language.
void FormateDateHeure(uint32_t secondes, char *texte, int16_t langue);

// Fits the text into the item's width in the dialog's small font (font 3,
// size 9), cutting it and adding "..."; sortie holds the text's length
// plus 4 bytes.
void TronqueTexteItem(WindowPtr dialogue, int16_t item, const char *texte, char *sortie);
Boolean SetTexteItemTronque(WindowPtr dialogue, int16_t item, const char *texte);

int16_t GetPoliceFixe(void);
Boolean EstPremierOctetShiftJis(uint8_t octet);
Boolean EstSecondOctetShiftJis(uint8_t octet);
Boolean EstApplicationPrete(void);
void SetApplicationPrete(uint8_t prete);
// A drag copies instead of moving: automatic positioning off, Option held
// and an edit tool other than 1 and 5.
Boolean EstCopieParOption(void);
void NeFaitRien(void *rien);

// In-place 8-bit translations: MS-DOS code page 437 and Windows-1252 to
// and from Mac Roman.
void DosVersMacRoman(char *texte);
void WindowsVersMacRoman(char *texte);
void MacRomanVersWindows(char *texte);
uint8_t MacRomanVersWindowsCar(uint8_t c);
uint8_t MacRomanVersDosCar(uint8_t c);
void MacRomanVersDos(char *texte);
// Between URL encoding and UTF-8; sortie holds kTailleTexteFormate bytes
// and the result is cut at a character boundary to fit.
void Encodage9VersUTF(const char *texte, char *sortie);
void UTFVersEncodage9(const char *texte, char *sortie);

// The word at *position (spaces and tabs before it skipped, *position
// moved past them) up to a tab, line end, space, "(" or longueur; *fin
// its end.
void LitMotTexte(const char *texte, int32_t *position, int32_t *fin, int32_t longueur);
// Just past the next line end (CR, LF, or CR LF as one); longueur when
// there is none.
int32_t DebutLigneSuivante(const char *texte, int32_t position, int32_t longueur);

// A chord name's compact form: the root as an English letter, the suffix
// in one-character codes ("Dom7" -> "C-7"). sortie holds the name's
// length plus one byte for each "-5" or "-9" in it, plus 1.
void CompacteNomAccord(const char *nom, char *sortie);
// The name back from its compact form; choix >= 0 names notes that way
// (American or not) for the time of the call.
void DeveloppeNomAccord(const char *code, char *sortie, int16_t choix);

// Short labels of the mixer palette for an interface language.
void LibelleVolume(int16_t langue, char *texte);
void LibelleTempo(int16_t langue, char *texte);
void LettreCanalGauche(int16_t langue, char *texte);
void LettreCanalDroit(int16_t langue, char *texte);
void LibellePanoramique(int16_t langue, char *texte);
void LibellePanoramiqueCourt(int16_t langue, char *texte);

// Where the locale's decimal separator comes from (null: the platform's);
// tests choose their own.
void SetSourceSeparateurDecimal(char (*source)(void));
