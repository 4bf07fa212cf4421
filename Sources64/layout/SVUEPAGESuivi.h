// Following the play position in a score window, the play-position marker
// and the highlight of the notes being played.
//
// The marker is a thin rectangle inverted over the score, so drawing it
// twice at the same time removes it; the last marker time (-1: not on the
// screen) says where it is. In the normal view it spans the content height
// at the x of the play time, in the page view each system holding that
// time. Following is a switch of its own: the page view scrolls just
// enough to keep the system in view; the normal view jumps page by page
// (placement 0) or keeps the play time at a fixed fraction of the window
// (placements 1 to 3) and scrolls smoothly through an offscreen copy.
//
// The highlight redraws the chord sounding on each shown staff in the
// played-note colour, and the chord that stopped sounding in its own
// colour. Each staff remembers its highlighted element until the window is
// fully redrawn.
//
// Main thread only; the play time is read through the player's accessor.
#pragma once

#include "BreDocument.h"
#include "QuickDraw.h"

struct Portee;
typedef Portee **PorteeHdl;
struct EltPortee;

// --- Follow switch and steps ------------------------------------------------
Boolean GetSuiviLecture(SDoc *doc);
// True while the document's score plays with the display following it,
// outside page view: the mouse is then not tracked over it.
Boolean EstSuiviLectureActif(SDoc *doc);
// Sets the switch when pane is the master pane of the playing document and
// has no pinned played time; turning it off with a smooth placement frees
// the follow offscreen and redraws the window. The previous switch.
Boolean SetSuiviLecture(SDoc *pane, Boolean actif);
// Toggles the switch of the playing document's master pane (nothing when
// no document plays or its played time is pinned).
void InverseSuiviLecture(void);
// The follow command: toggles the switch, and starts the front document
// when following is on and nothing plays.
void BasculeSuiviLecture(void);
// The periodic follow step of the playing window.
void MetAJourSuiviLecture(void);
// Shows a time of the played timeline (after repeats and jumps) and pins
// it in the pane.
void AfficheTempsJoue(SDoc *pane, Boolean surligne, int32_t tempsJoue);
// The pinned played time of a pane, 0 none; a pinned pane shows that time
// instead of the live one and its follow switch does not change.
uint32_t GetTempsJoueFige(SDoc *pane);
void SetTempsJoueFige(SDoc *pane, uint32_t tempsJoue);

// Page view: keep the system of time t in view.
void SuitLecturePage(SDoc *pane, int32_t t);
// Page view: bring the system (systemeEntier) or the staff entry showing a
// staff (null: the first) at t into view; true when it scrolled.
Boolean DefileVersPosition(SDoc *pane, PorteeHdl portee, int32_t t, Boolean rafraichitCurseur,
                           Boolean systemeEntier);
// Normal view, placement 0: jump so that t stays left of the three-quarter
// point of the content.
void DefilePageParPage(SDoc *pane, int32_t t);
// Normal view, placements 1 to 3: keep t at a fixed fraction of the width.
void SuitLectureLisse(SDoc *pane, Boolean surligne, int32_t t);
void SuitLectureLisseBis(SDoc *pane, Boolean surligne, int32_t t);
Boolean SuiviLisseEnCours(SDoc *pane);
Boolean SuiviLisseActif(SDoc *pane);

// --- Marker -------------------------------------------------------------------
// Page view: inverts the marker on every shown system holding t.
void InverseCurseurPage(SDoc *pane, int32_t t);
// The draw step: inverts the marker at t in the active pane, clipped to
// clip or to the content; the last marker time becomes what was drawn.
int32_t InverseCurseurLectureA(SDoc *pane, int32_t t, int32_t ignore, const Rect *clip);
void MetAJourCurseurLecture(SDoc *pane);
// Takes the marker off when the document is the one playing.
Boolean EffaceCurseurLecture(DocumentModele *pane);
// Inverts the marker where it stands in the playing pane: before a scroll,
// this takes it off; whether it was drawn.
Boolean DessineCurseurLecture(SDoc *pane);
Boolean EffaceCurseurLecturePane(SDoc *pane);
void EffaceCurseurLectureDansRect(SDoc *pane, const Rect *clip);
void RetablitCurseurLecture(SDoc *pane);
SDoc *OublieCurseurLecture(SDoc *pane);
int32_t GetDernierTempsCurseur(void);

// The play time the display follows: the player's, unless a source is
// given (null gives the player's back).
typedef int32_t (*ProcTempsLecture)(void);
void SetProcTempsLecture(ProcTempsLecture proc);
int32_t GetTempsAffichageLecture(void);

// --- Highlight of the notes being played ---------------------------------------
// A colour number; 0 or less highlights nothing.
void SetCouleurNoteJouee(int16_t couleur);
int16_t GetCouleurNoteJouee(void);
// Moves the highlight of every shown staff to the elements sounding at t
// (-1 removes them). Without retient, drawing goes to port and neither the
// old chord nor the staff's memory changes.
void MetAJourNotesJouees(SDoc *pane, GrafPtr port, int32_t t, Boolean retient);
void MetAJourNotesJoueesPortee(SDoc *pane, PorteeHdl portee, int32_t t, Boolean retient);
// Every staff forgets its highlighted element (after a full redraw).
void OublieNotesJouees(SDoc *pane);
// The highlighted element of a staff, -1 none.
int32_t GetElementJouePortee(PorteeHdl portee);
// A staff being freed forgets its highlight: a staff made later at the
// same address starts with none.
void OublieNoteJoueePortee(PorteeHdl portee);
void RedessineAccordIsole(SDoc *pane, PorteeHdl portee, int32_t element, Boolean surligne);
void RedessineElementIsole(SDoc *pane, PorteeHdl portee, int32_t element, Boolean surligne, Boolean garderLien);
// The vertical-position routine a staff has during an isolated redraw: it
// answers what the staff's own routine answered for the element.
int32_t RappelPositionSauvee(PorteeHdl portee, uint32_t t, int32_t element, EltPortee *copie, uint8_t *affichage);
// The duration an element is drawn with when redrawn alone (head shape
// from a simplified value, tuplet ratio applied); *mesureEntiere is set
// for a rest that fills its bar.
uint32_t DureeDessinIsole(PorteeHdl portee, const EltPortee *element, uint32_t debut, int16_t mesure,
                          Boolean *mesureEntiere);
GrafPtr GetOffscreenSuivi(void);
void LibereOffscreenSuivi(void);
// Draws an element record (not necessarily the staff's) on the staff in
// page view at the point's horizontal position, on the system showing the
// bar: notes held during recording, the mouse information overlay.
void DessineElementPageALaPosition(SDoc *pane, PorteeHdl portee, Point point, uint32_t t, int16_t mesure,
                                   EltPortee *element, int16_t lien);
// Frames a bar over the bands of the normal view (inverted: twice removes it).
void EncadreMesureBandeaux(SDoc *pane, int16_t mesure);
// A modal follow: the playing window keeps the play time in view page by
// page until playback stops (the scroll is then put back), a click
// elsewhere, the space bar or the user's abort keys end it.
void SuiviLectureModal(void);
// What the playback idle runs for the display: the follow step of the
// playing window, then its marker and highlight step.
void SuitLectureDocument(void);
void IdleCurseurLecture(void);
