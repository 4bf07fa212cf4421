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

// Animates from the dock's layout to a new one (groups, sections and cells
// glide, shrink away or grow in: 30 ticks, 7 when only the contents of
// unchanged groups differ, nothing when both are identical), then takes
// the new layout over in place; the new record is freed.
void TransitionDock(ObjetDock *dock, ObjetDock *nouveau);
// One frame level at progress e (0..1): entries paired by identity, the
// missing side passed as null.
void InterpoleGroupesDock(ObjetDock *ancien, ObjetDock *nouveau, ObjetDock *image, float e);
void InterpoleSectionsDock(GroupeDock *ancien, GroupeDock *nouveau, GroupeDock *image, float e);
void InterpoleCasesDock(SectionDock *ancienne, SectionDock *nouvelle, SectionDock *image, float e);
// One frame at progress e built, drawn in the dock's window and freed;
// false when it could not be made.
Boolean DessineImageTransitionDock(ObjetDock *dock, ObjetDock *nouveau, float e);
// Told after every pass of a transition's loop: the frame just drawn
// (freed on return) with its progress, or null when the frame on the
// screen still stands. Null puts nothing back.
typedef void (*ProcSuiviTransitionDock)(ObjetDock *image, float e);
void SetSuiviTransitionDock(ProcSuiviTransitionDock suivi);
int32_t GetNbImagesTransitionDock(void);
// One animation step, run at the end of every tracker run: the strip's
// time slider and lines, coasting rows, carrousels.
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

// The eight dock settings back to their defaults (the button: the row of
// element 361 in the built-in table).
void ReglagesDockParDefaut(void);

// The preferences' preview dock: built in a rectangle of a window, drawn
// (sections recoloured from the lightness setting), its button image, a
// click selecting the element under it, the hover moving with the pointer
// (which also steps its animation), and freed. One at a time.
void OuvreApercuDock(WindowPtr fenetre, const Rect *rect);
void DessineApercuDock(const Rect *rect);
void DessineBoutonApercuDock(const Rect *rect);
void ChoisitElementApercuDock(const Rect *rect, Point point);
void SurvoleApercuDock(const Rect *rect, Point point);
void FermeApercuDock(void);
ObjetDock *GetApercuDock(void);
