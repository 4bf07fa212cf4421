// The page objects dialog: the texts, pictures and shapes placed on a
// score's pages, listed one row each and edited in place in the score's
// records; Cancel undoes every change through the undo unit opened at the
// start. Main thread only; the dialog is modal.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

#include <cstddef>

struct SDoc;
struct Partition;
typedef Partition **PartitionHdl;

enum { kDialogueObjetsPage = 1145 };

// The dialog on the document's page objects with object `index` selected
// (-1: none); an undo unit is opened unless `annulationPreparee`. True when
// OK was hit.
Boolean DialogueObjetsPage(SDoc *doc, int32_t index, Boolean annulationPreparee);

// The text of object i's row: its kind, " p <page> ", its layer choice, and
// for a text its start in single quotes (cut before byte 21 on a character
// boundary, then "..."), for a picture its file name.
void TexteLigneObjetPage(PartitionHdl partition, int16_t nbPages, int32_t i, char *texte, size_t taille);

// Applies the value of a position or size field (items 19 to 22) to the
// selected object, a size bounded to 10 ... 4 x the page's larger side;
// with the proportion lock the other size follows the proportion the
// object had when selected.
void AppliqueGeometrieObjetPage(DialogPtr dialogue, PartitionHdl partition, int32_t valeur, int16_t item);

// What AppliqueGeometrieObjetPage works on: the selected object, the
// proportion lock and the rectangle remembered at selection.
void SetObjetPageDialogue(int32_t index, const Rect *memorise);
void SetVerrouProportionsObjetPage(Boolean verrou);
Boolean GetVerrouProportionsObjetPage(void);

// Deletes every object whose page (1-based, of `nbPages`) lies in
// premiere ... derniere; the count deleted.
int32_t SupprimeObjetsPagesPlage(PartitionHdl partition, int16_t nbPages, int16_t premiere, int16_t derniere);
