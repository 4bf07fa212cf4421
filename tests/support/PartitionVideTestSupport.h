// A score file for the whole-program tests to open.
#pragma once

#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreTablature.h"
#include "MetriquesPortee.h"
#include "ModeleTestSupport.h"
#include "Portees.h"
#include "SINSTRUM.h"
#include "TablaturePortee.h"
#include "TypesPortees.h"

#include <string>

// A saved score of `portees` standard staves over `mesures` empty bars of
// 4/4.
inline bool EcritPartitionQuatreQuatre(const std::string &chemin, int16_t mesures, int16_t portees)
{
    SDoc *doc = AlloueDocument();
    if (!doc)
        return false;
    PartitionHdl p = PartitionDocumentQuatreQuatre(doc, mesures, portees);
    doc->partitionCourante = p;
    const bool ok = p && SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false);
    LibereDocumentNatif(doc);
    return ok;
}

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

// A saved score of one empty standard staff at its minimum height.
inline bool EcritPartitionPorteeMinimale(const std::string &chemin)
{
    SDoc *doc = AlloueDocument();
    if (!doc)
        return false;
    bool ok = NouvellePartition(doc) != nullptr;
    PorteeHdl portee = ok ? CreePortee(doc->partitionCourante, kPorteeStandard, 1, 1) : nullptr;
    ok = portee != nullptr;
    if (ok)
        AjusteHauteurMinimalePortee(portee);
    ok = ok && SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false);
    LibereDocumentNatif(doc);
    return ok;
}

// A saved score of one empty fretted tablature staff played by a guitar
// of the sample synthesiser, with the tablature preferences' styles.
inline bool EcritPartitionTablatureGuitare(const std::string &chemin)
{
    SDoc *doc = AlloueDocument();
    if (!doc)
        return false;
    bool ok = NouvellePartition(doc) != nullptr;
    PorteeHdl portee = ok ? CreePortee(doc->partitionCourante, kPorteeStandard, 1, 1) : nullptr;
    ok = portee != nullptr && CreeTablaturePortee(portee, kFamilleFrettes) != nullptr;
    if (ok) {
        InstalleTypePortee(portee, kPorteeTablature);
        AppliqueHauteurParDefautPortee(portee);
        AppliqueStylesPrefTablature(portee);
        AjusteHauteurMinimalePortee(portee);
        (*portee)->indexInstrument = CreeInstrument(doc->partitionCourante, 0, "guitar", kSortieZels);
    }
    ok = ok && SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false);
    LibereDocumentNatif(doc);
    return ok;
}
