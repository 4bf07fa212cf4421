// The dock's input and geometry: the press record the palette click
// handler hands over, the tracker the dock's idle runs (hover labels,
// clicks, double clicks, repeat while held, drag scrolling, the resize
// grip and the settings button), the take-over of a new layout, and the
// dock's place on the screen (its band kept free of other windows and
// taken off the screen rectangles). Main thread only.
#pragma once

#include "BreDockEtat.h"
#include "Events.h"

// Press record: only notes the press; the tracker acts on it.
void ClicDansDock(ObjetDock *dock, EventRecord *evenement);
// One tracker step.
void SuitSourisDock(ObjetDock *dock);
// The cell under a point in dock coordinates, or null.
CaseDock *CaseDockSousPoint(ObjetDock *dock, int16_t x, int16_t y);
void SurvoleCaseDock(CaseDock *cellule, Boolean survole);
void ActiveCaseDock(CaseDock *cellule);
void DPDoubleClickIcon(CaseDock *cellule);
// The thickness from a grip drag (the point in dock coordinates).
void RetailleDockSouris(ObjetDock *dock, Point point);
// The corner controls' rectangles for a length and a thickness.
void GetRectsCommandesDock(int32_t longueur, int32_t epaisseur, Rect *poignee, Rect *reglages);

// Replaces the dock's content by a new layout (the new record is freed);
// the dock is redrawn unless both layouts are identical.
void TransitionDock(ObjetDock *dock, ObjetDock *nouveau);
// One step of a coasting group's scrolling.
void AnimeDock(ObjetDock *dock);

// The clock, the pointer (dock coordinates) and the button the tracker
// reads; null puts the program's own back.
typedef uint32_t (*ProcTickSaisieDock)(void);
typedef void (*ProcSourisSaisieDock)(ObjetDock *dock, Point *souris);
typedef Boolean (*ProcBoutonDock)(void);
void SetSourcesSaisieDock(ProcTickSaisieDock tick, ProcSourisSaisieDock souris, ProcBoutonDock bouton);

// Geometry.
void SetGeometrieDock(ObjetDock *dock, int32_t cote, int32_t longueur, int32_t epaisseur);
void GetGeometrieDock(ObjetDock *dock, int32_t *cote, int32_t *epaisseur);
void NotifieGeometrieDock(ObjetDock *dock, int32_t ancienCote, int32_t ancienneLongueur, int32_t ancienneEpaisseur);
void SetProcGeometrieDock(ObjetDock *dock, ProcGeometrieDock proc);
void EcarteFenetresDuDock(WindowPtr fenetre, int32_t ancienCote, int32_t cote, int32_t ancienneLongueur,
                          int32_t longueur, int32_t ancienneEpaisseur, int32_t epaisseur);
// Takes the shown dock's band off a screen rectangle.
void AjusteRectPourDocks(Rect *rect);
// Set while the dock computes its own screen rectangle.
void SetCalculRectEcranDock(Boolean enCours);

// A palette's items changed state (a negative id: every palette's): the
// dock redraws the cells whose selection changed, or is laid out again
// when an item appeared, went or changed its enabling, or with force.
void MetAJourIconeDock(int16_t id, Boolean force);
// How many times the dock was told (tests).
int32_t GetNbActualisationsDock(void);
void RazActualisationsDock(void);

// Every dock of the list.
void ActiveDocks(Boolean actifs);
void RedessineTousDocks(void);
Boolean DockEnMouvement(void);
// Clears the dock's selection of one palette's elements.
void DeselectionnePaletteDock(int16_t id);
void DeselectionnePaletteDockDans(ObjetDock *dock, int16_t id);

// Dock mode beside the palettes.
Boolean PaletteCompatibleDock(int16_t id);
Boolean EstFenetreDock(WindowPtr fenetre);
// The window menu in dock mode: the palettes the dock replaces go, and
// the palettes' reset comes after the panes.
void ReduitMenuPalettesDock(void);
