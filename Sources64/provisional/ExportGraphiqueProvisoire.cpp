// Stand-ins for the graphics export's services (see the header).
// Provisional.
#include "ExportGraphiqueProvisoire.h"

#include "Paths.h"
#include "SDESPAGEProvisoire.h"
#include "StandardFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>

#define PROVISOIRE __attribute__((weak))

PROVISOIRE Boolean VerifieDocumentImprimable(SDoc *doc) { return doc && !DocumentVerrouilleImpression(doc); }


PROVISOIRE Boolean CreeDossierChemin(const char *chemin)
{
    if (!chemin || !*chemin)
        return false;
    std::string partiel;
    for (const char *c = chemin; *c; c++) {
        partiel += *c;
        if ((*c == '/' && partiel.size() > 1) || c[1] == 0) {
            if (mkdir(partiel.c_str(), 0755) != 0 && errno != EEXIST)
                return false;
        }
    }
    return true;
}

PROVISOIRE void MiseEnPageNombrePages(SDoc *, ReglagesPartition *, const PageSetup *, int16_t) {}
