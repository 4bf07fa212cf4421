// A score file for the whole-program tests to open.
#pragma once

#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "MetriquesPortee.h"
#include "Portees.h"

#include <string>

// A saved score of one empty standard staff.
inline bool EcritPartitionUnePortee(const std::string &chemin)
{
    SDoc *doc = AlloueDocument();
    if (!doc)
        return false;
    PorteeHdl portee = NouvellePartition(doc) ? CreePortee(doc->partitionCourante, 0, 1, 1) : nullptr;
    AppliqueHauteurParDefautPortee(portee);
    bool ok = portee && SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false);
    LibereDocumentNatif(doc);
    return ok;
}
