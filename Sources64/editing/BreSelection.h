// The score's one selection as edit commands read it: the stored rectangle
// in normalised form, the element range of each staff, the non-empty tests,
// the whole-staff and select-all shortcuts, the snapping of a range to
// element starts, and where pasted objects go. The rectangle lives in the
// score record (left start tick, right end tick, top first staff, bottom
// last staff); the score view sets and draws it. Main thread only.
#pragma once

#include "BreDocument.h"
#include "BreMarquesTravail.h"
#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;

enum {
    // A selection from the very beginning of the score starts here.
    kDebutSelectionPartition = -2,
    // Shorter ranges are insertion points when snapped: a 128th is 1260.
    kDureeMinimalePlage = 1260,
    // The paste end bound while no paste has set it.
    kBorneCollageAucune = -9999
};

// The stored rectangle normalised: staves in order and bounded below by 0,
// times in order, the last staff not beyond the score.
void GetSelectionPartition(PartitionHdl partition, LongRect *selection);
// Staff n and the range [premier, fin) of its elements that the selection
// covers; null with an empty range for a staff outside the score.
PorteeHdl GetSelectionPortee(PartitionHdl partition, int16_t n, int32_t *premier, int32_t *fin);
// Whether the range holds an element on some staff; failing that, whether
// an object selection is active.
Boolean IsSelectionNonVide(PartitionHdl partition);
Boolean IsSelectionPlageNonVide(PartitionHdl partition);
void SelectionnePorteeEntiere(PartitionHdl partition, int16_t n);
void SelectionneTout(PartitionHdl partition);
// Edit > Select > objects of one kind: famille 1 graphic objects, 2 free
// texts, 3 chord diagrams, 4 the dynamics a mask names (genre: 1 hairpins
// and levels, 2 octave lines, 4 tempo marks, 8 level marks), 5 effect
// marks. Every object of that kind on the shown staves is selected and
// every other object deselected; the range becomes the insertion point at
// its start, so that the objects alone make the selection.
void SelectionneObjetsType(SDoc *doc, int16_t famille, int16_t genre);
// Whether objects of the kind a copy-mode bit names count as selected
// (their flags, or the range where there is one): 0x0002 texts, 0x0010
// chord diagrams, 0x0020 graphic objects, 0x0040 dynamics, 0x0080 effect
// marks.
Boolean IsSelectionObjetsMode(PartitionHdl partition, uint16_t bitMode);
// Snaps the range to element starts, or collapses a short one to an
// insertion point, in place.
void AjusteDebutSelection(PartitionHdl partition);
int32_t AjusteTempsSelection(PartitionHdl partition, int32_t t, Boolean exact);
void GetPorteeTempsInsertion(PartitionHdl partition, int16_t *portee, uint32_t *t);

// The end of what the last paste put down, kBorneCollageAucune when unset.
int32_t GetBorneFinCollage(void);
void SetBorneFinCollage(int32_t t);

// Whether the score's selection can be dragged: it lasts more than a tick
// and holds an element on one of its staves.
Boolean SelectionDeplacable(SDoc *doc);
