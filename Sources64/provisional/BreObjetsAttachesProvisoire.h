// Least forms of the chord-diagram services the attached-object list calls
// until the fretted instruments' neck table and the diagram editor exist.
// Weak, provisional.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

#include <cstddef>

struct Portee;
typedef Portee **PorteeHdl;
struct SDoc;

// The index of the neck definition with that id, -1 when none: with no
// neck table, never one.
int16_t ChercheManche(int32_t id);
// The name of neck definition n ("" for none).
void GetNomManche(int16_t n, char *nom, size_t taille);
// The neck pop-up of a dialog's button: the chosen neck id, or a negative
// value when nothing was chosen. With no neck table, the piano (4000) is
// the one choice.
int32_t PopupManche(DialogPtr dialogue, int16_t item, int32_t courant, int16_t mode);
// Stores the selected byte of diagram i of the staff (nothing out of range).
void SetEtatSelectDiagramme(PorteeHdl portee, int16_t i, uint8_t etat);
// The chord-diagram dialog on diagram i: true when confirmed. The stand-in
// confirms nothing.
Boolean EditeDiagrammeListe(SDoc *doc, PorteeHdl portee, int16_t i);
// Removes diagram i from the staff's list (nothing out of range).
void SupprimeDiagrammePortee(PorteeHdl portee, int16_t i);
