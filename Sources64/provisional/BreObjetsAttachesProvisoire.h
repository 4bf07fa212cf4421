// Least forms of the chord-diagram services the attached-object list calls
// until the diagram editor exists.
// Weak, provisional.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

#include <cstddef>

struct Portee;
typedef Portee **PorteeHdl;
struct SDoc;

// Stores the selected byte of diagram i of the staff (nothing out of range).
void SetEtatSelectDiagramme(PorteeHdl portee, int16_t i, uint8_t etat);
// The chord-diagram dialog on diagram i: true when confirmed. The stand-in
// confirms nothing.
Boolean EditeDiagrammeListe(SDoc *doc, PorteeHdl portee, int16_t i);
// Removes diagram i from the staff's list (nothing out of range).
void SupprimeDiagrammePortee(PorteeHdl portee, int16_t i);
