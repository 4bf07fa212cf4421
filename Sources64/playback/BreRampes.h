// Envelopes and triangle oscillators of the sample synthesiser, stepped once
// per 5 ms output block. An envelope is a program of (level, command) word
// pairs; the records live inside a voice and are touched only by the voice
// start (under the player lock or offline) and the renderer.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct EltPortee;

enum {
    kMotsRampe = 128,
    kRampeTenue = 0,       // hold this level for count blocks
    kRampeLineaire = 1,    // ramp to the next pair's level in count blocks
    kRampeBoucle = 2,      // repeat the count - 1 pairs before, counter in the level word
    kRampeSustain = 3,     // hold until release, then ramp to the next level
    kRampeAttenteBoucle = 4, // hold until the sample loops
    kNiveauMaxRampe = 32767,
    kCompteMaxTenue = 32767,
    kCompteMaxSegment = 16383
};

struct EtatRampe {
    uint8_t nombre;  // words in use
    uint8_t index;   // word index of the current pair, even
    uint32_t programme[kMotsRampe];
    int32_t valeur;  // 16.16; the high half is the level callers read
    uint16_t restant;
    int32_t increment;
    int16_t courbe;  // 0 linear, otherwise geometric segments
    int32_t depart;
    int32_t cible;
    int32_t total;
    uint8_t BoucleAtteinte; // set by the renderer once the sample loops
    uint8_t enRampe;
    uint8_t relacheVue;
    uint8_t sustainTenu;
};

struct EtatLfo {
    int32_t pas;
    int16_t profondeurMax;
    int16_t profondeur;
    int32_t phase; // -65536..65536
    int16_t sortie;
    uint8_t montant;
};

// The playing fields of a note's attachment that the envelopes, the voice
// start and the oscillators read.
struct JeuAttributs {
    uint8_t declinCourt;   // halves the decay rate
    uint8_t relacheCourte; // release rate 2500
    uint8_t forme;         // volume shape on
    int16_t premiereRampe; // 10 ms units
    int16_t derniereRampe;
    int16_t pourcentDebut;
    int16_t pourcentMilieu;
    int16_t pourcentFin;
    uint32_t modeHauteur;      // 2: a slide
    uint8_t debutLiaisonForte; // the element starts a tie of kind 2
    uint8_t vibratoActif;
    int16_t vibrato[4];        // delay, ramp, rate, depth
    uint8_t tremoloActif;
    int16_t tremolo[4];
    int16_t deviation;         // microtonal offset in cents, 0 for none
};

// The playing fields of an element's attachment: so far its microtonal
// offset, every other field at the value that changes nothing; false (and
// *jeu untouched) for no attachment or one without an offset.
Boolean GetJeuAttributsElement(PorteeHdl portee, const EltPortee *element, JeuAttributs *jeu);

void RazEnveloppe(EtatRampe *rampe);
int16_t AvanceRampe(EtatRampe *rampe, Boolean relache, Boolean *change);
int16_t AvanceLfo(EtatLfo *lfo);
int16_t ConstruitEnveloppeAmplitude(EtatRampe *rampe, int16_t attaque, int16_t declin, int16_t relache, int16_t courbe,
                                    uint8_t tenueBoucle, const JeuAttributs *attributs, int32_t longueur,
                                    uint16_t *dureeDeclin, int16_t *dureeRelache);

// Release-length setter: the count of the first sustain pair, 0..16383; an
// envelope inside that release is rescaled from where it is.
void ChangeRelachementEnveloppe(EtatRampe *rampe, int16_t longueur);
// Oscillator depth: (0, hold delay) (0, ramp ramp) (32767, hold 0); empty
// (no depth) from a delay of 32000 on.
void ConstruitEnveloppeSimple(EtatRampe *rampe, int16_t delai, int16_t rampeBlocs);
// Pitch envelope in 1/256 semitone; empty for an attachment without one.
// A note's microtonal offset (cents) is a constant level of offset x 256
// / 100, limited to -16383..16383, held for the whole note and in force
// from its first block.
void ConstruitRampeHauteur(EtatRampe *rampe, const JeuAttributs *attributs, int32_t longueurNominale,
                           int32_t longueur, int32_t blocsParNoire);
