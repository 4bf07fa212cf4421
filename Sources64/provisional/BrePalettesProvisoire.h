// What the palette framework calls of the palette modules, the user
// palettes, the palette launcher and the dock until they are written: the
// register routine of every palette (each registers its palette with its
// id, name and flags and no callbacks), and hooks that do nothing or answer
// "none". Each module replaces its own at link time. Provisional. Main
// thread only.
#pragma once

#include "BrePaletteDuree.h"
#include "BrePaletteEdite.h"
#include "BrePaletteJoue.h"
#include "BrePaletteAlteration.h"
#include "BrePaletteSilence.h"
#include "BrePaletteClef.h"
#include "BrePalettesUser.h"
#include "BreLanceur.h"
#include "Dialogs.h"
#include "Controls.h"
#include "Events.h"
#include "BreDialoguesFichiers.h"
#include "BreListesClavier.h"
#include "BreDockDisposition.h"
#include "BreDockSaisie.h"
#include "TeloTypes.h"

#include <cstddef>

struct DescripteurPalette;
struct MarqueElement;
struct SDoc;

// Reset routines and setters of the tool palettes.
void SetPointeDuree(int32_t n);
void SetTupletActifDuree(Boolean actif);

// The first item of a document pane's group in its window.

// The coloured value pop-up over a rectangle of the current port: the
// value chosen.
int16_t EditeShortCouleur(const Rect *rect, int16_t mode, int16_t valeur, void *donnees, int16_t options);
