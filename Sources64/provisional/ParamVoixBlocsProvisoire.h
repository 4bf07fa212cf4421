// Stand-in for reading a singing voice's parameters from its keyword text
// ("DebutParamVoix" ... "FinParamVoix"), as far as the MusicXML import
// needs it: the record is reset to its defaults and the block is only
// recognised, not read field by field. Main thread only.
#pragma once

#include "TeloTypes.h"

struct ParamVoix;

// 1 when the handle holds a "DebutParamVoix" block (the record then holds
// the defaults), else 0 with the record untouched.
int16_t LitParamVoix(Handle bloc, ParamVoix *voix);
