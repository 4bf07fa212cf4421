// The palette launcher "MasterV2" (6024): a strip of one cell per palette
// that shows which palettes are open, flashes a palette while the mouse
// rests on its cell, pops up a temporary copy of a palette while the button
// is held on its cell (a tool is picked from the copy without opening the
// palette) and opens a palette where its cell is dragged out of the strip.
// Main thread only.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

struct DescripteurPalette;

enum { kNbCellulesLanceur = 21, kPremiereCelluleLanceur = 2 };

struct EntreeLanceur {
    int16_t palette; // also the interface image of the cell
    int16_t menu;    // the menu whose item names the palette; -1 none
    int16_t item;
};

void EnregistrePaletteLanceur(void);
// Redraws the cells of a palette (every cell for a negative id) while the
// launcher is open.
void RedessineLanceur(int16_t id);

// The entry of a cell (2 to 22), null outside.
const EntreeLanceur *GetEntreeLanceur(int16_t cellule);
// The cell under a point local to the launcher's window, 0 for none.
int16_t CelluleLanceurSousPoint(Point point);
// The pop-up of cell i's palette while the button is held: true when it ran
// an item of the copy.
Boolean SuitPopupLanceur(int16_t cellule, DescripteurPalette *palette);
// The copy shown by the pop-up in progress, null outside one.
DescripteurPalette *GetCopiePopupLanceur(void);
