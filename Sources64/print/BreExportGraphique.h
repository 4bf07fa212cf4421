// Export of score pages as picture files: the file and format choice, one
// file per page named after the chosen one ("Song-2.png"), the writers of
// each format (EPS, FPCT, PICT, BMP, PNG, JPEG, GIF), one SVG document of
// several pages, and the graphics export dialog with its page preview and
// its size dialog. The export size (tenths of a millimetre and dots per
// inch) and the format chosen last live for the process. Main thread only.
#pragma once

#include "BreImpression.h"
#include "TeloTypes.h"

#include <stdio.h>

struct SDoc;
struct PageSetup;

enum {
    kExportEPS = 1,
    kExportFPCT = 2,
    kExportPICT = 3,
    kExportBMP = 4,
    kExportWMF = 5,
    kExportEMF = 6,
    kExportPNG = 7,
    kExportJPEG = 8,
    kExportGIF = 9,
    kExportSVGPages = 10,
    kExportSVG = 11,
    kExportPDF = 12,
    kDialogueExportGraphique = 1075,
    kDialogueTailleExport = 1076,
    kTailleEntetePICT = 512,
    kTailleIdentificationPICT = 50
};

// The extension of a format ("png"), null for an unknown code.
const char *ExtensionExportGraphique(int32_t format);

// Asks for the export file and its format with the save dialog; the chosen
// name (the chosen folder current) and the format; false when cancelled.
// The name the save dialog proposes: the document's file name without its
// extension ("Anonyme" without one), with the format's extension.
void NomProposeExportGraphique(SDoc *doc, int32_t format, char *sortie);
Boolean ChoisitFichierExportGraphique(SDoc *doc, char *nom, int32_t *format, int16_t qualite);
// The file name of one page: a known extension of `nom` is replaced by the
// format's, "-page" inserted for a page of 1 or more. `sortie` holds 781.
void NomFichierPageExport(int32_t format, const char *nom, int16_t page, char *sortie);
// Opens the page file for writing (null when it cannot be opened, or when
// the question was asked and the user kept the existing file).
FILE *OuvreFichierExportGraphique(int32_t format, const char *nom, int16_t page, char *nomSortie,
                                  uint8_t *question);
void FermeFichierExportGraphique(FILE *fichier);
void FixeTypeFichierExportGraphique(int32_t format, const char *nom);
// Whether some page file of pages premiere..derniere (a page below 1: the
// name without number) exists; the first such name into `existant`.
Boolean PagesExportExistent(int32_t format, const char *nom, int16_t premiere, int16_t derniere, char *existant);
// Asks once whether existing page files may be replaced; true to go on.
Boolean AccepteRemplacementPages(int32_t format, const char *nom, int16_t premiere, int16_t derniere);

// Writes one composed page to an open file; false when nothing or not all
// of it was written, or for a format without page writer.
Boolean EcritPageExportGraphique(SDoc *doc, int32_t format, Handle picture, const Rect *cadre, const Rect *bornes,
                                 int16_t resolution, FILE *fichier, uint8_t drapeau, int16_t page, int16_t qualite);
Boolean EcritPictureFPCT(Handle picture, FILE *fichier);
Boolean EcritPictureMacPict(Handle picture, FILE *fichier);
// The same with the picture drawn into the page rectangle `cadre` (moved to
// 0, 0), the PICT's frame: a page recorded at another scale keeps the
// export's size.
Boolean EcritPictureMacPict(Handle picture, const Rect *cadre, FILE *fichier);
// The picture drawn over white at 32 bits as a PNG with the four texts as
// "Comment", "Title", "Author" and "Description".
Boolean EcritPicturePNG(Handle picture, const Rect *cadre, const Rect *bornes, int16_t resolution, FILE *fichier,
                        int16_t page, const char *commentaire, const char *titre, const char *auteur,
                        const char *description);

// The EPS document the print preview fills page by page (format 1 only).
Boolean OuvreExportEPS(int32_t format);
Boolean AjoutePageExportEPS(int32_t format, Handle picture, const Rect *cadre, const Rect *bornes,
                            int16_t resolution);
Boolean FermeExportEPS(int32_t format, FILE *fichier);

// Pages premiere..derniere of the document at the given size; `chemin`
// (781 bytes) names the file, or is empty to ask for it; true when every
// page was written.
Boolean DoExportGraphiqueCustom(SDoc *doc, int32_t format, int16_t largeur, int16_t hauteur, int16_t resolution,
                                char *chemin, int16_t premiere, int16_t derniere, int16_t qualite,
                                uint8_t question);
// Pages premiere..derniere drawn by the given procedures on the page of
// `infos` into files named after `nom` (a full path); one question before
// any existing file is replaced; true when every page was written.
Boolean ExporteSerieGraphique(SDoc *doc, void *donnees, ProcDessinePageImpression dessine,
                              ProcReglagesPageImpression reglages, const PageSetup *infos, int32_t format,
                              const char *nom, int16_t premiere, int16_t derniere);
// One SVG document of the pages at the current export size; null when
// cancelled or when a page could not be recorded.
Handle ExporteDocumentSVG(SDoc *doc, int16_t premiere, int16_t derniere, uint8_t *drapeau);
// The pages as one SVG drawing 1000 units wide a page; the drawing's size
// into `taille` (h width, v height).
Handle ExportePagesSVG(SDoc *doc, int16_t premiere, int16_t derniere, Point *taille);

// The graphics export command on a document: 0 when it may not be
// exported, 1 otherwise.
int16_t DoExportGraphique(SDoc *doc, ProcDessinePageImpression dessinePage, ProcReglagesPageImpression reglagesPage,
                          void *inutilise);

// The export size (tenths of a millimetre, dots per inch) and the pixel
// rectangle and page record it gives.
void GetTailleExportGraphique(int16_t *largeur, int16_t *hauteur, int16_t *resolution);
void SetTailleExportGraphique(int16_t largeur, int16_t hauteur, int16_t resolution);
void GetRectExportGraphique(int16_t largeur, int16_t hauteur, int16_t resolution, Rect *rect);
// A length in points as tenths of a millimetre at the nearest half
// millimetre.
int16_t PointsVersDixiemesExport(int32_t points);
// Checks the three fields of the size dialog as typed (millimetres, dpi):
// 0 when accepted (the stored values out), else the number of the first
// refused field (3 width, 4 height, 5 resolution); every refused field's
// bit (1 << item) goes into `refuses`.
int16_t VerifieTailleExport(const char *largeur, const char *hauteur, const char *resolution, int16_t *l,
                            int16_t *h, int16_t *r, uint32_t *refuses);
// The size dialog's text for the current size.
void TexteTailleExport(char *texte, size_t taille);
// Whether the export dialog drops the key: a character other than a digit
// typed into the page field (item 6) or the page count (item 8). Editing
// keys and command keys pass.
Boolean ToucheRefuseeExport(int16_t itemActif, const EventRecord *evenement);
// The current export format (initially PDF, which has no page writer).
int32_t GetFormatExportGraphique(void);
