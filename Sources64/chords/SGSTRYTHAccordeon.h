// Button accordion tablature: every note of an accordion staff gets a
// right-hand button, a row and a bellows direction, the bellows kept in
// one direction over phrases and, when left-hand chords are recognised,
// in the direction the bar's left-hand chord asks for; the pitch of a
// cell, the cell of a pitch and the walk over the cells; the palette link;
// the line metrics and the drawing of button numbers on one line per row
// or on a push and a pull line. An element keeps its button number in its
// tablature position byte (-1 none) and its row in the low four bits of
// its code byte, bit 4 set for pull. Main thread only.
#pragma once

#include "TablaturePortee.h"
#include "TeloTypes.h"

#include <cstddef>

struct EltPortee;
struct LongRect;

enum {
    kSouffletAucun = 0,
    kSouffletPousse = 1,
    kSouffletTire = 2,
    kSouffletLesDeux = 3,
    kCodeTireAccordeon = 0x10,
    kNbBoutonsAccordeon = 16
};

// The routine table of an accordion record.
void InstalleRoutinesAccordeon(PorteeHdl portee);

// The button search: the best cell sounding `hauteur` under the direction
// constraint and preference (0 none, 1 push, 2 pull, 3 both); false, with
// -1, -1 and 0, when nothing fits.
Boolean ChercheBoutonAccordeon(const AccordeonTablature *clavier, int32_t hauteur, int32_t contrainte,
                               int32_t preference, int32_t *bouton, int32_t *rangee, int32_t *sens);
// The direction a left-hand chord name asks for: 1 when it names only push
// buttons, 2 only pull buttons, 0 otherwise.
int32_t ContrainteAccordMainGauche(const AccordeonTablature *clavier, const char *nom);
// The bellows threshold of a record, in quarter notes.
int32_t SeuilSouffletAccordeon(const AccordeonTablature *clavier);

// Slot 8: every note not placed by hand gets its cell.
void CalculeTablatureAccordeon(PorteeHdl portee);
// Slot 10: the pitch a click at a layout point (its y in the high 32 bits)
// enters with the palette's button: the line clicked sets the palette's
// row (one line per row) or bellows (push and pull lines); -1 for a line
// or a cell that sounds nothing. The element takes the pitch.
int32_t PositionDeClicAccordeon(PorteeHdl portee, int64_t point, EltPortee *element);
// Slot 23: the pitch of a cell (code = row, +16 pull; position = button
// number); -1 for an empty or unknown cell.
int32_t GetHauteurPositionAccordeon(PorteeHdl portee, int32_t code, int32_t position, int32_t index);
// Slot 24: the first cell that sounds the pitch; code 255 and position -1
// when none does.
void ChercheDoigteAccordeon(PorteeHdl portee, int32_t hauteur, int8_t *code, int8_t *position);
// The next cell after (code, position) sounding the pitch, in the order
// button, row 0 to 2, push then pull; false when none other does.
Boolean DoigteSuivantAccordeon(PorteeHdl portee, int32_t hauteur, uint8_t *code, int8_t *position);
// The same restricted to push cells (0), pull cells (1) or both (negative).
Boolean DoigteSuivantSoufflet(PorteeHdl portee, int32_t hauteur, int32_t sens, uint8_t *code, int8_t *position);
// Slot 27: two codes of the same bellows direction.
Boolean EstCompatibleAccordeon(PorteeHdl portee, int32_t code1, int32_t code2);

// Slots 6 and 7: line spacing (staff size + 4) and the area's height.
void CalculeMetriquesAccordeon(PorteeHdl portee);
int32_t GetHauteurAccordeon(PorteeHdl portee, int32_t option);
// The line of a note: one per row, the first row lowest (line mode 0), or
// 0 push and 1 pull (line mode 1); -1 for a note without a cell.
int32_t LigneNoteAccordeon(const TablaturePortee *tablature, const EltPortee *element);
// The label text of a note: its button number ("?" without one), one "'"
// per row index in line mode 1.
void TexteBoutonAccordeon(const TablaturePortee *tablature, const EltPortee *element, char *texte, size_t taille);
// Slot 2: the lines, in grey, when the record draws them.
void DessineLignesAccordeon(PorteeHdl portee, const Rect *segment, const Rect *maj, int16_t yPremiereLigne,
                            uint8_t debutSysteme);
