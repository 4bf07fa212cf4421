// Bar numbers: the cells of the bar band in the normal view, and the same
// cells along the systems of the page views, each with its bar's number,
// the icons of its layout and numbering marks and, in the normal view, its
// two spacing handles. Main thread only.
#pragma once

#include "BreDocument.h"
#include "QuickDraw.h"

struct Partition;
typedef Partition **PartitionHdl;

enum {
    kIconeMesureDepart = 97,
    kIconeGardeAvecSuivante = 391,
    kIconeMarqueDix = 390,
    kIconeSautPage = 387,
    kIconeSautSysteme = 95,
    kIconeCoupureGroupe = 83,
    kIconePoigneeMesure = 87,
    kImageCoinBandeau = 121,
    kStyleNumerosMesures = 9,     // the text style preference of the numbers
    kCouleurOmbreNumeros = 246,   // light grey shadow of each number
    kCouleurFondNumeros = 247
};

// The label of bar i (from 0) whose displayed number is affiche: "12",
// "(3)" for a bar without a number, "12 (14)" when they differ.
void FormateLabelMesure(int32_t i, int32_t affiche, char *texte, size_t taille);

// Draws the numbers of the bars from the bar at debut to the bar at fin
// (times in ticks) in the band, within clip (null: the band); with
// compteur, the play counter too; page for the page views; poignees
// draws the spacing handles. Returns the band height, 19.
int16_t DessineNumerosMesures(SDoc *doc, const Rect *bande, int16_t compteur, uint32_t debut, uint32_t fin,
                              const Rect *clip, int16_t page, int16_t poignees);

// The bar menu of bar b, opened at a window point (a command, option or
// right click on the band).
void MenuMesure(SDoc *doc, Point point, int16_t mesure);
// The number bar b restarts the count with (0: it counts on), asked for
// and set under one undo unit, the bars renumbered and the layout redone.
void EditeNumeroDepartMesure(SDoc *doc, int16_t mesure);
// Bars > Renumber: the same for the bar the selection starts in.
void RenumeroteMesuresDialogue(SDoc *doc);
// The corner box menu: bar widths, and the marks of the selected bars
// (every bar without a selection) cleared.
void MenuCoinBandeau(SDoc *doc, Point point);
// The layout dialog of bar b: width, note start and end space, for every
// bar of the selection when b lies in it.
void DialogueDispositionMesure(SDoc *doc, int16_t mesure);
// Drags of the band: a spacing handle under a bar number, and a bar line
// between two numbers (its width; command: the two bars around it keep
// their sum). Each drag is one undo step. DeplaceLargeurMesure returns 1.
void DeplaceEspacementMesure(SDoc *doc, Point point);
int16_t DeplaceLargeurMesure(SDoc *doc, Point point);

// The breaks of the bar menu, toggled on bar b: a system break clears keep
// with next; keep with next clears both breaks; a page break clears keep
// with next; the group break stands alone.
enum { kCoupureSysteme = 0, kCoupureGardeSuivante = 1, kCoupurePage = 2, kCoupureGroupe = 3 };
void BasculeCoupureMesure(PartitionHdl partition, int16_t mesure, int16_t coupure);
// The corner menu's clearing on bars [premiere, fin): one mark (0 system
// break, 1 page break, 2 keep with next, 3 group break, 4 not counted,
// 5 continue numbering, 6 no number, 7 layout mark) or, with -1, all of
// them; the bars are numbered again.
void EffaceMarquesMesures(PartitionHdl partition, int32_t premiere, int32_t fin, int16_t marque);

// Pure rules of the drags, shared with their tests.
// The bars a drag at bar b changes: with tous, 0 to the bar count
// inclusive; else the selected bars [premiere, derniere), or b alone when
// it lies outside them.
void PlageEditionMesures(int32_t b, int32_t premiere, int32_t derniere, int32_t nbMesures, Boolean tous,
                         int32_t *debut, int32_t *fin);
// The width factor for a bar line dragged to layout x k: the bar starts at
// debut, its notes at notes past it, its duration is longueur wide at
// width 1000, f is notated over view width. Kept to the bar table's range.
int32_t LargeurMesurePourX(int32_t k, int32_t debut, int32_t notes, int32_t longueur, double f);
// A command-drag of the line between two bars: the first gets largeur, or
// somme - 200 when the second would keep less than 200; the second the rest.
void PartageLargeursMesures(int32_t largeur, int32_t somme, int32_t *premiere, int32_t *seconde);
