// The jukebox list exported as a tab-separated text table: one line per
// entry, one field per shown column (the row number never), each field
// followed by a tab, lines ended by a line feed, no header line. Main
// thread only.
#pragma once

#include "TeloTypes.h"

#include <string>

struct ListeJukebox;

// The export's text (UTF-8) of a list.
std::string TexteExportJukebox(const ListeJukebox *liste);
// Builds and writes the export of the global list in the encoding of the
// exported texts' preference; the file is written beside the target and
// renamed over it only when complete. False (reported) on failure.
Boolean ExporteListeTexte(const char *chemin);
