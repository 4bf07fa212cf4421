// Staves sung without lyrics: the hum sung on a note without lyrics after
// a rest, and the scat syllables of a scat command.
#pragma once

#include "TeloTypes.h"

#include <string>
#include <vector>

struct NoteChantee;
struct ParamVoix;

// Text "@ ", phonemes "+" and the voice's hum phoneme (its leading
// parenthesised label left out), "+Q" without voice or phoneme.
void RemplitSyllabeSansParole(NoteChantee *note, const ParamVoix *voix);

// The scat syllables of a command's text ("du,ba,di"): its words, split at
// commas and spaces.
std::vector<std::u16string> ConstruitListeScat(const std::u16string &texte);
// The scat syllable sung on a note of that pitch; empty without list.
std::u16string ChoisitSyllabeScat(const std::vector<std::u16string> &liste, int16_t hauteur);
