// Editing graphic objects: selection state, rectangles for the drag
// callbacks, new objects, handle drags of line objects, and the 'IMAG'
// clipboard flavour. Main thread only.
#pragma once

#include "TeloTypes.h"

struct ObjetGraphique;
struct Portee;
typedef Portee **PorteeHdl;
struct Partition;
typedef Partition **PartitionHdl;
struct SDoc;

enum : uint32_t { kMagicScrapGraphiques = 0xCAFEDECAu, kTypeScrapGraphiques = 0x494D4147u /* 'IMAG' */ };

// ---- Selection ---------------------------------------------------------
// Sets the selected byte; an index out of range is ignored.
void SetEtatSelectGraphiqueSansControle(PorteeHdl portee, int16_t i, uint8_t etat);
// The same, reporting an index out of range.
void SetEtatSelectGraphique(PorteeHdl portee, int16_t i, uint8_t etat);
Boolean GetEtatSelectGraphique(PorteeHdl portee, int16_t i, uint8_t *selectionne, uint16_t *etat);
// Whether the object counts as selected for the commands on selections.
Boolean GraphiqueCompteSelectionne(PartitionHdl partition, int16_t indexPortee, int16_t i);
Boolean ExisteGraphiqueSelectionne(PartitionHdl partition);
void GetRectSelectionGraphiques(PartitionHdl partition, LongRect *rect);
int32_t SupprimeGraphiquesSelection(PartitionHdl partition);
void SetCouleurGraphiquesSelection(PartitionHdl partition, int16_t couleur);

// ---- Rectangles --------------------------------------------------------
void GetRectGraphiqueAncre(PorteeHdl portee, int16_t i, LongRect *rect);
int32_t GetRectGraphique(void *inutilise, PorteeHdl portee, int16_t i, LongRect *rect);
void SetRectGraphique(PorteeHdl portee, int16_t i, const LongRect *rect);
void DeplaceRectGraphique(PorteeHdl portee, int16_t i, const LongRect *rect);
int16_t DeplaceGraphiquePortee(PorteeHdl source, PorteeHdl cible, int16_t i, const LongRect *rect, Boolean redimensionne);

// ---- New and edited objects -------------------------------------------
// The settings new objects start from ('T146'), made on first use.
ObjetGraphique *GetModeleGraphique(void);
// Width and height of a new object of that natural size at the scales
// (percent): at most 200 x 100.
void TailleNouveauGraphique(int32_t largeur, int32_t hauteur, int32_t echelleX, int32_t echelleY, int32_t *w,
                            int32_t *h);
// Width and height of an edited object: at least 8 x 8.
void TailleGraphiqueEdite(int32_t largeur, int32_t hauteur, int32_t echelleX, int32_t echelleY, int32_t *w,
                          int32_t *h);
// Appends a new object made from the record, its top-left at the layout
// point (x, y) and of the size above; its index or -1.
int16_t CreeGraphiquePoint(PorteeHdl portee, const ObjetGraphique *modele, int32_t x, int32_t y, int32_t echelleX,
                           int32_t echelleY);

// One mouse step of a handle drag of a line object: R0 and the click
// point P0 are where the drag started (both may be moved by a swap of the
// ends), the saved offsets those of the record at that moment. Updates
// the record's offsets, the handle and the rectangle to store.
struct DragPoignee {
    LongRect r0;
    LongPoint p0;
    Point clic;
    int16_t decalagesY[2];
    int16_t courbe[2];
    uint16_t poignee;
};
void PasDragPoignee(PartitionHdl partition, DragPoignee *drag, ObjetGraphique *objet, LongPoint p, Point q,
                    LongRect *rect);

// ---- Clipboard ---------------------------------------------------------
int32_t CopieGraphiquesSelection(PartitionHdl partition);
int32_t ColleGraphiques(PartitionHdl partition);
int32_t OuvreScrapGraphiques(void);
Boolean LitGraphiqueScrap(int16_t *porteeRelative, ObjetGraphique *objet);
void FermeScrapGraphiques(void);
int32_t GetNbGraphiquesScrap(void);

// ---- Clicks -------------------------------------------------------------
// The object under a window point (lowest index first), or -1; for a line
// object the handle hit (0xFFFF none), for a picture the edges of its
// layout rectangle the point lies on (bit 128: x-anchored).
int16_t TesteClicGraphique(SDoc *doc, PorteeHdl portee, Point point, LongPoint position, uint16_t *poignee,
                           uint32_t *partie);
void SelectionneGraphiques(SDoc *doc, Boolean selectionne, Boolean dansSelection);
// The focus frame's drawing of one window rectangle of a line object.
void CadreRectGraphique(const Rect *rect, void *objet);

// The graphic layer's click: select and drag, edit (double click or the
// menu's first item), change the layer (menu items 2 to 4), or create a
// picture or, with ligne, a line object where nothing was hit. False only
// when there is no staff and nothing was hit.
Boolean ClicGraphique(SDoc *doc, int16_t indexPortee, LongPoint position, Point point, Boolean ligne);
// Drags a handle of the line object under the point while the button is
// held; 1.
int32_t TraquePoigneeGraphique(SDoc *doc, PorteeHdl portee, Point point, LongPoint position, uint16_t poignee);
// The end of a handle drag: the line is normalised, and an object that no
// longer meets its staff's rectangle goes back to r0.
void FinDragPoignee(SDoc *doc, PorteeHdl portee, int16_t i, const LongRect *r0);
// Turns the object under the point with the mouse; 1.
int32_t TourneGraphique(SDoc *doc, int16_t indexPortee, LongPoint position, Point point);
// The attachment indicator drawn at each step of a drag.
// During a drag: a dashed line from the object's top-left (layout) to the
// top of its staff, and a dot there.
void DessineIndicateurAttache(PorteeHdl portee, const LongRect *rect);
void DessineAttacheGraphique(const LongRect *rect, PorteeHdl portee);
