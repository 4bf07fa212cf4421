// The language model of the singing synthesiser, until it is built: how
// likely a UTF-8 text is as words of a language.
#pragma once

#include "TeloTypes.h"

// The likelihood score of `longueur` bytes of UTF-8 text in *score (higher
// is more likely); false when the text cannot be scored.
Boolean ScoreLangueTexte(const char *texte, int32_t longueur, int32_t *score);

// The singing languages, until the singer files give theirs: a short fixed
// list, numbered from 0.
int16_t NbLanguesChant(void);
// The language's name ("" out of range) and its two-letter mark.
const char *NomLangueChant(int16_t langue);
const char *MarqueLangueChant(int16_t langue);
// A pop-up of the languages at the mouse, `courante` checked: the chosen
// language, or -1 when none was chosen.
int16_t PopupLangueChant(int16_t courante);
