// Accompaniment songs and styles: a song (chord progression of up to 255
// bars with section markers, tempo, key, its style's name and, for the
// "MG" kind, a lead line) becomes a score with its chord grid, its lead
// line on the first staff and the style's patterns planned bar by bar; a
// style alone becomes a 14-bar demonstration over one chord. Both kinds are
// stored with zero-run compression. Main thread only; not reentrant.
#pragma once

#include "TeloTypes.h"

#include <stdint.h>
#include <vector>

struct DocumentModele;

// One bar of the song during the import (6 bytes).
#pragma pack(push, 1)
struct MesureStyle {
    int16_t position;   // bars since the last marked bar
    uint8_t marqueur;   // 0 none, 1 section A, 2 section B
    uint8_t accord;     // a chord is written into this bar
    uint8_t remplissage; // the next bar carries a marker
    uint8_t fin;        // one of the two ending bars
};
#pragma pack(pop)
static_assert(sizeof(MesureStyle) == 6, "a style bar record is 6 bytes");

enum { kLimiteSongCompresse = 9499, kLimiteStyleCompresse = 0x0FFFFFFF, kTailleMaxStyleExpanse = 4 << 20 };

// ".sty", or a first "." followed by "SG" or "MG" (any case).
Boolean IsFichierStyle(const char *nom);
// The current file expanded: a zero byte before `limite` bytes were
// produced is followed by a count of zeros. Empty when nothing was read or
// the expansion passes kTailleMaxStyleExpanse bytes.
Boolean LitFichierStyleCompresse(int32_t limite, std::vector<uint8_t> *donnees);
// Imports the current file (a song or a style at `chemin`) into a new score
// of the document; true on success. On failure the caller discards the
// document; a malformed file gets one message.
Boolean ChargeFichierStyle(DocumentModele *doc, const char *chemin);

// The chord text of a song slot (root code, type code); empty when the slot
// holds no chord the tables name.
void TexteAccordStyle(int32_t racine, int32_t type, char *texte, size_t taille);
