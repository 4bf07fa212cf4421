// The print command and the application's side of the print manager: the
// page-setup and job dialogs, the printer pages of a job, and DoPrint,
// which prints anything that draws itself page by page (a score, a text,
// the keyboard map). Each page is recorded as a picture at its print scale,
// then played into a printer page directly or through a 32-bit image. The
// job's pages leave as one EPS document when the job closes. Main thread
// only; menus and windows are inactive while a job runs.
#pragma once

#include "Dialogs.h"
#include "Events.h"
#include "TeloTypes.h"

struct SDoc;
struct ReglagesPartition;
struct PageSetup;

// Page drawing: draws page `page` (from 1) of the caller's data into the
// current port and answers the next page number, or minus the page count
// after the last page; page 9999 counts the pages. `infos` points to two
// page records: the page as recorded, and its content inside the margins
// (filled only when there is a document).
typedef int16_t (*ProcDessinePageImpression)(SDoc *doc, ReglagesPartition *reglages, void *donnees, int16_t page,
                                             int16_t page2, int16_t nbPages, PageSetup *infos);
// The page settings of a page (9999: the document's general ones).
typedef ReglagesPartition *(*ProcReglagesPageImpression)(SDoc *doc, int16_t page);
typedef Boolean (*ProcApercuImpression)(SDoc *doc, ReglagesPartition *reglages, int32_t mode, int16_t page,
                                        const Rect *rectApercu, const PageSetup *infos, Point papier,
                                        uint8_t edition, float echelleH, float echelleV);
typedef int16_t (*ProcToucheApercu)(SDoc *doc, int16_t page, DialogPtr dialogue, const EventRecord *evenement);
typedef void (*ProcFinImpression)(void);

// The page-setup command; true when the dialog was confirmed (the
// resolution copies then go and the documents are laid out again).
Boolean DoPageSetup(void);
// The job dialog (shown when `dialogueTravail`), with the page setup first
// when there is no record; the record at the requested resolution, or null
// when cancelled. Range and copies stay in the record.
Handle DoPrintDialogs(Boolean hauteResolution, int16_t nbPages, Boolean dialogueTravail);
// A printer page open (the job opened with the first one) in the given
// orientation (0 the job's, 1 portrait, 2 landscape).
Boolean OuvreImpressionPage(Handle record, int16_t orientation);
// Closes the page: 0, or the print error (the job is then over).
int16_t ImprimePageImprimante(void);
// Ends the job: the pages leave for the printer or an EPS file. True when
// no error occurred.
Boolean FermeImpressionDocument(void);
// Every document window laid out again for a new page setup.
void RafraichitDocumentsApresMiseEnPage(void);

// Prints the pages the job dialog chooses, each as many times in a row as
// the copies asked; 0, or the error of the page that failed.
int16_t DoPrint(SDoc *doc, void *donnees, ProcDessinePageImpression dessinePage,
                ProcReglagesPageImpression reglagesPage, ProcApercuImpression apercu, ProcToucheApercu touche,
                ProcFinImpression fin, int16_t dialogueTravail);
// Records page `page` as the preview picture (GetPicturePreview) and
// answers the draw procedure's answer; 0 with no picture when none could
// be opened.
int16_t EnregistrePageApercu(SDoc *doc, void *donnees, PageSetup *infos, ProcDessinePageImpression dessinePage,
                             ProcReglagesPageImpression reglagesPage, int16_t page, int16_t nbPages);
// A run of pages recorded one after the other for one output (an export's
// pages): the view is put in its page state by the first page and back
// only by FinSeriePagesApercu, not after every page, so that the pages
// after the first are drawn without laying the whole score out again for
// each one. Pages recorded outside a run, or the first of a run, go in and
// out of the page state as before.
void DebutSeriePagesApercu(SDoc *doc);
void FinSeriePagesApercu(void);
// Whether the page being recorded follows another of the same run: the
// document is still in the state the page before was drawn in.
Boolean PageSuivanteSerieApercu(void);
// Prints a recorded page on one printer page: 0, the print error, or -1
// when no page could be opened.
int16_t ImprimePageEnregistree(Handle picture, int16_t orientation, const Rect *rectPage);

// A document with a page format of its own is fitted to the printer's page
// with one factor (mode 1) or one per axis (mode 2).
void AjusteRectFormatPropre(SDoc *doc, Rect *rect);
void AjusteRectFormatPropreExport(SDoc *doc, Rect *rect);
void AjusteRectProportionsPage(Handle picture, Rect *rect);
// The two factors; false (and 1, 1) when the document follows the printer.
Boolean GetEchellesFormatPropre(SDoc *doc, float *facteurH, float *facteurV);

Boolean EstImpressionEnCours(void);
Boolean GetEnregistrementPageImpression(void);

// Printing through an image, and draft printing: every colour byte c of the
// image becomes c + (255 - c) x the level.
void SetImpressionViaImage(Boolean viaImage);
void SetImpressionBrouillon(Boolean brouillon, float niveau);
Boolean GetImpressionBrouillon(float *niveau);
// Lightens `n` 32-bit pixels (blue, green, red, alpha) in place; alpha is
// left alone.
void EclaircitPixelsBrouillon(uint8_t *pixels, size_t n, float niveau);
// The same over the top-left largeur x hauteur pixels of a 32-bit
// offscreen port; other depths are left as they are.
void EclaircitImageBrouillon(GrafPtr image, int16_t largeur, int16_t hauteur, float niveau);
