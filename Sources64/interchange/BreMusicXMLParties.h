// The first pass of the MusicXML import: the part list becomes the staves
// of an empty score (one per staff number, voice and score instrument of
// each part), with their names, kinds, line counts, tunings and ranges,
// the braces over parts of several staves, and the bar records of the
// document's measure numbering. Also the staff groups "part-group"
// elements open and close, which the note pass asks for while it walks the
// part list again. Module state of one import, main thread.
#pragma once

#include "TeloTypes.h"

#include <stdint.h>

struct DocumentModele;
struct XMLDocument;
struct XMLNode;
struct Portee;
typedef Portee **PorteeHdl;
struct Partition;
typedef Partition **PartitionHdl;

enum {
    // A part makes at most this many staff numbers and voices per staff
    // number; notes beyond them go to the part's first staff.
    kMaxPorteesPartieMusicXML = 16,
    kMaxVoixPartieMusicXML = 16,
    kLongueurNomPartieMusicXML = 199,
    // The number an open group takes when the file gives none.
    kNumeroGroupeSansNumeroMusicXML = 2147483647
};

// Removes every staff of the current score and makes the staves of the
// part list. Returns the bar records (tag 'bnum', the caller's): empty when
// the document has no part list, null when the user cancels or memory runs
// out. `partwise` tells the root is "score-partwise"; the pass does not read
// it.
Handle ExtraitPartiesMusicXML(XMLDocument *arbre, DocumentModele *doc, Boolean partwise);

// A part's staff number (from 0) clamped the way the pass made its staves:
// values beyond the part's staves, or absurd ones, give 0.
int32_t BornePorteePartieMusicXML(uint32_t partie, int32_t numeroPortee);
// A voice (from 0) as the place of its staff among the voices the pass made
// for that staff number (voices 1 and 5 used: places 0 and 1); a voice
// the part does not use: 0.
int32_t BorneVoixPartieMusicXML(uint32_t partie, int32_t numeroPortee, int32_t voix);
// Whether the file writes voice `voix` (0 for its voice 1) on the part's
// staff `numeroPortee` (0 for the first).
Boolean VoixSurPorteePartieMusicXML(uint32_t partie, int32_t numeroPortee, int32_t voix);
// The staff of a staff number and voice (from 0) of a part, through the
// two above when the pass read the part; else as given. Null when none.
PorteeHdl GetPorteePartieVoixMusicXML(uint32_t partie, int32_t numeroPortee, int32_t voix);

// True once a part asked to hide its staff (staff-details print-object no).
Boolean GetPorteeCacheeMusicXML(void);

// A "part-group" child of the part list, met before the part whose index
// is `partie` (the part counter of the walk): "start" opens a group at the
// first staff of that part, "stop" closes the open groups of its number
// at the last staff of the part before. Nothing happens for anything else.
void TraiteGroupePartiesMusicXML(DocumentModele *doc, XMLNode *groupe, uint32_t partie);
// The MusicXML number of an open group (index in the score's groups), 0
// when closed or not made by the import.
int32_t GetNumeroGroupeMusicXML(int16_t groupe);

// Frees the module state (per-part staff counts, open groups).
void LiberePartiesMusicXML(void);
// Once the notes are in: the staves made for a score instrument that plays
// nothing are removed, when another instrument of the same part, staff
// number and voice plays (a drum kit of fourteen instruments shows the
// ones its part uses, not fourteen staves).
void SupprimePorteesInstrumentsMuetsMusicXML(PartitionHdl partition);

// Gives each bar the left indent the staff names of a system starting
// there need (after the first system the short names, or the full ones of
// staves without one; the groups' names likewise; with `premierSysteme`
// the first system's full names too, past the page format's first
// indent), so that they stay on the page inside its margin; an indent
// already larger is kept.
void RetraitsNomsSystemesMusicXML(DocumentModele *doc, Boolean premierSysteme);
