// The pieces every mouse-tracking loop of the editor is built from: the
// step while the button is held (asleep until input comes or a tick has
// gone), waits for the mouse to move (in window pixels, score positions or
// on a staff) that keep playback going meanwhile, the mouse in score positions, and the choice between a plain
// click, a double click and a contextual menu (string-list menus 1029 for
// score objects, 1100 for text). Main thread only; the waits keep the
// platform pumped through StillDown.
#pragma once

#include "BreDocument.h"
#include "BreLongRect.h"
#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;

enum { kMenuContextuelObjets = 1029, kMenuContextuelTexte = 1100 };

enum { kTicksPasSouris = 1 };

// Sleeps until the platform has input for the program or kTicksPasSouris
// have gone, and takes that input in: the step a loop that follows a held
// button takes when nothing has changed, instead of asking again at once.
void AttendPasSouris(void);
// AttendPasSouris, then StillDown.
Boolean BoutonEncoreEnfonce(void);
// The same after a step that may have scrolled the window: after one that
// did (`defile`) the next goes on without the sleep, so that the window
// scrolls as fast as it draws.
Boolean BoutonEncoreEnfonceApres(Boolean defile);
void AttendRelachementBouton(void);
// The secondary button is down.
Boolean BoutonDroit(void);
// Whether the click being handled is a right click: the secondary button
// is down, or, when every button is up already, the last press was it.
Boolean BoutonDroitAuClic(void);
// 0 single click, 1 double click, 2 triple ...
int16_t GetNbClics(void);

void SuitSourisDansDocument(SDoc *doc, LongPoint *position);
void PositionPorteeSouris(SDoc *doc, PorteeHdl portee, LongPoint *position);
// Each waits until the mouse leaves *point (or the score position, or the
// staff position, changes) or the button is released; the first also ends
// when the shift state changes. *point receives the last mouse point;
// the positions follow the mouse at every step.
void AttendMouvementSouris(Point *point);
void AttendMouvementPositionScore(SDoc *doc, LongPoint *position);
void AttendMouvementPositionPortee(PorteeHdl portee, LongPoint *position);

// With shift (when allowed) or the secondary button: menu 1029, 1 for its
// first item, 0 for another, -1 when dismissed; else GetNbClics.
int16_t ChoixClicContextuel(Boolean shiftPermis);
// With the secondary button: menu 1029 followed by string list `liste`,
// item `coche` checked (0 none); the item chosen or -1. Else 1 for a
// double (or more) click, 0 for a single one.
int16_t ChoixClicContextuelMenu(int16_t liste, int16_t coche);
// The same for the text tools: menu 1100 then `liste` (0 none) in Unicode
// mode, ChoixClicContextuel's menu 1029 otherwise.
int16_t ChoixClicContextuelTexte(int16_t liste);
void NeFaitRienPtr(void *rien);
