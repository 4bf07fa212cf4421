// The chord grid's transposition and the label menu, recorded until their
// owners exist.
#include "ServicesAccordsProvisoire.h"
#include "TonalitesCles.h"

#include <vector>

static std::vector<AppelTransposeAccords> gAppels;

void TransposeAccordsMesures(PartitionHdl partition, int16_t premiereMesure, int16_t derniereMesure, int16_t intervalle,
                             const Tonalite *tonalite)
{
    (void)partition;
    gAppels.push_back({premiereMesure, derniereMesure, intervalle,
                       tonalite ? GetNumeroTonalite(tonalite) : (int16_t)-1});
}

int32_t GetNbAppelsTransposeAccords(void) { return (int32_t)gAppels.size(); }
AppelTransposeAccords GetAppelTransposeAccords(int32_t i) { return gAppels[(size_t)i]; }
void RemetAZeroAppelsTransposeAccords(void) { gAppels.clear(); }

static int32_t gNbMenusEtiquette = 0;

Boolean MenuEtiquetteAccord(PorteeHdl portee, int16_t mesure, char *etiquette, int16_t longueur)
{
    (void)portee;
    (void)mesure;
    (void)etiquette;
    (void)longueur;
    gNbMenusEtiquette++;
    return false;
}

int32_t GetNbAppelsMenuEtiquetteAccord(void) { return gNbMenusEtiquette; }
