// The waveform view of the sample-set page: frames mapped to pixels by the
// zoom (frames per pixel, a whole number on its slider) and the scroll
// value (in scroll units of frames), and the drawing of the current
// sample with its grid, start marker, loop markers and selection. Main
// thread; the view state lives with the one edition of the sample set.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

struct VueSample {
    Rect rect;            // the view item's rectangle
    int32_t zoom;         // the zoom slider: frames per pixel
    int32_t ascenseur;    // the scroll bar's value
    int32_t maxAscenseur; // its maximum
    int32_t positionLecture; // the preview's last drawn frame, -1 none
    Boolean superpose;    // the overlay option
    Boolean insertionVisible;     // the insertion line is on the screen
    uint32_t prochainClignotement; // tick of its next toggle
};

enum {
    kItemVueSample = 41,
    kItemAscenseurVue = 42,
    kItemZoomVue = 43,
    kItemInfosSelection = 50,
    kTicksClignotementInsertion = 20
};

VueSample *GetVueSample(void);
// The page dialog whose scroll bar and zoom slider the view keeps in step
// (null: the view alone, as in an offscreen).
void SetDialogueVueSample(DialogPtr dialogue);

// Frames per scroll-bar step for a sample of `frames` frames: frames /
// 32000 + 1, at least 8, so the bar stays within 16-bit values.
int32_t UniteAscenseurVue(int32_t frames);
// The scroll maximum for the current sample at the current zoom.
int32_t MaxAscenseurVue(void);
int16_t PositionVersX(int32_t frame);
int32_t XVersPosition(int16_t x);
float GetZoomVue(void);
void SetZoomVue(float valeur);
// The first frame shown.
int32_t PremiereFrameVue(void);
// The scroll value's move for a part of the scroll bar: the arrows (20,
// 21) by the zoom in scroll units, at least 1, the page areas (22, 23) by
// a view's width; 0 for the thumb and any other part.
int32_t PasAscenseurVue(int16_t partie);
// Scrolls one arrow step towards the start or the end, within the bar.
void DefileVueSample(Boolean versDebut);
// The scroll bar's value text: the first visible frame (at most 255 bytes).
void TexteValeurAscenseur(ControlHandle controle, char *texte);
// The scroll bar's action (arrows step, pages move a view's width, the
// thumb redraws), a click on it, and the zoom slider's action.
void ActionAscenseurVue(ControlHandle controle, int16_t partie);
void CliqueAscenseurVue(DialogPtr dialogue);
void ActionZoomVue(ControlHandle controle, int16_t partie);
// Fits frames a..b into the view, centred.
void CadreVueSample(int32_t premiere, int32_t derniere);
// The waveform of h from frame `premiere`, n frames a pixel column, in r.
void DessineOndeSample(Handle h, int32_t premiere, float n, const Rect *r);
// The whole view of the current sample into the current port; the item's
// rectangle is taken from the dialog when one is given.
void DessineVueSample(DialogPtr dialogue, int16_t item);
// The view drawn again into the dialog's port, clipped to it.
void RedessineVueSample(DialogPtr dialogue);

// The selection a..b (frames; equal when empty): stored, and the preview's
// range set to it at the output rate.
void FixeSelectionSample(int32_t debut, int32_t fin);
// The selection's rectangle in the view; false (empty) when it is empty.
Boolean RectSelectionSample(Rect *r);
void InverseSelectionSample(DialogPtr dialogue);
// The loop markers: a line down to the marker strip and a flag pointing
// right (loop start) or left (loop end).
void DessineMarquesBoucle(DialogPtr dialogue);
void DessineMarqueBoucle(int32_t frame, Boolean versGauche);

// The preview's play-position line (an XOR line): erased, and moved to
// where the preview now plays.
void EffaceCurseurLecture(void);
void SuitCurseurLecture(void);
// The blinking insertion line of an empty selection.
void EffaceCurseurInsertion(DialogPtr dialogue);
void ClignoteCurseurInsertion(DialogPtr dialogue);

// What a press in the view takes: the start marker, a loop marker of the
// strip (the start when within 7 pixels of it, else the end), or the wave.
enum { kPriseOnde = 0, kPriseDepart = 1, kPriseDebutBoucle = 2, kPriseFinBoucle = 3, kPriseBande = 4 };
int16_t PriseVueSample(Point p);
// A dragged loop marker moved to frame f (clamped to the sample): when it
// crosses the other one the two swap and the other is followed, so the
// loop stays in order. Answers the marker now followed.
int16_t DeplaceMarqueBoucle(int16_t prise, int32_t frame);
// The selection from a press at frame f: with Shift it extends the current
// one (from f to its end when f is at or before its start, else from its
// start to f); answers the anchor the drag keeps.
int32_t DebutSelectionClic(int32_t frame, Boolean etend);
// The selection while the drag is at frame f: anchor..f in order.
void EtendSelectionSample(int32_t ancre, int32_t frame);
// The click handler of the view: start marker, loop markers or the
// selection, followed until the button is released.
void CliqueVueSample(DialogPtr dialogue, Point souris, uint16_t modificateurs);
