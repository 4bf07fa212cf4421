// Dynamics level curves: the level and hairpin records of each staff laid
// along the played timeline (repeats and jumps taken) as a per-staff curve
// of loudness in percent, octave marks applied to the played pitch, the
// baking of the curve into note velocities and the defaults of new dynamics
// records. Built on the main thread (inside SuspendLecture for a playing
// score); the player's clock step reads the curves.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;
struct DynamiquePortee;

#pragma pack(push, 2)
// One entry of a staff's level curve, sorted by start, one per start.
struct EntreeCourbeNuance {
    int32_t source;         // the record that made it (staff << 16 | index), for identity only
    uint8_t retour;         // 1: where the record stops acting (a pass outside its mask)
    uint8_t relatif;
    int32_t debut;          // played ticks
    int32_t fin;
    int16_t niveau;         // percent
    int16_t niveauFin;
};
#pragma pack(pop)

enum { kNbNiveauxNuances = 15 };

void RecalculeCourbesNuances(PartitionHdl partition);
void ConstruitCourbeNuancesPortee(PartitionHdl partition, PorteeHdl portee, Boolean toutePartition);
void AjouteCourbeNuance(PartitionHdl partition, PorteeHdl portee, DynamiquePortee *nuance);
void TransposeOctaveNuance(PartitionHdl partition, PorteeHdl portee, const DynamiquePortee *nuance, int16_t octaves);
// The pitch an element sounds at: its played pitch (octave marks applied,
// set by RecalculeCourbesNuances), or its pitch when the played pitch is
// not an octave shift of it (an element made or edited since).
struct EltPortee;
int16_t HauteurJoueeElement(const EltPortee *element);
void DisposeCourbeNuancesPortee(PorteeHdl portee);
void DisposeCourbesNuances(PartitionHdl partition);

// Loudness factor at a played time (1.0 without curve).
float GetFacteurNuancePortee(PorteeHdl portee, int32_t temps);
void ActualiseFacteursNuances(PartitionHdl partition, int32_t temps);
int16_t AppliqueCourbeVelocite(PorteeHdl portee, int16_t velocite, int32_t temps);
int16_t GetNiveauNuanceAuTemps(PorteeHdl portee, int32_t temps);
// The same for a run of calls at times that do not go back, on a staff
// whose records are only added to meanwhile (an import reading its marks):
// each call carries on the walk where `suite` left it instead of starting
// again at the first record. Any other call starts afresh.
struct SuiteNiveauNuance {
    PorteeHdl portee = nullptr;
    Handle nuances = nullptr;
    int16_t k = 0;         // the first record the walk has not passed
    int16_t niveau = -1;   // the level of the records passed
    int32_t temps = 0;
    int32_t debutDernier = 0, genreDernier = 0; // the last record passed, to know it again
};
int16_t GetNiveauNuanceAuTempsSuite(PorteeHdl portee, int32_t temps, SuiteNiveauNuance *suite);

void FixeNuancesPortee(PartitionHdl partition, PorteeHdl portee);
void FixeNuancesPartition(PartitionHdl partition);
void AppliqueEtSupprimeNuancesPortee(PartitionHdl partition, PorteeHdl portee);
void AppliqueEtSupprimeNuancesPartition(PartitionHdl partition);
void SetVelociteElement(PorteeHdl portee, int32_t i, int16_t velocite);
int16_t GetVelociteElement(PorteeHdl portee, int32_t i);

// The level table (kinds 3..17), from the preferences.
void SetNiveauNuance(int16_t index, int16_t niveau);
int16_t GetTypeNuanceNiveau(int16_t niveau);
int16_t GetNiveauDefautNuance(int32_t genre);
void InitObjetNuance(DynamiquePortee *nuance, int32_t genre);
void RetablitDefautsNuance(DynamiquePortee *nuance);
void GetIntervalleElementsNuance(PorteeHdl portee, const DynamiquePortee *nuance, int32_t *premier, int32_t *fin);
Boolean PorteeRecoitNuances(PorteeHdl portee);
void NotifieChangementNuances(PartitionHdl partition);
// For documents older than the native format's version 2304: restates, as
// a level record "($X)", the level in force where a jump lands after bars
// that change the level.
void AjouteNuancesAuxRenvois(PartitionHdl partition);
