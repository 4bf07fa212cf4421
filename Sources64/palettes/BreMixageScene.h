// The full mixer's scene view: every mixer staff is a bubble on a stage
// seen from above, the listener at the bottom. Its horizontal place is its
// pan, its depth its volume (louder is nearer), its size follows its output
// level while the document plays. Dragging bubbles sets pan and volume; in
// live mode the two axes stand for curve types and a drag while playing
// writes curve points at the play position.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

#include <cstdint>

struct SDoc;
struct Portee;
typedef Portee **PorteeHdl;

struct Bulle {
    PorteeHdl portee;
    int32_t famille;
    char nom[256];
    int16_t niveau;
    uint8_t joue;
    uint8_t sale;
    Rect bulle, bullePrec;
    Rect etiquette, etiquettePlacee, etiquettePrec;
    Rect unionR;
};

// The stage and its bubbles; one scene at a time (one full mixer).
struct SceneMixage {
    Rect zone;          // the mixer area
    Rect scene;         // the stage: 80 % of the area, centred
    float sx, sy;       // stage pixels per thousandth
    Bulle *bulles;
    int16_t nbBulles;
    uint32_t codeX, codeY; // the axes' curve types, 0 none
    Rect jauge;            // the master gauge, empty when not shown
    GrafPtr fond;          // the background offscreen
};

SceneMixage *GetSceneMixage(void);
// Flags of the view (the full mixer's modes).
void SetModesSceneMixage(Boolean aireFixe, Boolean live);

// The stage of an area and its scales.
void CalculeSceneMixage(const Rect *zone, Rect *scene, float *sx, float *sy);
// The stage point of a value pair on 0..1000.
Point PointSceneMixage(const SceneMixage *s, int32_t X, int32_t Y);
// The value pair (0..1000 each) of a stage point.
void ValeursPointSceneMixage(const SceneMixage *s, Point pt, int32_t *X, int32_t *Y);

// The k-th staff of the scene (the mixer staves, in live mode without the
// generated ones): the numbering the drawing, the refresh and the clicks
// share. Null past the end.
PorteeHdl GetPorteeBulle(DialogPtr dialogue, int16_t k);
PorteeHdl GetPorteeBulleDocument(SDoc *doc, int16_t k);
int16_t CompteBullesDocument(SDoc *doc);

// Sets up bubble storage for n bubbles on an area (the previous ones go).
Boolean PrepareBullesScene(const Rect *zone, int16_t n);
void LibereSceneMixage(void);

// Bubble k from staff T: level, radius, place, name (rebuild) and dirtiness.
// `niveaux` are the staff's four output levels while playing (null: 0).
void MetAJourBulleNiveaux(Boolean joue, PorteeHdl T, int16_t k, Boolean reconstruit, const int16_t *niveaux);
void MetAJourBulle(DialogPtr dialogue, Boolean joue, PorteeHdl T, int16_t k, Boolean reconstruit);
// Labels: each starts above its bubble; a label that meets an earlier one
// moves through the ring of offsets until it is free.
void PlaceEtiquettesBulles(DialogPtr dialogue);
void ResoutEtiquettesBulles(Bulle *bulles, int16_t n);

// Bubble selection (the staff's mixer selection).
void DeselectionneBulles(DialogPtr dialogue);
void SelectionneBulle(DialogPtr dialogue, int16_t k, Boolean on);
Boolean EstBulleSelectionnee(DialogPtr dialogue, int16_t k);

// One axis of a moved bubble: recording, the curve's points from previous
// + 1 to t are erased and (t, value) written; otherwise 'Volu', 'Ster' and
// 'Fadr' set the staff's volume, pan and fader to value x 127 / 1000.
void AppliquePositionBulle(DialogPtr dialogue, PorteeHdl U, int32_t t, int32_t precedent, Boolean enregistre,
                           uint32_t code, int32_t valeur);
// The selected bubbles of `copie` moved by (dh, dv): each gets the values
// of its moved centre, in live mode through its axes' curves at time t.
void DeplaceBullesScene(DialogPtr dialogue, const Bulle *copie, int16_t dh, int16_t dv, int32_t t,
                        int32_t precedent, Boolean enregistre);

// The background offscreen, the area drawing, the refresh and the clicks of
// the view.
void DessineFondScene(DialogPtr dialogue);
Boolean DessineBulles(DialogPtr dialogue);
void DessineZoneScene(DialogPtr dialogue, const Rect *zone, SDoc *doc);
void RafraichitScene(DialogPtr dialogue, const Rect *zone, SDoc *doc);
// False when the point lies on neither a bubble nor the stage.
Boolean ClicScene(DialogPtr dialogue, const Rect *zone, SDoc *doc, Point pt);
// The toggles at the right of the stage (empty when the right margin is
// under 33 pixels): fixed size, then live.
Rect RectToggleScene(int16_t n);
// The master gauge: its content drawn into the background and the window;
// the volume of a gauge point (0..127).
void DessineJaugeVolumeGeneral(DialogPtr dialogue);
int16_t VolumeJaugeScene(Point pt);
// Selects every bubble whose drawn rectangle or placed label meets r
// (the rubber band over a copy of the selection).
void SelectionneBullesRectangle(DialogPtr dialogue, const Rect *r);
// The overload flag: set while the document plays louder than 240.
void SetSaturationScene(DialogPtr dialogue, Boolean sature);
// The view switch button at the area's bottom right, in both views.
Rect RectBoutonVueScene(const Rect *zone);
void DessineBoutonVueScene(const Rect *zone);

// The family legend in place of the stage (the view switch button's second
// state in the scene view).
void SetLegendeScene(Boolean legende);
Boolean EstLegendeScene(void);
// The background drawn again (after a change of view or mode), then the
// whole area.
void RedessineFondScene(DialogPtr dialogue, const Rect *zone, SDoc *doc);

// The axes of live mode (axis 1 x, 0 y): their labels under the stage, the
// curve type each axis writes and its pop-up menu (323): "None" then every
// curve type of the table, the current one checked; the chosen code, or
// the same code when nothing is chosen.
void GetRectAxeScene(DialogPtr dialogue, int16_t axe, Rect *r);
void DessineAxeScene(DialogPtr dialogue, int16_t axe);
uint32_t MenuCourbeAxe(DialogPtr dialogue, int16_t axe, uint32_t code);
// The menu's item of a code (1 none, 2 and up the table's rows; 0 when the
// code is not in the table) and the code of an item.
int16_t ItemMenuCourbeAxe(uint32_t code);
uint32_t CodeItemMenuCourbeAxe(int16_t item, uint32_t sinon);
// The family menu button on the stage's view, at the area's top left.
Rect RectBoutonFamillesScene(void);
// The help string of a point of the area in the scene view.
int16_t AideSceneMixage(const Rect *zone, Point pt);
