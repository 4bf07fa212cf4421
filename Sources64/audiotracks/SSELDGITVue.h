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
};

VueSample *GetVueSample(void);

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
// The scroll bar's value text: the first visible frame. texte holds 16 bytes.
void TexteValeurAscenseur(char *texte);
// Fits frames a..b into the view, centred.
void CadreVueSample(int32_t premiere, int32_t derniere);
// The waveform of h from frame `premiere`, n frames a pixel column, in r.
void DessineOndeSample(Handle h, int32_t premiere, float n, const Rect *r);
// The whole view of the current sample into the current port; the item's
// rectangle is taken from the dialog when one is given.
void DessineVueSample(DialogPtr dialogue, int16_t item);
