// The online score browser's settings: its search options, its sort, its
// result columns, its window place and its download folder, kept in
// "TivaneVantrel.cfg" of the settings folder in the keyword text format,
// read each time the browser opens and written each time it closes; and
// the file-kind menu of the options dialog. Main thread only.
#pragma once

#include "TeloTypes.h"

#include <string>

enum {
    kNbColonnesVantrel = 9,
    kNbTypesFichierVantrel = 16,
    kMaxLignesVantrel = 9999
};

#define kFichierReglagesVantrel "TivaneVantrel.cfg"

struct ColonneVantrel {
    uint8_t active; // shown
    int32_t type;   // column kind 0 to 8: file kind, relevance, title, site, date, duration, size, two ratings
    int16_t taille; // width in pixels
};

struct ReglagesVantrelRec {
    char fileName[255];
    char filesIncluded[255];
    char filesExcluded[256];
    int16_t nbMaxFiles;
    uint8_t searchOutlyrics;
    uint8_t searchInlyrics;
    char urlsIncluded[255];
    char urlsExcluded[255];
    char libPathSave[512];
    int32_t typeTri;
    uint8_t sensTri;
    ColonneVantrel columns[kNbColonnesVantrel];
};

// The live block while the browser is open (kept while it is closed).
extern ReglagesVantrelRec ReglagesVantrel;
// The window's content rectangle in global coordinates (empty until first
// saved) and the conversion worker flag, kept in the same file.
extern Rect AireVantrel;
extern uint8_t ModeVantFichier;

// The defaults (the columns excepted); makes the folder "Vantrel" in the
// documents folder ("Zelvor Documents") when missing and keeps its path as the download folder.
// The current folder is unchanged.
void InitReglagesVantrel(void);
// The nine default columns.
void ColonnesParDefautVantrel(void);
// Clears the block, sets the defaults and reads the settings file over them
// (a missing or unreadable file keeps the defaults).
void ChargeReglagesVantrel(void);
// Writes the settings file (a temporary file renamed over it); false when
// it could not be written, the old file then staying.
Boolean SauveReglagesVantrel(void);
// One key of a "DebutVantrel" block, its value read from the current
// keyword stream; always true (unknown keys are skipped).
Boolean LitCleVantrel(const char *motCle);
Boolean LitColonneVantrel(const char *motCle, ColonneVantrel *colonne);

// The kinds of the kind menu, in menu order ("pdf" ... "enc").
const char *GetTypeFichierVantrel(int16_t i);
// Whether kind i is checked in a kind list text (its letters anywhere).
Boolean TypeFichierCoche(const char *liste, int16_t i);
// The list after choosing kind i in the menu: without Shift every checked
// kind once the choice is toggled, in menu order, each followed by a space;
// with Shift all kinds when the chosen one was not checked, else nothing.
std::string ChoisitTypeFichier(const char *liste, int16_t i, Boolean majuscule);
// Runs the kind menu at the mouse on a list text of `taille` bytes.
void ChoisitTypesFichiers(char *liste, size_t taille);
// The search options dialog: true when confirmed. Cancel keeps the site
// lists, the row limit and the lyrics flags; the kind lists and the
// download folder change at once.
Boolean DialogueOptionsVantrel(void);
// Makes the download folder the current folder.
void FixeDossierBibliotheque(void);
