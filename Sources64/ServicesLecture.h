// Services the player calls that belong to parts of the engine and of the
// score model not built yet: the position rings, the metronome, the play
// order, level curves, lead-in, the MIDI output, singing and the generated staves. Each does the least the player
// needs (identity play order, level factor 1.0, lead-in 0, no metronome, no
// sound device) and is replaced when its owner lands. Main thread, except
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

// Position rings.
void InitAnneauxLecture(void);
void LibereAnneauxLecture(void);
// The heard play time: the integer position until the rings exist.
int32_t GetTempsLectureEntendu(void);
// A play-position sample at a tick, taken by the block filler; nothing is
// recorded until the rings exist.
void EnregistreEchantillonsLecture(uint32_t tick);
// The levels a staff's sounding notes imply (0 until the rings exist).
void CalculeNiveauPortee(PorteeHdl portee, int16_t *gauche, int16_t *droite);

// Note audition: the real-time step run for a block without a score (no
// audition notes yet).
void TacheAuditionSortie(uint32_t tick);

// Audio tracks of audio staves: none are played yet (no block mixed, no
// restart needed).
Boolean MixePisteJeu(int16_t piste, int16_t gain, int16_t decalage);
void PreparePisteJeu(int16_t piste, int32_t temps);

// Metronome and count-in.
void SetMesuresDecompte(int16_t mesures);
int16_t GetMesuresDecompte(void);
Boolean EstDecompteActif(void);
void PrepareTempsMetronome(PartitionHdl partition, int32_t mesure, int32_t temps, Boolean decompte);
// False when the time lies past the events' table: a count-in is then over.
Boolean JoueTempsMetronome(PartitionHdl partition, int32_t temps, Boolean boucle);


// Levels at each clock step (the staves' loudness factors at a played
// time) and effect marks.
void ActualiseNiveauxLecture(PartitionHdl partition, int32_t temps);

// The PCM stream of the digital output is the ALSA driver's; pauses
// (PauseSortiePCM) and restarts (RelanceQueueMidi) are counted so that they
// can be followed.
void CompteePauseSortie(void);
Boolean EstExportAudioEnCours(void);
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
void ActualiseAttributsJeuPartition(PartitionHdl partition);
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
Boolean ConstruitPorteesMicrotonales(PartitionHdl partition, Boolean drapeau);
Boolean MetAJourPorteesParType(PartitionHdl partition, Boolean drapeau);
Boolean ConstruitPorteesMetronome(PartitionHdl partition);
void ActualiseNomsAccordsPartition(PartitionHdl partition);

// Preferences read by the player.
int16_t GetPrefMesuresMetronomeBoucle(void);
Boolean GetPrefDefileNote(void);
