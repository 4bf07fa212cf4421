// The jukebox list shown in its dialog: a list control of one row per
// entry under a header of the list's shown columns, over a horizontal
// scroll bar; drawing of rows and header, the column geometry, header
// clicks (sort, resize, move, show and hide columns), row clicks (select,
// drag, open, edit in place) and the selection. Without the window the
// selection is the list's selectedRow alone. Main thread only.
#pragma once

#include "Dialogs.h"
#include "Controls.h"
#include "Lists.h"
#include "TeloTypes.h"

#include <cstddef>

struct EntreeJukebox;
struct ListeJukebox;
struct EventRecord;

enum {
    kItemEnTeteJukebox = 5,
    kItemListeJukebox = 6,
    kItemAscenseurJukebox = 18,
    kHauteurLigneJukebox = 16,
    kLargeurColonneMin = 16,
    kPositionHorsColonnes = 22,
    kListeChainesJukebox = 1082
};

void CreeListeJukebox(DialogPtr dialogue, int16_t itemListe, int16_t itemEntete);
void DisposeListeJukebox(void);
ListHandle GetListeControle(void);
void GetRectListeJukebox(Rect *r);
void GetRectEnTeteJukebox(Rect *r);
void CreeAscenseurHorizontal(DialogPtr dialogue, int16_t item);
void PlaceAscenseurHorizontal(const Rect *r);
void MontreAscenseurHorizontal(Boolean montre);
ControlHandle GetAscenseurHorizontal(void);
void MetAJourAscenseurHorizontal(void);
int16_t GetDefilementHorizontal(void);
void ClicAscenseurHorizontal(DialogPtr dialogue, Point ou);

void DessineListeJukebox(DialogPtr dialogue);
void RedessineListeJukebox(void);
void DessineEnTeteJukebox(DialogPtr dialogue, int16_t item);
void RedessineEnTete(void);
void DessineLigneJukebox(const Rect *r, int16_t ligne, Boolean selectionnee, Boolean glissee);

// The text of an entry's cell for a column kind, as the list shows it
// (export: as the text export writes it: lyrics as "L" or ".", the
// extension as stored). Kinds drawn as pictures give "".
void TexteColonneEntree(const EntreeJukebox *entree, int16_t genre, Boolean pourExport, char *texte, size_t taille);
// A size in bytes as the list and its status line show it: the number and
// its unit, the unit with its space before it: "438", " bytes"; "1.2",
// " KB" (one decimal from a kilobyte on, the unit's texts those of the
// shared formatter).
void FormateTailleJukebox(char *nombre, char *unite, uint32_t taille);
// Whether a cell of this width draws its text: only when wider than
// " ..." and 4 pixels.
Boolean CelluleAfficheTexte(int16_t largeur);
void DessineTexteTronque(const Rect *r, const char *texte);
int16_t TailleTexteListe(void);

int16_t GaucheColonne(int16_t position);
int16_t ColonneEnX(Point ou);
int16_t ColonneSousPoint(DialogPtr dialogue, int16_t item, Point ou, Boolean *surBord);
// Width of the column at `position`, at least 16 pixels.
void FixeLargeurColonne(int16_t position, int16_t largeur);
// The column record of position `source` taken out and put at `cible`
// (0 counts as 1); false when nothing moved.
Boolean DeplaceColonneJukebox(int16_t source, int16_t cible);
// A click on the header of the column at `position`: the same kind again
// turns the direction, another kind sorts on it.
void ChoisitColonneTri(int16_t position);
// A row dragged from `source` and dropped on row `cible`: the entry lands
// at cible (one less below the source), the sort is cleared. The row it
// landed at, -1 when nothing moved.
int16_t DeplaceLigneJukebox(int16_t source, int16_t cible);

// The note or bar sequence of a row typed over its cell.
void EditeCelluleEntree(int16_t ligne, int16_t position);
// The row's menu (right button): edit, play, add files after it, remove,
// open the entry's folder.
void MenuLigneJukebox(int16_t ligne, int16_t position);
// The choice of the marks menu for a row: items 1 to 7 the symbol (kind
// 0 to 6, at least one mark), 9 on the number of marks from 0. True when
// the entry changed (the list is then marked modified).
Boolean ChoisitMarquesEntree(int16_t ligne, int16_t choix);
// The row's web page in the browser (kind 7) or a new mail to its address
// (kind 8); only a web address (http, https or no scheme) or a plain mail
// address leaves. True when one was handed on.
Boolean OuvreLienEntree(int16_t ligne, int16_t genre);
// The entry's folder in the desktop's file manager; false when the entry
// records no existing folder.
Boolean OuvreDossierEntree(int16_t ligne);
// The pop-up of the columns to show (the header's first cell).
void MenuColonnesJukebox(void);
void ClicEnTeteJukebox(DialogPtr dialogue, int16_t item, Point ou, const EventRecord *evenement);
Boolean ClicListeJukebox(DialogPtr dialogue, Boolean simple, Point ou, const EventRecord *evenement);

void SelectionneLigne(int16_t ligne);
int16_t GetLigneSelectionneeJukebox(void);
void AjouteLignesListe(int16_t nombre, int16_t ligne);
void SupprimeLignesListe(int16_t nombre, int16_t ligne);
