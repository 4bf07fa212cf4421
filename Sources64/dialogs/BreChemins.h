// The folder last used for each kind of document: the open and save dialogs
// start there, and the table outlives the run in chemins.cfg of the user's
// settings folder. Kinds are four-character codes; 'CURE' names the current
// folder and is never recorded. Main thread only.
#pragma once

#include "TeloTypes.h"

enum { kTypeDocumentCourant = TELO_FOURCC('C', 'U', 'R', 'E') };

// Makes the kind's folder current and the default of the file selector's
// open and save dialogs; the defaults and chemins.cfg are loaded on the
// first call.
void FixeDossierTypeDocument(OSType type);
// Records the current folder for the kind.
void MemoriseDossierTypeDocument(OSType type);
// Sets the default folder of every kind that has one.
void InitCheminsParDefaut(void);
// Reads chemins.cfg into the table; a file of another form is ignored.
void LitChemins(void);
// Writes the table to chemins.cfg (through a temporary file); nothing when
// the table is empty. noErr, or the error that left the old file in place.
OSErr EcritChemins(void);

// For tests: forgets the table, so that the next request loads it again.
void OublieChemins(void);
// The folder reference recorded for a kind, 0 when it has none.
int32_t GetDossierTypeDocument(OSType type);
