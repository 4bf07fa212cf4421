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
