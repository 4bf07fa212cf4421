// Drawing one page of the page layout: its systems (staves, courtesy
// areas, staff names, system lines and group symbols), title texts, lyrics,
// header, footer and page objects, from the rectangles the page-view
// placement gave them; and where a staff's name goes on a system. Every
// score and staff field touched for drawing is put back afterwards. Main
// thread only.
#pragma once

#include "BreDocument.h"
#include "SMISEPAG.h"

// Draws page n (from 1) of the document's layout into the current port:
// n + 1 while another page follows, minus the page count from the last
// page on. A page number out of range draws nothing.
int16_t MiseEnPagePage(SDoc *doc, int16_t n, int16_t premiereMontree, int16_t derniereMontree);
void DessineSelectionPorteeSysteme(PartitionHdl partition, PorteeHdl portee, int16_t premiereMesure, uint32_t t0,
                                   uint32_t t1);
// Big faint bar numbers behind the system's bars from t0 to t1, all at one
// size: the largest, from 100 down by quarters, that fits half of every
// bar's width (not below 8).
void DessineNumerosFondMesures(SDoc *doc, const ElementPageMep *systeme, uint32_t t0, uint32_t t1);
// Draws the block into rect (dessine), or sets rect to where it goes at y
// inside the content rectangle; the text's height.
int16_t DessineTexteTitre(Boolean dessine, const Rect *contenu, int16_t y, const TexteTitre *titre, Rect *rect);

// The rectangle of the staff's name on the system, centred on the staff's
// lines at y offset dy; empty when there is no name to show.
void GetRectNomPortee(PorteeHdl portee, const ElementPageMep *systeme, int32_t dy, int8_t justification, Rect *rect,
                      int16_t *rotation);
// Moves the stored name offsets of a staff read from an older version, so
// that its names keep their place under the styled measure.
void CorrigeDecalagesNomsPortee(PorteeHdl portee);
// The name a system shows: the long one on the score's first system, else
// the short one or the long one when the short one is empty; null for none.
const char *GetNomPorteeSysteme(PorteeHdl portee, Boolean premierSysteme, const StyleTexte **style);

// Printing ------------------------------------------------------------------

// A window's view state around a temporary change (memory only).
struct EtatVue {
    uint8_t valide;             // 0: ignored when put back
    uint32_t modeAffichage;
    int16_t vue;                // as GetVueFenetre gives it
    float taillePortee;
    float taillePorteePage;
    float facteurZoom;
    uint32_t valeurH;           // scroll bars: values, then maxima
    uint32_t valeurV;
    uint32_t maximumH;
    uint32_t maximumV;
};

// Prints the document: out of its view while the print job runs, each page
// of the current view or of every view, then the window back as it was.
// 1 when done, 0 when refused or cancelled.
int16_t ImprimeDocument(SDoc *doc, int16_t apercu, int16_t demandeReglages, int16_t imprime, int16_t toutesVues);
// Runs `corps` with the window out of its view, as the print job does
// (page views laid out for output, the view filter on), then puts the
// window back as it was; corps's answer, 0 without a score.
typedef int16_t (*ProcCorpsHorsVue)(SDoc *doc, void *donnees);
int16_t ExecuteHorsVue(SDoc *doc, ProcCorpsHorsVue corps, void *donnees);
// Page drawers handed to the print job: one page of the current view; one
// page counted across every view (the default view first), answering the
// next page or minus the pages counted; one page laid out for a block.
int16_t DessinePageImpressionVue(SDoc *doc, ReglagesPartition *reglages, void *donnees, int16_t page,
                                 int16_t page2, int16_t nbPages, PageSetup *infos);
int16_t DessinePageImpressionVues(SDoc *doc, ReglagesPartition *reglages, void *donnees, int16_t page,
                                  int16_t page2, int16_t dernierePage, PageSetup *infos);
int16_t DessinePageImpression(SDoc *doc, ReglagesPartition *reglages, void *donnees, int16_t page, int16_t page2,
                              int16_t nbPages, PageSetup *infos);
// The document whose print job runs, null otherwise.
SDoc *GetDocumentImpression(void);

void GetEtatVue(SDoc *doc, EtatVue *etat);
void SetEtatVue(SDoc *doc, const EtatVue *etat);

// Whether a staff shows: always in the normal view of a score, otherwise
// unless hidden outside it. The score may be null.
Boolean PorteeVisibleDansVue(void *partition, PorteeHdl portee);
void SetPorteeVisibleDansVue(PorteeHdl portee, Boolean visible);
// The same for every staff of the staff's linked group.
void SetGroupeVisibleDansVue(PorteeHdl portee, Boolean visible);
// Where the staff's top line lies below its reference.
int16_t GetYPremiereLignePortee(PorteeHdl portee);

// Tenths of a millimetre and device units at the current resolution; the
// block forms also scale by the block's scale.
int32_t DixiemesMmVersPixels(SDoc *inutile, int16_t dixiemes);
int32_t PixelsVersDixiemesMm(SDoc *inutile, int16_t pixels);
int32_t DixiemesMmVersPixelsReglages(const ReglagesPartition *reglages, int16_t dixiemes);
int32_t PixelsVersDixiemesMmReglages(const ReglagesPartition *reglages, int16_t pixels);
// The first system's indent in device units; 0 unless asked for. A scale
// below 0.1 in the block is set to 1.0 first.
int32_t GetRetraitPremierSystemePixels(ReglagesPartition *reglages, Boolean actif);
void DiviseRectEchelles(Rect *r, float facteurH, float facteurV);
