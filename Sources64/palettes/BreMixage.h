// The compact mixer ("Mixage", 6008): one 13-pixel row per mixer staff of
// the document under the palettes, with its name, small volume and pan
// knobs and a centre-out level meter, a header with the column labels and
// a bar counter, and the master volume bar at the bottom. Main thread only.
#pragma once

#include "TeloTypes.h"

#include <cstdint>

struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;
struct SDoc;

enum {
    kItemMixageTitre = 1,
    kItemMixageLignes = 2,
    kItemMixageEntete = 3,
    kHauteurLigneMixage = 13,
    kHauteurBarreMixage = 16,
    kLargeurMixage = 178,
    kLargeurMixageSurround = 191,
    kSegmentsVuMetreMixage = 16
};

// The meter state of one row: tick of the last update, the four levels
// shown.
struct EtatLigneMixage {
    uint32_t dernierTick;
    int16_t a, b, c, d;
};
static_assert(sizeof(EtatLigneMixage) == 12, "EtatLigneMixage is 12 bytes");

void EnregistrePaletteMixage(void);
// Windows > Mixer Palettes: item 1 the compact mixer, 2 the full mixer.
void MenuMixage(int16_t item);

// True for the staves that have a row or a strip in the mixers.
Boolean EstPorteeMixage(PorteeHdl portee);
int16_t CompteMixageStaves(PartitionHdl partition);

// The knob image (0..35) that shows a value 0..127.
int16_t ImageBoutonMixage(int16_t valeur);
// Lit segments (0..16) of a compact meter for a level.
int16_t SegmentsVuMetreMixage(int16_t niveau);
// One meter update at tick `maintenant`: rises at once, falls 4 a tick.
// Answers true when something changed and is to be drawn.
Boolean AvanceVuMetreMixage(EtatLigneMixage *etat, uint32_t maintenant, int16_t a, int16_t b, int16_t c, int16_t d);
// Updates and draws the meter of row r in the open palette with the
// four levels (0..255) at the tick count of now.
void DessineVuMetreMixage(int16_t ligne, int16_t a, int16_t b, int16_t c, int16_t d);
// The window size for n rows, a header of hh pixels and a title of h1.
void TailleMixage(int16_t n, int16_t hh, int16_t h1, Boolean surround, int16_t *largeur, int16_t *hauteur);
// The master value for a point on the bar (left..right), 0..127.
int16_t ValeurBarreMixage(int16_t gauche, int16_t droite, int16_t h);

// Redraws the knob of the kind in the rows of the staves that share S's
// instrument (or S's own row when S keeps its values).
void RedessineBoutonMixage(PartitionHdl partition, PorteeHdl portee, int16_t genre, int16_t valeur);
// The staff row under a local point of the open palette, -1 for none.
int16_t LigneMixageSousPoint(Point point, PorteeHdl *portee);
// A document goes away: the compact mixer stops showing it.
void OublieDocumentMixage(SDoc *doc);
// The document shown (tests and the program's checks).
SDoc *GetDocumentMixage(void);
const EtatLigneMixage *GetEtatLigneMixage(int16_t ligne);
// After a plays switch changed in a score: the compact mixer follows its
// front score again and the full mixer redraws its strips' icons.
void RafraichitMixage(void);
