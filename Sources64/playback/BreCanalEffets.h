// Staff effect channels: every staff of the played score renders its
// digital voices into its channel's stereo block, which then runs the
// staff's chain (decimation, resonant filter, overdrive, flanger, tone
// control or graphic equaliser, stereo placement, one audio-effect send)
// before the master mix. Channel 0 serves voices of no staff (the
// audition), channel s + 1 staff s. The chain runs inside the renderer;
// set-up runs under the player lock, buffers are freed under the audio-data
// lock inside it.
#pragma once

#include "BreFiltres.h"
#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;
struct Instrument;

enum {
    kNbNiveauxFiltre = 24,      // entries of the level history
    kFramesLigneFlanger = 2230, // stereo frames of the flanger's line
    kBlocsAvancePiste = 400
};

// A glide of one value: from `debut` by `ecart` over `duree` ticks of play
// time from `temps`; no glide while `duree` is 0.
struct GlisseEffet {
    int32_t debut;
    int32_t ecart;
    int32_t temps;
    int32_t duree;
};

struct CanalEffets {
    int32_t *tampon;            // 'FXTS', frames x k interleaved stereo
    uint8_t voixEcrites;        // voices or a track were written this block
    int16_t partage;            // the channel this one plays through, -1 its own
    int16_t portee;             // staff served, -1 none
    int16_t piste;              // audio track mixed in, -1 none
    uint8_t actif;              // takes part in this block's mix
    uint8_t pisteAudio;         // carries the staff's audio track
    uint8_t entreeAudio;        // the staff's audio-input flag
    uint16_t bitsPiste;
    uint32_t frequencePiste;
    int16_t nbBlocsAvance;
    Ptr avance;                 // 'avan', the track's lead buffer
    int32_t decalageDebut;
    EtatDecimation decimation;

    // Resonant filter.
    uint8_t filtreActif;
    uint8_t filtreCourbe;       // driven by the staff's 'Resf'/'Resr' curves
    uint8_t historiqueNiveaux;  // level-following: the chain records peaks
    uint32_t niveaux[kNbNiveauxFiltre][2];
    int16_t indexNiveaux;
    int16_t drive;              // 50 by default
    int32_t frequence;          // coefficient in use
    int32_t cibleFrequence;
    int32_t resonance;          // 16.16
    int32_t cibleResonance;
    EtatFiltreResonant etatFiltre;
    GlisseEffet glisseFrequence;
    GlisseEffet glisseResonance;
    uint8_t balayageFiltre;
    int32_t pasBalayage;        // per block, signed
    uint16_t frequenceBasse;    // sweep limits, then level-following cutoffs
    uint16_t frequenceHaute;
    int32_t seuilBas;           // level-following thresholds, mixing scale
    int32_t seuilHaut;

    // Overdrive.
    uint16_t saturationActive;
    uint8_t repli;              // fold mode; clip mode when 0
    uint8_t saturationCourbe;
    int32_t seuil;
    int16_t lissage;            // 256 = 1.0
    int16_t gainSaturation;     // 256 = 1.0
    float etatSaturation[2];

    // Flanger.
    uint16_t flangerActif;
    uint8_t flangerCourbe;
    int16_t mixFlanger;         // 256 = 1.0
    int32_t retardFlanger;      // samples 16.16, in use
    int32_t cibleRetardFlanger;
    int32_t retardMin;
    int32_t retardMax;
    int32_t pasFlanger;
    int32_t *ligneFlanger;      // 'FXHF'
    int16_t ecritureFlanger;

    // Tone control and graphic equaliser.
    uint16_t modeEgaliseur;     // 1 tone control, 2 graphic equaliser
    uint8_t tonaliteActive;
    int32_t basse, cibleBasse;
    int32_t aigu, cibleAigu;
    int32_t gainTon, cibleGainTon;
    int32_t limite;
    EtatTonalite etatTon;
    int32_t baseBasse, baseAigu, baseGain;
    GlisseEffet glisseBasse;    // bass and treble share start and duration
    int32_t debutAigu, ecartAigu;
    GlisseEffet glisseGain;
    float gainMaitreEq;         // dB
    EtageEgaliseur etages[kNbEtagesEgaliseur];
    int32_t debutGlisseEq;      // play time of the last step, -1 no glide
    float pentesEq[kNbEtagesEgaliseur];
    float penteMaitreEq;        // dB per tick

    // Stereo placement.
    uint8_t panBalayage;        // sweep or position from a mark
    uint8_t panCourbe;          // from the staff's 'Ster' curve
    uint8_t panOscille;         // the mark sweeps between two positions
    int32_t panDebut;           // offsets 0..32767 at the block's start, end
    int32_t panFin;
    int32_t panMin, panMax, pasPan;
    GlisseEffet glissePan;

    // Audio effects.
    int32_t effetMarque;        // -1 none
    int32_t effetCourbe;        // the curve-driven reverb, -1 none
    int32_t parametreEffet;     // send gain x 256
    int32_t parametreCourbe;

    // Scheduled parameter changes.
    Handle changements;         // 'FXCL', ChangementEffet
    uint32_t nbChangements;
    uint32_t prochainChangement;
};

int16_t InitCanalEffets(PartitionHdl partition, PorteeHdl portee, int16_t numero, CanalEffets *canal,
                        int16_t frames);
void ReinitCanalEffets(PorteeHdl portee);
// Restarts a channel's automation and stage switches, as after a backward
// jump of the played time.
void RelanceCanalEffets(CanalEffets *canal);
// Frees what one channel holds (under the audio-data lock).
void LibereCanalEffets(CanalEffets *canal);
void FixeInstrumentApercu(const Instrument *instrument);
const Instrument *GetInstrumentApercu(void);
// The chains of every channel for one block of `frames` output frames
// rendered at `facteur` times the output rate.
void ExecuteChainesEffets(int32_t frames, int32_t facteur);
// The chain of one channel (the caller has decided that it runs).
void ExecuteChaineCanal(CanalEffets *canal, int32_t frames, int32_t facteur);
