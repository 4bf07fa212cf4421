// Text line definitions of a staff (line 1 lyrics, line 2 chord names) and
// the staff's text items. An item owns its text handle.
#pragma once

#include "BreStyles.h"
#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;

// The definition of one of a staff's two text lines (line 1 the lyrics,
// line 2 the second line with chord names): its label, styles,
// justification, vertical geometry, placement of syllables and text mode.
// The native score file and the staff list store the label, the three
// styles, the justification, the offset and the bytes and values marked
// "stored"; the geometry below the offset is measured, never stored.
struct DefLigneTexte {
    uint32_t numero;         // 1 lyrics, 2 second line; also the separator mode
    char nom[256];           // label drawn left of the line, UTF-8, zero-terminated
    StyleTexte styleA;       // label style
    Rect rectEtiquette;      // where the label was last drawn (window coordinates)
    StyleTexte styleB;       // line style: the default style of every item
    StyleTexte styleC;       // second style, saved with the line
    uint8_t octet1;          // justification: 0 left, 1 centred on the note, 255 right (stored)
    uint16_t valeurPosition; // offset from the staff's top to the first row, base units (stored)
    int16_t hauteurRangee;   // height of one verse row, base units (0 until measured)
    int16_t decalageLigneBase; // row height less the ascent of the style that gave it
    uint16_t decalageResolution; // the offset at the drawing resolution
    int16_t decalagePage;    // the offset at the score's staff size
    uint16_t nbRangees;      // verse rows the line reserves
    uint8_t drapeau;         // widen bars so that the syllables fit (stored for line 1)
    uint8_t octet2;          // dark guides (stored)
    // Called before each slot's syllable: (staff, item's bar, slot, x) -> 1.
    int32_t (*dessine)(PorteeHdl portee, int32_t item, int32_t position, int32_t x);
    int32_t valeur32;        // placement mode: 0 a slot every k-th bar, 1 k equal slots,
                             // 2 a slot per beat, 3 per note, 4 per time-signature beat (stored for line 2)
    int16_t valeur16;        // k of modes 0 and 1, 0..256 (stored for line 2)
    uint8_t octet3;          // texts are UTF-8 (stored for line 2)
    uint8_t octet4;          // line 2 draws hyphens, extenders and the bar-end trait (stored)
    uint8_t octet5;          // vertical text (stored for line 1)
};

#pragma pack(push, 2)
// One text item of a staff: a free text (line 0) or a syllable or label of
// text line 1 or 2 (one item per bar and verse).
struct TextePortee {
    int32_t debut;             // ticks
    int32_t fin;               // ticks, inclusive
    int32_t haut;              // vertical range, bottom exclusive
    int32_t bas;
    int16_t decalageGauche;    // free texts: x offsets at staff size 72
    int16_t decalageDroite;
    uint32_t ligne;            // 0 free text, 1 lyrics, 2 second line
    StyleTexte style;
    int16_t angle;             // degrees; documents keep the text's script code here
    uint8_t selectionne;
    uint8_t reserve;
    uint32_t etat;             // 0 drawn; 1 the verse has no row in its bar
    int16_t couplet;
    Handle texte;              // zero-terminated TextData, 'T253'
    uint32_t vue;              // view that shows the item; -2 where the staff is shown
    uint32_t ancrage;          // element id saved around bar changes
    int32_t decalageAncrage;
};
#pragma pack(pop)
static_assert(sizeof(TextePortee) == 68, "a staff text item is 68 bytes");

// ---------------------------------------------------------------------------
// The staff's item list ('T254', exactly nbTextes records), each item owning
// its text ('T253').

struct LongRect;
struct ContexteDragObjet;

// A new cleared item (shown where the staff is shown) holding a copy of the
// text; the list is made when the staff has none. The item's index, or -1
// without memory.
int16_t AjouteTextePortee(PorteeHdl portee, const char *texte);
// Replaces item n's text by a copy of `texte`: the new handle, or null when
// n is no item or memory is short (the old text then stays).
Handle SetTexteTextePortee(PorteeHdl portee, int16_t n, const char *texte);
// A copy of the list ('dpt1') whose items hold copies of their texts
// ('dpt2'); null when the staff has no item or memory is short.
Handle DupliqueTextesPortee(PorteeHdl portee);
int16_t GetNbTextesPortee(PorteeHdl portee);
// Stores the selected byte of item n; the record, or null out of range.
TextePortee *SetSelectTextePortee(PorteeHdl portee, int16_t n, uint8_t selectionne);
// Whether item n's [start, end] meets [t0, t1].
Boolean TexteDansIntervalle(PorteeHdl portee, int16_t n, int32_t t0, int32_t t1);
// The items' order on a staff: by start, then top, then bottom.
int CompareTextesPortee(const TextePortee *a, const TextePortee *b);

// The callbacks of the attached-object drag, in the loop's order:
// selection (SetSelectTextePortee), rectangle, move (the text tool's),
// the feedback drawn at each step, state, count.
void GetRectTextePortee(PorteeHdl portee, int16_t n, LongRect *rect);
// A stroke from the dragged text's corner down to the staff it will stand
// on, ended by a dot on that staff.
void DessineRetourTexte(const LongRect *rect, const ContexteDragObjet *contexte);
// 0 for no item n. *selectionne: the item is selected, or it is a free
// text that the score's range selection of its staff takes; *etat: the
// item's display state (1 when it has no row to stand on).
int32_t GetEtatTextePortee(PorteeHdl portee, int16_t n, uint8_t *selectionne, uint16_t *etat);
