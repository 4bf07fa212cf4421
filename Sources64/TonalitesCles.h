// Key signature and clef states, copied whole into the per-staff bar records.
#pragma once

#include "TeloTypes.h"

#pragma pack(push, 2)
struct ValeurPerso {
    int32_t valeur;
    int16_t complement;
};

struct Tonalite {
    uint8_t alterations[7];  // per degree C..B: 0 none, 1 sharp, 3 flat, 6 custom
    uint8_t libre;
    ValeurPerso perso[7];    // microtonal value of a degree whose code is 6
    char nom[64];            // name of a free key
    uint8_t degreTonique;    // 0..6
    uint8_t alterationTonique; // 1 sharp, 2 natural, 3 flat
    int32_t mode;            // 1 major, 0 minor, 2 free
    int32_t optionAffichage; // naturals style; 2 for new keys
};

struct Cle {
    uint32_t genre;          // 1 G, 2 F, 3 C
    uint8_t reserve[2];
    int8_t hauteurReference; // pitch of the bottom staff line
    uint8_t marqueur;
    uint16_t cachee;         // non-zero hides the staff from this bar on
};
#pragma pack(pop)
static_assert(sizeof(Tonalite) == 124, "a key signature is 124 bytes");
static_assert(sizeof(Cle) == 10, "a clef is 10 bytes");

void InitTonalite(int16_t cle, int32_t mode, Tonalite *tonalite);
void InitEnteteEtatPortee(int16_t codeCle, Cle *cle);
// Pitch of the bottom staff line of a clef: the clef's home degree moved
// down two degrees per line shift (reserve[0]) and by whole octaves
// (reserve[1]); a C clef shifted one line gives 50.
int8_t CalculeHauteurReferenceCle(const Cle *cle);
