// Stand-ins for the neighbours of the player's audio code (see the header).
// Every definition is weak: the module that owns the service replaces it.
#include "JeuProvisoire.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreDriverSortie.h"
#include "BreMetronome.h"
#include "Flux.h"
#include "Memory.h"
#include "Portees.h"
#include "SINSTRUM.h"
#include "ServicesLecture.h"
#include "TypesPortees.h"

#include <cstdio>
#include <cstring>

// Rebuilding the metronome staves first releases the playback state and removes the temporary
// staves, then finds or creates a drum instrument for each sound, adds a click and a bell staff,
// and sets the state up on them. When nothing calls for a metronome, the state is set up with null
// staves and the call still succeeds. After a false return the state has not been set up again.
#define PROVISOIRE __attribute__((weak))

enum { kRoleTemporaire = 3, kSonsBatterie = 20000 };

// ---- Metronome staves ----

static int16_t InstrumentMetronome(PartitionHdl partition, int16_t *instrument, int16_t hauteur, const char *nom)
{
    const int16_t i0 = *instrument;
    // The remembered index serves only while its slot is allocated and still plays the wanted
    // sound: after a pitch change from 76 to 77, sound 20076 no longer equals 20077 and the search
    // below runs.
    if (i0 >= 0 && i0 < (*partition)->nbInstruments && (*partition)->instruments[i0].alloue &&
        (*partition)->instruments[i0].numeroSon == kSonsBatterie + hauteur)
        return i0;
    int16_t i = ChercheInstrumentParSon(partition, kSonsBatterie + hauteur);
    if (i < 0)
        i = CreeInstrument(partition, kSonsBatterie + hauteur, nom, 0);
    *instrument = i;
    return i;
}

static PorteeHdl CreePorteeMetronome(PartitionHdl partition, const char *nom, int16_t instrument)
{
    PorteeHdl p = CreePorteeSimple(partition, kPorteeBatterie, 0);
    if (!p)
        return nullptr;
    (*p)->dependance = kRoleTemporaire;
    snprintf((*p)->nom, sizeof (*p)->nom, "%s", nom);
    (*p)->indexInstrument = instrument;
    (*p)->lectureActive = (*p)->audible = 1;
    return p;
}

PROVISOIRE Boolean ConstruitPorteesMetronome(PartitionHdl partition)
{
    if (!partition)
        return false;
    LibereEtatLecture();
    SupprimePorteesTemporaires(partition);
    ReglagesMetronome *r = GetReglagesMetronome(partition);
    // Without a metronome or a count-in to play, no staff is needed.
    if (!r->actif && !EstDecompteActif() && GetPrefMesuresMetronomeBoucle() <= 0) {
        InitEtatLecture(partition, nullptr, nullptr);
        return true;
    }
    const int16_t ic = InstrumentMetronome(partition, &r->instrumentClic, r->hauteurClic, "Metronome Click");
    // Fetched again, as the call above may have added an instrument to the score.
    r = GetReglagesMetronome(partition);
    const int16_t ib = InstrumentMetronome(partition, &r->instrumentCloche, r->hauteurCloche, "Metronome Bell");
    if (ic < 0 || ib < 0)
        return false;
    PorteeHdl clic = CreePorteeMetronome(partition, "Metronome Click", ic);
    PorteeHdl cloche = clic ? CreePorteeMetronome(partition, "Metronome Bell", ib) : nullptr;
    // If the click staff was made but the bell was not, the click is removed too, so no half pair
    // stays in the score.
    if (!clic || !cloche) {
        SupprimePorteesTemporaires(partition);
        return false;
    }
    InitEtatLecture(partition, clic, cloche);
    AppliqueReglagesMetronome(partition);
    return true;
}
