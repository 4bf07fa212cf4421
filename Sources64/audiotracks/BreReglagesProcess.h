// The post-processing settings of sample playback: the process-wide default
// record read from PostProcess.cfg at start-up, each document's copy (its
// digital-output settings), the dialog that edits a document's copy while
// it plays, and the hand-over to the engine. The records are written on the
// main thread only; the engine reads the playing document's copy under the
// player lock.
#pragma once

#include "TeloTypes.h"

struct DocumentModele;
struct SDoc;
struct ReglagesPostTraitement;
struct ReglagesSortieNumerique;

enum { kNbNiveauxEgaliseur = 11 };

// The default record (filled by LitReglagesProcess).
ReglagesPostTraitement *GetReglagesProcessDefaut(void);
// Sets the defaults and, with `lire`, reads PostProcess.cfg from the
// settings folder; true when the file was read or not asked for.
Boolean LitReglagesProcess(Boolean lire);
// The keyword callback of the reader; always 1.
Boolean LitMotCleProcess(const char *motCle);
// Writes the default record into PostProcess.cfg through a file beside it,
// replaced only once complete; false (and the user told) when it failed.
Boolean EcritReglagesProcess(void);

// A document's copy: the default record into a new document; the copy as
// a record (a copy never set, all its fields 0, reads as the built-in
// defaults at its volume); a record into the copy.
void CopieReglagesProcess(DocumentModele *doc);
void ReglagesProcessDocument(const DocumentModele *doc, ReglagesPostTraitement *r);
void SetReglagesProcessDocument(DocumentModele *doc, const ReglagesPostTraitement *r);

// When the document is the one playing, the engine takes its settings now.
void AppliqueReglagesProcess(SDoc *doc);
// Score > Post-Processing... and the play palette's volume button.
void DialogueReglagesProcess(SDoc *doc);
