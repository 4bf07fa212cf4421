// The singer's side of a sung staff: the voice parameters record of each
// staff (`ParamVoix`, tag 'vxcf'), the default voice that new records copy,
// the staff's list of reshaped voice fragments with their packed spectra, and
// the singer block that the native score file keeps inside each staff
// record. Main thread only (the default voice and the current file are
// process-wide).
#pragma once

#include "TeloTypes.h"

struct BaseVoix;
struct Portee;
typedef Portee **PorteeHdl;

enum {
    kTailleIdFragment = 10,
    kTailleNomFragment = 64,
    kNbTramesFormants = 22,
    kValeursParTrame = 9,
    kValeursTramesFormants = kNbTramesFormants * kValeursParTrame, // 198
    kTailleImageIcone = 1024,
    kTailleMasqueIcone = 2048,
    kTaillePhonemeSansParole = 200,
};

// One reshaped voice fragment. A spectral fragment (formant-frame flag
// clear) owns its spectra block: NbSpectre rows of TailleSpectre f32 values
// in a pointer block of its own. Lists of fragments live in handles whose
// entry count is their size over sizeof(FragmentVoix).
struct FragmentVoix {
    char ID[kTailleIdFragment];
    char Nom[kTailleNomFragment];
    int32_t Poids;
    float Duree;
    int32_t TypeFrag;
    uint8_t modifie;          // 1 on a fragment from a staff's list
    uint8_t octetEcriture;    // cleared when the voice file is written
    uint8_t tramesFormants;   // 1: trames holds the frames, no spectra
    float trames[kValeursTramesFormants];
    int16_t BeginTrans;
    int16_t EndTrans;
    int16_t NoiseRatio;
    float PowerStart;
    float PowerMax;
    float CloseLips;
    int16_t NbSpectre;
    int16_t StepLength;       // 256 when not given
    int16_t TailleSpectre;
    float *spectres;          // owned spectra block, null when none
};

struct ParamVoix {
    float timeShiftMax;
    float PitchAttaque;
    float RangeVelociteNotes;
    float F0_Jitter_max, F0_Jitter_vitesse, etatJitterF0;
    float F1_Jitter_max, F1_Jitter_vitesse, etatJitterF1;
    float F2_Jitter_max, F2_Jitter_vitesse, etatJitterF2;
    float volume_Jitter_max, volume_Jitter_vitesse, etatJitterVolume;
    float etatMoteur;
    float F0_Drift_pourcentNoteStableMontee;
    float F0_Drift_pourcentNoteStableDescente;
    float F0_Drift_maxDuree, F0_Drift_minDuree;
    float etatDrift[3];
    float enveloppe_coeff_max, enveloppe_coeff_consonne, enveloppe_coeff_sustain, enveloppe_coeff_weak;
    float enveloppe_attaque_consonne, enveloppe_attaque_voyelle, enveloppe_chute, enveloppe_relache;
    float F0_Vibrato_freqMinVibrato;
    float F0_Vibrato_ratioVibratoFrequence;
    float F0_Vibrato_delaiAvantVibrato;
    float F0_Vibrato_dureeMonteeVibrato;
    float F0_Vibrato_puissanceVibrato;
    float F0_Vibrato_ratioPuissanceFrequenceVibrato;
    int16_t SingingFormantDureeMontee, SingingFormantSharpness, SingingFormantPower;
    float amplificationVoix;
    float coeffF1, coeffF2, coeffF3, coeffF4, coeffF5, coeffF6;
    float graveAigu;
    float open_ratio;
    float clipping;
    Handle fragments;          // FragmentVoix records, or null
    int16_t DureeMinSilence;   // tens of milliseconds
    uint8_t TailleChoeur;      // 1 = solo
    uint8_t DephasageChoeur;
    uint8_t voixEssai;         // 1 only in the fragment editor's test record
    int16_t decalageOctave;
    int16_t decalageDemiTon;
    // The icon group, one contiguous block.
    int16_t valeurIcone;
    uint8_t imageIcone[kTailleImageIcone];
    uint8_t masqueIcone[kTailleMasqueIcone];
    uint16_t finIcone;
    char PhonemeSansParole[kTaillePhonemeSansParole];
    Rect rectPalette;
    uint16_t valeurTrame;
    uint32_t reserve;
    uint32_t empreinte[4];     // MD5 of the fragment list, all 0 until computed
};

// --- Default voice -------------------------------------------------------
// The singer's start-up: reads the singer languages, stores the built-in
// values in the default voice, checks the singer's resource files (missing
// ones are reported and switch singing off, ones older than the program
// needs are warned about once), reads ":Default:Std voice.prv" into the
// default voice (the user's "Voices" folder first) and loads the lyrics
// language model. The current folder is kept.
void InitChantDefaut(void);
Boolean IsVoixDefautChargee(void);
// Reads the preset file `nom` (":Default:Karaoke Voice.prv") into the
// default voice, from the user's "Voices" folder, else the installation's;
// false when neither can be read. The current folder is kept.
Boolean ChargeVoixDefautFichier(const char *nom);
// Overwrites the default voice with `source` (its own list duplicated).
void SetParamVoixDefaut(const ParamVoix *source);
// Fills `destination` with the default voice; its fragment list is a
// duplicate of the default voice's. The destination's former list is not
// freed: callers fill fresh records.
void InitParamVoix(ParamVoix *destination);
// Copies every field; the destination gets its own duplicate of the list.
void CopieParamVoix(const ParamVoix *source, ParamVoix *destination);

