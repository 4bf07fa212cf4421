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

#include "BREDYNAMICS.h"
#include "BREPOBJ.h"
#include "BreNuances.h"
#include "BreTempo.h"
#include "PorteeTempo.h"
#include "TempoMaps.h"
#include "Portees.h"
#include "Renvois.h"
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

// A tempo point in the score's tempo table, made when missing; the tempo
// maps are dropped. A score's next rebuild of the table forgets it: scores
// that play carry tempo marks instead.
inline bool AjoutePointTempo(PartitionHdl partition, int32_t t, float tempo)
{
    if (!(*partition)->tableTempos)
        ConstruitTableTempos(partition);
    const bool ok = InserePointTempo(partition, t, tempo) >= 0;
    LibereTempoMaps(partition);
    return ok;
}

// A tempo mark (quarter note = tempo) at t on a staff, or a ramp to that
// tempo ending at `fin` when fin > t.
inline int16_t AjouteMarqueTempo(PorteeHdl portee, int32_t t, float tempo, int32_t fin = -1)
{
    DynamiquePortee d;
    InitObjetNuance(&d, 22);
    d.debut = t;
    d.fin = fin > t ? fin : t;
    d.progressif = fin > t ? 1 : 0;
    SetTempoCentiemes(&d, tempo);
    return AjouteNuancePortee(portee, &d);
}

// A mark record of a kind on a bar, appended as it stands: no template, no
// sorting and no bar-line space.
inline bool AjouteRenvoiBrut(PartitionHdl partition, int16_t mesure, int32_t genre, int32_t position = 0)
{
    const int16_t i = NouveauRenvoi(partition);
    if (i < 0)
        return false;
    Renvoi *r = GetRenvoi(partition, i);
    r->mesure = mesure;
    r->genre = genre;
    r->position = position;
    RecalculeDerniereMesureRenvoi(partition);
    return true;
}
