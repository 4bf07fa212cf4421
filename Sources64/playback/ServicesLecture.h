// Services the player calls that belong to parts of the engine and of the
// score model not built yet: level curves, effect marks, singing, the
// generated staves and the preferences the player reads. Each does the
// least the player needs and is replaced when its owner lands. Main thread, except
// where the clock step calls it.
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
#include "Preferences.h"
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
#include "JeuProvisoire.h"

// Levels at each clock step (the staves' loudness factors at a played
// time) and effect marks.
void ActualiseNiveauxLecture(PartitionHdl partition, int32_t temps);

// The PCM stream of the digital output is the ALSA driver's; pauses
// (PauseSortiePCM) and restarts (RelanceQueueMidi) are counted so that they
// can be followed.
void CompteePauseSortie(void);
Boolean EstExportAudioEnCours(void);
// Set while a rendering runs offline (an export or the offline note echo):
// the digital output then opens no PCM device.
void SetRenduHorsLigne(Boolean horsLigne);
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
// The playing fields of an element's attachment; false (none) until the
// attachments carry them.
Boolean GetJeuAttributsElement(PorteeHdl portee, const EltPortee *element, JeuAttributs *jeu);
// A value through the staff's (or the score's) curve of that kind at the
// present play time; unchanged while there are no such curves.
int32_t ValeurCourbePortee(PartitionHdl partition, PorteeHdl portee, OSType genre, int32_t valeur);
// Sets the staff's next pedal change at or after t (-1 when none).
void ChercheProchainePedale(PartitionHdl partition, PorteeHdl portee, int32_t t);

// Singing.
Boolean PrepareChantLecture(PartitionHdl partition, Boolean reprise);
// Marks the score's sung staves stale; true when it has some.
Boolean InvalideChantPartition(PartitionHdl partition);
Boolean EstChantActif(void);
void ArreteChanteur(void);

// Generated staves: removal is real, the builders report success.
void SupprimePorteesGenerees(PartitionHdl partition);
void SupprimePorteesTemporaires(PartitionHdl partition);
Boolean SynchronisePorteesAccordeons(PartitionHdl partition, Boolean drapeau, Boolean force);
Boolean GenereAccompagnementRythmes(PartitionHdl partition, Boolean drapeau);
Boolean ConstruitPorteesInstrumentsDefaut(PartitionHdl partition);
Boolean MetAJourPorteesParType(PartitionHdl partition, Boolean drapeau);
void ActualiseNomsAccordsPartition(PartitionHdl partition);

// Preferences read by the player.
Boolean GetPrefDefileNote(void);
