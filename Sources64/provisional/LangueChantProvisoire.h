// The language model of the singing synthesiser, until it is built: how
// likely a UTF-8 text is as words of a language.
#pragma once

#include "TeloTypes.h"

// The likelihood score of `longueur` bytes of UTF-8 text in *score (higher
// is more likely); false when the text cannot be scored.
Boolean ScoreLangueTexte(const char *texte, int32_t longueur, int32_t *score);

// A pop-up of the installed singing languages at the mouse, the number
// `courante` checked: the chosen language's number, or -1 when none was
// chosen.
int16_t PopupLangueChant(int16_t courante);
