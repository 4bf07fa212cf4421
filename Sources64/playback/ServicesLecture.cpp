// The least of the engine and score-model services the player calls, until
// their owners exist: see the header. Nothing here allocates on the clock
// step's path.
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
#include "CourbesParamProvisoire.h"

#include <atomic>

// Link roles of generated staves: temporary staves, and the sources and
// roles rebuilt before every start.
enum { kRoleTemporaire = 3 };

static int32_t gNbPausesSortie;
static int32_t gNbRelancesSortie;

void ActualiseNiveauxLecture(PartitionHdl partition, int32_t temps) { ActualiseFacteursNuances(partition, temps); }

void CompteePauseSortie(void) { gNbPausesSortie++; }
static std::atomic<uint8_t> gRenduHorsLigne;

Boolean EstExportAudioEnCours(void) { return gRenduHorsLigne.load() != 0; }
void SetRenduHorsLigne(Boolean horsLigne) { gRenduHorsLigne = horsLigne ? 1 : 0; }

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

Boolean GetJeuAttributsElement(PorteeHdl portee, const EltPortee *element, JeuAttributs *jeu)
{
    (void)portee;
    (void)element;
    (void)jeu;
    return false;
}

int32_t ValeurCourbePortee(PartitionHdl partition, PorteeHdl portee, OSType genre, int32_t valeur)
{
    return AppliqueValeurParametre(partition, portee, genre, valeur);
}

void ChercheProchainePedale(PartitionHdl partition, PorteeHdl portee, int32_t t)
{
    (void)partition;
    (void)t;
    if (!portee)
        return;
    (*portee)->lecteur.tempsProchainePedale = -1;
    (*portee)->lecteur.valeurProchainePedale = -1;
}

Boolean PrepareChantLecture(PartitionHdl partition, Boolean reprise)
{
    (void)partition;
    (void)reprise;
    return true;
}

Boolean InvalideChantPartition(PartitionHdl partition)
{
    if (!partition)
        return false;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++)
        if (IsPorteeChantee((*partition)->portees[i]))
            return true;
    return false;
}

Boolean EstChantActif(void) { return false; }
void ArreteChanteur(void) {}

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
void SupprimePorteesTemporaires(PartitionHdl partition) { SupprimePorteesSi(partition, EstTemporaire); }

Boolean GenereAccompagnementRythmes(PartitionHdl partition, Boolean drapeau)
{
    (void)drapeau;
    return partition != nullptr;
}

// One hidden staff per percussion line, removed with the generated staves.
Boolean ConstruitPorteesInstrumentsDefaut(PartitionHdl partition) { return CreePorteesInstrumentsStandard(partition); }

// Marks the staves prepared; a score without staves keeps its flag.
Boolean MetAJourPorteesParType(PartitionHdl partition, Boolean drapeau)
{
    (void)drapeau;
    if (partition && (*partition)->nbPortees > 0)
        (*partition)->porteesGenereesAJour[kAJourParType] = 1;
    return true;
}

void ActualiseNomsAccordsPartition(PartitionHdl partition) { (void)partition; }

Boolean GetPrefDefileNote(void) { return true; }
