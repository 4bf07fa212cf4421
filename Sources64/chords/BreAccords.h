// Chord symbols: the chord definition every chord symbol holds, its five
// pitches (with inversions) and back, its keyword text block, its name as
// a chord symbol or a Roman-numeral degree and the lenient reading of such
// a name, the chord a set of sounding notes forms, notes taken by scale
// degree, and the record of the curve values in force during playback.
// Names are Mac Roman bytes. Main thread only (chord recognition keeps a
// static table of interval counts; the curve-value accessors are also
// called by the timer thread, inside the player's section).
#pragma once

#include "TeloTypes.h"

struct Tonalite;
struct EltPortee;
struct Portee;
typedef Portee **PorteeHdl;
struct ValeursCourbes;

#pragma pack(push, 2)
// A chord: root, octave and the steps of its four upper tones relative to
// the reference intervals (third 4, fifth 7, seventh 11, ninth 14
// semitones; 2 marks an absent tone).
struct DefAccord {
    char nom[32];              // zero-terminated display name
    int32_t Nom;               // neck id of the fingering; 4000 a piano diagram
    int8_t Majeure;            // root letter 0 C .. 6 B, -1 no root
    uint8_t Alteration;        // 1 sharp, 2 natural, 3 flat
    int16_t Tierce;            // -1 minor, 0 major, 1 fourth (suspended), 2 none
    int16_t Septieme;          // -2 sixth, -1 minor, 0 major, 2 none
    int16_t Cinquieme;         // -1 diminished, 0 perfect, 1 augmented, 2 none
    int16_t Neuvieme;          // -1 minor, 0 major, 1 augmented, 2 none
    uint8_t Exotique;          // 1: the name is shown as it is
    uint8_t reserve;
    int16_t Octave;
    int16_t Renversement;      // 0 root position; 1..4 tones raised, 5..8 a slash bass
};
#pragma pack(pop)
static_assert(sizeof(DefAccord) == 52, "a chord definition is 52 bytes");

// The step that marks an absent chord tone.
enum { kToneAbsent = 2 };

// Chord-name format flags.
enum : uint32_t {
    kFormatDegre = 0x0001,          // a Roman-numeral degree of the key given
    kFormatDegreMinuscule = 0x0004, // lower-case numerals for minor chords, no "m"
    kFormatDegreQualite = 0x0030,   // the quality suffix after the numeral
    kFormatDegreOctave = 0x0080,    // the octave field after the numeral
    kFormatDegreRenversement = 0x0600 // "/n" with the inversion number
};

// What a chord name takes at most, terminator included.
enum { kTailleMaxNomAccord = 64 };

// ---------------------------------------------------------------- pitches

// The five pitches root, third, fifth, seventh, ninth (-1 for an absent
// tone; all -1 without a root), the inversion applied when asked.
void CvtDefAccordEnHauteurs(const DefAccord *def, int16_t hauteurs[5], Boolean avecRenversement);
// Applies an inversion 0..8 to five pitches in place: 1..4 raise the root,
// third, fifth, seventh in turn by an octave, 5..8 lower the tones above
// the bass (third, fifth, seventh, ninth) by one; a tone that ends above
// 127 becomes -1, a tone at 0 never moves.
void AppliqueRenversement(int16_t hauteurs[5], int16_t renversement);
// The present pitches, inversion applied, ascending, ended by -1.
void GetHauteursTrieesAccord(const DefAccord *def, int16_t liste[6]);
// qsort comparison of two int16_t pitches, ascending.
int CompareHauteurs(const void *a, const void *b);
// Fills the root (spelled in the key; null: C major), the four steps and
// the neck id from five pitches whose first is the root, and clears the
// exotic mark; the name, octave and inversion are left as they were.
void CvtHauteursEnDefAccord(int32_t manche, const Tonalite *tonalite, const int16_t hauteurs[5], DefAccord *def);
// Called on a chord's sorted pitch list once it is built; leaves it as it is.
void AjusteHauteursAccord(int16_t *liste, const DefAccord *def);

// The keyword text block of a definition, through the current keyword text
// target: nothing for an empty name; false at the first failed write.
Boolean EcritDefAccord(const char *motCle, const DefAccord *def);
// The block reader's handler of one keyword; unknown keywords are left
// alone. Keys the writer left out keep the caller's values.
Boolean LitCleDefAccord(const char *motCle, DefAccord *def);

// The pitches of a chord (sorted, inversion applied) as a list ended by -1,
// at most max - 1 of them; the count. For the auditions of chords and of
// chord symbols.
int16_t GetNotesAccord(const DefAccord *def, int16_t *hauteurs, int16_t max);
int16_t GetNotesSymboleAccord(const DefAccord *symbole, int16_t *hauteurs, int16_t max);

