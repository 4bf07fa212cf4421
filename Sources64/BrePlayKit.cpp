// Stand-ins of the player for the score model: nothing plays yet, so the
// suspension bracket only counts, drivers record their kind, and sample
// handles are released as the sound code would. Main thread only.
#include "BrePlayKit.h"
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "Memory.h"
#include "Portees.h"
#include "SINSTRUM.h"
#include "TempoMaps.h"

#include <cstring>

// Maintains the playback data attached to a score: play order, tempo table, sample handles and the
// driver record of each staff player. CompleteOrdreLecture derives start times from the bar
// numbers of a play order, and GetMesureSequence looks bars up in it. AjouteChangementTempo keeps
// the tempo table sorted, which the scan in GetTempoMoment depends on. Suspension is a single
// counter for the whole program, whichever score is passed.
static int32_t gNiveauSuspension;

void SuspendLecture(PartitionHdl partition)
{
    (void)partition;
    gNiveauSuspension++;
}

void ReprendLecture(PartitionHdl partition)
{
    (void)partition;
    // A resume without a matching suspend is ignored, so the level does not go below zero.
    if (gNiveauSuspension > 0)
        gNiveauSuspension--;
}

int32_t GetNiveauSuspensionLecture(void) { return gNiveauSuspension; }

Boolean EstPartitionJouee(PartitionHdl partition)
{
    (void)partition;
    return false;
}

void StopLecture(int32_t flags, int32_t option)
{
    (void)flags;
    (void)option;
}

void RafraichitLectureStaff(PartitionHdl partition) { (void)partition; }
void CalculePassagesMesures(PartitionHdl partition) { (void)partition; }
void RelanceSiJouee(PartitionHdl partition) { (void)partition; }

void DisposeDonneesOrdreJeuPortee(PorteeHdl portee)
{
    if (!portee)
        return;
    // Cleared so that a second call does not dispose the same handle again.
    DisposeHandleMem((*portee)->donneesOrdreJeu);
    (*portee)->donneesOrdreJeu = nullptr;
}

void DisposeDonneesOrdreJeuPartition(PartitionHdl partition)
{
    if (!partition)
        return;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++)
        DisposeDonneesOrdreJeuPortee((*partition)->portees[i]);
}

void DisposeTableTempos(PartitionHdl partition)
{
    if (!partition)
        return;
    DisposeHandleMem((*partition)->tableTempos);
    (*partition)->tableTempos = nullptr;
}

static int32_t InstalleDriver(LecteurPortee *lecteur, OSType code)
{
    if (!lecteur)
        return 0;
    // All operations are left null and only the code tells the kinds apart, so a pointer must be
    // tested before it is called. The player's note slots and instrument are not touched.
    memset(&lecteur->driver, 0, sizeof lecteur->driver);
    lecteur->driver.code = code;
    return 1;
}

int32_t InstalleDriverNumerique(LecteurPortee *lecteur) { return InstalleDriver(lecteur, TELO_FOURCC('n', 'u', 'm', 'r')); }
int32_t InstalleDriverMidi(LecteurPortee *lecteur) { return InstalleDriver(lecteur, TELO_FOURCC('m', 'i', 'd', 'i')); }
int32_t InstalleDriverNul(LecteurPortee *lecteur) { return InstalleDriver(lecteur, TELO_FOURCC('n', 'u', 'l', 'l')); }

int16_t GetPortMidiInstrument(OSType sortie, int32_t port)
{
    // No MIDI port exists until the sequencer driver is built.
    (void)sortie;
    (void)port;
    return -1;
}

void LibereEchantillonsInstrument(Instrument *slot)
{
    if (!slot)
        return;
    for (int t = 0; t < 4; t++)
        for (int z = 0; z < kNbZonesInstrument; z++) {
            DisposeHandleMem(slot->modele.echantillons[t][z]);
            // The pointers are cleared along with the handles, so the slot can be released again
            // or refilled.
            slot->modele.echantillons[t][z] = nullptr;
        }
    slot->echantillonsCharges = 0;
}

void InitZonesInstrument(Instrument *slot)
{
    for (int z = 0; z < kNbZonesInstrument; z++) {
        ZoneEchantillon &zone = slot->modele.zones[z];
        zone.limite = 9999;
        zone.valeurs[0] = zone.valeurs[1] = zone.valeurs[2] = 0;
        zone.decalage = 0;
        // The sample pointers are overwritten without being disposed. A slot that holds samples
        // must go through LibereEchantillonsInstrument first, or their handles are lost.
        for (int t = 0; t < 4; t++)
            slot->modele.echantillons[t][z] = nullptr;
    }
    memset(&slot->effets, 0, sizeof slot->effets);
}

