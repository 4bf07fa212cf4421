// The preferences dialog's pages 12 to 21 that do more than tick check
// boxes (see BreDialoguePreferences.h for the dialog, its page table and
// filter): print and export, MIDI import's code page, MIDI export, ABC,
// import interpretation, palettes, dock and keyboard. Their check boxes go
// through the dialog's own table. Main thread only.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

enum {
    // Print/export
    kItemImpressionCouleurFin = 8,
    kItemImpressionMarqueurFin = 9,
    kItemImpressionPied = 10,
    kItemImpressionEnTete = 11,
    kItemImpressionEpaisseurH = 13,
    kItemImpressionEpaisseurV = 14,
    // MIDI import
    kItemImportMidiCodePage = 33,
    // MIDI export
    kItemExportMidiCodePage = 6,
    kItemExportMidiParoles = 7,
    kItemExportMidiRetours = 8,
    // ABC
    kItemAbcSon = 6,
    // Imports
    kItemImportsDefauts = 6,
    kItemImportsMenu = 7,
    kListeInterpretationImports = 1146,
    kNbDrapeauxImports = 24,
    // Palettes
    kItemPalettesAncienStyle = 10,
    kItemPalettesListe = 9,
    // Dock
    kItemDockDefauts = 6,
    kItemDockApercu = 7,
    kItemDockSaturation = 8,
    kItemDockLuminosite = 9,
    kItemDockVitesse = 10,
    kItemDockOpacite = 11,
    kItemDockBouton = 12,
    kItemDockPosition = 13,
    kDernierBoutonDock = 8,
    // Keyboard
    kItemClavierDelai = 6,
    kItemClavierLettres = 7,
    kItemClavierPiano = 8,
    kItemClavierCache = 9,
    kItemClavierFenetre = 10,
    kItemClavierSensitif = 12,
    // Application strings
    kChaineCodePageInterface = 568,
    kChaineMenuImports = 653
};

// Page callbacks for pages 12 to 21 (other pages are ignored).
void OuvrePageSuite(DialogPtr dialogue, int16_t page);
void ClicPageSuite(DialogPtr dialogue, int16_t page, int16_t item, Point souris);
void FermePageSuite(DialogPtr dialogue, int16_t page, Boolean confirme);
// Mouse tracking on the Dock page.
void SurvolPageSuite(DialogPtr dialogue, int16_t page);

// The import interpretation flags as the pop-up's check marks (bit n - 1
// for item n, 25 to 28 the staff following level) and a choice applied to
// them: items 1 to 24 flip a flag, 25 to 28 set the level.
uint32_t MasqueInterpretationImports(void);
void ChoisitInterpretationImports(int16_t item);
void InterpretationImportsParDefaut(void);

// The Dock page's two small items: the button a click chooses (right of
// the left 11 pixels the next one, else the previous, wrapping within 0 to
// 8) and the edge (1 left, 2 right, 3 bottom, 0 top within 7 pixels of
// it, tested in that order; -1 elsewhere).
int16_t BoutonDockApresClic(int16_t actuel, const Rect *rect, Point clic);
int16_t BordDockSousClic(const Rect *rect, Point clic);
