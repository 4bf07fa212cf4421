// Staves sung without lyrics: the hum sung on a note without lyrics after
// a rest, and the scat syllables of a scat command.
#pragma once

#include "TeloTypes.h"

#include <string>
#include <vector>

struct NoteChantee;
struct ParamVoix;
struct Portee;
typedef Portee **PorteeHdl;

// The staff's FaSoLa option (0 none; 1 sings the solfege names of its
// notes, another value the names of the other modes): an item of the
// staff's extra data, so that it is saved, read and copied with the staff.
enum : uint32_t { kTagOptionFaSoLa = 0x4346534Cu }; // 'CFSL'
uint16_t GetOptionFaSoLaPortee(PorteeHdl portee);
// False when the staff's extra data cannot hold it.
Boolean SetOptionFaSoLaPortee(PorteeHdl portee, uint16_t option);

// Text "@ ", phonemes "+" and the voice's hum phoneme (its leading
// parenthesised label left out), "+Q" without voice or phoneme.
void RemplitSyllabeSansParole(NoteChantee *note, const ParamVoix *voix);

// The entries of a scat command's text ("doo, bee; dah]"): separated by
// ";" up to "]" or the end, spaces around each trimmed, empty ones left
// out; each holds its alternatives separated by ",". Never empty: no entry
// gives the single entry "La".
std::vector<std::u16string> ConstruitListeScat(const std::u16string &texte);
// The scat syllable sung on a note of that MIDI pitch: with fewer than 8
// entries the entry of the pitch's degree (C and C sharp 0 ... B 6), with
// one the entry whatever the pitch, otherwise the entry of the pitch
// class; one of its alternatives drawn at random, spaces trimmed. Empty
// when no entry applies or without list.
std::u16string ChoisitSyllabeScat(const std::vector<std::u16string> &liste, int16_t hauteur);

// The note-name syllables of "FaSoLa.txt" in the singer data folder: 7 rows
// of the 7 degrees do ... si, indexed row * 7 + degree. Rows 0, 1, 2: mode 1
// natural, sharpened, flattened notes; 3: other modes without accidentals;
// 4, 5, 6: other modes natural, sharpened, flattened.
enum { kNbDegresFaSoLa = 7, kNbRangsFaSoLa = 7, kNbSyllabesFaSoLa = kNbDegresFaSoLa * kNbRangsFaSoLa };
extern const char kNomFichierFaSoLa[];
// The table from the file's UTF-8 text: lines starting below "$" are
// comments, each other line gives the next row's first seven words (up to
// 31 characters each); a shorter line is reported once ("Not enough data in
// file FaSoLa.txt line n", n counting rows from 0) and the rest of its row
// stays empty. Text after the seventh row is not read.
void LitTexteFaSoLa(const std::string &texte, std::u16string table[kNbSyllabesFaSoLa]);
// The same from the file; false, reported, with an empty table when it is
// missing.
Boolean LitFichierFaSoLa(std::u16string table[kNbSyllabesFaSoLa]);
// The row for a staff's FaSoLa mode (1 or another non-zero value), the
// sung-accidentals preference and a note's alteration (above 0 sharp).
int16_t RangFaSoLa(uint16_t mode, Boolean alterations, int16_t alteration);
// The syllable of a degree (0..6) from that row, its first letter upper
// case; empty for another degree.
std::u16string SyllabeFaSoLa(const std::u16string table[kNbSyllabesFaSoLa], uint16_t mode, Boolean alterations,
                             int16_t degre, int16_t alteration);

// Writes generated lyrics into text line 1 of the staff, bar by bar (verse
// 0, an empty bar's lyrics removed): each note its syllable and a space, a
// rest or the second note of a tie only the space. With the FaSoLa flag the
// note-name syllable of the note's degree (the row from the staff's option
// and the sung-accidentals preference; a note without degree repeats the
// previous syllable), with a scat text a syllable chosen for its pitch,
// with neither "La"; first letters upper case. Nothing without a line 1.
// The language is not used.
void GenereParolesFaSoLa(PorteeHdl portee, int16_t langue, Boolean fasola, const std::u16string *scat);
