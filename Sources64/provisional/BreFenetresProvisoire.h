// The application's window list, reduced to what the document files need
// until the documents are found through the Window Manager's own list: it
// records which windows are open, front to back, with their kind,
// visibility, title and rectangle, and what was asked of their display.
// Weak definitions. Provisional. Main thread only.
#pragma once

#include "BreDocument.h"
#include "TeloTypes.h"

#include <cstddef>

struct SDoc;

enum {
    kFenetreAutre = 0,
    kFenetreDocument = 1,
    kFenetrePalette = 2,
    kFenetreJukebox = 3,
    kFenetreRechercheAide = 4,
    kFenetreNavigateurVantrel = 5
};

struct FenetreApp {
    int16_t genre;              // kFenetre...
    SDoc *document;             // document windows only; owned by the window
    uint8_t visible;
    Rect rect;                  // structure rectangle, global coordinates
    char titre[256];            // palettes and other windows; documents use their title
    int16_t numero;             // palette number
    // What the last display request asked (AfficheDocumentCharge).
    uint8_t ajustee;
    uint8_t lancee;
    int32_t nbAffichages;
};

// Windows, index 0 the frontmost; null beyond the count.
int16_t GetNbFenetres(void);
FenetreApp *GetFenetre(int16_t i);
FenetreApp *GetFenetreAppDocument(SDoc *doc);
// Another kind of window at the front (the palettes and the special windows
// of other subsystems register themselves here).
FenetreApp *AjouteFenetre(int16_t genre, const char *titre, Boolean visible);
// Closes a window: a document window frees its document.
void FermeFenetre(int16_t i);
// Takes a document's window out of the list without freeing anything.
void RetireFenetreDocument(SDoc *doc);
// Brings window i to the front of the list.
void AmeneFenetreDevant(int16_t i);
void MontreFenetreDocument(SDoc *doc, Boolean visible);
// The window's document becomes another record (a pane taking over).
void RemplaceDocumentFenetre(SDoc *ancien, SDoc *nouveau);
// The menu bar's update (BreMenus) and the number of its calls.
