// Fretted and lute tablature: the set-up of a staff's tablature record from
// a neck, its routine table, its line metrics, the mapping between pitches
// and (string, fret) pairs with capo, lute courses, diatonic frets and
// natural harmonics, and the drawing of its header, lines, bar lines, fret
// labels and the note being entered. Strings count from 0 for the top line;
// an element keeps its fret in its tablature position byte and its string
// in its code byte (-1 both when unassigned). Every routine accepts a staff
// to which no record applies and then answers 0 or does nothing. Main
// thread only.
#pragma once

#include "TablaturePortee.h"
#include "TeloTypes.h"

#include <cstddef>

struct LongRect;
struct MarqueElement;

enum {
    kModeTabNombres = 0,
    kModeTabLuth = 1,
    kModeTabDiatonique = 2,
    kModeTabLibelles = 3,
    kModeTabLigneUnique = 4,
    kTailleLibelleCase = 16,
    kCaseInconnue = 255,
    kOptionTabPoints = 0x01,   // with bits 2 and 3 clear: augmentation dots after labels
    kOptionTabSilences = 0x10  // rests drawn
};

// --- Set-up ---------------------------------------------------------------
// A new fretted record: neck 0's strings when that neck is loaded, the
// fingering defaults, the routine table, the metrics.
void InitTablatureManche(PorteeHdl portee);
// The routine table alone (a record read from a file or duplicated).
void InstalleRoutinesTablatureManche(PorteeHdl portee);
// Neck 0 and the fingering defaults 5, 20, 0, 1, 200, 8.
void InitReglagesDoigte(TablaturePortee *tablature);
// The neck named by the record again, when it is loaded; then the metrics.
void MetAJourMancheTablature(PorteeHdl portee);
// Line spacings (13 points at size 0, else size + 1, at the screen and
// the score's resolution) and the first-to-last line heights; the screen
// height.
int32_t CalculeMetriquesTablature(PorteeHdl portee);
// True for a staff that is not itself a tablature staff but uses a
// tablature record whose fingering is out of date.
Boolean TablatureAInvalider(PorteeHdl portee);

// --- Geometry -------------------------------------------------------------
// The line of the element's string (a rest: two staff spacings down), out
// flag 2; screen and layout units.
int32_t GetYElementEcran(PorteeHdl portee, uint32_t t, int32_t contexte, EltPortee *element, uint8_t *affichage);
int32_t GetYElementMiseEnPage(PorteeHdl portee, uint32_t t, int32_t contexte, EltPortee *element,
                              uint8_t *affichage);
// The staff's width, from half a spacing above the first line to one
// spacing below the last.
void GetRectPorteeEcran(PorteeHdl portee, Rect *rect);
void GetRectPorteeMiseEnPage(PorteeHdl portee, LongRect *rect);
// The string under a layout point, as a float; -1 outside the lines.
float CordeDepuisY(PorteeHdl portee, int32_t y);
// The line of string k in screen or layout units (k limited to 6 in mode 1
// and to 0 in mode 4), with the scaled vertical offset.
float YCordeEcran(PorteeHdl portee, int32_t corde);
float YCordeMiseEnPage(PorteeHdl portee, int32_t corde);

// The band a harmonica or accordion tablature takes: in layout units
// across the layout rectangle, and on screen across the staff's bounds.
void RectZoneBandeTablature(PorteeHdl portee, LongRect *rect);
void RectCadreBandeTablature(PorteeHdl portee, Rect *rect);

// --- Pitches --------------------------------------------------------------
// 12 per octave of 7 steps, 0 2 4 5 7 9 10 within one.
int32_t DegresVersDemiTons(int32_t degres);
// The capo in semitones (steps of the scale in mode 2).
int32_t CapoDemiTons(const TablaturePortee *tablature);
// The pitch of (string modulo 16, fret) with the capo.
int32_t HauteurDepuisCorde(PorteeHdl portee, int32_t corde, int32_t cas, int32_t index);
// The same while dragging: -2 off the neck or below the string's first
// fret; mode 4 gives the open pitch.
int32_t HauteurCorde(PorteeHdl portee, int32_t cas, int32_t corde);
// The first string whose range holds the pitch, and the fret counted from
// the capo; string -1 and fret 255 when none can.
void CordeDepuisHauteur(PorteeHdl portee, int32_t hauteur, int8_t *corde, int8_t *cas);
// Natural harmonics: the fret of a pitch above the lowest (-1 none), and
// the pitch of a harmonic fret on a string (-1 none).
int32_t FlageoletVersCase(int32_t grave, int32_t hauteur);
int32_t CaseFlageoletVersHauteur(PorteeHdl portee, int32_t cas, int32_t corde);
Boolean EstFlageolet(PorteeHdl portee, const EltPortee *element);
// A note's string and fret made to agree with its pitch.
void AccordeHauteurEtCorde(PorteeHdl portee, EltPortee *element);
// Two notes of one chord may not share a string.
Boolean CordesDifferentes(PorteeHdl portee, int32_t corde1, int32_t corde2);
int32_t GetDecalageAccordManche(PorteeHdl portee);

