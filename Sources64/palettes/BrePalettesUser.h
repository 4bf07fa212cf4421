// The eight user palettes "Custom_0" to "Custom_7" (ids 7016 to 7023): free
// boards of shortcuts, each a rectangle that draws an item of another
// palette as that palette draws it and acts like it when clicked. A
// shortcut is made by Command-dragging an item out of a copyable palette
// onto an open user palette, moved by Command-dragging it, and deleted by
// dropping it outside every user palette. The shortcuts are saved with
// the palette layout and in user-palette files ("use", type 'PalU').
// Main thread only.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

struct DescripteurPalette;

#pragma pack(push, 1)
struct Raccourci {
    int16_t fenCible;    // target palette id, -1 for a script shortcut
    int16_t itemCible;   // item of the target palette
    Rect aire;           // at 100 % zoom, relative to the shortcut area's corner
    char nomScript[780]; // NUL-terminated; empty for an item shortcut
};
#pragma pack(pop)
static_assert(sizeof(Raccourci) == 792, "Raccourci is 792 bytes");

enum {
    kItemZoneRaccourcis = 3, // the shortcut area of dialog 6016
    kItemPoigneeUser = 2,    // the grow handle
    kMenuPalettesUser = 140,
    kMenuOuvrePalettesUser = 155,
    kMenuEffacePalettesUser = 156,
    kMenuChargePalettesUser = 157,
    kMenuSauvePalettesUser = 158,
    kItemChoisitFond = 8, // of menu 140
    kItemRetireFond = 9
};

// Registers the eight palettes, closed, at their default rectangles.
void EnregistrePalettesUser(void);

// Shortcuts ---------------------------------------------------------------------

int16_t GetNbRaccourcis(int16_t index);
// A copy of shortcut n of palette index; false when there is none.
Boolean GetRaccourci(int16_t index, int16_t n, Raccourci *raccourci);
// Appends a shortcut; false when memory is short or the index is not 0..7.
Boolean AjouteRaccourci(int16_t index, const Raccourci *raccourci);
void SupprimeRaccourci(int16_t index, int16_t n);
void EffaceTousRaccourcis(void);
void EffaceRaccourcisPaletteUser(int16_t index);

// The displayed rectangle of shortcut n in the palette's local coordinates:
// its area at the palette's zoom, offset by the shortcut area's corner; an
// empty result becomes a 32 x 32 square. False when there is no such
// shortcut.
Boolean RectRaccourci(DescripteurPalette *palette, int16_t n, Rect *rect);
// The first shortcut whose displayed rectangle holds the local point, -1.
int16_t RaccourciSousPoint(DescripteurPalette *palette, Point point);
// Draws one shortcut at once in the palette's window.
void DessineRaccourci(DescripteurPalette *palette, int16_t n, Boolean survol);
// Draws item `item` of palette `id` as that palette draws it, in a
// rectangle of the current port; false for a palette that draws none.
Boolean DessineItemCible(int16_t id, int16_t item, const Rect *rect, int16_t zoom);
// Whether DessineItemCible draws the items of palette id.
Boolean EstPaletteDessinable(int16_t id);

// Every palette after its state changed: the shortcuts to it are redrawn at
// the next update. An item that changes continuously: redrawn at once.
void RedessineRaccourcisPalette(int16_t id);
void RedessineRaccourcisItem(int16_t id, int16_t item);
// The rectangle of the shortcut last clicked and the port of the user
// palette that ran it (null when that palette is closed or none ran).
GrafPtr GetRaccourciActif(Rect *rect);

// Command held on an item of a copyable palette: the ghost drag that makes,
// moves or deletes a shortcut.
void GlisseItemVersPaletteUser(DescripteurPalette *palette, int16_t item);
// Where a ghost rectangle (global) snaps against user palette index's
// shortcuts (other than `ignore`, -1 none) and its area's edges.
void AimanteRectPaletteUser(int16_t index, int16_t ignore, Rect *fantome);

// Files ------------------------------------------------------------------------------

// Writes the user-palette section for palette n, or for all when n < 0, to
// the current keyword stream; false when a write failed.
Boolean EcritPalettesUser(int16_t n);
// One key of a "DebutPaletteUser" block for palette index (0..7; any
// other index reads nothing).
void LitClePaletteUser(int16_t index, const char *cle);
// Loads palette n (or all, n < 0) from a user-palette file; false when the
// file cannot be read.
Boolean ChargePalettesUserFichier(int16_t n, const char *chemin);
// Saves palette n (or all) to a file through a temporary file renamed over
// it; 0, or the error number of the failed step.
int SauvePalettesUserFichier(int16_t n, const char *chemin);
// The same through the open and save dialogs; a save that fails says so.
void ChargePalettesUser(int16_t n);
void SauvePalettesUser(int16_t n);

// The common background image, kept in "fonduserpalette.img" of the
// settings folder: chosen through the open dialog (or from a file), or
// removed with its file. True when an image was loaded.
Boolean ChoisitFondPalettesUser(const char *chemin);
void RetireFondPalettesUser(void);
Boolean EstFondPalettesUser(void);

// Menus ------------------------------------------------------------------------------

// Menu 140: item 1 opens a new user palette (the first closed one without
// shortcuts, else the first closed one); items 8 and 9 choose and remove
// the background image.
void MenuPalettesUtilisateur(int16_t item);
void MenuPalettesUtilisateur155(int16_t item);
void MenuPalettesUtilisateur156(int16_t item);
void MenuPalettesUtilisateur157(int16_t item);
void MenuPalettesUtilisateur158(int16_t item);
void MetAJourMenusPalettesUser(void);
