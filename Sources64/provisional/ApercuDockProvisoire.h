// Stand-ins for the dock's live preview that the preferences' Dock page
// shows, until the dock draws it itself: each call is recorded (the tests
// read the journal) and nothing is drawn. Weak definitions: the dock's
// own ones take their place at link time. Main thread only.
#pragma once

#include "QuickDraw.h"
#include "TeloTypes.h"

struct WindowRecord;
typedef WindowRecord *WindowPtr;

// Builds the preview in the rectangle of the window.
void OuvreApercuDock(WindowPtr fenetre, const Rect *rect);
// Recolours and draws the preview.
void DessineApercuDock(const Rect *rect);
// Draws the image the DockButton preference chooses.
void DessineBoutonApercuDock(const Rect *rect);
// Selects the preview element under the point.
void ChoisitElementApercuDock(const Rect *rect, Point point);
// Moves the preview's hover to the element under the point.
void SurvoleApercuDock(const Rect *rect, Point point);
// Frees the preview.
void FermeApercuDock(void);
// The eight dock preferences back to their defaults.
void ReglagesDockParDefaut(void);

// The journal: how many times each was called, the rectangle the preview
// was built in and the last rectangle given.
struct JournalApercuDock {
    int32_t ouvertures, dessins, boutons, choix, survols, fermetures, defauts;
    Rect rectOuverture, dernierRect;
    Boolean ouvert;
};
const JournalApercuDock *GetJournalApercuDock(void);
void EffaceJournalApercuDock(void);
