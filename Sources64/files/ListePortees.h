// Staff list files ("Staf", type 25, extension "sta"): the staves of a
// score with their instruments and staff groups, without the music, kept
// as models for new scores. They share the native format's codecs and
// conventions. Both routines work on the open current file. Main thread only.
#pragma once

#include "TeloTypes.h"

struct DocumentModele;

enum { kVersionListePortees = 0x9960 };

// Reads a staff list into the document, replacing its score: 1 on success,
// 0 on a wrong magic (error 443), a version this release does not know
// (warning 261) or data that end early.
int32_t LitListePortees(DocumentModele *doc);
// Reads only the title of the staff list in the open current file into
// texte (cut to taille), without alerts: 1, or 0 for any other file.
int32_t LitTitreListePortees(char *texte, int32_t taille);
// Writes the document's current score as a staff list, leaving the
// document as it was: 1 on success, 0 in export mode or on a write error.
int32_t EcritListePortees(DocumentModele *doc, Boolean exporte);
