// A small modal-dialog stand-in until the application's dialog kit lands:
// a dialog is an offscreen port with numbered item rectangles, user items
// drawn by a procedure, one value control, and a modal loop that a script
// (tests, batch runs) answers; without a script it answers Cancel. The
// preferences write is counted. Main thread only.
#pragma once

#include "QuickDraw.h"

struct DialogueApp;
struct ControleValeur {
    DialogueApp *dialogue;
    int16_t item;
    int32_t valeur, minimum, maximum;
    void (*action)(ControleValeur *controle);
};
enum { kNbMaxItemsDialogue = 8 };
struct DialogueApp {
    int16_t id;
    GrafPtr port;
    int16_t nbItems;
    Rect items[kNbMaxItemsDialogue + 1]; // 1-based
    void (*dessine[kNbMaxItemsDialogue + 1])(DialogueApp *dialogue, int16_t item);
    ControleValeur controle;
};

DialogueApp *OuvreDialogue(int16_t id);
void FermeDialogue(DialogueApp *dialogue);
void InstalleProcItemDialogue(DialogueApp *dialogue, int16_t item, void (*proc)(DialogueApp *, int16_t));
// Makes item a value control with that value and its action procedure.
void InstalleCouleurItemFond(DialogueApp *dialogue, int16_t item, int32_t valeur, void (*action)(ControleValeur *));
// Moves the value control as the user would: the value, bounded, then the
// action procedure.
void BougeControleDialogue(DialogueApp *dialogue, int32_t valeur);
// Runs until item 1 or 2; the item chosen.
int16_t BoucleDialogueModale(DialogueApp *dialogue);
void SetScriptDialogues(int16_t (*script)(DialogueApp *dialogue));
void SauvePreferences(void);
int32_t GetNbSauvegardesPreferences(void);
