// The clef palette "Clef" (6018): four insertion tools of the score editor
// (clef, key signature, time signature and the bar's staff settings), at
// most one on. The edit palette turns the one that is on into the edit
// mode. Main thread only.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

enum { kIdPaletteClef = 6018, kItemClefCle = 2, kItemClefArmure = 3, kItemClefMesure = 4, kItemClefBarre = 5 };

Boolean GetOutil2Clef(void);
Boolean GetOutil3Clef(void);
Boolean GetOutil4Clef(void);
Boolean GetOutil5Clef(void);
// Keyboard commands turn a tool on after a reset; nothing is redrawn.
void SetOutil2Clef(void);
void SetOutil3Clef(void);
void SetOutil4Clef(void);
void ReinitialiseClef(void);
// Button 2..5 into a rectangle of the current port; its height sets the
// scale.
void DessineItemClef(int16_t item, const Rect *rect, int16_t zoom);

void EnregistrePaletteClef(void);

// The palette's callbacks.
void InitPaletteClef(DialogPtr dialogue);
void ClicPaletteClef(DialogPtr dialogue, int16_t item);
void AidePaletteClef(DialogPtr dialogue, int16_t item);
int16_t EtatItemPaletteClef(int16_t item);
