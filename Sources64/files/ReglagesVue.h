// The display settings a view keeps for each staff it lists: the staff's
// text-line 1 definition, charset, names with their positions and styles,
// size, colours, notation and line options and bar-number settings. The
// record is taken from a staff and put back on it field by field; the
// native file stores it in the order of EcritReglagesVue. Main thread only.
#pragma once

#include "BreStyleTexte.h"

struct Portee;
typedef Portee **PorteeHdl;

enum {
    kTailleNomLigneVue = 255,   // 254 bytes and the terminator
    kTailleCharsetVue = 32,
    kTailleNomPorteeVue = 256,
    kNbCouleursVue = 4,
    kNbOptionsNotationVue = 3,
    kNbCouchesVue = 7
};

struct ReglagesVue {
    // The staff's two stored layout metrics (its height first).
    uint16_t hauteur;
    uint16_t metrique2;
    // Text line 1 (lyrics): number, name, styles and placement.
    int16_t numeroLigne1;
    char nomLigne1[kTailleNomLigneVue]; // kept by the view only: staves carry no line name
    StyleTexte stylesLigne1[3];         // the third is kept by the view only
    uint8_t positionLigne1;
    uint16_t valeurPositionLigne1;
    uint8_t drapeauLigne1;
    uint8_t octetLigne1;
    int16_t modeLigne1;                 // unit mode, stored as one byte
    uint16_t uniteLigne1;
    uint8_t internesLigne1[2];          // set to 1 whenever the record is read
    char nomCharset[kTailleCharsetVue];
    int16_t marqueur;                   // -2 after every read
    // Names of the staff.
    char nom[kTailleNomPorteeVue];
    uint16_t positionsNom[2];
    StyleTexte styleNom;
    uint16_t drapeauxNom;               // display-check flag of the name
    char nom2[kTailleNomPorteeVue];
    uint16_t positionsNom2[2];
    StyleTexte styleNom2;
    uint16_t drapeauxNom2;
    uint8_t octetsNom2[2];
    int16_t modeNom;
    uint16_t taillePortee;
    // Colours: background, second, content, fourth.
    CouleurChoix couleurs[kNbCouleursVue];
    uint16_t modeCouleur;               // stored as one byte
    uint16_t champVoix;
    uint8_t affichageElements[3];
    // Notation options.
    uint8_t drapeauNotation;
    uint8_t ligneParolesPresente;
    uint8_t ligneTexte2Presente;
    uint8_t drapeauxNotation[kNbOptionsNotationVue];
    uint8_t couches[kNbCouchesVue];     // layers drawn on the staff
    int16_t modeNotation;               // stored as a signed byte
    uint16_t compteNotation;
    uint8_t reglagesNotation[2];
    // Staff lines and spacing.
    uint8_t lignes[16];
    uint16_t reglagesLignes[2];
    uint8_t reglageLignes;
    uint16_t modeLignes;                // stored as one byte
    uint8_t optionLignes;
    uint8_t optionLignes2;
    uint8_t espacements[4];
    uint8_t reglageEspacement;
    // Bar numbers.
    int16_t styleNumeros;               // stored as a signed byte
    StyleTexte styleTexteNumeros;
    uint16_t premiereMesure;
    uint16_t decalageNumeros;
    uint8_t marquesMesures;
    uint8_t prefixeNumeros;
    uint16_t intervalleNumeros;
    uint8_t numerosEncadres;
    uint8_t numerosApresEntete;
    uint8_t drapeauExtraNumeros;
    uint16_t decalageVerticalNumeros;
};

// The record holding what a staff shows now.
void ReglagesVueDepuisPortee(PorteeHdl portee, ReglagesVue *reglages);
// Puts the record's fields back on the staff (the fields kept by the view
// only stay in the record).
void AppliqueReglagesVuePortee(PorteeHdl portee, const ReglagesVue *reglages);

// The record in the forms of the write version / read version; 1.
int32_t EcritReglagesVue(const ReglagesVue *reglages);
int32_t LitReglagesVue(ReglagesVue *reglages);
