// Page objects in page view: their page items in the layout, their drawing,
// hit testing and the editing a click starts (the objects themselves are
// staff/ObjetsPage.h's). Main thread only.
#pragma once

#include "BreLongRect.h"
#include "ObjetsPage.h"
#include "TeloTypes.h"

struct SDoc;

// Makes an object of the kind at a click in page view (10 mm square, its
// top-left corner under the click) and runs the page-object dialog on it:
// the object's kind when confirmed; the kind argument when the click hits
// no page or the dialog is cancelled (the object and its undo unit then go).
uint32_t CreeObjetPageAuClic(SDoc *doc, uint32_t genre, LongPoint point);

struct ReglagesPartition;
struct ElementPageMep;
struct PageMiseEnPage;

enum {
    kAffichageObjetsTous = 0,
    kAffichageObjetsCouche1 = 1,
    kAffichageObjetsCouche0 = 2,
    kAffichageObjetsAucun = 3,
    kCoteMinObjetPage = 10,   // screen units a resize keeps of each side
    kMenuObjetPage = 1105     // context menu of texts and pictures
};

// The document's page-object display mode (kAffichageObjets...) and frame
// switch; documents start with every object shown and frames on.
uint32_t GetModeAffichageObjetsPage(SDoc *doc);
void SetModeAffichageObjetsPage(SDoc *doc, uint32_t mode);
void BasculeCadresObjetsPage(SDoc *doc);
uint8_t GetCadresObjetsPage(SDoc *doc);
// Page editing (frames, file states and selection drawn) and pictures
// drawn as crossed frames, as the page view sets them.
void SetEditionObjetsPage(SDoc *doc, uint8_t edition, uint8_t substituts);
// Forgets the settings of a document that goes away.
void OublieAffichageObjetsPage(SDoc *doc);

Boolean ObjetPageSurUnePage(const ObjetPage *objet);
int16_t GetPageObjetPage(PartitionHdl partition, int16_t nbPages, int32_t i);
// The object index a page item of kind kElementObjetPage carries.
int32_t GetIndexObjetItem(const ElementPageMep *item);
void SetIndexObjetItem(ElementPageMep *item, int32_t i);
// Puts the page items of the current view's objects on their pages; the
// layout's block and content rectangle serve for added pages, `papier` is
// the paper in layout units that anchors refer to.
void PlaceObjetsPages(SDoc *doc, ReglagesPartition *reglages, LongRect *contenu, const Rect *papier);
// One object on one page, after the page's items (ajoute) or before them;
// the page count.
int16_t PlaceObjetPageSurPage(SDoc *doc, ReglagesPartition *reglages, LongRect *contenu, const Rect *papier, int32_t i,
                              int16_t page, Boolean ajoute);
void DessineObjetPage(SDoc *doc, int16_t page, void *donneesPort, const ElementPageMep *item);
void PrepareImageObjetPage(ObjetPage *objet);
void LibereImageObjetPage(ObjetPage *objet);
void SelectionneObjetPage(PartitionHdl partition, int32_t i);
Boolean ChercheItemObjetPage(PartitionHdl partition, int32_t i, int16_t *page, int16_t *item);
// The part of an item's rectangle under a point: 0 inside, +1 right or +4
// left edge, +2 bottom or +8 top edge (6 units wide), the point first
// turned back by the item's rotation.
int16_t PartieObjetPage(const Rect *r, int16_t rotation, Point point);
int32_t ChercheObjetPageAuPoint(SDoc *doc, Point point, int16_t *partie);
// Moves the edges that the part code names by (dh, dv), keeping each side
// at least kCoteMinObjetPage long.
void RedimensionneRectObjet(Rect *r, int16_t partie, int16_t dh, int16_t dv);
// The web address that follows "$W" in a text (up to the first character
// at or below the space); false when there is none or it is not an http,
// https or mailto address.
Boolean AdresseWebObjetPage(const char *texte, char *adresse, size_t taille);
// Opens the object's "$W" address in the browser; true when one was opened.
Boolean OuvreAdresseObjetPage(const ObjetPage *objet);
// The context menu's action `item` on object i of the current score.
void ActionContextuelleObjetPage(SDoc *doc, int32_t i, int16_t item);
void ClicObjetPage(SDoc *doc, Point point, const ElementPageMep *item, void *donneesClic);