// --- Records of staves ---------------------------------------------------
// A new 'vxcf' handle copying the staff's record with its own fragment list;
// null when the staff has none (or memory runs out).
Handle DupliqueParamVoixPortee(PorteeHdl portee);
// Frees the staff's record with its list and spectra and clears the field.
void LibereParamVoixPortee(PorteeHdl portee);
// Gives a sung staff without record a copy of the default voice, sets its
// singing flag and its voice-prepared byte.
void EnsureParamVoixPortee(PorteeHdl portee);
// The singer's picture in the staff's voice record (made when missing): 32
// x 64 indexes and their palette of 256 entries (red, green, blue, used).
// Null without a voice record.
uint8_t *GetPixelsImageChanteur(PorteeHdl portee);
uint8_t *GetPaletteImageChanteur(PorteeHdl portee);
// The label rectangle last placed for the singer on the stage, kept in its
// voice record; empty without one.
void SetRectEtiquetteChanteur(PorteeHdl portee, const Rect *r);
Rect GetRectEtiquetteChanteur(PorteeHdl portee);
// Whether the staff's voice-prepared byte is set: its voice record was made
// or read for it (the score's own voice), not left to be fitted.
Boolean EstVoixPrepareePortee(PorteeHdl portee);
void MarqueVoixPrepareePortee(PorteeHdl portee);
// Prepares the singing state of a staff of a document.
void PrepareChantPortee(PorteeHdl portee);
// Loads the singer a text staff's settings name: the singer's files and
// its default voice, started once when singing is on and the files are
// there. The singer's number: 1 once loaded, 0 when singing is off or its
// files are missing (nothing is reported: a score is being read).
int16_t ChargeChanteurPortee(int16_t mode, const char *nom1, const char *nom2, int16_t valeur);

// --- Fragment lists ------------------------------------------------------
int32_t GetNbFragmentsListe(Handle liste);
// Copies a record; a spectral source gives the destination its own block.
// False when that block could not be allocated (the destination then has no
// spectra).
Boolean CopieFragmentVoix(const FragmentVoix *source, FragmentVoix *destination);
// Appends a copy of the fragment to the list; 1, or 0 when memory fails.
int16_t AjouteCopieFragment(const FragmentVoix *fragment, Handle liste);
// A new handle (tag 'dfu1') duplicating the record's list, null without one.
Handle DupliqueFragmentsParamVoix(const ParamVoix *voix);
void LibereListeFragments(Handle liste);
// Appends a plain copy of the record to the voice's list (made, tag 'fphc',
// when absent), which takes over the record's spectra; the new index, -1
// when there is still no list.
int32_t AjouteFragmentVoix(const FragmentVoix *fragment, BaseVoix *base);
// Merges the record's fragments into the voice: each replaces the voice's
// fragment of the same ID (whose spectra are freed) or is appended, gets its
// own spectra and the modified mark; the voice is sorted again.
void FusionneFragmentsDansVoix(const ParamVoix *voix, BaseVoix *base);
void LibereFragmentsParamVoix(ParamVoix *voix);
// The same without clearing the field: the caller overwrites the record next.
void VideFragmentsParamVoix(ParamVoix *voix);
// The number of fragments of the voice; 0 without list.
int32_t GetNbFragmentsVoix(const BaseVoix *base);
// Frees a spectral fragment's spectra; 0 for a formant-frame fragment.
int16_t LibereSpectresFragmentSpectral(FragmentVoix *fragment);
// Rebuilds the record's list (tag 'frag') from copies of the voice's
// modified fragments, in the voice's order; no list when none is modified.
void ReprendFragmentsModifies(const BaseVoix *base, ParamVoix *voix);
// The merge and the take-back on the staff's record (its handle locked).
void FusionneFragmentsPortee(PorteeHdl portee, BaseVoix *base);
void ReprendFragmentsModifiesPortee(PorteeHdl portee, const BaseVoix *base);
void LibereSpectresFragment(FragmentVoix *fragment);
Boolean AlloueSpectresFragment(FragmentVoix *fragment);
void ArrondiSpectres(FragmentVoix *fragment);
// The fragment's spectra packed as two rice blocks (first row by column
// differences, then the other rows by planar prediction residuals); rounds
// the spectra in place first. Null when memory fails.
Handle CompacteSpectres(FragmentVoix *fragment);
// Fills the fragment's spectra block from `taille` packed bytes; false when
// they do not hold the values the block needs.
Boolean DecompacteSpectres(const uint8_t *octets, Size taille, FragmentVoix *fragment);

// --- Singer block of the native score file -------------------------------
// Writes / reads the singer block of one staff in the current file at the
// version being written or read (VersionEcriture, VersionLecture). A failed read marks the data as ended
// (BreLectureBornee) and leaves the staff's voice record as it was.
void EcritChantPortee(PorteeHdl portee);
void LitChantPortee(PorteeHdl portee);
// The staff block's names for the two above, at the current file's version.
void LitParamVoixPortee(PorteeHdl portee);
void EcritParamVoixPortee(PorteeHdl portee);
