// Importers, exporters, dialogs and modes of other subsystems in the form
// they take until those subsystems are built; the open and save dialogs run
// the toolbox's file selector. Main thread only.
#include "BreOuvreSauveProvisoire.h"
#include "BreDocument.h"
#include "BreAlertes.h"
#include "BreFiles.h"
#include "Paths.h"
#include "StandardFile.h"

#include <cstdio>
#include <cstring>
#include <string>

int32_t ImporteCMF(SDoc *) { return 0; }
int32_t ImporteTablature(SDoc *) { return 0; }
int32_t ImporteStyle(SDoc *) { return 0; }
int32_t ImporteFichierAudio(SDoc *, const char *, Boolean, Boolean) { return 0; }

int32_t ExporteCMF(SDoc *) { return 0; }
int32_t ExporteTablature(SDoc *, const char *) { return 0; }

