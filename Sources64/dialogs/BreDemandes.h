// Prompts shared by the whole application. Main thread only.
#pragma once

#include "TeloTypes.h"

// Asks for a list of numbers and ranges ("1,3-5", "4-") of items 1 to
// `nb`, starting from `texteDefaut`. A handle of the numbers counted from
// 0, in the order typed (tag 'tmes'), empty for an empty text; null on
// Cancel or when a number lies outside 1 to nb.
Handle DemandeListeNumeros(const char *invite, const char *texteDefaut, int16_t nb);
// The same reading of a text already typed.
Handle LitListeNumeros(const char *texte, int16_t nb);
