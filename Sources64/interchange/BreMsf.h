// Keyword score text import (".msf"): a score described as nested keyword
// blocks (document, staff, bar, note, grace notes) in the indented keyword
// text format of the configuration files, read into standard staves with
// bars, notes, rests, slurs, ties, grace notes, ornaments, repeat marks,
// clefs, keys and time signatures. There is no writer. Main thread only;
// one import at a time.
#pragma once

#include "TeloTypes.h"

struct DocumentModele;

// True when the name ends with ".msf", letter case ignored.
Boolean IsFichierMsf(const char *nom);
// Reads the current file (open for reading as a stdio stream) into the
// document's current score, replacing its staves. Always true: what was
// read before bad or missing data stays, and a file without a document
// block gives an empty score. A file that asks to be played when it opens,
// while the preferences do not play every file at opening, is handed to the
// player installed below once it is read.
Boolean ChargeFichierMsf(DocumentModele *doc);
// Who shows and plays such a file's document: the interface, which does it
// only for a document in a window. Installing one gives back the one it
// replaces (null: none, and then nothing plays).
typedef void (*JeuOuvertureMsf)(DocumentModele *doc);
JeuOuvertureMsf InstalleJeuOuvertureMsf(JeuOuvertureMsf jeu);

// The block readers, as the keyword search hands them each token.
Boolean LitCleDocumentMsf(const char *cle);
Boolean LitClePorteeMsf(const char *cle);
Boolean LitCleParamPorteeMsf(const char *cle);
Boolean LitCleMesureMsf(const char *cle);
Boolean LitCleNoteMsf(const char *cle);
Boolean LitCleAppogiatureMsf(const char *cle);
