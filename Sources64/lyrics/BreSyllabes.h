// Syllable slots of a bar: where the syllables of a text line go (the notes
// that carry one, or the beats or equal divisions of the bar), with their
// times and horizontal positions; the measuring of a text's syllables into
// those slots; and a walk over a staff's slots from bar 0. Drawing, bar
// widening, karaoke timing, exporters and importers share these rules.
// The walk state is one global record: one walk at a time, main thread
// only.
#pragma once

#include "BreStyles.h"
#include "ExtendedTE.h"
#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;

enum {
    kMaxPositionsSyllabes = 256, // slots a bar gives at most; callers give room for this many
    kSlotNote = 0,
    kSlotNoteSuivieSilence = 1,
    kSlotSansNote = 2
};

#pragma pack(push, 2)
// One syllable slot. Positions are layout units relative to the bar: x in
// the notated layout, view x in the current display mode's layout, both
// counted from the bar's first-note position.
struct PositionSyllabe {
    uint32_t temps;          // ticks from the bar's start
    uint32_t longueur;       // sounding length of the note, ticks; 0 without a note
    uint16_t x;
    uint16_t pasX;           // x of the next slot less this x; the last: notated width less x
    uint16_t xVue;
    uint16_t pasVue;         // the same in the display layout
    uint16_t droiteSyllabe;  // right edge of the syllable measured into the slot
    uint32_t genre;          // kSlotNote, kSlotNoteSuivieSilence or kSlotSansNote
    uint16_t largeurNote;    // the note's extent; beat slots: bar width / count when asked
    uint8_t apresBarre;      // the note sounds past the bar's end
};
#pragma pack(pop)
static_assert(sizeof(PositionSyllabe) == 26, "a syllable slot is 26 bytes");

// Placement modes of a text line (its definition's valeur32, with k in
// valeur16): 0 one slot every k-th bar, 1 k equal slots, 2 one per beat,
// 3 one per note (beats when the bar has none), 4 one per time-signature
// beat. The fallback flag allows the beat and division slots at all.
int16_t GetPositionsSyllabesMesure(PositionSyllabe *slots, PorteeHdl portee, int32_t mode, int16_t k, int32_t mesure,
                                   Boolean avecX, Boolean avecTemps, Boolean repli, Boolean avecLargeur);
// The lyrics slots with times only: one per note, else (when asked) one
// per beat.
int16_t GetSlotsParolesMesure(PositionSyllabe *slots, PorteeHdl portee, int32_t mesure, Boolean repliTemps);

// Writes x0 + the width of each syllable of the text (plain bytes) into
// the syllable-right field of slots 0..count-1; runs of the style handle,
// when given, change the current font as they start.
void MesureSyllabesStyle(PorteeHdl portee, int32_t mode, PositionSyllabe *slots, int32_t x0, int16_t count,
                         const char *texte, ExtendedStylHandle styles);
// The style as the current font, face (bit 7 cleared) and size, the size
// scaled by the staff's size when the staff scales its texts.
void SetPoliceStyleTexteEchelle(PorteeHdl portee, const StyleTexte *style);
// The staff size / 72 when the staff scales its texts, else 1.
float FacteurTextesPortee(PorteeHdl portee);
// That factor at the scale the texts are shown at: in page view, times the
// window's zoom; on a page being printed, previewed or exported, times the
// output's resolution / 72.
float FacteurTextesVue(PorteeHdl portee);
// A style's size in points; 0 (a style never set) stands for 12.
float TailleStyleTexte(float taille);

// The walk over the slots of text line n from bar 0: slot k (0-based) with
// its time and x positions made absolute; 0 past the last bar (the bar
// count as the bar, index 0).
int16_t PremiereSyllabePortee(PositionSyllabe *slots, PorteeHdl portee, int16_t ligne, int32_t k,
                              PositionSyllabe *slot, int16_t *mesure, int16_t *index);
int16_t SyllabeSuivantePortee(PositionSyllabe *slots, PositionSyllabe *slot, int16_t *mesure, int16_t *index);
// The syllable of the walk's slot for a verse (at most 511 bytes, NUL
// terminated) and the character that ends it (0 at the end of the text).
char GetTexteSyllabeWalk(int32_t mode, char *texte, int16_t couplet);

// The lyrics syllable sung at or after a time, for a verse: a new block
// (LibereTexteData) with its styles, null when the bar has no lyrics. With
// `brut` the bracket tags and the "$(...)" fields are left out, the runs
// kept. Past the bar's last syllable the block is empty.
char *GetTexteSyllabeAuTemps(PorteeHdl portee, uint32_t temps, int16_t couplet, Boolean brut);
