// The records through which the singer's stages hand work on: a staff's
// syllables with their note entries, the fragment segments built from them,
// and the rendering job of a sung staff with one singer per simultaneous
// note. Main thread only.
#pragma once

#include "CantolinFormants.h"
#include "CantolinVoixFichier.h"
#include "Darray.h"
#include "ParamVoix.h"

struct Portee;
typedef Portee **PorteeHdl;

enum {
    kNbChanteursMax = 4,
    kNbPhonemesSyllabe = 96, // 95 codes and their terminating zero
    kPasSegmentsChant = 512,
    kPasNotesSyllabe = 64,
};

// A note's vibrato or tremolo: start and rise in tens of frames, period in
// hundredths of a second (0: none), depth in cents or percent.
struct DescripteurVibrato {
    int16_t debut;
    int16_t montee;
    int16_t periode;
    int16_t profondeur;
};

// One note entry of a syllable: up to four chord notes.
struct NoteSyllabe {
    int16_t nbAccord;  // 1 to 4; after the split into singers 1 or 0
    uint32_t duree;    // ms
    uint32_t debut;    // ms
    float frequences[kNbChanteursMax];
    int8_t velocites[kNbChanteursMax][3]; // start, middle, end
    DescripteurVibrato vibrato;
    DescripteurVibrato tremolo;
};

// One syllable of a staff's lyrics.
struct SyllabeChant {
    uint16_t groupe;
    uint16_t langue;
    uint16_t phonemes[kNbPhonemesSyllabe];
    int32_t debutNote;  // ms
    int32_t champNote;
    int32_t pauseAvant; // ms
    int32_t longueur;   // ms
    int16_t capaciteNotes;
    int16_t nbNotes;
    NoteSyllabe *notes; // owned, tag 'ncpt'
    int32_t pauseAvantTrames;
    int32_t longueurNoteTrames;
    int16_t fragmentPrincipal; // 65535 none
    int32_t typePrincipal;
    int32_t tramesAvant, tramesPrincipal, tramesApresMemeClasse, tramesApresAutres;
    uint8_t voisee;
    uint8_t finPhrase;
    uint8_t premiereDuMot;
    uint8_t derniereDuMot;
    uint8_t fragmentSonnant;
    int16_t directiveChoeur;
    int16_t tailleChoeur;
};

// One voice fragment held for a number of frames.
struct SegmentChant {
    uint32_t silenceAvant;     // frames
    int16_t fragment;          // index in the job's table, negative none
    int16_t fragmentTransition;
    int16_t transitionForcee;  // frames of the transition into it, -1 none
    const void *syllabe;       // an identity only: never read through
    int16_t nbNotes;
    NoteSyllabe *notes;        // owned copy, tag 'eln1'
    uint32_t nbTrames;
    int32_t longueurNoteTrames;
    float etirement;
    uint8_t premiereDuMot;
    uint8_t derniereDuMot;
    uint8_t etire;
    uint8_t depuisRepos;
    uint8_t dernier;
    int16_t drapeauChoeur;
    int16_t tailleChoeur;
};

// The frame expression's state for one singer, beside its voice values.
struct ExpressionChant {
    const ParamVoix *voix;
    float jitterF0, jitterF1, jitterF2; // cents
    float jitterVolume;                 // percent
    int32_t derniereLongueurNote;       // ms
    float coeffMontee, coeffDescente;
    float hauteurGlissando;             // hundredths of a hertz; negative: none yet
    int16_t accordFormants;             // percent, copied into each frame
};

// The amplitude envelope of one singer's note.
struct EnveloppeChant {
    float niveau;
    uint16_t etape; // 65535 at a note's start
    uint8_t etapeFaite;
    uint8_t attaqueVoyelle;
    float pas;
    float cible;
    int32_t trameNote;
    int32_t longueurNoteTrames;
};

// One singer of a job.
// Where a singer is in the note entries of the syllable it sings.
struct SuiviNotesChant {
    const void *syllabe;
    const NoteSyllabe *notes;
    int16_t nbNotes;
    int16_t index;
    int32_t cumul;   // ms, -1 at a new syllable
    int32_t trames;  // frames of the syllable so far
};

struct Chanteur {
    ParamFormants trame;
    EtatSynthetiseur etat;
    ParamVoix voix;
    ExpressionChant expression;
    const FragmentVoix *fragmentPrecedent;
    float reportGain;
    Darray segments; // SegmentChant, step 512
    uint8_t ligneTexte;
    SegmentChant *segmentCourant;
    int32_t tramesRestantes;
    int32_t trameSuivante;
    int32_t echantillonsEcrits;
    EnveloppeChant enveloppe;
    const void *derniereSyllabe;
    void *etatEchantillons;
    // Each singer follows its own notes: the jobs of several staves take
    // turns within one step, and a chord's singers sing the same segment.
    SuiviNotesChant suivi;
};

// The rendering job of one sung staff.
struct TacheChant {
    BaseVoix fragments;
    const void *tablePhonemes;
    PorteeHdl portee;
    int16_t curseurSegment;
    int16_t nbSegments;
    int32_t positionFlux;
    int16_t nbChanteurs; // 1 to 4
    int32_t tempsFin;
    Chanteur chanteurs[kNbChanteursMax];
    int16_t courbeFreqPortee;       // -1 none
    PorteeHdl porteeCourbePartagee; // the staff carrying the shared 'Freq' curve
    uint16_t courbeFreqPartagee;    // 65535 none
    uint8_t courbeHauteur;          // either curve exists
    int32_t premierEchantillonPhrase; // the phrase's first sample in the staff's stream
};
