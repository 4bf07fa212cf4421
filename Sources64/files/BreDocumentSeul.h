// A document without a window: the model record alone, for the callers
// that read, play and write scores with no pane to show them (the
// conversion without a window). Its mark tells the pane side that no pane
// holds it (EstDocumentSeul). Main thread only.
#pragma once

#include "BreDocumentModele.h"

// A cleared record (tag 'T069') set up as every new document: the mark,
// the native type, the native settings at their defaults, the creation
// and modification dates now, the page headers and footers and the
// digital-output settings at their defaults; null when memory runs out.
DocumentModele *AlloueDocumentModele(void);
// Frees the scores, what the native settings own and the record; nothing
// for null.
void LibereDocumentModele(DocumentModele *doc);
