// User-sampled voices: a singer records (or imports) one sound for each
// phoneme fragment of a language, and the sung part of it becomes the
// spectra of that fragment in the singer's voice. This module holds the
// shared state of the recording dialogs (the current recording, its energy
// contour and selection, the room's noise spectrum, the singer's pitch, the
// status line and the options), the signal analysis over the toolbox FFT,
// the sound-file import, the automatic selection of the sung part and the
// analysis into fragment spectra. Every sample is 16-bit mono at 44100 Hz.
// Main thread only; the dialogs are modal and never nest.
#pragma once

#include "TeloTypes.h"

struct DateTimeRec;
struct DefFragment;
struct FragmentVoix;

enum {
    kListeStatutsSamples = 10006, // the status strings of the recording dialogs
    kTailleTexteStatut = 766,
    kTailleTrameEnveloppe = 1024,
    kPasEnveloppe = 256,          // a quarter of the frame
    kMinSelectionUtilisable = 2048,
    kFrequenceSamplesVoix = 44100,
};

// Status strings of list 10006.
enum {
    kStatutAvantEnregistrement = 1,
    kStatutEnregistrement = 2,
    kStatutPasAssezDeSon = 3,
    kStatutAnalyse = 5,
    kStatutRienUtilisable = 6,
    kStatutUtilisable = 7,
    kStatutValidation = 8,
    kStatutSequence = 9,
    kStatutEcouteReference = 10,
    kStatutEcouteEnregistrement = 11,
    kStatutEcouteSelection = 12,
    kStatutChoixFichier = 13,
    kStatutBruit = 14,
    kStatutNiveauBruit = 15,      // with the level
    kStatutBruitTropFort = 16,
    kStatutChanteNote = 17,       // with a number of seconds
    kStatutHauteurMesuree = 18,   // with the pitch in Hz
    kStatutHauteurImpossible = 19,
    kStatutTitreExemple = 20,     // with the example word
    kStatutQuestionBruit = 21,
    kStatutEntreeImpossible = 22,
};

// --- Module state ----------------------------------------------------------
// The current recording or imported sound, and the selected fragment's
// example word rendered by the current voice: sample records (SCVTDGIT.h)
// whose sample count is (handle size - 24) / 2; null when none.
extern Handle SampleSaisie;
extern Handle SampleReference;
// Energy contour of SampleSaisie: NbTramesEnveloppe entries, one every
// 256 samples over frames of TailleTrameEnveloppe (1024) samples; null
// when none was built.
extern int32_t *EnveloppeSample;
extern int16_t NbTramesEnveloppe;
extern int32_t TailleTrameEnveloppe;
// The selected part of SampleSaisie in samples; both -1 without selection.
extern int32_t DebutSelection, FinSelection;
// 1024 magnitudes of the room's noise, null or all zero when not measured.
extern float *SpectreBruit;
// The singer's pitch in Hz, 0 until measured or typed.
extern float FrequenceChanteur;
// The status line (UTF-8), empty when nothing is reported.
extern char TexteStatut[kTailleTexteStatut];
// 0 nothing recorded for the fragment, 1 a recording without usable
// selection, 2 a selection of at least 2048 samples.
extern int32_t EtatSaisie;
// Set when a validation moved on to the next fragment: the dialog then
// starts its record sequence by itself.
extern uint8_t EnchainementEnCours;
// Options kept for the life of the process.
extern uint8_t EnchainementAuto; // 1: after a validation go on to the next unsampled fragment
extern uint8_t ExporteSamples;   // 1: every recording is also written as a WAV file
extern int16_t NiveauEntree;     // input level in percent
extern uint16_t LangueEdition;   // language last edited

// The sample count of a record made by this module; 0 for null.
int32_t NbEchantillonsSample(Handle sample);
// The first sample of such a record.
int16_t *EchantillonsSample(Handle sample);
// Stops the audition, frees SampleSaisie and its contour and clears the
// selection.
void EffaceSampleSaisie(void);

// Status line: string `index` of list 10006, optionally with its "%d" (or
// "%s") replaced by a number or a text; 0 clears the line. Each change
// redraws the status item through the procedure the dialog installs.
void AfficheStatut(int16_t index);
void AfficheStatutNombre(int16_t index, int32_t nombre);
void AfficheStatutTexte(int16_t index, const char *texte);
int16_t GetNumeroStatut(void); // the string shown, 0 when cleared
void FixeRedessinStatut(void (*redessine)(void));

// --- Spectra and energy contour ---------------------------------------------
// Periodic Hann window, forward FFT, magnitudes of all N bins; the input is
// not changed.
void CalculeSpectre1024(const float *entree, float *sortie);
void CalculeSpectreHann(const float *entree, int16_t log2n, float *sortie);
// Window 1 triangle, 2 linear taper of 20 samples each end, 3 sine taper
// of 40, 4 Hann, other values none; magnitudes, or half the log of the
// power when `logarithme` is set.
void CalculeSpectreFenetre(const float *entree, int16_t log2n, int16_t fenetre, uint8_t logarithme, float *sortie);
// Real part of the inverse FFT of a real input.
void CalculeFFTInverseReelle(const float *entree, int16_t log2n, float *sortie);
// Builds the contour of the sample (null: 3 silent entries) without noise
// correction; the peak level 0..100 (100 also when memory fails).
int16_t MesureNiveauSample(Handle sample);
// The level of a contour peak.
int16_t NiveauCreteEnveloppe(int32_t crete);
// Builds the contour: noise spectrum subtracted when given, values scaled
// to 0..100000 when `normalise`, quiet frames set to 0 when `seuil`. The
// contour, or null when it could not be allocated.
int32_t *CalculeEnveloppeSample(Handle sample, uint8_t seuil, const float *bruit, uint8_t normalise);
// The scaling of the computed frames alone (frames 0..n-1 of `valeurs`).
void NormaliseEnveloppe(int32_t *valeurs, int32_t n, uint8_t seuil);

