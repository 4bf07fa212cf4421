// Microtonal accidentals and scales: the fixed list of accidental codes and
// their nominal cents, the scale files ("mtd") that store a key as a named
// scale, and the transposition of such a key to another tonic. A key's
// microtonal degree keeps its code in ValeurPerso::valeur and its offset in
// cents in ValeurPerso::complement. Pure functions except the file and
// dialog calls; main thread only.
#pragma once

#include "TonalitesCles.h"
#include "TeloTypes.h"

#include <cstddef>

struct AttributsElement;

enum {
    kNbSymbolesMicrotonaux = 90,
    kListeNomsSymbolesMicrotonaux = 201,
    kPremiereMarqueMicrotonale = 1000,
    kEtatDegreMicrotonal = 6
};

// The 90 codes in list order, then -1.
extern const int32_t ListeSymbolesMicrotonaux[kNbSymbolesMicrotonaux + 1];

// Position of a code in the list, -1 when it is not there.
int16_t PositionSymboleMicrotonal(int32_t code);
// Nominal cents of a code; 0 for 0 and for a code outside the list.
int16_t GetCentsSymboleMicrotonal(int32_t code);
// The code's family: code / 50.
int16_t FamilleSymboleMicrotonal(int32_t code);
// True for a mark code 1000..1357.
Boolean IsSymboleMicrotonal(int32_t marque);

// Pitch class 0..11 of a key's tonic.
int16_t ClasseToniqueMicrotonale(const Tonalite *tonalite);

// The scale text of a key as a scale file holds it (no final line feed);
// its length, or 0 when it does not fit (taille counts the terminator).
size_t EcritTexteGammeMicrotonale(const Tonalite *tonalite, char *texte, size_t taille);
// Reads scale text into a key, which starts all zero; blocks after the
// first write into the same key.
void LitTexteGammeMicrotonale(const char *texte, size_t longueur, Tonalite *tonalite);
// The same through a file; a file that cannot be read gives the all-zero
// key and false.
Boolean LitFichierGammeMicrotonale(const char *chemin, Tonalite *tonalite);
// Writes a scale file through a temporary file renamed over it; false
// when any write fails (the file is then left as it was).
Boolean EcritFichierGammeMicrotonale(const char *chemin, const Tonalite *tonalite);
// Asks for a name in the user's "Modes" folder and writes the key there;
// true when the file was written.
Boolean SauveGammeMicrotonale(const Tonalite *tonalite);

// The key rebuilt on another tonic with the same steps in cents above it.
void TransposeGammeMicrotonale(const Tonalite *source, uint8_t degreTonique, uint8_t alterationTonique,
                               Tonalite *resultat);

// Playback. A note written without a plain accidental on a microtonal
// degree of the key in force at t takes the degree's offset, unless its
// attachment has one already; true when it was given one.
Boolean AppliqueTonaliteMicrotonaleNote(PartitionHdl partition, PorteeHdl portee, int8_t hauteur, uint8_t orthographe,
                                        uint32_t t, AttributsElement *attributs);
// True when the key in force on the staff at t has a microtonal degree.
Boolean IsTonaliteMicrotonale(PartitionHdl partition, PorteeHdl portee, uint32_t t);
// Playback copies (source 8) of the staves with microtonal keys or offsets,
// every affected note carrying its offset; the staves copied are muted.
Boolean CreePorteesMicrotonales(PartitionHdl partition);
void SupprimePorteesMicrotonales(PartitionHdl partition);
