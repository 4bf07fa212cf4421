// Layout and sizing of score windows: each pane's area is divided into the
// score body, the two scroll bars, the navigation bar and the corner
// button, all dialog items of the pane. Scroll bars are 16 pixels thick.
// Main thread only.
#pragma once

#include "TeloTypes.h"
#include "Dialogs.h"

struct SDoc;

// The application's windows, front to back: document windows, the
// palettes and the special windows of other subsystems, each with its
// kind, its document (document windows), visibility, title and rectangle.
// The records of windows the Window Manager lists follow its order (a click
// that brings a window forward there brings its record forward); records
// of windows not yet or no longer on screen keep their places.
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
// The record of a document's window, null when it has none.
FenetreApp *GetFenetreAppDocument(SDoc *doc);
// A new record at the front (null when the list is full, 256 windows).
FenetreApp *AjouteFenetre(int16_t genre, const char *titre, Boolean visible);
// Closes a window: a document window closes its document (which takes
// its record out); any other record leaves the list.
void FermeFenetre(int16_t i);
// Takes a document's record out of the list without freeing anything.
void RetireFenetreDocument(SDoc *doc);
// Brings window i to the front.
void AmeneFenetreDevant(int16_t i);
void MontreFenetreDocument(SDoc *doc, Boolean visible);
// The window's document becomes another record (a pane taking over).
void RemplaceDocumentFenetre(SDoc *ancien, SDoc *nouveau);

// The pane's body (score area without its scroll bars), window coordinates.
void GetRectCorpsPane(SDoc *pane, Rect *rect);

// Lays one pane out in a rectangle of its window.
void PlacePane(SDoc *pane, const Rect *rect);
// Lays the window out for its current rectangle and keeps the panes'
// fractions.
void RecalculeDispositionFenetre(SDoc *doc);
void RestaureFenetreDocument(SDoc *doc);
void RetailleFenetreDocument(DialogPtr dialogue, int16_t largeur, int16_t hauteur);
// Tracks the grow box from the mouse, then lays out.
void AgranditFenetreDocument(DialogPtr dialogue);
// The zoom box: the ideal size, or back to the size saved before.
void ZoomFenetreDocument(SDoc *doc, int16_t partie);
// Fits a single-pane window to its ideal size.
void AjusteTailleFenetreDocument(SDoc *doc);
// The window's content rectangle in global coordinates, and putting a
// rectangle read so back: a mode change made only for a while (printing
// lays the score out in page mode) leaves the window where the user put it.
void GetRectGlobalFenetreDocument(SDoc *doc, Rect *rect);
void RemetRectGlobalFenetreDocument(SDoc *doc, const Rect *rect);
// Puts the window at the content rectangle (global) stored in its file,
// moved below the top of the usable screen area and cut to it; 1 when the
// window took it, 0 for an empty rectangle or no window.
int16_t PlaceFenetreDocumentRectFichier(SDoc *doc, const Rect *contenu);
// When an avoided palette covers the window's title bar, moves the window
// into the area the palettes leave free (cut to it when larger); 1 when it
// moved.
int16_t DegageFenetreDocumentPalettes(SDoc *doc);
// The ideal window rectangle (global): 1 for a single-pane window, 0
// otherwise (rect then the default placement).
int16_t CalculeRectIdealDocument(SDoc *doc, Rect *rect);
