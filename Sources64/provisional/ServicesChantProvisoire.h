// The singer's voice-fragment editor and test singing,
// until their owners build them. Main thread only.
#pragma once

#include "TeloTypes.h"

struct ParamVoix;
struct Portee;
typedef Portee **PorteeHdl;

// The voice-fragment editor for a language and a staff (or none): the same
// alert.
void EditeurFragmentsVoix(uint16_t langue, PorteeHdl portee);
// Receives the ID of each fragment sung.
typedef void (*RappelFragmentChante)(const char *id);
// Sings the text with the language and the voice on a scratch staff of a
// scratch document, one rising quarter a syllable from middle C; returns
// when the playback ends or the mouse button is pressed. The text gets a
// final "." (the buffer has room for one more character).
void ChanteTexteEssai(uint16_t langue, ParamVoix *voix, char *texte, RappelFragmentChante rappel);
