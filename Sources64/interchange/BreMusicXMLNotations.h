// The "notations" of a MusicXML note into marks of the note: ornaments,
// technical indications, articulations, fermatas, arpeggios, accidental
// marks and free notations, each a mark kind of the note's attachment.
// Ties, slurs, tuplets, dynamics and wedges are the note pass's. Main
// thread, like the import.
#pragma once

#include "TeloTypes.h"

#include <stdint.h>

struct XMLNode;
struct Portee;
typedef Portee **PorteeHdl;
struct MarqueElement;

// Reads "placement", "relative-x" and "relative-y" of a MusicXML element
// into the mark's side and offsets (thirds of a millimetre).
void LitPlacementMusicXML(XMLNode *element, PorteeHdl portee, int32_t i, MarqueElement *marque);
// A fermata (kind 49; "inverted" kind 50 below) on element i; the index of
// the new mark, -1 when none could be added.
int16_t AjouteFermataMusicXML(XMLNode *fermata, PorteeHdl portee, int32_t i);
// Every "notations" child of the note element into marks of element i;
// how many marks were added.
int32_t AjouteNotationsMusicXML(XMLNode *note, PorteeHdl portee, int32_t i);
