// The time selection of a score shown in every pane: its rectangle in the
// layout and in a window, its highlight and invalidation, changes that keep
// all panes in step, scrolling a pane to a time, walking the selected
// elements, and the small clip and scroll-bar helpers of the view code.
// A selection is passed as a LongRect: left the start time, right the end
// time, top the first staff, bottom the last staff; start and end may come
// in either order. Main thread only.
#pragma once

#include "BreDocument.h"
#include "QuickDraw.h"
#include "Regions.h"

struct DocumentModele;
struct Portee;
typedef Portee **PorteeHdl;

// Clipping and scroll bars.
RgnHandle SauveClipRect(const Rect *r);
void RestaureClip(RgnHandle clip);
int32_t SetValeurAscenseur(ControlHandle controle, int32_t delta);
void SetMaxAscenseur(ControlHandle controle, int32_t maximum);
int32_t InverseCurseurLecture(SDoc *doc, int32_t t);

// Selection geometry and display.
Boolean CalculeRectSelection(SDoc *doc, LongRect *rect);
Boolean GetRectSelectionFenetre(SDoc *doc, int16_t genre, LongRect *selection, Rect *rect);
void InvalideSelection(SDoc *doc);
void RedessineCoucheSelection(SDoc *doc);
void RedessineZone(SDoc *doc, int16_t genre, int32_t debut, int32_t premiere, int32_t fin, int32_t derniere,
                   Boolean redessine);
void RedessineSelection(SDoc *doc, int16_t curseur);
void SetEtatSelectionAffiche(DocumentModele *document, int16_t etat);
Boolean SpanPartitionUnitaire(SDoc *doc);
void SuspendSuiviSelection(void);
void ReprendSuiviSelection(void);

// Scrolling to a position.
Boolean DefileVersObjet(SDoc *doc, int16_t portee, uint32_t t);
void SelectionneTempsEtDefile(SDoc *doc, uint32_t t, int16_t portee, Boolean curseur, Boolean defile);
void SelectionneTempsPorteesEtDefile(SDoc *doc, uint32_t t, Boolean curseur, Boolean defile);

// Walking the selection. The action gets the staff, the element, the
// parameter, a change byte to set when it changed something, and an out
// value; mode 1 lets it insert or delete elements.
typedef void (*ActionSelection)(PorteeHdl portee, int32_t i, intptr_t parametre, uint8_t *change, int16_t *sortie);
typedef void (*ActionFinPortee)(PorteeHdl portee);
uint8_t AppliqueSurSelection(PartitionHdl partition, ActionSelection action, ActionFinPortee finPortee,
                             intptr_t parametre, int16_t mode, int16_t *index);
void GetSelectionElementsPortee(PorteeHdl portee, int32_t *premier, int32_t *fin);
void GetPorteesSelection(PartitionHdl partition, int16_t *premiere, int16_t *derniere);
void GetBornesSelectionCourante(PartitionHdl partition, int32_t *premiere, int32_t *derniere, uint32_t *debut,
                                uint32_t *fin);
