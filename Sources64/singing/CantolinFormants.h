// The singer's formant synthesiser: a cascade of six formant resonators and a
// parallel bank of six, fed by a tabled glottal pulse (or the chorus of up to
// 19 dephased copies of it) and a noise source, rendering one block of N
// 16-bit samples per parameter frame. The state is one process-wide record:
// the phrase driver keeps a copy per singer and swaps it in around its calls.
// Main thread only.
#pragma once

#include "TeloTypes.h"

enum {
    kNbVoixChoeurMax = 20,
    kTailleOndeGlottale = 4410,
    kNbResonateurs = 12, // parallel 1..6, then cascade 1..6
};

// One frame of synthesis parameters: frequencies in Hz, amplitudes in dB,
// F0 in hundredths of a hertz.
struct ParamFormants {
    int32_t F0;
    int32_t AV;
    int32_t F1, B1, F2, B2, F3, B3, F4, B4, F5, B5, F6, B6;
    int32_t ASP;
    int32_t AF;
    int32_t A1, B1p, A2, B2p, A3, B3p, A4, B4p, A5, B5p, A6, B6p;
    int32_t AVp;
    float flutter;   // amplitude flutter depth for the next frame's expression
    float gainFin;   // dB at the end of the block
    float gainDebut; // dB at its start
    float volume;    // written and read by the frame expression
    int16_t accordFormants; // formant-tuning percentage
};

struct ResonateurFormant {
    float A, B, C;
    float y1, y2;
    uint8_t actif;
};

struct EtatSynthetiseur {
    float gainMaitre;
    int32_t frequence; // samples per second
    int32_t N;         // samples per block (low 16 bits)
    int32_t nper;      // sample index within the period
    int32_t compteur;  // sub-sample phase, 16.16
    int32_t pas;
    int32_t T0;        // period in samples
    int32_t nmod;      // where the noise's modulation changes
    float moinsPiT;
    float deuxPiT;
    float voisement, voisementParallele, aspiration, frication;
    float gainCourant, gainDebut, dernierVoisementParallele;
    float ecretage;        // clipping level, percent
    float rapportOuverture; // open phase, percent of the period
    int32_t uniteTransition;
    ResonateurFormant resonateurs[kNbResonateurs];
    float glottePrecedente;
    int16_t nbVoixChoeur;
    int16_t dephasageChoeur;
    float phasesChoeur[kNbVoixChoeurMax];
    float derivesChoeur[kNbVoixChoeurMax];
    // The frame expression's counters.
    int32_t numeroTrame;
    float flutterPrecedent;
    int32_t baseFlutter;
    int32_t tramesMemeHauteur;
    float derniereHauteurCible;
};

// The synthesiser's state.
extern EtatSynthetiseur gSynthetiseur;

// 0.1 dB steps to linear amplitude, 880 entries (null until first built).
extern float *TableDBLineaire;
// The glottal flow of one period, one value a sample.
extern float TableOndeGlottale[kTailleOndeGlottale];
// The chorus sum's divisor for each voice count.
extern const float TableDiviseursChoeur[kNbVoixChoeurMax];

// Resets the state for a new singer; the caller has set the rate and N.
void InitSynthetiseur(int16_t tailleChoeur, int16_t dephasage);
// The chorus voice count (1 to 19).
void FixeChoeur(int16_t nombre);
// Renders N samples of the frame into `sortie`: written over it when
// `remplace`, else added to it; saturated either way.
void SynthetiseurFormants(const ParamFormants *trame, int16_t *sortie, uint8_t remplace);
// Rebuilds the glottal table for the state's period and open ratio unless
// they built it last.
void CalculeOndeGlottale(void);
// Called by the preparation after each singer; nothing to do.
void FinPreparationVoix(void);
