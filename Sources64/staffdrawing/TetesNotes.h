// Note heads in every head shape, note and rest figures with their ledger
// lines, parentheses and dot positions, and the ambitus shown at the start
// of a staff. Screen units, y growing downwards; the pen is left where the
// caller continues. Main thread only.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct Partition;
typedef Partition **PartitionHdl;
struct FigureNote;

enum {
    kValeurQuadrupleRonde = 645120,
    kValeurCarree = 322560,
    kValeurRonde = 161280,
    kValeurBlanche = 80640,
    kValeurNoire = 40320,
    kValeurCroche = 20160,
    kValeurDoubleCroche = 10080,
    kValeurTripleCroche = 5040,
    kValeurQuadrupleCroche = 2520,
    kValeurQuintupleCroche = 1260,
    kValeurSextupleCroche = 630,
    kValeurSeptupleCroche = 315,
    // Head outlines of the picture shapes, in the application's resources.
    kPremierePictureTete = 20000,
    kDernierePictureTete = 20019,
    kCodeSansAlteration = 2
};

// One head of shape forme for a base value (ticks, undotted) with its left
// edge at x and its centre at y; versBas picks the orientation of the
// asymmetric shapes. portee may be null: drawn shapes then take their size
// from glyph 0xCF of the current font.
void DessineTeteNote(PorteeHdl portee, int16_t forme, int32_t valeur, uint8_t versBas, int16_t echelle, int16_t x,
                     int16_t y);

// One figure of an element at (x, y): a rest (hauteur < 0) with its dots,
// or a head with its ledger lines whose dot position is written into the
// figure. *xAlteration receives where the accidental ends. Returns x,
// moved past the head when decale asks for it.
int16_t DessineFigureNote(PorteeHdl portee, int32_t mesure, int16_t x, int16_t y, FigureNote *figure,
                          int16_t codeAlteration, uint8_t decale, uint8_t dessine, int16_t hauteur, int16_t echelle,
                          int16_t forme, uint8_t versBas, uint8_t pointsDessous, uint8_t silenceMesure,
                          int16_t *xAlteration, int16_t dxPoints, int16_t dyPoints, uint8_t parentheses);

// The ledger lines a plain head of a base value (ticks) gets with its left
// edge at x and its centre at y, on the staff's window geometry: none on
// or between the staff's drawn lines.
void DessineLignesSupplementairesTete(PorteeHdl portee, int16_t x, int16_t y, float largeur, int32_t valeur);

// A black head for a pitch with its accidental; returns its y.
int32_t DessineNoteAmbitus(PorteeHdl portee, int16_t x, int16_t hauteur);
// Lowest and highest pitch of the staff's linked group (9999 and -1 when
// it holds no note).
void GetAmbitusGroupe(PorteeHdl portee, int16_t *basse, int16_t *haute);
// The staff's range at x, two heads joined by an arc, when it shows one.
void DessineAmbitus(PartitionHdl partition, PorteeHdl portee, int16_t x);
