// Sliders of the dialog kit: a small themed track with a thumb, an optional
// title, value text and end texts, described by a 'POTA' resource that every
// drawing and text routine reads again through the control's identifier
// ('Ress', resource id). Values are whole numbers, or thousandths shown with
// two decimals. Main thread only.
#pragma once

#include "Controls.h"
#include "Dialogs.h"
#include "QuickDraw.h"
#include "TeloTypes.h"
#include "TextState.h"

enum {
    kDefPotard = 501,
    kProcPotard = 8016, // kDefPotard x 16
    kSignatureRessourcePotard = TELO_FOURCC('R', 'e', 's', 's')
};

#define kTypePotard ((ResType)TELO_FOURCC('P', 'O', 'T', 'A'))

// Flags of a 'POTA' resource.
enum {
    kPotardValeurAffichee = 0x80,
    kPotardTextesBouts = 0x20,
    kPotardMilliemes = 0x10,
    kPotardLabelsNombres = 0x08
};

// Writes a slider's value text (at most 255 bytes and a NUL); held in the
// control's reference constant in place of 'POTA'.
typedef void (*ProcTextePotard)(ControlHandle controle, char *texte);

// Creation over a dialog item; null (nothing changed) when the 'POTA'
// resource is missing or unreadable.
ControlHandle InstallePotard(DialogPtr dialogue, int16_t item, int32_t valeur, int16_t idRessource);
// Created hidden and left so, its value text written by `texte`.
ControlHandle InstallePotardFormat(DialogPtr dialogue, int16_t item, int32_t valeur, int16_t idRessource,
                                   ProcTextePotard texte);
// The resource id is the number in the item's text.
ControlHandle InstallePotardItem(DialogPtr dialogue, int16_t item, int32_t valeur);
ControlHandle InstallePotardItemAction(DialogPtr dialogue, int16_t item, int32_t valeur, ControlActionProcPtr action,
                                       ProcTextePotard texte);
// 'POTA' 1000 over minimum..maximum, held in thousandths.
ControlHandle InstallePotardFloat(DialogPtr dialogue, int16_t item, float valeur, float minimum, float maximum);

// Values by item.
int16_t GetShortPotard(DialogPtr dialogue, int16_t item);
float GetFloatPotard(DialogPtr dialogue, int16_t item);
void SetFloatPotard(DialogPtr dialogue, int16_t item, float valeur);
// Any item control.
void SetValeurControle(DialogPtr dialogue, int16_t item, int16_t valeur);
int16_t GetMinimumControle(DialogPtr dialogue, int16_t item);
void SetMinimumControle(DialogPtr dialogue, int16_t item, int16_t valeur);
int16_t GetMaximumControle(DialogPtr dialogue, int16_t item);
void SetMaximumControle(DialogPtr dialogue, int16_t item, int16_t valeur);

Boolean EstPotard(ControlHandle controle);
// A slider under the mouse never stops the hover help.
Boolean AideSurvolPotard(ControlHandle controle);
// The slider's move: its top-left corner to (h, v).
void DeplaceControle(ControlHandle controle, int16_t h, int16_t v);

// The value text (Mac Roman, into 256 bytes) when the resource's flags have
// a bit of the mask; false for an empty text.
Boolean TexteValeurPotard(ControlHandle controle, uint8_t masque, char *texte);
// The rectangle of the value text, computed for every slider; true when the
// value text is shown (flag 0x80).
Boolean RectValeurPotard(ControlHandle controle, Rect *rect);
void DessineTextesPotard(ControlHandle controle);
// Texts and track; answers 0. The redraw procedure of the value editor.
int32_t DessinePotard(ControlHandle controle, int16_t partie);

// The control definition, which the Control Manager reaches through the
// application's definition hook for proc ids 8016 to 8031, and the
// procedure that stores the creation arguments as the control's tagged
// data.
int32_t DefPotard(int16_t variation, ControlHandle controle, int16_t message, intptr_t parametre);
OSErr InitControlePotard(ControlHandle controle);

// Theme font 5 at 10/11 of its size, the text of the sliders and knobs
// (tailleDefaut when the theme gives no font).
void PoliceControleTheme(int16_t *police, int16_t *taille, int16_t tailleDefaut);

// The port's text font, size and face, put back on leaving.
struct TexteControleSauve {
    int16_t police, face;
    float taille;
    TexteControleSauve()
    {
        police = qd.thePort ? (int16_t)qd.thePort->txFont : 0;
        face = qd.thePort ? qd.thePort->txFace : 0;
        taille = qd.thePort ? qd.thePort->txSize : 0;
    }
    ~TexteControleSauve()
    {
        if (!qd.thePort)
            return;
        TextFont(police);
        TextSize(taille);
        TextFace(face);
    }
};
