// Services the player calls from the engine and the score model: levels,
// output counters, curves, instruments and the generated staves. Main
// thread, except where the clock step calls them.
#pragma once

#include "AlsaSeqMidi.h"
#include "AlsaSortiePCM.h"
#include "BreNuances.h"
#include "BreOrdreJeu.h"
#include "BreExpansion.h"
#include "BreTempo.h"
#include "BreAutomation.h"
#include "BreCanalEffets.h"
#include "BreMarquesEffets.h"
#include "PreferencesGenerales.h"
#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;
struct LecteurPortee;
struct EltPortee;
struct ConfigNumerique;
struct Instrument;
struct JeuAttributs;

// The heard position, the metronome, the audition and the audio tracks
// have their own modules; their callers reach them through this header.
#include "BreAudition.h"
#include "BreMetronome.h"
#include "BrePistesJeu.h"
#include "BrePositionEntendue.h"

// Levels at each clock step (the staves' loudness factors at a played
// time) and effect marks.
void ActualiseNiveauxLecture(PartitionHdl partition, int32_t temps);

// The PCM stream of the digital output is the ALSA driver's; pauses
// (PauseSortiePCM) and restarts (RelanceQueueMidi) are counted so that they
// can be followed.
void CompteePauseSortie(void);
Boolean GetRenduEnCours(void);
// Set while a rendering runs offline (an export or the offline note echo):
// the digital output then opens no PCM device.
void SetRenduEnCours(Boolean horsLigne);
// Output pauses and restarts since the last reset.
int32_t GetNbPausesSortie(void);
int32_t GetNbRelancesSortie(void);
void RazCompteursSortie(void);

// Restarts of the MIDI queues are counted with the pauses.
void CompteeRelanceSortie(void);
// The MIDI output delay in milliseconds.
int32_t GetDelaiSortieMidi(void);

// Score model: curves, attachments, instruments, pedals.
void PrepareCourbesPortees(PartitionHdl partition);
void ActualiseCourbesTemps(PartitionHdl partition, int32_t temps);
Boolean RazChargementInstruments(PartitionHdl partition);
// A value through the staff's (or the score's) curve of that kind at the
// present play time; unchanged while there are no such curves.
int32_t ValeurCourbePortee(PartitionHdl partition, PorteeHdl portee, OSType genre, int32_t valeur);

// Generated staves: removal is real, the builders report success.
void SupprimePorteesGenerees(PartitionHdl partition);
// Marks the staves prepared (a score without staves keeps its flag); 1.
Boolean MetAJourPorteesParType(PartitionHdl partition, Boolean drapeau);
void SupprimePorteesTemporaires(PartitionHdl partition);
Boolean SynchronisePorteesAccordeons(PartitionHdl partition, Boolean drapeau, Boolean force);
Boolean ConstruitPorteesInstrumentsDefaut(PartitionHdl partition);
