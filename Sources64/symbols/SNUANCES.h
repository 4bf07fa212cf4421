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
// What the escape $T of a tempo word draws with: the mark's staff, record
// and rectangle; x receives where the word goes on.
struct ContexteTempoTexte {
    PorteeHdl portee;
    const DynamiquePortee *nuance;
    Rect r;
    int16_t x;
};
// Draws the metronome mark at the pen (contexte: a ContexteTempoTexte).
void DessineTempoTexte(void *contexte);

// ---- Marks and hairpins -----------------------------------------------
float GetEchelleNuance(PorteeHdl portee);
int16_t GetCouleurNuance(PorteeHdl portee, const DynamiquePortee *nuance);
// Glyphs of a kind, up to three, -1 for none.
void GetGlyphesNuance(int32_t genre, int16_t glyphes[3]);
void DessineCrescendo(const Rect *r, int16_t ouverture, int16_t couleur, int16_t rotation);
void DessineDecrescendo(const Rect *r, int16_t ouverture, int16_t couleur, int16_t rotation);
void DessineNuance(PorteeHdl portee, const DynamiquePortee *nuance, const Rect *r);
// A styled text of the object with its escapes ($F, $M, $P, $Z, $X)
// turned into one-character runs of the music font (U+F000 + code), $L
// and unknown letters dropped: a new handle without terminator, or null
// when the text is plain or its styles unreadable.
Handle TexteStyleEchappementsNuance(const DynamiquePortee *nuance);
// The same only when the hairpin thickness is at least 1.
void DessineCrescendoSiEpais(const Rect *r, int16_t ouverture, int16_t couleur, int16_t rotation);
void DessineDecrescendoSiEpais(const Rect *r, int16_t ouverture, int16_t couleur, int16_t rotation);
int32_t LargeurGlyphesNuance(PorteeHdl portee, int32_t genre);
// The symbol rectangle of the object at (0, 0); 1.
int32_t GetRectSymboleNuance(PorteeHdl portee, const DynamiquePortee *nuance, Rect *r);
// Half the size of a new object of the kind, at the current resolution.
void GetDemiTailleNuance(PorteeHdl portee, int32_t genre, int16_t *demiLargeur, int16_t *demiHauteur);
// Moves the point up-left by that half size: a mouse point becomes the
// symbol's top-left.
void CentrePointNuance(PorteeHdl portee, int32_t genre, Point *point);
// The palette icon of a kind; taille in percent.
void DessineIconeNuance(int32_t genre, const Rect *r, Boolean fond, int16_t taille, Boolean efface);
// The palette button of a kind (-1 none) in a rectangle of the current port
// at a zoom percent: with `fond` the button's background first, pressed (and
// the mark one pixel down-right) when chosen.
void DessineSymboleNuance(int32_t genre, const Rect *rect, Boolean choisi, int16_t zoom, Boolean fond);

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

// ---- Text lengths and attachment feedback ------------------------------
struct SDoc;
struct LongRect;
// The end time and bottom of a text object from its measured text.
void CalculeFinTexteNuance(PartitionHdl partition, DynamiquePortee *nuance);
// The element a dynamics object attaches to, over nb staves from the
// first in the score's order: forward and exact the first starting at or
// after t, forward the first whose middle is at or after t, backward the
// last starting at or before t. Rests count only with silences.
void ChercheElementNuance(PorteeHdl premiere, int16_t nb, int32_t t, Boolean enAvant, Boolean exact,
                          Boolean silences, PorteeHdl *portee, int32_t *element);
// The indicator from the window point (x, y) to the element; y is given
// twice by every caller. The accumulator (may be null) grows by its
// bounds.
void DessineAttacheNuance(SDoc *doc, PorteeHdl portee, int16_t x, int16_t y, int16_t y2, int32_t element,
                          Rect *accumulateur);
// The indicators of an object: start and end from a layout rectangle, a
// window rectangle, or the record's own times.
void DessineAttachesNuance(PorteeHdl portee, const LongRect *positions, const Rect *fenetre,
                           const DynamiquePortee *nuance);
// The object a click of the kind would make, centred on the window point,
// with its indicators; the accumulator receives what was drawn.
void DessineNuanceSouris(PorteeHdl portee, int32_t genre, Point point, int32_t xSouris, Rect *accumulateur);

// ---- Effect marks --------------------------------------------------------
struct ObjetFX;
// Clears the mark's icon and loads the colour icon of that id into it;
// the loader's result.
int16_t InitIconeEffet(int16_t id, ObjetFX *fx);
// The same for the effect presets: colour icon `id` drawn 32 x 32 into the
// record's icon and colour table; 0 when it loaded.
int16_t ChargeIconeFX(int16_t id, ObjetFX *fx);
void DessineIconeEffet(const ObjetFX *fx, const Rect *r);
// The mark's name beside its icon, the top-left at r's; nothing when the
// mark is hidden and the document does not show hidden marks.
void DessineMarqueEffet(PorteeHdl portee, const ObjetFX *fx, const Rect *r);
