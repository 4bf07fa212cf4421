// The language kit: the interface language number, its file Langue.cfg,
// opening the kit's resource files above the application's (same resource
// version required), the first-run chooser, the availability test of the
// language menu and the switch of language while the program runs.
// Main thread only.
#pragma once

#include "BreChaines.h"
#include "TeloTypes.h"
#include "Windows.h"

enum {
    kNbLanguesKit = 9,
    kLangueEcritureDroiteAGauche = 8,
    kDialogueChoixLangue = 3002,
    // Langue.cfg: the format mark, then the language number, big-endian.
    kMarqueLangueCfg = 258,
    // A missing kit file is alerted at most once in this many ticks.
    kDelaiAlerteKit = 1200
};

// The interface language number, GetLangueInterface and
// SetLangueInterface, is score/BreChaines.h's; start-up reads Langue.cfg
// unless a caller set it first.

// Opens the kit of the current language (chosen first when unset); false
// when its main file is missing or of another resource version.
Boolean OuvreKitLangue(void);
// Switches the running program to language n; keeps the previous one when
// the new kit does not open.
void ChangeLangue(int16_t langue);
// Whether the kit of language n can be opened (tested once).
Boolean KitLangueDisponible(int16_t langue);
// Reads Langue.cfg; 1 when it sets a language, else 0.
int32_t LitLangueCfg(void);
void EcritLangueCfg(void);
// The first-run chooser (dialog 3002 when two kits or more are
// installed); a language number or -1.
int16_t ChoisitLangue(void);
Boolean EstLangueDroiteAGauche(int16_t langue);
// Entry 6 of the language's list in a serious-error alert, at most once
// every kDelaiAlerteKit ticks.
void SignaleErreurVersionKit(void);
// Called for each window when the layout direction changes: a dialog's
// items (and a document window's layout) are mirrored into the new
// direction; true when the window was laid out here, false to let the
// toolbox resize it so that its owner lays it out (palettes).
Boolean ReplaceElementsDroiteAGauche(WindowRecord *fenetre);
// Closes the kit's three files.
void FermeKitLangue(void);
