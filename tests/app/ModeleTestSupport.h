// Leak accounting for score-model tests: a leaked handle stays reachable
// from its master-pointer block, so the sanitizer cannot see it; count the
// handles in use instead.
#pragma once

#include "BreFiles.h"
#include "Memory.h"

inline int32_t NbHandlesUtilises()
{
    // Reported errors go to the debug log, which locates the settings folder
    // once per run in the toolbox's folder table (a table that only grows):
    // locate it before counting so it is never taken for a leak.
    GetDossierReglages();
    int32_t blocs = 0, handles = 0;
    TeloCalculeNbHandle(&blocs, &handles);
    return handles;
}

#include "BREPOBJ.h"
#include "Portees.h"
#include "TablesMesures.h"
#include "TempsElements.h"

#include <utility>
#include <vector>

// A score without document whose notated table holds bars of the given
// time signatures, with start times pending.
inline PartitionHdl PartitionAvecMesures(const std::vector<std::pair<int16_t, int16_t>> &signatures)
{
    PartitionHdl partition = NouvellePartition(nullptr);
    int16_t n = (int16_t)signatures.size();
    AjouteMesuresTableCourante(partition, n);
    (*partition)->nbMesures = n;
    EltMesure *t = (EltMesure *)*(*partition)->tablesMesures[0];
    for (int16_t i = 0; i < n; i++)
        InitSignatureMesure(&t[i].signature, signatures[i].first, signatures[i].second);
    RenumeroteMesures(partition);
    MarqueMiseAJourPartition(partition, kMajDebutsMesures | kMajLayout);
    return partition;
}

// Appends elements (pitch, duration, flags) to a staff and invalidates
// their times.
struct ElementTest {
    int8_t hauteur;
    uint32_t duree;
    uint8_t drapeaux;
};

inline void AjouteElements(PorteeHdl portee, const std::vector<ElementTest> &elements)
{
    for (const ElementTest &d : elements) {
        EltPortee e = {};
        e.hauteur = d.hauteur;
        e.duree = d.duree;
        e.drapeaux = d.drapeaux;
        e.debut = kPasDeDebut;
        e.attributs = 0xFFFF;
        PtrAndHandMem(&e, (*portee)->elements, sizeof e);
        (*portee)->nbElements++;
    }
    InvalideTempsElements(portee, 0);
}

// A new score of the document with bars of 4/4 and staves of the
// standard kind, with no element.
inline PartitionHdl PartitionDocumentQuatreQuatre(SDoc *doc, int16_t mesures, int16_t portees)
{
    PartitionHdl partition = NouvellePartition(doc);
    AjouteMesuresTableCourante(partition, mesures);
    (*partition)->nbMesures = mesures;
    EltMesure *t = (EltMesure *)*(*partition)->tablesMesures[0];
    for (int16_t i = 0; i < mesures; i++)
        InitSignatureMesure(&t[i].signature, 4, 4);
    RenumeroteMesures(partition);
    for (int16_t i = 0; i < portees; i++)
        NouvellePortee(partition, kPorteeStandard);
    return partition;
}
