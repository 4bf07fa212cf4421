// The small icon editor: a modal dialog that edits a little picture of
// 8-bit colour indexes pixel by pixel (an enlarged grid, a 256-colour
// palette, the current colour, a preview at actual size and five tools:
// fill, mirror left-right, mirror top-bottom, shift with wrap-around and
// import). It works on a copy and writes back only on OK.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

enum {
    kItemIconeOK = 1,
    kItemIconeAnnule = 2,
    kItemIconeGrille = 3,
    kItemIconePalette = 4,
    kItemIconeCouleur = 5,
    kItemIconeApercu = 6,
    kItemIconeRemplit = 7,
    kItemIconeMiroirH = 8,
    kItemIconeMiroirV = 9,
    kItemIconeDecale = 10,
    kItemIconeImporte = 11,
};

enum {
    // Pitch of the enlarged grid's cells, and their side.
    kPasGrilleIcone = 7,
    kCoteCaseIcone = 6,
    // The interface icon of the fill button; the other tools follow.
    kIconeOutilsIcone = 11000,
    // The singer's picture dialog (32 x 64) and the effect icon's (32 x 32).
    kDialogueImageChanteur = 10007,
    kDialogueIconeEffet = 10002,
};

// Edits width x height pixels (row after row from the top, indexes into
// `palette`: 256 entries of red, green, blue and a used byte). True when
// the user confirmed with OK, which updates pixels and palette; Cancel
// leaves both untouched.
Boolean EditeIconeIndexee(int16_t dialogue, int16_t largeur, int16_t hauteur, uint8_t *palette, uint8_t *pixels);
// The effects editor's entry over it.
Boolean EditeIconeFX(int16_t dialogue, int16_t largeur, int16_t hauteur, uint8_t *couleurs, uint8_t *pixels);

// Drawing of the items.
void DessineGrilleIcone(DialogPtr d, int16_t item);
void DessinePaletteIcone(DialogPtr d, int16_t item);
void DessineCouleurCouranteIcone(DialogPtr d, int16_t item);
void DessineApercuIcone(DialogPtr d, int16_t item);
void DessineBoutonOutilIcone(DialogPtr d, int16_t item);
void DessineCaseCouleurIcone(DialogPtr d, int16_t index, Boolean selectionnee);

// The image tools on a block of width x height indexes.
void RemplitIcone(uint8_t *pixels, int16_t largeur, int16_t hauteur, uint8_t couleur);
void MiroirGaucheDroiteIcone(uint8_t *pixels, int16_t largeur, int16_t hauteur);
void MiroirHautBasIcone(uint8_t *pixels, int16_t largeur, int16_t hauteur);
// dh, dv: -1 left / up, 1 right / down, 0 that axis unchanged.
void DecaleIcone(uint8_t *pixels, int16_t largeur, int16_t hauteur, int16_t dh, int16_t dv);
// The palette swatch under a point of the palette item; 256 or more when
// none.
int16_t IndexPaletteIcone(const Rect *item, Point pt);
