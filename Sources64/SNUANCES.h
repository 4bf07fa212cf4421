// Drawing staff dynamics objects: tempo marks with their metronome mark,
// dynamic letters, hairpins, octave lines, and the objects that run across
// system breaks. Window coordinates of the current port at the current
// output resolution. Main thread only.
#pragma once

#include "QuickDraw.h"

struct Portee;
typedef Portee **PorteeHdl;
struct Partition;
typedef Partition **PartitionHdl;
struct DynamiquePortee;

enum {
    kGenreCrescendo = 1,
    kGenreDecrescendo = 2,
    kGenreOctave8va = 18,
    kGenreOctave8vb = 19,
    kGenreOctave15ma = 20,
    kGenreOctave15mb = 21,
    kGenreTempo = 22,
    kCouleurNuanceDefaut = 247
};

// ---- Tempo marks ------------------------------------------------------
// The music-font glyph of a beat (ticks) and whether it is dotted.
uint8_t GetGlypheTempsTempo(int32_t temps, Boolean *pointe);
// " = 120", or "= ?" for a tempo of 0.
void GetTexteNombreTempo(int16_t tempo, char *texte, size_t taille);
int16_t DessineTempo(PorteeHdl portee, const DynamiquePortee *nuance, const Rect *r, int16_t x);

// ---- Marks and hairpins -----------------------------------------------
float GetEchelleNuance(PorteeHdl portee);
int16_t GetCouleurNuance(PorteeHdl portee, const DynamiquePortee *nuance);
// Glyphs of a kind, up to three, -1 for none.
void GetGlyphesNuance(int32_t genre, int16_t glyphes[3]);
void DessineCrescendo(const Rect *r, int16_t ouverture, int16_t couleur, int16_t rotation);
void DessineDecrescendo(const Rect *r, int16_t ouverture, int16_t couleur, int16_t rotation);
void DessineNuance(PorteeHdl portee, const DynamiquePortee *nuance, const Rect *r);

// ---- Across systems ---------------------------------------------------
// A system break inside a hairpin: the window x of the first bar's content
// and the header and end space that separate the two pieces.
struct CoupureSoufflet {
    int32_t x;
    int32_t largeur;
};
struct MorceauSoufflet {
    Rect r;
    int16_t ouverture;
    Boolean dessine; // wider than the smallest piece drawn
};
// The pieces of a hairpin in r cut at the breaks (in x order), in x
// order; their count (at most n + 1).
int16_t DecoupeSoufflet(Boolean crescendo, const Rect *r, const CoupureSoufflet *coupures, int16_t n,
                        MorceauSoufflet *morceaux);
Boolean DessineNuanceEtendue(PorteeHdl portee, const DynamiquePortee *nuance, const Rect *r, int32_t x0, int32_t t0,
                             int32_t t1);
int16_t DessineSegmentLigneOctave(PorteeHdl portee, const DynamiquePortee *nuance, const Rect *r, int32_t x0,
                                  int32_t t0, int32_t t1);
int16_t DessineLigneOctave(PorteeHdl portee, const DynamiquePortee *nuance, Boolean suite, Boolean termine,
                           const Rect *r, int16_t rotation);
