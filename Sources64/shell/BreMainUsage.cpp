// The usage clock's tick for a pane (the clocks and the statistics file
// are score/BreUsage.cpp's).
#include "BreMain.h"

#include "BreDocument.h"

void CompteTempsUtilisation(SDoc *doc) { CompteTempsUtilisationDocument(doc); }
