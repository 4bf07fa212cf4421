// Fretted tablature note entry and editing: the pitch a click on a string
// enters with the tablature palette's fret, the pop-up menu of a click on
// the tablature (next free string, fingering given to the selection, the
// fixed mark, natural harmonic, the frets of the string), and moving a
// note to another string. Strings count from 0 for the top line; a note's
// fret and string are its tablature position bytes. Main thread only.
#pragma once

#include "TablaturePortee.h"
#include "TeloTypes.h"

enum {
    kDrapeauCordeFixee = 0x20, // a note's string was set by the user
    kHauteurAucune = 255,      // a pitch byte that the caller does not store back
    kHauteurSousPremiereCase = 254
};

// Slot 10: the string under a layout point becomes the palette's string and
// the element takes the pitch of the palette's fret on it (the harmonic's
// pitch for a natural harmonic); -2 off the neck or below the string's
// first fret, -1 for a harmonic fret that sounds nothing.
int32_t HauteurDepuisClic(PorteeHdl portee, int64_t point, EltPortee *element);
// Slot 9: the pop-up menu of a click at a layout point on element i (-1
// none); e is the caller's working copy. True when no note was clicked and
// e is to be inserted as a new note.
Boolean MenuClicTablature(PorteeHdl portee, int64_t point, uint32_t i, uint8_t commande, void *element);

// The strings of the notes sounding with element i (itself included) set
// in marques[16]; with bit 0 of drapeaux, *autre tells whether another note
// sounds then. 0 when the record has no strings.
int32_t ChaineCordesUtilisees(PorteeHdl portee, int32_t i, uint8_t drapeaux, Boolean *autre, uint8_t *marques);
// The next string after `corde`, cycling, not marked and on which element
// i's pitch is playable from the capo up to the string's last fret; marked
// and given with its fret. 0 when none, the current string included.
int32_t CordeLibreSuivante(PorteeHdl portee, int32_t i, int32_t corde, int32_t *sortie, int32_t *cas,
                           uint8_t *marques);
// Element i moved to its next free string; fixed on staves other than
// tablature staves.
int32_t ChangeCordeNote(PorteeHdl portee, int32_t i);
// Element i given string and fret directly; the notes of its chord that may
// no longer sound with it are re-processed. The element's index afterwards.
int32_t FixeCordeNote(PorteeHdl portee, int32_t i, int32_t corde, int32_t cas, Boolean fixe);
