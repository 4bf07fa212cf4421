// HTML text and the Mac Roman text the help and tutorial code works in: an
// HTML file read as plain text (kept only when it holds a search word), an
// entity name as its character, a whole HTML text converted, and Mac Roman
// text written as HTML with entities.
#pragma once

#include "TeloTypes.h"

#include <stddef.h>

// The file's text with its tags dropped, entities decoded and line ends as
// spaces, zero-terminated (tag 'tuto'); null when the file cannot be read
// or the text does not contain `mot` (case counts).
Handle LitTexteHTML(const char *chemin, const char *mot);
// The Mac Roman character of an entity (the text between "&" and ";"): a
// named entity, "#" and a decimal number, "#x" and a hexadecimal one; "?"
// for anything else.
uint8_t CaractereEntiteHTML(const char *nom);
// The HTML text (entities included) in Mac Roman, zero-terminated, into
// `destination` of `taille` bytes (cut to it); destination.
char *TexteHTMLVersMacRoman(const char *html, char *destination, size_t taille);
// Mac Roman text as HTML (entities, UTF-8 for the rest), in a new block
// (tag 'cvth') the caller frees.
Ptr TexteMacRomanVersHTML(const char *texte, Boolean espacesEnPourcent20, Boolean retoursEnBR);
