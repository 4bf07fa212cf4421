// Moving and resizing the objects attached to a staff with the mouse: one
// tracking loop that each kind of object drives through six callbacks, the
// edge test that tells a resize from a move, the frame drag of rhythm
// ranges and click editing, and the callbacks of the dynamics kind. Main
// thread only.
#pragma once

#include "BreDocument.h"
#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct Partition;
typedef Partition **PartitionHdl;
struct OpaqueRgnHandle;

// Edge bits: 1 right, 2 bottom, 4 left, 8 top; 0 moves the whole object.
enum { kBordDroit = 1, kBordBas = 2, kBordGauche = 4, kBordHaut = 8 };

typedef void (*ProcSelectionneObjet)(PorteeHdl portee, int16_t i, uint8_t selectionne);
typedef void (*ProcGetRectObjet)(PorteeHdl portee, int16_t i, LongRect *rect);
typedef void (*ProcSetRectObjet)(PorteeHdl source, PorteeHdl cible, int16_t i, const LongRect *rect,
                                 uint8_t redessine);
struct ContexteDragObjet {
    PorteeHdl portee;
    int16_t index;
};
typedef void (*ProcApresDeplacement)(const LongRect *rect, const ContexteDragObjet *contexte);
// Non-zero when i is valid; *selectionne and *etat describe the object.
typedef int32_t (*ProcEstSelectionne)(PorteeHdl portee, int16_t i, uint8_t *selectionne, uint16_t *etat);
typedef int16_t (*ProcNombreObjets)(PorteeHdl portee);

// 1 when an object was moved or resized, else 0.
int16_t DragObjetAttache(SDoc *doc, uint32_t bords, PorteeHdl portee, int16_t clique, int16_t angle, int16_t label,
                         ProcSelectionneObjet selectionne, ProcGetRectObjet getRect, ProcSetRectObjet setRect,
                         ProcApresDeplacement apres, ProcEstSelectionne estSelectionne, ProcNombreObjets nombre);
// The edge mask of a point against a rectangle turned by `angle` degrees,
// within `tolerance`: right wins over left and bottom over top.
uint32_t TesteBordsRect(LongPoint point, const LongRect *rect, int16_t angle, int16_t tolerance);

// Drags a frame (window coordinates, moved in place); true when it ended
// elsewhere than it started. `dessine` draws the object at the frame once
// it moved.
typedef void (*ProcDessineCadre)(const Rect *cadre, void *argument);
Boolean DeplaceCadreSouris(SDoc *doc, Rect *cadre, Boolean echellePage, ProcDessineCadre dessine, void *argument,
                           int16_t argumentDefilement, Boolean defilement, OpaqueRgnHandle *clip);
// The form click editing uses: the point of release and whether the frame
// moved.
Boolean DeplaceCadreSouris(SDoc *doc, const Rect *cadre, Point *depose);

// The dynamics kind.
void SelectionneDynamique(PorteeHdl portee, int16_t i, uint8_t selectionne);
void GetRectDynamique(PorteeHdl portee, int16_t i, LongRect *rect);
void SetRectDynamique(PorteeHdl source, PorteeHdl cible, int16_t i, const LongRect *rect, uint8_t redessine);
int32_t IsDynamiqueSelectionnee(PorteeHdl portee, int16_t i, uint8_t *selectionne, uint16_t *etat);
int16_t NombreDynamiques(PorteeHdl portee);
void RedessineTexteDynamique(const LongRect *rect, const ContexteDragObjet *contexte);
// A copy of the staff's dynamics list (tag 'ddyn'), null when it has none.
Handle DupliqueDynamiques(PorteeHdl portee);
// The lock value of a dynamics record: 1 keeps it where it is.
uint16_t GetVerrouDynamique(PorteeHdl portee, int16_t i);
void SetVerrouDynamique(PorteeHdl portee, int16_t i, uint16_t verrou);

// The staff's band in the window (layout units), reaching to the
// neighbouring shown staves; and the staff whose bottom lies below a
// vertical layout position, else the last; -1 without staves.
void GetRectBandePortee(SDoc *doc, int16_t i, LongRect *rect);
int16_t GetPorteeSousPositionV(SDoc *doc, int32_t v);
