// The labels of the text lines at a staff's left and the hit tests of a
// click on them or on a line's verse rows. The drawing of labels, guides
// and bar-line extensions is in BreLignesTexte.
#pragma once

#include "BreDocument.h"
#include "Portees.h"
#include "TeloTypes.h"

enum { kLargeurEtiquetteLigneVide = 32, kChaineTitreEtiquetteLigne = 437 };

// Line 1 or 2 whose label holds the point; 0 for none. Outside page view
// the rectangles the label drawing stored; in page view the spots of the
// systems (below).
int16_t ChercheEtiquetteLigneTexte(SDoc *doc, PorteeHdl portee, Point point);
// Page view: the line (2 tested first, then 1) whose label spot in a
// system of a shown page holds the window point, with that spot; 0 for
// none or outside page view. A spot is one row high, from the staff's
// entry left to where the system's first notes begin.
int16_t ChercheEnteteLigneTextePage(SDoc *doc, PorteeHdl portee, Point point, Rect *spot);
// Page view with the document's lyrics-button option on: the staff, from
// the given one through its linked group, whose lyrics label spot has the
// point in its 12 x 16 top-left box.
Boolean ChercheBoutonParolesPage(SDoc *doc, PorteeHdl *portee, Point point);
// From the given staff through its linked group: the first staff with a
// label under the point.
Boolean ChercheEnteteLigneTexte(SDoc *doc, PorteeHdl *portee, Point point);
// Edits the label under the point in the text window (title: application
// string 437, at most 255 bytes). 1 when a label was there, whether the
// edit was confirmed or cancelled; 0 otherwise.
int16_t EditeEnteteLigneTexte(SDoc *doc, PorteeHdl portee, Point point);
// The staff whose line n rows lie under the window point (line shown,
// staff not greyed). Outside page view the line's guides must show (line 2
// only when the staff does not suppress it) and staves whose extent holds
// the point come first; in page view the rows of each system count. Null
// for none.
PorteeHdl ChercheLigneTexteClic(SDoc *doc, int16_t n, Point point);
// Whether the window point lies on the verse rows of line n of the staff
// (the line shown, the staff not greyed), guides or not; in page view, in
// any system of a shown page.
Boolean PointSurRangeesLigneTexte(SDoc *doc, PorteeHdl portee, int16_t n, Point point);

// Page view: where a staff's line n rows were hit, in window pixels at the
// pages' content scale.
struct EntreeLigneTextePage {
    int16_t page, systeme;
    Rect entree;            // the staff's entry in the system
    int16_t premiereMesure; // the system's first bar
    int16_t finMesure;      // after its last bar
    int32_t hautRangees;    // the top of the line's first row
    int32_t x0;             // window x of layout x 0 in this system
};
// The staff's entry, in a system of a shown page, whose line n rows hold
// the point (line 1: all its rows shown; line 2: its first row). False
// outside page view or when none does.
Boolean ChercheEntreeLigneTextePage(SDoc *doc, PorteeHdl portee, int16_t n, Point point,
                                    EntreeLigneTextePage *sortie);
struct ElementPageMep;
struct PorteeSysteme;
// Page view: how far line n of the staff moves on a system from its own
// place, as the page drawing moves it, window pixels: the chord line up
// over the system's high notes (negative), the lyrics line down under its
// low ones; `e` is the staff's entry in the system.
int32_t DeplacementLigneTexteSysteme(PartitionHdl partition, PorteeHdl portee, const ElementPageMep *systeme,
                                     const PorteeSysteme &e, int16_t n);
// The click kind on a line's corner: nothing to do.
void ClicCoinLigneTexte(SDoc *doc, PorteeHdl portee, int16_t ligne, Point point);
