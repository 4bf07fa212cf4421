// The online score browser: a modeless window (dialog 1181) that searches
// the sharing service by text or by a tune, lists the results in
// configurable columns, shows the selected result's thumbnail, and
// downloads and opens a result. At most one exists; it lives from the menu
// command that opens it until the user closes it. Main thread only.
#pragma once

#include "Dialogs.h"
#include "Events.h"
#include "TeloTypes.h"

struct Rect;

enum {
    kDialogueNavigateurVantrel = 1181,
    kLargeurMaxListeVantrel = 800,
    kHauteurLigneVantrel = 24,
    kLargeurMinColonneVantrel = 16,
    kLargeurMaxColonneVantrel = 600
};

// Opens the browser or brings it forward. A tune text (hexadecimal), when
// given, replaces the entered tune and, when not empty, is searched.
int16_t OuvreNavigateurVantrel(WindowPtr devant, const char *motif = nullptr);
// Saves the settings and closes the browser; 1.
Boolean FermeNavigateurVantrel(void);
Boolean IsFenetreNavigateurVantrel(WindowPtr fenetre);
Boolean EstNavigateurVantrelOuvert(void);
DialogPtr GetDialogueNavigateurVantrel(void);
WindowPtr GetFenetreNavigateurVantrel(void);
void RedessineNavigateurVantrel(void);
// A mouse-down in the browser's window.
void CliqueNavigateurVantrel(const EventRecord *evenement);
// A key typed in the browser: Return and Enter search; true when taken.
Boolean ClavierNavigateurVantrel(const EventRecord *evenement);
// Tracks the grow box, the initial size the smallest, and lays the items out.
void AgranditNavigateurVantrel(WindowPtr fenetre);
// Lays the items out for the window's current content size.
void PlaceItemsNavigateurVantrel(void);

// The idle task while the browser is open: the buttons and thumbnail
// follow a new selection, the tune player's end is noticed, and the
// pointer over the list header shows the column-border cursor (23) or the
// arrow (21). The event loop and modal loops run it.
void TacheNavigateurVantrel(void);
// Redraws the status line when the browser is open (its text changed).
void RedessineEtatNavigateurVantrel(void);

// The selected row, -1 for none.
int32_t GetSelectionNavigateurVantrel(void);
void SelectionneLigneVantrel(int32_t ligne);
// Around a search: the Search button greyed and titled "...", the wait
// cursor; then the list shown again.
void DebutRechercheNavigateurVantrel(void);
void FinRechercheNavigateurVantrel(Boolean reponse);
// A click on the list header at a column title: the sort kind becomes
// that column's (its direction inverted when it already was); the service
// sorts again when rows are missing. True when a search was sent.
Boolean TrieParColonneVantrel(int16_t colonne);
// The column under a header position (from the header's left edge), -1
// for none, and whether it is on that column's right border.
int16_t TrouveColonneVantrel(int16_t x, Boolean *bord);
// Moves column `colonne` to the place of `cible` (the others shift); a
// drop on the first column counts as one on the second. False when nothing
// moved.
Boolean DeplaceColonneVantrel(int16_t colonne, int16_t cible);
// A column's width for a drag to the position x of the header.
int16_t LargeurColonneGlissee(int16_t colonne, int16_t x);
// The list's width for a window of content width w whose list starts at
// `gauche` and had the margin `marge` on its right initially.
int16_t LargeurListeVantrel(int16_t w, int16_t gauche, int16_t marge);
