// Chord diagrams edited with the mouse in a score window: the chord chooser
// that picks a diagram's fingering among the neck's chords, and the
// diagram tool: a click where there is no diagram places one chosen in the
// chooser, a click on one drags it (to another staff too), a double click
// edits it. Main thread only.
#pragma once

#include "BreDiagramme.h"
#include "TeloTypes.h"

struct SDoc;
struct Portee;
typedef Portee **PorteeHdl;

enum {
    kDialogueChoixAccordGuitare = 1040,
    kChaineAucunAccord = 118,     // the alert when no chord can be offered
    kUndoNouveauDiagramme = 210,
    kUndoModifieDiagramme = 211
};

// Dialog 1040's items.
enum {
    kItemChoixApercu = 3,
    kItemChoixListe = 4,
    kItemChoixEcoute = 6,
    kItemChoixAfficheNom = 7,
    kItemChoixAttache = 8,       // on: the diagram follows the notes' times
    kItemChoixCouleurGrille = 9, // swatches of the grid, dot and text colours
    kItemChoixCouleurPoints = 10,
    kItemChoixCouleurTexte = 11,
    kItemChoixManche = 12        // the neck; a click pops the necks up
};

// The chooser on a diagram record: 1 confirmed (the record takes the chosen
// chord, its fingering, the name box and the placement), 0 cancelled or
// nothing chosen, -1 when the neck has no chord to offer (after an alert).
// With a staff, the staff's own fingerings are offered after the
// dictionary's.
int16_t ChoisitAccordGuitare(SDoc *doc, PorteeHdl portee, DiagrammeAccord *diagramme);
int16_t DialogueChoixAccordGuitare(SDoc *doc, PorteeHdl portee, Handle liste, DiagrammeAccord *diagramme);

// The diagram tool of a click on staff indexPortee at a layout point: 0
// when the click is on no staff, else 1.
int16_t ClicDiagramme(SDoc *doc, int16_t indexPortee, LongPoint point);
// The chooser on diagram i of a staff: 1 when it changed (one undo unit of
// kind 211), 0 when cancelled.
int16_t EditeDiagrammeChoix(SDoc *doc, PorteeHdl portee, int16_t i);
// The new diagram's anchor for a click at a layout point of a staff, sized
// as the model (at least 8 units each way), centred on the point and kept
// inside the staff's height.
void PlaceNouveauDiagramme(PorteeHdl portee, const DiagrammeAccord *modele, LongPoint point, DiagrammeAccord *d);
