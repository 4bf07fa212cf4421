// Voice preset files: the keys of the "DebutParamVoix" blocks and their
// fragment blocks.
#pragma once

#include "TeloTypes.h"

struct ParamVoix;

// Reads the preset file `nom` (a colon path below the current folder) into
// the record, which starts from the default voice (its former list is not
// freed: callers give fresh records or the default voice itself); false
// when the file cannot be opened.
Boolean LitFichierParamVoix(const char *nom, ParamVoix *voix);
