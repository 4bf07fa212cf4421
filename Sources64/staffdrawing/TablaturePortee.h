// The tablature record of a staff (fretted, harmonica or accordion
// tablature): its stored settings, the geometry derived from them and the
// table of the family's routines. A staff owns its own record ('tabl',
// zero-filled; a duplicate 'tptb'); the staves of a linked group may share
// one. The routine table is never stored: it is refilled whenever a record
// is created, read, duplicated or switched. Main thread only.
#pragma once

#include "BreStyles.h"

#include <cstddef>

enum {
    kOptionTabSansMesures = 2,  // option bits
    kOptionTabEtaitType11 = 64,
    kFamilleFrettes = 0,       // codes below 2000
    kFamilleHarmonica = 2000,  // 2000 to 2999
    kFamilleAccordeon = 3000,  // 3000 and above
    kNbCordesTablature = 16,
    kNbRoutinesTablature = 28,
    kNbTrousHarmonica = 20,
    kNbRangeesAccordeon = 3,
    kNbLignesMainDroite = 16,
    kNbLignesMainGauche = 8
};

typedef void (*ProcTablature)(void);

struct TablaturePortee;
typedef TablaturePortee **TablaturePorteeHdl;
struct Portee;
typedef Portee **PorteeHdl;
struct EltPortee;
struct LongRect;
struct SDoc;

// The routine slots, in table order. A slot is stored as a ProcTablature
// and called through its own type.
enum {
    kTabDessineEntete = 0, kTabDessinFrettes = 1, kTabDessineLignes = 2, kTabDessineBarre = 3,
    kTabRelais4 = 4, kTabHarmonica = 5, kTabRecalculeGeometrie = 6, kTabHauteurBloc = 7,
    kTabAssigneCordes = 8, kTabClic = 9, kTabRelais10 = 10, kTabYElement = 11, kTabYLayout = 12,
    kTabRequete = 13, kTabInfoSouris = 14, kTabDialogue = 15, kTabGetPosCase = 16,
    kTabGetPosCorde = 17, kTabSetPosCase = 18, kTabSetPosCorde = 19, kTabLargeurElement = 20,
    kTabZone = 21, kTabCadre = 22, kTabHauteurCordeCase = 23, kTabCordeCaseHauteur = 24,
    kTabRoutine25 = 25, kTabRoutine26 = 26, kTabCordesDifferentes = 27
};
typedef void (*ProcTabDessin)(PorteeHdl portee, const Rect *segment, int16_t x, uint32_t t);
typedef int32_t (*ProcTabRelais4)(PorteeHdl portee, int16_t a, int16_t b, int32_t c, void *record, int16_t d);
typedef void (*ProcTabPortee)(PorteeHdl portee);
typedef int32_t (*ProcTabHauteurBloc)(PorteeHdl portee, int32_t option);
typedef Boolean (*ProcTabClic)(PorteeHdl portee, int64_t position, uint32_t valeur, uint8_t drapeau, void *record);
// Slot 10: the pitch a click at a layout point enters, written into the
// element; negative when the point enters none.
typedef int32_t (*ProcTabRelais10)(PorteeHdl portee, int64_t point, EltPortee *element);
// Slots 11 and 12 are the kind table's vertical-position slots 3 and 4, slot
// 20 its extent slot 12: they share those types.
typedef int32_t (*ProcTabY)(PorteeHdl portee, uint32_t t, int32_t contexte, EltPortee *element, uint8_t *affichage);
typedef int32_t (*ProcTabLargeur)(PorteeHdl portee, int32_t i, LongRect *rect);
typedef int32_t (*ProcTabValeur)(PorteeHdl portee);
typedef int32_t (*ProcTabInfoSouris)(PorteeHdl portee, Point point, void *texte, uint8_t drapeau);
typedef Boolean (*ProcTabDialogue)(SDoc *doc, PorteeHdl portee, Boolean existait);
typedef void (*ProcTabFixe)(PorteeHdl portee, int32_t valeur);
typedef void (*ProcTabZone)(PorteeHdl portee, LongRect *rect);
typedef void (*ProcTabCadre)(PorteeHdl portee, Rect *rect);
typedef int32_t (*ProcTabHauteurCordeCase)(PorteeHdl portee, int32_t corde, int32_t cas, int32_t index);
typedef void (*ProcTabCordeCaseHauteur)(PorteeHdl portee, int32_t hauteur, int8_t *corde, int8_t *cas);
// Slot 25 draws the labels of a note's ornament: those played before it
// end at x, those after start at xApres. Slot 26 moves a mark's anchor from
// the note's point (its x and its line) to where the mark goes, in screen
// units when `ecran` is set, else in layout units.
struct MarqueElement;
typedef int32_t (*ProcTabRoutine25)(PorteeHdl portee, int16_t x, int16_t xApres, int32_t i, EltPortee *element);
typedef int32_t (*ProcTabRoutine26)(uint8_t ecran, PorteeHdl portee, const EltPortee *element,
                                    const MarqueElement *marque, int32_t *x, int32_t *y);
