// Ties, slurs and beams of the MusicXML import, and the tie preset shared
// with the slur shaping. The note pass pushes every tie, slur and beam
// start, continuation and stop onto the pending lists and calls the
// routines here at each stop: they pair the pending entries, find the two
// elements and make the links (arcs between two elements; beams inside one
// voice as the joined-to-next flag, other beams as chains of beam links).
// Main thread, like the import.
#pragma once

#include "BlocsLiaison.h"
#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;

// Bits of the note copied into a pending entry, as the note pass sets them.
enum { kEntreeAccordMusicXML = 1, kEntreeGraceMusicXML = 4 };

// Fills the shape fields of `bloc` as a tie above (dessus) or below its
// notes: type tie, apex in the middle, shape unlocked. `sens` is the start
// note's stem code (0 none, 1, 2); `grace` moves the ends for grace notes;
// an even `position` close to the middle line makes the tie rounder.
void StyleLiaisonTenue(LiaisonCoulee *bloc, Boolean dessus, int16_t sens, Boolean debutHampeBas,
                       Boolean finHampeBas, Boolean grace, int16_t position);
// The same preset named by what the import knows: the start and stop are
// grace notes, the start is a chord member, its staff position.
void SetFormeLiaisonMusicXML(LiaisonCoulee *bloc, Boolean dessus, int16_t sens, Boolean debutGrace,
                             Boolean finGrace, Boolean debutAccord, int16_t position);

// At a tie stop: pairs the pending ties of the staff and pitch, newest
// first, and ties each pair; a chain through notes that both stop and start
// a tie ends at the first "start". "Orphan tie" when nothing was paired.
void AjouteTenuesMusicXML(PorteeHdl portee, int16_t hauteur);
// At the end of the note pass: every tie still pending joins its note to
// the note of the same pitch that begins where it ends.
void LieTenuesEnAttenteMusicXML(void);
// At a slur stop: pairs the pending slurs of that number (any staff); a
// stop before its start makes nothing. "Orphan slur" when none was pending.
void AjouteLiaisonsMusicXML(const char *numero);
// At a beam end: the pending entries of the key become a beam, as flags
// within one voice and staff, else as beam links between successive notes.
void AjouteLigaturesMusicXML(const char *cle);
// Slurs the file gave no side are remembered by the slur pairing; once
// the program has set the stems, each is shaped on the side of its note
// heads (over stems going down), all in one high-resolution layout
// bracket, then the list is emptied. A slur whose side the file gives
// (placement, else orientation) gets that side at the pairing.
void OrienteLiaisonsSansCoteMusicXML(void);
void OublieLiaisonsSansCoteMusicXML(void);
