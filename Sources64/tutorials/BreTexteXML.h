// Text functions for writing XML and for UTF-16 texts held in handles:
// replacing every occurrence of a text, escaping for XML, UTF-16 to UTF-8,
// Mac Roman into UTF-16, number-shape tests, and right-to-left runs put in
// display order. Result texts are new zero-terminated blocks (tag 'pdfs')
// the caller frees with DisposePtrMem; UTF-16 handles hold 16-bit units
// without a terminator. Main thread only.
#pragma once

#include "TeloTypes.h"

#include <stdint.h>

// Replaces every occurrence of `cherche` in `texte` (a Ptr block), going on
// after each inserted replacement. `texte` is freed when a replacement
// happened; the result is then a new block, else `texte` itself.
Ptr RemplaceTexte(Ptr texte, const char *cherche, const char *remplace);
// The same within a caller's buffer of `taille` bytes; the result is cut
// to taille - 1 characters.
void RemplaceTexteDansTampon(char *tampon, const char *cherche, const char *remplace, int32_t taille);
// "&", "<", ">" and the double quote as entities, then the controls 1 to 31
// but line feed and carriage return removed (texts up to 32767 bytes).
Ptr EchappeTexteXML(const char *texte);
Ptr TexteUnicodeVersXML(Handle utf16);
Ptr TexteUnicodeVersUTF8(Handle utf16);
// Appends a Mac Roman text (UTF-8 when it starts with a byte-order mark).
void AjouteMacRomanAUnicode(Handle utf16, const char *texte);
// Inserts a Mac Roman text at a character position.
void InsereMacRomanDansUnicode(Handle utf16, const char *texte, int32_t position);

Boolean EstNombreAvecSeparateurs(const char *texte);
Boolean EstNombreEntreParentheses(const char *texte);
Boolean CommenceParChiffre(const char *texte);
Boolean EstNombreEntreParenthesesUnicode(Handle utf16);
Boolean CommenceParChiffreUnicode(Handle utf16);
// The byte at `index` of the UTF-8 form, sign-extended; 0 when none.
int16_t OctetTexteUnicode(Handle utf16, int32_t index);
// The number the UTF-8 form starts with (after spaces), read in the "C"
// numeric locale.
float ValeurTexteUnicode(Handle utf16);

Boolean EstCaractereDroiteAGauche(int32_t caractere);
// Reverses every right-to-left run in place (spaces after right-to-left
// letters belong to the run); returns the handle.
Handle OrdonneDroiteAGauche(Handle utf16);
