// The translation of names through the interface language's dictionary,
// until the dictionaries land: the text unchanged in the English
// interface (segments capitalised in the others), the "{...}" groups
// substituted, control bytes and trailing blanks removed. Returns a 512-byte static buffer.
// Provisional.
#pragma once

const char *TraduitTexte(const char *texte);
