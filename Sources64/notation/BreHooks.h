// The edition hooks: a begin/end pair that brackets object editing, staff
// layout and symbol drawing, and the option questions that pick the
// drawing and click paths. The answers are fixed, so the callers always
// take the standard path; the pair changes no state. Main thread only.
#pragma once

#include "TeloTypes.h"

// Opens a pair around object editing or staff layout of a score or
// document (the handle is only passed along); the token goes back to
// HookFinEditionObjet. Always 0.
int16_t HookDebutEditionObjet(void *partitionOuDocument, int16_t index, void *donnee);
// Closes a pair opened by HookDebutEditionObjet or HookDebutEditionDessin.
void HookFinEditionObjet(int16_t jeton, int32_t valeur);
// Opens a pair around a symbol drawing routine. Always 0.
int16_t HookDebutEditionDessin(void);
// Whether glyphs are placed leftwards from their reference point: never.
Boolean HookOptionDessinInactive(void);
// Whether drawing takes its standard path: always.
Boolean HookOptionDessinActive(void);
// Whether a score or staff asks for its alternative click and recording
// paths (page object under the point, other directions): never.
Boolean HookOptionPartitionInactive(void *partitionOuPortee);
