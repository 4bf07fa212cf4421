// The voice base of a sung staff's job: loaded with the languages'
// fragments and fitted to the staff's voice preset; the analysis of a
// syllable's fragments and the fragment segments of a phrase, with its
// pauses and transitions. Main thread only.
#pragma once

#include "Darray.h"
#include "TeloTypes.h"

struct ParamVoix;
struct SyllabeChant;
struct TacheChant;

Boolean ChargeBaseVoix(TacheChant *tache, const ParamVoix *voix);
// Frees every fragment of the job's base; the count becomes 0.
void LibereBaseVoix(TacheChant *tache);
int32_t IndexFragmentBase(TacheChant *tache, const char *nom);
Boolean EstFragmentVoyelle(TacheChant *tache, const char *nom);
int32_t DureeFragmentNom(TacheChant *tache, const char *nom);
// Fills the syllable's frame counts and principal fragment; the note
// length in frames.
int32_t AnalyseSyllabe(TacheChant *tache, SyllabeChant *syllabe);
// Appends the segments of nb syllables; the phrase length in frames.
float ConstruitSegmentsPhrase(TacheChant *tache, SyllabeChant *premiere, int32_t nb, uint8_t pauseFinale,
                              Darray *segments, uint32_t *tramesEnPlus);
uint32_t AjoutePauseSegments(TacheChant *tache, Darray *segments, const SyllabeChant *syllabe, uint32_t trames);
uint32_t AjoutePauseFinale(TacheChant *tache, Darray *segments, const SyllabeChant *syllabe);
