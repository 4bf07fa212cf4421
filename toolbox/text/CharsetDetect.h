// Guessing the charset and line-end convention of undeclared text from its
// bytes: byte-order marks, then zero-byte placement, then a vote between
// UTF-8, Shift-JIS and the three single-byte code pages. Never fails.
#pragma once

#include "EncodedStrings.h"

extern "C" {

// The guessed charset number (plus 64 when CR LF dominates); `skip`, when
// given, receives the length of a leading byte-order mark.
int32_t EvalueCharsetBuffer(const char *bytes, int32_t length, int32_t *skip);
int32_t EvalueCharSetStr(const char *string);

} // extern "C"
