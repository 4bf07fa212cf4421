// The interchange vocabulary of chords, dynamics and clefs: the chord kinds
// in the order of the MusicXML kind values, a chord symbol given as kind
// and degree changes turned into alterations per scale degree, a chord
// text read into such symbols, the text names of the dynamics marks, and
// the placing of notes against a clef's bottom line. Texts are UTF-8.
// Main thread only.
#pragma once

#include "TeloTypes.h"

// Degree arrays: 14 alterations indexed by degree number 1..13 (index 0
// unused), in semitones from the major scale's degree; kDegreAbsent marks a
// degree the chord lacks. A speller may mark a slot it has written with
// kDegreUtilise.
enum { kNbDegresAccord = 14, kDegreAbsent = -9, kDegreUtilise = -10 };

// Degree change types of a chord symbol; kChangementInutilise marks a
// free entry.
enum { kChangementAjoute = 0, kChangementAltere = 1, kChangementRetire = 2, kChangementInutilise = -1 };

enum {
    kMaxChangementsSymbole = 8,
    kTailleTexteSymbole = 64,
    kRacineSansAccord = 99, // "N.C."
    kGenreSansAccord = 33,
    kGenreAutre = 32,
};

#pragma pack(push, 2)
struct ChangementSymbole {
    int16_t degre;      // 1..13, 0 unused
    int32_t type;       // kChangement...
    int16_t alteration; // semitones
};

// One chord symbol in MusicXML terms.
struct SymboleAccord {
    char texte[kTailleTexteSymbole];      // the chord text read
    char texteGenre[kTailleTexteSymbole]; // the text after the root
    uint8_t racineSyllabe;                // the root was a syllable (do, re ...)
    int16_t racine;                       // letter 0..6 (C..B), kRacineSansAccord
    int16_t alterationRacine;             // +1, -1, 0
    int32_t genre;                        // kind id; 0 is read as 1
    ChangementSymbole degres[kMaxChangementsSymbole];
    int16_t basse;                        // letter 0..6, -1 none
    int16_t alterationBasse;
    uint8_t reserve[18];
};

// A clef as the pitch operations see it.
struct DescriptionCle {
    int32_t signe;      // 2 F, 3 C, any other a G clef (1 for GetLigneCle)
    int8_t decalage;    // lines by which the clef is moved from its usual line
    int8_t octave;      // octave change
    uint8_t variante;   // compared for equality only
    uint8_t reserve;
};
#pragma pack(pop)
static_assert(sizeof(SymboleAccord) == 224, "a chord symbol is 224 bytes");

// -------------------------------------------------------------- chord kinds

// The degree array of a chord symbol: its kind's tones, then its degree
// changes in order.
void CvtSymboleEnDegres(const SymboleAccord *symbole, int16_t degres[kNbDegresAccord]);

// Reads a chord text ("Cm7", "F#7b9/A", "N.C.") into one or more chord
// symbols appended to the list (a new list when null); null when the text
// cannot be read, and then a list passed in is left as it was. The flag is
// kept for the callers that pass one.
Handle CvtNomEnSymboles(const char *texte, Handle liste, Boolean drapeau);
// Whether the text reads as chord symbols: at least one (exactly one when
// asked); without acceptSyllabes, a root written as a syllable counts as
// none.
Boolean EstNomAccord(const char *texte, Boolean accepteSyllabes, Boolean exactementUn);
int32_t GetNbSymboles(Handle liste);
// Appends a copy of the record, creating the list when null; the list, or
// null when memory is short (a list passed in then keeps its records).
Handle AjouteSymbole(Handle liste, const SymboleAccord *symbole);
void DisposeSymboles(Handle liste);
// Reads a root (syllable first, then a letter) at *position and moves past
// it: the letter 0..6, or -1 with no move. *syllabe says which it was.
int16_t LitRacineAccord(const char **position, Boolean *syllabe);

// ------------------------------------------------------------------ dynamics

// The dynamics kind 5..28 of a mark's name, 0 for any other text.
int16_t CvtTexteEnNuance(const char *texte);
// The name of a dynamics kind; an empty text for any other value.
const char *CvtNuanceEnTexte(int16_t nuance);
// What a dynamics character of the music font (or one of the codes
// 272..278 of marks drawn with several) stands for; empty for others.
const char *GetTexteCaractereNuance(int16_t caractere);

// --------------------------------------------------------------------- clefs

// The clef's bottom line as octave and letter (octave change included; the
// letter moved by twice the line offset, not reduced); returns twice the
// line offset. Null: the treble clef's E of octave 5, and 5.
int16_t GetDegreLigneBasCle(const DescriptionCle *cle, int16_t *octave, int16_t *degre);
// The MIDI pitch of the clef's bottom line; 64 for null.
int16_t GetHauteurLigneBasCle(const DescriptionCle *cle);
// The place a number of diatonic steps below the bottom line: its letter
// (returned and in *degre) and octave base + its octave.
int16_t GetDegrePositionCle(const DescriptionCle *cle, int16_t pas, int16_t *degre, int16_t *octave,
                            int16_t baseOctave);
// The staff line the clef sits on.
int16_t GetLigneCle(const DescriptionCle *cle);
Boolean CompareDescriptionsCles(const DescriptionCle *a, const DescriptionCle *b);
// The pitch that many diatonic steps below the treble clef's bottom line,
// plus the alteration.
int16_t GetHauteurPositionPortee(int16_t pasDessous, int16_t alteration);
// The diatonic number of a pitch counted from C of octave 5 (sharp
// spelling); *pasDessous = 2 - that number (the steps below the treble
// clef's bottom line), *noire = 1 on the five black keys. Either output
// may be null.
int16_t GetPositionHauteurPortee(int16_t hauteur, int16_t *pasDessous, int16_t *noire);
