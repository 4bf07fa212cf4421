// Key signatures and clefs: the 15 standard keys, the clef states, the key
// and clef in force on a staff at a bar (read from its per-bar records), the
// setters that write a change through those records, and the key of a whole
// score chosen by a vote of its staves. Main thread only.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct Partition;
typedef Partition **PartitionHdl;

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
    uint8_t alterationTonique; // 1 sharp, 2 natural, 3 flat (4, 5 double)
    int32_t mode;            // 1 major, 0 minor, 2 free
    int32_t optionAffichage; // naturals style; 2 for new keys
};

struct Cle {
    uint32_t genre;          // 1 G, 2 F, 3 C; anything else reads as G
    uint8_t reserve[2];      // line shift, octave shift (signed); on drum staves [0] is the grid division
    int8_t hauteurReference; // pitch of the bottom staff line
    uint8_t marqueur;
    uint16_t cachee;         // non-zero hides the staff from this bar on
};
#pragma pack(pop)
static_assert(sizeof(Tonalite) == 124, "a key signature is 124 bytes");
static_assert(sizeof(Cle) == 10, "a clef is 10 bytes");

// Style word bits of a per-bar record.
enum { kStyleCle = 1, kStyleTonalite = 2, kStyleSignature = 4 };

// Semitones of the degrees C..B above C.
extern const int16_t kDemiTonsDegres[7];

void InitTonalite(int16_t cle, int32_t mode, Tonalite *tonalite);
Boolean CompareTonalites(const Tonalite *a, const Tonalite *b);
Boolean CompareAlterationsTonalites(const Tonalite *a, const Tonalite *b);
int16_t GetNumeroTonalite(const Tonalite *tonalite);
int16_t GetHauteurTonique(const Tonalite *tonalite);
int16_t GetToniqueRelativeMajeure(const Tonalite *tonalite);
// Rewrites the seven codes of a key from its tonic and mode.
void CalculeTonaliteTonique(Tonalite *tonalite);
// A key as the key buttons name it: per-degree accidentals (C to B) coded
// as in Tonalite (0 none, 1 sharp, 3 flat), the tonic degree (0 C .. 6 B),
// its accidental (0 none, 1 sharp, 3 flat) and the mode (1 major, 0 minor).
struct TonaliteNommee {
    int8_t alterations[7];
    uint8_t reserve[25];
    uint8_t tonique;
    uint8_t alterationTonique;
    int32_t mode;
};
// Fills the per-degree accidentals of the key's scale from its tonic, the
// tonic's accidental and the mode, as CalculeTonaliteTonique spells it.
void CalculeGammeTonalite(TonaliteNommee *tonalite);
// A pitch class (0..11) spelled in the key: letter 0..6 and accidental code
// (2 natural); a negative class gives C natural. A null key is C major.
void EpelleHauteurTonalite(int16_t classe, const Tonalite *tonalite, int16_t *lettre, uint8_t *alteration);

void InitEnteteEtatPortee(int16_t codeCle, Cle *cle);
// Pitch of the bottom staff line of a clef: the clef's home degree moved
// down two degrees per line shift and by whole octaves; a C clef shifted one
// line gives 50.
int8_t CalculeHauteurReferenceCle(const Cle *cle);
Boolean CompareCles(const Cle *a, const Cle *b);

// Per staff, at a bar or a time. GetTonalitePortee and GetClePortee are
// declared with the per-bar records.
void GetTonaliteAuTemps(PorteeHdl portee, int32_t t, Tonalite *tonalite);
int16_t GetNumeroTonalitePortee(PorteeHdl portee, int16_t mesure);
int32_t GetOptionTonalitePortee(PorteeHdl portee, int16_t mesure);
int16_t GetHauteurReferenceCleMesure(PorteeHdl portee, int16_t mesure);
int16_t GetHauteurReferenceCle(PorteeHdl portee, int32_t t);
uint32_t GetStyleMesurePortee(PorteeHdl portee, int16_t mesure);
uint32_t GetStyleMesurePorteeAuTemps(PorteeHdl portee, int32_t t);
uint32_t GetOptionsMesurePortee(PorteeHdl portee, int16_t mesure);
uint16_t GetParametreMesurePortee(PorteeHdl portee, int16_t mesure);
Boolean IsMesureVisible(PorteeHdl portee, int16_t mesure);
// The 256-entry table of the record in force, or null (the pointer is into
// a handle: valid until the records change).
const uint16_t *GetTableCorrespondanceMesurePortee(PorteeHdl portee, int16_t mesure);
int16_t ChercheCorrespondanceMesurePortee(PorteeHdl portee, int16_t mesure, int16_t v);
Boolean IsCorrespondanceActiveMesurePortee(PorteeHdl portee, int16_t mesure, int16_t n);
// How far the key and/or clef in force at a bar hold: the first later bar
// where they change, where a record draws its own, or the bar count.
int16_t GetFinZoneTonaliteCle(PartitionHdl partition, PorteeHdl portee, int16_t mesure, Boolean avecCle,
                              Boolean avecTonalite);
Boolean EstSignatureAfficheePortee(PorteeHdl portee, int16_t mesure);

// Staves of kinds 0, 7, 9 and 11 carry a key signature and a clef.
Boolean IsPorteeAvecTonalite(PorteeHdl portee);

// Setters: each writes through SetTonaliteMesurePortee.
void SetClePortee(PartitionHdl partition, PorteeHdl portee, int16_t mesure, const Cle *cle, int16_t mode);
void SetClePorteeInitiale(PartitionHdl partition, PorteeHdl portee, const Cle *cle);
void SetClePartition(PartitionHdl partition, const Cle *cle, Boolean style);
void SetOptionTonalitePortee(PartitionHdl partition, PorteeHdl portee, int16_t mesure, int32_t option);
// Applies a key from a bar on to one staff, or with a null staff to every
// staff of the score that takes keys (tablature staves get mode 0); the
// clef and the bar's style words stay as they are.
void AppliqueTonaliteRecursif(PartitionHdl partition, PorteeHdl portee, int16_t mesure, const Tonalite *tonalite,
                              int16_t mode);
void SetTonalitePartition(PartitionHdl partition, const Tonalite *tonalite, uint32_t style);
void SetStyleMesurePortee(PartitionHdl partition, PorteeHdl portee, int16_t mesure, uint32_t valeur, uint32_t masque);
void SetStyleCleMesure(PartitionHdl partition, PorteeHdl portee, int16_t mesure, Boolean actif);
void SetStyleTonaliteMesure(PartitionHdl partition, PorteeHdl portee, int16_t mesure, Boolean actif);
void SetStyleSignatureMesure(PartitionHdl partition, PorteeHdl portee, int16_t mesure, Boolean actif);
void SetOptionsMesurePortee(PartitionHdl partition, PorteeHdl portee, int16_t mesure, uint32_t valeur,
                            uint32_t masque);
void SetParametreMesurePortee(PartitionHdl partition, PorteeHdl portee, int16_t mesure, uint16_t valeur);

int32_t GetLargeurEnTeteMax(PartitionHdl partition);

// The score's key at a bar, by a vote of its visible staves that take a key
// and play an instrument in use: a concert-pitch staff (transposition a
// multiple of 12) weighs 4, a transposing one 1, its key first moved by the
// remainder of its transposition.
void GetTonalitePartition(PartitionHdl partition, int16_t mesure, Tonalite *tonalite);
int16_t GetNumeroTonalitePartition(PartitionHdl partition, int16_t mesure);
