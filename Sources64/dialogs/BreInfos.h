// Reports in the text window: a small builder that accumulates numbered
// section titles, indented lines and colours into a styled-text record,
// which is then shown in the text editing window, saved to a file or
// dropped. On it stand the document report, the diagnostics of the
// preferences (file and stream self-tests, drawing speed) and the About
// box's scrolling credits. One report at a time; main thread only.
#pragma once

#include "BreTexteInfo.h"
#include "Dialogs.h"
#include "ExtendedTE.h"
#include "TeloTypes.h"

#include <cstddef>

struct SDoc;

enum {
    kListeTextesInfo = 1043, // the report's lines, by number (printf formats)
    kModeTexteInfoRoman = 2,
    kModeTexteInfoUTF8 = 4,
    kIndentationInfo = 5,    // spaces per indentation level
    kHauteurTexteInfo = 65000
};

// Makes the report's record when there is none and sets its text mode (2
// Mac Roman, 4 UTF-8); the record.
ExtendedTEHandle DebutTexteInfo(int16_t modeTexte);
// Appends bytes; after each carriage return, the indentation.
void AjouteTexteBrutInfo(const char *texte);
// A carriage return and the indentation.
void NouvelleLigneInfo(void);
// The same without the new line (up to 711 bytes).
void AjouteFormatInfo(const char *format, ...) __attribute__((format(printf, 1, 2)));
// Entry n of list 1043 as the format, without or with a new line.
void AjouteChaineInfo(int16_t n, ...);
void AjouteLigneChaineInfo(int16_t n, ...);
// Starts a section: "3) " and entry n of list 1043 in the title style,
// then the following lines one level deeper.
void AjouteTitreInfo(int16_t numero, int16_t n);
// The indentation level of the following lines (0 the margin).
void SetIndentationInfo(int16_t niveau);
int16_t GetIndentationInfo(void);
// The colour (0xRRGGBB) of the text that follows; nothing without a record.
void SetCouleurTexteInfo(uint32_t couleur);
// Drops the pending text, inserting it into the record first when asked.
void ValideTexteInfo(Boolean insere);
// Shows the report in the text window with the title, then disposes it.
void AfficheTexteInfo(const char *titre);
// Saves the report's text (UTF-8) to a file: written beside it, every
// write checked, then renamed over it. False, the file untouched, on any
// failure.
Boolean SauveTexteInfo(const char *chemin);
// Disposes the report.
void AbandonneTexteInfo(void);
// The report's text so far, record and pending text (carriage returns end
// the lines), zero-terminated and cut to the size; its full length.
int32_t GetTexteInfo(char *texte, size_t taille);

// The document report: section -1 all, 0 the general section only, 1 the
// staves, 2 the jumps and repeats and the playing order, 3 the
// instruments, 4 the channels, 6 the memory, 999 only line 44. Built into
// the report (ConstruitRapportDocument) or built and shown.
void ConstruitRapportDocument(SDoc *doc, int16_t section, char *titre, size_t taille);
void RapportDocument(SDoc *doc, int16_t section);
// The file and stream self-tests with their report; with Command held the
// drawing-speed test instead.
void DiagnosticsSysteme(void);
// Times five kinds of drawing in a window of its own and writes the time
// per drawing into the report.
void TestVitesseDessin(void);

// The About box's scrolling credits in a dialog item: 'TEXT' and 'styl' of
// the resource id drawn once into an offscreen, then moved up one pixel
// every few ticks, in that dialog only (one text at a time: preparing
// another closes the first). False when there is nothing to scroll.
Boolean PrepareDefilementCredits(DialogPtr dialogue, int16_t item, int16_t id);
void DefileCredits(DialogPtr dialogue);
void FermeDefilementCredits(void);
// The scroll position of the credits (pixels), -1 when none are prepared.
int32_t GetPositionCredits(void);