// ------------------------------------------------------------------ names

// The chord's display name: the stored name of an exotic chord, a Roman
// degree with kFormatDegre and a key, else root name and suffix. dst holds
// kTailleMaxNomAccord bytes.
void FormateNomAccord(const DefAccord *def, uint32_t drapeaux, const Tonalite *tonalite, char *dst);
// Appends the root accidental, the quality with its "m" and the slash bass.
void FormateSuffixeAccord(const DefAccord *def, char *dst);
// The quality suffix alone ("m7", "Dim", "SusOmit5" ...).
void FormateQualiteAccord(const DefAccord *def, Boolean ecrireMineur, char *dst);
// The Roman-numeral form in the key ("bVII7", "ii").
void FormateDegreAccord(const DefAccord *def, const Tonalite *tonalite, uint32_t drapeaux, char *dst);
// The name of the chord five pitches make (first the root; -1: no chord,
// an empty name).
void FormateNomAccordHauteurs(const int16_t hauteurs[5], char *dst, uint32_t drapeaux, const Tonalite *tonalite);
// The name of the chord moved by a number of semitones, its root spelled in
// the key; returns dst.
char *FormateNomAccordTranspose(const DefAccord *def, char *dst, uint32_t drapeaux, const Tonalite *tonalite,
                                int16_t demiTons);

// Reads a chord name (letter or syllable root, or a Roman degree of the key,
// then quality tokens and a slash bass) into a definition the caller
// cleared: 1 when a root was read, else 0 with no root. Only the first 127
// characters of the text are read.
int16_t CvtNomAccordEnDef(const char *texte, const Tonalite *tonalite, uint32_t drapeaux, DefAccord *def);

// ------------------------------------------------------------ recognition

// Recognition ways.
enum { kReconnaissanceChromatique = 1, kReconnaissanceProgression = 2, kReconnaissanceDiatonique = 0 };

// The chord that notes make. notes: triples (pitch, fret, string) ended by
// a negative pitch. taille 3, 4 or 5 tones (else -1 and nothing is done).
// nom (null or 32 bytes) receives the chord name or "??"; hauteurs (null or
// five) the chord's pitches in the register of the notes; in the diatonic
// ways *degre (in: the previous degree, -1 none) receives the degree chosen
// when a name is asked for. Returns 0.
int16_t ReconnaitAccord(const Tonalite *tonalite, uint32_t drapeaux, int16_t taille, const int16_t *notes,
                        int16_t *degre, char *nom, int16_t *hauteurs, int16_t mode, Boolean enUTF8);
// The diatonic score of a chord template on a degree.
float EvalueAccordDegre(int16_t degre, const int16_t *notes, int16_t mode, int16_t precedent,
                        const int16_t modele[5]);

// ---------------------------------------------------------------- degrees

// The degree 0..6 (from the tonic), alteration (semitones against the key)
// and octave of a note in a key; 1, or 0 when no degree was chosen. degre
// and alteration may be null.
int32_t GetDegreNote(const EltPortee *note, const Tonalite *tonalite, int16_t *degre, int16_t *alteration,
                     int16_t *octave);
// The same for element i of a staff in the key in force at its time; false
// for a rest.
Boolean GetDegreElement(PorteeHdl portee, int32_t i, int16_t *degre, int16_t *alteration, int16_t *octave);
// Moves a note by scale steps in the key, up or down.
void TransposeNoteDegres(EltPortee *note, const Tonalite *tonalite, Boolean monte, int16_t pas);
// Gives a note the pitch and spelling of a degree of the key. Returns 1.
int32_t SetNoteDegre(EltPortee *note, const Tonalite *tonalite, int16_t degre, int16_t alteration, int16_t octave);
// The same for element i of a staff, the degree carried into the octave in
// both directions; clears the element's selected flag. Returns 1.
int32_t SetDegreElement(PorteeHdl portee, int32_t i, int16_t degre, int16_t alteration, int16_t octave);

// ------------------------------------------------------------ curve values

// Codes that have a slot: the eleven effect curves and 'VI01' .. 'VI17'.
// Storing sets the record's flag even for a code without a slot; reading
// gives -32768 when the flag is clear, the code has no slot, or no value
// was stored.
void SetValeurInitialeParam(ValeursCourbes *valeurs, uint32_t code, int16_t valeur);
int16_t GetValeurInitialeParam(const ValeursCourbes *valeurs, uint32_t code);
