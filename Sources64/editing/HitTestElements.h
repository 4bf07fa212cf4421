// Hit tests of staff elements: which element, and which part of it (head,
// rest, stem end, beam, accidental), lies under a click given in layout
// units. Candidates come from the element positions; each part is tested
// against a small box or line built around it. Nothing here changes the
// score; on tablature staves the vertical-position slots are swapped for
// the duration of a test and put back before it returns. Main thread only.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct SDoc;
struct EltPortee;

// The element drawn under a layout position of the staff: the head there,
// else the element whose extent holds it; -1 none.
int32_t ElementSousPosition(SDoc *doc, PorteeHdl portee, int16_t mesure, LongPoint position, Boolean drapeau,
                            int32_t *sortie);
// The element under a layout point from element `premier` on (-1 or 0 the
// first): on a drum grid staff with `grille`, the hit whose grid step holds
// the point's time; on other staves the element drawn there. -1 none.
int32_t ChercheElementPoint(SDoc *doc, PorteeHdl portee, int32_t premier, LongPoint position, int16_t grille,
                            int16_t option);

// The element whose head is under the point; with a reference, on staves
// other than drum and tempo staves, only an element of the reference's
// pitch (or, on tablature showing notes, one whose tablature line is at
// the point).
int32_t GetElementSousPoint(SDoc *doc, PorteeHdl portee, const LongPoint *point, const EltPortee *reference);
// With `precis`, the extent scan over the elements from bar - 3 on; the
// hit element's extent goes to the rectangle when one is given.
int32_t GetElementAuPointPortee(SDoc *doc, PorteeHdl portee, int16_t mesure, const LongPoint *point, Boolean precis,
                                LongRect *rect);
int32_t GetElementAuPointEtendue(SDoc *doc, PorteeHdl portee, const LongPoint *point, int16_t mesure,
                                 LongRect *rect);
// The head or rest under the point on the staff there, or with `toutes` on
// any visible staff of the score; the staff hit goes to `portee`.
int32_t GetElementAuPointPartition(SDoc *doc, int16_t mesure, const LongPoint *point, Boolean toutes,
                                   PorteeHdl *portee);
// As GetElementAuPointPartition, also giving the hit element's extent.
int32_t GetElementAuPointPartitionEtendu(SDoc *doc, int16_t mesure, const LongPoint *point, Boolean toutes,
                                         PorteeHdl *portee, LongRect *rect);
// A part drawn beside the stem of a note of the chord left of the point
// (its extent moved s(4) to the stem side), or its tablature glyph.
int32_t GetPartieElementAuPoint(SDoc *doc, PorteeHdl portee, int16_t mesure, const LongPoint *point);
int32_t GetHampeAuPoint(SDoc *doc, PorteeHdl portee, const LongPoint *point, int16_t mesure);
// True on a beam, with its first and last elements (the last extended over
// the rest of its chord on the same stem side).
Boolean GetPoutreAuPoint(SDoc *doc, PorteeHdl portee, const LongPoint *point, int16_t mesure, int32_t *premier,
                         int32_t *dernier);
int32_t GetAlterationAuPoint(SDoc *doc, PorteeHdl portee, const LongPoint *point, int16_t mesure);
// A grace note drawn before a note of the bar under the point: the note's
// index, the grace note's slot in `petite`; -1 when none. Each grace chord
// takes a column of a small head's width and the group's spacing, the
// group ending left of the note's head and accidental.
int32_t GetPetiteNoteAuPoint(SDoc *doc, PorteeHdl portee, const LongPoint *point, int16_t mesure, int16_t *petite);
// How far up and down (layout units, haut..bas inclusive; haut > bas when
// the staff has no element) what the extent, stem, beam and accidental
// tests above can answer for on the staff reaches, over all its elements:
// a point outside gets none of them. `marques` tells whether any element
// carries marks. False when no such bound is known: staves other than
// standard ones, staves with a tablature, staves without an extent slot.
// It walks every element: callers keep it (see BreHitPortee).
Boolean GetEtendueVerticaleElements(SDoc *doc, PorteeHdl portee, int32_t *haut, int32_t *bas, Boolean *marques);
// The element of bars mesure - 1 .. mesure + 1 whose note symbols (an
// element with marks) are under the point, asked of the note-symbol hit
// test with the hit mode; its answer goes to `resultat`. Only on staves
// with no bars of their own, not inactive in a group, with the point in
// the staff's rectangle and the staff shown at the bar.
int32_t ChercheElementAlterationAuPoint(SDoc *doc, PorteeHdl portee, const LongPoint *point, int16_t touche,
                                        int16_t mesure, int32_t *resultat);
