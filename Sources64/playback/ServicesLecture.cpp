// The engine and score-model services the player calls through one
// header: see there. Nothing here allocates on the clock step's path.
#include "ServicesLecture.h"
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BrePlayKit.h"
#include "BreHorloge.h"
#include "Portees.h"
#include "SINSTRUM.h"
#include "BreFormatsNum.h"
#include "BreVerrous.h"
#include "ConfigNumerique.h"
#include "BreAccesPortee.h"
#include "BreChantLecture.h"
#include "CourbesParam.h"

#include <atomic>

// Link roles of generated staves: temporary staves, and the sources and
// roles rebuilt before every start.
enum { kRoleTemporaire = 3 };

static int32_t gNbPausesSortie;
static int32_t gNbRelancesSortie;

void ActualiseNiveauxLecture(PartitionHdl partition, int32_t temps) { ActualiseFacteursNuances(partition, temps); }

void CompteePauseSortie(void) { gNbPausesSortie++; }
static std::atomic<uint8_t> gRenduHorsLigne;

Boolean GetRenduEnCours(void) { return gRenduHorsLigne.load() != 0; }
void SetRenduEnCours(Boolean horsLigne) { gRenduHorsLigne = horsLigne ? 1 : 0; }

int32_t GetNbPausesSortie(void) { return gNbPausesSortie; }
int32_t GetNbRelancesSortie(void) { return gNbRelancesSortie; }
void RazCompteursSortie(void) { gNbPausesSortie = gNbRelancesSortie = 0; }

void CompteeRelanceSortie(void) { gNbRelancesSortie++; }
int32_t GetDelaiSortieMidi(void) { return GetRetardMidiMax() * 5; }

void PrepareCourbesPortees(PartitionHdl partition)
{
    FixeSortiesActivesCourbes(partition);
    ReinitDernieresValeursMidi(partition);
}
void ActualiseCourbesTemps(PartitionHdl partition, int32_t temps)
{
    EvalueCourbesPartition(partition, (uint32_t)(temps > 0 ? temps : 0));
}

Boolean RazChargementInstruments(PartitionHdl partition)
{
    RemetAZeroUtilisationsInstruments(partition);
    return true;
}

int32_t ValeurCourbePortee(PartitionHdl partition, PorteeHdl portee, OSType genre, int32_t valeur)
{
    return AppliqueValeurParametre(partition, portee, genre, valeur);
}

// Removes, last first, the staves whose link role satisfies the test.
static void SupprimePorteesSi(PartitionHdl partition, Boolean (*test)(uint32_t role))
{
    if (!partition)
        return;
    for (int16_t i = (int16_t)((*partition)->nbPortees - 1); i >= 0; i--)
        if (test((*(*partition)->portees[i])->dependance))
            SupprimePortee(partition, i, 0);
}

static Boolean EstGeneree(uint32_t role) { return role == 1 || role == 2 || role == 4 || role == 5 || role == 8; }
static Boolean EstTemporaire(uint32_t role) { return role == kRoleTemporaire; }

void SupprimePorteesGenerees(PartitionHdl partition) { SupprimePorteesSi(partition, EstGeneree); }

Boolean MetAJourPorteesParType(PartitionHdl partition, Boolean)
{
    if (partition && (*partition)->nbPortees > 0)
        (*partition)->porteesGenereesAJour[kAJourParType] = 1;
    return true;
}
void SupprimePorteesTemporaires(PartitionHdl partition) { SupprimePorteesSi(partition, EstTemporaire); }

// One hidden staff per percussion line, removed with the generated staves.
Boolean ConstruitPorteesInstrumentsDefaut(PartitionHdl partition) { return CreePorteesInstrumentsStandard(partition); }
