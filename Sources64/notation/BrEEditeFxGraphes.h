// The effects editor's drawing and tracking kit: the common look of its
// graphs (grid, bevel, glowing shapes, handles), the mapping between
// values and positions, one drawing routine per kind of graph and one
// mouse handler per kind of drag, over the parameter rows of the variant
// being edited. Interface thread only.
#pragma once

#include "Dialogs.h"
#include "QuickDraw.h"
#include "TeloTypes.h"

struct ParamFx;
struct LigneParamFx;

// (row, panel rectangle): sets the row's graph rectangle and draws.
typedef void (*DessinGrapheFx)(LigneParamFx *ligne, const Rect *panneau);
// (row, mouse point, press flag): true when the handler takes the click.
typedef Boolean (*SourisGrapheFx)(LigneParamFx *ligne, Point souris, Boolean appui);

enum {
    kFinLignesFx = -1,     // label index ending a row table
    kLigneSensFx = -2,     // last row: the direction flag of check box 22
    kLignePingPongFx = -3, // last row: the ping-pong flag of check box 22
    kSansChampFx = -1,
    kSansUniteFx = -1,
    kImagePoigneeActive = 6100,
    kImagePoigneeSimple = 6101,
    kImagePoigneeChoisie = 6102
};

// One editable value of a variant. Fields are byte offsets in `ParamFx`
// (a signed 16-bit value; the smooth and check box fields are 8-bit).
struct LigneParamFx {
    int16_t libelle;     // label index in the editor's list 10000, or a kLigne... / kFinLignesFx
    int16_t unite;       // unit index, kSansUniteFx for none
    int16_t minimum;
    int16_t maximum;
    int16_t champ;       // the value's offset; for kLigneSensFx/kLignePingPongFx, the flag's
    int16_t lisse;       // the smooth flag's offset, or kSansChampFx
    DessinGrapheFx dessin;
    SourisGrapheFx souris;
    uint8_t sansItems;   // edited only in its graph
    // Filled while the rows are shown.
    Rect rectGraphe;
    int16_t itemNombre;  // 0 when it has no numeric field
};

// What the graphs work on: the parameters being edited, the dialog whose
// numeric fields follow the values (or none) and the routine that redraws
// the panel after a change (or none).
void SetCibleGraphesFx(ParamFx *param, DialogPtr dialogue, void (*redessine)(void));
ParamFx *GetParamGraphesFx(void);
// A row's value, and a value stored clamped to the row's range (numeric
// field updated, panel redrawn).
int16_t GetValeurLigneFx(const LigneParamFx *ligne);
void SetValeurLigneFx(LigneParamFx *ligne, int32_t valeur);

// Mapping along an axis of `etendue` pixels (integer, truncating).
int32_t ValeurVersPixel(int16_t valeur, int16_t minimum, int16_t maximum, int16_t etendue);
int32_t PixelVersValeur(int16_t decalage, int16_t minimum, int16_t maximum, int16_t etendue);

// Common look.
void DessinePoigneeFx(int16_t x, int16_t y, Boolean active, Boolean choisie);
void DessineGrilleFx(const Rect *r);
void DessineReliefFx(const Rect *r);
void DessineCadreLumineux(const Rect *r, const RGBColor *couleur, int16_t profondeur);
void DessineFondPanneauFx(const Rect *r);
// The label of row (item - 23) / 4 of the current table: its text and " :".
void VectAfficheItemLibelle(DialogPtr dialogue, int16_t item);
// The current row table, for the label drawing.
void SetLignesGraphesFx(LigneParamFx *lignes);

// Graphs.
void DessineBarreDroite112(LigneParamFx *ligne, const Rect *panneau);
void DessineBarreDroite48(LigneParamFx *ligne, const Rect *panneau);
void DessineBarreGauche32(LigneParamFx *ligne, const Rect *panneau);
void DessineCurseurPanning(LigneParamFx *ligne, const Rect *panneau);
void DessineCurseurResonateur(LigneParamFx *ligne, const Rect *panneau);
void DessinePaveDistorsion(LigneParamFx *ligne, const Rect *panneau);
void DessinePaveEqualizer(LigneParamFx *ligne, const Rect *panneau);
void DessineLfoPanning(LigneParamFx *ligne, const Rect *panneau);
void DessineLfoFlanger(LigneParamFx *ligne, const Rect *panneau);
void DessineLfoResonateur(LigneParamFx *ligne, const Rect *panneau);
void DessineZoneWah(LigneParamFx *ligne, const Rect *panneau);
void DessineDelai(LigneParamFx *ligne, const Rect *panneau);
void DessineDelaiMultiple(LigneParamFx *ligne, const Rect *panneau);
void DessineReverb(LigneParamFx *ligne, const Rect *panneau);
void DessineBandes(LigneParamFx *ligne, const Rect *panneau);

// Mouse handlers.
Boolean SourisBarre(LigneParamFx *ligne, Point souris, Boolean appui);
Boolean SourisCurseur(LigneParamFx *ligne, Point souris, Boolean appui);
Boolean SourisPave(LigneParamFx *ligne, Point souris, Boolean appui);
Boolean SourisLfoMinimum(LigneParamFx *ligne, Point souris, Boolean appui);
Boolean SourisLfoMaximum(LigneParamFx *ligne, Point souris, Boolean appui);
Boolean SourisLfoCentre(LigneParamFx *ligne, Point souris, Boolean appui);
Boolean SourisLfoPeriode(LigneParamFx *ligne, Point souris, Boolean appui);
Boolean SourisReverb(LigneParamFx *ligne, Point souris, Boolean appui);
Boolean SourisWah(LigneParamFx *ligne, Point souris, Boolean appui);
Boolean SourisBandes(LigneParamFx *ligne, Point souris, Boolean appui);

// The LFO zig-zag's corner points in the graph (for the drawing and its
// tests): up to `max` points, their number returned.
int16_t PointsZigZagLfo(const LigneParamFx *ligne, Boolean avecCentre, Point *points, int16_t max);
