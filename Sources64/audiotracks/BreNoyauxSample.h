// The sample editor's numeric kernels: seamless loop search and crossfade,
// decay measurement, level ramp and copy-back on a 16-bit 44100 Hz working
// copy (a sample record: header then frames), and the pitch measurement and
// retuning of a sample. Pure computations on records; main thread.
#pragma once

#include "TeloTypes.h"

enum {
    kFenetrePeriode = 2696,      // frames PeriodeFondamentale reads
    kLongueurMaxBoucle = 32767,  // a loop search range is cut to this
    kMaxRateDecroissance = 5000
};

// The length in frames of one period of the copy's root key (read as a
// signed byte) at 44100 Hz.
int32_t PeriodeRacine(Handle copie);

// Finds a loop between falling zero crossings of frames s..e-1 of the copy
// whose two periods around each end match best (a later pair wins a tie).
// False when the range is shorter than one root period; an empty loop at s
// when there is no pair.
Boolean ChercheBoucle(Handle copie, int32_t debut, int32_t fin, int32_t *debutBoucle, int32_t *finBoucle);
// The same search; with `arretPrecoce` false every pair's difference is
// summed in full, which finds the same loop more slowly (the yardstick of
// the benchmark).
Boolean ChercheBoucleSommes(Handle copie, int32_t debut, int32_t fin, int32_t *debutBoucle, int32_t *finBoucle,
                            Boolean arretPrecoce);
// How fast the sound decays inside the range and after it, 0..5000 each;
// writes nothing when the copy holds no more than four root periods.
void MesureDecroissance(Handle copie, int32_t debut, int32_t fin, int16_t *premier, int16_t *second);
// Bends the level linearly from full at `debut` to `pourcent` % at `fin`
// and back towards full at the end of the copy.
void AppliqueRampeNiveau(Handle copie, int32_t debut, int32_t fin, int32_t pourcent);
// Crossfades the seams of the loop debut..fin over `pourcent` % of the
// shorter of the loop and half its start, at least 2 frames, never more
// frames than lie before the loop start or inside the loop.
void FonduBoucle(Handle copie, int32_t debut, int32_t fin, int32_t pourcent);
// Brings a processed working copy back into `cible` at the target's own
// depth and rate; its keys, loop and rate stay. The target is left intact
// when the conversion back fails.
void RecopieSampleTraite(Handle copie, Handle cible);

// The period in frames (with a fraction) of kFenetrePeriode consecutive
// 16-bit frames at 44100 Hz, by average magnitude difference over lags
// 11..1347.
float PeriodeFondamentale(const int16_t *fenetre);
// The pitch in Hz of the sample between the two frame positions (at the
// sample's own rate), 0 when it cannot be measured.
float DetecteFrequenceSample(Handle sample, int32_t debut, int32_t fin);

// Note numbers, possibly fractional, and their frequencies.
double FrequenceNote(double note);
double NoteFrequence(double frequence);
// A note's text: the nearest note's name, then "+12%" or "-12%" in
// hundredths of a semitone when it deviates. texte holds 32 bytes.
void FormateNoteEtCents(double note, char *texte);
// A note name with an optional "+c" or "-c" in hundredths; -1 plus or minus
// the deviation when the name is not valid.
double LitNoteEtCents(const char *texte);

// The two sides of the tuning dialog: nominal from the root key, measured
// from the sample (raised by whole multiples to at least three quarters of
// the nominal pitch).
struct AccordSample {
    double periodeMesuree, periodeNominale; // frames at the sample's rate
    double frequenceMesuree, frequenceNominale;
    char noteMesuree[32], noteNominale[32];
};
void PrepareAccordSample(Handle sample, float frequenceDetectee, AccordSample *accord);
// The measured pitch as the dialog shows it from a detected one.
double FrequenceMesureeAffichee(double detectee, double nominale);
// Resamples the frames so that the measured pitch moves to the nominal
// one: ratio = measured / nominal; the loop follows, the rate and root key
// stay. False (and nothing changed) when a frequency is 0 or memory is short.
Boolean AccordeSample(Handle sample, double frequenceMesuree, double frequenceNominale);
// Runs the tuning dialog (1158) on the sample's selection; true when it
// ended with OK, the sample then resampled when both frequencies are set.
Boolean DialogueAccordSample(Handle sample, int32_t debut, int32_t fin);
