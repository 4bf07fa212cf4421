// Phrase preparation: a sung staff's notes (NoteChantee records, one per
// sung syllable, in time order) cut into words, each word converted to
// phoneme codes by its language's rules and spread over its notes as
// syllables with their note entries, timed in synthesis frames, its opening
// consonants moved before the note, then cut into phrases at punctuation
// and turned into the fragment segments of singer 0; every further chord
// note gets a singer of its own. Main thread only: the syllable list is one
// module-level instance.
#pragma once

#include "TeloTypes.h"

#include <stdint.h>

struct Darray;
struct NoteChantee;
struct ParamVoix;
struct Portee;
typedef Portee **PorteeHdl;
struct SyllabeChant;
struct TacheChant;

enum {
    // The syllable being built: four codes for each of a word's 255
    // letters, the liaison before them and the terminating zero.
    kTailleSyllabeEnCours = 4 * 255 + 16,
};

// 1 on success; 0 when the count is below 1, no note carries text, or a
// word cannot be converted. Without `syllabesSeules` the job then holds
// singer 0's segments, its count and its further singers; with it the
// syllable list stays filled for the caller (GetSyllabesChant).
int32_t PreparePhrasesChant(PorteeHdl portee, const ParamVoix *voix, NoteChantee *notes, int32_t nb,
                            TacheChant *tache, Boolean syllabesSeules);
// The names of the fragments nb units (in notated order) sing with the
// voice, each once, in the order they are first sung: "|a||b|", in a new
// handle the caller frees; "" when the lyrics cannot be converted. Only the
// voice's fragments count (the installed base, the languages' fragments
// and the record's own). Null when memory runs out.
Handle CollecteFragmentsPortee(PorteeHdl portee, const ParamVoix *voix, NoteChantee *notes, int32_t nb);
// The syllable list of the last preparation.
const Darray *GetSyllabesChant(void);
// Frees the syllable list with every syllable's entries.
void VideSyllabesChant(void);
Boolean TraiteMotChant(TacheChant *tache, PorteeHdl portee, uint16_t langue, NoteChantee *premiere,
                       int16_t nbNotes, UniChar *mot, UniChar *lettresPrecedent, const UniChar *motSuivant,
                       uint16_t *cellulesPrecedent, Boolean apostrophe);
Boolean EmetSyllabe(TacheChant *tache, PorteeHdl portee, uint16_t langue, uint16_t *S, NoteChantee *note,
                    Boolean premiereDuMot, Boolean apostrophe);
uint32_t AjouteSyllabeChant(TacheChant *tache, const uint16_t *S, const NoteChantee *note, Boolean premiereDuMot,
                            Boolean apostrophe);
Boolean AjouteSyllabeSansParole(TacheChant *tache, PorteeHdl portee, uint16_t langue, uint16_t *S,
                                const NoteChantee *note, Boolean premiereDuMot, Boolean apostrophe);
// Makes the note wordless: text "@ " and the directive "+" followed by the
// staff's wordless phoneme (its label in parentheses dropped), "+Q" without
// staff, record or phoneme.
void FixePhonemeSansParole(PorteeHdl portee, NoteChantee *note);
// Extends the last syllable with an entry for the note lasting d ms; false
// with no syllable, or when the note starts after its last entry ends.
Boolean AjouteNoteSyllabe(const NoteChantee *note, uint32_t d);
// Makes room for entry n of the syllable (capacity in multiples of 64).
void AgranditEntreesSyllabe(SyllabeChant *syllabe, int16_t n);
Boolean EstPonctuationPhrase(UniChar c);