// The y of line `ligne` (its band's middle), screen units.
int16_t YLigneAccordeon(PorteeHdl portee, int32_t ligne);
// The best cell of the pitch in one bellows direction (0 either), the
// lowest row first: button index, row and the direction found.
Boolean CelluleAccordAccordeon(const AccordeonTablature *clavier, int32_t hauteur, int32_t sens, int32_t *bouton,
                               int32_t *rangee, int32_t *trouve);
// Slot 4: a note's button label and its ornament notes' labels join the
// segment's labels (BreTablaturesDessin.h), drawn at the walk's end.
int32_t DessineElementAccordeon(PorteeHdl portee, int16_t x, int16_t xMesure, int32_t i, void *element,
                                int16_t attributs);
// The y of a note's line (its band's middle), screen units.
int32_t GetYElementAccordeon(PorteeHdl portee, uint32_t t, int32_t contexte, EltPortee *element, uint8_t *affichage);
// Slot 12: the same in layout units.
int32_t GetYElementLayoutAccordeon(PorteeHdl portee, uint32_t t, int32_t contexte, EltPortee *element,
                                   uint8_t *affichage);
// Slot 20: a note's box in layout units: from its x plus its place in its
// chord to the end of its label, over its line's band; other elements as
// on a standard staff.
int32_t GetRectElementAccordeon(PorteeHdl portee, int32_t i, LongRect *rect);
// Slots 21 and 22: the lines' area in layout and screen units.
void GetRectZoneAccordeon(PorteeHdl portee, LongRect *rect);
void GetRectCadreAccordeon(PorteeHdl portee, Rect *rect);

// Slot 0: the push and pull labels or the row names at the staff's start
// and the time signature; slot 3: bar lines over the rows when the lines
// are drawn.
void DessineEnteteAccordeon(PorteeHdl portee, const Rect *segment, uint32_t t, int16_t yPremiereLigne,
                            uint8_t chiffrage);
void DessineBarreAccordeon(PorteeHdl portee, int16_t mesure, int16_t x, int16_t y1, int16_t y2);
// Slot 26: a mark's anchor around the note's button number, as on a
// harmonica staff.
struct MarqueElement;
int32_t PlaceMarqueAccordeon(uint8_t ecran, PorteeHdl portee, const EltPortee *element, const MarqueElement *marque,
                             int32_t *x, int32_t *y);
// Slot 14: the palette's button at the mouse (primes for its row on push
// and pull lines, a pull underlined on row lines); a rest's symbol.
int32_t DessineCurseurAccordeon(PorteeHdl portee, Point souris, void *element, uint8_t silence);
// Slot 9: the pop-up menu of element `indice` or of the note being
// entered: next cell, selection, hand-set mark, bellows or rows, buttons,
// and for a note on its cell every other cell that sounds it.
Boolean MenuNoteAccordeon(PorteeHdl portee, int64_t point, uint32_t indice, uint8_t commande, void *element);

// One other cell a placed note could take.
struct AlternativeAccordeon {
    uint8_t code;
    int8_t position;
};
enum { kMaxAlternatives = 96 };
// The cells that sound element i's pitch, from its own on, in the cycle
// order; for a chord only those where each other note of the chord finds
// a cell of the same bellows. Their number (at most `max`).
int16_t AlternativesAccordeon(PorteeHdl portee, int32_t i, AlternativeAccordeon *liste, int16_t max);
// The menu text of an alternative: its row's name, button number and
// bellows label.
void TexteAlternative(const AccordeonTablature *clavier, const AlternativeAccordeon &alternative, char *texte, size_t taille);
// The other notes of element i's chord on cells of bellows `sens` (0 push,
// 1 pull), each from the element's cell; none when no such cell sounds it.
void ReplaceAccordSoufflet(PorteeHdl portee, int32_t i, int32_t sens);
