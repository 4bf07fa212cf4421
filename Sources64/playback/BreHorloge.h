// The player clock and the clock step: one output block advances the clock
// by tempo x kPasHorlogeParTempo ticks and plays one tick of the playing
// score, handing due notes to every staff's output driver. The clock step
// runs where its caller runs (the PCM filler on the timer thread inside the
// player lock, the MIDI clock task, or an offline exporter on the main
// thread); the idle routine and the service run on the main thread. An
// ordinary tick allocates nothing.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;

// Ticks per block at one quarter note per minute: 40320 x 220 / (60 x
// 44100), kept as this stored double.
extern const double kPasHorlogeParTempo;

void AvanceHorlogeLecture(void);
void JoueTickPartition(void);
// One block of the output filler's score work: advances the clock and plays
// one tick, unless the player is busy (an edit, a start or a stop is in
// progress) or nothing plays; false then, and the filler writes silence.
Boolean JoueBlocLecture(void);
void ServiceLecture(Boolean avecInterface);
void TacheLectureIdle(void);
// The interface's share of the playing services, on the main thread: the
// MIDI input's capture and the palettes' timers inside ServiceLecture(true),
// before the staves' idle routines; the play counter, the help balloon and
// the palettes' blinking at the end of each idle turn, in that order. Each
// is installed by the module it belongs to; one not installed is skipped.
enum ServiceInterfaceLecture : int16_t {
    kServiceCaptureMidi,
    kServiceMinuteriesPalettes,
    kServiceCompteurLecture,
    kServiceBulleAide,
    kServiceClignotementPalettes,
    kNbServicesInterfaceLecture
};
void InstalleServiceInterfaceLecture(ServiceInterfaceLecture service, void (*routine)(void));
Boolean FinAttenteEcoulee(void);
Boolean IdlePortees(void);
Boolean JoueTickExport(void);
// Ticks the MIDI file export advances per step.
void SetPasExport(double ticks);
void DemarreNotesDues(void);
void ArreteNotesDues(PorteeHdl portee, uint8_t drapeau);

double GetHorlogeLecture(void);
int32_t GetHorlogeLectureEntier(void);
int32_t GetPositionLecture(void);
int32_t GetDebutMesureHorloge(void);
int32_t GetTempsJoue(void);
void SetHorlogeLecture(double ticks);
int32_t GetTicksJouesTotal(void);
int32_t GetMsJouesTotal(void);
