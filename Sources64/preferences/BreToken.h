// Remembered answers of alerts, in "Token.cfg" of the settings folder: one
// line "kind id value" per answer, kinds compared without case, a kind and
// id pair at most once. Main thread only.
#pragma once

#include "TeloTypes.h"

// 1 and *valeur (when given) when the pair is stored, else 0.
int16_t LitToken(const char *genre, int16_t id, int16_t *valeur);
// Stores the pair's answer, replacing an older one; false when the file
// could not be written (it is then left as it was).
Boolean EcritToken(const char *genre, int16_t id, int16_t valeur);
// Rewrites the file without the pair; the old file stays unless the new
// one was written whole.
Boolean SupprimeToken(const char *genre, int16_t id);
void EffaceTousTokens(void);
Boolean TokensExistent(void);
