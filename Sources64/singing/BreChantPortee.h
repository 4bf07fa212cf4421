// What a sung staff sings: its lyrics turned into timed units
// (`NoteChantee`, one per sung piece of a note) that the singing
// synthesiser renders, with the commands written inside the syllables
// (language, choir, phonetic and replacement texts), hums after rests,
// melismas, and the pieces a note's bend, split, ornaments and trill make.
// Main thread only.
#pragma once

#include "TeloTypes.h"

#include <stdint.h>

struct Portee;
typedef Portee **PorteeHdl;
struct Partition;
typedef Partition **PartitionHdl;

enum { kTailleTexteNoteChantee = 128, kMaxNotesNoteChantee = 4 };

#pragma pack(push, 2)
struct NoteAccordChantee {
    int16_t hauteur;     // MIDI number after the voice's shifts, -1 none
    uint8_t velocites[3]; // start, middle, end
    uint8_t zero;
    uint16_t son;        // the note's sound value
};

struct NoteChantee {
    int16_t numero;      // units in the list when the note's first unit was made
    uint32_t debut;      // ms from the start of the score
    uint32_t syllabe;    // the caller's syllable counter
    UniChar texte[kTailleTexteNoteChantee];
    char phonemes[kTailleTexteNoteChantee];
    int16_t reserve[2];
    uint32_t duree;      // ms
    int16_t decalage;    // cents from the note's pitches
    int16_t glissement;  // percent of the unit gliding from the previous pitch, -1 default
    uint16_t nbNotes;
    NoteAccordChantee notes[kMaxNotesNoteChantee];
    uint8_t parle;       // 1 on a text staff
    uint8_t zero;
    int16_t langue;
    int16_t coupure;     // phrase break
    int16_t choeur;      // choir size of the syllable's choir command, else 0
    int16_t marques[2][4];
};
#pragma pack(pop)

// The separator state between syllables: true when the previous syllable
// ended with a lyric separator. Set to true before each staff.
void SetSeparateurNoteChantee(Boolean separateur);

// Turns one syllable sung on one note into units appended to `liste` (a
// handle of NoteChantee): `element` is the note's element (a chord's last
// member) or -1; `hauteurs` up to four pitches (-1 ends them), `sons` their
// sound values (may be null), `velocites` three bytes per pitch;
// `attributs` the note's attachment record (0xFFFF none); `noire` the
// quarter note's length here in ms; `langue` and `tiret` (the hyphen
// state) carry on from one call to the next; `brut` takes the text as it
// is (text staves).
void AjouteNoteChantee(PorteeHdl portee, int32_t element, Handle liste, uint32_t debut, uint32_t syllabe,
                       const UniChar *texte, uint32_t duree, const int16_t hauteurs[4], const uint16_t *sons,
                       const uint8_t velocites[12], uint16_t attributs, uint32_t noire, int16_t *langue,
                       uint8_t *tiret, Boolean brut);
int32_t GetNbNotesChantees(Handle liste);

struct SDoc;

// The units of a sung staff's lyrics (a handle of NoteChantee, tag 'Paro',
// the caller frees it), bar by bar and note by note: mode 1 in notated
// order and times, mode 0 in played times. Staves without written lyrics
// sing a generated word on every note ("La" for a Gregorian staff, in
// language 5); the staff itself is not changed. Null when the staff has no
// lyrics at all; the syllables read are counted in *nbSyllabes.
Handle ExtraitSyllabesChant(SDoc *doc, PorteeHdl portee, int16_t mode, int32_t *nbSyllabes);
Handle ExtraitSyllabesPortee(SDoc *doc, PorteeHdl portee, int16_t mode, int32_t *nbSyllabes);
// A text staff spoken phrase by phrase in played order: a phrase ends at
// punctuation or a line end and starts at the slot its word count reaches;
// each unit lasts up to the next, the last to the end of the score. The
// bars walked in *nbMesures.
Handle ExtraitSyllabesTexte(SDoc *doc, PorteeHdl portee, int32_t *nbMesures);

// The text style of plain lyrics bytes: 0 none, 1 punctuated text, 2 short
// lines, 3 capitalised sentences.
int16_t GetStyleTexteParoles(const char *texte, int32_t longueur);

// --- Preparing a score for singing ---------------------------------------
// The lowest and highest pitch of the staff's notes; 9999 and -1 without
// one.
void GetTessiturePortee(PorteeHdl portee, int16_t *basse, int16_t *haute);
// Gives the staff a fresh copy of the default voice whose octave fits the
// staff's range (middle C at the middle of it), its singing flag and its
// voice-prepared byte; 1.
int16_t AjusteParamVoixTessiture(PorteeHdl portee);
// The language the staff's lyrics are in; 0 without lyrics or guess.
uint16_t DetecteLanguePortee(PorteeHdl portee);
// The language the staff sings in: its own, or, while none was chosen, the
// one the singing preparation gives it (guessed from its lyrics, English
// when they give none). The staff is left as it was.
uint16_t LangueChantPortee(PorteeHdl portee);
// Sets the staff's lyrics language code ("fr", "en", "es", "it", "ja",
// "de") from its lyrics when it has none; other languages leave it empty.
void FixeCodeLanguePortee(PorteeHdl portee);
// Gets the sung staves of a score ready for the singer: a voice, a singer
// language guessed from the lyrics, an octave fitted to the range. With
// `mixage`, when the last sung staff needed fitting, every instrument plays
// at 40 % and those of the sung staves at full volume. 1 when the last
// staff needed preparing; 0 when the singer has no default voice.
int16_t PrepareChantPartition(PartitionHdl partition, Boolean mixage);

// --- Fragments a staff sings ---------------------------------------------
// The names of the voice fragments the staff's lyrics sing, each once as
// "|name|" in notated order, in a new NUL-terminated handle (tag 'nhme');
// the empty string for a staff that sings nothing.
Handle ListeFragmentsUtilisesPortee(PorteeHdl portee);
// Frees the staff's reshaped fragments that its lyrics do not sing.
void PurgeFragmentsInutilisesPortee(PorteeHdl portee);
