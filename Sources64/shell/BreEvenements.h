// The main event loop and the dispatch of every event outside modal
// dialogs: start-up loaders, the start document, the sleep choice, and the
// handlers of suspend/resume, update, activate and title-bar drags, plus the
// tests that tell window kinds apart. Main thread only; the foreground flag
// is written only by the suspend/resume handlers.
#pragma once

#include "Events.h"
#include "Windows.h"

struct SDoc;

// Runs the start-up loaders, opens the start document, then loops for the
// rest of the process (it ends through exit).
[[noreturn]] void BoucleEvenements(void);
// One turn of the loop for the modal loops of palettes and editors; item
// (may be null) receives the item a click in an editor document hit. False
// when that click asked the editor's loop to end.
Boolean PasBoucleEvenements(int16_t *item);
// Dispatches one event; always 1.
int16_t TraiteEvenement(EventRecord *event, int16_t *item, Boolean *fin);

void OuvreDocumentDemarrage(void);

void TraiteSuspendResume(const EventRecord *event);
void TraiteSuspendResumeDialogue(const EventRecord *event);
// Takes only operating-system events, for long work that must still follow
// suspend and resume.
void AttendSuspendResume(void);
Boolean EstApplicationDevant(void);

void MiseAJourFenetre(WindowPtr fenetre);
void TraiteActivation(const EventRecord *event);
int16_t TraiteActivationDialogue(const EventRecord *event);
// Drags a window by its title bar within the screens less the dock and the
// reserved bands; the current port is kept.
void DeplaceFenetre(WindowPtr fenetre, Point ou);
int16_t SelectFenetreEtPalettes(WindowPtr fenetre);

// Window kinds; a null argument answers false. Document kinds: 0 score,
// 1 and 2 the auxiliary editors.
Boolean EstFenetreDocument(WindowPtr fenetre);
Boolean EstFenetreScore(SDoc *doc);
Boolean EstDocumentEditeur1(SDoc *doc);
Boolean EstDocumentEditeur2(SDoc *doc);
Boolean EstDocumentEditeur(SDoc *doc);
Boolean EstFenetreDocumentScore(WindowPtr fenetre);
Boolean EstFenetreEditeur1(WindowPtr fenetre);
Boolean EstFenetreEditeur2(WindowPtr fenetre);
Boolean EstFenetreEditeur(WindowPtr fenetre);

// The sleep of the next WaitNextEvent, in ticks: 0 while singing, following
// the playback in a scrolling view, with the button down, animating the
// dock or auditioning a note; 1 while a play position, the mixer meter or
// the jukebox needs redrawing; otherwise 5.
int32_t GetSommeilBoucle(void);
