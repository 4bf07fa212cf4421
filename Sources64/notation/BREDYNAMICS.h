// Dynamics objects of a staff: marks, hairpins, octave lines, tempo marks
// and level marks ('T172' list, count in the staff). A record owns nothing.
#pragma once

#include "BreStyles.h"

#pragma pack(push, 2)
struct DynamiquePortee {
    int32_t genre;             // 1, 2 hairpins; 3..17, 25..33 marks; 18..21 octave lines; 22 tempo; 23, 24 levels
    char texte[512];           // UTF-8, zero-terminated
    StyleTexte style;
    uint8_t joue;              // 1: acts on playback
    uint8_t reserve1;
    int32_t mode;              // staves acted on: 0 own .. 3 every staff
    int32_t debut;             // ticks
    int32_t fin;
    int32_t haut;              // staff size 72 units
    int32_t bas;
    int16_t decalageGauche;
    int16_t decalageDroite;
    uint16_t couleur;
    int16_t niveau;            // percent; tempo marks: integer tempo
    int16_t niveauFin;         // percent; tempo marks: hundredths
    uint16_t reserve2;
    uint32_t passages;         // bit i: acts on pass i + 1
    uint8_t relatif;
    uint8_t reserve3[3];
    int32_t uniteTemps;        // ticks
    int32_t affichageTempo;    // 0..2
    uint8_t progressif;
    uint8_t optionTempo;
    uint16_t courbe1;
    uint16_t courbe2;
    uint8_t visible;
    uint8_t selectionne;
    uint32_t ancrageElement;   // not stored
    int32_t ancrageDecalage;
    int16_t angle;             // degrees
    int16_t taille;            // percent, 100 by default
};
#pragma pack(pop)
static_assert(sizeof(DynamiquePortee) == 600, "a dynamics record is 600 bytes");

struct Portee;
typedef Portee **PorteeHdl;

enum {
    kClasseNuanceAucune = 0,
    kClasseNuanceNiveau = 1,
    kClasseNuanceSoufflet = 2,
    kClasseNuanceOctave = 3,
    kClasseNuanceTempo = 4,
    kClasseNuanceGroupe = 5
};

// The class of a dynamics kind: 0 none, 1 a level (3..17 and above 24), 2 a
// hairpin (1, 2), 3 an octave mark (18..21), 4 a tempo mark (22), 5 the
// group levels (23, 24).
int16_t GetClasseNuance(int32_t genre);
// Appends a record to the staff's dynamics table ('T172'); its index, or -1
// when memory is short.
int16_t AjouteNuancePortee(PorteeHdl portee, const DynamiquePortee *nuance);
struct Partition;
typedef Partition **PartitionHdl;
// A new record on a staff: a hairpin (kind 2 when niveau1 > niveau2, else
// 1) from debut to fin, or for equal levels a level record of the kind the
// level table gives, one quarter long. Its index, or -1.
int16_t AjouteNuanceNiveau(PartitionHdl partition, PorteeHdl portee, int32_t debut, int32_t fin, int16_t niveau1,
                           int16_t niveau2);
