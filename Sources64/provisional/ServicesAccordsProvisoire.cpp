// The chord-side refreshes of a key change.
#include "ServicesAccordsProvisoire.h"
#include "BREPOBJ.h"
#include "TonalitesCles.h"

#include <vector>

static int32_t gNbActualisationsNomsAccords;

void ActualiseBandeauSiMarque(PartitionHdl partition)
{
    // No band is drawn yet: nothing is pending.
    (void)partition;
}

void ActualiseNomsAccords(SDoc *pane)
{
    (void)pane;
    gNbActualisationsNomsAccords++;
}

int32_t GetNbActualisationsNomsAccords(void) { return gNbActualisationsNomsAccords; }

void ActualiseVuesDependantes(PartitionHdl partition) { (void)partition; }

static std::vector<AppelTransposeAccords> gAppels;

void TransposeAccordsMesures(PartitionHdl partition, int16_t premiereMesure, int16_t derniereMesure, int16_t intervalle,
                             const Tonalite *tonalite)
{
    (void)partition;
    gAppels.push_back({0, premiereMesure, derniereMesure, -1, -1, intervalle,
                       tonalite ? GetNumeroTonalite(tonalite) : (int16_t)-1});
}

void TransposeObjetsAccords(PartitionHdl partition, uint32_t debut, int16_t premierePortee, uint32_t fin,
                            int16_t dernierePortee, int16_t intervalle, const Tonalite *tonalite)
{
    (void)partition;
    gAppels.push_back({1, (int32_t)debut, (int32_t)fin, premierePortee, dernierePortee, intervalle,
                       tonalite ? GetNumeroTonalite(tonalite) : (int16_t)-1});
}

int32_t GetNbAppelsTransposeAccords(void) { return (int32_t)gAppels.size(); }
AppelTransposeAccords GetAppelTransposeAccords(int32_t i) { return gAppels[(size_t)i]; }
void RemetAZeroAppelsTransposeAccords(void)
{
    gAppels.clear();
    gNbActualisationsNomsAccords = 0;
}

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
