// The application's dialog kit: a caller-owned context opens a dialog
// resource, one call of the modal loop takes one event, and closing puts
// back everything opening narrowed (port, menus, palettes, loop sleep,
// front window highlight). Main thread only; the module state below is
// shared by every open dialog and nests with them.
#pragma once

#include "Dialogs.h"
#include "Events.h"
#include "TeloTypes.h"

struct ContexteDialogue;

// (context, event, item out): true when the filter took the key itself.
typedef Boolean (*FiltreContexteDialogue)(ContexteDialogue *contexte, EventRecord *evenement, int16_t *item);
// Called once per loop turn with the loop's own arguments.
typedef void (*ProcIdleDialogueProc)(ContexteDialogue *contexte, int16_t *item, Point *souris, EventRecord *evenement);
// The tutorial player's hook: (dialog, parameter).
typedef void (*ProcChoixForceProc)(DialogPtr dialogue, intptr_t parametre);

enum {
    kNbMenusSauves = 13, // menus 1000 to 1012
    kTaillePageAide = 256,
    kTailleTravailItems = 256,
    kMarqueContexteDialogue = 0x43747874 // 'Ctxt'
};

// Item answers of BoucleDialogueModale besides item numbers.
enum {
    kItemAucun = -1,
    kItemImprime = -2,
    kItemAnnule = -3,
    kItemZoom = -5,
    kItemReprise = -6,
    kItemSuspension = -7
};

struct ContexteDialogue {
    // Read through the dialog's reference value as its identification, so
    // it must stay the first word of the record.
    uint64_t marque;
    GrafPtr portSauve;
    DialogPtr dialogue;
    int16_t idRessource;
    int16_t idDialogue;
    Handle etatsItems; // one enabled byte per item, tag 'T171'
    uint8_t palettesVisibles;
    int32_t valeurSauvee;
    FiltreContexteDialogue filtre;
    // Offered a click in another window (a palette serving the dialog)
    // before the dialog serves it; true when it took the click.
    FiltreContexteDialogue filtreClicExterieur;
    Handle tableAide; // detached 'Aidm'
    uint8_t aPageAide;
    char pageAide[kTaillePageAide];
    uint8_t accepteHautNiveau;
    uint8_t modal;
    // A modal dialog that lets the Edit menu serve its texts, and whether
    // the menu offers Cut, Copy and Paste now (a text has the focus).
    uint8_t menuEdition;
    uint8_t editionOfferte;
    Ptr blocAttache;
    void *suiviSouris;
    uint32_t etatsMenus[kNbMenusSauves];
    // Working storage of the dialog item kit.
    uint8_t travailItems[kTailleTravailItems];
};

// Loop sleep in ticks handed to WaitNextEvent; 5 while a dialog is open.
extern int32_t ValeurDialogueCourant;
// Idle work of every loop turn; the playback idle when unset.
extern ProcIdleDialogueProc ProcIdleDialogue;
// Item last shown by the hover help, 0xFFFF none.
extern uint16_t DernierItemSurvole;

DialogPtr OuvreDialogOnFrontWindow(WindowPtr reference, int16_t id, int16_t modePosition, Boolean menuEdition,
                                   Boolean menuFichier, Boolean modal, ContexteDialogue *contexte);
DialogPtr OuvreDialogue(int16_t id, int16_t modePosition, Boolean menuEdition, Boolean menuFichier, Boolean modal,
                        ContexteDialogue *contexte);
void BoucleDialogueModale(ContexteDialogue *contexte, int16_t *item, Point *souris, EventRecord *evenement);
void FermeDialogue(ContexteDialogue *contexte);
// A one-shot hook run once the next dialog of that resource id is first
// shown by the modal loop (after its caller has set its items); id 0 or a
// null procedure removes it.
typedef void (*CrochetDialogueProc)(DialogPtr dialogue);
void InstalleCrochetDialogue(int16_t id, CrochetDialogueProc crochet);
// True while a modal dialog opened above is up: the menus it narrowed must
// not be recomputed for the windows under it.
Boolean DialogueModalOuvert(void);

void TraiteEvenementsDialogue(void);
void AideSurvolDialogue(ContexteDialogue *contexte);
void AideSurvolDialogueTable(DialogPtr dialogue, Handle table);
void ReinitAideSurvol(void);
void SetTitreDialogue(DialogPtr dialogue, const char *texte);
// Appends the plain text of a styled text block as SetTitreDialogue does.
void SetTitreDialogueTextData(DialogPtr dialogue, const char *texte);
void AjusteTexteStatique(DialogPtr dialogue, int16_t id);
int32_t SetValeurDialogueCourant(int32_t valeur);
int32_t RetablitValeurDialogueCourant(void);
void SelectDialogueDevant(DialogPtr dialogue);
ContexteDialogue *GetContexteDialogue(DialogPtr dialogue);
Boolean EstFenetreDialogueApp(WindowPtr fenetre);

void SetChoixDialogueForce(int16_t item, int16_t mode);
int16_t GetChoixDialogueForce(int16_t *mode);
void InstalleChoixForce(ProcChoixForceProc proc, int16_t idDialogue, int16_t item, int16_t idDialogueProc,
                        intptr_t parametre);
Boolean FiltreItemForce(ContexteDialogue *contexte, int16_t *item);

Boolean SuiviClicDialogue(DialogPtr dialogue, EventRecord *evenement, int16_t *item);
void ClicHorsDialogue(DialogPtr dialogue, EventRecord *evenement, int16_t *item);
Boolean FiltreClicHorsDialogue(DialogPtr dialogue, EventRecord *evenement, int16_t *item);
void MenuDansDialogue(DialogPtr dialogue, int32_t commande, int16_t *item);

void DesactiveItemsDialogue(ContexteDialogue *contexte);
void RestaureItemsDialogue(ContexteDialogue *contexte);
void CompacteDialogue(DialogPtr dialogue, int16_t id);

// Where a modal dialog of width w and height h goes for a position mode:
// A the screen area holding the reference window (its structure rectangle
// W, or null), S the bounds of all screens, M the menu bar height, T the
// reference window's title bar height. The dialog's own title bar (its
// height `titreDialogue`) stays inside A, below the menu bar, unless the
// dialog is taller than the screens.
void CalculePositionDialogue(int16_t mode, const Rect *w, const Rect *a, const Rect *s, int16_t largeur,
                             int16_t hauteur, int16_t barreMenus, int16_t barreTitre, int16_t titreDialogue,
                             int16_t *gauche, int16_t *haut);
