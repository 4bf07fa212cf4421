// Dragging staff elements with the mouse in modify mode: a note or rest to
// another pitch, time or staff (alone or with the selection), its stem, the
// stems of a beamed group, its accidental, its movable symbol and its small
// notes; and the menu commands that move every selected element by a step.
// Each drag follows the mouse until the button comes up and leaves one undo
// unit. Main thread only.
#pragma once

#include "BrePasSelection.h"
#include "BreDocument.h"
#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct Partition;
typedef Partition **PartitionHdl;
struct EltPortee;

// The element drag. `position` is the layout position of the click,
// `clic` the window point, `rectElement` the element's layout rectangle;
// `operationType` lets a staff kind with its own click operation handle the
// drag. True when the score changed.
Boolean DragElementPortee(SDoc *doc, int32_t idObjet, PorteeHdl portee, int32_t i, LongPoint position, Point clic,
                          const LongRect *rectElement, Boolean operationType);
void TireHampe(SDoc *doc, PorteeHdl portee, int32_t i, Point clic);
void TireHampesGroupe(SDoc *doc, PorteeHdl portee, int32_t premier, int32_t dernier, Point clic);
void MenuOrthographeElement(SDoc *doc, PorteeHdl portee, int32_t i);
void TireDecalageAlteration(SDoc *doc, PorteeHdl portee, int32_t i, Point clic);
void TireDecalageElement(SDoc *doc, PorteeHdl portee, int32_t i, Point clic);
// Returns the small note's pitch from the set-pitch operation, -1 when the
// slot is empty.
int32_t TirePetiteNote(SDoc *doc, PorteeHdl portee, int32_t i, int16_t petite, Point clic, Boolean direct,
                       Boolean annulation);

// The feedback picture of one staff while elements are moved: the
// elements as drawn in the window, recorded in the window's coordinates
// (frame -2000..2000 both ways), with the lowest and highest vertical
// steps (half line-spaces above the bottom line) and the leftmost and
// rightmost window positions of what it holds.
struct ImageRetourDrag {
    Handle image;
    int16_t pasBas, pasHaut, gauche, droite;
};
// Records elements indices[0..n) of a staff into a feedback picture, in
// the document window's port; image null when nothing could be recorded.
ImageRetourDrag EnregistreImageRetour(SDoc *doc, PorteeHdl portee, const int32_t *indices, int32_t n);
// Draws a staff's feedback picture `decalagePortees` staves away, moved
// by dh window pixels and `deltaPas` steps (upward positive), with the
// ledger lines the moved notes need on a standard staff.
void DessineImageRetour(SDoc *doc, PorteeHdl portee, const ImageRetourDrag &image, int16_t decalagePortees,
                        int32_t dh, int32_t deltaPas);

// Gives an element the string and fret its staff's tablature plays its
// pitch on; false, the element unchanged, without a tablature or a place.
Boolean SuitTablatureHauteur(PorteeHdl portee, EltPortee *element);

void AppliqueProprieteSelection(SDoc *doc, int16_t valeur);

// The element's vertical step: half line-spaces from the staff's bottom
// line (downward positive), or its string on tablature staves.
// Marks element i with the chain of notes tied to it on its staff, from
// the chain's first note; the count marked (1 for an untied note).
int32_t MarqueChaineTenues(PorteeHdl portee, int32_t i);
int32_t PasVerticalElement(PorteeHdl portee, int32_t i);
void SetPasVerticalElement(PorteeHdl portee, int32_t i, int32_t pas);

// The rules the drags store by, kept apart so that they can be checked
// without a mouse. A signed stem value (negative up) as length byte and
// stem-down bit: never a length of 0, at most 127.
void ValeurHampeTiree(int32_t valeur, uint8_t *longueur, Boolean *basse);
// A beamed stem from its signed start value less the mouse distance:
// length at least 16.
void ValeurHampeGroupe(int32_t valeur, uint8_t *longueur, Boolean *basse);
// Offsets stop at their bounds: accidental 20, symbol 32, small note 100.
int32_t BorneDecalage(int32_t valeur, int32_t borne);
// The pitch a semitone step gives: at most 127, -1 below 0.
int32_t HauteurTransposee(int32_t hauteur, int32_t demiTons);
// Whether an element other than `sauf` starts exactly at t on the staff
// (a dropped note would join its chord).
Boolean RejointAccord(PorteeHdl portee, uint32_t t, int32_t sauf);
