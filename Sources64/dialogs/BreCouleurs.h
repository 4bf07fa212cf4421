// The colour dialog (dialog 1016): colours the rests, the notes (all in one
// colour or by note ranges, each with its own colour) and the slurs and
// ties of the score's selection. The settings last until the program ends;
// the twelve note ranges with their colours go to and come from a colour
// file ("colors.cfg" by default). Main thread only.
#pragma once

#include "TeloTypes.h"

struct SDoc;

enum { kNbPlagesCouleurs = 12, kTaillePlageCouleurs = 100, kVersionFichierCouleurs = 256 };

struct ReglagesCouleurs {
    uint8_t silences, textes, diagrammes, graphiques, liaisons, notes;
    uint8_t uneCouleur;        // 1: every note in the one colour, 0: by ranges
    int16_t couleurSilences, couleurTextes, couleurDiagrammes, couleurGraphiques, couleurLiaisons,
        couleurNuances, couleurNotes;
    char plages[kNbPlagesCouleurs][kTaillePlageCouleurs]; // at most 99 characters each
    int16_t couleursPlages[kNbPlagesCouleurs];
    // The dynamics box, checked at every opening.
    uint8_t nuances;
};

// The process's settings (the dialog's, kept between openings).
ReglagesCouleurs *GetReglagesCouleurs(void);

// Fills mask[0..127] with the notes a range text names ("C-E", "C4-E4",
// "G5-", "C#, F4"); false when a note name cannot be read.
Boolean LitPlageNotes(const char *texte, uint8_t masque[128]);

// Colours the selection of the document's score by the settings (the whole
// score is not taken when nothing is selected). False when a range cannot
// be read: *plageFautive (when given) gets its index and nothing after it is
// coloured.
Boolean AppliqueReglagesCouleurs(SDoc *doc, const ReglagesCouleurs *reglages, int16_t *plageFautive);

// The colour file: the version then the twelve ranges and their colours.
Boolean EcritFichierCouleurs(const char *chemin, const ReglagesCouleurs *reglages);
// False, leaving the settings alone, for a file that cannot be read or of
// another version.
Boolean LitFichierCouleurs(const char *chemin, ReglagesCouleurs *reglages);

// The dialog on the document's selection; true when it ended with OK.
Boolean DialogueCouleurs(SDoc *doc);
