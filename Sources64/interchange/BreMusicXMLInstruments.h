// MusicXML score-instruments to instrument slots of the score, the import's
// list of instrument ids (how notes that name an instrument find their
// slot), and what the import does with the instruments once the notes are
// in: the given volumes and pans, and sung staves' transpositions folded
// into their singer voices. The list is process-wide state of one import,
// on the main thread.
#pragma once

#include "TeloTypes.h"

#include <stdint.h>

struct DocumentModele;
struct XMLNode;
struct Portee;
typedef Portee **PorteeHdl;

// Fills a new slot from the score-instrument element (or, without one, a
// slot named "def <defaut>") and lists it; the slot index, -1 when no slot
// could be had.
int16_t LitInstrumentMusicXML(DocumentModele *doc, XMLNode *instrument, int16_t transposition, int32_t defaut);
void AppliqueVolumesInstrumentsMusicXML(DocumentModele *doc);
void AppliqueTranspositionVoixChant(DocumentModele *doc);
// Sound numbers of the sung voices.
Boolean EstSonVoixChantee(int32_t numeroSon);

// The slot listed for the id (exact comparison), 0 when none.
int32_t GetPorteeInstrumentMusicXML(const char *id);
void LibereInstrumentsMusicXML(void);
