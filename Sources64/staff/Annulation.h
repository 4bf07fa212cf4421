// Undo units: the ring of 64 units in a document record. Before a change
// the editing code opens a unit (PrepareUndo with a part mask, or
// PrepareUndoPortee for one staff); undo swaps the current state with the
// unit's snapshot, so that the unit then holds what redo needs. The number
// of levels, multi-level undo and redo follow the preferences; only indices
// below the level count are used. Units outlive the process inside the
// document or in a history file of the settings folder's "History" folder.
// The routines take the document's model record; the pane record's forms
// are shell/BreAnnulationPane.h's. Main thread only.
#pragma once

#include "AnnulationUnits.h"
#include "Menus.h"
#include "TeloTypes.h"

struct DocumentModele;
struct Portee;
typedef Portee **PorteeHdl;
struct Partition;
typedef Partition **PartitionHdl;

// Mask bits that name document parts rather than score parts.
enum {
    kMasqueUnitPortee = 0x200,      // a one-staff unit carries exactly this mask
    kMasqueMiseEnPage = 0x2000,
    kMasqueTextesEnTete = 0x20000,
    kMasqueVues = 0x40000
};

// Levels of the ring in use: the preference with multi-level undo, else 1.
int16_t GetNbNiveauxAnnulation(void);
// Opens a unit before a change of the score: clears the unit at the current
// index and every redoable unit, then fills it. False without a document or
// when the snapshot could not be made (the change goes ahead without undo).
Boolean PrepareUndo(DocumentModele *document, int32_t masque, int16_t action);
// The same for a change of one staff only.
Boolean PrepareUndoPortee(PorteeHdl portee, int16_t action);
Boolean ConstruitUnitPreserve(DocumentModele *document, int32_t masque, int16_t action, struct UnitPreserve *unit);
// Swaps the document's state with unit index.
void RestaureUnitPreserve(DocumentModele *document, int16_t index);
void AnnuleDerniereAction(DocumentModele *document);
void RefaitDerniereAction(DocumentModele *document);
int32_t EffaceUnitCourante(DocumentModele *document);
// A change was opened and then abandoned: its unit goes.
void OublieDerniereUnit(DocumentModele *document);
int32_t EffaceUnitsDocument(DocumentModele *document);
int32_t EffaceUnitsRefaire(DocumentModele *document);
// The document was just written to its file: no state a unit would
// restore is the file's any more, so undoing or redoing to any of them
// leaves the document modified (and redoing back to the saved state,
// whose unit the undo fills from the current flag, leaves it clean).
void MarqueUnitsApresSauvegarde(DocumentModele *document);
// The action of the most recent unit.
int16_t GetActionDerniereUnit(DocumentModele *document);
// The most recent unit (the current one without multi-level undo), null
// without a document.
struct UnitPreserve *GetDerniereUnit(DocumentModele *document);
void SetNomDerniereAction(DocumentModele *document, const char *texte);
void AjouteNomDerniereAction(DocumentModele *document, const char *texte);
void SetNomDerniereActionPortee(PorteeHdl portee);
void AjouteNomDerniereActionPortee(PorteeHdl portee);
void SetNomDerniereActionPorteeIndex(PartitionHdl partition, int16_t i);
// Names the most recent unit after element i of a staff.
void SetNomDerniereActionElement(PorteeHdl portee, int32_t i);
void SetNomDerniereActionElementIndex(PartitionHdl partition, int16_t iPortee, int32_t i);
void SetNomDerniereActionTexte(const char *texte, PorteeHdl portee);

// Texts of the Undo and Redo menu items (at most taille - 1 bytes); true
// when the command is possible.
Boolean GetTexteMenuAnnuler(DocumentModele *document, char *texte, size_t taille);
Boolean GetTexteMenuRefaire(DocumentModele *document, char *texte, size_t taille);
// The undo ring's neighbours of unit i, over the levels in force.
int16_t GetUnitSuivante(int16_t i);
int16_t GetUnitPrecedente(int16_t i);
// "<prefix> <action name><action text>" of a unit, prefix 1 the undo
// item's and 2 the redo item's, cut on a character to taille - 1 bytes.
void GetTexteUnitPreserve(const struct UnitPreserve *u, int16_t prefixe, char *texte, size_t taille);

// The units block of a document, through the current file: a marker, then
// LZW-coded whatever the state of the stream around it, the format version,
// the current index, the unit count and the 64 units in ring order.
int32_t SauveUnitsPreserve(DocumentModele *document);
// False when the block cannot be read; `tolerant` accepts the markers of
// other writers (0x1562..0x1664) but then keeps no unit.
Boolean ChargeUnitsPreserve(DocumentModele *document, Boolean tolerant);

// History files "<title>_<id as 8 hex digits>.data.history" in the settings
// folder's "History" folder. The id is given at the first separate save.
Boolean SauveHistoriqueUndo(DocumentModele *document);
Boolean ChargeHistoriqueUndo(DocumentModele *document);
// The file name of a document's history file (no folder).
void GetNomHistoriqueUndo(DocumentModele *document, char *nom, size_t taille);
// The History folder with its trailing "/", created on first use; null
// when the settings folder is not available.
const char *GetDossierHistoriqueUndo(void);
// Deletes the history files last modified at or before `date` (seconds
// since 1970; 0 every file); true when one was deleted.
Boolean DeleteUndoHistoryFileFromDate(int64_t date);
Boolean SupprimeHistoriqueUndoAvant(int64_t date);
Boolean ExisteHistoriqueUndo(void);
// Start-up purge by age, and registration of the exit purge.
void InitHistoriqueUndo(void);
void PurgeHistoriqueUndoSortie(void);
// The clock of the purge (seconds since 1970; null: the system clock).
void SetHorlogeHistorique(int64_t (*horloge)(void));
