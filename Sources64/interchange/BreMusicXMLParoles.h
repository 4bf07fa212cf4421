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
