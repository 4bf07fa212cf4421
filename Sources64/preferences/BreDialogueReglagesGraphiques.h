// The graphic setup dialog: a paged dialog that edits the engraving
// constants of the front score live (every change lands in the score's own
// record at once), with a preview on each page, factory resets, a Cancel
// that gives the score back exactly, and saving the setup as the default
// for new scores. It also edits the note display mode that all staves of
// the score then share. One dialog at a time; main thread only.
#pragma once

#include "Controls.h"
#include "EventTargets.h"
#include "QuickDraw.h"
#include "TeloTypes.h"

struct SDoc;
struct ContexteDialogue;
struct ReglagesGraphiques;

enum {
    kDialogueReglagesGraphiques = 5200,
    kOngletsReglagesGraphiques = 1006,
    kAlerteReglagesUsine = 215,
    kNbPagesReglagesGraphiques = 22
};

// Runs the dialog on the document; when it ends with OK marks the document
// changed and redraws it. 1 then, else the dialog's result.
int32_t CommandeReglagesGraphiques(SDoc *doc);
// The dialog itself: true on OK. Cancel puts the score's record and the
// note display mode of every staff back as they were.
Boolean DialogueReglagesGraphiques(SDoc *doc);

// The callbacks of the page-list runner.
void PrepareOngletReglagesGraphiques(ContexteDialogue *contexte, int16_t page, Handle table);
void ClicReglagesGraphiques(ContexteDialogue *contexte, int16_t page, int16_t item, Point souris);
Boolean FiltreOngletReglagesGraphiques(ContexteDialogue *contexte, int16_t entree);
// Whether a field of the page differs from its factory value.
Boolean OngletReglagesModifie(ContexteDialogue *contexte, int16_t page);

// Every slider's action (its value into its field, the preview redrawn)
// and value text ("14", or "15 (+1)" away from the factory value).
void ActionPotardReglage(ControlHandle controle, int16_t partie);
void TextePotardReglage(ControlHandle controle, char *texte);
// The wheel over a slider of the page steps it as its action would.
OSStatus MoletteReglagesGraphiques(EventRef evenement, Collection parametres, void *donnees);

// One entry of the control table: the dialog item that edits a field of
// the record (byte offset, size 1 a byte, 2 a 16-bit value, 4 a 32-bit
// choice, 14 a text style) on a page, and the slider made on it while the
// page is on screen. The table ends with an entry whose item is 0.
struct EntreeReglageGraphique {
    int16_t page;
    int16_t item;
    uint16_t champ;
    int16_t taille;
    ControlHandle controle;
};
extern EntreeReglageGraphique TableReglagesGraphiques[];

// Whether the dialog offers the page ('Tong' entry).
Boolean PageReglagesOfferte(int16_t page);
// The last page shown (an index among the pages offered) and the slur
// sub-record chosen on the slur page; both persist between openings.
int16_t GetOngletReglagesGraphiques(void);
void SetOngletReglagesGraphiques(int16_t onglet);

// The page's preview of a record with a note display mode, drawn at twice
// the size (largeur x hauteur) into a new 32-bit offscreen (the caller
// frees it with LibereOffscreen); null when it cannot be made.
GrafPtr CreeApercuReglagesGraphiques(const ReglagesGraphiques *reglages, int32_t affichageNotes, int16_t page,
                                     int16_t largeur, int16_t hauteur);
