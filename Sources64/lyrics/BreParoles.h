// The lyrics of a staff: the separators of syllables and words, the cutting
// of a text into syllables and the assembling of a staff's text line into
// one styled text in play order (verse n of a bar is sung on the (n + 1)-th
// pass over that bar), with an index that ties each pass's place in that
// text to played time. Main thread only.
#pragma once

#include "ExtendedTE.h"
#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct Partition;
typedef Partition **PartitionHdl;

#pragma pack(push, 2)
// One assembled pass of a lyrics index.
struct EntreeIndexParoles {
    int16_t item;     // the pass's own text item, -1 when none
    int16_t passage;  // index of the pass in the play order (the bar without one)
    int16_t mesure;
    uint32_t offset;  // where the pass's text starts in the assembled text
    int32_t debut;    // played time of the pass, ticks
    int32_t fin;      // debut + bar duration - 1
};
#pragma pack(pop)
static_assert(sizeof(EntreeIndexParoles) == 18, "a lyrics index entry is 18 bytes");

Boolean IsSeparateurSyllabe(char c);
Boolean IsSeparateurMot(char c);
// Mode 1 separates syllables, any other mode words.
Boolean IsSeparateurSyllabeMode(int32_t mode, char c);

// Syllable n (from 0) of a TextData's plain text: [debut, fin), the
// separator that ends it included; `manque` (optional) is how many
// syllables the text lacks to reach n.
void GetSyllabe(int32_t mode, const char *texte, int32_t n, int32_t *debut, int32_t *fin, int32_t *manque);

// The play-order index of pass `passage` (from 0) over a bar, -1 when the
// bar is played fewer times.
int32_t GetIndexOrdreJeu(PartitionHdl partition, int16_t mesure, int16_t passage);

// The staff's text line assembled in play order into a new styled record
// (the caller disposes of it), or null when the staff has no such line.
// Plain mode keeps every character and ends each pass with "/" (a "/" of
// the text becomes "\"); display mode drops tags, fields and (unless kept)
// hyphens and repeats the nearest earlier verse for a pass without text.
// With an index handle, one EntreeIndexParoles is appended per pass. A
// filter f > 0 keeps only the passes that sing verse f - 1; with
// dernier > premier only passes premier..dernier are assembled. The staff's
// items are sorted and its empty items deleted.
ExtendedTEHandle ConstruitTexteParoles(PorteeHdl portee, int16_t ligne, Boolean brut, Boolean garderTirets,
                                       Handle index, int16_t filtre, int32_t premier, int32_t dernier,
                                       Boolean ignoreOrdre);
// The staff's line assembled as text in a new handle ('rakt', no NUL):
// plain with hyphens (the form the lyrics editors show and take back), or
// as displayed; null when the staff has no such line.
Handle ConstruitTexteParolesHandle(PorteeHdl portee, int16_t ligne, Boolean brut);

// The last entry whose pass is at most `passage`; -1 when none.
int32_t ChercheEntreeParolesIndex(int32_t passage, Handle index);
// The entry whose time range holds t; -1 in a gap or past the end.
int32_t ChercheEntreeParolesAuTemps(int32_t t, Handle index);
int32_t GetPasTempsParoles(PorteeHdl portee, int32_t defaut);
