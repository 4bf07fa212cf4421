// Voices of the sample synthesiser: the voice record, the choice of a voice
// for a new note (free voice, exclusive group, stealing), the start of a
// voice from a note, a sample and its instrument, and its release. These
// run in the digital driver's operations, which the tick calls under the
// player lock (or offline on the main thread), so the pool has no lock.
#pragma once

#include "BreRampes.h"
#include "TeloTypes.h"

struct EltPortee;
struct Instrument;
struct Portee;
typedef Portee **PorteeHdl;

enum {
    kVoixLibre = 0,
    kVoixJoue = 1,
    kVoixRelacheEnAttente = 2,
    kVoixRelachee = 3
};

struct VoixNumerique {
    int32_t IndexInstrument;       // -1 for the sample editor's audition
    int32_t EchantillonPrecedent;
    EltPortee *NoteSource;
    uint8_t GardeBoucle;           // the release keeps the loop
    uint16_t RefNote;
    uint16_t DureeDeclin;          // blocks
    int16_t DureeRelache;          // blocks
    uint16_t IdentInstrument;      // 0xFFFF for the audition
    uint16_t GroupeExclusif;       // 0 none
    uint16_t Amplitude;            // 0..32258
    int32_t Position;              // byte offset into the 16-bit data
    int32_t FinBoucle;             // bytes
    int32_t LongueurBoucle;        // bytes, 0 no loop
    uint16_t FractionBoucle;       // 1/65536 sample
    Handle Sample;
    uint16_t GainCouche;           // 0..256
    Handle SampleFondu;
    uint32_t PasBase;              // 16.16
    EtatRampe EnvAmplitude;
    EtatRampe EnvHauteur;          // 1/256 semitone
    EtatRampe EnvVibrato;
    EtatRampe EnvTremolo;
    EtatLfo Lfo1;                  // vibrato
    EtatLfo Lfo2;                  // tremolo
    int32_t Horodatage;            // player clock at start, then at release
    int32_t BlocsAvantFin;         // tail timer, -1 none
    uint16_t NoteCourante;
    uint32_t Pas;                  // 16.16
    uint16_t EtatVoix;
    int16_t Volume;                // 0..32767
    int16_t VolumePrecedent;
    int32_t PasVolume;             // 16.16 per frame
    uint16_t Fraction;             // 1/65536 sample
    Instrument *CanalInstrument;
    PorteeHdl PorteeVoix;
    int32_t NiveauDeclic;          // faded out by the renderer over half a block
    int16_t RelacheDifferee;       // blocks before a release takes effect
};

VoixNumerique *AlloueVoix(Instrument *canal);
void DemarreVoix(VoixNumerique *voix, EltPortee *element, uint16_t reference, Instrument *canal, Handle sample,
                 uint16_t gainCouche, Handle sampleFondu, int16_t note, int16_t velocite, int32_t longueurMs,
                 int16_t couche, Boolean sansAttributs);
void RelacheVoix(VoixNumerique *voix);

// The amplitude of a velocity through the channel's volume, velocity curve
// and gain.
uint16_t AmplitudeVelocite(const Instrument *canal, int16_t velocite);

// Pool operations of the digital driver: release the playing voices of a
// note (reference < 0: all of the element's), cut every voice, cut the
// voices of an instrument, and blend the release with the sustain pedal.
void RelacheVoixNote(const EltPortee *element, int16_t reference);
void CoupeToutesVoix(void);
void CoupeVoixInstrument(int32_t index);
void PedaleVoix(const Instrument *canal, int16_t pedale);

// One block of a voice's life outside the mix: the pending release, the
// tail timer, the loop flag, the amplitude envelope and the end of the
// voice (freed when its program ran out or its level fell to 0 at the
// sustain point).
void AvanceEtatVoix(VoixNumerique *voix);
