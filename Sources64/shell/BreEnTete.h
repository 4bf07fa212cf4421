// The navigation bar at the bottom left of each pane (page and bar
// counters with their labels, three command buttons) and the pane's two
// scroll bars: their creation, placement and ranges. Main thread only.
#pragma once

#include "TeloTypes.h"
#include "Controls.h"
#include "EventTargets.h"
#include "Windows.h"

struct SDoc;
struct DocumentModele;
struct Partition;
typedef Partition **PartitionHdl;

// Creates the horizontal bar over item base+2 and the vertical one over
// base+3, both holding the pane.
void CreeAscenseursPane(SDoc *pane);
void GetAscenseursPane(SDoc *pane, ControlHandle *horizontal, ControlHandle *vertical);

// The measures of the bar, from the interface language's labels.
void InitLargeursEnTete(void);
// Width of the bar in a pane of the rectangle (the window's when null):
// the full width T when the rectangle less the vertical bar exceeds T by
// more than 54, else what is left after 55, never below 0; 0 in auxiliary
// windows.
int16_t GetLargeurEnTete(SDoc *pane, const Rect *rect);
int16_t GetLargeurCompleteEnTete(void);

void DessineEnTeteDocument(SDoc *pane, Boolean actif);
// Item procedure of base+5.
void DessineItemEnTete(WindowRecord *window, int16_t item);
void RedessineEnTeteDocument(SDoc *pane);
void InvalideEnTete(SDoc *pane);
// Every pane of the document's window: their counters show the score's
// page and bar totals, which a change of bars or an undo moves.
void InvalideEnTetesDocument(SDoc *doc);
void DessineCompteur(const Rect *rect, int32_t valeur, int32_t total, int16_t largeurBarre, Boolean actif);
void DessineTexteEnTete(const char *texte, const Rect *rect, Boolean actif, Boolean icone);

// Places the vertical bar beside the pane's body, below the bands.
void PlaceControlesEnTete(DocumentModele *document);
// The box above the vertical bar, beside the bands.
void DessineSeparateurEnTete(SDoc *pane, const Rect *rect);

// Horizontal value: ticks at the view's left edge (0 in page view).
int32_t GetValeurAscenseurH(SDoc *pane);
void SetValeurAscenseurH(SDoc *pane, int32_t valeur);
// The layout x of that value (0 in page view).
int32_t GetPositionAscenseurH(SDoc *pane);

// Ranges of the panes showing the score.
void MetAJourAscenseursPartition(PartitionHdl partition);
// Recomputes the ranges of the pane's score and goes to the bottom of the
// view outside page view.
void RecalculeAscenseursDocument(SDoc *pane);

// Pop-up lists of the bar's page and bar labels: the numbers premier,
// premier + pas ... below fin, the one checked, and the item the menu opens on.
struct ListeEnTete {
    int32_t premier, pas, fin, coche, itemOuvert;
};
// courante: 0-based page index; mesure: the bar shown (1-based).
void CalculeListePagesEnTete(int32_t courante, int32_t nbPages, ListeEnTete *liste);
void CalculeListeMesuresEnTete(int32_t mesure, int32_t nbMesures, ListeEnTete *liste);
// The number typed in a counter, limited to the total and to at least 1.
int32_t LimiteCompteurEnTete(int32_t tape, int32_t total);
// The bar the bar counter shows (1-based).
int32_t GetMesureCouranteEnTete(SDoc *pane);
void DessineCompteurPages(SDoc *pane, Boolean actif);
void DessineCompteurMesures(SDoc *pane, Boolean actif);

void ClicEnTete(SDoc *pane, Point point);
// (menu id, item) pairs ended by a pair whose menu id is not positive.
void PopupMenuEnTete(Point point, const int16_t *liste);
// Scroll to a page or a bar, both 0-based.
void AllerPage(SDoc *pane, int16_t page);
void AllerMesure(SDoc *pane, int32_t mesure);

// Action procedures of the scroll bars (part codes 20 to 23, 129 the thumb).
void ActionAscenseurH(ControlHandle controle, int16_t partie);
void ActionAscenseurV(ControlHandle controle, int16_t partie);
// How far one click on a part moves the value (signed; 0 for the thumb).
int32_t GetPasAscenseurH(SDoc *pane, int16_t partie);
int32_t GetPasAscenseurV(SDoc *pane, int16_t partie);
void SuitControleEnTete(SDoc *pane, Point point);
void SuitAscenseurPane(SDoc *pane, Point point);
// The wheel handler installed on every score window.
OSStatus TraiteMoletteDocument(EventRef evenement, Collection parametres, void *donnees);

int32_t DefileDocumentH(SDoc *pane, int32_t delta);
int32_t DefileDocumentV(SDoc *pane, int32_t delta);
void DefilePageH(SDoc *pane, Boolean avant);
void PageSuivantePrecedente(SDoc *pane, Boolean avant);

void MetAJourAscenseurHPartition(PartitionHdl partition);
void MetAJourAscenseursPanes(PartitionHdl partition);
