// MusicXML figured bass: each "figured-bass" element becomes a pending entry
// at its time while the measures are read, then a text mark (kind 99) on
// the note sounding at that time once the part's notes exist. Module state
// of one import, main thread.
#pragma once

#include "TeloTypes.h"

#include <stdint.h>

struct XMLNode;
struct DocumentModele;

enum { kTailleTexteBasseChiffree = 254 };

#pragma pack(push, 1)
struct BasseChiffreeMusicXML {
    int32_t partie;
    int32_t portee;   // from 0
    int32_t voix;     // from 0
    int32_t temps;    // ticks
    char texte[kTailleTexteBasseChiffree]; // figures top to bottom, LF between
    uint8_t zero[2];
    int32_t taille;   // font size
    uint32_t dessus;  // 1 above the staff
};
#pragma pack(pop)
static_assert(sizeof(BasseChiffreeMusicXML) == 280, "a figured-bass entry is 280 bytes");

// Reads a "figured-bass" element at `temps` into a new entry; false when
// memory runs out.
Boolean AjouteBasseChiffreeMusicXML(XMLNode *element, int32_t partie, int32_t temps);
int32_t GetNbBassesChiffreesMusicXML(void);
const BasseChiffreeMusicXML *GetBasseChiffreeMusicXML(int32_t i);
// Attaches the entries of a part to its notes (any voice: voice 0).
void XMLApplyFiguredBass(DocumentModele *doc, int32_t partie, Boolean touteVoix);
void LibereBassesChiffreesMusicXML(void);
