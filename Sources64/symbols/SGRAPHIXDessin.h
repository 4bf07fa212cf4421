// Drawing graphic objects into the current port at the current output
// resolution. Main thread only.
#pragma once

#include "QuickDraw.h"

struct ObjetGraphique;
struct Portee;
typedef Portee **PorteeHdl;
struct SDoc;

// The built-in picture file ('PICT' and 'Tpic' resources); -1 when closed.
void SetFichierImagesGraphiques(int16_t refNum);
// That file, opened on first use; -1 when it cannot be.
int16_t GetFichierImagesGraphiques(void);

void DessineGraphique(const Rect *r, ObjetGraphique *objet);
// The natural size at (0, 0); false for the 32 x 32 stand-in.
Boolean GetTailleGraphique(ObjetGraphique *objet, Rect *taille);
// One end cap at p (moved by an arrowhead); epaisseur and crochet already
// scaled to the resolution; (dh, dv) runs from the start to the end.
void DessineBoutLigneGraphique(Boolean fin, int32_t extremite, Point *p, int16_t epaisseur, int16_t crochet,
                               int16_t dh, int16_t dv);
void DessineTraitEpais(float h0, float v0, float h1, float v1, float epaisseur);
void NormaliseLigneGraphique(ObjetGraphique *objet);
void NormaliseLigneGraphiqueSiLigne(ObjetGraphique *objet);
// The staff's graphic objects of a drawing pass (-1 under everything, 0,
// 1) that the segment from layout x over debut..fin shows.
void DessineObjetsGraphiquesPortee(PorteeHdl portee, const Rect *clip, int32_t x, uint32_t debut, uint32_t fin,
                                   int16_t passe);
void GetTempsGraphique(PorteeHdl portee, const ObjetGraphique *objet, int32_t *debut, int32_t *fin);
Boolean RectsFenetreGraphique(SDoc *doc, PorteeHdl portee, int16_t i, Boolean tous, Handle liste);
Boolean RectsFenetreGraphiqueSysteme(SDoc *doc, PorteeHdl portee, int16_t i, int32_t x0, Handle liste);
// The pass of one layer (-1, 0, 1; 2 every layer) over a staff segment
// whose left edge is at view x x0 and which spans times [t0, t1].
void DessineGraphiquesPortee(PorteeHdl portee, const Rect *miseAJour, int32_t x0, int32_t t0, int32_t t1,
                             int16_t couche);

enum { kNbPoigneesLigne = 5 };
// The five handles of a line object laid on its window rectangles (start,
// end, hook length, none, curve point); empty rectangles for the missing.
void CalculePoigneesRects(const ObjetGraphique *objet, const Rect *rects, int32_t n, Rect poignees[kNbPoigneesLigne]);
// A list of the five handles; rects null: the object's own rectangles.
Handle CalculePoigneesGraphique(SDoc *doc, PorteeHdl portee, int16_t i, Handle rects);
void DessinePoigneesGraphique(SDoc *doc, Handle rects, PorteeHdl portee, int16_t i);
void InvalideGraphique(SDoc *doc, PorteeHdl portee, int16_t i);
void DessineSelectionGraphiques(SDoc *doc);
