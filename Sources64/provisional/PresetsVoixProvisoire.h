// Weak stand-ins for the voice preset files of sung staves, until the
// singing subsystem reads their contents: a preset file is checked to be a
// readable regular file and the staff's voice record is reset to the
// default voice; the file's values are not applied yet.
#pragma once

#include "TeloTypes.h"

struct ParamVoix;

// True when `chemin` is a readable preset file; the record then holds the
// default voice.
Boolean ChargePresetVoix(const char *chemin, ParamVoix *voix);
// Resets the record to the default voice (its fragment list freed first).
void RazParamVoix(ParamVoix *voix);