typedef Boolean (*ProcTabCordesDifferentes)(PorteeHdl portee, int32_t a, int32_t b);

#pragma pack(push, 2)
struct CordeTablature {
    uint16_t hauteur;          // open string, chromatic (60 middle C)
    union {
        uint16_t reglage;
        uint16_t nbCases;      // frets on the string
    };
    union {
        uint16_t decalage;     // subtracted from every fretted pitch on the string
        uint16_t premiereCase; // the fret the string starts at (0 a full string)
    };
};

// The colour of files that predate the second and third styles.
struct CouleurTablature {
    int16_t utilise;
    RGBColor couleur;
};

struct HarmonicaTablature {
    int32_t modele;            // -1 a custom model
    uint16_t valeur1;          // 48 at family initialisation
    int32_t valeur2;
    uint8_t valeur3;           // 2 at family initialisation
    uint8_t options[7];
    char nomModele[32];        // custom model
    uint8_t valeursModele[4];  // first to fourth custom values
    uint8_t trous[4][kNbTrousHarmonica];
    uint8_t rangees[5][kNbTrousHarmonica];
    uint8_t dernier;
    uint8_t reserve;
};

// One row of a left-hand line: the push and pull names and chords.
struct BoutonMainGauche {
    char nomPousse[12];
    char accordPousse[36];
    char nomTire[12];
    char accordTire[36];
};

struct AccordeonTablature {
    int32_t valeurSignee;      // 0 at family initialisation
    uint8_t octet1;            // 1
    uint8_t reserve;
    uint16_t valeur16;         // 0x0101
    uint8_t octet2;            // 1
    uint8_t octet3;            // 1
    int32_t valeur32;          // -1
    char NomFr[64];
    char NomGb[64];
    char Comment[255];
    char LibPousse[32];
    char LibTire[32];
    char LibMainGauche[255];
    uint16_t BaseNum;          // number of the first button
    int16_t NbRangeesMainDroite; // at most 3
    int16_t NbRangeesMainGauche; // at most 3
    BoutonMainGauche mainGauche[kNbLignesMainGauche][kNbRangeesAccordeon];
    uint8_t mainDroite[kNbLignesMainDroite][kNbRangeesAccordeon][2]; // pitch pushed, pulled
    char NomRangee[kNbRangeesAccordeon][32];
};

