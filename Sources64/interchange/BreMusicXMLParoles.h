// MusicXML lyrics: the record in which the note pass collects each
// "lyric" of a note, and the conversion of a syllable's text into the form
// the staff's lyrics line stores (one text item per bar and verse,
// syllables separated by a space or "-"). Main thread, like the import.
#pragma once

#include "TeloTypes.h"

#include <stdint.h>

struct XMLNode;
struct Portee;
typedef Portee **PorteeHdl;
struct DocumentModele;

enum { kMaxCoupletsMusicXML = 256, kTailleSyllabeMusicXML = 512 };

#pragma pack(push, 1)
// A lyric collected by the note pass: its staff, the note's time (ticks)
// and the "lyric" element.
struct ParoleMusicXML {
    PorteeHdl portee;
    int32_t temps;
    XMLNode *parole;
};
#pragma pack(pop)
static_assert(sizeof(ParoleMusicXML) == 20, "a collected lyric is 20 bytes");

// The syllable text as stored: spaces and "_" become "^", "-" becomes "=",
// then by "syllabic": "begin" and "middle" add "-" (a middle made only of
// blanks and hyphens is "-" alone); end-line adds a carriage return,
// end-paragraph two. `sortie` holds kTailleSyllabeMusicXML bytes.
void ConvertitSyllabeMusicXML(const char *texte, const char *syllabic, Boolean finLigne, Boolean finParagraphe,
                              char *sortie);

// The collected lyrics of the note pass written into the staves' lyrics
// lines: for each staff, the verse of each syllable (its number, checked
// against its height when the verses give "default-y"), the line's
// alignment and verse count, then every syllable at its note's slot, in
// the lyric's font and colour (white when the note says print-lyric "no").
void AjouteParoleMusicXML(DocumentModele *doc, const ParoleMusicXML *paroles, int32_t nb);
// After the note pass: in every verse, a note without syllable between
// syllables of its bar gets an empty one ("-" inside a word), so that the
// following syllables keep their notes.
void ConstruitParolesMusicXML(DocumentModele *doc);
// Once the bars are laid out at their natural width: a bar whose notes
// stand closer than their syllables are wide is widened until no syllable
// reaches the next one.
void EspaceMesuresParolesMusicXML(DocumentModele *doc);
// The syllable of verse `couplet` (from 0) at the note sounding at `temps`
// (ticks from the score's start): a new TextData the caller frees with
// LibereTexteData, empty when the bar has no syllable there; null without
// a bar at that time.
char *GetSyllabeMusicXML(PorteeHdl portee, int32_t couplet, int32_t temps);
// Writes one syllable (already converted) at the note's slot of its bar
// for a verse, replacing what the slot held; missing syllables before it
// are added as separators ("-" when `lie`, else spaces). A font, size or
// face of -1 (or 65535) means no style: the text is stored as it is;
// otherwise the style (with the colour, black when null) becomes the
// staff's lyrics style and the syllable's own.
void StockeSyllabeMusicXML(PorteeHdl portee, int32_t temps, int32_t couplet, const char *texte, int16_t police,
                           int16_t taille, int16_t face, const RGBColor *couleur, Boolean lie);
