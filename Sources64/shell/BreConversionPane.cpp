// The pane record's entry points of the conversion player (see the header).
#include "BreConversionPane.h"

#include "BreConversion.h"
#include "BreDocument.h"

void FixePartitionConversion(SDoc *doc) { FixePartitionConversionModele(doc); }

Boolean JoueDocumentConversion(SDoc *doc) { return JoueDocumentConversionModele(doc); }

PorteeHdl GetPorteePartie(SDoc *doc, int32_t partie) { return GetPorteePartieModele(doc, partie); }
