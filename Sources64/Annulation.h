// Undo units: the ring of 64 units in a document record. Before a change
// the editing code opens a unit (PrepareUndo with a part mask); undo swaps
// the current state with the unit's snapshot, so that the unit then holds
// what redo needs. Multi-level undo is on with 8 levels and redo is
// allowed until the preferences exist. Main thread only.
//
// Units hold the masked parts of the score; one-staff units, page setup,
// header texts and view lists are not kept yet.
#pragma once

#include "TeloTypes.h"

struct SDoc;
struct Portee;
typedef Portee **PorteeHdl;

int16_t GetNbNiveauxAnnulation(void);
// Opens a unit before a change of the score: clears the unit at the current
// index and every redoable unit, then fills it. False without a document or
// when the snapshot could not be made (the change goes ahead without undo).
Boolean PrepareUndo(SDoc *doc, int32_t masque, int16_t action);
Boolean ConstruitUnitPreserve(SDoc *doc, int32_t masque, int16_t action, struct UnitPreserve *unit);
// Swaps the document's state with unit index.
void RestaureUnitPreserve(SDoc *doc, int16_t index);
void AnnuleDerniereAction(SDoc *doc);
void RefaitDerniereAction(SDoc *doc);
int32_t EffaceUnitCourante(SDoc *doc);
int32_t EffaceUnitsDocument(SDoc *doc);
int32_t EffaceUnitsRefaire(SDoc *doc);
// The action of the most recent unit.
int16_t GetActionDerniereUnit(SDoc *doc);
// The most recent unit, null without a document.
struct UnitPreserve *GetDerniereUnit(SDoc *doc);
void SetNomDerniereAction(SDoc *doc, const char *texte);
// Names the most recent unit after element i of a staff.
void SetNomDerniereActionElement(PorteeHdl portee, int32_t i);

// The units block of a document, through the current file: a marker, then
// LZW-coded whatever the state of the stream around it, the format version,
// the current index, the unit count and the 64 units in ring order. A
// unit's score copy is stored as a score block. Units never hold a staff
// copy, a view list, a page setup or header texts yet: those are written
// absent; a stored staff copy, page setup or header texts are read and
// dropped, and a stored view list cannot be read (the block is refused).
int32_t SauveUnitsPreserve(SDoc *doc);
// False when the block cannot be read; `tolerant` accepts the markers of
// other writers (0x1562..0x1664) but then keeps no unit.
Boolean ChargeUnitsPreserve(SDoc *doc, Boolean tolerant);
