// The piano keyboard view: the key regions of a keyboard laid in a
// rectangle, hit-testing, the drawing of one key in the state of one lit
// note (with its colour fades, finger mark and note name) and the lamp.
// The caller owns the record and decides when notes light and fade; the
// regions belong to the record from CalculeRegionsClavier to
// LibereRegionsClavier. Main thread only.
#pragma once

#include "QuickDraw.h"
#include "TeloTypes.h"

enum {
    kNbNotesClavier = 100,
    kNbEtiquettesClavier = 110,
    kNbTouchesClavierMax = 109,
    kDerniereToucheClavier = 115, // notes above 115 are never shown
    kToucheLibre = -1,
    kFinTenueClavier = 0x7FFFFFFF,
    kTempsRelacheClavier = -9999,
    // The octave fields as a file or a document may carry them: anything
    // else falls back to the defaults.
    kPremiereOctaveClavierMin = 0,
    kPremiereOctaveClavierMax = 9,
    kNbOctavesClavierMin = 1,
    kNbOctavesClavierMax = 10,
    kPremiereOctaveClavierDefaut = 3,
    kNbOctavesClavierDefaut = 5
};

// States of a lit note.
enum { kEtatNoteNouvelle = 0, kEtatNoteAppui = 1, kEtatNoteTenue = 2, kEtatNoteRelache = 3 };

// One lit note. Start and end are play times (ticks of 40320 a quarter);
// the fade and auto-release fields count toolbox ticks (60 a second).
struct NoteClavier {
    int16_t touche;        // key index, kToucheLibre for a free entry
    int32_t debut;         // shown from this play time; -1 once faded out
    int32_t fin;           // released at this play time, kFinTenueClavier while held
    uint32_t relacheAuto;  // tick count after which a held note is released; 0 none
    uint32_t etat;         // kEtatNote...
    uint32_t debutFondu;   // tick count at which the state began
    uint32_t dureeFondu;   // ticks of the state's colour fade
    int8_t marque;         // finger mark 0..5, -1 none
    uint32_t couleur;      // 0xRRGGBB, 0 for the standard lit colours
    uint16_t instrument;
};

struct VueClavier {
    int16_t instrument;      // shown instrument, -1 all
    int16_t nbTouches;       // set by CalculeRegionsClavier
    uint16_t premiereOctave; // octave of the leftmost key
    uint16_t nbOctaves;
    uint16_t nomsTouches;    // print the computer key of each note
    uint8_t nomsNotes;       // lit keys print their note name
    uint16_t couleursPerso;  // colour lit keys with couleur1/couleur2
    uint32_t couleur1;       // instruments panned left (pan <= 63)
    uint32_t couleur2;       // instruments panned right
    NoteClavier notes[kNbNotesClavier];
    uint8_t etiquettes[kNbEtiquettesClavier]; // character under each white key, 0 none
    RgnHandle *regions;      // one per key, tag 'FLTC'; null until built
};

// Brings the octave fields back to the defaults when either is out of
// range (first octave 0..9, count 1..9).
void CorrigeOctavesClavier(VueClavier *vue);
// Builds the key regions for a rectangle (nothing when they exist); the
// octave shift is the computer-keyboard entry octave, for the key names.
// 0 when the region table cannot be allocated.
int16_t CalculeRegionsClavier(const Rect *rect, int16_t decalageOctave, VueClavier *vue);
void LibereRegionsClavier(VueClavier *vue);
// The key under a local point, -1 for none.
int16_t ToucheClavierSousPoint(const VueClavier *vue, Point point);
// Every used entry goes to release, with start and end -9999.
void RelacheNotesClavier(VueClavier *vue);
// Draws one key in the state of one note entry; white key 48 carries the
// palette's black landmark dot.
void DessineToucheClavier(RgnHandle *regions, const uint8_t *etiquettes, Boolean couleursPerso,
                          const Rect *rectClavier, const NoteClavier *note, uint32_t couleur1, uint32_t couleur2,
                          int16_t pan, int16_t dh, int16_t dv, Boolean nomNote, int16_t contexteNoms);
// The same with the landmark on key `repere` (-1: none), for a keyboard
// whose key 48 is not the palette's.
void DessineToucheClavierRepere(RgnHandle *regions, const uint8_t *etiquettes, Boolean couleursPerso,
                                const Rect *rectClavier, const NoteClavier *note, uint32_t couleur1,
                                uint32_t couleur2, int16_t pan, int16_t dh, int16_t dv, Boolean nomNote,
                                int16_t contexteNoms, int16_t repere);
// The lamp: a green disc when on, white when off, framed in black.
void DessineVoyantClavier(const Rect *rect, Boolean allume);
// The foreground colour between two colours at the fade's progress.
void MelangeCouleursTemps(const RGBColor *de, const RGBColor *vers, uint32_t debutFondu, uint32_t dureeFondu);
// The key's semitone is a black key.
Boolean EstToucheNoire(int16_t touche);
