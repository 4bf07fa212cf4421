// View modes of a score (0 normal, 1 page, 2 and 3 layout views), the
// scale factors between layout units and window pixels for each, and the
// screen resolution DpiEcran with its calibration dialog. Null scores and
// panes are accepted everywhere. Main thread only.
#pragma once

#include "BreDocument.h"
#include "Dialogs.h"
#include "QuickDraw.h"


enum { kVueNormale = 0, kVuePage = 1, kVueMiseEnPage = 2, kVueMiseEnPageSource = 3 };

uint32_t GetModeAffichage(PartitionHdl partition);
Boolean EstModePage(PartitionHdl partition);
Boolean EstModeDeroulant(PartitionHdl partition);
Boolean FenetreEnModePage(SDoc *doc);
Boolean FenetreEnModeDeroulant(SDoc *doc);
Boolean OptionAffichageDocument(PartitionHdl partition);
Boolean SetOptionAffichageGlobale(Boolean actif);

float GetDpiModeAffichage(PartitionHdl partition);
float GetEchelleAffichage(PartitionHdl partition);
float GetZoomFenetre(SDoc *doc);
float GetZoomEcranFenetre(SDoc *doc);
float GetZoomModePageFenetre(SDoc *doc);

void SetModeAffichage(PartitionHdl partition, uint32_t mode);
// Applies the score's own view mode again; page view, which the setter
// only leaves, is kept as it is.
void ReappliqueModeAffichage(PartitionHdl partition);
void BasculeModeAffichage(SDoc *doc);
void ReinitialiseZoomModePage(SDoc *doc);
void RecalculeTableMesuresModePage(SDoc *doc);
// Marks the score's page layout stale and draws the window's content again.
void MarqueModifieEtRedessine(SDoc *doc);

// The calibrated screen resolution (dots per inch).
int16_t GetDpiEcran(void);
void SetDpiEcran(int16_t dpi);
// A value read from the preferences: below 10 reads as 72.
void LitDpiEcran(int16_t stocke);
Boolean DialogueCalibrationEcran(void);
void DessineRegleCalibration(DialogPtr dialogue, int16_t item);
void ActionCurseurDpiEcran(ControlHandle controle, int16_t partie);

// --- Page view: placement of the pages ------------------------------------
// The pages of the layout stand on a canvas in layout units (72 per inch):
// side by side, in facing pairs or stacked. Placement gives every page,
// item and staff entry its rectangle in the window; the drawing and the hit
// tests below read those rectangles until the next placement.
#include "SMISEPAG.h"

// What a pane keeps of its page view: the scroll values (the horizontal
// one counts scroll units, the vertical one layout units), their maxima and
// view sizes, the facing-pages options of its page setup, and whether it
// has a horizontal scroll bar.
struct EtatVuePage {
    int32_t valeurH, valeurV;
    int32_t maxH, maxV;
    int32_t vueH, vueV;
    float uniteH;               // layout units per horizontal step, at least 1.0
    uint8_t pagesEnRegard;
    uint8_t premiereADroite;    // facing pages: the first page stands alone
    uint8_t avecAscenseurH;
    int32_t normaleH, normaleV; // the normal view's scroll values, kept meanwhile
    int32_t montreeH, montreeV; // the values last given to the scroll bars
};
// The pane's record, made at its defaults on first use; null for null.
EtatVuePage *GetEtatVuePage(SDoc *doc);
void OublieEtatVuePage(SDoc *doc);