struct TablaturePortee {
    // The family code; a fretted record keeps its neck id there.
    union {
        int32_t famille;
        int32_t idManche;
    };
    uint8_t valide;            // 1 while strings and frets of the notes are up to date
    uint8_t reserve0;
    uint16_t espacement;       // top of the lines below the staff top, unscaled layout units
    // The first line's offset below the staff top, the first-to-last line
    // distance and the line spacing, at the output resolution (screen) and
    // at the score's scale (layout); derived.
    union {
        uint16_t espacementResolution;
        uint16_t yEcran;
    };
    union {
        int16_t hauteurResolution;
        int16_t hauteurEcran;
    };
    union {
        float distanceResolution;
        float interligneEcran;
    };
    union {
        uint16_t espacementEchelle;
        uint16_t yMiseEnPage;
    };
    union {
        int16_t hauteurEchelle;
        int16_t hauteurMiseEnPage;
    };
    union {
        float distanceEchelle;
        float interligneMiseEnPage;
    };
    StyleTexte styles[3];      // fret numbers, secondary texts, header texts
    CouleurTablature couleur;
    // 2 no bars of its own; 64 was of kind 11; bits 0, 2 and 3 the rhythm
    // level (bit 0 rhythm shown, 2 its stems, 3 those stems down); 16 rests
    // drawn; 32 long values marked.
    uint8_t options;
    union {
        uint8_t affichage[9];
        struct {
            uint8_t afficheCapo;     // "Capo %d" in the header
            union {
                uint8_t optionsMarques[2]; // handed to the drawing of attached marks
                uint8_t decalageLiaisons;  // ties and slurs on the lines keep off the labels
            };
            uint8_t effaceFond;      // the line is erased behind each label
            int8_t decalage;         // vertical offset of the whole tablature, points
            uint8_t hampeCentree;    // rhythm stems centred on the labels
            int8_t decalageHampes;   // rhythm stems moved away, points
            uint8_t hauteurJouee;    // the fingering follows the played pitch
            uint8_t flageolets;      // note styles 2 and 13 are natural harmonics
        };
    };
    uint8_t octetAffichage;
    union {
        int8_t transposition;  // semitones, from the neck; not stored
        int8_t transpose;
    };
    // 0 numbers, 1 lute letters (six header lines), 2 diatonic frets (the
    // capo counts steps of the seven-step scale), 3 labelled frets, 4 a
    // single line.
    union {
        int32_t modeNotation;
        int32_t mode;
    };
    int16_t nbCordes;
    CordeTablature cordes[kNbCordesTablature];
    // The automatic fingering's settings.
    union {
        uint16_t valeurs[4];
        struct {
            int16_t ecartMax;
            int16_t coutCase;
            int16_t coutCordeVide;
            int16_t coutChangement;
        };
    };
    union {
        uint16_t valeurs2[2];
        struct {
            int16_t coutTrou;
            int16_t fenetre;
        };
    };
    union {
        uint8_t octetValeurs;
        uint8_t notesBreves;
    };
    uint8_t reserve2;
    uint16_t capo;             // frets, diatonic steps in mode 2
    union {
        uint8_t enteteNoms;    // show the string names
        uint8_t afficheAccordage;
    };
    union {
        uint8_t enteteTab;     // show the "TAB" letters
        uint8_t afficheTAB;
    };
    HarmonicaTablature harmonica;
    AccordeonTablature accordeon;
    uint8_t partage;           // 1: applies to the other staves of its group
    uint8_t marqueurHarmonica; // derived
    uint8_t reserve3[50];
    union {
        ProcTablature routines[kNbRoutinesTablature];
        ProcTablature OperationsTablature[kNbRoutinesTablature];
    };
};
#pragma pack(pop)
static_assert(sizeof(HarmonicaTablature) == 236, "the harmonica block is 236 bytes");
static_assert(sizeof(AccordeonTablature) == 3218, "the accordion block is 3218 bytes");
static_assert(sizeof(TablaturePortee) == 3936, "a tablature record is 3936 bytes");
static_assert(offsetof(TablaturePortee, affichage) == 75 && offsetof(TablaturePortee, flageolets) == 83,
              "the display bytes follow the option byte");
static_assert(offsetof(TablaturePortee, capo) == 202 && offsetof(TablaturePortee, routines) == 3712,
              "the capo and the routine table keep their places");
