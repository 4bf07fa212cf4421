// Layout editing on the pages of page view: the handles of the margins,
// the header and footer, the first indent, the title texts, the staff bands
// and heights, the system offsets and indents; their hit tests, the guides
// overlay, the bar-number labels above the systems and the measurement tag;
// the drags that change the page format or the staves' layout adjustments
// and lay the score out again at every mouse step, and the commands of the
// page items. Window pixels of the pane throughout. Main thread only.
#pragma once

#include "SVUEPAGE.h"

// Handle codes; 0 nothing.
enum {
    kPoigneeBandeB = 1,
    kPoigneeBandeT = 2,
    kPoigneeBandeP = 3,
    kPoigneeBandeA = 4,
    kPoigneeBandeN = 5,
    kPoigneeHauteur = 6,
    kPoigneeDecalageSysteme = 7,
    kPoigneeMargeHaut = 12,
    kPoigneeMargeBas = 13,
    kPoigneeMargeDroite = 14,
    kPoigneeMargeGauche = 15,
    kPoigneeRetraitPremier = 16,
    kPoigneeEntete = 17,
    kPoigneeBasDePage = 18,
    kPoigneeEnteteGauche = 19,
    kPoigneeEnteteDroite = 20,
    kPoigneeEnteteHaut = 21,
    kPoigneeBasDePageDroite = 22,
    kPoigneeBasDePageGauche = 23,
    kPoigneeBasDePageBas = 24,
    kPoigneeTitre1 = 25,
    kPoigneeTitre3 = 27,
    kPoigneeRetraitGauche = 29,
    kPoigneeRetraitDroit = 30
};

// --- Handles and guides ----------------------------------------------------

// A staff or system handle under the point (1 to 7, 29, 30, or 0); fills
// the hit record and the start time of the system's first bar.
int32_t TestePoigneePortee(SDoc *doc, Point pt, ResultatObjetPage *trouve, uint32_t *temps);
// A page handle under the point (12 to 27, or 0); a title text also gives
// its rectangle (when asked) and becomes the focus frame.
int32_t TestePoigneePage(SDoc *doc, Point pt, ResultatObjetPage *trouve, Rect *rect);
Boolean PoigneePorteeSousSouris(SDoc *doc, Point pt, int32_t *code);
// *rotation is 1 for a title text while the option key is held.
Boolean PoigneePageSousSouris(SDoc *doc, Point pt, int16_t *rotation);
// The guides overlay of a shown 1-based page; 1.
int16_t DessinePoigneesPage(SDoc *doc, int16_t numero);
void DessineNumerosMesuresSysteme(PartitionHdl partition, const ElementPageMep *systeme);
// The bar's number label above its system (shortened at the bottom when
// asked) and the band across the system at that height; false when the bar
// is not on a shown page.
Boolean GetRectNumeroMesure(SDoc *doc, int16_t mesure, Rect *label, Rect *bande, Boolean raccourci);
// The label text of bar `index` whose displayed number is `affiche`.
void FormateNumeroMesure(int16_t index, int32_t affiche, char *texte, size_t taille);
// The measurement tag of a length in tenths of a millimetre at (x, y);
// its text in centimetres or inches after the IsCm preference.
void DessineCoteLongueur(int16_t x, int16_t y, Rect *rect, float longueur);
void FormateCoteLongueur(float longueur, char *texte, size_t taille);

// --- Drags and page item commands ---------------------------------------------

Boolean ClicPoigneesModePage(SDoc *doc, Point pt);
void TraquePoigneePortee(SDoc *doc, Point pt, ResultatObjetPage *trouve, int32_t code, uint32_t temps,
                         Boolean toutesPortees, Boolean systemeSeul);
// Keeps the margins and the header and footer insets on the page (a page
// rectangle at 0, 0) with at least 1 cm between opposite ones.
void ContraintMargesReglages(ReglagesPartition *reglages, const Rect *page, float pixelsParCm);
Boolean ClicElementPage(SDoc *doc, Point pt);
void TourneTexteTitre(SDoc *doc, Point pt);
Boolean TourneNomPortee(SDoc *doc, Point pt);
Boolean ClicNomPortee(SDoc *doc, Point pt);

// The mouse as the drags read it: with the point null, whether the button
// is still down; else the next point once the mouse moved. Tests script
// it; null gives the real mouse back.
typedef Boolean (*ProcSourisPage)(Point *point);
void SetSourisPage(ProcSourisPage proc);
// The click's meaning (ChoixClicContextuel, or ChoixClicContextuelTexte
// with the list) as the page commands read it; tests script it, null gives
// the real one back.
typedef int16_t (*ProcChoixClicPage)(Boolean texte, int16_t liste);
void SetChoixClicPage(ProcChoixClicPage proc);
