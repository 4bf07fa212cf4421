// Sung-track rendering: each sung staff gets a stream "Chant" of 16-bit
// mono samples at 44,100 Hz as long as the song as played, and a rendering
// job that fills it a step at a time (about 2000 samples a job a step),
// mixing the job's singers in one shared buffer. Steps run on the main
// thread before playback and on the timer thread during it, each inside the
// audio-data lock; the timer thread only sets requests (palette redraw, the
// lag question) that the main thread carries out.
#pragma once

#include "TeloTypes.h"

#include <stdint.h>

struct SDoc;
struct Portee;
typedef Portee **PorteeHdl;
struct SegmentChant;
struct TacheChant;

enum { kEchantillonsEtapeChant = 2000, kFrequenceChant = 44100 };

// Renders one staff: a fresh stream and a job; the job's singer count, 0
// when none was made.
int16_t RenduChantPortee(SDoc *doc, PorteeHdl portee, Boolean zoneSeule);
// One step: true when some job advanced, false when every job is finished.
Boolean AvanceSyntheseChant(Boolean interactif);
// A step when the mix buffer exists and the jobs are ready; else false.
Boolean ServiceSyntheseChant(Boolean interactif);
// Some job still has segments to synthesise.
Boolean EstChantARendre(void);
// Frees the jobs when there are any (the playback stop).
void TermineSyntheseChant(void);
// Frees every job with its singers' records and segments, and the mix buffer.
void LibereTachesChant(void);
// The mix buffer for the current jobs; false when it cannot be allocated.
Boolean AlloueTamponChant(void);
Boolean EcritFluxChant(TacheChant *tache, const int16_t *echantillons, int32_t n);
void EcritSilenceChant(TacheChant *tache, uint32_t trames);
// Writes a segment's silence before it at the job's position, ending with a
// breath of the voice's "ASP" fragment when there is room.
void RenduSilenceSegment(const SegmentChant *segment, TacheChant *tache, uint32_t trames);

// The module state shared with the playback entry.
Boolean EstTamponChantAlloue(void);
void SetChantPret(Boolean pret);
Boolean EstChantPret(void);
Boolean EstSyntheseChantEnCours(void);
void SetEchantillonDebutChant(uint32_t echantillon);
uint32_t GetEchantillonDebutChant(void);
// The number of jobs and job i (null past the end).
int32_t GetNbTachesChant(void);
TacheChant *GetTacheChant(int32_t i);
// The singer's progress while it renders: job 0's segments done and in
// all, the play length in ticks and the staff it renders. False while the
// job list is empty (nothing rendered since playback stopped).
struct ProgressionChant {
    int32_t faits;
    int32_t total;
    int32_t dureeLecture;
    PorteeHdl portee;
};
Boolean GetProgressionChant(ProgressionChant *progression);

// The speech voice kind that looks for the voice's name first.
enum { kRechercheVoixNom = 3 };
// The 1-based system speech voice for a staff's speech settings (voice
// kind, name, language, gender code, -1 any): with kind 3 the voice of
// that name, language and gender first; then the first of that language
// and gender; then the first of that language; then the first voice; 1
// when the system has none.
int16_t ChoisitVoixParole(int16_t genreVoix, const char *nom, const char *langue, int16_t genre);

// The requests the timer thread left: redraws the singer palette and asks
// whether deferred start should be switched off. Main thread.
void TraiteDemandesChant(void);
