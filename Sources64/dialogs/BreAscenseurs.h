// Scroll bars over dialog items: the toolbox's standard scroll bar, and the
// application's themed one (control definition 500) whose horizontal form
// has a wide thumb naming the current number (page, staff, track, line).
// Dialog clicks in either are tracked by SuitControleAction, which steps
// the bar by one per arrow or page click, redraws a dependent item and
// keeps playback going while the button is held. Main thread only.
#pragma once

#include "Controls.h"
#include "Dialogs.h"
#include "TeloTypes.h"

// Writes the thumb text of a themed bar (at most 255 bytes and a NUL).
typedef void (*ProcTexteCurseur)(ControlHandle controle, char *texte);
// Reference constants a themed bar may carry instead of a text procedure:
// the value + 1 in the thumb, or no text and the theme's ordinary thumb.
#define kTexteCurseurNumero ((ProcTexteCurseur)(intptr_t)-1)
#define kTexteCurseurAucun ((ProcTexteCurseur)(intptr_t)-2)

enum {
    kDefAscenseurValeur = 500,
    kProcAscenseurValeur = 8000, // kDefAscenseurValeur x 16
    kRefAscenseurStandard = TELO_FOURCC('S', 'c', 'r', 'o')
};

// A visible standard scroll bar over the item, in its place.
ControlHandle CreeControleStandard(DialogPtr dialogue, int16_t item, int32_t valeur, int32_t minimum,
                                   int32_t maximum);
// A visible themed scroll bar over the item, in its place; null text means
// the default number. The action procedure, when given, is the control's.
ControlHandle CreeControlePerso(DialogPtr dialogue, int16_t item, int32_t valeur, int32_t minimum, int32_t maximum,
                                ProcTexteCurseur texte, ControlActionProcPtr action);
// A standard scroll bar made by CreeControleStandard.
Boolean EstAscenseur(ControlHandle controle);

// Tracks a click at a point of the dialog; item is the one redrawn as the
// bar moves (none when not positive).
void SuitControleAction(DialogPtr dialogue, int16_t item, Point point);
// The action procedure SuitControleAction tracks arrows and pages with.
void ActionAscenseurItem(ControlHandle controle, int16_t partie);

// The themed bar's definition (the application's answer to the Control
// Manager for proc ids 8000 to 8015), its creation data and its pieces.
int32_t DefAscenseurValeur(int16_t variation, ControlHandle controle, int16_t message, intptr_t parametre);

// A control definition of our own, as one handler answers the toolbox's
// messages for it with the control's window port current: drawing, the hit
// test (the point packed in the parameter), the regions (the control's
// rectangle), the set-up, the thumb drag, the held-button step when given,
// and the new-messages protocol; any other message answers 0.
struct DefinitionControle {
    void (*dessine)(ControlHandle c, int16_t partie);
    int16_t (*teste)(ControlHandle c, Point p);
    void (*initialise)(ControlHandle c);
    int32_t (*glisse)(ControlHandle c);
    void (*pas)(ControlHandle c, int16_t partie); // null: autoTrack answers 0
};
int32_t RepondDefinitionControle(const DefinitionControle *d, ControlHandle controle, int16_t message,
                                 intptr_t parametre);
OSStatus InitControleAscenseur(ControlHandle controle, const Rect *rect, int32_t valeur, Boolean visible,
                               int32_t maximum, int32_t minimum, int64_t reference);
// Width of the wide thumb: a normal push button 48 wide with its margins.
int16_t LargeurCurseurAscenseur(void);
// The thumb's rectangle in the window.
void RectCurseurAscenseur(ControlHandle controle, Rect *rect);
// The text the thumb shows; false when the bar shows none.
Boolean GetTexteCurseur(ControlHandle controle, char texte[256]);
void DessineTexteCurseur(ControlHandle controle);