void PlacePagesCanevas(SDoc *doc);
void GetEtendueCanevasPages(SDoc *doc, LongRect *etendue);
// The same extent for a window about to show the pages: a layout still
// pending is made first, so that a score opened in page view has its pages.
void GetTaillePagesDocument(SDoc *doc, LongRect *etendue);
// In page view, puts the score at the scale of the pages' content (the
// staff geometry and the current resolution with it) and answers what
// `QuitteEchelleContenuPage` needs to put the view's scale back; null in
// the other modes, where nothing changes.
Handle PrendEchelleContenuPage(SDoc *doc);
void QuitteEchelleContenuPage(SDoc *doc, Handle sauve);
void MetAJourAscenseurHModePage(SDoc *doc);
void MetAJourAscenseurVModePage(SDoc *doc);
void MetAJourAscenseursModePage(SDoc *doc);
void PlacePagesFenetre(SDoc *doc, Boolean testVisible);
void GetOriginePageFenetre(SDoc *doc, int16_t page, LongPoint *origine);
void PointFenetreVersPointPage(SDoc *doc, int16_t page, Point point, Point *resultat);
void PointPageVersPointFenetre(SDoc *doc, int16_t page, Point point, Point *resultat);
int16_t GetPageCouranteFenetre(SDoc *doc);
void AffichePage(SDoc *doc, int16_t page);
// As AffichePage, with the desk's gap shown left of and above the page's
// paper, as around the first page: a fitted page shows its four edges.
void AffichePageSurBureau(SDoc *doc, int16_t page);
// The width in screen pixels of the desk's gap around the pages.
int16_t GetEcartBureauPageVue(void);
// Shows page n (from 0) in a pane in page view and redraws it; nothing in
// the other modes or for a negative page.
void PositionnePageVue(SDoc *doc, int16_t page);
// The page a pane shows first, 0 when none.
int16_t GetPageVue(SDoc *doc);
// Draws a pane in page view into a port, within rect: the desk, then each
// page on screen as a sheet of paper with its printable area and its
// content. The page placement and the scroll bars are brought up to date
// first.
void DessineVuePageDansPort(SDoc *doc, GrafPtr port, const Rect *rect);
void ClignoteMesure(SDoc *doc, int16_t mesure);

// The hit record of the page view.
struct ResultatObjetPage {
    uint16_t page;
    uint16_t element;           // 0xFFFF none
    uint16_t entree;            // 0xFFFF none
    PorteeSysteme portee;       // copy of the entry found
};
enum { kAucunElementPage = 0xFFFF };

// Clipping of the current port to the pane's content and a part of a page;
// each returns the previous clip for RestaureClip.
RgnHandle ClipContenuPane(SDoc *doc);
RgnHandle ClipPapierPage(SDoc *doc, int16_t page);
RgnHandle ClipVuePage(SDoc *doc, int16_t page);
RgnHandle ClipElementPage(SDoc *doc, int16_t page, int16_t element);
RgnHandle ClipPorteeTrouvee(SDoc *doc, const ResultatObjetPage *trouve);

// --- Page view: hit testing ----------------------------------------------
// Modes 0 and 1 answer the nearest page, 2 an item, 3 a staff entry under
// the point, 4 the staff entry nearest the point.
Boolean ObjetSousSouris(SDoc *doc, Point pt, ResultatObjetPage *trouve, int16_t mode);
Boolean ObjetSousSourisType(SDoc *doc, Point pt, int32_t genre, ResultatObjetPage *trouve, int16_t mode);
Boolean ChercheObjetPageSimple(SDoc *doc, Point pt, ResultatObjetPage *trouve, int16_t mode);
// The page, system and entry that show a staff (null: the first entry) at
// the bar holding time t.
Boolean ChercheSystemeDePosition(SDoc *doc, PorteeHdl portee, uint32_t t, Boolean visiblesSeulement,
                                 Boolean repli, ResultatObjetPage *trouve);
Boolean ChercheSystemeDePoint(SDoc *doc, LongPoint position, ResultatObjetPage *trouve);
ElementPageMep *ChercheElementSystemePortee(SDoc *doc, PorteeHdl portee, int16_t mesure);
Boolean ChercheSystemeDeMesure(SDoc *doc, int16_t mesure, ResultatObjetPage *trouve);

