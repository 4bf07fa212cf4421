// Fitting the layout of an imported score: bar widths.
#include "BreImportAjustement.h"

#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreTexteMesure.h"
#include "MiseAJourPartition.h"
#include "Portees.h"
#include "SRESOLUT.h"
#include "TablesMesures.h"
#include "TempsElements.h"
#include "TypesPortees.h"

#include <vector>

enum {
    kEspaceSuffisant = 31,    // a note with more room than this asks nothing
    kLargeurParEspace = 16000,
    kEspaceAttache = 16,      // room an attachment takes by the note
    kResolutionMesure = 72,
    kOrthographeBecarre = 2,
    kLigneParolesMesures = 1
};

int32_t LargeurDemandeeEspace(int32_t espace, int32_t largeurMax)
{
    if (espace > kEspaceSuffisant)
        return 0;
    if (espace <= 0)
        espace = 1;
    const int32_t l = kLargeurParEspace / espace;
    return l < largeurMax ? l : largeurMax;
}

// Staves whose elements are not written notes with widths of their own.
static Boolean PorteeMesuree(PorteeHdl p)
{
    switch ((*p)->type) {
    case kPorteeBatterie:
    case kPorteeParoles:
    case kPorteeAccords:
    case kPortePisteAudio:
    case kPorteeGraphique:
        return false;
    default:
        return true;
    }
}

void AjusteLargeursMesures(PartitionHdl partition, int32_t largeurDefaut, int32_t largeurMax)
{
    if (!partition || (*partition)->nbMesures <= 0)
        return;
    const int16_t resolution = GetResolution();
    SetResolution(kResolutionMesure);
    FinChangementPartition(partition, 1);
    const int32_t nbMesures = (*partition)->nbMesures;
    std::vector<int32_t> largeurs((size_t)nbMesures, largeurDefaut);
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl p = (*partition)->portees[s];
        if (!PorteeMesuree(p) || !(*p)->elements)
            continue;
        const int32_t tete2 = (int32_t)(2 * (*p)->largeurTete);
        for (int32_t i = 0; i < (*p)->nbElements; i++) {
            const EltPortee e = ((const EltPortee *)*(*p)->elements)[i];
            if (e.hauteur == kHauteurBlanc || e.duree == 0)
                continue;
            int32_t espace = TicksToLargeur(partition, (int32_t)e.duree - 1);
            if (e.attributs != kPasDAttribut)
                espace += kEspaceAttache;
            if ((e.orthographe & 7) != kOrthographeBecarre)
                espace -= tete2;
            const int32_t demande = LargeurDemandeeEspace(espace, largeurMax);
            if (!demande)
                continue;
            const int32_t m = GetMesureAuTemps(partition, GetTempsElement(p, i));
            if (m >= 0 && m < nbMesures && demande > largeurs[(size_t)m])
                largeurs[(size_t)m] = demande;
        }
    }
    for (int32_t m = 0; m < nbMesures; m++)
        SetLargeurMesure(partition, (int16_t)m, largeurs[(size_t)m]);
    MarqueMiseAJourPartition(partition, kMajLayout | kMajTablesVues | kMajDebutsMesures);
    FinChangementPartition(partition, 1);
    SetResolution(resolution);
    SetResolutionPartition(partition);
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl p = (*partition)->portees[s];
        if ((*p)->ligneParolesPresente)
            AjusteMesuresLigneTexte(false, p, kLigneParolesMesures);
    }
}
