// Help pages: the documentation is a folder of HTML pages beside the
// program ("docs"), one subfolder per documentation language, opened in the
// desktop's browser. Every dialog may name a page (its 'Htmh' resource, or
// its tab's); such a dialog shows a help button in a bottom corner, and the
// button or F1 opens the page. Main thread only.
#pragma once

#include "TeloTypes.h"

struct ContexteDialogue;

enum {
    kTypeHtmh = TELO_FOURCC('H', 't', 'm', 'h'),
    kChaineDossierAide = 4,     // string 4 of 'STR#' <language>: the folder
    kChaineIndexIntrouvable = 289,
    kImageBoutonAide = 8100,
    kTailleCheminAide = 2048
};

// The documentation language of an interface language: Japanese (5) reads
// the English pages (1), Arabic (8) the French ones (0).
int16_t LangueDocumentation(int16_t langue);
// The full path of a page ("name.htm" or "name.htm#anchor", appended whole)
// for that interface language; the current folder is left as it was. False
// when the path does not fit `taille` bytes or there is no docs folder.
Boolean CheminPageAide(int16_t langue, const char *page, char *chemin, size_t taille);
// Opens the page (null: "index.htm") of the current interface language in
// the browser, as a file:// address whose fragment is the anchor; when it
// cannot, warns "Can't open file '%s'" with the path.
void OuvrePageAide(const char *page);
// Opens index.htm; when it cannot, the serious error of string 289.
void OuvreIndexAide(void);

// The page of a dialog or tab: its 'Htmh' resource of that id, or none.
void ChargePageAideDialogue(ContexteDialogue *contexte, int16_t id);
void FixePageAideDialogue(ContexteDialogue *contexte, const char *page);
// The help button: 21 by 21 pixels, 4 from the bottom and left edges of
// the dialog's port (the right edge when laid out right to left).
void RectBoutonAideDialogue(const ContexteDialogue *contexte, Rect *bouton);
void DessineBoutonAideDialogue(ContexteDialogue *contexte);
// A mouse-down at that local point: on the button (its bottom and right
// edges excluded) opens the dialog's page.
void CliqueBoutonAideDialogue(ContexteDialogue *contexte, Point point);
