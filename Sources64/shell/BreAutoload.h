// "AUTOLOAD.CFG" in the settings folder: the documents and special windows
// open when the application quits, from the back to the front, reopened at
// the next start when the reopen preference is on. Host byte order.
// Main thread only.
#pragma once

#include "TeloTypes.h"

struct SDoc;

// The windows the list records and reopens, as whoever shows them lists
// them (the shell installs its window list at start-up).
enum { kAutoloadAutre = 0, kAutoloadDocument = 1, kAutoloadRechercheAide = 2, kAutoloadNavigateurVantrel = 3 };
struct FenetresAutoload {
    // The listed windows, 0 the frontmost.
    int16_t (*nombre)(void);
    // Window i's kind (kAutoload...), its document (document windows, else
    // null) and whether it shows.
    int16_t (*fenetre)(int16_t i, SDoc **document, Boolean *visible);
    // Lists a special window of that kind at the front, shown.
    void (*ajoute)(int16_t genre);
};
// Installs fenetres (null: none; the list then holds only the jukebox).
void InstalleFenetresAutoload(const FenetresAutoload *fenetres);

void SauveAutoload(void);
// 1 when at least one document was opened.
int32_t ChargeAutoload(void);
