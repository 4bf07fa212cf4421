// Inserting and removing bars with every anchored object kept in place, and
// time-signature changes over runs of bars. Anchors are saved by one
// outermost bracket (PreserveObjetsPartitionAvantChangement ... Restaure...)
// whose nesting is module-wide; the bar tables of every view move together.
// Main thread only; a playing score is suspended around the commands.
#pragma once

#include "TablesMesures.h"

struct DocumentModele;

#pragma pack(push, 2)
// A time signature as exchanged by the change operations: the bar's
// signature block followed by a word that is never copied into a bar.
struct RecSignature {
    SignatureMesure bloc;
    int16_t reserve;
};
#pragma pack(pop)
static_assert(sizeof(RecSignature) == 32, "a time-signature record is 32 bytes");

// What an insertion shifts besides the bar tables.
enum {
    kInsereElements = 0x1,         // staff elements, audio and parameter curves
    kInsereTextes = 0x2,
    kInsereDiagrammes = 0x10,
    kInsereGraphiques = 0x20,
    kInsereNuances = 0x40,
    kInsereEffets = 0x80,
    kInsereRenvois = 0x200,        // repeat and jump marks, play order
    kInsereMesuresPortee = 0x800,  // per-staff bar records
    kInsereTout = 0xFFFF
};

// Highest value of the document's second bar bound ("to the end").
enum { kBorneMesureMax = 9999 };

// Anchor preservation. The switch is off while documents are read, so that
// half-built scores are not re-anchored.
uint8_t GetPreservationObjets(void);
void SetPreservationObjets(uint8_t actif);
void PreserveObjetsPartitionAvantChangement(PartitionHdl partition);
void RestaureObjetsPartitionApresChangement(PartitionHdl partition);
void SauveAncragesObjetsPartition(PartitionHdl partition);
void RecaleObjetsPartition(PartitionHdl partition);

// Bar tables.
void DecaleMesuresTable(PartitionHdl partition, int16_t i, int16_t n, Boolean avecSignature,
                        const RecSignature *signature);
void DecaleMesuresPartitionEtVues(PartitionHdl partition, int16_t i, int16_t n, Boolean avecSignature,
                                  const RecSignature *signature);
void SupprimeMesuresPartitionEtVues(PartitionHdl partition, int16_t i, int16_t n);
// Bars the score's content needs beyond the most a score holds.
int32_t GetExcesMesures(PartitionHdl partition);

// Inserts n bars at bar i. With a signature each inserted bar has it and
// every staff and object kind moves; the insertion is refused (0, nothing
// changed) when its duration would carry the timeline past the last tick.
int32_t InsereMesures(PartitionHdl partition, int16_t i, int16_t n, Boolean avecSignature,
                      const RecSignature *signature, Boolean porteesSelection, Boolean autresPortees,
                      uint16_t masque, Boolean decaleTables);
// The undo unit of an insertion command: what it keeps, and its label.
enum { kActionInsereMesures = 29 };
static const int32_t kMasqueUndoInsertion = (int32_t)0xFFFBFFF7;
// The named marks of the document's current score on bar mesure or after
// move n bars on, as bars go in before mesure.
void DecaleMarquesNommees(DocumentModele *doc, int16_t mesure, int16_t n);
// What the insertion dialog (DialogueInsereMesures) asks: how many bars go
// in before which bar (from 0), on the selection's staves and on the
// others, whether the repeats and the staves' bar records move with them,
// and a new time signature numerateur/denominateur for the new bars.
struct ChoixInsertionMesures {
    int32_t nombre;
    int32_t mesure;
    Boolean porteesSelection;
    Boolean autresPortees;
    Boolean renvois;
    Boolean mesuresPortee;
    Boolean nouvelleSignature;
    int32_t numerateur;
    int32_t denominateur;
};
// Inserts the bars chosen in an undo unit of its own; false, changing
// nothing, for a count, bar or signature out of range.
Boolean InsereMesuresChoisies(DocumentModele *doc, const ChoixInsertionMesures *choix);

// Bar spacing setters that keep anchored objects in place.
void SetLargeurMesureAncree(PartitionHdl partition, int16_t i, int32_t v);
void ReinitialiseLargeursMesures(PartitionHdl partition);

// Time-signature changes: bar i and the following bars that shared its old
// signature and do not show one of their own.
void ChangeSignatureMesure(PartitionHdl partition, int16_t i, const RecSignature *signature, uint8_t affiche,
                           Boolean termine);
void FabriqueSignature(int16_t numerateur, int16_t denominateur, RecSignature *signature);
void ChangeSignatureMesureNumDen(PartitionHdl partition, int16_t i, int16_t numerateur, int16_t denominateur);
void SetSignaturePartition(PartitionHdl partition, int16_t numerateur, int16_t denominateur);
void SetSignaturePartitionRec(PartitionHdl partition, const RecSignature *signature);

// The insertion warning's text: the language kit's format when it holds
// exactly two integer conversions, else the built-in one.
void FormateAvertissementExces(char *texte, size_t taille, int32_t gardees);