// --- Drawing --------------------------------------------------------------
// The label of a fret on a string, by the record's mode: numbers, lute
// letters (courses 7 to 9 prefixed "/", "//", "///", 10 and up numbered),
// diatonic frets ("+" for the extra half step), the labels of modes 3 and 4.
void LibelleCase(PorteeHdl portee, char *texte, size_t taille, int32_t cas, int32_t corde);
// A note's full label ("?" without a fret, "<label>" for a harmonic);
// whether it carries a mark of kind 6.
Boolean LibelleNoteTablature(PorteeHdl portee, const EltPortee *element, char *texte, size_t taille);
void DessineEnteteTablature(PorteeHdl portee, const Rect *segment, uint32_t t, int16_t yPremiereLigne,
                            uint8_t chiffrage);
void DessineSignatureTablature(PorteeHdl portee, int16_t mesure, int16_t x);
void DessineLignesManche(PorteeHdl portee, const Rect *segment, const Rect *maj, int16_t yPremiereLigne,
                         uint8_t debutSysteme);
void DessineBarreTablature(PorteeHdl portee, int16_t mesure, int16_t x, int16_t y1, int16_t y2);
// One element at x: a note's label on its string, a rest when rests are
// shown; 1 when something was drawn.
int32_t DessineElementTablature(PorteeHdl portee, int16_t x, int16_t xMesure, int32_t i, void *element,
                                int16_t attributs);
// The labels of a note's ornament on its line: the notes played before it
// (fret labels joined by ",") ending at x, those after (fret numbers) from
// xApres; 1 when something was drawn.
int32_t DessineOrnementTablature(PorteeHdl portee, int16_t x, int16_t xApres, int32_t i, EltPortee *element);
// The notes of a note's ornament as semitone offsets from it: those its
// figure plays before the note itself, then those after (at most four in
// all). False for a note without an ornament.
Boolean GetNotesOrnement(PorteeHdl portee, const EltPortee *element, int16_t avant[4], int32_t *nbAvant,
                         int16_t apres[4], int32_t *nbApres);
// A mark's anchor from the note's x and line: placed by the mark's
// placement code around the label or the lines, plus its offsets; in
// screen units when `ecran` is set, else in layout units.
int32_t PlaceMarqueTablature(uint8_t ecran, PorteeHdl portee, const EltPortee *element, const MarqueElement *marque,
                             int32_t *x, int32_t *y);
// The label of the note being entered at the mouse.
int32_t DessineNoteEnSaisie(PorteeHdl portee, Point souris, void *element, uint8_t silence);
// The element's box in layout units (empty, all -1, for what is not drawn).
int32_t GetRectElementTablature(PorteeHdl portee, int32_t i, LongRect *rect);
// The label box of a note at x on its line, in screen units; false for
// what draws no label.
Boolean GetRectLibelleTablature(PorteeHdl portee, const EltPortee *element, int16_t x, Rect *rect);

// For the harmonica and accordion variants: the time signature of the bar
// at time t centred on yMilieu, on a tablature staff with bars of its own;
// a bar line in the record's colour from y1 to y2, or from haut to bas
// when both are equal, unless bar lines are off or neither bar is visible.
void DessineChiffrageTablature(PorteeHdl portee, uint32_t t, int16_t x, int16_t yMilieu);
void DessineBarreBandeTablature(PorteeHdl portee, int16_t mesure, int16_t x, int16_t y1, int16_t y2, int16_t haut,
                                int16_t bas);
// The harmonica's and accordion's mark placement: around the note's label
// (`libelle`) at the note's point, or above or under the area whose top is
// `haut`, with the given spacing; in screen or layout units.
int32_t PlaceMarqueBandesTablature(uint8_t ecran, PorteeHdl portee, const EltPortee *element,
                                   const MarqueElement *marque, const char *libelle, float haut, float interligne,
                                   int32_t *x, int32_t *y);
// The bar-level repeat signs of element i drawn at x (pitches -3, -4 and
// -5: the one-bar sign in the middle of its bar, the two-bar sign at its
// bar's end, the four-bar sign one bar further), on the line yMilieu; 1
// when one was drawn.
int32_t DessineSigneMesuresTablature(PorteeHdl portee, int16_t x, int16_t xMesure, int32_t i,
                                     const EltPortee *element, int16_t yMilieu);
// The rest symbol of a duration with its baseline at (x, y).
void DessineSilenceTablature(PorteeHdl portee, int16_t x, int16_t y, uint32_t duree);
