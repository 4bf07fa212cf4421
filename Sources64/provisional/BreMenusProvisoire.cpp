// Weak stand-ins of the menu bar's neighbours: no document, no special
// window, no palette, nothing selected; the item map of the reduced layout
// reads 'Lmen' for real. Main thread only.
#include "BreMenusProvisoire.h"
#include "BreDiagramme.h"
#include "BreOuvreSauveProvisoire.h"
#include "ReglagesProvisoire.h"
#include "Memory.h"
#include "Resources.h"

#define PROVISOIRE __attribute__((weak))

static Boolean sMappageItems;

PROVISOIRE int16_t GetItemPhysique(int16_t menuId, int16_t item)
{
    if ((!sMappageItems && !GetModeLight()) || item == 0)
        return item;
    Handle carte = GetResource(TELO_FOURCC('L', 'm', 'e', 'n'), menuId);
    if (!carte || !*carte)
        return item;
    const Size taille = GetHandleSize(carte);
    const uint8_t *p = (const uint8_t *)*carte;
    if (taille < 2)
        return -1;
    int32_t n = (int16_t)((p[0] << 8) | p[1]);
    if (n > (taille - 2) / 2)
        n = (int32_t)((taille - 2) / 2);
    for (int32_t i = 1; i <= n; i++)
        if ((int16_t)((p[2 * i] << 8) | p[2 * i + 1]) == item)
            return (int16_t)i;
    return -1;
}

void SetMappageItemsProvisoire(Boolean actif) { sMappageItems = actif; }

PROVISOIRE Boolean ChoixInstrumentConstruit(void) { return false; }
PROVISOIRE Boolean EstJukeboxOuvert(void) { return false; }
PROVISOIRE Boolean EstFenetreJukebox(WindowPtr) { return false; }
PROVISOIRE Boolean EstListeJukeboxModifiee(void) { return false; }
PROVISOIRE void GetNomListeJukebox(char *nom)
{
    if (nom)
        *nom = 0;
}
PROVISOIRE Boolean EstTutorielsOuverts(void) { return false; }
PROVISOIRE Boolean IsFenetreRechercheAideOuverte(void) { return false; }
PROVISOIRE Boolean EstFenetreRechercheAide(WindowPtr) { return false; }
PROVISOIRE Boolean EstNavigateurVantrelOuvert(void) { return false; }


PROVISOIRE Boolean IsProgrammeUldaDisponible(void) { return false; }
PROVISOIRE Boolean IsEntreeNumeriqueOuverte(int16_t) { return false; }

PROVISOIRE void AfficheRaccourcisClavierMenus(void) {}

PROVISOIRE Boolean IsSelectionSurPisteNumerique(PartitionHdl) { return false; }
PROVISOIRE Boolean IsScrapPisteNumerique(void) { return false; }
PROVISOIRE Boolean IsCommandePistePossible(SDoc *, int16_t) { return false; }
// Of the object kinds, only the chord diagrams answer so far.
PROVISOIRE Boolean IsSelectionObjetsMode(PartitionHdl partition, uint16_t bitMode)
{
    return bitMode == 0x0010 && DiagrammeSelectionnePartition(partition);
}
