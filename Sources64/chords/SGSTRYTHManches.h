// The chords of each neck in the chord dictionary: before a document shows,
// every neck it uses gets its chords, from the neck's chord file or made
// for the 161 common chord names; the neck table keeps which necks have
// them. And the neck pop-up of the dialogs. Main thread only.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

struct SDoc;

enum { kNbAccordsGeneres = 161 };

// The staves' necks and their diagrams' necks get their chords.
void PrepareAccordsDocument(SDoc *doc);
// Makes the neck's chords unless it has them.
void PrepareAccordsManche(Handle *dictionnaire, int32_t manche);
// Loads or makes the neck's chords, then saves the dictionary.
void GenereAccordsManche(Handle *dictionnaire, int32_t manche);
// Appends to a list the fingerings of the 161 common chord names on a neck,
// asking `annule` (null: never) before each name whether to stop; false
// when stopped. No display, no file.
typedef Boolean (*ProcArretGeneration)(uint32_t etape);
Boolean AjouteAccordsCourantsManche(Handle *liste, int32_t manche, ProcArretGeneration annule);
// Removes the neck's chords from the dictionary.
void SupprimeAccordsManche(Handle dictionnaire, int32_t manche);
Boolean IsAccordsMancheGeneres(int32_t manche);
void SetAccordsMancheGeneres(int32_t manche, Boolean valeur);
// The necks of at most six strings in a pop-up at the mouse, those with
// their chords in bold, the current one (4000 counting as 0) marked; the
// chosen neck's id, or -1.
int32_t PopupManches(DialogPtr dialogue, int16_t item, int32_t courant, int16_t mode);

// The page-corner buttons of the browser viewer's pages. The images
// "right.png", "left.png" and "cross.png" come from the folder remembered
// by MemoriseDossierBoutonsPage (the current folder then), read once each
// and faded to 30% opacity.
void MemoriseDossierBoutonsPage(void);
void ChargeImagesBoutonsPage(void);
// A button at the bottom corner of a page in the current port: the right
// corner for side 1, the left one otherwise; kind 0 an arrow pointing that
// way, any other kind a cross. Without its image the shape is erased in
// light grey.
void DessineBoutonPage(const Rect *page, int16_t cote, int16_t genre);
// The binding rings along a page edge, `taille` pixels a ring: on the left
// edge for side 1 (a right-hand page), the right edge otherwise; flags bit
// 0 takes the other edge.
enum { kAnneauxAutreBord = 0x01 };
void DessineAnneauxPage(const Rect *page, int16_t taille, int16_t cote, int16_t flags);

// The digital audio dialog's output-channel item: a button labelled with
// the speaker layout of the current channel setting (string list 1147).
void DessineBoutonCanaux(DialogPtr dialogue, int16_t item);
