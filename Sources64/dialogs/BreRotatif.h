// Rotary knobs: a dial turned by dragging around it, its value as a number
// under it, an optional title, end labels and a small box that switches
// the knob on and off. Dialog knobs are described by 'ROTA' resources
// (counted title, reserved word, minimum, maximum, flags, counted minimum
// and maximum labels); palettes draw and track knobs through the same
// angle rules. Main thread only.
#pragma once

#include "Controls.h"
#include "Dialogs.h"
#include "OffscreenPixels.h"
#include "TeloTypes.h"

#define kTypeRotatif ((ResType)TELO_FOURCC('R', 'O', 'T', 'A'))

enum {
    kRotatifBoite = 0x20,   // the knob has an activity box
    kRotatifLabels = 0x80,  // the end labels are shown
    kTailleTexteRotatif = 256
};

// A 'ROTA' resource read; its texts Mac Roman.
struct DescriptionRotatif {
    char titre[kTailleTexteRotatif];
    int16_t minimum, maximum;
    uint8_t drapeaux;
    char labelMinimum[kTailleTexteRotatif];
    char labelMaximum[kTailleTexteRotatif];
};

// False when the bytes end before a field or a counted text does.
Boolean LitDescriptionRotatif(const uint8_t *octets, Size taille, DescriptionRotatif *d);

// The pieces of a knob laid out in its control rectangle.
struct PlanRotatif {
    Rect bouton, valeur, boite, titre;
};
void PlanRotatifRect(const Rect *controle, Boolean avecBoite, PlanRotatif *plan);

// The angle of `point` around the centre of `rect` in degrees (0 below,
// growing clockwise), its quarter (0 bottom-left .. 3 bottom-right) and
// the position 0..10000 from 45 to 315 degrees.
double AngleRotatifDegres(const Rect *rect, Point point, int16_t *quart, int32_t *position);
// The palettes' reading: the position with a dead angle `mort` (degrees)
// below the dial.
int32_t AngleRotatif(const Rect *rect, Point point, int16_t *quart, int16_t mort);
// The knob value of a drag step: `quartPrecedent` (-1 at the start) holds
// the quarter the pointer came from; crossing the gap below the dial pins
// the value at the end it left.
int32_t ValeurRotatifPas(const Rect *rect, Point point, int32_t minimum, int32_t maximum, int16_t *quartPrecedent);

// The shared knob image, built on first use and freed by
// LibereBoutonsRotatifs (a theme change rebuilds it).
void InitBoutonsRotatifs(void);
// The knob image and whether it is the hand-drawn dial; false without one.
Boolean GetImageRotatif(Offscreen **image, Boolean *dessineMain);
void LibereBoutonsRotatifs(void);
// The knob image with, when `pointeur`, its pointer at the value's angle
// and its drop shadow, resampled into `rect` of the current port.
void DessineBoutonRotatif(const Rect *rect, int16_t valeur, int16_t minimum, int16_t maximum, Boolean pointeur);

ControlHandle CreeRotatif(DialogPtr dialogue, int16_t item, int16_t valeur, const char *titre, int16_t minimum,
                          int16_t maximum, Boolean avecBoite, Boolean avecLabels, const char *labelMinimum,
                          const char *labelMaximum);
// Null (the item left as it was) when the 'ROTA' is missing or damaged.
ControlHandle InstalleRotatif(DialogPtr dialogue, int16_t item, int16_t valeur, int16_t idRessource);
// The resource id is the number in the item's text.
ControlHandle InstalleRotatifItem(DialogPtr dialogue, int16_t item, int16_t valeur);

int16_t GetShortRotatif(DialogPtr dialogue, int16_t item);
void SetShortRotatif(DialogPtr dialogue, int16_t item, int16_t valeur);
Boolean GetActiviteRotatif(DialogPtr dialogue, int16_t item);
void SetActiviteRotatif(DialogPtr dialogue, int16_t item, Boolean actif);
void SetTitreRotatif(ControlHandle controle, const char *texte);
void SetBornesRotatif(DialogPtr dialogue, int16_t item, int16_t minimum, int16_t maximum);
void DeplaceRotatif(ControlHandle controle, int16_t h, int16_t v);
Boolean EstRotatif(ControlHandle controle);
// A knob under the mouse never stops the hover help.
Boolean AideSurvolRotatif(ControlHandle controle);

// The user pane's procedures. The hit test takes any point of an active
// knob and, of an inactive one, only its activity box; a click in the box
// switches the knob on or off.
void DessineRotatif(ControlHandle controle, int16_t partie);
int16_t TesteRotatif(ControlHandle controle, Point point);
int16_t SuitRotatif(ControlHandle controle, Point depart, ControlActionProcPtr action);

// A palette knob: tracks the mouse over `rect` while the button is held,
// calling `procedure` with the context, the value and the quarter at every
// move; true when the last value differs from the first.
typedef void (*ProcRotatifPalette)(void *contexte, int32_t valeur, int16_t quart);
Boolean SuitRotatifPalette(const Rect *rect, int32_t minimum, int32_t maximum, void *contexte,
                           ProcRotatifPalette procedure);