void InitMidiInstrument(Instrument *slot)
{
    slot->programmeMidi = 0;
    slot->selectionBanque = 0;
    slot->banque = 0;
}

int32_t GetMesureSequence(PartitionHdl partition, int32_t position)
{
    if (!partition)
        return position;
    const Partition *p = *partition;
    // Without repeats the order is ignored even if one exists, and the position comes back
    // unchecked. With an order playing bars 0, 1, 0, 1, 2, position 3 gives bar 1 and position 5
    // gives -1.
    if (p->nbRenvois == 0 || !p->ordreJeu || p->nbOrdreJeu <= 0)
        return position;
    if (position < 0 || position >= p->nbOrdreJeu)
        return -1;
    return ((EntreeOrdreJeu *)*p->ordreJeu)[position].mesure;
}

void CompleteOrdreLecture(PartitionHdl partition, Handle ordre, int32_t n)
{
    if (!partition || !ordre)
        return;
    // The count is cut to what the handle can hold, so the loop cannot write past its end.
    const int32_t place = GetTailleHandle(ordre) / (Size)sizeof(EntreeOrdreJeu);
    if (n > place)
        n = place;
    const int32_t dernier = (*partition)->nbMesures > 0 ? (*partition)->nbMesures - 1 : 0;
    uint32_t joue = 0;
    for (int32_t i = 0; i < n; i++) {
        int32_t mesure = ((EntreeOrdreJeu *)*ordre)[i].mesure;
        // Only this local copy is clamped; the entry keeps its own number. In a score of 10 bars,
        // bar 12 is timed as bar 9.
        mesure = mesure < 0 ? 0 : mesure > dernier ? dernier : mesure;
        const uint32_t debut = GetDebutMesure(partition, mesure);
        const int32_t duree = GetDureeMesure(partition, (int16_t)mesure);
        // The address is taken after the two timing calls, so a move of the block during them
        // would do no harm.
        EntreeOrdreJeu *e = &((EntreeOrdreJeu *)*ordre)[i];
        e->debutJoue = (int32_t)joue;
        e->reserve = 0;
        e->debutNote = debut;
        // For bars 0, 1, 0 lasting 1000 and 500 ticks, the played starts are 0, 1000, 1500 and the
        // notated ones 0, 1000, 0. A duration of zero or less adds nothing, so the played starts
        // do not step back.
        joue += duree > 0 ? (uint32_t)duree : 0u;
    }
}

float GetTempoMoment(PartitionHdl partition, uint32_t tick)
{
    if (!partition)
        return 120.0f;
    const Partition *p = *partition;
    // The fraction counts in 65535ths: 120 with a fraction of 32768 is about 120.5.
    float tempo = (float)p->tempo + (float)p->tempoFraction / 65535.0f;
    if (tempo <= 0)
        tempo = 120.0f;
    if (p->tableTempos) {
        int32_t n = GetTailleHandle(p->tableTempos) / (Size)sizeof(ChangementTempo);
        const ChangementTempo *c = (const ChangementTempo *)*p->tableTempos;
        // The last change at or before the tick wins, and the scan stops at the first later one,
        // so the table must be sorted. A change exactly at the tick already applies.
        for (int32_t k = 0; k < n && c[k].tick <= tick; k++)
            tempo = c[k].tempo;
    }
    return tempo;
}

Boolean AjouteChangementTempo(PartitionHdl partition, uint32_t tick, float tempo)
{
    if (!partition)
        return false;
    if (!(*partition)->tableTempos) {
        Handle h = NewHandleMem(0, TELO_FOURCC('T', 'm', 'p', 'o'));
        if (!h)
            return false;
        (*partition)->tableTempos = h;
    }
    Handle h = (*partition)->tableTempos;
    // Counted before the append, so n is also the index of the new last entry.
    int32_t n = GetTailleHandle(h) / (Size)sizeof(ChangementTempo);
    ChangementTempo nouveau = {tick, tempo};
    if (!TeloAppendPtrToHandle(&nouveau, h, sizeof nouveau))
        return false;
    // Read again after the append, which may have moved the block.
    ChangementTempo *c = (ChangementTempo *)*h;
    int32_t k = n;
    // Moves later changes up to open a gap. Adding tick 960 to 0, 960, 1920 shifts only 1920 and
    // puts the new entry at index 2. Equal ticks keep their order of arrival, so in GetTempoMoment
    // the newest one wins.
    while (k > 0 && c[k - 1].tick > tick) {
        c[k] = c[k - 1];
        k--;
    }
    c[k] = nouveau;
    LibereTempoMaps(partition);
    return true;
}
