// The staff model's entry points on a pane's record (see BrePorteesPane.h).
#include "BrePorteesPane.h"

#include "BreDocument.h"
#include "SINSTRUM.h"

uint16_t GetPanInstrument(SDoc *doc, int16_t i) { return GetPanInstrument(static_cast<DocumentModele *>(doc), i); }
