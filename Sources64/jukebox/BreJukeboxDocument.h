// Loading the document an entry of the jukebox list names (one tune of an
// ABC file, one item of an album archive, or a whole document file) into a
// hidden document record, opening it as a document window, and renewing
// the entries' information when their files change. The preferences and
// the current folder are restored on every path of a load. Main thread
// only.
#pragma once

#include "TeloTypes.h"

struct EntreeJukebox;
struct SDoc;

// The loaded document (the caller closes it with FermeDocumentJukebox), or
// null. quiet: only read for its information.
SDoc *ChargeDocumentEntree(EntreeJukebox *entree, Boolean quiet);
void FermeDocumentJukebox(SDoc *doc);
// The entry's present flag after loading it quietly and filling it.
Boolean LitInfosDocumentEntree(EntreeJukebox *entree);
// True when the entry's information was renewed.
Boolean ActualiseEntree(int16_t ligne);
void ActualiseToutesEntrees(void);
// After a document was saved: renews the entries naming that file.
void ActualiseEntreeFichier(const char *nom, int16_t volume, int32_t dossierId);
void OuvreEntreeCommeDocument(void);
