// The playback engine's surface seen by the score model: the player state
// embedded in every staff, the output driver table, the suspension counter
// that brackets edits of a playing score, and the driver installers. Main
// thread only; nothing plays until the player itself exists.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;
struct Instrument;
struct LecteurPortee;

// The nine operations of an output driver.
struct DriverSortie {
    OSType code;   // 'null', 'numr' or 'midi'; 0 when none is installed
    int32_t (*ouvre)(LecteurPortee *lecteur);
    void (*ferme)(LecteurPortee *lecteur);
    void (*joueNote)(LecteurPortee *lecteur, int16_t note, int16_t velocite);
    void (*arreteNote)(LecteurPortee *lecteur, int16_t note);
    void (*tick)(LecteurPortee *lecteur);
    void (*horloge)(LecteurPortee *lecteur);
    void (*controleur)(LecteurPortee *lecteur, int16_t numero, int16_t valeur);
    void (*programme)(LecteurPortee *lecteur);
    void (*libere)(PorteeHdl portee, LecteurPortee *lecteur, Instrument *slot);
};

// One note slot of a player state; all ones means idle.
struct EntreeLecteur {
    uint16_t note;
    uint16_t canal;
    uint32_t reserve;
    uint32_t fin;
};

enum { kNbEntreesLecteur = 1024 };

struct LecteurPortee {
    EntreeLecteur entrees[kNbEntreesLecteur];
    Instrument *instrument; // slot of the score's table; counted in its use count
    DriverSortie driver;
};

#pragma pack(push, 2)
// One segment of the play order, one per played bar.
struct EntreeOrdreJeu {
    int32_t debutJoue;      // start on the played timeline, ticks; sorted
    int32_t reserve;
    int32_t mesure;         // bar played
    uint32_t debutNote;     // start of that bar on the notated timeline
};

// A tempo change in the score's tempo table.
struct ChangementTempo {
    uint32_t tick;          // notated ticks
    float tempo;            // quarter notes per minute
};
#pragma pack(pop)
static_assert(sizeof(EntreeOrdreJeu) == 16, "a play-order segment is 16 bytes");

// The bar played at a position of the play order: the position itself
// without one, -1 past its end.
int32_t GetMesureSequence(PartitionHdl partition, int32_t position);
// Fills the play-order entries of `ordre` (the score's entry handle or one
// about to become it, `n` entries) from their bar numbers: the bar's start
// on the notated timeline and, running through the order, the start on the
// played timeline. A bar number outside the score is timed as the nearest
// bar and kept as it is.
void CompleteOrdreLecture(PartitionHdl partition, Handle ordre, int32_t n);
// Tempo in quarter notes per minute in force at a notated tick.
float GetTempoMoment(PartitionHdl partition, uint32_t tick);
// Records a tempo change at a tick in the score's tempo table, keeping it
// sorted; false when out of memory.
Boolean AjouteChangementTempo(PartitionHdl partition, uint32_t tick, float tempo);

// Edits of the playing score: the first suspension silences output, the last
// resumption restarts it at the same place.
void SuspendLecture(PartitionHdl partition);
void ReprendLecture(PartitionHdl partition);
int32_t GetNiveauSuspensionLecture(void);

Boolean EstPartitionJouee(PartitionHdl partition);
void StopLecture(int32_t flags, int32_t option);
void RafraichitLectureStaff(PartitionHdl partition);
void CalculePassagesMesures(PartitionHdl partition);
void RelanceSiJouee(PartitionHdl partition);
void DisposeDonneesOrdreJeuPortee(PorteeHdl portee);
void DisposeDonneesOrdreJeuPartition(PartitionHdl partition);
void DisposeTableTempos(PartitionHdl partition);

int32_t InstalleDriverNumerique(LecteurPortee *lecteur);
int32_t InstalleDriverMidi(LecteurPortee *lecteur);
int32_t InstalleDriverNul(LecteurPortee *lecteur);
// MIDI port index 0 to 2 for a 'midi' output whose port exists, else -1.
int16_t GetPortMidiInstrument(OSType sortie, int32_t port);

void LibereEchantillonsInstrument(Instrument *slot);
void InitZonesInstrument(Instrument *slot);
void InitMidiInstrument(Instrument *slot);
