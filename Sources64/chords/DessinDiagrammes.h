// Drawing guitar chord diagrams: one fingering as a grid (strings upright,
// five fret spaces, finger dots and barrés, the base fret number or the
// nut, the per-string marks above the grid, the chord name below), and
// every diagram of a staff in a score view. Sizes, thicknesses and the text
// style come from the current graphic setup; the left-handed preference
// mirrors the strings. Main thread only (the current port).
#pragma once

#include "BreDiagramme.h"

struct RGBColor;

// A fingering: string marks (string 0 the lowest, drawn leftmost), base
// fret, fingers (fret row from the base fret, strings covered).
struct DoigteDiagramme {
    char stringMarks[kNbCordesDiagramme];
    int8_t position;
    int8_t fingerCount;
    DoigtAccord fingers[kNbDoigtsDiagramme];
};

// The fingering block of a diagram record.
DoigteDiagramme GetDoigteDiagramme(const DiagrammeAccord *diagramme);

// The current port's text font, size, face and mode, kept by hand: the
// toolbox's saved text state holds a picture's recording off until it is
// given back, and a diagram drawn into a printed or exported page would
// be left out of it.
struct EtatTexteDiagramme {
    int16_t police;
    float taille;
    int16_t face;
    int16_t mode;
    bool garde;
};
EtatTexteDiagramme SauveEtatTexteDiagramme(void);
void RestaureEtatTexteDiagramme(const EtatTexteDiagramme &etat);

// Draws a fingering of `accord` (null: a crossed box with "?") in `rect`
// of the current port, shifted by `transposition` frets, the name shown or
// not, in the grid, dot and text colours, no text below `tailleMin`
// points. The port's font, pen, colour and clip are as they were after.
void DessineDiagrammeGuitare(const DefAccord *accord, const DoigteDiagramme *doigte, int16_t transposition,
                             const Rect *rect, Boolean afficheNom, const RGBColor *grille, const RGBColor *points,
                             const RGBColor *texte, int16_t tailleMin);

// One dot coloured by the pitch that string `corde` (0 the lowest) of the
// chord's neck sounds at `fret`, by pitch class or by interval above the
// root as the colour preference says, its sign inside; a black framed dot
// gets a white outline. Nothing when the neck is unknown.
void DessinePointCouleur(const DefAccord *accord, int16_t fret, int16_t corde, Boolean cadre, const Rect *rect);

// One diagram record in `rect` of the current port with the default
// colours: a keyboard for a piano one, else its grid (texts 8 points at
// least).
void DessineDiagrammeApercu(const Rect *rect, const DiagrammeAccord *diagramme);
// The fingering a chord index designates (below 10000 the dictionary, from
// 10000 the staff's or the score's own list), as DessineDiagrammeGuitare.
void DessineDiagrammeIndexPortee(PorteeHdl portee, int32_t index, int16_t transposition, const Rect *rect,
                                 Boolean afficheNom, const RGBColor *grille, const RGBColor *points,
                                 const RGBColor *texte, int16_t tailleMin);
void DessineDiagrammeIndexPartition(PartitionHdl partition, int32_t index, int16_t transposition, const Rect *rect,
                                    Boolean afficheNom, const RGBColor *grille, const RGBColor *points,
                                    const RGBColor *texte, int16_t tailleMin);
void DessineDiagrammeIndexDictionnaire(int32_t index, int16_t transposition, const Rect *rect, Boolean afficheNom,
                                       const RGBColor *grille, const RGBColor *points, const RGBColor *texte,
                                       int16_t tailleMin);
// Frames each selected diagram of the shown staves of the window.
void DessineSelectionDiagrammes(SDoc *doc);

// Draws the staff's diagrams that overlap [debut, fin] and meet `miseAJour`
// (null: all): in the page view at the system's x when `x` is 0 or more,
// else through the score view's scroll. Returns 1.
// The window rectangle the staff's diagrams over [debut, fin] cover; false
// when there are none.
Boolean EtendueDiagrammesPortee(PorteeHdl portee, int32_t x, uint32_t debut, uint32_t fin, Rect *etendue);
int16_t DessineDiagrammesPortee(PorteeHdl portee, const Rect *miseAJour, int32_t x, uint32_t debut, uint32_t fin);