// The page items of a kind whose turned rectangle holds pt moved by (dh,
// dv), the later item of a page first; the item is copied.
Boolean ChercheElementPageDecale(SDoc *doc, Point pt, int16_t dh, int16_t dv, int32_t genre, ElementPageMep *copie);
// The item under pt nearest by its centre (a page object also by its
// bottom-right corner).
Boolean ChercheElementPageProche(SDoc *doc, Point pt, int16_t *page, int16_t *element);
Boolean PointDansElementPage(SDoc *doc, Point pt);
// Staff entries whose staff index is the hit's entry field, over the
// pages up to the hit's page and its items up to the hit's item.
int16_t CompteSystemesPortee(SDoc *doc, const ResultatObjetPage *trouve);
// The margin box of a staff (null: the first shown) at a bar: at the page's
// left, as high as the staff's entry; empty when no system shows it.
void GetRectMargePortee(SDoc *doc, PorteeHdl portee, int16_t mesure, Rect *rect);
Boolean ChercheMargePortee(SDoc *doc, Point pt, PorteeHdl *portee, int16_t *mesure);
// The 8-unit strip right of a margin box.
Boolean ChercheBordMargePortee(SDoc *doc, Point pt, PorteeHdl *portee);
// The start of a staff chain at the left of a system; debutPage tells the
// first staff of the first system of a page.
Boolean ChercheDebutPortee(SDoc *doc, Point pt, PorteeHdl *portee, int16_t *mesure, Boolean *debutPage);
// Page view only: the staff name under pt, made the focus frame.
Boolean ChercheNomPorteePage(SDoc *doc, Point pt, PorteeHdl *portee, ElementPageMep **element, Boolean *option,
                             Rect *rectNom);
// The staff and bar of a point in a system, and its x within that bar;
// pt.h when no staff of a system holds it.
int16_t PointVersMesurePage(SDoc *doc, Point pt, PorteeHdl *portee, int16_t *mesure);
// A score position as a point relative to its page's origin.
Boolean PositionVersPointPage(SDoc *doc, LongPoint position, Point *point, int16_t *page);

// --- Page view: the bands above the systems --------------------------------
// Bands 1 (bar numbers) to 4 stack down from each system's top when their
// switches are on; a bar's box in a band lies under its number label.
// The heights of bands 1 and 2 when shown, plus band 3's when shown and
// quel is 0 (the top of band 4).
int32_t GetHautBandeauxSysteme(SDoc *doc, int16_t quel);
// The first bar whose box, decalageHaut below its label's top and hauteur
// high, holds pt; *derniere takes the last bar of a group it heads.
Boolean ChercheMesureBandeau(SDoc *doc, Point pt, int32_t decalageHaut, int32_t hauteur, Rect *rect, int16_t *mesure,
                             int16_t *derniere);
Boolean ChercheMesureBandeauNumeros(SDoc *doc, Point pt, int16_t *mesure);
Boolean ChercheMesureBandeau2(SDoc *doc, Point pt, Rect *rect, int16_t *mesure, int16_t *derniere);
// quel 1: band 3, 0: band 4.
Boolean ChercheMesureBandeaux34(SDoc *doc, Point pt, int16_t quel, Rect *rect, int16_t *mesure, int16_t *derniere);
// Handles left of a system with the display option on: the system's, and
// those at the top and bottom of bands 2 to 4.
Boolean PointDansPoigneeSysteme(SDoc *doc, Point pt);
Boolean PointDansPoigneeBandeau2(SDoc *doc, Point pt);
Boolean PointDansPoigneeBandeau3(SDoc *doc, Point pt);
Boolean PointDansBordBandeau3(SDoc *doc, Point pt);
Boolean PointDansPoigneeBandeau4(SDoc *doc, Point pt);
Boolean PointDansBordBandeau4(SDoc *doc, Point pt);

struct ElementPageMep;
struct ResultatClic;
// Completes a hit record with what the page view knows of the object hit
// (code: the part kind it is completed for): the page under its window
// point. Outside the page view the record is left as it is.
void CompleteClicVuePage(SDoc *doc, const ElementPageMep *entree, int16_t code, ResultatClic *r);