// --- Samples --------------------------------------------------------------
// SampleSaisie becomes a zeroed sample of `octets` data bytes (count 0).
Boolean NouveauSampleSaisie(int32_t octets);
// Reads a WAV or Ogg Vorbis file (by its name) into SampleSaisie as 16-bit
// mono at 44100 Hz; false when it could not be read (WAV faults reported).
Boolean LitFichierSample(const char *chemin);

// --- Selection of the sung part ---------------------------------------------
// Selects in SampleSaisie the part to keep for a fragment of the given kind
// (TypeLocalisation): true when the kind's rule succeeded.
Boolean SelectionAutomatique(int32_t classe);
// The longest voiced run of the contour between its first and last voiced
// frames (steps shared with the calibration): false when fewer than 44
// frames are voiced; otherwise the voiced range and the run, in frames.
struct RunVoise {
    int32_t premier, dernier; // first and last voiced frames
    int32_t debut, fin;       // the longest run
    int32_t debutInterne;     // start of the longest run that ends at a silent frame
};
Boolean ChercheRunVoise(RunVoise *run);

// --- Fragment spectra -------------------------------------------------------
// Rewrites the fragment from `nb` samples sung for the definition at the
// pitch (Hz); `bruit` is SpectreBruit or null.
void AnalyseSampleFragment(const DefFragment *definition, const int16_t *echantillons, int32_t nb,
                           const float *bruit, FragmentVoix *fragment, float hauteur);
// The destination gets an equal copy of the source's spectra and the alias
// definition's values.
void CopieFragmentAlias(const DefFragment *alias, FragmentVoix *destination, const FragmentVoix *source);

// --- Capture, calibration, recording and validation --------------------------
// The row of the fragment list being recorded, an index into the edited
// language's definitions (-1 none), and those definitions; set by the
// recording dialog.
extern int32_t LigneSelectionnee;
extern const DefFragment *DefinitionsEdition;
extern int32_t NbDefinitionsEdition;
// The working voice's fragments (FragmentVoix records) that validations
// rewrite; set by the recording dialog.
extern Handle FragmentsEdition;

// Captures `octets` bytes of 16-bit mono 44100 Hz input into SampleSaisie
// (already made that large), until they are all in or the mouse button is
// pressed; `progression` (or null) hears the bytes captured so far. False
// when the capture does not start.
Boolean CaptureSampleSaisie(int32_t octets, void (*progression)(int32_t captures, int32_t total));
// Adds to `somme` the 1024-point spectrum of each whole 1024-sample block
// of the sample ending before its last sample; the number of blocks.
int32_t AccumuleSpectreBruit(Handle sample, float *somme);
// The set-up's calibration: two seconds of the room's noise, then four of
// the singer's held note. A noise level of 100 asks `continuerMalgreBruit`
// (null: stop). True when the pitch was measured (FrequenceChanteur);
// false keeps the set-up open with the status line telling why.
Boolean CalibreVoix(Boolean (*continuerMalgreBruit)(void));
// The pitch typed in the manual settings, limited to 60..2000 Hz.
float LimiteFrequenceTapee(float hz);
// Length in bytes of a recording: the reference's data bytes (even) plus a
// second, or a second without reference.
int32_t LongueurEnregistrement(Handle reference);
// Records into SampleSaisie (exported when ExporteSamples is set); true
// when the capture ran.
Boolean EnregistreSample(void (*progression)(int32_t captures, int32_t total));
// The file name of an exported recording ("260305-140709 a_e.wav").
void NomExportSample(const DateTimeRec *date, const char *affichage, char *nom, size_t taille);
// The samples as written to an exported file: runs of at least 91 samples
// below 256 in magnitude become zeros, 100 at a time.
void PorteSilence(const int16_t *entree, int32_t n, int16_t *sortie);
// Writes SampleSaisie to the user's "Export/Samples Timbrelle" folder under
// the name for the date and the fragment; false when it could not (told).
Boolean ExporteSampleSaisie(const DateTimeRec *date, const char *affichage);
// Analyses the selection into the selected row's fragment of the working
// voice and, with EnchainementAuto, moves to the next fragment not sampled
// (LigneSelectionnee changed, EnchainementEnCours set); true when it moved.
Boolean ValideSample(void);
// --- Audition ----------------------------------------------------------------
// Plays samples debut .. fin - 1 of a sample record of this module (the
// whole record when debut < 0) once through the digital output's
// audition, stopping any audition under way; false when nothing could be
// played (an empty range among them). The audition plays a copy: the record may go meanwhile.
Boolean EcouteSampleVoix(Handle sample, int32_t debut, int32_t fin);
// True once the audition has played to its end (or none is under way).
Boolean EcouteSampleVoixFinie(void);
void ArreteEcouteSampleVoix(void);
// Plays as EcouteSampleVoix and waits for the end (or a mouse click).
void EcouteSampleVoixEntiere(Handle sample, int32_t debut, int32_t fin);

// Renders the selected row's example word with the voice (its fragments
// looked up by name) at FrequenceChanteur into SampleReference: the sum D
// of the word's durations (units of 44 samples) gives D x 44 samples; the
// synthesis never writes past them. False without a row or memory.
struct BaseVoix;
Boolean SynthetiseReference(const BaseVoix *voix);
